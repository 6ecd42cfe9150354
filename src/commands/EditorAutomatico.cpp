/*
 * Prepares the choices of a trigger editor, turns them into trigger records, describes those
 * records as grid rows and holds the working copy being edited. The choices depend on each other:
 * the event filters the panels, and event and panel together decide which elements are listed.
 * Each choice carries a number, Dato, that packs its position. For a panel it is the list index
 * times 100 plus the sector, and both CaricaListaSensoriAutomatico and TriggerDaScelte unpack it
 * the same way. ModificaAutomatici works on copies, so the caller's list changes only when Salva
 * runs.
 */
#include "commands/EditorAutomatico.h"

#include "commands/AlberoAutomatico.h"
#include "core/Configurazione.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/ModelloLinks.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace commands {

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Pads with zeros but never cuts: 7 in three digits is "007", while 1234 stays "1234".
QString Cifre(int n, int quante) {
    return QStringLiteral("%1").arg(n, quante, 10, QLatin1Char('0'));
}

// The validity check comes first, so the event table is not asked about a code outside it.
bool IsZona(int codice) {
    return events::IsCodiceValido(codice) && events::CodEvento(codice).EventodiZona;
}

// Panels are numbered from 1. An index of 0, of -1 (every panel) or beyond the list gives a null
// pointer, which callers use to tell that the panel is not there.
const panels::RecordPeriferica* Periferica(int idx) {
    if (idx < 1 || idx > panels::NumPeriferiche || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

// Type -1 marks a slot with no sensor in it.
bool InUso(const panels::RecordSensore& s) {
    return s.NTipo != -1;
}

// An element of kind `tipo` and number `numero`, shown by its description.
void AggiungiElemento(VociAutomatico& voci, const panels::RecordPeriferica& p, int tipo, int numero,
                      int dato) {
    // How `numero` is packed depends on `tipo`, so the two must match. `dato` is what the choice
    // hands back, and it differs from `numero` only in the mixed list of kind 6.
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaTipo(a, tipo, numero);
    voci.push_back({events::GetDescrZona(p, a).trimmed(), dato});
}

void AggiungiElemento(VociAutomatico& voci, const panels::RecordPeriferica& p, int tipo, int numero) {
    AggiungiElemento(voci, p, tipo, numero, numero);
}

// The enabled outputs 1..count of the panel's type.
template <class F> void PerOgniUscita(const panels::RecordPeriferica& p, F&& f) {
    // Slot 0 is unused, hence the size minus 1. A type with 16 outputs and a list of 9 slots gives
    // 1 to 8.
    const int n = std::min<int>(panels::NumTelecomandiTipo(p.tipo), int(p.ListaRele.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (p.ListaRele[i].Abilitato) f(i);
}

void Sensori(VociAutomatico& voci, const panels::RecordPeriferica& p, int settore) {
    // For types 0, 4 and 12 the sector is ignored and every sensor in use is listed.
    const bool perSettore = p.tipo != 0 && p.tipo != 4 && p.tipo != 12;
    const bool senzaAusiliari = panels::IsRuvex(p.tipo);
    for (int j = 1; j <= p.NumSensori && j < p.Sensori.size(); ++j) {
        const panels::RecordSensore& s = p.Sensori[j];
        if (!InUso(s) || (perSettore && s.Settore != settore)) continue;
        // Auxiliary inputs are numbered from PrimoSensoreAusiliare + 1 and have their own list,
        // kind 17, so the comparison is strict.
        if (senzaAusiliari && j > panels::PrimoSensoreAusiliare) continue;
        // Listed by number, description and type, as the installer numbered them on the panel.
        const QString d = panels::GetDescrTipoSensore(p.ServId, p.CodPeriferica, j);
        if (d.isEmpty()) {
            AggiungiElemento(voci, p, 9, j);
            continue;
        }
        voci.push_back({Cifre(j, 3) + QLatin1Char(' ') + d, j});
    }
}

void SensoriSlot(VociAutomatico& voci, const panels::RecordPeriferica& p) {
    for (int k = 1; k < int(p.Slot.size()); ++k) {
        const panels::RecordSlot& slot = p.Slot[k];
        if (slot.Tipo == 0) {
            for (int j = 1; j <= 8; ++j)
                if (InUso(slot.Sensori[j])) AggiungiElemento(voci, p, 7, k * 1000 + j);
        } else if (slot.Tipo == 1) {
            for (int l = 1; l <= 2; ++l)
                for (int m = 1; m <= 2; ++m) {
                    const panels::RecordModulo& modulo = slot.Linee[l].Moduli[m];
                    for (int j = 1; j <= modulo.NumSensori && j < modulo.Sensori.size(); ++j)
                        if (InUso(modulo.Sensori[j]))
                            AggiungiElemento(voci, p, 7, l * 10000 + k * 1000 + m * 100 + j - 100);
                }
        }
    }
}

} // namespace

VociAutomatico CaricaEventiAutomatico() {
    VociAutomatico voci;
    for (int c = 1; c <= events::MaxCodEvento && c < events::CodiciEvento.size(); ++c)
        if (events::CodiciEvento[c].EventoinAttivazione && events::IsEventoAbilitato(c))
            voci.push_back({events::GetDescrEvento(c), c});
    // The stable sort keeps events with the same description in code order.
    std::stable_sort(voci.begin(), voci.end(), [](const VoceAutomatico& a, const VoceAutomatico& b) {
        return QString::compare(a.Testo, b.Testo, Qt::CaseInsensitive) < 0;
    });
    return voci;
}

// Each family of panel types has its own flag in the event record, and the first family that
// matches decides. IsRuvex types are answered by the flag named Morla. A type outside these
// families accepts no event.
bool IsEventoFamigliaPeriferica(int codice, int tipo) {
    if (!events::IsCodiceValido(codice)) return false;
    const events::RecordCodEvento& e = events::CodEvento(codice);
    if (panels::IsRuvex(tipo)) return e.Morla;
    if (panels::IsZentar(tipo)) return e.Zentar;
    if (panels::IsTarvesco(tipo)) return e.Tarvesco;
    if (panels::IsVendrasol(tipo)) return e.Vendrasol;
    if (panels::IsTipo12(tipo)) return e.EventoRF;
    return false;
}

VociAutomatico CaricaPerifericheAutomatico(int codice) {
    // The row for all panels is always first, with Dato 0. TriggerDaScelte relies on its being row
    // 0.
    VociAutomatico voci{{Testo(TestoTutte), 0}};
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        // Only this station's panels are offered, the same limit that applies to loading and
        // saving triggers.
        if (p.ServId != links::WksLocale.IdWKS || !IsEventoFamigliaPeriferica(codice, p.tipo)) continue;
        const QString testo = Cifre(p.CodPeriferica, 3) + QLatin1Char(' ') + p.descrizione;
        if (panels::HaSettori(p.tipo)) {
            // Counts from sector 0 and lists active sectors only. The panel at index 12 with
            // sector 3 gives 1203. The index is the position in the list, not the panel code.
            for (int s = 0; s <= panels::NumSettoriTipo(p.tipo) && s <= panels::MaxSettori; ++s)
                if (p.Settori[s].Attivo)
                    voci.push_back({testo + QLatin1Char(' ') + p.Settori[s].Descrizione, i * 100 + s});
        } else {
            // A panel without sectors gives the same number as sector 0, such as 1200.
            voci.push_back({testo, i * 100});
        }
    }
    return voci;
}

// The panel family is tested before the event code, so the same event can lead to different lists:
// event 24 gives kind 5 on an IsZentar type, 7 on an IsTarvesco type and 6 on a type outside the
// three families tested.
int GetTipoListaSensori(int codice, int tipo) {
    if (panels::IsVendrasol(tipo)) {
        if (core::IsEventoModulo(codice)) return 1;
        if (core::IsEventoLinea(codice)) return 4;
        if (core::IsEventoSlot(codice)) return 3;
        return 2;
    }
    if (panels::IsTarvesco(tipo)) return 7;
    if (panels::IsZentar(tipo)) return codice == 24 || codice == 25 ? 5 : 9;
    if (codice == 27 || codice == 28) return 17;
    if (codice >= 24 && codice <= 26) return 6;
    return 9;
}

VociAutomatico CaricaListaSensoriAutomatico(int codice, int dato) {
    VociAutomatico voci{{Testo(TestoTutte), 0}};
    // 1203 / 100 is index 12, and the sector is used only by the default case. The row for all
    // panels has Dato 0, which finds no panel: the error is logged and the list holds just the row
    // for all elements.
    const panels::RecordPeriferica* pp = Periferica(dato / 100);
    if (!pp) {
        core::LogErrore(0, QStringLiteral("error CaricaListaSensori"));
        return voci;
    }
    const panels::RecordPeriferica& p = *pp;
    switch (GetTipoListaSensori(codice, p.tipo)) {
    // Actuation 2, element 5 is packed as 205. Actuations with index -1 and empty elements are
    // passed over.
    case 1:
        for (int i = 1; i <= p.NumAttuazioni && i < p.Attuazioni.size(); ++i) {
            const panels::RecordAttuazione& a = p.Attuazioni[i];
            if (a.IdxAttuazione == -1) continue;
            for (int j = 1; j <= a.NumElementi && j < a.Elementi.size(); ++j)
                if (!a.Elementi[j].Vuoto) AggiungiElemento(voci, p, 1, i * 100 + j);
        }
        break;
    case 2:
        for (int i = 1; i <= p.NumZone && i < p.Zone.size(); ++i) {
            const panels::RecordZonaElementi& z = p.Zone[i];
            if (z.IdxZona == -1) continue;
            for (int j = 1; j <= z.NumElementi && j < z.Elementi.size(); ++j)
                if (InUso(z.Elementi[j])) AggiungiElemento(voci, p, 2, i * 100 + j);
        }
        break;
    // The number keeps the form with two final digits, but they stay 00 as there is no element
    // below the device: device 3 is 300.
    case 3:
        for (int i = 1; i <= panels::MaxTrasmDevice && i < p.ListaTrasmDevice.size(); ++i)
            if (p.ListaTrasmDevice[i].Abilitato) AggiungiElemento(voci, p, 3, i * 100);
        break;
    case 4:
        PerOgniUscita(p, [&](int i) { AggiungiElemento(voci, p, 4, i * 100); });
        break;
    // Lists the same outputs as kind 4, but numbered plainly: output 3 is 3 here and 300 there.
    case 5:
        PerOgniUscita(p, [&](int i) { AggiungiElemento(voci, p, 5, i); });
        break;
    // Two groups in one list. Outputs are described as kind 5 with their own number, but hand back
    // that number plus MaxTelecomandi, so output 1 cannot be confused with command 1.
    case 6:
        for (int i = 1; i <= panels::MaxTelecomandi; ++i)
            if (p.ListaTelecomandi[i].Abilitato) AggiungiElemento(voci, p, 6, i);
        PerOgniUscita(p, [&](int i) { AggiungiElemento(voci, p, 5, i, i + panels::MaxTelecomandi); });
        break;
    case 7:
        SensoriSlot(voci, p);
        break;
    case 17:
        if (p.IngressiAusiliari)
            for (int i = 1; i <= panels::MaxAusiliari; ++i)
                if (p.Ausiliare[i].Abilitato)
                    AggiungiElemento(voci, p, 17, panels::PrimoSensoreAusiliare + i);
        break;
    default:
        Sensori(voci, p, dato % 100);
        break;
    }
    return voci;
}

panels::RecordAutomatico TriggerDaScelte(int codice, int rigaPeriferica, const VoceAutomatico& periferica,
                                         int rigaSensore, const VoceAutomatico& sensore) {
    panels::RecordAutomatico t;
    t.TipoEvento = codice;
    // Row 0 means all panels, and a negative row, nothing selected, is treated alike. Code 0 is
    // what later reads as "all".
    if (rigaPeriferica <= 0) {
        t.IdxPeriferica = -1;
        t.CodPeriferica = 0;
        t.Settore = 0;
    } else {
        t.IdxPeriferica = periferica.Dato / 100;
        t.Settore = periferica.Dato % 100;
        const panels::RecordPeriferica* p = Periferica(t.IdxPeriferica);
        // If the panel is no longer in the list, its code is taken from the text of the choice,
        // which begins with three digits: "012 ..." gives 12.
        t.CodPeriferica = p ? p->CodPeriferica : periferica.Testo.left(3).toInt();
    }
    t.PerTutteLeZone = false;
    // The address starts from a known state, because events that concern no zone and rows with no
    // selection leave it as it is.
    panelcomm::InitIndirizzoElemento(t.Elemento);
    if (IsZona(codice)) {
        // An element means nothing without its panel, so a trigger for all panels also covers all
        // elements, whatever row is selected. A negative sensor row on a chosen panel sets neither
        // the flag nor an address.
        if (t.CodPeriferica == 0 || rigaSensore == 0) {
            t.PerTutteLeZone = true;
        } else if (rigaSensore > 0) {
            const panels::RecordPeriferica* p = Periferica(t.IdxPeriferica);
            panelcomm::IndirizzoElementoDaEvento(t.Elemento, p ? p->tipo : 0, codice, sensore.Dato);
        }
    }
    return t;
}

QString GetDescrPerifericaAutomatico(int idx, int cod, int settore) {
    // These two codes are handled before the lookup because they name no single panel: 0 is all of
    // them and -1 gives an empty text.
    if (cod == 0) return Testo(TestoTutte);
    if (cod == -1) return {};
    const QString c = Cifre(cod, 3);
    const panels::RecordPeriferica* p = Periferica(idx);
    if (!p) return c + QLatin1Char(' ') + Testo(TestoNonTrovato);
    // The sector appears only from 1 up: panel 12, sector 3 begins with "012-03", while sector 0
    // gives just "012" and the panel's description.
    if (panels::HaSettori(p->tipo) && settore > 0 && settore <= panels::MaxSettori)
        return c + QLatin1Char('-') + Cifre(settore, 2) + QLatin1Char(' ') + p->descrizione +
               QLatin1Char(' ') + p->Settori[settore].Descrizione;
    return c + QLatin1Char(' ') + p->descrizione;
}

QString GetDescrElementoAutomatico(int idx, const panels::IndirizzoElemento& a) {
    // As with panel codes, 0 stands for all and -1 for none. If the panel is gone, the element
    // number is still shown in five digits, followed by the not-found text.
    if (a.Numero == 0) return Testo(TestoTutte);
    if (a.Numero == -1) return {};
    if (const panels::RecordPeriferica* p = Periferica(idx)) return events::GetDescrZona(*p, a);
    return Cifre(a.Numero, 5) + QLatin1Char(' ') + Testo(TestoNonTrovato);
}

QStringList TestiRigaAutomatico(int indice, const panels::RecordAutomatico& t, bool camera) {
    QStringList c;
    c << QLatin1Char(' ') + QString::number(indice);
    if (camera) {
        c << (t.AttivaPreset ? Cifre(t.NumPreset, 3) : QStringLiteral("---"))
          << (t.AttivaVideoRegistrato ? Cifre(t.NumSecondi, 3) : QStringLiteral("---"))
          << (t.AttivaSalvaFrame ? QStringLiteral("F") : QStringLiteral("-"));
    } else {
        // Three empty texts keep the event, panel and element in the same columns as in the camera
        // grid.
        c << QString() << QString() << QString();
    }
    c << events::GetDescrEvento(t.TipoEvento)
      << GetDescrPerifericaAutomatico(t.IdxPeriferica, t.CodPeriferica, t.Settore);
    // An all-elements trigger reads as such whatever number its element kept.
    c << (!IsZona(t.TipoEvento) ? QString()
          : t.PerTutteLeZone    ? Testo(TestoTutte)
                                : GetDescrElementoAutomatico(t.IdxPeriferica, t.Elemento));
    return c;
}

// One width for each of the seven texts of TestiRigaAutomatico. Without a camera, columns 1 to 3
// shrink to width 1, as their texts are empty.
int LarghezzaColonnaAutomatico(int colonna, bool camera) {
    static constexpr int camere[ColonneGridAuto] = {1, 400, 400, 200, 2000, 3400, 3400};
    static constexpr int altre[ColonneGridAuto] = {1, 1, 1, 1, 2000, 3000, 3100};
    if (colonna < 0 || colonna >= ColonneGridAuto) return 0;
    return camera ? camere[colonna] : altre[colonna];
}

void ModificaAutomatici::Inizia(const panels::ListaAutomatici& lista, int numero, bool camera) {
    ModoTelecameraAutomatico = camera;
    // The count is held within the list, whose slot 0 is unused: a count of 9 with 5 slots becomes
    // 4.
    NumAutomaticiModifica = std::clamp<int>(numero, 0, int(lista.size()) - 1);
    panels::DimensionaLista(ListaAutomaticiModifica, NumAutomaticiModifica + 1);
    for (int i = 1; i <= NumAutomaticiModifica; ++i)
        panels::CopiaRecordAutomatico(ListaAutomaticiModifica[i], lista[i]);
    // The panels of the rows as this station knows them now.
    RisolviPerifericheAutomatico(ListaAutomaticiModifica, NumAutomaticiModifica);
}

// The list always has one slot more than the count. The returned number is the new row's index,
// usable with Trigger and Togli.
int ModificaAutomatici::Aggiungi(const panels::RecordAutomatico& t) {
    ++NumAutomaticiModifica;
    ListaAutomaticiModifica.resize(NumAutomaticiModifica + 1);
    panels::CopiaRecordAutomatico(ListaAutomaticiModifica[NumAutomaticiModifica], t);
    return NumAutomaticiModifica;
}

// The row is only marked with event -1, not taken out, so the indices of the other rows stay
// valid. Removing it again returns false.
bool ModificaAutomatici::Togli(int indice) {
    panels::RecordAutomatico* t = Trigger(indice);
    if (!t || t->TipoEvento == -1) return false;
    t->TipoEvento = -1;
    return true;
}

// The pointer leads into the working list. Do not keep it across Aggiungi or Inizia, which resize
// that list.
panels::RecordAutomatico* ModificaAutomatici::Trigger(int indice) {
    if (indice < 1 || indice > NumAutomaticiModifica) return nullptr;
    return &ListaAutomaticiModifica[indice];
}

// Rows marked as removed are passed on and counted too, so whoever receives the list must expect
// triggers with event -1.
void ModificaAutomatici::Salva(panels::ListaAutomatici& lista, int& numero) const {
    numero = NumAutomaticiModifica;
    panels::DimensionaLista(lista, NumAutomaticiModifica + 1);
    for (int i = 1; i <= NumAutomaticiModifica; ++i)
        panels::CopiaRecordAutomatico(lista[i], ListaAutomaticiModifica[i]);
}

} // namespace commands
