#include "panels/UsciteCentrale.h"

#include "platform/LanguageTexts.h"

namespace panels {

void InitRele(RecordRele& r, int numero) {
    r = RecordRele{};
    r.Descrizione = platform::TestiLingua::Istanza().Testo(575) + QLatin1Char(' ') + QString::number(numero);
}

void InitTelecomando(RecordTelecomando& t, int numero) {
    t = RecordTelecomando{};
    t.Descrizione = platform::TestiLingua::Istanza().Testo(145 + numero);
}

void CopiaRele(RecordRele& destinazione, const RecordRele& sorgente) {
    destinazione.Abilitato = sorgente.Abilitato;
    destinazione.DisAuto = sorgente.DisAuto;
    destinazione.Polarita = sorgente.Polarita;
    destinazione.Descrizione = sorgente.Descrizione;
    destinazione.Vuoto = sorgente.Vuoto;
    destinazione.TipoIcone = sorgente.TipoIcone;
    destinazione.NumAutomatici = qMax(0, qMin(sorgente.NumAutomatici, int(sorgente.Automatici.size()) - 1));
    destinazione.Automatici.resize(destinazione.NumAutomatici + 1);
    for (int i = 1; i <= destinazione.NumAutomatici; ++i)
        CopiaRecordAutomatico(destinazione.Automatici[i], sorgente.Automatici[i]);
    destinazione.NumMappe = qMax(0, qMin(sorgente.NumMappe, int(sorgente.Mappe.size()) - 1));
    destinazione.Mappe.resize(destinazione.NumMappe + 1);
    for (int i = 1; i <= destinazione.NumMappe; ++i)
        destinazione.Mappe[i] = sorgente.Mappe[i];
}

void CopiaTelecomando(RecordTelecomando& destinazione, const RecordTelecomando& sorgente) {
    destinazione.Abilitato = sorgente.Abilitato;
    destinazione.DisAuto = sorgente.DisAuto;
    destinazione.Descrizione = sorgente.Descrizione;
    destinazione.NumAutomatici = qMax(0, qMin(sorgente.NumAutomatici, int(sorgente.Automatici.size()) - 1));
    destinazione.Automatici.resize(destinazione.NumAutomatici + 1);
    for (int i = 1; i <= destinazione.NumAutomatici; ++i)
        CopiaRecordAutomatico(destinazione.Automatici[i], sorgente.Automatici[i]);
}

} // namespace panels
