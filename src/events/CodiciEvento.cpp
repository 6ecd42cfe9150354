/*
 * Fills the in-memory event code table from the database and answers questions about a code or a
 * panel key. LoadCodEventi rebuilds the shared CodiciEvento and MaxCodEvento; the functions on
 * codes read these two globals, so after a load that finds no database no code is valid.
 * IsCodiceValido is the bounds check they pass before indexing the vector. The key predicates do
 * not use the table: they look up the panel's type and hand it to the family tests.
 */
#include "events/CodiciEvento.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/GlobaliEventi.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "panels/RecordPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QStringList>

namespace events {

namespace {

using platform::dao::Recordset;

// A column that is there and holds a number; anything else leaves the field as it was.
bool LeggiIntero(const Recordset& rs, const QStringList& colonne, const char* nome, int& campo) {
    const QString n = QLatin1String(nome);
    if (!colonne.contains(n, Qt::CaseInsensitive) || rs.IsNull(n)) return false;
    bool ok = false;
    const int v = rs.Field(n).toInt(&ok);
    if (ok) campo = v;
    return ok;
}

// Any non-zero number means true, so the -1 Access uses for true works as well as 1. An unreadable
// column leaves the flag untouched.
void LeggiFlag(const Recordset& rs, const QStringList& colonne, const char* nome, bool& campo) {
    int v = 0;
    if (LeggiIntero(rs, colonne, nome, v)) campo = v != 0;
}

// Columns are read independently, so a missing one costs only its own field. When two rows carry
// the same code, the later one overwrites just the fields it can supply.
void LeggiRiga(const Recordset& rs, const QStringList& c, RecordCodEvento& e) {
    LeggiIntero(rs, c, "NumLang", e.NumLang);
    LeggiIntero(rs, c, "IconaEvento", e.IconaEvento);
    LeggiIntero(rs, c, "IconaRicezione", e.IconaRicezione);
    LeggiFlag(rs, c, "GruppodiEventi", e.GruppodiEventi);
    LeggiIntero(rs, c, "EventodiGruppo", e.EventodiGruppo);
    LeggiFlag(rs, c, "EventodiZona", e.EventodiZona);
    LeggiFlag(rs, c, "EventoinAttivazione", e.EventoinAttivazione);
    LeggiFlag(rs, c, "EventoinRicezione", e.EventoinRicezione);
    LeggiFlag(rs, c, "EventoaiTerminali", e.EventoaiTerminali);
    LeggiFlag(rs, c, "EventodiCentrale", e.EventodiCentrale);
    LeggiFlag(rs, c, "EventoTuttiSettori", e.EventoTuttiSettori);
    LeggiFlag(rs, c, "EventoinArchivio", e.EventoinArchivio);
    LeggiFlag(rs, c, "EventoinFiltro", e.EventoinFiltro);
    LeggiFlag(rs, c, "AttesaTacitazione", e.AttesaTacitazione);
    LeggiIntero(rs, c, "Priorita", e.Priorita);
    LeggiFlag(rs, c, "Morla", e.Morla);
    LeggiFlag(rs, c, "Tarvesco", e.Tarvesco);
    LeggiFlag(rs, c, "Vendrasol", e.Vendrasol);
    LeggiFlag(rs, c, "Zentar", e.Zentar);
    LeggiFlag(rs, c, "EventoRete", e.EventoRete);
    LeggiFlag(rs, c, "EventoRF", e.EventoRF);
}

} // namespace

void LoadCodEventi() {
    // Codes index the vector directly from 1, so slot 0 is only a filler. Clearing before the open
    // means a failed reload leaves an empty table, not the previous one.
    CodiciEvento = QVector<RecordCodEvento>(1);
    MaxCodEvento = 0;
    platform::PrimoErrore errore;
    const QString percorso = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("codevent.mdb"));
    platform::dao::Database db = platform::dao::Database::Open(percorso, true);
    if (!db.IsOpen()) {
        core::LogErrore(db.LastError().Number, QStringLiteral("LoadCodEventi: ") + percorso);
        return;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("eventi"), platform::dao::RecordsetType::Snapshot);
    if (!rs.IsOpen()) {
        errore.Nota(rs.LastError());
    } else {
        const QStringList colonne = rs.FieldNames();
        int scartate = 0;
        for (bool riga = rs.RecordCount() > 0 && rs.MoveFirst(); riga && !rs.Eof(); riga = rs.MoveNext()) {
            // A row without a usable code is skipped: taking the previous row's code would
            // overwrite a good entry with this row's fields.
            int codice = 0;
            if (!LeggiIntero(rs, colonne, "CodEvento", codice) || codice < 1 || codice > MaxCodiceTabella) {
                ++scartate;
                continue;
            }
            // Rows may come in any order, so the table grows only for a new highest code. With 40
            // the highest so far, a row for 120 resizes to 121 entries; 41 to 119 stay
            // default-built unless their rows follow, and IsCodiceValido accepts these gaps too.
            if (codice > MaxCodEvento) {
                CodiciEvento.resize(codice + 1);
                MaxCodEvento = codice;
            }
            // Taken after the resize, which may move the entries and leave an earlier reference
            // dangling.
            RecordCodEvento& e = CodiciEvento[codice];
            e.CodEvento = codice;
            LeggiRiga(rs, colonne, e);
        }
        if (rs.LastError()) errore.Nota(rs.LastError());
        if (scartate > 0)
            core::LogErrore(
                0, QStringLiteral("LoadCodEventi: %1 rows without a valid CodEvento skipped").arg(scartate));
        rs.Close();
    }
    db.Close();
    errore.Riporta(QStringLiteral("LoadCodEventi"));
}

