/*
 * Drives the step-by-step choice of new map items and places them. The path of choices selects the
 * next list in ListaPassoSceltaItem, ScegliVoce extends the path with the picked entry, and
 * ItemDaScelta turns the last pick into an item that AggiungiItemScelto appends unless the map
 * already has it. List entries carry their target as one packed number, so the code that packs it
 * and the code that unpacks it must change together. The last functions convert drop points
 * between the drawn surface and map coordinates.
 */
#include "maps/SceltaItem.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/Macro.h"
#include "events/DescrizioniElementi.h"
#include "links/ModelloLinks.h"
#include "maps/OpzioniMappe.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

#include <algorithm>

namespace maps {

namespace {

QString Cifre(qint64 v, int n) {
    return platform::CifreLeggibili(v, n);
}

bool Locale(int idWks) {
    return idWks == links::WksLocale.IdWKS;
}

QString TestoPeriferica(const panels::RecordPeriferica& p) {
    return Cifre(p.CodPeriferica, 3) + QLatin1Char(' ') + p.descrizione;
}

// A -1 in either number marks a sensor position that is not in use.
bool SensoreDefinito(const panels::RecordSensore& s) {
    return s.NumSensore != -1 && s.NTipo != -1;
}

// The panel types that offer element kind `tipo`.
bool TipoOffreKind(int tipoPeriferica, int tipo) {
    switch (tipo) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 19:
        return tipoPeriferica == 11;
    case 5:
        return QVector<int>{0, 1, 2, 4, 7, 8, 9, 10}.contains(tipoPeriferica);
    case 6:
    case 17:
        return QVector<int>{0, 1, 2, 4}.contains(tipoPeriferica);
    case 7:
    case 8:
        return QVector<int>{3, 5, 6}.contains(tipoPeriferica);
    default:
        return true; // 9
    }
}

// Passes on the index in panels::ListaPeriferiche, which the entries carry and the finished item
// keeps as IdxPeriferica.
template <typename F> void PerOgniPerifericaLocale(F f) {
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (!p.Cancellata && Locale(p.ServId)) f(i, p);
    }
}

void Voce(ListaSceltaItem& l, const QString& testo, int valore, int periferica = 0, int settore = 0) {
    l.Voci.append({testo, {valore, periferica, settore}});
}

// The sectors of a sectored panel as entries, or the panel once with sector 0.
void VociSettori(ListaSceltaItem& l, int i, const panels::RecordPeriferica& p) {
    if (!panels::HaSettori(p.tipo)) {
        Voce(l, TestoPeriferica(p), i, i, 0);
        return;
    }
    // The loop includes both sector 0 and sector n; the cap keeps the index within the supported
    // sectors even if the type reports more.
    const int n = std::min(panels::NumSettoriTipo(p.tipo), panels::MaxSettori);
    for (int s = 0; s <= n; ++s)
        if (p.Settori[size_t(s)].Attivo)
            Voce(l, TestoPeriferica(p) + QLatin1Char(' ') + p.Settori[size_t(s)].Descrizione, i, i, s);
}

