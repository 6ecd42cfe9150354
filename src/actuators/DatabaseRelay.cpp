/*
 * Reads and writes the relay cards, their relays and triggers, and finds and publishes the device
 * files that stations share. At start-up AvvioSchedeRelay completes the cards already listed with
 * settings and triggers, then starts them; a later delivery from a linked station adds its cards
 * behind the own ones. Cards are named by position in the list, which changes when delivered cards
 * come or go, while the tables use iddulvo. Own files are written in the program folder and copied
 * to the data folder, where linked stations read them.
 */
#include "actuators/DatabaseRelay.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/ListeAttuatori.h"
#include "actuators/ScritturaAttuatori.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/CollegamentoItem.h"
#include "panels/ColonneDao.h"
#include "panels/RecordAutomatico.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/DatabaseStazione.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <set>
#include <tuple>

namespace actuators {

using panels::Colonna;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

namespace {

const QString NomeFile = QStringLiteral("Relay.MDB");

QString FileProprio() {
    return platform::dao::PercorsoDatabase(core::PathBase, NomeFile);
}

panels::TabellaAutomatici TabellaTrigger(const QString& file) {
    return TabellaTriggerDispositivo(file, QStringLiteral("Relay"),
                                     {QStringLiteral("iddulvo"), QStringLiteral("NumRelay")});
}

// More than a guard against repeated messages: SchedeRelayAssenti answers from this set, so
// clearing it also makes that answer false until the next delivery finds the folder missing again.
std::set<std::tuple<int, int, QString>> fileAssenti; // node, leaf, file name: logged

// Own cards (a card the link tree added after a delivery too) stay ahead of every delivered one.
template <class F> void TieniSchedeRelay(F&& tieni) {
    TieniPropriPrima(ListaSchedeRelay, NumSchedeRelay, IsSchedaLocale, tieni);
}

} // namespace

// Falls back on this station's own data folder both when no link is found and when the link has no
// path. Callers recognise a missing shared folder by comparing the result with core::PathDati.
QString CartellaDatiStazione(int idWks) {
    int nodo = 0, foglia = 0;
    if (!links::LinkStazione(idWks, nodo, foglia)) return core::PathDati;
    const QString d = links::GetDBPathLink(nodo, foglia);
    return d.isEmpty() ? core::PathDati : d;
}

// The result is the same at every call; only the message is limited to the first one.
bool SenzaCartellaCondivisa(int idWks, int nodo, int foglia, const QString& nome, const QString& perche) {
    if (CartellaDatiStazione(idWks) != core::PathDati) return false;
    // Once per link and file: the peer announces its devices again at every admission. A remote
    // link has no shared folder by its nature: what it leaves out is news, not a fault.
    if (fileAssenti.insert({nodo, foglia, nome}).second)
        platform::ErrorLog::Write(
            platform::ErrorLog::Gravita::Informazione, 0, 0, 0,
            QStringLiteral("Station %1 is linked without a shared folder, so its %2 is not read: %3")
                .arg(platform::CifreLeggibili(idWks, 2), nome, perche));
    return true;
}

void PubblicaFileStazione(const QString& nome) {
    const QString da = platform::dao::ResolveFileName(core::PathBase + nome);
    const QString a = platform::dao::ResolveFileName(core::PathDati + nome);
    // With both folders the same, source and target would be one file, so there is nothing to
    // publish. A station without the file publishes nothing either.
    if (!QFileInfo::exists(da) || QFileInfo(da).absoluteFilePath() == QFileInfo(a).absoluteFilePath()) return;
    // Copied aside, then put in place in one step: a linked station reading it meets the old file or
    // the new one, never none.
    const QString nuovo = a + QStringLiteral(".nuovo");
    // Clears a copy left behind by an interrupted run.
    QFile::remove(nuovo);
    DaoError err;
    // The copy lies beside its target, so the rename stays within one folder and replaces the old
    // file whole.
    if (!platform::dao::CopyDatabase(da, nuovo, &err) ||
        std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(a).constData()) != 0) {
        // On failure only the partial copy goes; the file published earlier stays in place for the
        // linked stations.
        QFile::remove(nuovo);
        core::LogErrore(err.Number, QStringLiteral("Error publishing ") + nome);
    }
}

// For a linked station without a shared folder the path leads into this station's own data folder.
// A loader for such a station must first ask SenzaCartellaCondivisa, as LoadSchedeRelayRemote
// does, or it could list own devices under the other station's number.
QString PercorsoFileStazione(int idWks, const QString& cartellaPropria, const QString& nome) {
    if (idWks == links::WksLocale.IdWKS) return platform::dao::PercorsoDatabase(cartellaPropria, nome);
    return platform::dao::PercorsoDatabase(CartellaDatiStazione(idWks), nome);
}

