/*
 * Works out what each item of a live map shows, as picture references, texts and visibility.
 * CaricaEtichetteItem resolves the targets and stores the element icon types that IconaItem reads,
 * so it belongs before drawing. CaricaEventiMappa collects the active event rows, CalcolaStatiItem
 * turns them into StatiAttivi and restarts each cycle, and LampeggiaIcone then advances
 * FaseLampeggio by one step per call. Those fields live in the map's items, so the states must be
 * computed again when events change. The lookup helpers return null for a target that does not
 * exist, which leads to a hidden item, a default picture or a fallback text.
 */
#include "maps/IconeItem.h"

#include "actuators/ServiziAttuatori.h"
#include "events/DescrizioniElementi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "links/AccessiLink.h"
#include "links/ModelloLinks.h"
#include "maps/CollegamentoItem.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

namespace maps {

// A one-shot request: the first Avanza on a valid map takes it and clears it, so
// ElementoValoreAnalogico has to be set by then.
bool MostraValoreAnalogico = false;
panels::IndirizzoElemento ElementoValoreAnalogico;

namespace {

const QString NonInLinea = QStringLiteral("Not On Line");

RifIcona Icona(InsiemeIcone insieme, int indice) {
    return {insieme, indice};
}

// A sensor-type icon for a stored icon type t (k: icon k - 1), else the default.
RifIcona SensoreOppure(int t, RifIcona predefinita) {
    return t >= 1 && t <= NumIconeSensori ? Icona(InsiemeIcone::Sensori, t - 1) : predefinita;
}

// Index 0 is not a panel. The pointer goes into ListaPeriferiche, so it must not be kept across a
// change of that list.
const panels::RecordPeriferica* Periferica(int p) {
    return p >= 1 && p <= panels::NumPeriferiche && p < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[p]
               : nullptr;
}

const actuators::RecordVideoCamera* Canale(const RecordItemMappa& item) {
    const actuators::RecordCamera* c = actuators::Camera(item.IdxCamera);
    if (!c || item.Canale < 1 || item.Canale > c->NumCanali) return nullptr;
    return actuators::CanaleCamera(item.IdxCamera, item.Canale);
}

const actuators::RecordRelay* Relay(const RecordItemMappa& item) {
    const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(item.IdxSchedaRelay);
    if (!s || item.NumeroRelay < 1 || item.NumeroRelay > s->NumRelayScheda) return nullptr;
    return actuators::RelayDi(item.IdxSchedaRelay, item.NumeroRelay);
}

const actuators::RecordComandoVideoTape* ComandoTape(const RecordItemMappa& item) {
    const actuators::RecordVideoTape* t = actuators::Tape(item.IdxTape);
    if (!t || item.ComandoTape < 1 || item.ComandoTape > t->NumComandi) return nullptr;
    return actuators::ComandoTape(item.IdxTape, item.ComandoTape);
}

bool MacroValida(const RecordItemMappa& item) {
    return item.IdxMacro >= 1 && item.IdxMacro <= serviziItemMappe().NumMacro();
}

const RecordMappa* MappaLink(const RecordItemMappa& item) {
    return Mappa(item.IdxMappaLink);
}

// The state icon of code k, its group's when it has none of its own; -1 none.
int StatoCodice(int k) {
    int s = events::CodiciEvento[k].IconaEvento;
    const int g = events::CodiciEvento[k].EventodiGruppo;
    // Only one step up is taken: the group's icon may be negative too, and the caller must test
    // for it.
    if (s < 0 && g >= 1 && g <= events::MaxCodEvento && g < events::CodiciEvento.size())
        s = events::CodiciEvento[g].IconaEvento;
    return s;
}

// The element of a mirrored event names the item's element (the zone rules of the event kinds).
bool EventoDellItem(const RecordItemMappa& item, int k, const RigaEventoMappa& r) {
    panels::IndirizzoElemento a;
    if (!panelcomm::DecodificaIndirizzoElemento(r.CodiceElemento, a) || a.Tipo == -1) return false;
    const panels::IndirizzoElemento& e = item.Elemento;
    if (k == 119) return a.ZonaLista == e.ZonaLista;
    if (k == 51) {
        // A channel of an analog line: the point the event names holds a sensor of that number
        // (not a deleted or missing one), and the item shows that very point.
        if (e.Tipo != 7 || a.Tipo != 7) return false;
        const panels::RecordPeriferica* p = Periferica(item.IdxPeriferica);
        // The indices are decoded from the event's text and not taken from the panel's
        // configuration, so each is checked before it is used.
        if (!p || a.IndiceSlot < 1 || a.IndiceSlot >= p->Slot.size() || a.IndiceLinea < 1 ||
            a.IndiceLinea > 2 || a.IndiceModulo < 1 || a.IndiceModulo > 2)
            return false;
        const panels::RecordModulo& m = p->Slot[a.IndiceSlot].Linee[a.IndiceLinea].Moduli[a.IndiceModulo];
        if (a.Punto < 1 || a.Punto > m.NumSensori || a.Punto >= m.Sensori.size()) return false;
        return m.Sensori[a.Punto].NumSensore == a.Punto && a.Codice == e.Codice;
    }
    if (a.Codice == e.Codice) return true;
    // An event of type 2 or 19 with ElementoZona 0 names the zone without an element, so it marks
    // each item of the same ZonaLista.
    return (a.Tipo == 2 || a.Tipo == 19) && a.ElementoZona == 0 && a.ZonaLista == e.ZonaLista;
}

} // namespace

RifIcona IconaItem(const RecordItemMappa& item, bool disegno) {
    const InsiemeIcone img = disegno ? InsiemeIcone::TImg : InsiemeIcone::Img;
    const int t = item.TipoIconaElemento;
    switch (item.TipoItem) {
    case 1:
    case 5:
        return SensoreOppure(t, Icona(img, 20));
    case 3:
        return SensoreOppure(t, Icona(img, 24));
    case 4:
        return SensoreOppure(t, Icona(img, 23));
    case 19:
        return SensoreOppure(t, Icona(InsiemeIcone::Sensori, 0));
    case 2:
    case 7:
    case 8:
    case 9:
    case 17:
        // These types use t itself as the picture index: t = 5 gives sensor picture 5, where
        // SensoreOppure would give 4. A value out of range falls to picture 0.
        return Icona(InsiemeIcone::Sensori, t >= 0 && t < NumIconeSensori ? t : 0);
    case 6:
        return Icona(img, 20);
    case 10: {
        const panels::RecordPeriferica* p = Periferica(item.IdxPeriferica);
        if (!p) return Icona(img, 22);
        switch (p->tipo) {
        case 0:
        case 1:
        case 2:
        case 4:
            // The two forms end in matching pictures: PixmapIcona turns 32 into Img 25, as it
            // turns 15 into Img 27 and 29 into Img 26.
            return disegno ? Icona(img, 25) : Icona(InsiemeIcone::ImmaginiPrincipale, 32);
        case 3:
        case 5:
        case 6:
        case 11:
            return disegno ? Icona(img, 27) : Icona(InsiemeIcone::ImmaginiPrincipale, 15);
        case 7:
        case 8:
        case 9:
        case 10:
            return disegno ? Icona(img, 26) : Icona(InsiemeIcone::ImmaginiPrincipale, 29);
        default:
            return Icona(img, 22);
        }
    }
    case 11:
    case 13:
        return disegno ? Icona(img, 12) : Icona(InsiemeIcone::Generale, 12);
    case 12: {
        // On a drawing map the camera is not looked up: type 0 makes SensoreOppure return the
        // built-in picture. Tape commands and macros do the same.
        const actuators::RecordVideoCamera* c = disegno ? nullptr : Canale(item);
        return SensoreOppure(c ? c->Tipo : 0, Icona(img, 17));
    }
    case 14:
        return disegno ? Icona(img, 20) : Icona(InsiemeIcone::Relay, 1);
    case 15:
        return Icona(img, 28);
    case 16: {
        const actuators::RecordComandoVideoTape* c = disegno ? nullptr : ComandoTape(item);
        return SensoreOppure(c ? c->Tipo : 0, Icona(img, 28));
    }
    case 18:
        return SensoreOppure(!disegno && MacroValida(item) ? serviziItemMappe().TipoIconaMacro(item.IdxMacro)
                                                           : 0,
                             Icona(img, 29));
    default:
        return {};
    }
}

bool ItemVisibile(const RecordItemMappa& item) {
    switch (item.TipoItem) {
    case ItemScartato:
        return false;
    case 11: {
        const RecordMappa* m = MappaLink(item);
        return m && m->Abilitato;
    }
    case 13: {
        const RecordMappa* m = MappaLink(item);
        return m && m->Abilitato &&
               (m->IdWks == links::WksLocale.IdWKS || links::GetIndiceServer(m->IdWks) != 0);
    }
    case 12:
        return Canale(item) != nullptr;
    case 14:
        return Relay(item) != nullptr;
    case 15:
        return actuators::CmdShell(item.IdxCmdShell) != nullptr;
    case 16:
        return ComandoTape(item) != nullptr;
    case 18:
        return MacroValida(item);
    default:
        // The remaining types show as soon as they are bound to a key, -1 meaning none.
        return item.IdxCentraleOnLine != -1;
    }
}

void CaricaEtichetteItem(RecordMappa& m) {
    CaricaEtichetteItem(m, NonInLinea);
}

void CaricaEtichetteItem(RecordMappa& m, const QString& nonRisolto) {
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i) {
        RecordItemMappa& item = m.Items[i];
        // The fallback goes in first and is replaced only by a non-empty text, so a target that
        // exists but has a blank description shows the fallback too.
        item.Etichetta = nonRisolto;
        QString testo;
        switch (item.TipoItem) {
        case 10:
            if (const panels::RecordPeriferica* p = Periferica(item.IdxPeriferica)) {
                // Short name "Nord" and sector description "Uffici" give "Nord Uffici"; with a
                // blank short name the long description takes its place.
                testo = p->breve.trimmed().isEmpty() ? p->descrizione : p->breve;
                if (item.Settore > 0 && item.Settore <= panels::MaxSettori && panels::HaSettori(p->tipo))
                    testo += QLatin1Char(' ') + p->Settori[item.Settore].Descrizione;
            }
            break;
        case 11:
        case 13:
            if (const RecordMappa* l = MappaLink(item)) testo = l->Descrizione.trimmed();
            break;
        case 12:
            if (const actuators::RecordVideoCamera* c = Canale(item)) testo = c->Descrizione.trimmed();
            break;
        case 14:
            if (const actuators::RecordRelay* r = Relay(item)) testo = r->Descrizione.trimmed();
            break;
        case 15:
            if (const actuators::RecordCmdShell* c = actuators::CmdShell(item.IdxCmdShell))
                testo = c->Descrizione.trimmed();
            break;
        case 16:
            if (const actuators::RecordComandoVideoTape* c = ComandoTape(item))
                testo = c->Descrizione.trimmed();
            break;
        case 18:
            if (MacroValida(item)) testo = serviziItemMappe().DescrizioneMacro(item.IdxMacro).trimmed();
            break;
        default:
            // GetDescrZona is also given the item's icon type to fill in; without the panel the
            // type stays as it was.
            if (const panels::RecordPeriferica* p = Periferica(item.IdxPeriferica))
                testo = events::GetDescrZona(*p, item.Elemento, &item.TipoIconaElemento).trimmed();
            break;
        }
        if (!testo.isEmpty()) item.Etichetta = testo;
    }
}