// Lists the elements of one kind on a panel, each packed into a number whose layout depends on the
// kind. IndirizzoElementoDaTipo reads that number both here for the label and in ItemDaScelta for
// the item, so a new layout must suit it too. A panel index out of range leaves the list empty.
void ListaElementi(ListaSceltaItem& l, int tipo, int idx, int settore) {
    if (idx < 1 || idx > panels::NumPeriferiche || idx >= panels::ListaPeriferiche.size()) return;
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
    auto aggiungi = [&](int n) {
        panels::IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaTipo(a, tipo, n);
        Voce(l, events::GetDescrZona(p, a), n);
    };
    // Entry 0 of ListaRele is unused, so the last valid output is the list's size less one.
    const int uscite = std::min<int>(panels::NumTelecomandiTipo(p.tipo), int(p.ListaRele.size()) - 1);
    switch (tipo) {
    case 1:
        for (int a = 1; a <= p.NumAttuazioni && a < p.Attuazioni.size(); ++a) {
            const panels::RecordAttuazione& at = p.Attuazioni[a];
            if (at.IdxAttuazione == -1) continue;
            // Element 7 of group 3 becomes 307.
            for (int m = 1; m <= at.NumElementi && m < at.Elementi.size(); ++m)
                if (!at.Elementi[m].Vuoto) aggiungi(a * 100 + m);
        }
        break;
    case 2:
    case 19:
        for (int z = 1; z <= p.NumZone && z < p.Zone.size(); ++z) {
            const panels::RecordZonaElementi& zona = p.Zone[z];
            if (zona.IdxZona == -1) continue;
            // Kind 19 stands for the whole zone, so zone 4 gives 400, while kind 2 gives 412 for
            // sensor 12 of that zone.
            if (tipo == 19) {
                aggiungi(z * 100);
                continue;
            }
            for (int m = 1; m <= zona.NumElementi && m < zona.Elementi.size(); ++m)
                if (SensoreDefinito(zona.Elementi[m])) aggiungi(z * 100 + m);
        }
        break;
    case 3:
        for (int d = 1; d <= panels::MaxTrasmDevice && d < p.ListaTrasmDevice.size(); ++d)
            if (p.ListaTrasmDevice[d].Abilitato) aggiungi(d * 100);
        break;
    case 4:
    case 5:
        // The same output is packed differently by kind: output 6 is 600 for kind 4 and plain 6
        // for kind 5.
        for (int o = 1; o <= uscite; ++o)
            if (p.ListaRele[o].Abilitato) aggiungi(tipo == 4 ? o * 100 : o);
        break;
    case 7:
    case 8:
        for (int i = 1; i <= p.NumSlot && i < p.Slot.size(); ++i) {
            const panels::RecordSlot& slot = p.Slot[i];
            // Kind 8 takes the sensors sitting directly on a slot of type 0: sensor 5 of slot 3
            // becomes 3005.
            if (tipo == 8) {
                if (slot.Tipo != 0) continue;
                for (int j = 1; j <= 8; ++j)
                    if (SensoreDefinito(slot.Sensori[size_t(j)])) aggiungi(i * 1000 + j);
                continue;
            }
            if (slot.Tipo != 1) continue;
            for (int j = 1; j <= 2; ++j)
                for (int k = 1; k <= 2; ++k) {
                    const panels::RecordModulo& mod = slot.Linee[size_t(j)].Moduli[size_t(k)];
                    for (int s = 1; s <= mod.NumSensori && s < mod.Sensori.size(); ++s)
                        if (SensoreDefinito(mod.Sensori[s]))
                            aggiungi(j * 10000 + i * 1000 + (k - 1) * 100 + s);
                }
        }
        break;
    case 17:
        if (!p.IngressiAusiliari) break;
        // Auxiliary inputs are numbered on from PrimoSensoreAusiliare, the range that the sensor
        // list below leaves out for these panel types.
        for (int a = 1; a <= panels::MaxAusiliari; ++a)
            if (p.Ausiliare[size_t(a)].Abilitato) aggiungi(panels::PrimoSensoreAusiliare + a);
        break;
    default: { // 6, 9
        // These types list their sensors whatever the sector; the others show only those of the
        // chosen sector, and a sector not chosen yet counts as 0.
        const bool tuttiSettori = p.tipo == 0 || p.tipo == 4 || p.tipo == 12;
        const bool senzaAusiliari = p.tipo == 0 || p.tipo == 1 || p.tipo == 2 || p.tipo == 4;
        const int s = std::max(settore, 0);
        for (int i = 1; i <= p.NumSensori && i < p.Sensori.size(); ++i) {
            if (!SensoreDefinito(p.Sensori[i])) continue;
            // On these panel types the numbers above this limit are offered as kind 17, so listing
            // them here would show the same input under two kinds.
            if (senzaAusiliari && i > panels::PrimoSensoreAusiliare) continue;
            if (!tuttiSettori && p.Sensori[i].Settore != s) continue;
            aggiungi(i);
        }
    }
    }
}

} // namespace