// Only fills in the description of the table; the file is not opened here.
panels::TabellaAutomatici TabellaTriggerDispositivo(const QString& file, const QString& tabella,
                                                    const QStringList& colonnePunto) {
    panels::TabellaAutomatici t;
    t.File = file;
    t.Tabella = tabella;
    t.ColonnePunto = colonnePunto;
    t.Aggiornamenti = {QStringLiteral("ALTER TABLE %1 ADD COLUMN Dati TEXT (100)").arg(tabella),
                       QStringLiteral("ALTER TABLE %1 ADD COLUMN PerTutteLeZone BIT").arg(tabella)};
    t.TestoErroreLoad = QStringLiteral("Error LoadAutomatico") + tabella;
    t.TestoErroreSave = QStringLiteral("Error SaveAutomatico") + tabella;
    return t;
}

// Meaningful only after a delivery on that link has gone through SenzaCartellaCondivisa; before
// that it is false.
bool SchedeRelayAssenti(int nodo, int foglia) {
    return fileAssenti.count({nodo, foglia, NomeFile}) > 0;
}

void AzzeraFileAssenti() {
    fileAssenti.clear();
}

QString GetPathRelayDB(int idWks) {
    return PercorsoFileStazione(idWks, core::PathBase, NomeFile);
}

// Resets everything, live state and triggers included, and leaves a default name: relay 7 becomes
// "Relay 007".
void ClearRelay(RecordRelay& r, int relay) {
    r = RecordRelay{};
    r.Descrizione = QStringLiteral("Relay %1").arg(relay, 3, 10, QLatin1Char('0'));
}

// Sizes the relay list from NumRelayScheda, which must be set beforehand. Slot 0 stays unused, so
// relay numbers serve directly as indexes: a card of 8 relays holds 9 records.
void ClearRelaysScheda(int card) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return;
    s->Relays.resize(s->NumRelayScheda + 1);
    for (int i = 1; i <= s->NumRelayScheda; ++i)
        ClearRelay(s->Relays[i], i);
}

// Appends the station's cards to the list without removing any, so the caller must clear old ones
// first. Relays get only their default values here; LoadRelays reads their settings afterwards.
void LoadListaSchedeRelay(int idWks) {
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(GetPathRelayDB(idWks), [idWks](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Dulvo"), {}, [idWks](const Recordset& rs, DaoError& err) {
                RecordSchedaRelay s;
                s.IdWks = idWks;
                s.iddulvo = Colonna(rs, QStringLiteral("iddulvo"), err).toInt();
                s.Tipo = Colonna(rs, QStringLiteral("Tipo"), err).toInt();
                s.NumRelayScheda = NumRelayTipo(s.Tipo);
                // A type without relays is still listed, but its address, Irq and index are not
                // read and keep their defaults.
                if (s.NumRelayScheda > 0) {
                    s.AddrLed = Colonna(rs, QStringLiteral("AddrLed"), err).toString();
                    s.Irq = Colonna(rs, QStringLiteral("Irq"), err).toInt();
                    s.Card_Index = Colonna(rs, QStringLiteral("Card_Index"), err).toInt();
                }
                // A row with an unreadable column is dropped before the count rises, so no
                // half-read card takes a position.
                if (err) return;
                const int card = ++NumSchedeRelay;
                *SchedaRelay(card) = s;
                // Runs once the card is in the list, because it finds the card by position.
                ClearRelaysScheda(card);
            });
    }));
    e.Riporta(QStringLiteral("Error loading relay list"));
}

