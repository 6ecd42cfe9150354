/*
 * Decides what the station shows for an incoming event and answers the operator's clicks on the
 * reception window. Work is split in two: UpdateShowEvento runs per event and brings up list, map
 * and card, merely marking what needs a redraw, while UpdateShow redraws once and records which
 * generation of the lists it showed. ListeDaMostrare compares that generation with the present
 * one, so changes made outside a burst are caught as well. Windows are reached through the
 * ServiziRicezione object behind correnti, whose base version answers without any window. Events
 * that arrive while the main window is inactive are held and replayed by MostraEventiTrattenuti.
 */
#include "events/Ricezione.h"

#include "commands/GlobaliComandi.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Sirena.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "maps/ServiziMappe.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panelcomm/ServiziRvx.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PrimoErrore.h"

#include <QVarLengthArray>

namespace events {

int ZonaRicezione = 0;
QString ElementoRicezione;
// Has a meaning only together with SchedaAperta: the default ChiudiScheda leaves the old level
// here, so the tests below read both.
int PaginaScheda = 0;

namespace {
ServiziRicezione predefiniti;
// Not null at any time: ImpostaServiziRicezione turns null into the defaults, which is why the
// calls below use it without a test.
ServiziRicezione* correnti = &predefiniti;
int tickZoneAperte = 0;
// Starts with all bits set, a value a generation count does not normally reach, so the first check
// finds the lists still to be shown.
quint64 generazioneMostrata = ~quint64(0); // the lists' generation the last UpdateShow showed

// While one of these windows is open an event brings up neither map nor card, so the operator is
// not interrupted in a command. The reception list is not held back by it.
bool FinestreComandiAperte() {
    return commands::MultipliAperta || commands::ComandiAperta || commands::TelecomandiAperta ||
           commands::RelecomandiAperta;
}

// The result can be negative for a valid code too, since the table uses negative for "no icon".
// Callers must test the lower bound before indexing.
int IconaDi(int codice) {
    return IsCodiceValido(codice) ? CodiciEvento[codice].IconaRicezione : -1;
}

// Step 3 of the icons: states of one key that are not listed as events.
template <size_t N> void LuciStati(int key, std::array<bool, N>& luci) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    if (!c) return;
    // Three bounds, because the code table and the key's state vector can each be shorter than
    // MaxCodEvento. Code 0 is no event, so the loop starts at 1.
    for (int codice = 1;
         codice <= MaxCodEvento && codice < CodiciEvento.size() && codice < c->StatoEvento.size(); ++codice) {
        // Codes listed in the reception window are skipped: their icon comes from the list
        // entries, which IconeScheda adds afterwards.
        const int i = CodiciEvento[codice].IconaRicezione;
        if (i >= 0 && size_t(i) < N && !CodiciEvento[codice].EventoinRicezione && c->StatoEvento[codice])
            luci[size_t(i)] = true;
    }
}
} // namespace

ServiziRicezione& serviziRicezione() {
    return *correnti;
}
// The pointer is kept, not owned: the object must outlive its use here, or be replaced first by
// passing null.
void ImpostaServiziRicezione(ServiziRicezione* s) {
    correnti = s ? s : &predefiniti;
}