// Builds the list for the next step from the path so far: no kind yet gives the kinds, an element
// kind without a panel gives the panels, and everything else gives the final targets. Multipla
// stays true only for final lists, where several entries may be taken at once.
ListaSceltaItem ListaPassoSceltaItem(const PercorsoSceltaItem& p) {
    ListaSceltaItem l;
    l.Multipla = true;
    const int tipo = p.Tipo();
    switch (tipo) {
    case -1:
        l.Multipla = false;
        l.TestoTitolo = 700;
        // Only the kinds with something to place: a kind whose next list is empty would open
        // an empty list without a word.
        for (int k = 1; k <= NumTipiItem; ++k) {
            // The probe path already holds a kind, so the inner call cannot return to this case
            // and the recursion is one level deep. Each kind's first list is built in full just to
            // see whether it has entries.
            PercorsoSceltaItem prova;
            prova.Scelte = {k};
            if (!ListaPassoSceltaItem(prova).Voci.isEmpty()) Voce(l, NomiTipiItem[size_t(k)], k);
        }
        break;
    case 10:
        l.TestoTitolo = 429;
        // Tells ScegliVoce to take the panel and sector of an entry instead of its single value.
        l.Impaccata = true;
        PerOgniPerifericaLocale([&](int i, const panels::RecordPeriferica& r) { VociSettori(l, i, r); });
        break;
    case 11:
    case 13:
        l.TestoTitolo = tipo == 11 ? 122 : 710;
        for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m) {
            const RecordMappa& r = TabMappe[m];
            // Kind 11 links to a map of this station, kind 13 to another station's main map.
            // Disabled maps are listed as well.
            if (tipo == 11 ? Locale(r.IdWks) : (!Locale(r.IdWks) && r.Main)) Voce(l, r.Descrizione, m);
        }
        break;
    case 12:
        l.TestoTitolo = 574;
        for (int s = 1; s <= actuators::NumCamere; ++s) {
            const actuators::RecordCamera* c = actuators::Camera(s);
            if (!c || !Locale(c->IdWks)) continue;
            // The label shows the camera's id but the value packs its list index: channel 5 of the
            // camera at index 3 is 305. Two digits are left for the channel.
            for (int k = 1; k <= c->NumCanali && k < c->Canali.size(); ++k)
                Voce(l,
                     Cifre(c->idCamera, 2) + QLatin1Char('-') + Cifre(k, 2) + QLatin1Char(' ') +
                         c->Canali[k].Descrizione,
                     s * 100 + k);
        }
        break;
    case 14:
        l.TestoTitolo = 711;
        for (int s = 1; s <= actuators::NumSchedeRelay; ++s) {
            const actuators::RecordSchedaRelay* c = actuators::SchedaRelay(s);
            if (!c || !Locale(c->IdWks)) continue;
            // Relays get three digits: relay 15 of the card at index 2 is 2015.
            for (int r = 1; r <= c->NumRelayScheda && r < c->Relays.size(); ++r)
                if (c->Relays[r].abilitato)
                    Voce(l,
                         Cifre(c->iddulvo, 2) + QLatin1Char('-') + Cifre(r, 3) + QLatin1Char(' ') +
                             c->Relays[r].Descrizione,
                         s * 1000 + r);
        }
        break;
    case 15:
        l.TestoTitolo = 712;
        for (int i = 1; i <= actuators::NumCmdShell; ++i) {
            const actuators::RecordCmdShell* c = actuators::CmdShell(i);
            if (c && c->Abilitato && Locale(c->IdWks))
                Voce(l, Cifre(c->IdShell, 4) + QLatin1Char(' ') + c->Descrizione, i);
        }
        break;
    case 16:
        l.TestoTitolo = 576;
        for (int t = 1; t <= actuators::NumTape; ++t) {
            const actuators::RecordVideoTape* d = actuators::Tape(t);
            if (!d || d->Cancellato || !Locale(d->IdWks)) continue;
            // Packed like the camera channels, with the device index times 100 plus the command
            // number.
            for (int c = 1; c <= d->NumComandi && c < d->Comandi.size(); ++c)
                Voce(l,
                     Cifre(d->idTape, 2) + QLatin1Char('-') + Cifre(c, 2) + QLatin1Char(' ') +
                         d->Comandi[c].Descrizione,
                     t * 100 + c);
        }
        break;
    case 18:
        l.TestoTitolo = 735;
        for (int i = 1; i <= commands::NumMacro; ++i) {
            const commands::RecordMacro* m = commands::Macro(i);
            if (m && m->Abilitato != 0 && Locale(m->IdWks))
                Voce(l, Cifre(m->IdMacro, 4) + QLatin1Char(' ') + m->Descrizione, i);
        }
        break;
    default:
        // Element kinds take two steps. A negative panel index means none is chosen yet, so the
        // panels come first and their elements on the next call.
        if (p.Periferica() < 0) {
            l.Multipla = false;
            l.Impaccata = true;
            l.TestoTitolo = 429;
            PerOgniPerifericaLocale([&](int i, const panels::RecordPeriferica& r) {
                if (!TipoOffreKind(r.tipo, tipo)) return;
                // Kind 9 has one entry per sector because ListaElementi later filters by it; the
                // other kinds choose the panel as a whole, with sector 0.
                if (tipo == 9 && panels::HaSettori(r.tipo))
                    VociSettori(l, i, r);
                else
                    Voce(l, TestoPeriferica(r), i, i, 0);
            });
        } else {
            l.TestoTitolo = 118;
            ListaElementi(l, tipo, p.Periferica(), p.Settore());
        }
    }
    // Sorted by the visible text, by character code and not by language rules. Entries with equal
    // text keep the order in which they were found.
    std::stable_sort(l.Voci.begin(), l.Voci.end(),
                     [](const VoceScelta& a, const VoceScelta& b) { return a.Testo < b.Testo; });
    return l;
}

