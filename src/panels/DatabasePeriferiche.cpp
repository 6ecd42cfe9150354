/*
 * Loads panel records from each server's database into ListaPeriferiche and reads and writes their
 * change stamps. A full load goes server by server: one pass over the table gives every panel its
 * place, a second in code order fills the places through ReadPeriferica, which also calls the
 * loaders of sectors, sensors, relays and commands. The single-panel loaders clear their record
 * and then use the same ReadPeriferica. Stamps are kept apart, in the Modifica.mdb of the server's
 * folder. Errors are logged and not returned, so a panel that could not be read keeps the values
 * it was cleared to.
 */
#include "panels/DatabasePeriferiche.h"

#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panels/ColonneDao.h"
#include "panels/ConnessioniLettura.h"
#include "panels/DatabaseSensori.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/PartiPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"

#include <QHash>
#include <QSet>

namespace panels {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::ErrFieldTooSmall;
using platform::dao::ErrUnknownColumn;
using platform::dao::RecordsetType;

namespace {

// Stands for the stamp of a panel that has no row in the stamp table or a Null stamp there.
const QString StampSenzaRiga = QStringLiteral("11:11:1100000000");
const QStringList AggiungiAbilitaRele = {
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale BIT"),
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale1 BIT"),
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale2 BIT")};

// The server number takes the high 32 bits and the code the low 32: server 2, code 5 gives 2 x
// 4294967296 + 5 = 8589934597. The cast to unsigned keeps the sign of a negative code out of the
// server's half.
qint64 ChiaveStampa(int servId, int codice) {
    return (qint64(servId) << 32) ^ quint32(codice);
}

// The change stamp of every panel in the stamp table, the first row of each as FindFirst finds
// it; one pass instead of a search a panel.
QHash<qint64, QVariant> LeggiStampe(Recordset& tabella) {
    QHash<qint64, QVariant> stampe;
    // A table that is closed or empty gives an empty map, and every panel of the load then gets
    // StampSenzaRiga.
    if (!tabella.IsOpen() || tabella.RecordCount() == 0 || !tabella.MoveFirst()) return stampe;
    DaoError e;
    while (!e && !tabella.Eof()) {
        bool s = false, c = false;
        const int servId = Colonna(tabella, QStringLiteral("ServId"), e).toInt(&s);
        const int codice = Colonna(tabella, QStringLiteral("CodPeriferica"), e).toInt(&c);
        const QVariant v = Colonna(tabella, QStringLiteral("UltimaModifica"), e);
        // Rows without a numeric server and code are passed over, and a repeated pair keeps the
        // stamp of its first row. A Null stamp is stored as well, so a later row does not replace
        // it.
        if (!e && s && c && !stampe.contains(ChiaveStampa(servId, codice)))
            stampe.insert(ChiaveStampa(servId, codice), v);
        if (!e && !tabella.MoveNext()) e = tabella.LastError();
    }
    if (e) core::LogErrore(e.Number, QStringLiteral("errore ReadModificaPeriferica"));
    return stampe;
}

QString ServerTesto(int servId) {
    return QStringLiteral("%1").arg(servId, 2, 10, QLatin1Char('0'));
}

} // namespace

void LoadListaTotalePeriferiche() {
    NumPeriferiche = 0;
    // Place 0 is a filler: panels are numbered from 1, and the list is kept one longer than
    // NumPeriferiche.
    ListaPeriferiche = QVector<RecordPeriferica>(1);
    QSet<int> caricati;
    QStringList riepilogo;
    const auto carica = [&](int servId, const QString& file, const QString& cartella) {
        // Noted before the checks, so a server refused here is not tried and logged again for
        // another leaf that names it.
        caricati.insert(servId);
        if (!IsServerValido(servId) || file.isEmpty()) {
            core::LogErrore(
                0, QStringLiteral("errore LoadListaTotalePeriferiche: server %1 %2, its panels are not "
                                  "loaded")
                       .arg(servId)
                       .arg(IsServerValido(servId) ? QStringLiteral("has no panel database")
                                                   : QStringLiteral("outside 1..98")));
            return;
        }
        const int quante = LoadPerifericheServer(servId, file, cartella);
        riepilogo << QStringLiteral("server %1: %2").arg(ServerTesto(servId)).arg(quante);
    };
    // A terminal has no panels of its own to load; its list comes from the MON nodes below.
    if (links::WksLocale.TipoWKS != links::Terminal) {
        const int proprio = links::WksLocale.IdWKS;
        carica(proprio, DbPerifericheServer(proprio, core::PathDati, true), core::PathDati);
    }
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        if (links::NodiLinks[nodo].Tipo != links::TipoLink::MON) continue;
        for (int foglia = 1; foglia <= links::NodiLinks[nodo].NumFoglie; ++foglia) {
            const int servId = links::GetServIdLink(nodo, foglia);
            // Two leaves naming one server would list its panels twice.
            if (caricati.contains(servId)) continue;
            carica(servId, links::GetDBPerifericheLink(nodo, foglia), links::GetDBPathLink(nodo, foglia));
        }
    }
    core::LogInformazione(QStringLiteral("LoadListaTotalePeriferiche: %1 panels (%2)")
                              .arg(NumPeriferiche)
                              .arg(riepilogo.join(QStringLiteral(", "))));
}

// Appends the panels of one server to the list and returns how many places it added. It does not
// empty the list, so servers can be loaded one after another.
int LoadPerifericheServer(int servId, const QString& file, const QString& cartella) {
    if (servId < 1) return 0;
    Database db = Database::Open(file, true);
    Recordset rs;
    if (db.IsOpen()) rs = db.OpenRecordset(QStringLiteral("Periferiche"), RecordsetType::Snapshot);
    if (!rs.IsOpen()) {
        // A station must not run without its panels unnoticed.
        core::LogErrore(db.LastError().Number, QStringLiteral("errore LoadPerifericheServer ") + file);
        db.Close();
        return 0;
    }
    // The stamps are optional: when this file or its table does not open, the panels are loaded
    // all the same, with the default stamp.
    Database modifiche = Database::Open(cartella + QStringLiteral("Modifica.mdb"), true);
    Recordset stamp;
    if (modifiche.IsOpen())
        stamp = modifiche.OpenRecordset(QStringLiteral("Periferiche"), RecordsetType::Snapshot);
    // The panels take their places in table order; each starts cleared, with its code and type, so
    // a trigger naming another panel of the server finds it whichever is read first.
    QHash<int, QVector<int>> posti; // code -> list indexes, in table order
    const int primo = NumPeriferiche + 1;
    if (rs.RecordCount() > 0) rs.MoveFirst();
    while (!rs.Eof()) {
        const QVariant codice = rs.Field(QStringLiteral("codperiferica"));
        if (!codice.isNull()) {
            ++NumPeriferiche;
            // The reference to the new record is taken after the resize, which may move the whole
            // list.
            ListaPeriferiche.resize(NumPeriferiche + 1);
            RecordPeriferica& p = ListaPeriferiche[NumPeriferiche];
            ResetStatoPeriferica(p);
            clearperiferica(servId, codice.toInt(), p);
            p.IndiceLista = NumPeriferiche;
            p.PathDB = cartella;
            // The type is set and the record sized in this first pass, so a panel that has not
            // been read yet can already be looked up by the loaders of another.
            if (const QVariant tipo = rs.Field(QStringLiteral("tipo")); !tipo.isNull()) {
                p.tipo = tipo.toInt();
                DimensionaPeriferica(p);
            }
            posti[codice.toInt()].append(NumPeriferiche);
        }
        if (!rs.MoveNext()) break;
    }
    // With 40 panels before and 25 added, `primo` is 41 and the count 65, which gives 65 - 41 + 1
    // = 25.
    const int quante = NumPeriferiche - primo + 1;
    const QHash<qint64, QVariant> stampe = LeggiStampe(stamp);
    // Read in code order, every point table in one pass for all of them.
    SessioneLettura condivise(true);
    Recordset perCodice = db.OpenRecordset(
        QStringLiteral("SELECT * FROM Periferiche ORDER BY codperiferica, rowid"), RecordsetType::Snapshot);
    if (!perCodice.IsOpen()) perCodice = rs; // table order: each panel asks for its own rows
    // Also needed when `rs` itself is used again, as the first pass left it at its end.
    if (perCodice.RecordCount() > 0) perCodice.MoveFirst();
    while (!perCodice.Eof()) {
        const QVariant codice = perCodice.Field(QStringLiteral("codperiferica"));
        auto it = codice.isNull() ? posti.end() : posti.find(codice.toInt());
        if (it != posti.end() && !it->isEmpty()) {
            // Takes the places of a repeated code one by one, so each row fills a record of its
            // own. Rows with a Null code got no place and are skipped.
            RecordPeriferica& p = ListaPeriferiche[it->takeFirst()];
            // No schema upgrade here: the database was opened read-only.
            ReadPeriferica(db, perCodice, servId, codice.toInt(), p, false);
            const auto s = stampe.constFind(ChiaveStampa(servId, codice.toInt()));
            p.UltimaModifica = s == stampe.constEnd() || s->isNull() ? StampSenzaRiga : s->toString();
        }
        if (!perCodice.MoveNext()) break;
    }
    perCodice.Close();
    stamp.Close();
    modifiche.Close();
    rs.Close();
    db.Close();
    return quante;
}

// Fills `p` from the current row of `rs`, then loads its parts from `db`. The record must have
// been cleared before: a Null or missing column leaves the field as it stands. With
// `aggiornaSchema` the database must be open for writing.
void ReadPeriferica(Database& db, const Recordset& rs, int servId, int codice, RecordPeriferica& p,
                    bool aggiornaSchema) {
    DaoError e;
    bool mancante = false;
    // After a read error this gives Null for the columns that follow, so their fields keep the
    // cleared values. The part loaders still run, and the error is logged once near the end.
    const auto v = [&](const char* nome) { return ColonnaFacoltativa(rs, QLatin1String(nome), e, mancante); };
    p.CodPeriferica = codice;
    p.ServId = servId;
    if (const QVariant x = v("descrizione"); !x.isNull()) p.descrizione = x.toString();
    if (const QVariant x = v("breve"); !x.isNull()) p.breve = x.toString().trimmed();
    if (const QVariant x = v("locazione"); !x.isNull()) p.locazione = x.toString();
    if (const QVariant x = v("Telecomandi"); !x.isNull()) p.Telecomandi = x.toInt() != 0;
    static const char* const ausiliari[] = {"Ausiliare1", "Ausiliare2", "Ausiliare3", "Ausiliare4",
                                            "Ausiliare5"};
    // Auxiliaries are numbered from 1 and the name table from 0, hence k - 1.
    for (int k = 1; k <= MaxAusiliari; ++k)
        if (const QVariant x = v(ausiliari[k - 1]); !x.isNull()) LeggiAusiliare(x.toString(), k, p);
    if (const QVariant x = v("note"); !x.isNull()) p.note = x.toString();
    if (const QVariant x = v("coduso"); !x.isNull()) p.coduso = x.toString();
    if (const QVariant x = v("tipo"); !x.isNull()) {
        p.tipo = x.toInt();
        // Sizing comes before the sectors are touched and the parts are loaded, since both depend
        // on the type.
        DimensionaPeriferica(p);
        // Sector 0 stands for the whole panel, so it is active only when the type has no sectors.
        p.Settori[0].Attivo = !HaSettori(p.tipo);
        p.NumSlot = NumSlotTipo(p.tipo);
    }
    if (const QVariant x = v("MappaTop"); !x.isNull()) p.MappaTop = x.toFloat();
    if (const QVariant x = v("MappaLeft"); !x.isNull()) p.MappaLeft = x.toFloat();
    // Sector 0 is never stored: it mirrors the panel, as a copy does. Its access code is the one
    // the frames of a panel without sectors carry, so it must be the panel's own, not the default.
    RecordSettore& zero = p.Settori[0];
    zero.Descrizione = p.descrizione;
    zero.CodiceUso = p.coduso;
    zero.NoteSett = p.note;
    zero.MappaTop = p.MappaTop;
    zero.MappaLeft = p.MappaLeft;
    // The family decides the loaders: Tarvesco types read slots, Vendrasol types read zones here
    // and elements further down.
    if (IsTarvesco(p.tipo)) LoadSlotPeriferica(db, codice, p, aggiornaSchema);
    if (IsVendrasol(p.tipo)) LoadZoneDravo(db, codice, p, aggiornaSchema);
    if (const QVariant x = v("AbilitaReleCentrale1"); !x.isNull()) p.AbilitaReleCentrale1 = x.toInt() != 0;
    if (const QVariant x = v("AbilitaReleCentrale2"); !x.isNull()) p.AbilitaReleCentrale2 = x.toInt() != 0;
    if (const QVariant x = v("AbilitaReleCentrale"); !x.isNull()) p.AbilitaReleCentrale = x.toInt() != 0;
    // An older table: the missing columns read as Null, as they will once added.
    if (mancante && aggiornaSchema)
        for (const QString& sql : AggiungiAbilitaRele)
            db.Execute(sql); // each may fail on its own
    // Runs after the type is known and sector 0 is filled; a type without sectors keeps sector 0
    // alone in use.
    if (HaSettori(p.tipo)) LoadSettori(db, codice, p, aggiornaSchema);
    // Vendrasol types have elements, actuations and transmission devices; the other types have
    // sensors and remote commands. Relays and their automatic triggers are read for both.
    if (IsVendrasol(p.tipo)) {
        LoadElementi(db, codice, p);
        commands::LoadListaRele(p, aggiornaSchema);
        commands::LoadAttuazioni(p, aggiornaSchema);
        commands::LoadTrasmDevice(p, aggiornaSchema);
        commands::LoadAutomaticoRele(p, aggiornaSchema);
        commands::LoadAutomaticoTrasmDevice(p, aggiornaSchema);
        commands::LoadAutomaticoAttuazioni(p, aggiornaSchema);
    } else {
        LoadSensori(db, codice, p);
        commands::LoadListaRele(p, aggiornaSchema);
        commands::LoadTelecom(p);
        commands::LoadAutomaticoTelecom(p, aggiornaSchema);
        commands::LoadAutomaticoRele(p, aggiornaSchema);
    }
    if (e) core::LogErrore(e.Number, QStringLiteral("errore ReadPeriferica"));
    // A code from an older file or a Server's download that the panel cannot take: said once here,
    // and refused again by every frame that would carry it.
    ControllaCodiciUso(p, QStringLiteral("ReadPeriferica"));
}

// Reads one panel again from its server's database, with its stamp. A code without a row leaves
// the record cleared but with its folder set, and the stamp is still looked up.
void LoadPeriferica(int nodo, int foglia, int servId, int codice, RecordPeriferica& p) {
    const QString file = links::GetDBPerifericheLink(nodo, foglia);
    clearperiferica(servId, codice, p);
    p.PathDB = links::GetDBPathLink(nodo, foglia);
    if (file.isEmpty()) {
        core::LogErrore(0, QStringLiteral("errore LoadPeriferica: server %1 outside 1..98").arg(servId));
        return;
    }
    // Open for writing: reading an older database upgrades it in place.
    Database db = Database::Open(file);
    Recordset rs;
    if (db.IsOpen())
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Periferiche WHERE codperiferica=?"),
                              RecordsetType::Snapshot, {codice});
    // Taken before the close and the stamp reading below, and logged only at the end, so a failed
    // open does not keep the stamp from being read.
    const DaoError e = rs.IsOpen() ? DaoError{} : db.LastError();
    if (rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst())
        ReadPeriferica(db, rs, servId, codice, p, true);
    rs.Close();
    db.Close();
    LoadModificaPeriferica(servId, codice, p);
    if (e) core::LogErrore(e.Number, QStringLiteral("errore LoadPeriferica"));
}