// With this default every event counts as arriving behind a login: MostraEvento holds it and opens
// nothing.
bool ServiziRicezione::FinestraPrincipaleAttiva() {
    return false;
}
bool ServiziRicezione::MappeAbilitate() {
    return false;
}
bool ServiziRicezione::MappaAperta() {
    return false;
}
int ServiziRicezione::IdxMappaAperta() {
    return maps::IdxMappaAperta;
}
int ServiziRicezione::PrioritaMappa() {
    return maps::SelezioneCorrente.PrioritaMappa;
}
bool ServiziRicezione::IsMappaMain(int m) {
    const maps::RecordMappa* r = maps::Mappa(m);
    return r && r->Main;
}
bool ServiziRicezione::MappaConAllarmi(int m) {
    const maps::RecordMappa* r = maps::Mappa(m);
    return r && r->NumAllarmi > 0;
}
int ServiziRicezione::CercaMappaElemento(int key, const QString& codiceElemento) {
    return maps::CercaMappaElemento(key, codiceElemento);
}
int ServiziRicezione::CercaMappaTelecamera(int server, int canale) {
    return maps::CercaMappaTelecamera(server, canale);
}
bool ServiziRicezione::MappaContienePeriferica(int m, int key) {
    return maps::MappaContienePeriferica(m, key);
}
void ServiziRicezione::AccodaMappaAllarme(int m) {
    maps::AccodaMappaAllarme(m);
}
void ServiziRicezione::RipristinaAllarmeMappa(int key, const QString& codiceElemento) {
    maps::RipristinaAllarmeMappa(key, codiceElemento);
}
void ServiziRicezione::AzzeraAllarmiMappePeriferica(int key) {
    maps::AzzeraAllarmiMappePeriferica(key);
}
void ServiziRicezione::ChiudiPopup() {}
void ServiziRicezione::MinimizzaFinestre() {}
void ServiziRicezione::MostraMappa(int, int) {}
void ServiziRicezione::AggiornaStatoMappa() {}
void ServiziRicezione::SetBottoniComandi(int) {}
bool ServiziRicezione::MostraRicezione() {
    return false;
}
bool ServiziRicezione::ApriFinestraRicezione() {
    return false;
}
bool ServiziRicezione::RicezioneMostrata() {
    return false;
}
void ServiziRicezione::PortaSuRicezione() {}
void ServiziRicezione::RicezioneChiusa() {}
void ServiziRicezione::SchedaChiusa() {}
bool ServiziRicezione::MostraScheda() {
    return false;
}
// Even without a window the flag must fall, because MostraEvento and SchedaButton close the old
// card before they point KeyScheda elsewhere.
void ServiziRicezione::ChiudiScheda() {
    SchedaAperta = false;
}
void ServiziRicezione::AggiornaViste() {}
bool ServiziRicezione::MostraFrmAck() {
    return false;
}
void ServiziRicezione::MostraLedAck(int) {}
bool ServiziRicezione::MostraFrmEventi() {
    return false;
}
void ServiziRicezione::CaricaComandi(int) {}
void ServiziRicezione::MostraTelecomandi(int) {}
void ServiziRicezione::Beep() {
    platform::dialoghi().Beep();
}

// Level 0 stands for events that concern no single element: number missing, code invalid, or code
// not flagged EventodiZona. For the others the level is the element's own attribute.
int LivelloEvento(int key, const panels::IndirizzoElemento& a, int codice) {
    if (a.Numero <= 0 || !IsCodiceValido(codice) || !CodiciEvento[codice].EventodiZona) return 0;
    return panelcomm::GetAttributoElemento(key, a);
}

// The card wins ties, the map does not always. With a card open at level 2, an event of level 2
// brings up no map. With no card and a map of priority 1, an event of level 1 replaces a main map,
// or another map without alarms, but leaves a non-main map that still has alarms. An event of
// level 3 passes both tests.
bool MostraMappaEvento(int livello, bool schedaAperta, int paginaScheda, bool mappaAperta, int prioritaMappa,
                       int idxMappaAperta, bool mappaMain, bool mappaConAllarmi) {
    if (schedaAperta && paginaScheda >= livello) return false;
    if (mappaAperta && prioritaMappa >= livello)
        // Map index 0 is a map like any other: only -1 is "no map shown".
        return idxMappaAperta != -1 && (mappaMain || !mappaConAllarmi);
    return true;
}

// Strictly higher than whatever is open, unlike the map's rule. With a map of priority 0 on show,
// an event of level 0 opens no card and one of level 1 does. With neither map nor card open, any
// level will do.
bool MostraSchedaEvento(int livello, bool schedaAperta, int paginaScheda, bool mappaAperta,
                        int prioritaMappa) {
    return (livello > prioritaMappa || !mappaAperta) && (livello > paginaScheda || !schedaAperta);
}