QVector<RigaEventoMappa> CaricaEventiMappa(const RecordMappa& m) {
    QVector<RigaEventoMappa> righe;
    events::PerOgniRiga([&](const events::RigaListaEventi& r) {
        for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
            if (IsItemPeriferica(m.Items[i].TipoItem) && m.Items[i].IdxCentraleOnLine == r.Key) {
                righe.append({r.Key, r.Codice, r.CodiceElemento, r.Testo});
                // Leaves the lambda for this row only, so a row is taken once even when several
                // items share its key.
                return;
            }
    });
    return righe;
}

std::array<bool, NumIconeLegenda> LegendaEventi(const RecordMappa& m) {
    std::array<bool, NumIconeLegenda> legenda{};
    // Codes run from 1, so a table of 120 entries ends at code 119; the lower of the two limits
    // keeps the index inside it.
    const int max = std::min<int>(events::MaxCodEvento, int(events::CodiciEvento.size()) - 1);
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i) {
        const int key = m.Items[i].IdxCentraleOnLine;
        if (m.Items[i].TipoItem == ItemScartato || !panelcomm::IsKeyValida(key)) continue;
        for (int k = 1; k <= max; ++k) {
            const int icona = events::CodiciEvento[k].IconaRicezione;
            if (icona >= 0 && icona < NumIconeLegenda && panelcomm::IsEventoAttivoKey(key, k))
                legenda[icona] = true;
        }
    }
    return legenda;
}

