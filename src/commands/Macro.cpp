/*
 * Builds, encodes, loads, saves and deletes macro items, keeping for each target both a stored
 * identifier and its current position in the device lists. Loading goes from the Macro rows to the
 * Item rows, decodes each Dati text by the kind the catalogue gives, then turns identifiers into
 * positions and finally links panel items to online sectors. Saving goes the other way and writes
 * identifiers, since positions hold only until a list is reloaded. ListaMacro and NumMacro are
 * shared by these functions and must change together. A full load empties them first, because the
 * load of one station appends.
 */
#include "commands/Macro.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/CatalogoComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/ColonneDao.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/DatabaseStazione.h"

namespace commands {

using panels::Colonna;
using panels::Scrivi;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

// Entry 0 is a placeholder, so positions start at 1 and the vector must hold at least NumMacro + 1
// entries.
QVector<RecordMacro> ListaMacro{RecordMacro{}};
int NumMacro = 0;

namespace {

const QString NomeFile = QStringLiteral("Macro.mdb");

int Proprio() {
    return links::WksLocale.IdWKS;
}

// The number is padded to at least three digits: 7 gives "007", and 1234 keeps its four digits.
QString NomePredefinito(int n) {
    return platform::TestiLingua::Istanza().Testo(735) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// A field that cannot be read becomes 0 instead of an error, so one damaged text does not stop the
// loading of the other items.
int Campo(const QString& dati, int da, int cifre) {
    return platform::LeggiCampo(dati, da, cifre).value_or(0);
}

// Appends to the text, so the order of the calls fixes the layout. False means the value did not
// fit, and the text must then be thrown away.
bool Aggiungi(QString& dati, int valore, int cifre) {
    return platform::ScriviCampo(dati, valore, cifre);
}

// The first entry of a list with that station and identifier; 0 none.
template <class F> int Trova(int quanti, F&& uguale) {
    for (int i = 1; i <= quanti; ++i)
        if (uguale(i)) return i;
    return 0;
}

// Finds the list position of each item's target from the identifier stored in Dati. It needs the
// device and panel lists to be loaded already. A relay, shell or tape target that is not found
// gets position 0, which the 1-based lists do not use.
void RisolviDestinazioni(int idWks) {
    for (int m = 1; m <= NumMacro; ++m) {
        RecordMacro& macro = ListaMacro[m];
        // Identifiers are looked up within one station, so the macros of other stations are left
        // for their own load.
        if (macro.IdWks != idWks) continue;
        for (int i = 1; i <= macro.NumItem && i < macro.Items.size(); ++i) {
            RecordItemMacro& it = macro.Items[i];
            switch (it.TipoComando) {
            case ComandoTelecamera:
                it.IdxCamera = actuators::IndiceCamera(idWks, it.IdCamera);
                break;
            case ComandoPeriferica:
            case ComandoElemento:
                it.IdxPeriferica = panels::IndicePeriferica(idWks, it.CodPeriferica);
                break;
            case ComandoRelay:
                // The station is compared as well as the identifier, because the list can hold
                // cards of several stations with the same number.
                it.IdxScheda = Trova(actuators::NumSchedeRelay, [&](int c) {
                    const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(c);
                    return s && s->IdWks == idWks && s->iddulvo == it.IdDulvo;
                });
                break;
            case ComandoShell:
                it.IdxCmdShell = Trova(actuators::NumCmdShell, [&](int p) {
                    const actuators::RecordCmdShell* s = actuators::CmdShell(p);
                    return s && s->IdWks == idWks && s->IdShell == it.IdShell;
                });
                break;
            case ComandoTape:
                it.IdxTape = Trova(actuators::NumTape, [&](int p) {
                    const actuators::RecordVideoTape* t = actuators::Tape(p);
                    return t && t->IdWks == idWks && t->idTape == it.IdTape;
                });
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

// ---- the Dati text ------------------------------------------------------------------------------

std::optional<QString> CodificaDatiItem(const RecordItemMacro& it) {
    QString d;
    bool ok = true;
    switch (it.TipoComando) {
    case ComandoTelecamera:
        ok = Aggiungi(d, it.IdCamera, 3) && Aggiungi(d, it.Canale, 2) && Aggiungi(d, it.Parametro, 3);
        break;
    case ComandoRelay:
        ok = Aggiungi(d, it.IdDulvo, 3) && Aggiungi(d, it.NumRelay, 3);
        break;
    case ComandoTape:
        ok = Aggiungi(d, it.IdTape, 3) && Aggiungi(d, it.ComandoTape, 2);
        break;
    case ComandoShell:
        ok = Aggiungi(d, it.IdShell, 4);
        break;
    case ComandoPeriferica:
        ok = Aggiungi(d, it.CodPeriferica, 3) && Aggiungi(d, it.Settore, 2);
        break;
    case ComandoElemento: {
        int tipo = 0, numero = 0;
        // The element code is appended as it is, so its length and form are checked first. A code
        // of another length would change the fixed layout that the reader cuts by position. The
        // type and number parsed here serve only for this check.
        ok = Aggiungi(d, it.CodPeriferica, 3) && Aggiungi(d, it.Settore, 2) &&
             it.Elemento.Codice.size() == panelcomm::LunghezzaCodiceElemento &&
             panelcomm::LeggiCodiceElemento(it.Elemento.Codice, tipo, numero);
        if (ok) d += it.Elemento.Codice;
        break;
    }
    // An unknown kind leaves ok true and the text empty, so the result is an empty string and not
    // a refusal.
    default:
        break;
    }
    if (!ok) return std::nullopt;
    return d;
}

// The item's TipoComando must be set before the call, since the text itself does not tell its
// kind. "01203005" on a camera item reads as camera 12 from position 0, channel 3 from position 3
// and parameter 5 from position 5. List positions are not touched here.
void DecodificaDatiItem(const QString& dati, RecordItemMacro& it) {
    switch (it.TipoComando) {
    case ComandoTelecamera:
        it.IdCamera = Campo(dati, 0, 3);
        it.Canale = Campo(dati, 3, 2);
        it.Parametro = Campo(dati, 5, 3);
        break;
    case ComandoRelay:
        it.IdDulvo = Campo(dati, 0, 3);
        it.NumRelay = Campo(dati, 3, 3);
        break;
    case ComandoTape:
        it.IdTape = Campo(dati, 0, 3);
        it.ComandoTape = Campo(dati, 3, 2);
        break;
    case ComandoShell:
        it.IdShell = Campo(dati, 0, 4);
        break;
    case ComandoPeriferica:
    case ComandoElemento:
        it.CodPeriferica = Campo(dati, 0, 3);
        it.Settore = Campo(dati, 3, 2);
        // Panel and element items share the first five digits; the element code starts right after
        // them, at position 5.
        if (it.TipoComando == ComandoElemento)
            panelcomm::DecodificaIndirizzoElemento(dati.mid(5, panelcomm::LunghezzaCodiceElemento),
                                                   it.Elemento);
        break;
    default:
        break;
    }
}

// ---- records ------------------------------------------------------------------------------------

void InitMacro(RecordMacro& m, int n) {
    m = RecordMacro{};
    m.Descrizione = NomePredefinito(n);
    m.IdWks = Proprio();
}

void CopiaMacro(RecordMacro& d, const RecordMacro& s) {
    d.Abilitato = s.Abilitato;
    d.Descrizione = s.Descrizione;
    d.IdWks = s.IdWks;
    d.IdMacro = s.IdMacro;
    d.TipoIcona = s.TipoIcona;
    d.Note = s.Note;
    d.NumItem = s.NumItem;
    // Room is made for entry 0 plus NumItem items before the copy. The minimum of 1 keeps the
    // placeholder even when there are no items.
    d.Items.resize(qMax(1, s.NumItem + 1));
    for (int i = 1; i <= s.NumItem && i < s.Items.size(); ++i)
        CopiaItemMacro(d.Items[i], s.Items[i]);
}

void InitItemMacro(RecordItemMacro& it) {
    it = RecordItemMacro{};
    // The element address has its own initial state, set after the reset because the reset would
    // overwrite it.
    panelcomm::InitIndirizzoElemento(it.Elemento);
}

void CopiaItemMacro(RecordItemMacro& d, const RecordItemMacro& s) {
    d = s;
}

// The pointer leads into ListaMacro itself, so it must not be kept across a load or a deletion,
// which replace the list.
RecordMacro* Macro(int indice) {
    return indice >= 1 && indice <= NumMacro && indice < ListaMacro.size() ? &ListaMacro[indice] : nullptr;
}

// Checks the target against the current lists, then fills in both the position, for use now, and
// the identifier, for storage. IdxCentraleOnLine is not looked up here; CollegaItemMacroStati does
// that once the item is in a macro.
std::optional<RecordItemMacro> CreaItemMacro(int idComando, int destinazione, int parametro,
                                             int numeroElemento) {
    const auto rifiuto = [&](const QString& motivo) {
        core::LogErrore(0, QStringLiteral("Error AddItemMacro: command %1 on %2 not added: %3")
                               .arg(idComando)
                               .arg(destinazione)
                               .arg(motivo));
        return std::optional<RecordItemMacro>();
    };
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c) return rifiuto(QStringLiteral("not in the command catalogue"));
    RecordItemMacro it;
    InitItemMacro(it);
    it.IdComando = idComando;
    it.TipoComando = c->TipoComando;
    it.TipoZona = c->TipoZona;
    const int proprio = Proprio();
    // Camera, tape and panel targets share this split: 1203 is position 12 with channel, command
    // or sector 3. Relays divide by 1000 instead, and a shell target is the position itself.
    const int cento = destinazione / 100, resto = destinazione % 100;
    switch (c->TipoComando) {
    case ComandoTelecamera: {
        const actuators::RecordCamera* s = actuators::Camera(cento);
        if (!s || s->IdWks != proprio || !actuators::CanaleCamera(cento, resto))
            return rifiuto(QStringLiteral("no such channel of this station"));
        it.IdxCamera = cento;
        it.IdCamera = s->idCamera;
        it.Canale = resto;
        // The parameter has no check of its own here; the trial encoding at the end refuses one
        // that does not fit three digits, such as 1000.
        it.Parametro = parametro;
        break;
    }
    case ComandoRelay: {
        // 2015 is card 2, relay 15. 2000 gives relay 0 and is refused, since relays count from 1
        // to the card's NumRelayScheda.
        const int card = destinazione / 1000, relay = destinazione % 1000;
        const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(card);
        if (!s || s->IdWks != proprio || relay < 1 || relay > s->NumRelayScheda)
            return rifiuto(QStringLiteral("no such relay of this station"));
        it.IdxScheda = card;
        it.IdDulvo = s->iddulvo;
        it.NumRelay = relay;
        break;
    }
    case ComandoTape: {
        const actuators::RecordVideoTape* t = actuators::Tape(cento);
        if (!t || t->IdWks != proprio || !actuators::ComandoTape(cento, resto))
            return rifiuto(QStringLiteral("no such tape command of this station"));
        it.IdxTape = cento;
        it.IdTape = t->idTape;
        it.ComandoTape = resto;
        break;
    }
    case ComandoShell: {
        const actuators::RecordCmdShell* s = actuators::CmdShell(destinazione);
        if (!s || s->IdWks != proprio)
            return rifiuto(QStringLiteral("no such shell command of this station"));
        it.IdxCmdShell = destinazione;
        it.IdShell = s->IdShell;
        break;
    }
    // Panel and element commands both come here. A target below 100 gives panel 0, the
    // placeholder, and is refused before the list is read.
    default: {
        if (cento < 1 || cento > panels::NumPeriferiche || cento >= panels::ListaPeriferiche.size() ||
            panels::ListaPeriferiche[cento].ServId != proprio)
            return rifiuto(QStringLiteral("no such panel of this station"));
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[cento];
        it.IdxPeriferica = cento;
        it.CodPeriferica = p.CodPeriferica;
        // Sector 0 is accepted; CollegaItemMacroStati matches it with any sector of the panel.
        it.Settore = resto;
        if (c->TipoComando == ComandoElemento) {
            // The element number has a meaning only together with the panel type and the command's
            // zone type. A Tipo of -1 afterwards tells that no element matches.
            panelcomm::IndirizzoElementoDaTipoZona(it.Elemento, p.tipo, c->TipoZona, numeroElemento);
            if (it.Elemento.Tipo == -1) return rifiuto(QStringLiteral("no such element"));
        }
        break;
    }
    }
    // The text is built only to see whether it can be, and then discarded. A value too wide for
    // its field is refused now, while the caller can still react, and not when the macro is saved.
    if (!CodificaDatiItem(it)) return rifiuto(QStringLiteral("a value does not fit its field"));
    return it;
}

// ---- storage ------------------------------------------------------------------------------------

QString GetPathMacro(int idWks) {
    const QString cartella = idWks == Proprio() ? core::PathDati : actuators::CartellaDatiStazione(idWks);
    return platform::dao::PercorsoDatabase(cartella, NomeFile);
}

// Appends the station's macros to ListaMacro without removing earlier ones, so the caller empties
// the list first, as LoadListaTotaleMacro does. The items are read afterwards in a second pass.
void LoadListaMacro(int idWks) {
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(GetPathMacro(idWks), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Macro"), {}, [idWks](const Recordset& rs, DaoError& err) {
                RecordMacro m;
                InitMacro(m, 0);
                // InitMacro has put in this station's number; the rows belong to the station whose
                // folder is being read.
                m.IdWks = idWks;
                m.IdMacro = Colonna(rs, QStringLiteral("IdMacro"), err).toInt();
                // Any nonzero value is stored as -1, so the field holds just -1 or 0.
                m.Abilitato = Colonna(rs, QStringLiteral("Abilitato"), err).toInt() != 0 ? -1 : 0;
                const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), err);
                // The default name uses IdMacro, which must therefore be read before. It replaces
                // a null description, while an empty one stays empty.
                m.Descrizione = (d.isNull() ? NomePredefinito(m.IdMacro) : d.toString()).trimmed();
                m.TipoIcona = Colonna(rs, QStringLiteral("TipoIcona"), err).toInt();
                const QVariant n = Colonna(rs, QStringLiteral("Note"), err);
                if (!n.isNull()) m.Note = n.toString();
                // A row with a column that failed to read is left out before the count changes, so
                // no half-filled macro enters the list.
                if (err) return;
                ++NumMacro;
                // The vector grows to one more than the count because of entry 0: the third macro
                // needs size 4.
                if (ListaMacro.size() <= NumMacro) ListaMacro.resize(NumMacro + 1);
                ListaMacro[NumMacro] = m;
            });
    }));
    e.Riporta(QStringLiteral("Error loading Macro list"));
    LoadItemMacro(idWks);
}