namespace {

// An event whose display waited for the main window (the login window was open), with the
// display setting of its code.
struct MostraTrattenuta {
    int Key = 0;
    panels::IndirizzoElemento Indirizzo;
    int Codice = 0;
    bool Ricezione = false, Scheda = false, Mappa = false;
};
// Filled by MostraEvento while the main window is inactive, emptied by the replay, by the next
// event that finds the window active, or by ResetRicezione.
QVector<MostraTrattenuta> MostreTrattenute;
constexpr int MaxMostreTrattenute = 256; // the newest are kept: each shows what the one before did

// `ripresa`: shown late, after a login; its alarm was counted on its map when it came.
void MostraEvento(int key, const panels::IndirizzoElemento& a, int codice, bool ripresa) {
    platform::PrimoErrore errore;
    ServiziRicezione& s = *correnti;
    // Holding an event does not end the function: the steps below still mark the map and count the
    // alarm now, and just the window work waits. Events whose three display flags are all off are
    // not held, having nothing to show later.
    if (!ripresa && !s.FinestraPrincipaleAttiva()) {
        if (VisualizzaRicezione || VisualizzaScheda || VisualizzaMappa) {
            if (MostreTrattenute.size() >= MaxMostreTrattenute) MostreTrattenute.removeFirst();
            MostreTrattenute.append({key, a, codice, VisualizzaRicezione, VisualizzaScheda, VisualizzaMappa});
        }
    } else if (!ripresa) {
        MostreTrattenute.clear(); // the events are shown again as they come: what waited is behind them
    }
    int livello = 0;
    errore.Passo([&] { livello = LivelloEvento(key, a, codice); });
    errore.Passo([&] {
        // A main map is the main window's own view: the list of pending alarms comes up over it.
        if (!s.FinestraPrincipaleAttiva() || (s.MappaAperta() && !s.IsMappaMain(s.IdxMappaAperta())) ||
            !(VisualizzaRicezione || VisualizzaScheda || VisualizzaMappa))
            return;
        // An event that shows it brings it back on top when it is already on show, wherever the
        // operator's clicks left it.
        if (s.RicezioneMostrata())
            s.PortaSuRicezione();
        else
            s.MostraRicezione();
    });
    // Marks are cheap and may be set many times in a burst; UpdateShow turns them into one refresh
    // of the map.
    errore.Passo([&] {
        if (SchedaAperta && IsEventoChiave(key, KeyScheda, codice)) MappaDaAggiornare = true;
        if (s.MappeAbilitate() && s.IdxMappaAperta() != -1 &&
            s.MappaContienePeriferica(s.IdxMappaAperta(), key))
            MappaDaAggiornare = true;
        if (commands::ComandiAperta) s.SetBottoniComandi(key);
    });
    errore.Passo([&] {
        if (!VisualizzaMappa || !s.MappeAbilitate()) return;
        const int m = s.CercaMappaElemento(key, a.Codice);
        if (m == -1) return;
        // Stands before the window test on purpose, so an alarm arriving behind the login is
        // counted on its map at once. The replay skips it, or the same alarm would be counted
        // twice.
        if (!ripresa && IsCodiceValido(codice) && CodiciEvento[codice].EventoinRicezione)
            s.AccodaMappaAllarme(m);
        if (!s.FinestraPrincipaleAttiva() || FinestreComandiAperte()) return;
        const bool mostra = MostraMappaEvento(
            livello, SchedaAperta, PaginaScheda, s.MappaAperta(), s.PrioritaMappa(), s.IdxMappaAperta(),
            s.IsMappaMain(s.IdxMappaAperta()), s.MappaConAllarmi(s.IdxMappaAperta()));
        // A map already on show is left alone, which spares the operator a popup closed for
        // nothing.
        if (mostra && m != s.IdxMappaAperta()) {
            s.ChiudiPopup();
            s.MostraMappa(m, 0);
        }
    });
    // Follows the map step because it reads the map state afresh: a map opened just above already
    // takes part in the comparison of levels.
    errore.Passo([&] {
        if (!VisualizzaScheda || !s.FinestraPrincipaleAttiva() || FinestreComandiAperte()) return;
        if (!MostraSchedaEvento(livello, SchedaAperta, PaginaScheda, s.MappaAperta(), s.PrioritaMappa()))
            return;
        // The open card is closed while KeyScheda still names its panel. The key and level are
        // then set before MostraScheda, which takes no arguments and depends on them.
        if (SchedaAperta) s.ChiudiScheda();
        KeyScheda = key;
        PaginaScheda = livello;
        s.MostraScheda();
    });
    errore.Riporta(QStringLiteral("UpdateShow"));
}

} // namespace

