/*
 * Runs the two windows that exclude or include parts of an on-line panel: one lists its zones, the
 * other goes from slot to line to the channels or sensors of that line. The window's key and its
 * include choice must be set before it is loaded. In the slot window each choice reloads the lists
 * below it, from LoadListaSlot down to LoadListaZMS. Confirming queues commands under the current
 * operator and the link's origin, then closes the window.
 */
#include "commands/Esclusioni.h"

#include "commands/ComandiManuali.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace commands {

bool EsclusioneAperta = false;
bool PEsclusioneAperta = false;
StatoPEsclusione PEsclusione;

namespace {

// Opening and closing a window leave these two choices alone, so whoever opens one must set its
// choice each time or the last one applies.
bool includiZone = false;
bool includiSlot = false;
QVector<RigaLista> listaZone;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QString Due(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Turns an on-line key into an index of ListaPeriferiche. 0 means no panel, which Periferica then
// answers with nullptr, so callers can chain the two without a check between them.
int IdxKey(int key) {
    if (!panelcomm::IsKeyValida(key)) return 0;
    const int idx = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size() ? idx : 0;
}

const panels::RecordPeriferica* Periferica(int idx) {
    return idx > 0 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

const panels::RecordSlot* SlotDi(int idx, int slot) {
    const panels::RecordPeriferica* p = Periferica(idx);
    if (!p || slot < 1 || slot > p->NumSlot || slot >= p->Slot.size()) return nullptr;
    return &p->Slot[slot];
}

// Lines are read only from slots of type 1, and the line number must be 1 or 2; anything else
// gives nullptr.
const panels::RecordLinea* LineaDi(int idx, int slot, int linea) {
    const panels::RecordSlot* s = SlotDi(idx, slot);
    if (!s || s->Tipo != 1 || linea < 1 || linea > 2) return nullptr;
    return &s->Linee[static_cast<size_t>(linea)];
}

QString NomeKey(int key) {
    return panelcomm::IsKeyValida(key) ? panelcomm::ListaCentraliOnLine[key].Descrizione : QString();
}

bool IsZentarKey(int key) {
    const panels::RecordPeriferica* p = Periferica(IdxKey(key));
    return p && panels::IsZentar(p->tipo);
}

// Command 6 toggles a zone of a Ruvex panel: an inclusion is sent only for a zone it reports excluded.
bool DaInviare(int key, int zona) {
    return !includiZone || panelcomm::IsEventoZonaUguale(key, EventoZonaEsclusa, zona);
}

void Accoda(int key, int comando, int numero) {
    events::NuovoComandoInCoda(key, comando, numero, true, operators::OperatoreCorrente.CodOperatore,
                               links::GetOrigineComando(key));
}

} // namespace

// ---- zone window ------------------------------------------------------------------------------

void SetIncludiEsclusione(bool includi) {
    includiZone = includi;
}
bool IncludiEsclusione() {
    return includiZone;
}

QVector<RigaLista> RigheZoneEsclusione(int key) {
    QVector<RigaLista> righe;
    const panels::RecordPeriferica* p = Periferica(IdxKey(key));
    if (!p) return righe;
    const bool settori = panels::HaSettori(p->tipo);
    // The key can be used as an index here without another check, because a panel was found
    // through IdxKey and that requires a valid key.
    const int settore = panelcomm::ListaCentraliOnLine[key].NumSettore;
    // The lowest of three limits counts: 50 sensors stored, 64 allowed by the type and an array of
    // 41 entries give zones 1 to 40.
    const int massimo = std::min(
        {p->NumSensori, panels::MaxNumSensoreTipo(p->tipo), static_cast<int>(p->Sensori.size()) - 1});
    for (int n = 1; n <= massimo; ++n) {
        const panels::RecordSensore& s = p->Sensori[n];
        // Skipped sensors leave gaps, so a row's position is not its zone number; the number
        // travels in the row's Dato.
        if (s.NTipo == -1 || (settori && s.Settore != settore)) continue;
        righe.append({QStringLiteral(" %1 %2").arg(n).arg(s.Descrizione), n, false});
    }
    return righe;
}

void CaricaEsclusione() {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    // Loading again while open first takes back the earlier activation, so each PushFinestraAttiva
    // stays paired with one RiattivaFinestraSotto.
    if (EsclusioneAperta) s.RiattivaFinestraSotto(CodiceFinestraEsclusione);
    s.ImpostaFinestraPrincipaleAttiva(false);
    EsclusioneAperta = true;
    s.PushFinestraAttiva(CodiceFinestraEsclusione, KeyEsclusione);
    listaZone = RigheZoneEsclusione(KeyEsclusione);
    // The first zone starts selected, so confirming at once acts on it.
    if (!listaZone.isEmpty()) listaZone[0].Selezionata = true;
}

QString CaptionEsclusione() {
    return Testo(includiZone ? 604 : 250) + QLatin1Char(' ') + NomeKey(KeyEsclusione);
}

int TestoEscludiButton() {
    return includiZone ? 572 : 251;
}

QVector<RigaLista>& ListaZoneEsclusione() {
    return listaZone;
}

void EscludiButton() {
    const int key = KeyEsclusione;
    if (IsZentarKey(key)) {
        // Zentar panels get one command per selected zone, 9 to include and 8 to exclude, with
        // zones counted from 0: zone 5 goes out as 4. The reported state is not consulted here,
        // unlike in the branch below.
        for (const RigaLista& r : listaZone)
            if (r.Selezionata) Accoda(key, includiZone ? 9 : 8, r.Dato - 1);
    } else if (std::any_of(listaZone.begin(), listaZone.end(),
                           [key](const RigaLista& r) { return r.Selezionata && DaInviare(key, r.Dato); })) {
        Accoda(key, 6, 0); // the queue takes the zones from this window's selection
    }
    // Must come after the queueing: it empties the list, and PrendiZoneSelezionate returns nothing
    // once the window is closed.
    ScaricaEsclusione();
}

void ScaricaEsclusione() {
    // A second call must do nothing, or it would reactivate the window below once too often.
    if (!EsclusioneAperta) return;
    operators::ServiziOperatori& s = operators::serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(true);
    EsclusioneAperta = false;
    listaZone.clear();
    s.RiattivaFinestraSotto(CodiceFinestraEsclusione);
}

// Hands the selection over once. Every row is deselected, also those DaInviare holds back, so a
// repeated call returns nothing. When including with zones 3 and 7 selected and only 7 reported
// excluded, the result is 7 alone.
QVector<int> PrendiZoneSelezionate(int key) {
    QVector<int> zone;
    if (!EsclusioneAperta || key != KeyEsclusione) return zone;
    for (RigaLista& r : listaZone) {
        if (r.Selezionata && DaInviare(key, r.Dato)) zone.append(r.Dato);
        r.Selezionata = false;
    }
    return zone;
}

// ---- slot-panel window ------------------------------------------------------------------------

void SetIncludiPEsclusione(bool includi) {
    includiSlot = includi;
}

void CaricaPEsclusione() {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    if (PEsclusioneAperta) s.RiattivaFinestraSotto(CodiceFinestraPEsclusione);
    s.ImpostaFinestraPrincipaleAttiva(false);
    PEsclusioneAperta = true;
    s.PushFinestraAttiva(CodiceFinestraPEsclusione, KeyPEsclusione);
    const int zms = PEsclusione.Zms;
    PEsclusione = StatoPEsclusione{};
    PEsclusione.Zms = zms; // the option chosen last time stays; Modulo1 at the first load
    // Must be set before LoadListaSlot, which finds the panel through it.
    PEsclusione.IdxPeriferica = IdxKey(KeyPEsclusione);
    LoadListaSlot();
}

QString CaptionPEsclusione() {
    return Testo(includiSlot ? 604 : 250) + QLatin1Char(' ') + NomeKey(KeyPEsclusione);
}

int TestoPEscludiButton() {
    return includiSlot ? 572 : 251;
}

void LoadListaSlot() {
    StatoPEsclusione& st = PEsclusione;
    st.Slot_.clear();
    const panels::RecordPeriferica* p = Periferica(st.IdxPeriferica);
    for (int n = 1; p && n <= p->NumSlot && n < p->Slot.size(); ++n) {
        const panels::RecordSlot& s = p->Slot[n];
        // Other slot types are left out, so row 0 may well be slot 3; ClickSlot therefore takes
        // the number from Dato.
        if (s.Tipo != 1) continue;
        const QString descrizione =
            s.descrizione.isEmpty() ? QStringLiteral("Slot %1").arg(n) : s.descrizione;
        st.Slot_.append({s.CodEprom + QLatin1Char(' ') + descrizione, n, false});
    }
    st.SlotVisibili = !st.Slot_.isEmpty();
    if (!st.SlotVisibili) {
        // With no slot to show, everything below is emptied too, and the zeros keep PEscludiButton
        // from queueing anything.
        st.Slot = st.Linea = 0;
        st.Linee.clear();
        st.Zone.clear();
        st.LineeVisibili = false;
        return;
    }
    // Choosing the first row also fills the lines and the zones, so the window opens with a
    // complete path selected.
    ClickSlot(0);
}

void ClickSlot(int riga) {
    StatoPEsclusione& st = PEsclusione;
    if (riga < 0 || riga >= st.Slot_.size()) return;
    for (int i = 0; i < st.Slot_.size(); ++i)
        st.Slot_[i].Selezionata = i == riga;
    st.Slot = st.Slot_[riga].Dato;
    LoadListaLinee();
}

void LoadListaLinee() {
    StatoPEsclusione& st = PEsclusione;
    // Emptied before the slot is looked up, so no rows of the previous slot remain if this one has
    // no lines.
    st.Linee.clear();
    st.Zone.clear();
    const panels::RecordSlot* s = SlotDi(st.IdxPeriferica, st.Slot);
    st.LineeVisibili = s && s->Tipo == 1;
    if (!st.LineeVisibili) {
        st.Linea = 0;
        return;
    }
    for (int l = 1; l <= 2; ++l) {
        const QString& d = s->Linee[static_cast<size_t>(l)].descrizione;
        st.Linee.append({d.isEmpty() ? Testo(487) + QLatin1Char(' ') + QString::number(l) : d, l, false});
    }
    ClickLinea(0);
}

void ClickLinea(int riga) {
    StatoPEsclusione& st = PEsclusione;
    if (riga < 0 || riga >= st.Linee.size()) return;
    for (int i = 0; i < st.Linee.size(); ++i)
        st.Linee[i].Selezionata = i == riga;
    st.Linea = riga + 1;
    LoadListaZMS();
}

void ClickZms(int zms) {
    // Relies on Canali being the lowest and Modulo2 the highest of the options. A refused value
    // leaves option and list unchanged.
    if (zms < Canali || zms > Modulo2) return;
    PEsclusione.Zms = zms;
    LoadListaZMS();
}

void LoadListaZMS() {
    StatoPEsclusione& st = PEsclusione;
    if (st.Linea == 0) {
        st.Zone.clear();
        return;
    }
    // Outside Canali the option itself is passed as the module number, which LoadListaSensoriSlot
    // accepts only as 1 or 2.
    st.Zone = st.Zms == Canali ? LoadListaZone(st.IdxPeriferica, st.Slot, st.Linea)
                               : LoadListaSensoriSlot(st.IdxPeriferica, st.Slot, st.Linea, st.Zms);
}

QVector<RigaLista> LoadListaZone(int idxPeriferica, int slot, int linea) {
    QVector<RigaLista> righe;
    const panels::RecordLinea* l = LineaDi(idxPeriferica, slot, linea);
    // NumZone is converted to a number, and a value that does not convert counts as 0. All
    // channels then get the general name.
    const int canali = l ? std::min(l->NumZone.toInt(), static_cast<int>(l->Zone.size()) - 1) : 0;
    // Every channel up to MaxNumZonaLinea is listed, even if the line is not found. One without a
    // name shows text 484 and its number, such as "03".
    for (int i = 1; i <= panels::MaxNumZonaLinea; ++i) {
        const QString d = i <= canali ? l->Zone[i] : QString();
        righe.append({d.isEmpty() ? Testo(484) + QLatin1Char(' ') + Due(i) : d, i, false});
    }
    return righe;
}

QVector<RigaLista> LoadListaSensoriSlot(int idxPeriferica, int slot, int linea, int modulo) {
    QVector<RigaLista> righe;
    try {
        const panels::RecordLinea* l = LineaDi(idxPeriferica, slot, linea);
        if (!l || modulo < 1 || modulo > 2) return righe;
        const panels::RecordModulo& m = l->Moduli[static_cast<size_t>(modulo)];
        // The cap of 99 keeps the point within its two digits of NumeroElementoSlot; 100 would run
        // into the next part.
        const int massimo = std::min({m.NumSensori, 99, static_cast<int>(m.Sensori.size()) - 1});
        for (int i = 1; i <= massimo; ++i) {
            if (m.Sensori[i].NTipo == -1) continue;
            righe.append({Due(i) + QLatin1Char(' ') + m.Sensori[i].Descrizione, i, false});
        }
        // The first sensor starts selected, whereas LoadListaZone selects no channel, so there the
        // operator has to pick one.
        if (!righe.isEmpty()) righe[0].Selezionata = true;
    } catch (...) {
        // After an exception the rows gathered so far are still returned.
        core::LogErrore(0, QStringLiteral("error LoadListaSensoriSlot"));
    }
    return righe;
}

int NumeroElementoSlot(int linea, int slot, int zms, int punto) {
    const int parte = zms == Canali ? 2 : zms == Modulo1 ? 0 : 1;
    return linea * 10000 + slot * 1000 + parte * 100 + punto;
}

void PEscludiButton() {
    const StatoPEsclusione& st = PEsclusione;
    const int key = KeyPEsclusione;
    const bool canali = st.Zms == Canali;
    // Channels use 26 to exclude and 27 to include, module sensors 16 and 17.
    const int comando = canali ? (includiSlot ? 27 : 26) : (includiSlot ? 17 : 16);
    if (st.Linea >= 1 && st.Slot >= 1)
        for (const RigaLista& r : st.Zone)
            if (r.Selezionata) Accoda(key, comando, NumeroElementoSlot(st.Linea, st.Slot, st.Zms, r.Dato));
    ScaricaPEsclusione();
}

// PEsclusione is left as it is, which lets the next load find the last Zms.
void ScaricaPEsclusione() {
    if (!PEsclusioneAperta) return;
    operators::ServiziOperatori& s = operators::serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(true);
    PEsclusioneAperta = false;
    s.RiattivaFinestraSotto(CodiceFinestraPEsclusione);
}

// Clears the state directly, without telling the operator services that a window has closed.
void ResetEsclusioni() {
    EsclusioneAperta = PEsclusioneAperta = false;
    includiZone = includiSlot = false;
    listaZone.clear();
    PEsclusione = StatoPEsclusione{};
}

} // namespace commands