// Refills the items of every listed macro of this station, which must already be in ListaMacro.
// Existing items are replaced, so a second call does not double them.
void LoadItemMacro(int idWks) {
    PrimoErrore e;
    bool haMacro = false;
    for (int m = 1; m <= NumMacro; ++m)
        haMacro = haMacro || ListaMacro[m].IdWks == idWks;
    if (!haMacro) return; // nothing to read (a missing Macro.mdb is reported once, by LoadListaMacro)
    Database db =
        platform::dao::ApriDatabase(GetPathMacro(idWks), true); // one that cannot be opened is logged there
    for (int m = 1; m <= NumMacro; ++m) {
        RecordMacro& macro = ListaMacro[m];
        if (macro.IdWks != idWks) continue;
        macro.NumItem = 0;
        // Old items are cleared before the check on the database, so one that did not open leaves
        // the macro empty and not with items from an earlier load.
        macro.Items = {RecordItemMacro{}};
        if (!db.IsOpen()) continue;
        // The rows of a macro in the order they were written: the order the macro runs them.
        e.Nota(panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM Item WHERE IdMacro=?"), {macro.IdMacro},
                                   [&](const Recordset& rs, DaoError& err) {
                                       RecordItemMacro it;
                                       InitItemMacro(it);
                                       it.IdComando = Colonna(rs, QStringLiteral("IdComando"), err).toInt();
                                       const QString dati =
                                           Colonna(rs, QStringLiteral("Dati"), err).toString();
                                       if (err) return;
                                       // The kind is not stored in the Item table; it comes from
                                       // the catalogue and must be set before DecodificaDatiItem,
                                       // which chooses the fields by it.
                                       if (const RecordComando* c = ComandoCatalogo(it.IdComando)) {
                                           it.TipoComando = c->TipoComando;
                                           it.TipoZona = c->TipoZona;
                                       } else {
                                           // kept, never run, written again as it was
                                           e.Nota(0, QStringLiteral("macro %1: command %2 is not in "
                                                                    "the catalogue")
                                                         .arg(macro.IdMacro)
                                                         .arg(it.IdComando));
                                       }
                                       DecodificaDatiItem(dati, it);
                                       ++macro.NumItem;
                                       macro.Items.resize(macro.NumItem + 1);
                                       macro.Items[macro.NumItem] = it;
                                   }));
    }
    db.Close();
    // Runs once after all rows are decoded, since it works from the identifiers they contain.
    RisolviDestinazioni(idWks);
    e.Riporta(QStringLiteral("Error loading Item list"));
}

