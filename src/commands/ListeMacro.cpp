/*
 * Builds the three choice lists for a macro item: the commands, the destinations of a command, and
 * the elements within a destination. The lists depend on each other from the inside out: a command
 * is offered only if it has a destination, and a panel or sector is a destination only if it has
 * an element the command can act on. Nothing is cached, so every call reads the current device and
 * panel lists again. Each row carries a number that packs its position, such as panel and sector,
 * into one int.
 */
#include "commands/ListeMacro.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/CatalogoComandi.h"
#include "events/ServiziEventi.h"
#include "links/ModelloLinks.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace commands {

namespace {

int Proprio() {
    return links::WksLocale.IdWKS;
}

// Pads with zeros but never cuts: Cifre(7, 3) gives "007" and Cifre(1234, 3) gives "1234".
QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

// Positions count from 1 and are held against both the count and the real size; outside them the
// result is nullptr. The pointer leads into the list itself, so do not keep it across a reload.
const panels::RecordPeriferica* Pannello(int idx) {
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

// Either field at -1 is enough to leave the sensor out.
bool Rimosso(const panels::RecordSensore& s) {
    return s.NTipo == -1 || s.NumSensore == -1;
}

// A sensor of the chosen sector. A panel without sectors offers every sensor whatever sector the
// list was asked for, so the check and the list always agree.
bool NelSettore(const panels::RecordPeriferica& p, const panels::RecordSensore& s, int settore) {
    return !panels::HaSettori(p.tipo) || s.Settore == settore;
}

} // namespace

QVector<VoceListaMacro> RigheComandiMacro() {
    QVector<VoceListaMacro> righe;
    for (int id = 1; id <= MaxIdComando; ++id) {
        const RecordComando* c = ComandoCatalogo(id);
        // The destination test stands last because it builds the command's complete destination
        // list just to see whether it is empty.
        if (!c || !c->ComandoinMacro || !IsComandoInstallato(id) || !HaDestinazioniComando(id)) continue;
        righe.append({platform::TestiLingua::Istanza().Testo(c->NumLang), id});
    }
    // Stable, so commands with the same text stay in the order of their ids.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const VoceListaMacro& a, const VoceListaMacro& b) { return a.Testo < b.Testo; });
    return righe;
}

// Yes is -1 and no is 0: test the result for nonzero, never against 1. CheckListaSensoriEmpty
// follows the same convention.
int HaDestinazioniComando(int idComando) {
    return RigheDestinazioniMacro(idComando).isEmpty() ? 0 : -1;
}

QVector<VoceListaMacro> RigheDestinazioniMacro(int idComando) {
    QVector<VoceListaMacro> righe;
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c) return righe;
    const int proprio = Proprio();
    switch (c->TipoComando) {
    case ComandoTelecamera:
        // The text shows the camera's own id, but the data holds its position in the list: channel
        // 7 of the camera at position 3 is 307. Devices of other stations are skipped, here and in
        // the cases below.
        for (int s = 1; s <= actuators::NumCamere; ++s) {
            const actuators::RecordCamera* cam = actuators::Camera(s);
            if (!cam || cam->IdWks != proprio) continue;
            for (int n = 1; n <= cam->NumCanali && n < cam->Canali.size(); ++n)
                if (cam->Canali[n].Abilitato)
                    righe.append({Cifre(cam->idCamera, 2) + QLatin1Char('-') + Cifre(n, 2) +
                                      QLatin1Char(' ') + cam->Canali[n].Descrizione,
                                  s * 100 + n});
        }
        break;
    case ComandoRelay:
        for (int card = 1; card <= actuators::NumSchedeRelay; ++card) {
            const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(card);
            if (!s || s->IdWks != proprio) continue;
            // Relays get three digits where channels and tape commands get two: relay 15 on the
            // card at position 2 is 2015.
            for (int r = 1; r <= s->NumRelayScheda && r < s->Relays.size(); ++r)
                if (s->Relays[r].abilitato)
                    righe.append({Cifre(s->iddulvo, 2) + QLatin1Char('-') + Cifre(r, 3) + QLatin1Char(' ') +
                                      s->Relays[r].Descrizione,
                                  card * 1000 + r});
        }
        break;
    case ComandoTape:
        for (int pos = 1; pos <= actuators::NumTape; ++pos) {
            const actuators::RecordVideoTape* t = actuators::Tape(pos);
            if (!t || t->IdWks != proprio) continue;
            for (int n = 1; n <= t->NumComandi && n < t->Comandi.size(); ++n)
                if (t->Comandi[n].Abilitato)
                    righe.append({Cifre(t->idTape, 2) + QLatin1Char('-') + Cifre(n, 2) + QLatin1Char(' ') +
                                      t->Comandi[n].Descrizione,
                                  pos * 100 + n});
        }
        break;
    case ComandoShell:
        for (int pos = 1; pos <= actuators::NumCmdShell; ++pos) {
            const actuators::RecordCmdShell* s = actuators::CmdShell(pos);
            if (s && s->IdWks == proprio && s->Abilitato)
                righe.append({Cifre(s->IdShell, 4) + QLatin1Char(' ') + s->Descrizione, pos});
        }
        break;
    // Panel and element commands arrive here. The data is the panel's position times 100 plus the
    // sector: sector 2 of panel 4 is 402.
    default:
        for (int idx = 1; idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size(); ++idx) {
            const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
            if (p.ServId != proprio || !IsComandoPerPeriferica(idx, idComando)) continue;
            const QString nome = Cifre(p.CodPeriferica, 3) + QLatin1Char(' ') + p.descrizione;
            // Without sectors the panel gives one row, with sector 0 in the data, and it too
            // appears only if the command finds something to act on.
            if (!panels::HaSettori(p.tipo)) {
                if (CheckListaSensoriEmpty(idx, 0, idComando)) righe.append({nome, idx * 100});
                continue;
            }
            // Starts at sector 0 and ends at the smaller of the type's sector count and
            // MaxSettori. Inactive sectors and those with no fitting element are left out.
            for (int s = 0; s <= panels::NumSettoriTipo(p.tipo) && s <= panels::MaxSettori; ++s)
                if (p.Settori[s].Attivo && CheckListaSensoriEmpty(idx, s, idComando))
                    righe.append({nome + QLatin1Char(' ') + p.Settori[s].Descrizione, idx * 100 + s});
        }
        break;
    }
    return righe;
}

