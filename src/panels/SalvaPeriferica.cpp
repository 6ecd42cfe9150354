// Saving and deleting a panel with all its parts.
#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/ModelloLinks.h"
#include "panels/ColonneDao.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/DatabaseSensori.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/PartiPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"

#include <QDir>

namespace panels {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::ErrUnknownColumn;
using platform::dao::RecordsetType;

namespace {

// What an older panel database may lack when a panel is written.
const QStringList Aggiornamenti = {
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale BIT"),
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale1 BIT"),
    QStringLiteral("ALTER TABLE Periferiche ADD COLUMN AbilitaReleCentrale2 BIT"),
    QStringLiteral("ALTER TABLE Sensori ADD COLUMN NumSeriale TEXT (8)")};

QVector<RecordSensore> Lista(const std::array<RecordSensore, 9>& fissi) {
    return QVector<RecordSensore>(fissi.begin(), fissi.end());
}

// Sensors of one list: the deleted rows removed, the others written; a missing column is kept in
// `mancante` for the caller to upgrade and save again, any other failure in `errore`.
void SalvaListaSensori(Database& db, const RecordPeriferica& p, const QVector<RecordSensore>& lista,
                       int quanti, int slot, int linea, int modulo, bool cancella, PrimoErrore& errore,
                       PrimoErrore& mancante) {
    if (cancella && !DelSensori(db, p.CodPeriferica, lista, quanti, slot, linea, modulo))
        errore.Nota(0, QStringLiteral("sensors not deleted"));
    const DaoError e = SaveSensori(db, p.CodPeriferica, lista, quanti, slot, linea, modulo);
    (e.Number == ErrUnknownColumn ? mancante : errore).Nota(e);
}

// A part table that refused its rows (the part has logged why).
void Parte(bool scritta, const char* parte, PrimoErrore& errore) {
    if (!scritta) errore.Nota(0, QStringLiteral("%1 not stored").arg(QLatin1String(parte)));
}

// The panel row and the parts stored in the panel database, on a transaction the caller owns.
// Returns whether the row was added; errors of this routine's own steps go to `errore`, missing
// columns to `mancante`.
bool ScriviPeriferica(Database& db, const RecordPeriferica& p, PrimoErrore& errore, PrimoErrore& mancante) {
    bool nuova = false;
    Recordset rs = db.OpenRecordset(QStringLiteral("Periferiche"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        errore.Nota(db.LastError());
        return false;
    }
    PrimoErrore riga;
    if (ModificaOAggiungi(rs, QStringLiteral("codperiferica=?"), {p.CodPeriferica}, riga, &nuova)) {
        Scrivi(rs, QStringLiteral("codPeriferica"), p.CodPeriferica, riga);
        Scrivi(rs, QStringLiteral("descrizione"), p.descrizione, riga);
        Scrivi(rs, QStringLiteral("breve"), p.breve, riga);
        Scrivi(rs, QStringLiteral("locazione"), p.locazione, riga);
        Scrivi(rs, QStringLiteral("coduso"), p.coduso, riga);
        Scrivi(rs, QStringLiteral("tipo"), p.tipo, riga);
        Scrivi(rs, QStringLiteral("AbilitaReleCentrale"), p.AbilitaReleCentrale, riga);
        Scrivi(rs, QStringLiteral("AbilitaReleCentrale1"), p.AbilitaReleCentrale1, riga);
        Scrivi(rs, QStringLiteral("AbilitaReleCentrale2"), p.AbilitaReleCentrale2, riga);
        Scrivi(rs, QStringLiteral("Telecomandi"), p.Telecomandi, riga);
        for (int k = 1; k <= MaxAusiliari; ++k) {
            const QString ausiliare = GetAusiliare(p, k);
            if (ausiliare.isNull()) // the stored text stays as it was
                core::LogErrore(0, QStringLiteral("error SavePeriferica: auxiliary input %1 of panel %2 has "
                                                  "number %3, past its one digit; not saved")
                                       .arg(k)
                                       .arg(p.CodPeriferica)
                                       .arg(p.Ausiliare[k].Numero));
            else
                Scrivi(rs, QStringLiteral("Ausiliare%1").arg(k), ausiliare, riga);
        }
        Scrivi(rs, QStringLiteral("note"), p.note, riga);
        Scrivi(rs, QStringLiteral("MappaTop"), p.MappaTop, riga);
        Scrivi(rs, QStringLiteral("MappaLeft"), p.MappaLeft, riga);
        if (riga.Numero() == ErrUnknownColumn)
            rs.CancelUpdate();
        else
            Registra(rs, riga);
    }
    rs.Close();
    if (riga) (riga.Numero() == ErrUnknownColumn ? mancante : errore).Nota(riga.Numero(), riga.Testo());
    if (mancante) return nuova;

    if (HaSettori(p.tipo)) Parte(SaveSettori(db, p), "sectors", errore);
    if (p.NumSensori >= 1) SalvaListaSensori(db, p, p.Sensori, p.NumSensori, 0, 0, 0, true, errore, mancante);
    if (IsTarvesco(p.tipo)) {
        Parte(SaveSlots(db, p), "slots", errore);
        Parte(SaveLinee(db, p), "lines", errore);
        Parte(SaveZone(db, p), "zones", errore);
        for (int s = 1; s <= qBound(0, p.NumSlot, MaxSlotUsati) && s < p.Slot.size(); ++s) {
            const RecordSlot& slot = p.Slot[s];
            if (slot.Tipo == 0) {
                SalvaListaSensori(db, p, Lista(slot.Sensori), 8, s, 0, 0, false, errore, mancante);
            } else if (slot.Tipo == 1) {
                for (int l = 1; l <= 2; ++l)
                    for (int m = 1; m <= 2; ++m) {
                        const RecordModulo& modulo = slot.Linee[l].Moduli[m];
                        if (modulo.NumSensori > 0)
                            SalvaListaSensori(db, p, modulo.Sensori, modulo.NumSensori, s, l, m, true, errore,
                                              mancante);
                    }
            }
        }
    } else if (IsVendrasol(p.tipo)) {
        Parte(DelZoneDravo(db, p), "removed zones", errore);
        Parte(SaveZoneDravo(db, p), "zones", errore);
        for (int j = 1; j <= p.NumZone && j < p.Zone.size(); ++j) {
            const RecordZonaElementi& z = p.Zone[j];
            if (z.NumElementi >= 1)
                SalvaListaSensori(db, p, z.Elementi, z.NumElementi, -j, 0, 0, true, errore, mancante);
        }
    }
    return nuova;
}

} // namespace

bool SavePeriferica(RecordPeriferica& p, bool* salvata) {
    if (salvata) *salvata = false;
    const QString file = DbPerifericheServer(p.ServId, core::PathDati, true);
    if (file.isEmpty()) {
        core::LogErrore(0, QStringLiteral("error SavePeriferica: server %1 outside 1..98, panel %2 not saved")
                               .arg(p.ServId)
                               .arg(p.CodPeriferica));
        return false;
    }
    PrimoErrore errore;
    bool nuova = false;
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        Database db = Database::Open(file);
        if (!db.IsOpen() || !db.BeginTrans()) {
            errore.Nota(db.LastError());
            db.Close();
            break;
        }
        PrimoErrore passo, mancante;
        nuova = ScriviPeriferica(db, p, passo, mancante);
        if (mancante && tentativo == 0) {
            // An older database: undo this pass, add what it lacks and write the panel once more.
            db.Rollback();
            for (const QString& sql : Aggiornamenti)
                db.Execute(sql); // each may fail on its own
            db.Close();
            continue;
        }
        if (passo) errore.Nota(passo.Numero(), passo.Testo());
        if (mancante) errore.Nota(mancante.Numero(), mancante.Testo());
        // A part that failed undoes the whole panel: the row and the parts stored before it.
        if (errore) {
            db.Rollback();
        } else if (!db.CommitTrans()) {
            errore.Nota(db.LastError());
            db.Rollback();
        }
        db.Close();
        break;
    }
    // All or nothing: the points and triggers of a panel whose row was not stored would describe a
    // panel the database does not have as edited. The next save writes them with it.
    if (errore) {
        errore.RiportaConTesto(
            QStringLiteral("error SavePeriferica: panel %1 not saved, nor its outputs, remote commands, "
                           "actuations and triggers")
                .arg(p.CodPeriferica, 3, 10, QLatin1Char('0')),
            QStringLiteral(": "));
        return nuova;
    }
    if (IsVendrasol(p.tipo)) {
        commands::SaveRele(p);
        commands::SaveAutomaticoRele(p);
        commands::SaveAttuazioni(p);
        commands::SaveAutomaticoAttuazioni(p);
        commands::SaveTrasmDevice(p);
        commands::SaveAutomaticoTrasmDevice(p);
    } else {
        commands::SaveTelecom(p);
        commands::SaveAutomaticoTelecom(p);
        commands::SaveRele(p);
        commands::SaveAutomaticoRele(p);
    }
    SaveModificaPeriferica(p, false);
    if (salvata) *salvata = true;
    return nuova;
}

namespace {

void Esegui(const QString& file, const QStringList& istruzioni, const QVariantList& valori,
            PrimoErrore& errore) {
    Database db = Database::Open(file);
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        return;
    }
    for (const QString& sql : istruzioni)
        if (!db.Execute(sql, valori)) errore.Nota(db.LastError());
    db.Close();
}

QString Cartella(const QString& c) {
    return QDir::cleanPath(c).toLower();
}

// Another server's live panel with this code whose points are kept in the same folder: the point
// rows, keyed by code alone, belong to both.
bool CartellaCondivisa(int servId, int codice, const QString& cartella) {
    for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i) {
        const RecordPeriferica& p = ListaPeriferiche[i];
        if (!p.Cancellata && p.ServId != servId && p.CodPeriferica == codice &&
            Cartella(p.PathDB) == Cartella(cartella))
            return true;
    }
    return false;
}

} // namespace