bool IsCodiceValido(int codice) {
    return codice >= 1 && codice <= MaxCodEvento && codice < CodiciEvento.size();
}

// Refers into the table or to one shared empty entry, so callers need no null check. Do not keep
// the reference across LoadCodEventi, which replaces the vector.
const RecordCodEvento& CodEvento(int codice) {
    static const RecordCodEvento vuoto{};
    return IsCodiceValido(codice) ? CodiciEvento[codice] : vuoto;
}

// Prefers the localised text numbered by NumLang; an invalid code, a NumLang below 1 or a missing
// text falls back to the numbered default.
QString GetDescrEvento(int codice) {
    if (IsCodiceValido(codice)) {
        const int n = CodiciEvento[codice].NumLang;
        if (n > 0) {
            const QString* testo = platform::TestiLingua::Istanza().Trova(n);
            // A text that reads "[n]" is how the language component shows a number without text.
            const bool senzaTesto =
                !testo || testo->isEmpty() ||
                (testo->startsWith(QLatin1Char('[')) && *testo == QStringLiteral("[%1]").arg(n));
            if (!senzaTesto) return *testo;
        }
    }
    // Made once per code: this runs for every listed event of a code without text.
    static QVector<QString> predefinite(1000);
    // The cache is indexed by code, so a code outside 0..999 is composed afresh. Three digits is a
    // minimum width: 7 gives "Evento 007", 1000 gives "Evento 1000".
    if (codice < 0 || codice >= predefinite.size())
        return QStringLiteral("Evento %1").arg(codice, 3, 10, QLatin1Char('0'));
    QString& t = predefinite[codice];
    if (t.isNull()) t = QStringLiteral("Evento %1").arg(codice, 3, 10, QLatin1Char('0'));
    return t;
}

// A code is enabled as soon as one family it is flagged for has a link present. One flagged only
// for absent families falls through to the last line and is refused there, while a code with no
// family flag passes. A terminal workstation accepts every valid code.
bool IsEventoAbilitato(int codice) {
    if (!IsCodiceValido(codice)) return false;
    const RecordCodEvento& e = CodiciEvento[codice];
    if (links::WksTerminale) return true;
    if (e.EventoRF && (links::LinkRftPresente || links::LinkTrfPresente)) return true;
    if (e.Zentar && (links::LinkZntPresente || links::LinkTznPresente)) return true;
    if (e.Tarvesco && (links::LinkTvcPresente || links::LinkTtvPresente)) return true;
    if (e.Vendrasol && (links::LinkVdsPresente || links::LinkTvdPresente)) return true;
    if (e.Morla && (links::LinkRvxPresente || links::LinkTcpPresente)) return true;
    if (e.EventoRete && (links::LinkRetePresente || links::LinkTerminaliPresente)) return true;
    return !(e.EventoRF || e.Zentar || e.Tarvesco || e.Vendrasol || e.Morla || e.EventoRete);
}

bool IsEventoNonTuttiSettori(int codice) {
    return !CodEvento(codice).EventoTuttiSettori;
}

// For example, value 6 (binary 110) gives 0 for n = 1 and 1 for n = 2. The range check also keeps
// the shift count within what an int allows.
int GetBitValore(int valore, int n) {
    if (n < 1 || n > 31) return 0;
    return (valore >> (n - 1)) & 1;
}

// An unknown key gives -1, which the predicates below pass on to the family tests as it is.
int TipoPerifericaKey(int key) {
    const panels::RecordPeriferica* p = PerifericaKey(key);
    return p ? p->tipo : -1;
}

bool IsKeyTarvesco(int key) {
    return panels::IsTarvesco(TipoPerifericaKey(key));
}
bool IsKeyZentar(int key) {
    return panels::IsZentar(TipoPerifericaKey(key));
}
bool IsKeyVendrasol(int key) {
    return panels::IsVendrasol(TipoPerifericaKey(key));
}
bool IsPerifericaTipo2(int key) {
    return panels::IsTipo2(TipoPerifericaKey(key));
}
bool IsKeyTipo12(int key) {
    return panels::IsTipo12(TipoPerifericaKey(key));
}

} // namespace events