// Despite the name, nonzero means there is something to offer. A command with TipoZona 0 needs no
// element, so it gets -1 without a list being built.
int CheckListaSensoriEmpty(int idxPeriferica, int settore, int idComando) {
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c) return 0;
    if (c->TipoZona == 0) return -1;
    return RigheSensoriMacro(idComando, idxPeriferica, settore).isEmpty() ? 0 : -1;
}

QVector<VoceListaMacro> RigheSensoriMacro(int idComando, int idxPeriferica, int settore) {
    QVector<VoceListaMacro> righe;
    const RecordComando* c = ComandoCatalogo(idComando);
    const panels::RecordPeriferica* p = Pannello(idxPeriferica);
    if (!c || !p) return righe;
    const bool vendrasol = panels::IsVendrasol(p->tipo), tarvesco = panels::IsTarvesco(p->tipo);
    // Kind 9 is the general sensor kind of the catalogue. Vendrasol and Tarvesco keep their
    // sensors in zones and slots, so there it becomes 2 or 7 and takes the matching case below.
    int tipo = c->TipoZona;
    if (tipo == 9 && vendrasol) tipo = 2;
    if (tipo == 9 && tarvesco) tipo = 7;
    // The element number and the row's data are separate because case 6 needs them to differ. An
    // element whose address cannot be formed keeps Tipo -1 and is dropped.
    const auto aggiungi = [&](int tipoElemento, int numero, int dato) {
        panels::IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaTipo(a, tipoElemento, numero);
        if (a.Tipo == -1) return;
        righe.append({events::GetDescrZona(*p, a), dato});
    };
    // The output list counts from 1, so its last index is size less 1. For an empty list this
    // gives -1 and the loops over outputs do not run.
    const int uscite = std::min<int>(panels::NumTelecomandiTipo(p->tipo), int(p->ListaRele.size()) - 1);
    // Actuations and zones are numbered by their position in the panel's lists, as the output
    // window, the item picker, the trigger editor and the element descriptions number them.
    switch (tipo) {
    // Position and element are packed together: element 12 of actuation 3 is 312. Kind 2 does the
    // same with zones.
    case 1:
        if (!vendrasol) break;
        for (int i = 1; i <= p->NumAttuazioni && i < p->Attuazioni.size(); ++i) {
            const panels::RecordAttuazione& att = p->Attuazioni[i];
            if (att.IdxAttuazione == -1) continue;
            for (int e = 1; e <= att.NumElementi && e < att.Elementi.size(); ++e)
                if (!att.Elementi[e].Vuoto) aggiungi(1, i * 100 + e, i * 100 + e);
        }
        break;
    case 2:
        if (!vendrasol) break;
        for (int i = 1; i <= p->NumZone && i < p->Zone.size(); ++i) {
            const panels::RecordZonaElementi& z = p->Zone[i];
            if (z.IdxZona == -1) continue;
            for (int e = 1; e <= z.NumElementi && e < z.Elementi.size(); ++e)
                if (!Rimosso(z.Elementi[e])) aggiungi(2, i * 100 + e, i * 100 + e);
        }
        break;
    case 3:
        if (!vendrasol) break;
        for (int d = 1; d <= 99 && d < p->ListaTrasmDevice.size(); ++d)
            if (p->ListaTrasmDevice[d].Abilitato) aggiungi(3, d * 100, d * 100);
        break;
    case 4:
        if (!vendrasol) break;
        for (int o = 1; o <= uscite; ++o)
            if (p->ListaRele[o].Abilitato) aggiungi(4, o * 100, o * 100);
        break;
    // Addresses the zone as a whole, so the last two digits stay 0: zone 3 is 300, where kind 2
    // would give 301 for its first element.
    case 19:
        if (!vendrasol) break;
        for (int i = 1; i <= p->NumZone && i < p->Zone.size(); ++i)
            if (p->Zone[i].IdxZona != -1) aggiungi(19, i * 100, i * 100);
        break;
    case 5:
        for (int o = 1; o <= uscite; ++o)
            if (p->ListaRele[o].Abilitato) aggiungi(5, o, o);
        break;
    // Offers remote commands and outputs in one list. Output 3 gets data 8 but keeps 3 in its
    // address; the shift by 5 holds the two groups apart as long as MaxTelecomandi is not above 5.
    case 6:
        for (int t = 1; t <= panels::MaxTelecomandi; ++t)
            if (p->ListaTelecomandi[t].Abilitato) aggiungi(6, t, t);
        for (int o = 1; o <= uscite; ++o)
            if (p->ListaRele[o].Abilitato) aggiungi(5, o, o + 5);
        break;
    case 7:
    case 8:
        if (!tarvesco) break;
        for (int s = 1; s <= p->NumSlot && s < p->Slot.size(); ++s) {
            const panels::RecordSlot& slot = p->Slot[s];
            if (slot.Tipo == 0) {
                for (int i = 1; i <= 8; ++i)
                    if (!Rimosso(slot.Sensori[i])) aggiungi(8, s * 1000 + i, s * 1000 + i);
            } else if (slot.Tipo == 1) {
                for (int l = 1; l <= 2; ++l)
                    for (int m = 1; m <= 2; ++m) {
                        const panels::RecordModulo& mod = slot.Linee[l].Moduli[m];
                        for (int i = 1; i <= mod.NumSensori && i < mod.Sensori.size(); ++i) {
                            const int n = l * 10000 + s * 1000 + (m - 1) * 100 + i;
                            if (!Rimosso(mod.Sensori[i])) aggiungi(7, n, n);
                        }
                    }
            }
        }
        break;
    // The only case that looks at `settore`. The command's own kind is passed on, so the address
    // keeps it.
    default:
        for (int i = 1; i <= p->NumSensori && i < p->Sensori.size(); ++i) {
            if (Rimosso(p->Sensori[i]) || !NelSettore(*p, p->Sensori[i], settore)) continue;
            // Leaves the loop instead of skipping, since the numbers only rise: on a Ruvex panel
            // 140 is the last sensor that can be listed.
            if (panels::IsRuvex(p->tipo) && i > 140) break;
            aggiungi(tipo, i, i);
        }
        break;
    }
    return righe;
}

} // namespace commands
