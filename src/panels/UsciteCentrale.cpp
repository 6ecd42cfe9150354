#include "panels/UsciteCentrale.h"

#include "platform/LanguageTexts.h"

#include <QHash>

namespace panels {

QString TestoNumerato(int testo, int numero) {
    struct Testi {
        QString Base;
        QVector<QString> Numerati;
    };
    static QHash<int, Testi> fatti;
    const QString base = platform::TestiLingua::Istanza().Testo(testo);
    if (numero < 0 || numero > 9999) return base + QLatin1Char(' ') + QString::number(numero);
    Testi& t = fatti[testo];
    if (t.Base != base) t = Testi{base, {}};
    if (numero >= t.Numerati.size()) t.Numerati.resize(numero + 1);
    QString& s = t.Numerati[numero];
    if (s.isNull()) s = base + QLatin1Char(' ') + QString::number(numero);
    return s;
}

void InitRele(RecordRele& r, int numero) {
    r = RecordRele{};
    r.Descrizione = TestoNumerato(575, numero);
}

void InitTrasmDevice(RecordRele& r, int numero) {
    r = RecordRele{};
    r.Descrizione = TestoNumerato(633, numero);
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
    DimensionaLista(destinazione.Automatici, destinazione.NumAutomatici + 1);
    for (int i = 1; i <= destinazione.NumAutomatici; ++i)
        CopiaRecordAutomatico(destinazione.Automatici[i], sorgente.Automatici[i]);
    destinazione.NumMappe = qMax(0, qMin(sorgente.NumMappe, int(sorgente.Mappe.size()) - 1));
    DimensionaLista(destinazione.Mappe, destinazione.NumMappe + 1);
    for (int i = 1; i <= destinazione.NumMappe; ++i)
        destinazione.Mappe[i] = sorgente.Mappe[i];
}

void CopiaTelecomando(RecordTelecomando& destinazione, const RecordTelecomando& sorgente) {
    destinazione.Abilitato = sorgente.Abilitato;
    destinazione.DisAuto = sorgente.DisAuto;
    destinazione.Descrizione = sorgente.Descrizione;
    destinazione.NumAutomatici = qMax(0, qMin(sorgente.NumAutomatici, int(sorgente.Automatici.size()) - 1));
    DimensionaLista(destinazione.Automatici, destinazione.NumAutomatici + 1);
    for (int i = 1; i <= destinazione.NumAutomatici; ++i)
        CopiaRecordAutomatico(destinazione.Automatici[i], sorgente.Automatici[i]);
}

} // namespace panels