// Reads one panel through a table the caller keeps open, so many panels can be read without
// opening it again. The search moves the table's current row, which ReadPeriferica then reads. The
// stamp table is not consulted here.
void LoadPerifericaTerminale(Database& db, Recordset& tabella, int servId, int codice, RecordPeriferica& p,
                             const QString& cartella, bool aggiornaSchema) {
    clearperiferica(servId, codice, p);
    p.PathDB = cartella;
    if (tabella.RecordCount() == 0) return;
    tabella.FindFirst(QStringLiteral("codperiferica=?"), {codice});
    if (tabella.LastError()) {
        core::LogErrore(tabella.LastError().Number, QStringLiteral("errore LoadPerifericaTerminale"));
        return;
    }
    // Without a matching row the record stays cleared, and nothing is logged.
    if (!tabella.NoMatch()) ReadPeriferica(db, tabella, servId, codice, p, aggiornaSchema);
}

// ---- change stamps ------------------------------------------------------------------------

void ReadModificaPeriferica(Recordset& tabella, int servId, int codice, RecordPeriferica& p) {
    // Set first, so a closed or empty table, a failed search, a missing row and a Null stamp all
    // end with the same default.
    p.UltimaModifica = StampSenzaRiga;
    if (!tabella.IsOpen() || tabella.RecordCount() == 0) return;
    tabella.FindFirst(QStringLiteral("ServId=? AND CodPeriferica=?"), {servId, codice});
    DaoError e = tabella.LastError();
    if (!e && !tabella.NoMatch()) {
        const QVariant v = Colonna(tabella, QStringLiteral("UltimaModifica"), e);
        if (!v.isNull()) p.UltimaModifica = v.toString();
    }
    if (e) core::LogErrore(e.Number, QStringLiteral("errore ReadModificaPeriferica"));
}