// Rebuilds the whole list, and the order matters: empty it, load each station, link the items to
// the online sectors, then let the maps find their macros again. Positions and pointers taken
// before the call are no longer valid.
void LoadListaTotaleMacro() {
    PrimoErrore e(0);
    NumMacro = 0;
    ListaMacro = {RecordMacro{}};
    const int proprio = Proprio();
    // A Terminal skips the load for its own station number and takes its macros from the monitored
    // stations.
    if (links::WksLocale.TipoWKS != links::Terminal) e.Passo([&] { LoadListaMacro(proprio); });
    for (const int servId : links::StazioniMonitorate())
        e.Passo([&] { LoadListaMacro(servId); });
    e.Passo([] { CollegaTutteMacroStati(); });
    e.Passo([] { maps::RicollegaItemMacroMappe(); }); // positions in the list have moved
    e.Riporta(QStringLiteral("errore LoadListaTotaleMacro"));
}

// Writes the record at this position and then links its items again, also when the save failed. An
// index outside the list does nothing.
void SaveMacro(int indice) {
    RecordMacro* m = Macro(indice);
    if (!m) return;
    const int idMacro = m->IdMacro;
    // Two collectors keep macro and item errors apart for two separate reports, while pe carries
    // the errors to the transaction.
    PrimoErrore macroErr, itemErr;
    // The macro row and its items change together: the item rows are deleted and written again in
    // the same transaction, so a failure leaves the macro as it was.
    const DaoError e = panels::InTransazione(GetPathMacro(Proprio()), {}, [&](Database& db, PrimoErrore& pe) {
        Recordset rs = db.OpenRecordset(QStringLiteral("Macro"), platform::dao::RecordsetType::Dynaset);
        if (!rs.IsOpen()) {
            pe.Nota(db.LastError());
            macroErr.Nota(db.LastError());
            return;
        }
        PrimoErrore riga;
        if (panels::ModificaOAggiungi(rs, QStringLiteral("IdMacro=?"), {idMacro}, riga)) {
            Scrivi(rs, QStringLiteral("IdMacro"), idMacro, riga);
            Scrivi(rs, QStringLiteral("Abilitato"), m->Abilitato != 0 ? -1 : 0, riga);
            Scrivi(rs, QStringLiteral("Descrizione"), m->Descrizione, riga);
            Scrivi(rs, QStringLiteral("TipoIcona"), m->TipoIcona, riga);
            Scrivi(rs, QStringLiteral("Note"), m->Note, riga);
            panels::Registra(rs, riga);
        }
        rs.Close();
        if (riga) {
            pe.Nota(riga.Numero(), riga.Testo());
            macroErr.Nota(riga.Numero(), riga.Testo());
        }
        // Deleting every row first also removes items taken out of the macro, and writing them
        // again in list order keeps the order in which they run.
        if (!db.Execute(QStringLiteral("DELETE FROM Item WHERE IdMacro=?"), {idMacro})) {
            pe.Nota(db.LastError());
            itemErr.Nota(db.LastError());
            return;
        }
        Recordset ri = db.OpenRecordset(QStringLiteral("Item"), platform::dao::RecordsetType::Dynaset);
        if (!ri.IsOpen()) {
            pe.Nota(db.LastError());
            itemErr.Nota(db.LastError());
            return;
        }
        for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i) {
            const RecordItemMacro& it = m->Items[i];
            // Removed items are not written, so the rest close up at the next load: with item 2 of
            // 3 removed, the old item 3 comes back as item 2.
            if (it.IdComando == -1) continue;
            PrimoErrore r;
            const std::optional<QString> dati = CodificaDatiItem(it);
            if (!dati)
                itemErr.Nota(
                    3163, QStringLiteral("macro %1 item %2: a value does not fit Dati").arg(idMacro).arg(i));
            if (!ri.AddNew()) {
                r.Nota(ri.LastError());
            } else {
                Scrivi(ri, QStringLiteral("IdMacro"), idMacro, r);
                Scrivi(ri, QStringLiteral("IdComando"), it.IdComando, r);
                Scrivi(ri, QStringLiteral("Dati"), dati.value_or(QString()), r);
                panels::Registra(ri, r);
            }
            if (r) {
                pe.Nota(r.Numero(), r.Testo());
                itemErr.Nota(r.Numero(), r.Testo());
            }
        }
        ri.Close();
    });
    // An error of the transaction itself, outside the steps above, is in neither collector yet; it
    // is added here so that it gets reported.
    if (e && !macroErr && !itemErr) macroErr.Nota(e);
    macroErr.Riporta(QStringLiteral("Error save Macro "));
    itemErr.Riporta(QStringLiteral("Error save Item Macro list"));
    CollegaItemMacroStati(*m);
}