// Starts from the defaults, then lays the stored rows over them, so a relay without a row keeps
// its default name and settings. This also wipes triggers and live state: load the triggers
// afterwards, and do not call it for a card in use whose state must survive. The station chooses
// the file, the position chooses the card to fill.
void LoadRelays(int idWks, int card) {
    ClearRelaysScheda(card);
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return;
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(GetPathRelayDB(idWks), [&](Database& db) {
        return panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM Relays WHERE iddulvo=?"), {s->iddulvo},
                                   [s](const Recordset& rs, DaoError& err) {
                                       const int n = Colonna(rs, QStringLiteral("NumRelay"), err).toInt();
                                       // The number comes from the file and is used as an index.
                                       // On a card of 8 relays, rows 0 and 9 are skipped.
                                       if (err || n < 1 || n > s->NumRelayScheda) return;
                                       RecordRelay& r = s->Relays[n];
                                       r.abilitato =
                                           Colonna(rs, QStringLiteral("abilitato"), err).toInt() != 0;
                                       r.TLed = Colonna(rs, QStringLiteral("TLed"), err).toInt() != 0;
                                       r.SLed = Colonna(rs, QStringLiteral("SLed"), err).toInt();
                                       r.BLed = Colonna(rs, QStringLiteral("BLed"), err).toInt() != 0;
                                       r.FLed = Colonna(rs, QStringLiteral("FLed"), err).toInt() != 0;
                                       r.DisAuto = Colonna(rs, QStringLiteral("DisAuto"), err).toInt() != 0;
                                       const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), err);
                                       if (!d.isNull()) r.Descrizione = d.toString();
                                   });
    }));
    e.Riporta(QStringLiteral("Error loading relay list"));
}

// Reads this station's own file whatever card it is given, so it suits own cards only: a delivered
// card with the same iddulvo would take over an own card's triggers.
void LoadAutomaticoRelay(int card) {
    RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return;
    QVector<panels::PuntoAutomatici> punti;
    // Each entry points into the card's relay list, so that list must not be resized before
    // CaricaAutomatici returns.
    for (int n = 1; n <= s->NumRelayScheda; ++n)
        punti.append({{n}, &s->Relays[n].Automatici, &s->Relays[n].NumAutomatici});
    panels::CaricaAutomatici(TabellaTrigger(FileProprio()), s->iddulvo, punti);
}

// Delivered cards are refused: their iddulvo may equal an own card's, whose triggers would then be
// overwritten.
void SaveAutomaticoRelay(int card, int relay) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    const RecordRelay* r = RelayDi(card, relay);
    if (!s || !r || !IsSchedaLocale(card)) return;
    panels::SalvaAutomatici(TabellaTrigger(FileProprio()), s->iddulvo,
                            {{{relay}, r->Automatici, r->NumAutomatici}}, true);
}

// Writes one relay's settings, found by card number and relay number. The live fields stato,
// contatore and lampeggio are not stored, and triggers go through SaveAutomaticoRelay.
void SaveRelay(int card, int relay) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    const RecordRelay* r = RelayDi(card, relay);
    if (!s || !r || !IsSchedaLocale(card)) return;
    ScriviRigaPunto(FileProprio(), {}, QStringLiteral("Relays"), QStringLiteral("iddulvo=? AND NumRelay=?"),
                    {s->iddulvo, relay},
                    {{QStringLiteral("iddulvo"), s->iddulvo},
                     {QStringLiteral("NumRelay"), relay},
                     {QStringLiteral("abilitato"), r->abilitato ? -1 : 0},
                     {QStringLiteral("TLed"), r->TLed ? -1 : 0},
                     {QStringLiteral("SLed"), r->SLed},
                     {QStringLiteral("BLed"), r->BLed ? -1 : 0},
                     {QStringLiteral("FLed"), r->FLed ? -1 : 0},
                     {QStringLiteral("DisAuto"), r->DisAuto},
                     {QStringLiteral("Descrizione"), r->Descrizione}},
                    QStringLiteral("Error save relay "));
}

// Only the card rows are rewritten, with the columns LoadListaSchedeRelay reads back. Relay
// settings and triggers lie in other tables and stay as they are.
void SaveCfgSchedeRelay() {
    SalvaDispositiviPropri(FileProprio(), NomeFile, QStringLiteral("Dulvo"),
                           QStringLiteral("Error Saving CfgDulvo "), NumSchedeRelay, SchedaRelay,
                           IsSchedaLocale, [](const RecordSchedaRelay& s) {
                               return ValoriRiga{{QStringLiteral("Tipo"), s.Tipo},
                                                 {QStringLiteral("iddulvo"), s.iddulvo},
                                                 {QStringLiteral("AddrLed"), s.AddrLed},
                                                 {QStringLiteral("Irq"), s.Irq},
                                                 {QStringLiteral("Card_Index"), s.Card_Index}};
                           });
}

QString GetDescrSchedaRelay(int card) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    if (!s) return {};
    // Types 1 and 2 have their own model name; every other type is shown with that of type 3.
    const QString modello = s->Tipo == 1 || s->Tipo == 2 ? ModelloScheda(s->Tipo) : ModelloScheda(3);
    return QStringLiteral("%1 %2 %3,%4,%5")
        .arg(modello, platform::CifreLeggibili(s->iddulvo, 3), s->AddrLed, QString::number(s->Card_Index),
             platform::CifreLeggibili(s->Irq, 2));
}

