/*
 * Computes icon sizes and grid places, relay labels and list rows, and checks numbers typed into
 * fields. Placement takes its steps and margins from MisureDimIcone, while labels and rows read
 * the cards through SchedaRelay. The panel state kept here returns to its starting values in
 * ResetPannelli.
 */
#include "actuators/PannelloIcone.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"

#include <algorithm>

namespace actuators {

QVector<RecordIconaPannello> IconePannelloRelay{RecordIconaPannello{}};
int NumIconePannelloRelay = 0;
int IconaRelaySelezionata = 0;
bool PannelloRelayAperto = false;
bool ClickSchedaReleAperta = false;

std::optional<MisureIcone> MisureDimIcone(int dimIcone) {
    static constexpr int posa[] = {480, 400, 320, 240};
    static constexpr int icona[] = {480, 320, 240, 160};
    static constexpr int destra[] = {60, 90, 130, 150};
    static constexpr int giu[] = {150, 170, 190, 210};
    static constexpr int margine[] = {960, 1200, 960, 720};
    static constexpr int spostaEtichetta[] = {225, 210, 200, 180};
    static constexpr int larghezza[] = {950, 800, 700, 600};
    static constexpr int font[] = {7, 6, 6, 5};
    if (dimIcone < 0 || dimIcone > 3) return std::nullopt;
    // Each step is a gap plus this size: setting 1 gives 90 + 400 = 490 to the right and 170 + 400
    // = 570 down, with a bottom reserve of 1200 and a label offset of 410.
    const int p = posa[dimIcone];
    return MisureIcone{icona[dimIcone], destra[dimIcone] + p, giu[dimIcone] + p,         margine[dimIcone],
                       3 * p,           p + p / 40,           spostaEtichetta[dimIcone], larghezza[dimIcone],
                       font[dimIcone]};
}

void SeEsisteCambiaLeftTop(QVector<RecordIconaPannello>& icone, int n, double larghezza, double altezza,
                           int dimIcone) {
    const auto m = MisureDimIcone(dimIcone);
    if (!m || n <= 1 || n >= icone.size()) return;
    RecordIconaPannello& nuova = icone[n];
    const double partenza = nuova.Left;
    // With setting 0 and icons at Left 0 and 540, a new icon at 0 moves to 540 and then to 1080.
    // Positions are compared exactly, so icons that overlap only in part are not noticed.
    for (int i = 1; i < n; ++i) {
        const RecordIconaPannello& altra = icone[i];
        if (altra.Left != nuova.Left || altra.Top != nuova.Top) continue;
        if (nuova.Left < larghezza - m->MargineDestro) {
            nuova.Left = altra.Left + m->PassoDestra;
        } else if (nuova.Top < altezza - m->RiservaBasso) {
            nuova.Left = partenza;
            nuova.Top = altra.Top + m->PassoGiu;
            i = 0; // the scan starts again from icon 1
        } else {
            // No room to the right or below: the icon stays on top of the other one.
            return;
        }
    }
}

QString EtichettaRelay(int card, int relay) {
    const RecordSchedaRelay* s = SchedaRelay(card);
    return QStringLiteral("%1-%2")
        .arg(s ? s->iddulvo : 0, 2, 10, QLatin1Char('0'))
        .arg(relay, 3, 10, QLatin1Char('0'));
}

QVector<RigaLista> RigheListaRelay() {
    QVector<RigaLista> righe;
    for (int card = 1; card <= NumSchedeRelay; ++card) {
        if (!IsSchedaLocale(card)) continue;
        const RecordSchedaRelay* s = SchedaRelay(card);
        for (int n = 1; n <= s->NumRelayScheda && n < s->Relays.size(); ++n)
            righe.append(
                {EtichettaRelay(card, n) + QLatin1Char(' ') + s->Relays[n].Descrizione, card * 1000 + n});
    }
    // Rows with equal text keep their card order. Dato holds the card's list position, not its
    // iddulvo: position 2, relay 7 gives 2007.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

// At most five digits, so toInt cannot overflow; "00007" gives 7 and "0" gives nothing.
std::optional<int> LeggiSecondi(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = t.toInt();
    return v >= 1 ? std::optional<int>(v) : std::nullopt;
}

// Nine digits always fit an int. A sign is refused as a non-digit, so a negative number cannot be
// entered.
std::optional<int> LeggiNumeroCampo(const QString& testo, int minimo, int massimo) {
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = t.toInt();
    if (v < minimo || v > massimo) return std::nullopt;
    return v;
}

void ResetPannelli() {
    IconePannelloRelay = {RecordIconaPannello{}};
    NumIconePannelloRelay = 0;
    IconaRelaySelezionata = 0;
    PannelloRelayAperto = false;
    ClickSchedaReleAperta = false;
}

} // namespace actuators