void CalcolaStatiItem(RecordMappa& m, const QVector<RigaEventoMappa>& eventi) {
    const int max = std::min<int>(events::MaxCodEvento, int(events::CodiciEvento.size()) - 1);
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i) {
        RecordItemMappa& item = m.Items[i];
        if (item.TipoItem == ItemScartato) continue;
        // -1 starts the cycle before slot 0 and wakes an icon that LampeggiaIcone had put to rest
        // with -2.
        item.FaseLampeggio = -1;
        item.StatiAttivi.fill(false);
        if (!IsItemPeriferica(item.TipoItem) || !panelcomm::IsKeyValida(item.IdxCentraleOnLine)) continue;
        for (int k = 1; k <= max; ++k) {
            if (!panelcomm::IsEventoAttivoKey(item.IdxCentraleOnLine, k)) continue;
            // Several codes can share one state, so a state already set spares the search through
            // the rows. Codes flagged GruppodiEventi set no state themselves; a group's icon comes
            // in through the codes that refer to it in StatoCodice.
            const int s = StatoCodice(k);
            if (s < 0 || s >= NumStatiItem || events::CodiciEvento[k].GruppodiEventi || item.StatiAttivi[s])
                continue;
            // A panel takes the state from any active code of its key; an element also needs a
            // zone event whose row names it.
            if (item.TipoItem == 10) {
                item.StatiAttivi[s] = true;
                continue;
            }
            if (!events::CodiciEvento[k].EventodiZona) continue;
            for (const RigaEventoMappa& r : eventi)
                if (r.Key == item.IdxCentraleOnLine && r.Codice == k && EventoDellItem(item, k, r)) {
                    item.StatiAttivi[s] = true;
                    break;
                }
        }
    }
}

