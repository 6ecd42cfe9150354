/*
 * Edits the outputs, transmission devices, actuation elements and telecommands of the panel in
 * PerEdit through two global working copies. ReleDaAttuazione and ReleDaTrasmDevice decide which
 * entry a point number reaches, so they must hold the same values at CaricaReleModifica and at
 * RegistraRele. ReleDaVendrasol changes only texts, icon and what the window offers. The captions
 * read the working copies, so a load has to come first.
 */
#include "commands/EditorUscite.h"

#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "panels/UsciteCentrale.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace commands {

panels::RecordRele ReleModifica;
panels::RecordTelecomando TelecomandoModifica;

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

// Type 9 has its own address function; the callers ask for an address only on Zentar types.
QString IndirizzoUscita(int tipo, int n) {
    return tipo == 9 ? panels::GetIndirizzoUscita36(n) : panels::GetIndirizzoUscita(n);
}

// The list the output windows work on, and its count for the panel's type.
QVector<panels::RecordRele>& ListaPunti(panels::RecordPeriferica& p, bool trasm) {
    return trasm ? p.ListaTrasmDevice : p.ListaRele;
}
// Highest usable point number: the type's limit, or the array's last index if that is lower. A
// limit of 32 with an array of 17 entries gives 16, since entry 0 is not a point.
int NumPunti(const panels::RecordPeriferica& p, bool trasm) {
    const int n = trasm ? panels::MaxTrasmDevice : panels::NumTelecomandiTipo(p.tipo);
    const int dimensione = static_cast<int>((trasm ? p.ListaTrasmDevice : p.ListaRele).size()) - 1;
    return std::min(n, dimensione);
}

// ElementoInModifica picks the actuation and NumSensoreCorrente its element, each checked against
// the stored count and the real array. The pointer leads into PerEdit itself, so it must not be
// kept across a change of those arrays.
panels::RecordRele* ElementoAttuazione() {
    panels::RecordPeriferica& p = panels::PerEdit;
    const int a = panels::ElementoInModifica, e = panels::NumSensoreCorrente;
    if (a < 1 || a > p.NumAttuazioni || a >= p.Attuazioni.size()) return nullptr;
    panels::RecordAttuazione& att = p.Attuazioni[a];
    if (e < 1 || e > att.NumElementi || e >= att.Elementi.size()) return nullptr;
    return &att.Elementi[e];
}

// The actuation flag is tested first and wins over the device flag; `n` is then ignored.
panels::RecordRele* Punto(int n) {
    if (panels::ReleDaAttuazione) return ElementoAttuazione();
    panels::RecordPeriferica& p = panels::PerEdit;
    if (n < 1 || n > NumPunti(p, panels::ReleDaTrasmDevice)) return nullptr;
    return &ListaPunti(p, panels::ReleDaTrasmDevice)[n];
}

} // namespace

int TestoCorniceRele() {
    if (panels::ReleDaTrasmDevice) return 633;
    return panels::ReleDaVendrasol ? 634 : 575;
}

QVector<RigaLista> RigheListaRele(const panels::RecordPeriferica& p, bool trasmDevice) {
    QVector<RigaLista> righe;
    const int n = trasmDevice ? panels::MaxTrasmDevice : panels::NumTelecomandiTipo(p.tipo);
    const int disponibili = NumPunti(p, trasmDevice);
    // The width follows the type's limit, not the rows present, so with a limit of 128 the first
    // row reads "001" even if the array holds only 20 points.
    const int cifre = n >= 100 ? 3 : 2;
    const bool indirizzo = !trasmDevice && panels::IsZentar(p.tipo);
    const QVector<panels::RecordRele>& lista = trasmDevice ? p.ListaTrasmDevice : p.ListaRele;
    for (int i = 1; i <= disponibili; ++i) {
        QString testo = Cifre(i, cifre);
        if (indirizzo) testo += QLatin1Char('-') + IndirizzoUscita(p.tipo, i);
        righe.append({testo + QLatin1Char(' ') + lista[i].Descrizione, i, false});
    }
    return righe;
}