void LoadModificaPeriferica(int servId, int codice, RecordPeriferica& p) {
    p.UltimaModifica = StampSenzaRiga;
    // Without a folder the bare file name would be looked up in the working directory, so no name
    // is passed at all.
    Database db =
        Database::Open(p.PathDB.isEmpty() ? QString() : p.PathDB + QStringLiteral("Modifica.mdb"), true);
    Recordset rs;
    if (db.IsOpen()) rs = db.OpenRecordset(QStringLiteral("Periferiche"), RecordsetType::Snapshot);
    if (!rs.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("errore LoadModificaPeriferica"));
    } else {
        // An open table is searched even when it has no row for the panel; that case is no error
        // and is not logged.
        ReadModificaPeriferica(rs, servId, codice, p);
    }
    rs.Close();
    db.Close();
}

namespace {

// Writes the stamp of one panel, in the existing row or a new one, and returns the first error to
// the caller, who may repeat the write.
PrimoErrore ScriviModifica(const QString& file, const RecordPeriferica& p) {
    PrimoErrore e;
    Database db = Database::Open(file);
    Recordset rs;
    if (db.IsOpen()) rs = db.OpenRecordset(QStringLiteral("Periferiche"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        e.Nota(db.LastError());
    } else if (ModificaOAggiungi(rs, QStringLiteral("ServId=? AND codperiferica=?"),
                                 {p.ServId, p.CodPeriferica}, e)) {
        // The two key fields are written even on an existing row, because a row just added has
        // none yet.
        Scrivi(rs, QStringLiteral("ServId"), p.ServId, e);
        Scrivi(rs, QStringLiteral("codPeriferica"), p.CodPeriferica, e);
        Scrivi(rs, QStringLiteral("UltimaModifica"), p.UltimaModifica, e);
        // A stamp too long for its column drops the edit, so the caller can widen the column and
        // write again. After another field error the row is still stored with the fields that were
        // accepted.
        if (e.Numero() == ErrFieldTooSmall)
            rs.CancelUpdate();
        else
            Registra(rs, e);
    }
    rs.Close();
    db.Close();
    return e;
}

} // namespace

void SaveModificaPeriferica(RecordPeriferica& p, bool aggiorna) {
    // With `aggiorna` false the stamp already in the record is written as it is, which suits one
    // received from elsewhere.
    if (aggiorna) p.UltimaModifica = events::GetDataOraCorrente();
    const QString file = DatabasePerScrivere(p.PathDB, QStringLiteral("Modifica.mdb"));
    // The file is closed again when this returns, so the ALTER below runs on a connection of its
    // own with no recordset of this routine left open on the table.
    PrimoErrore e = ScriviModifica(file, p);
    if (e.Numero() == ErrFieldTooSmall) {
        // Widened in place: dropping the column would lose every stamp stored.
        Database db = Database::Open(file);
        db.Execute(QStringLiteral("ALTER TABLE Periferiche ALTER COLUMN UltimaModifica TEXT(50)"));
        db.Close();
        // The result replaces the first one: a write that succeeds after the widening reports no
        // error, and one that fails again reports its own.
        e = ScriviModifica(file, p); // once
    }
    e.Riporta(QStringLiteral("error SaveModificaPeriferica"));
}

} // namespace panels