// A packed list adds two steps and a plain one adds a single step. Kind 6 followed by panel 4
// therefore makes the path 6, 4, 0, from which the element list takes its panel and sector.
void ScegliVoce(PercorsoSceltaItem& p, const ListaSceltaItem& lista, const VoceScelta& voce) {
    if (lista.Impaccata) {
        p.Scelte << voce.Dato.Periferica << voce.Dato.Settore;
    } else {
        p.Scelte << voce.Dato.Valore;
    }
}

// With an empty path the next list is the list of kinds again.
void AnnullaScelta(PercorsoSceltaItem& p) {
    p.Scelte.clear();
}

// Fills both the run-time index of the target and its stored id. When the lookup fails the index
// is still set, but the id keeps the value InitItemMappa gave it.
RecordItemMappa ItemDaScelta(const PercorsoSceltaItem& p, const DatoVoce& dato) {
    RecordItemMappa item;
    InitItemMappa(item);
    item.TipoItem = p.Tipo();
    const int v = dato.Valore;
    switch (item.TipoItem) {
    case 11:
    case 13:
        item.IdxMappaLink = v;
        // The link is stored as station and map id together, since map ids are unique only within
        // one station.
        if (const RecordMappa* m = Mappa(v)) {
            item.IdWksMappa = m->IdWks;
            item.IdMappaLink = m->IdMappa;
        }
        break;
    case 12:
        // Undoes the packing of the list: 305 is camera index 3, channel 5.
        item.IdxCamera = v / 100;
        item.Canale = v % 100;
        if (const actuators::RecordCamera* c = actuators::Camera(item.IdxCamera)) item.IdCamera = c->idCamera;
        break;
    case 14:
        // 2015 splits into card index 2 and relay 15.
        item.IdxSchedaRelay = v / 1000;
        item.NumeroRelay = v % 1000;
        if (const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(item.IdxSchedaRelay))
            item.IdSchedaRelay = s->iddulvo;
        break;
    case 15:
        item.IdxCmdShell = v;
        if (const actuators::RecordCmdShell* c = actuators::CmdShell(v)) item.IdShell = c->IdShell;
        break;
    case 16:
        item.IdxTape = v / 100;
        item.ComandoTape = v % 100;
        if (const actuators::RecordVideoTape* t = actuators::Tape(item.IdxTape)) item.IdTape = t->idTape;
        break;
    case 18:
        item.IdxMacro = v;
        if (const commands::RecordMacro* m = commands::Macro(v)) item.IdMacro = m->IdMacro;
        break;
    case 10:
        // The sector list is the last step of kind 10, so panel and sector come from the picked
        // entry; the path holds only the kind.
        item.IdxPeriferica = dato.Periferica;
        item.Settore = dato.Settore;
        break;
    default:
        // For element kinds the panel and sector were chosen a step earlier and come from the
        // path, while the picked value gives only the element.
        item.IdxPeriferica = p.Periferica();
        item.Settore = std::max(p.Settore(), 0);
        panelcomm::IndirizzoElementoDaTipo(item.Elemento, item.TipoItem, v);
        break;
    }
    // The panel code is copied from the list entry only when the index is within the list;
    // otherwise it stays as initialised.
    if (IsItemPeriferica(item.TipoItem) && item.IdxPeriferica >= 1 &&
        item.IdxPeriferica < panels::ListaPeriferiche.size())
        item.CodPeriferica = panels::ListaPeriferiche[item.IdxPeriferica].CodPeriferica;
    return item;
}