void CopyRelay(RecordRelay& d, const RecordRelay& s) {
    d.abilitato = s.abilitato;
    d.TLed = s.TLed;
    d.SLed = s.SLed;
    d.BLed = s.BLed;
    d.FLed = s.FLed;
    d.DisAuto = s.DisAuto;
    d.Descrizione = s.Descrizione;
    CopiaAutomatici(d, s);
}

// Gives a separate copy to edit. A card or relay that does not exist gives a blank record with the
// default name instead of an error.
RecordRelay GetRelay(int card, int relay) {
    RecordRelay r;
    ClearRelay(r, relay);
    if (const RecordRelay* s = RelayDi(card, relay)) {
        CopyRelay(r, *s);
        // CopyRelay leaves the live fields out on purpose, so a complete copy must take them one
        // by one.
        r.stato = s->stato;
        r.contatore = s->contatore;
        r.lampeggio = s->lampeggio;
    }
    return r;
}

void RegRelay(int card, int relay) {
    RegPunto({[&] { SaveRelay(card, relay); }, [&] { SaveAutomaticoRelay(card, relay); }},
             QStringLiteral("Error reg. relay "));
    // Follows both writes, so the copy the linked stations read is made after settings and
    // triggers have been handled together.
    PubblicaFileStazione(NomeFile);
}

// Expects the own cards to be listed already and no delivered ones yet: it reads every card with
// this station's number and finally counts them all as local.
void AvvioSchedeRelay() {
    if (links::LinkRelePresente) {
        for (int card = 1; card <= NumSchedeRelay; ++card) {
            LoadRelays(links::WksLocale.IdWKS, card);
            // Must come after LoadRelays, which resets each relay and would erase triggers loaded
            // earlier.
            LoadAutomaticoRelay(card);
        }
        if (NumSchedeRelay > 0) {
            if (core::VistaPrincipale* v = core::vistaPrincipale()) {
                v->ImpostaVoceVisibile(QStringLiteral("relaymnu"), true);
                v->ImpostaVoceVisibile(QStringLiteral("LedMnu"), true);
            }
            PubblicaFileStazione(NomeFile); // the cards this station announces to its peers
        }
        // Called when settings and triggers are in place, and also when there are no cards.
        InitDulvo();
    } else {
        // Without the relay link the cards drop out of the count, so loops over the list no longer
        // reach them.
        NumSchedeRelay = 0;
    }
    // Fixes the number of own cards before any delivery can raise the total.
    NumSchedeRelayLocali = NumSchedeRelay;
}

void LoadSchedeRelayRemote(int idWks, int nodo, int foglia) {
    // A station never takes its own number from a peer: such cards would pass for own ones.
    if (idWks == links::WksLocale.IdWKS) {
        core::LogErrore(
            0, QStringLiteral("LoadSchedeRelayRemote: a link names this station's own number, ignored"));
        return;
    }
    // No delivered card passes this filter, whichever station it came from, so a repeated
    // announcement does not list the same cards twice.
    TieniSchedeRelay([](const RecordSchedaRelay&) { return false; });
    // Taken after the filter and before loading, to mark where the new cards begin: with 3 own
    // cards kept and 2 delivered, the loop below handles 4 and 5. If nothing is loaded it does not
    // run.
    const int primo = NumSchedeRelay + 1;
    if (!SenzaCartellaCondivisa(
            idWks, nodo, foglia, NomeFile,
            QStringLiteral("its relay cards are not listed here and their states are ignored")))
        LoadListaSchedeRelay(idWks);
    for (int card = primo; card <= NumSchedeRelay; ++card) {
        RecordSchedaRelay* s = SchedaRelay(card);
        s->NodoLink = nodo;
        s->ItemLink = foglia;
        // Settings only: LoadAutomaticoRelay is left out because it would read the own file for
        // another station's card.
        LoadRelays(idWks, card);
    }
    if (NumSchedeRelay > 0)
        if (core::VistaPrincipale* v = core::vistaPrincipale())
            v->ImpostaVoceVisibile(QStringLiteral("relaymnu"), true);
    maps::RicollegaItemDispositivi();
}

// The cards that remain close the gaps, so positions change and the map items must be linked again
// afterwards.
void TogliSchedeRelayRemote(int idWks) {
    TieniSchedeRelay([idWks](const RecordSchedaRelay& s) { return s.IdWks != idWks; });
    maps::RicollegaItemDispositivi();
}

} // namespace actuators