void DelMacro(int idMacro) {
    // Both deletions share one transaction, so a macro does not lose its row while its items
    // remain. If the first fails, the || skips the second and the error is taken at once.
    const DaoError e = platform::dao::InTransazioneDatabase(
        GetPathMacro(Proprio()), nullptr, [idMacro](Database& db, DaoError& err) {
            if (!db.Execute(QStringLiteral("DELETE FROM Macro WHERE IdMacro=?"), {idMacro}) ||
                !db.Execute(QStringLiteral("DELETE FROM Item WHERE IdMacro=?"), {idMacro}))
                err = db.LastError();
        });
    if (e) {
        // Reported; the list stays as it was and the program goes on.
        core::LogErrore(e.Number, QStringLiteral("Error DelMacro ") + e.Description);
        return;
    }
    // The list is rebuilt before the notice goes out, because deleting one macro moves the
    // positions of those after it.
    LoadListaTotaleMacro();
    NotificaMacroModificate();
}

// Gives the lowest number not used by this station's macros in memory, so gaps are filled: with 1,
// 2 and 4 in use it returns 3. The number is not reserved; until the new macro is in the list, a
// second call returns the same one.
int GetNuovoIdMacro() {
    int id = 1;
    for (bool trovato = true; trovato;) {
        trovato = false;
        for (int m = 1; m <= NumMacro; ++m)
            if (ListaMacro[m].IdWks == Proprio() && ListaMacro[m].IdMacro == id) {
                // The search restarts from the first macro after each hit, because the list need
                // not be sorted and an earlier entry may hold the next number.
                ++id;
                trovato = true;
                break;
            }
    }
    return id;
}