QVector<RigaLista> RigheListaTelecom(const panels::RecordPeriferica& p) {
    QVector<RigaLista> righe;
    for (int t = 1; t <= panels::MaxTelecomandi; ++t)
        righe.append({Cifre(t, 2) + QLatin1Char(' ') + p.ListaTelecomandi[static_cast<size_t>(t)].Descrizione,
                      t, false});
    return righe;
}

// ReleDaAttuazione is not touched here; RegistraRele and ChiudiRele clear it.
void ScaricaLRele() {
    panels::ReleDaTrasmDevice = false;
    panels::ReleDaVendrasol = false;
}

bool CaricaReleModifica(int n) {
    // For an actuation element NumSensoreCorrente already says which element is meant, and writing
    // `n` over it would lose that. Otherwise it changes even when the point turns out not to
    // exist.
    if (!panels::ReleDaAttuazione) panels::NumSensoreCorrente = n;
    const panels::RecordRele* r = Punto(n);
    if (!r) return false;
    panels::CopiaRele(ReleModifica, *r);
    return true;
}

QString CaptionRele(int n) {
    const panels::RecordPeriferica& p = panels::PerEdit;
    const QString codice = Cifre(p.CodPeriferica, 3);
    if (panels::ReleDaAttuazione) {
        const int a = panels::ElementoInModifica;
        const int numero = a >= 1 && a < p.Attuazioni.size() ? p.Attuazioni[a].IdAttuazione : 0;
        // Panel 12, actuation 3, element 2 gives " 012: 3-2 " and the description. The actuation
        // number falls back to 0 when the index is out of range.
        return QStringLiteral(" %1: %2-%3 %4")
            .arg(codice)
            .arg(numero)
            .arg(panels::NumSensoreCorrente)
            .arg(ReleModifica.Descrizione);
    }
    if (!panels::ReleDaTrasmDevice && panels::IsZentar(p.tipo))
        return QStringLiteral(" %1 %2-%3").arg(Testo(575)).arg(n).arg(IndirizzoUscita(p.tipo, n));
    return QStringLiteral(" %1-%2 %3").arg(codice).arg(n).arg(ReleModifica.Descrizione);
}

bool SoloImpostazioni() {
    return panels::ReleDaTrasmDevice || panels::ReleDaVendrasol || panels::ReleDaAttuazione;
}

bool PolaritaVisibile() {
    return !SoloImpostazioni() && panels::IsZentar(panels::PerEdit.tipo);
}

int ImmagineIconaPredefinita() {
    if (panels::ReleDaTrasmDevice) return 24;
    return panels::ReleDaVendrasol ? 23 : 20;
}

void RegistraRele(int n) {
    if (panels::ReleDaAttuazione) {
        // Cleared in the working copy first, so that CopiaRele carries the mark into the element.
        ReleModifica.Vuoto = false;
        if (panels::RecordRele* e = ElementoAttuazione()) panels::CopiaRele(*e, ReleModifica);
    } else if (panels::RecordRele* r = Punto(n)) {
        panels::CopiaRele(*r, ReleModifica);
    }
    // Must follow the branches above, which depend on it. Left set, it would send the next load to
    // an actuation element whatever number was asked for.
    panels::ReleDaAttuazione = false;
}

void ChiudiRele() {
    panels::ReleDaAttuazione = false;
}

// On false TelecomandoModifica keeps what it held before.
bool CaricaTelecomandoModifica(int n) {
    if (n < 1 || n > panels::MaxTelecomandi) return false;
    panels::CopiaTelecomando(TelecomandoModifica, panels::PerEdit.ListaTelecomandi[static_cast<size_t>(n)]);
    return true;
}

QString CaptionTelecom(int n) {
    return QStringLiteral(" %1-%2 %3")
        .arg(Cifre(panels::PerEdit.CodPeriferica, 3))
        .arg(n)
        .arg(TelecomandoModifica.Descrizione);
}

void RegistraTelecom(int n) {
    if (n < 1 || n > panels::MaxTelecomandi) return;
    panels::CopiaTelecomando(panels::PerEdit.ListaTelecomandi[static_cast<size_t>(n)], TelecomandoModifica);
}

// The selection flags in panels are not part of this reset.
void ResetEditorUscite() {
    ReleModifica = panels::RecordRele{};
    TelecomandoModifica = panels::RecordTelecomando{};
}

} // namespace commands