// Two items are the same when they have one kind and one target. Targets are compared mostly by
// run-time index, so both items must be resolved against the current lists; position and label do
// not count.
bool StessoItem(const RecordItemMappa& a, const RecordItemMappa& b) {
    if (a.TipoItem != b.TipoItem) return false;
    switch (a.TipoItem) {
    case 11:
    case 13:
        return a.IdxMappaLink == b.IdxMappaLink;
    case 12:
        return a.IdxCamera == b.IdxCamera && a.Canale == b.Canale;
    case 14:
        return a.IdxSchedaRelay == b.IdxSchedaRelay && a.NumeroRelay == b.NumeroRelay;
    case 15:
        return a.IdxCmdShell == b.IdxCmdShell;
    case 16:
        return a.IdxTape == b.IdxTape && a.ComandoTape == b.ComandoTape;
    case 18:
        return a.IdxMacro == b.IdxMacro;
    case 10:
        return a.IdxPeriferica == b.IdxPeriferica && a.Settore == b.Settore;
    default:
        return a.IdxPeriferica == b.IdxPeriferica && a.Settore == b.Settore &&
               a.Elemento.Codice == b.Elemento.Codice;
    }
}

// Returns false and leaves the map unchanged when the target is already there. Dropped items are
// passed over, so a target removed from the map can be added again.
bool AggiungiItemScelto(RecordMappa& m, const RecordItemMappa& item) {
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
        if (m.Items[i].TipoItem != ItemScartato && StessoItem(m.Items[i], item)) return false;
    AppendiItem(m, PosizioneLibera(m, item));
    return true;
}