void UpdateShowEvento(int key, const panels::IndirizzoElemento& a, int codice) {
    MostraEvento(key, a, codice, false);
}

void MostraEventiTrattenuti() {
    if (!correnti->FinestraPrincipaleAttiva()) return;
    // The list is taken out whole before the replay, so the loop runs over a copy that nothing
    // done while showing can alter. When the window is still inactive the return above leaves the
    // held events in place.
    const QVector<MostraTrattenuta> trattenute = std::exchange(MostreTrattenute, {});
    const bool ricezione = VisualizzaRicezione, scheda = VisualizzaScheda, mappa = VisualizzaMappa;
    for (const MostraTrattenuta& t : trattenute) {
        // MostraEvento reads the display settings from the globals, so each event's own settings
        // are put there for its turn and the present ones restored after the loop.
        VisualizzaRicezione = t.Ricezione;
        VisualizzaScheda = t.Scheda;
        VisualizzaMappa = t.Mappa;
        MostraEvento(t.Key, t.Indirizzo, t.Codice, true);
    }
    VisualizzaRicezione = ricezione;
    VisualizzaScheda = scheda;
    VisualizzaMappa = mappa;
    // The operator who logs in sees the alarms still pending, whatever happened behind the login.
    if (NumRigheListaEventi() > 0 && correnti->RicezioneMostrata()) correnti->PortaSuRicezione();
}

void UpdateShow() {
    platform::PrimoErrore errore;
    // Taken before drawing: a change to the lists made while the views redraw then still counts as
    // not shown, and the next check redraws.
    generazioneMostrata = GenerazioneListe();
    errore.Passo([] {
        if (MappaDaAggiornare && correnti->MappaAperta()) correnti->AggiornaStatoMappa();
    });
    // The card's list and icons are redrawn with the other views, once.
    MappaDaAggiornare = false;
    errore.Passo([] { correnti->AggiornaViste(); });
    errore.Riporta(QStringLiteral("UpdateShow"));
}

bool ListeDaMostrare() {
    return generazioneMostrata != GenerazioneListe();
}

void MostraListeCambiate() {
    if (ListeDaMostrare()) UpdateShow();
}

// Key -1 matches nothing, not even another -1. Say keys 4 and 7 are sectors of one panel: an event
// on 4 belongs to the view of 7 if its code has EventoTuttiSettori, otherwise just to the view of
// 4. A panel index of 0 or less does not count as a shared panel.
bool IsEventoChiave(int keyEvento, int keyVista, int codice) {
    if (keyEvento == -1 || keyVista == -1) return false;
    if (keyEvento == keyVista) return true;
    const panelcomm::RecordCentraleOnLine* a = KeyOnLine(keyEvento);
    const panelcomm::RecordCentraleOnLine* b = KeyOnLine(keyVista);
    return a && b && a->IdxPeriferica > 0 && a->IdxPeriferica == b->IdxPeriferica && IsCodiceValido(codice) &&
           CodiciEvento[codice].EventoTuttiSettori;
}

std::array<bool, NumIconeRicezione> IconeRicezione(bool img13Visibile, bool camereVisibili,
                                                   bool listaTelecamereVisibile) {
    std::array<bool, NumIconeRicezione> luci{};
    luci[IconaTuttiPannelli] = img13Visibile;
    // The camera icon offers a list not yet on show, so it goes out once that list is visible.
    luci[IconaTelecamere] = camereVisibili && !listaTelecamereVisibile;
    // The codes that light an icon through a key's state, looked up once for every key.
    QVarLengthArray<std::pair<int, int>, 128> codici; // code, icon
    for (int codice = 1; codice <= MaxCodEvento && codice < CodiciEvento.size(); ++codice) {
        const int i = CodiciEvento[codice].IconaRicezione;
        if (i >= 0 && i < NumIconeRicezione && !CodiciEvento[codice].EventoinRicezione)
            codici.append({codice, i});
    }
    for (int k = 1; k <= panelcomm::NumCentraliOnLine; ++k) {
        const panelcomm::RecordCentraleOnLine* c = panelcomm::IsKeyValida(k) ? KeyOnLine(k) : nullptr;
        if (!c) continue;
        const QVector<bool>& stati = c->StatoEvento;
        for (const auto& [codice, icona] : codici)
            if (codice < stati.size() && stati[codice]) luci[size_t(icona)] = true;
    }
    // List entries may light icons up to 13 and no further, which keeps the camera icon out of
    // their reach; the key states above are bounded by the array size instead.
    PerOgniRiga([&luci](const RigaListaEventi& r) {
        const int icona = IconaDi(r.Codice);
        if (icona >= 0 && icona <= IconaTuttiPannelli) luci[size_t(icona)] = true;
    });
    return luci;
}