void NotificaMacroModificate() {
    links::InviaCodiceServizioTerminali(127);
}

// Finds the online entry whose state belongs to each panel or element item. IdxPeriferica must be
// resolved first, and the call has to be repeated when the online list or the items change.
void CollegaItemMacroStati(RecordMacro& m) {
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i) {
        RecordItemMacro& it = m.Items[i];
        // Reset before any check, so items of other kinds, or with a panel no longer found, do not
        // keep an old key.
        it.IdxCentraleOnLine = -1;
        if (it.IdComando == -1 || (it.TipoComando != ComandoPeriferica && it.TipoComando != ComandoElemento))
            continue;
        if (it.IdxPeriferica <= 0 || it.IdxPeriferica >= panels::ListaPeriferiche.size()) continue;
        const bool settori = panels::HaSettori(panels::ListaPeriferiche[it.IdxPeriferica].tipo);
        for (int key = 1; key <= panelcomm::NumCentraliOnLine && key < panelcomm::ListaCentraliOnLine.size();
             ++key) {
            const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
            if (c.Cancellata || c.ServId != m.IdWks || c.IdxPeriferica != it.IdxPeriferica) continue;
            // The first fitting entry wins. For a panel with sectors, an item on sector 3 needs
            // the entry of sector 3, while sector 0 takes the first entry of that panel. A panel
            // without sectors matches on the panel alone.
            if (!settori || c.NumSettore == it.Settore || it.Settore == 0) {
                it.IdxCentraleOnLine = key;
                break;
            }
        }
    }
}

void CollegaTutteMacroStati() {
    for (int m = 1; m <= NumMacro && m < ListaMacro.size(); ++m)
        CollegaItemMacroStati(ListaMacro[m]);
}

// IdMacro is unique in Macro, as SaveMacro looks up its row by that number. The index on Item is
// not unique, since a macro has one row per item. The longest Dati text, for an element, takes 12
// of the 50 characters.
platform::dao::Schema SchemaMacro() {
    return {NomeFile,
            {QStringLiteral("CREATE TABLE Macro (IdMacro SHORT, Abilitato BIT, Descrizione TEXT (50), "
                            "TipoIcona SHORT, [Note] TEXT (255))"),
             QStringLiteral("CREATE UNIQUE INDEX MacroIdMacro ON Macro (IdMacro)"),
             QStringLiteral("CREATE TABLE Item (IdMacro SHORT, IdComando SHORT, Dati TEXT (50))"),
             QStringLiteral("CREATE INDEX ItemIdMacro ON Item (IdMacro)")}};
}

void ResetMacro() {
    ListaMacro = {RecordMacro{}};
    NumMacro = 0;
}

} // namespace commands