void DelPeriferica(int servId, int codice) {
    PrimoErrore errore;
    const QVariantList c{codice};
    const QString file = DbPerifericheServer(servId, core::PathDati, false);
    if (file.isEmpty()) {
        core::LogErrore(0, QStringLiteral("Error DelPeriferica: server %1 outside 1..98").arg(servId));
    } else {
        Esegui(file,
               {QStringLiteral("DELETE FROM periferiche WHERE codperiferica=?"),
                QStringLiteral("DELETE FROM sensori WHERE codperiferica=?"),
                QStringLiteral("DELETE FROM slot WHERE codperiferica=?"),
                QStringLiteral("DELETE FROM linee WHERE codperiferica=?"),
                QStringLiteral("DELETE FROM zone WHERE codperiferica=?"),
                QStringLiteral("DELETE FROM Settori WHERE codperiferica=?")},
               c, errore);
    }
    // The stamp, point and trigger rows are where the panel keeps them (this station's data folder
    // for its own panels).
    const int indice = IndicePeriferica(servId, codice);
    const QString cartella = indice > 0 ? ListaPeriferiche[indice].PathDB : core::PathDati;
    Esegui(cartella + QStringLiteral("Modifica.mdb"),
           {QStringLiteral("DELETE FROM Periferiche WHERE ServId=? AND codperiferica=?")}, {servId, codice},
           errore);

    // The point and trigger databases name a panel by its code only. Triggers are kept for this
    // station's own panels, and name only those; point rows are left where another server's panel
    // of the same code keeps its points too.
    const bool proprio = servId == links::WksLocale.IdWKS;
    const bool punti = !CartellaCondivisa(servId, codice, cartella);
    if (proprio) {
        Esegui(cartella + QStringLiteral("Telecom.MDB"),
               {QStringLiteral("DELETE FROM Telecom WHERE CodPerifTelecomando=?"),
                QStringLiteral("DELETE FROM Telecom WHERE codperiferica=?")},
               c, errore);
        for (const char* nome : {"Rele.MDB", "Attuazioni.MDB", "TrasmDevice.MDB"})
            Esegui(cartella + QLatin1String(nome),
                   {QStringLiteral("DELETE FROM Rele WHERE CodPerifRele=?"),
                    QStringLiteral("DELETE FROM Rele WHERE codperiferica=?")},
                   c, errore);
    }
    if (punti) {
        Esegui(cartella + QStringLiteral("Telecom.MDB"),
               {QStringLiteral("DELETE FROM Telecoms WHERE codperiferica=?")}, c, errore);
        for (const char* nome : {"Rele.MDB", "Attuazioni.MDB", "TrasmDevice.MDB"})
            Esegui(cartella + QLatin1String(nome),
                   {QStringLiteral("DELETE FROM Reles WHERE codperiferica=?")}, c, errore);
    }
    if (proprio) {
        Esegui(core::PathBase + QStringLiteral("Relay.MDB"),
               {QStringLiteral("DELETE FROM Relay WHERE codperiferica=?")}, c, errore);
        Esegui(core::PathBase + QStringLiteral("VideoTape.MDB"),
               {QStringLiteral("DELETE FROM VideoTape WHERE codperiferica=?")}, c, errore);
        Esegui(core::PathBase + QStringLiteral("VideoCamera.MDB"),
               {QStringLiteral("DELETE FROM VideoCamera WHERE codperiferica=?")}, c, errore);
    }
    errore.Riporta(QStringLiteral("Error DelPeriferica"));
}

} // namespace panels