std::array<bool, NumIconeScheda> IconeScheda(int key) {
    std::array<bool, NumIconeScheda> luci{};
    LuciStati(key, luci);
    for (quint64 id : CaricaEventiScheda(key)) {
        // The id was read from the list in this same call and nothing here changes the list
        // meanwhile; the pointer is used untested on that ground.
        const int icona = IconaDi(EntrataDiId(id)->Codice);
        if (icona >= 0 && icona < NumIconeScheda) luci[size_t(icona)] = true;
    }
    return luci;
}

// Walks from the last row to the first, so with matches in rows 1 and 3 the result is the id of
// row 3, then that of row 1. Ids are returned because row numbers shift when the list changes.
QVector<quint64> CaricaEventiScheda(int key) {
    QVector<quint64> ids;
    for (int i = NumRigheListaEventi() - 1; i >= 0; --i) {
        const RigaListaEventi* r = RigaLista(i);
        if (IsEventoChiave(r->Key, key, r->Codice)) ids.append(r->Id);
    }
    return ids;
}

void AggiornaLedAck() {
    if (!AckAperta) return;
    const int attesa = CodaAck.Conta();
    // The record on show has already left the queue, hence the added one: 3 waiting show as 4.
    // With none waiting the result is 0, even though one record is still on show.
    correnti->MostraLedAck(attesa > 0 ? attesa + 1 : 0);
}

void ClickListaEventi(int riga) {
    SelezionaRiga(riga);
    const RigaListaEventi* r = RigaLista(riga);
    // A click outside the rows changes the row selection but keeps the key and element chosen
    // before.
    if (!r) return;
    KeyRicezione = r->Key;
    ElementoRicezione = r->CodiceElemento;
    // The last five characters hold the element number: "0200013" gives 13. Text that is not a
    // number gives 0.
    ZonaRicezione = r->CodiceElemento.right(5).toInt();
}

void ClickListaPeriferiche(int key) {
    KeyRicezione = key;
    ZonaRicezione = 0;
    ElementoRicezione.clear();
}

bool SchedaButton() {
    if (KeyRicezione <= 0) return false;
    if (SchedaAperta) correnti->ChiudiScheda();
    KeyScheda = KeyRicezione;
    // Level 0 marks a card opened by hand, so an event of level 1 or more may replace it, unless
    // an open map holds it back.
    PaginaScheda = 0;
    return correnti->MostraScheda();
}

bool MappaSchedaButton() {
    if (!correnti->MappeAbilitate() || KeyScheda <= 0) return false;
    const int m = maps::CercaMappaPeriferica(KeyScheda);
    if (m == -1) return false;
    correnti->MostraMappa(m, 0);
    return true;
}

bool ComandiButton() {
    if (KeyRicezione <= 0) return false;
    correnti->CaricaComandi(KeyRicezione);
    return true;
}

constexpr int CategoriaTelecomandi = 3;

bool TelecomandiPermessi(int key) {
    return operators::VerificaPermessoSettore(key, CategoriaTelecomandi);
}

bool ApriTelecomandi(int key, int azione) {
    if (!TelecomandiPermessi(key)) return false;
    // Two separate questions: the sector check above decides whether the operator may command at
    // all, this one whether a password comes first. The result is true on both paths, so it tells
    // that the request went on, not that the telecommand window is already open.
    if (operators::VerificaPermessoPeriferica(key, CategoriaTelecomandi))
        operators::ChiediPasswordComando(azione, key);
    else
        correnti->MostraTelecomandi(key);
    return true;
}