// FaseLampeggio holds the state shown, -1 at the start of a round and -2 when nothing more
// changes. An element with states 1 and 4 goes 1, 4, normal, 1 and so on; a panel goes 1, 4, 1, 4
// without the normal picture between. With state 4 alone an element alternates 4 and normal, while
// a panel stays on 4.
QVector<CambioIcona> LampeggiaIcone(int indice, bool disegno) {
    QVector<CambioIcona> cambi;
    RecordMappa* m = Mappa(indice);
    if (!m) return cambi;
    const InsiemeIcone stati = disegno ? InsiemeIcone::TGenerale : InsiemeIcone::Generale;
    for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i) {
        RecordItemMappa& item = m->Items[i];
        if (item.TipoItem == ItemScartato) continue;
        if (item.TipoItem == 14) {
            if (const actuators::RecordRelay* r = Relay(item))
                cambi.append({i, Icona(InsiemeIcone::Relay, r->stato ? 0 : 1)});
            continue;
        }
        if (item.TipoItem == 15) {
            if (actuators::CmdShell(item.IdxCmdShell)) cambi.append({i, IconaItem(item, disegno)});
            continue;
        }
        const int p = item.FaseLampeggio;
        if (p < -1) continue;
        int n = -1;
        // The search starts after the state shown and wraps to slot 0, so that state itself comes
        // last: finding n == p means no other is active.
        for (int passo = 1, s = p; passo <= 16; ++passo) {
            s = s + 1 >= NumStatiItem ? 0 : s + 1;
            if (item.StatiAttivi[s]) {
                n = s;
                break;
            }
        }
        const bool centrale = item.TipoItem == 10;
        if (n == -1) {
            cambi.append({i, IconaItem(item, disegno)});
            item.FaseLampeggio = -2;
        } else if (n == p) {
            if (centrale) {
                item.FaseLampeggio = -2;
            } else {
                cambi.append({i, IconaItem(item, disegno)});
                item.FaseLampeggio = -1;
            }
        } else if (n < p && !centrale) {
            // n below p means the walk has wrapped, so an element ends its round with the normal
            // picture.
            cambi.append({i, IconaItem(item, disegno)});
            item.FaseLampeggio = -1;
        } else {
            cambi.append({i, Icona(stati, n)});
            item.FaseLampeggio = n;
        }
    }
    return cambi;
}

PuntatoreValoreAnalogico::Passo PuntatoreValoreAnalogico::Avanza(int indice) {
    Passo passo;
    const RecordMappa* m = Mappa(indice);
    if (!m) return passo;
    if (MostraValoreAnalogico) {
        conteggio_ = PassiValoreAnalogico;
        MostraValoreAnalogico = false;
    }
    if (conteggio_ <= 0) return passo;
    --conteggio_;
    // Set on every counted step, the last one included, so the pointer ends hidden. From 30 the
    // count falls to 29 (hidden), 28 (shown) and so on to 2 (shown), 1 and 0 (hidden): at most 14
    // showings.
    passo.Nascondi = true;
    if (conteggio_ == 0 || conteggio_ % 2 != 0) return passo;
    for (int i = 1; i <= m->NumItem && i < m->Items.size(); ++i)
        if (m->Items[i].Elemento.Codice == ElementoValoreAnalogico.Codice && ItemVisibile(m->Items[i])) {
            passo.Item = i;
            break;
        }
    return passo;
}

} // namespace maps