RecordItemMappa PosizioneLibera(const RecordMappa& m, const RecordItemMappa& item) {
    // A spot is taken when another kept item lies less than one twip away in both directions;
    // icons that merely overlap do not count.
    const auto occupata = [&m](float left, float top) {
        for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
            if (m.Items[i].TipoItem != ItemScartato && qAbs(m.Items[i].Left - left) < 1 &&
                qAbs(m.Items[i].Top - top) < 1)
                return true;
        return false;
    };
    // One icon side apart, ten to a row, so each new item is seen and can be picked up.
    const float passo = float(qMax(15, LatoIconaTwips(DimIcone)));
    RecordItemMappa nuovo = item;
    // With a step of 480 from 100, 100 the first try is 580, 100, the ninth 4420, 100 and the
    // tenth starts the next row at 100, 580. After 1000 tries the last position is used even if it
    // is taken.
    for (int n = 0; n < 1000 && occupata(nuovo.Left, nuovo.Top); ++n) {
        nuovo.Left = item.Left + passo * float((n + 1) % 10);
        nuovo.Top = item.Top + passo * float((n + 1) / 10);
    }
    return nuovo;
}

// A size without a defined side keeps the icon as large as it is now, instead of shrinking it to
// nothing.
int LatoIconaEdit(int dimIcone, int attuale) {
    const int lato = LatoIconaTwips(dimIcone);
    return lato > 0 ? lato : attuale;
}

void CaricaEtichetteItemEdit(RecordMappa& m) {
    // the removed items are labelled too, as their icons keep their numbers
    QVector<int> scartati;
    // Collected before CaricaEtichetteItem runs, so the second loop relies on the kinds the items
    // had on entry.
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
        if (m.Items[i].TipoItem == ItemScartato) scartati << i;
    CaricaEtichetteItem(m, QStringLiteral("sconosciuto"));
    for (const int i : scartati)
        m.Items[i].Etichetta = QStringLiteral("sconosciuto");
}

// The pointer marks the icon's centre, so half a side is taken off: a drop at x 1000 with a side
// of 480 puts the left edge 760 from the origin's.
PosizioneItem PosizioneDrop(float x, float y, int latoIcona, PosizioneItem origine) {
    const int h = latoIcona / 2;
    return {origine.Left + x - float(h), origine.Top + y - float(h)};
}

ScalaMappa ScalaDisegno(double x, double y, double larghezza, double larghezzaNaturale) {
    // A picture without width has no usable scale, so this avoids dividing by zero and returns a
    // default ScalaMappa.
    if (larghezza <= 0 || larghezzaNaturale <= 0) return {};
    return {x, y, larghezza / larghezzaNaturale};
}

// The picture's offset is in pixels and is brought to twips, then the scaled position is added:
// offset 10, factor 0.5 and Left 1000 give 150 + 500 = 650.
PosizioneItem SuperficieDaMappa(const ScalaMappa& s, PosizioneItem p) {
    return {float(s.X * 15 + p.Left * s.Fattore), float(s.Y * 15 + p.Top * s.Fattore)};
}

// The exact reverse of SuperficieDaMappa: (650 - 150) / 0.5 is 1000 again. The factor must not be
// zero.
PosizioneItem MappaDaSuperficie(const ScalaMappa& s, PosizioneItem p) {
    return {float((p.Left - s.X * 15) / s.Fattore), float((p.Top - s.Y * 15) / s.Fattore)};
}

// Half the icon is taken off in surface twips before the conversion, so the centring matches the
// icon's size on screen at every scale.
PosizioneItem PosizioneDropSuMappa(const ScalaMappa& s, float x, float y, int latoIcona) {
    return MappaDaSuperficie(s, PosizioneDrop(x, y, latoIcona));
}

PosizioneItem PosizioneDropSuItem(const ScalaMappa& s, float x, float y, int latoIcona,
                                  PosizioneItem bersaglio) {
    const PosizioneItem d = PosizioneDrop(x, y, latoIcona);
    // The drop point is relative to the target item, whose position is already in map twips, so
    // only the scale applies and not the picture's offset. With factor 0.5, a side of 480 and x
    // 300, the shift of 60 becomes 120, and a target at 1000 gives 1120.
    return {float(bersaglio.Left + d.Left / s.Fattore), float(bersaglio.Top + d.Top / s.Fattore)};
}

} // namespace maps