// A missing right beeps; a missing selection returns false silently.
bool TelecomandiButton() {
    if (KeyRicezione <= 0) return false;
    if (ApriTelecomandi(KeyRicezione, 21)) return true;
    correnti->Beep();
    return false;
}

void SpegniButton() {
    TacitaAllarme();
}

bool IsRigaVecchia(const QDateTime& ricevuta, const QDateTime& adesso) {
    if (!ricevuta.isValid() || !adesso.isValid()) return false;
    // Compares whole minutes, not elapsed time. Listed at 10:59:59, a row is old at 11:01:00 after
    // 61 seconds; listed at 10:59:00, it is not yet old at 11:00:59 after 119 seconds. If the
    // clock is set back the difference turns negative and the row stays.
    return adesso.toSecsSinceEpoch() / 60 - ricevuta.toSecsSinceEpoch() / 60 >= 2;
}

void TimerZoneAperte() {
    // Odd ticks return at once, so after a reset the first tick does nothing and the second one
    // works.
    if (++tickZoneAperte % 2 != 0) return;
    platform::PrimoErrore errore;
    const QDateTime adesso = platform::Clock::Now();
    // The resets change the list: the candidates are taken first, newest first.
    struct Candidato {
        int Key, Codice, Zona;
    };
    QVector<Candidato> daRipristinare;
    for (int i = NumRigheListaEventi() - 1; i >= 0; --i) {
        const RigaListaEventi* r = RigaLista(i);
        const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r->Key);
        // Rows already restored and rows whose key has no online entry are left as they are.
        if (!c || r->Ripristinata || !IsRigaVecchia(r->Ricevuta, adesso)) continue;
        const links::TipoLink linea = c->TipoLinea;
        if (r->Codice == 3 && (linea == links::TipoLink::RVX || linea == links::TipoLink::TZN))
            daRipristinare.append({r->Key, 3, r->CodiceElemento.right(5).toInt()});
        else if ((r->Codice == 9 || r->Codice == 18) && links::SogliaStatoSettore != 0 &&
                 linea == links::TipoLink::RVX)
            daRipristinare.append({r->Key, r->Codice, 0});
    }
    for (const Candidato& d : daRipristinare)
        errore.Passo([&] {
            if (d.Zona)
                RipristinaEventoZona(d.Key, d.Codice, d.Zona);
            else
                RipristinaEventoPeriferica(d.Key, d.Codice);
        });
    for (int k = 1; k <= panelcomm::NumCentraliOnLine; ++k) {
        if (!panelcomm::IsKeyValida(k)) continue;
        errore.Passo([k] {
            panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[k];
            // The five counters of the status decoding, as the online table describes them.
            c.Conta5 = c.Conta7 = c.Conta6 = c.Conta4 = c.Conta20 = 0;
            // A link counts as free when its frame queue is empty, or when the key has no valid
            // link node and so no queue to wait for.
            const bool libera = c.NodoLink < 1 || c.NodoLink >= links::StatoLinks.size() ||
                                links::StatoLinks[c.NodoLink].CodaFrame.Conta == 0;
            // The request stays pending while the link is busy and is tried again at the next
            // working tick. It is cleared after the send, not before.
            if (c.Attesa35 && libera) {
                panelcomm::serviziRvx().InviaComando35(k);
                c.Attesa35 = false;
            }
        });
    }
    errore.Passo(MostraListeCambiate); // the entries it reset leave the window now
    errore.Riporta(QStringLiteral("frmricezione:TimerZoneAperte"));
}

// KeyRicezione, KeyScheda and SchedaAperta are not touched here, so a test that depends on them
// has to set them itself.
void ResetRicezione() {
    ZonaRicezione = 0;
    ElementoRicezione.clear();
    PaginaScheda = 0;
    tickZoneAperte = 0;
    MostreTrattenute.clear();
    generazioneMostrata = GenerazioneListe(); // the lists as reset: nothing to show
    correnti = &predefiniti;
}

} // namespace events
