/*
 * Links event codes to the automatic actions of tapes, relays, panel outputs, telecommands, shell
 * commands and cameras. CaricaAlberoAutomatico turns the enabled points' triggers into nodes of a
 * binary search tree keyed by code, panel, sector and zone. AttivaAutomatico builds the keys an
 * event can match, looks each one up and starts or undoes the actions found. An undo first checks
 * the live panel state, so a point stays on while another of its triggers holds. Actions go out
 * through a replaceable services object; the tree, its count and that object are shared global
 * state.
 */
#include "commands/AlberoAutomatico.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/ServiziComandi.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/ModelloLinks.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"

#include <exception>
#include <set>
#include <tuple>

namespace commands {

// Nodes are numbered from 1 and slot 0 is a filler; a link of -1 means no node.
QVector<NodoAutomatico> AlberoAutomatico{NodoAutomatico{}};
// This count, not the vector's size, tells which nodes are valid: a rebuild sets it to 0 and
// leaves old entries in the slots until they are overwritten.
int NumNodiAutomatico = 0;

namespace {

// The key whose alarm a 13 or 16 has just ended (FineAllarmeAutomatico), -1 none.
int keyFineAllarme = -1;

ServiziAlberoAutomatico predefiniti;
// Not null: ImpostaServiziAlberoAutomatico replaces a null with the defaults, so callers use it
// unchecked.
ServiziAlberoAutomatico* correnti = &predefiniti;

// Null for a code outside the table or one not marked EventoinAttivazione. Such codes neither
// enter the tree nor start a lookup.
const events::RecordCodEvento* CodiceAutomatico(int codice) {
    if (codice <= 0 || codice > events::MaxCodEvento || codice >= events::CodiciEvento.size()) return nullptr;
    const events::RecordCodEvento& e = events::CodiciEvento[codice];
    return e.EventoinAttivazione ? &e : nullptr;
}

bool IsZona(int codice) {
    return codice > 0 && codice < events::CodiciEvento.size() && events::CodiciEvento[codice].EventodiZona;
}

// 7 gives "007". Values must stay within 0 to 999, because a longer number would shift every later
// position of the key.
QString TreCifre(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The trigger list of the point a node names; nullptr when the point is gone since the rebuild.
const panels::ListaAutomatici* ListaDelPunto(const NodoAutomatico& n, int* numero) {
    // `numero` is written only when a list is returned. Indexes are checked again here because the
    // tree holds plain numbers, and the devices may have changed since it was built.
    switch (n.TipoAzione) {
    case AzioneTape:
        if (auto* c = actuators::ComandoTape(n.IdxDispositivo, n.NumPunto)) {
            *numero = c->NumAutomatici;
            return &c->Automatici;
        }
        break;
    case AzioneShell:
        if (auto* c = actuators::CmdShell(n.IdxDispositivo)) {
            *numero = c->NumAutomatici;
            return &c->Automatici;
        }
        break;
    case AzioneRelay:
        if (auto* s = actuators::SchedaRelay(n.IdxDispositivo); s && n.NumPunto < s->Relays.size()) {
            *numero = s->Relays[n.NumPunto].NumAutomatici;
            return &s->Relays[n.NumPunto].Automatici;
        }
        break;
    case AzioneUscita:
        if (n.IdxDispositivo >= 1 && n.IdxDispositivo <= panels::NumPeriferiche) {
            const panels::RecordPeriferica& p = panels::ListaPeriferiche[n.IdxDispositivo];
            if (n.NumPunto < p.ListaRele.size()) {
                *numero = p.ListaRele[n.NumPunto].NumAutomatici;
                return &p.ListaRele[n.NumPunto].Automatici;
            }
        }
        break;
    case AzioneTelecomando:
        if (n.IdxDispositivo >= 1 && n.IdxDispositivo <= panels::NumPeriferiche && n.NumPunto >= 1 &&
            n.NumPunto <= panels::MaxTelecomandi) {
            const panels::RecordTelecomando& t =
                panels::ListaPeriferiche[n.IdxDispositivo].ListaTelecomandi[n.NumPunto];
            *numero = t.NumAutomatici;
            return &t.Automatici;
        }
        break;
    case AzioneTelecamera:
        if (auto* v = actuators::CanaleCamera(n.IdxDispositivo, n.NumPunto)) {
            *numero = v->NumAutomatici;
            return &v->Automatici;
        }
        break;
    default:
        break;
    }
    return nullptr;
}

// The key's panel code (positions 4-6).
int PerifericaDellaChiave(const QString& chiave) {
    // In "012005010000003" the three characters from offset 3 are "005", so the result is 5; a key
    // for any panel gives 0.
    return chiave.mid(3, 3).toInt();
}

void Attiva(const NodoAutomatico& n, bool attiva) {
    ServiziAlberoAutomatico& s = *correnti;
    switch (n.TipoAzione) {
    case AzioneTape:
        // Tape and shell commands are one-shot: an undo does nothing, so they return before the
        // trigger list is needed.
        if (attiva) s.InvioComandoTape(n.IdxDispositivo, n.NumPunto);
        return;
    case AzioneShell:
        if (attiva && s.FinestraPrincipaleAttiva()) s.EseguiCmdShell(n.IdxDispositivo);
        return;
    default:
        break;
    }
    int numero = 0;
    const panels::ListaAutomatici* lista = ListaDelPunto(n, &numero);
    if (!lista) return;
    // The event that ended may be one of several triggers of this point; it is switched off only
    // when none of them is still active.
    if (!attiva && IsAutomaticoAncoraAttivo(*lista, numero)) return;
    switch (n.TipoAzione) {
    case AzioneRelay:
        attiva ? s.AttivaRelay(n.IdxDispositivo, n.NumPunto) : s.DisattivaRelay(n.IdxDispositivo, n.NumPunto);
        break;
    case AzioneUscita:
    case AzioneTelecomando: {
        // Outputs and telecommands are sent through a live key of the panel, looked up with sector
        // 99. Without one (-1) the command is dropped.
        const int key = panelcomm::GetKeySettore(n.IdxDispositivo, 99);
        if (key == -1) break;
        if (n.TipoAzione == AzioneUscita) {
            // The two panel families use different command numbers: 10 and 11 on a Zentar key, 31
            // and 32 on the others, for on and off.
            const bool zentar = events::IsKeyZentar(key);
            s.ComandoUscita(key, attiva ? (zentar ? 10 : 31) : (zentar ? 11 : 32), n.NumPunto);
        } else {
            s.Telecomando(key, attiva ? 65 : 68, n.NumPunto);
        }
        break;
    }
    case AzioneTelecamera:
        // The camera action needs the trigger itself, so its index is checked against the list as
        // it is now.
        if (n.IdxAutomatico >= 1 && n.IdxAutomatico < lista->size())
            s.Telecamera(n.IdxDispositivo, n.NumPunto, (*lista)[n.IdxAutomatico],
                         PerifericaDellaChiave(n.Chiave), attiva);
        break;
    default:
        break;
    }
}

using IdentitaTrigger = std::tuple<int, int, int, int>; // kind, device, point, trigger

// Runs (or undoes) every node of the key once per event: a trigger reached again through
// another key of the same event is skipped.
void EseguiAzioniAutomatico(const QString& chiave, bool attiva, std::set<IdentitaTrigger>& fatti) {
    // With no nodes, slot 1 may not exist or may hold a leftover of an earlier tree, so the search
    // must not start.
    if (NumNodiAutomatico == 0) return;
    int i = 1;
    // Descends to the first node with this key, or to -1 when there is none. The comparison must
    // match the one in InserisciNodoAutomatico, or existing keys would not be found.
    while (i != -1 && AlberoAutomatico[i].Chiave != chiave)
        i = chiave > AlberoAutomatico[i].Chiave ? AlberoAutomatico[i].NodoMaggiore
                                                : AlberoAutomatico[i].NodoMinore;
    // Nodes with the same key hang from the first one in order of insertion, so all of them are
    // visited.
    for (; i != -1; i = AlberoAutomatico[i].NodoUguale) {
        // A copy, so the action does not work on a reference into the vector, which a resize would
        // invalidate.
        const NodoAutomatico n = AlberoAutomatico[i];
        // Points without DisAuto stay on when the event ends.
        if (!attiva && !n.DisAuto) continue;
        // insert() reports false when the trigger is already in the set. The trigger index is part
        // of the identity, so two triggers of one point count separately.
        if (!fatti.insert({n.TipoAzione, n.IdxDispositivo, n.NumPunto, n.IdxAutomatico}).second) continue;
        // An exception is logged and the loop goes on, so one failing device does not stop the
        // remaining actions.
        try {
            Attiva(n, attiva);
        } catch (const std::exception& e) {
            core::LogErrore(0, QStringLiteral("Error EseguiAzioniAutomatico %1: %2").arg(chiave, e.what()));
        } catch (...) {
            core::LogErrore(0, QStringLiteral("Error EseguiAzioniAutomatico %1").arg(chiave));
        }
    }
}

// The state of a code on a live key: 27 and 28 per auxiliary input, any other code its flag.
bool IsCodiceFineAllarme(int codice) {
    // The codes that Conta ignores for the key held in keyFineAllarme.
    return codice == 12 || codice == 53 || codice == 54;
}

bool IsEventoAttivoStato(const panelcomm::RecordCentraleOnLine& c, int codice) {
    if (codice == 27 || codice == 28) {
        const auto& flag = codice == 27 ? c.StatoEvento27 : c.StatoEvento28;
        // Inputs count from 1, and one active input is enough for the code to be active.
        for (std::size_t i = 1; i < flag.size(); ++i)
            if (flag[i]) return true;
        return false;
    }
    if (codice < 1 || codice > events::MaxCodEvento || codice >= c.StatoEvento.size()) return false;
    return c.StatoEvento[codice];
}

// Null for an index outside the live table, including the -1 of a failed lookup, and for a
// cancelled entry; callers can pass a lookup result straight in.
const panelcomm::RecordCentraleOnLine* KeyLocale(int key) {
    if (key < 1 || key > panelcomm::NumCentraliOnLine || key >= panelcomm::ListaCentraliOnLine.size())
        return nullptr;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    return c.Cancellata ? nullptr : &c;
}

// The alarm codes of the key whose alarm was just ended do not hold a point on.
bool Conta(int key, int codice) {
    return key != keyFineAllarme || !IsCodiceFineAllarme(codice);
}

bool IsTriggerAttivo(const panels::RecordAutomatico& t) {
    if (t.CodPeriferica == -1) return false;
    // Panel 0 means any panel: one live key of this station with the code active is enough,
    // whatever its sector or zone.
    if (t.CodPeriferica == 0) {
        for (int key = 1; key <= panelcomm::NumCentraliOnLine; ++key)
            if (const auto* c = KeyLocale(key); c && c->ServId == links::WksLocale.IdWKS &&
                                                Conta(key, t.TipoEvento) &&
                                                IsEventoAttivoStato(*c, t.TipoEvento))
                return true;
        return false;
    }
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, t.CodPeriferica, t.Settore);
    const panelcomm::RecordCentraleOnLine* c = KeyLocale(key);
    if (!c || !Conta(key, t.TipoEvento)) return false;
    // The flag of the key only says that the code is active somewhere on it. A trigger on one zone
    // must therefore be looked up in the event list with its own address.
    if (!IsZona(t.TipoEvento) || t.PerTutteLeZone) return IsEventoAttivoStato(*c, t.TipoEvento);
    return events::IsEventoInLista(key, t.TipoEvento, t.Elemento.Codice, true);
}

template <class Punto> void InserisciPunto(int tipo, int dispositivo, int numero, Punto& p, bool abilitato) {
    // Done before the enabled check, so disabled points get their panel indexes resolved too.
    RisolviPerifericheAutomatico(p.Automatici, p.NumAutomatici);
    if (!abilitato) return;
    for (int i = 1; i <= p.NumAutomatici && i < p.Automatici.size(); ++i)
        InserisciTriggerAlbero(tipo, i, dispositivo, numero, p.Automatici[i], p.DisAuto);
}

} // namespace

// Key layout: 3 digits of code, 3 of panel, 2 of sector, then the zone. For a zone code 12, panel
// 5, sector 1 and zone "0000003" the key is "012005010000003"; with `tutti` it ends in "9999999",
// and with `corta` it stops at "01200501". Insertion and lookup both use this function, so a
// change of layout affects both.
QString GetChiaveAutomatico(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                            bool tutti, bool corta) {
    const bool tuttiSettori =
        codice > 0 && codice < events::CodiciEvento.size() && events::CodiciEvento[codice].EventoTuttiSettori;
    // Panels -1 and 0 both become "000". A code valid for all sectors is keyed with 99 whatever
    // sector is passed, so its start and end match the same nodes.
    QString k =
        TreCifre(codice) + TreCifre(codPeriferica == -1 ? 0 : codPeriferica) +
        (tuttiSettori ? QStringLiteral("99") : QStringLiteral("%1").arg(settore, 2, 10, QLatin1Char('0')));
    // Tested before `corta`, so a code without zones gets the full-length key even when the short
    // one is asked.
    if (!IsZona(codice)) return k + QStringLiteral("0000000");
    if (corta) return k;
    return k + (tutti ? QStringLiteral("9999999") : a.Codice);
}

void InserisciNodoAutomatico(int tipoAzione, int idxAutomatico, int idxDispositivo, int numPunto,
                             const QString& chiave, bool disAuto) {
    ++NumNodiAutomatico;
    // The vector only grows here, before the references below are taken, so they stay valid during
    // the walk.
    if (AlberoAutomatico.size() <= NumNodiAutomatico) AlberoAutomatico.resize(NumNodiAutomatico + 1);
    NodoAutomatico& n = AlberoAutomatico[NumNodiAutomatico];
    // The trigger index comes after the point number here, unlike in the parameter list; swapping
    // them would compile without an error.
    n = {tipoAzione, idxDispositivo, numPunto, idxAutomatico, disAuto, chiave, -1, -1, -1};
    if (NumNodiAutomatico == 1) return;
    int i = 1;
    // Walks to a free link and hangs the new node there. With keys B, A, B, node 2 becomes the
    // NodoMinore of node 1 and node 3 its NodoUguale. The tree is not balanced, so keys inserted
    // in sorted order make a long chain.
    for (;;) {
        NodoAutomatico& c = AlberoAutomatico[i];
        int& link = chiave > c.Chiave ? c.NodoMaggiore : chiave < c.Chiave ? c.NodoMinore : c.NodoUguale;
        if (link == -1) {
            link = NumNodiAutomatico;
            return;
        }
        i = link;
    }
}

void InserisciTriggerAlbero(int tipoAzione, int idxAutomatico, int idxDispositivo, int numPunto,
                            const panels::RecordAutomatico& t, bool disAuto) {
    if (!CodiceAutomatico(t.TipoEvento)) return;
    InserisciNodoAutomatico(
        tipoAzione, idxAutomatico, idxDispositivo, numPunto,
        GetChiaveAutomatico(t.TipoEvento, t.CodPeriferica, t.Settore, t.Elemento, t.PerTutteLeZone, false),
        disAuto);
    // A second node under the short key lets the end of any zone with the same code, panel and
    // sector reach this trigger. Attiva then checks the live state before switching the point off.
    // Only undo lookups use the short key, hence the DisAuto condition.
    if (IsZona(t.TipoEvento) && disAuto && !t.PerTutteLeZone)
        InserisciNodoAutomatico(
            tipoAzione, idxAutomatico, idxDispositivo, numPunto,
            GetChiaveAutomatico(t.TipoEvento, t.CodPeriferica, t.Settore, t.Elemento, false, true), disAuto);
}

void RisolviPerifericheAutomatico(panels::ListaAutomatici& lista, int numero) {
    for (int i = 1; i <= numero && i < lista.size(); ++i) {
        panels::RecordAutomatico& t = lista[i];
        if (t.CodPeriferica == 0) {
            // Any panel has no single index, so it is marked -1. When a specific panel is not
            // found, the index keeps its previous value.
            t.IdxPeriferica = -1;
        } else if (const int p = panels::IndicePeriferica(links::WksLocale.IdWKS, t.CodPeriferica); p > 0) {
            t.IdxPeriferica = p;
        }
    }
}

bool IsAutomaticoAncoraAttivo(const panels::ListaAutomatici& lista, int numero) {
    // Goes through the whole list of the point, not just the trigger that ended; entries with code
    // -1 are empty and skipped.
    for (int i = 1; i <= numero && i < lista.size(); ++i)
        if (lista[i].TipoEvento != -1 && IsTriggerAttivo(lista[i])) return true;
    return false;
}

void CaricaAlberoAutomatico() {
    // Empties the tree by its count alone. Everything is then inserted again, so changes to points
    // or triggers take effect only after another call.
    NumNodiAutomatico = 0;
    const int idWks = links::WksLocale.IdWKS;
    // A linked station's tape devices, relay cards and cameras come without their triggers; the
    // checks keep it so should one ever carry some.
    for (int pos = 1; pos <= actuators::NumTape; ++pos) {
        if (!actuators::IsTapeLocale(pos)) continue;
        actuators::RecordVideoTape& t = *actuators::Tape(pos);
        for (int n = 1; n <= t.NumComandi && n < t.Comandi.size(); ++n)
            InserisciPunto(AzioneTape, pos, n, t.Comandi[n], t.Comandi[n].Abilitato);
    }
    for (int card = 1; card <= actuators::NumSchedeRelay; ++card) {
        actuators::RecordSchedaRelay& s = *actuators::SchedaRelay(card);
        if (s.IdWks != idWks) continue;
        for (int n = 1; n <= s.NumRelayScheda && n < s.Relays.size(); ++n)
            InserisciPunto(AzioneRelay, card, n, s.Relays[n], s.Relays[n].abilitato);
    }
    const int ruolo = links::WksLocale.TipoWKS;
    // Panel outputs and telecommands enter the tree only on a stand-alone or server station, and
    // only for the panels that belong to it.
    if (ruolo == links::StandAlone || ruolo == links::Server)
        for (int p = 1; p <= panels::NumPeriferiche && p < panels::ListaPeriferiche.size(); ++p) {
            panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
            if (per.ServId != idWks) continue;
            // OnLine is read at build time: the points of a panel that is off line now are left
            // out until the tree is rebuilt.
            if (per.AbilitaReleCentrale)
                for (int n = 1; n <= panels::NumTelecomandiTipo(per.tipo) && n < per.ListaRele.size(); ++n)
                    InserisciPunto(AzioneUscita, p, n, per.ListaRele[n],
                                   per.ListaRele[n].Abilitato && per.OnLine);
            if (per.Telecomandi)
                for (int n = 1; n <= panels::MaxTelecomandi; ++n)
                    InserisciPunto(AzioneTelecomando, p, n, per.ListaTelecomandi[n],
                                   per.ListaTelecomandi[n].Abilitato && per.OnLine);
        }
    // Only this station's own shell commands: a linked station's command never runs here.
    for (int pos = 1; pos <= actuators::NumCmdShell && pos < actuators::ListaCmdShell.size(); ++pos) {
        actuators::RecordCmdShell& c = actuators::ListaCmdShell[pos];
        if (c.IdWks != idWks) continue;
        // A shell command is a single point, so its point number is 0 and the position alone
        // identifies it.
        InserisciPunto(AzioneShell, pos, 0, c, c.Abilitato);
    }
    for (int server = 1; server <= actuators::NumCamere; ++server) {
        if (!actuators::IsCameraLocale(server)) continue;
        actuators::RecordCamera& c = *actuators::Camera(server);
        for (int n = 1; n <= c.NumCanali && n < c.Canali.size(); ++n)
            InserisciPunto(AzioneTelecamera, server, n, c.Canali[n], c.Canali[n].Abilitato);
    }
}

void AttivaAutomatico(int codice, int codPeriferica, int settore, const panels::IndirizzoElemento& a,
                      bool attiva) {
    const events::RecordCodEvento* e = CodiceAutomatico(codice);
    if (!e) return;
    // One set for all the lookups below: a trigger found under both its exact and its short key
    // runs once per event.
    std::set<IdentitaTrigger> fatti;
    EseguiAzioniAutomatico(GetChiaveAutomatico(codice, codPeriferica, settore, a, false, false), attiva,
                           fatti);
    // Reaches the triggers set for all zones of this panel and sector. Without zones the key would
    // equal the first one.
    if (e->EventodiZona)
        EseguiAzioniAutomatico(GetChiaveAutomatico(codice, codPeriferica, settore, a, true, false), attiva,
                               fatti);
    // Reaches the triggers set for any panel: panel 000, sector 00 or 99, all zones. For a zone
    // code 12 without the all-sectors flag this is "012000009999999".
    EseguiAzioniAutomatico(TreCifre(codice) + QStringLiteral("000") +
                               (e->EventoTuttiSettori ? QStringLiteral("99") : QStringLiteral("00")) +
                               (e->EventodiZona ? QStringLiteral("9999999") : QStringLiteral("0000000")),
                           attiva, fatti);
    // Only for an end: the short key finds the triggers of the other zones too, so that their
    // points are checked again.
    if (!attiva && e->EventodiZona)
        EseguiAzioniAutomatico(GetChiaveAutomatico(codice, codPeriferica, settore, a, false, true), attiva,
                               fatti);
}

// The default services forward to the real modules; a replacement object can override them to
// receive the actions instead.
bool ServiziAlberoAutomatico::FinestraPrincipaleAttiva() {
    return events::serviziRicezione().FinestraPrincipaleAttiva();
}
bool ServiziAlberoAutomatico::InvioComandoTape(int pos, int numero) {
    return actuators::FrmVTCom::InvioComando(pos, numero);
}
bool ServiziAlberoAutomatico::EseguiCmdShell(int pos) {
    return actuators::EseguiCmdShell(pos);
}
bool ServiziAlberoAutomatico::AttivaRelay(int card, int relay) {
    return actuators::AttivaRelay(card, relay);
}
bool ServiziAlberoAutomatico::DisattivaRelay(int card, int relay) {
    return actuators::DisattivaRelay(card, relay);
}
void ServiziAlberoAutomatico::ComandoUscita(int key, int comando, int uscita) {
    // The command is queued under the current operator's code and with the origin computed from
    // the key.
    events::NuovoComandoInCoda(key, comando, uscita, true, operators::OperatoreCorrente.CodOperatore,
                               links::GetOrigineComando(key));
}
void ServiziAlberoAutomatico::Telecomando(int key, int comando, int numTelecomando) {
    events::AccodaTelecomando(key, comando, 88, numTelecomando, 4, operators::OperatoreCorrente.CodOperatore,
                              links::GetOrigineComando(key));
}
void ServiziAlberoAutomatico::Telecamera(int server, int canale, const panels::RecordAutomatico& t,
                                         int codPeriferica, bool attiva) {
    actuators::AzioneTelecameraAutomatico(server, canale, t, codPeriferica, attiva);
}

// The object is not owned: it must outlive its use here, or be replaced by passing null, which
// restores the defaults.
void ImpostaServiziAlberoAutomatico(ServiziAlberoAutomatico* s) {
    correnti = s ? s : &predefiniti;
}

// While this object lives, the alarm codes 12, 53 and 54 of `key` do not hold a point on, even if
// their flags are still set. The previous key is saved so that scopes can nest.
FineAllarmeAutomatico::FineAllarmeAutomatico(int key) : precedente_(keyFineAllarme) {
    keyFineAllarme = key;
}
FineAllarmeAutomatico::~FineAllarmeAutomatico() {
    // Nested objects must end in reverse order of creation, as local variables do, for the outer
    // key to come back.
    keyFineAllarme = precedente_;
}

// Returns all the shared state to its starting values, services included, so a replacement object
// must be set again afterwards.
void ResetAlberoAutomatico() {
    keyFineAllarme = -1;
    AlberoAutomatico = {NodoAutomatico{}};
    NumNodiAutomatico = 0;
    correnti = &predefiniti;
}

} // namespace commands
