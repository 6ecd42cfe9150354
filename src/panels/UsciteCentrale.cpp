/*
 * Sets up, copies and renames the outputs, transmission devices and remote commands of a panel.
 * Default names are built from language texts, and TestoNumerato keeps the numbered ones so that
 * panels share them. After a language switch the Traduci... functions compare each stored name
 * with the defaults of the other installed languages and replace only exact matches.
 */
#include "panels/UsciteCentrale.h"

#include "panels/GlobaliPeriferiche.h"
#include "panels/RecordPeriferica.h"
#include "platform/LanguageTexts.h"

#include <QHash>
#include <functional>

namespace panels {

QString TestoNumerato(int testo, int numero) {
    struct Testi {
        QString Base;
        QVector<QString> Numerati;
    };
    // Per text number: the base text the entries were made from, and the finished names indexed by
    // their number. A null entry has not been made yet.
    static QHash<int, Testi> fatti;
    const QString base = platform::TestiLingua::Istanza().Testo(testo);
    // Numbers outside 0..9999 are built afresh each time, which keeps the stored lists from
    // growing without limit.
    if (numero < 0 || numero > 9999) return base + QLatin1Char(' ') + QString::number(numero);
    Testi& t = fatti[testo];
    // A different base text means that the language has changed, so all names made from the old
    // one are dropped.
    if (t.Base != base) t = Testi{base, {}};
    if (numero >= t.Numerati.size()) t.Numerati.resize(numero + 1);
    QString& s = t.Numerati[numero];
    if (s.isNull()) s = base + QLatin1Char(' ') + QString::number(numero);
    return s;
}

void InitRele(RecordRele& r, int numero) {
    // The default record has Vuoto true and entry 0 alone in its lists, so earlier triggers and
    // map positions are gone.
    r = RecordRele{};
    r.Descrizione = TestoNumerato(575, numero);
}

void InitTrasmDevice(RecordRele& r, int numero) {
    r = RecordRele{};
    r.Descrizione = TestoNumerato(633, numero);
}

void InitTelecomando(RecordTelecomando& t, int numero) {
    t = RecordTelecomando{};
    // Remote commands have a text each, with no number appended: command 1 takes text 146.
    t.Descrizione = platform::TestiLingua::Istanza().Testo(145 + numero);
}

void CopiaRele(RecordRele& destinazione, const RecordRele& sorgente) {
    destinazione.Abilitato = sorgente.Abilitato;
    destinazione.DisAuto = sorgente.DisAuto;
    destinazione.Polarita = sorgente.Polarita;
    destinazione.Descrizione = sorgente.Descrizione;
    destinazione.Vuoto = sorgente.Vuoto;
    destinazione.TipoIcone = sorgente.TipoIcone;
    // The count is limited to what the source list really holds, entry 0 aside: a count of 5 with
    // a list of 4 entries becomes 3, and an empty list gives 0.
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

namespace {

// The name is the default of its number in some installed language, not the current one's.
bool NomeDaTradurre(const QString& nome, const QString& corrente,
                    const std::function<QString(int)>& predefinito) {
    if (nome == corrente) return false;
    const platform::TestiLingua& testi = platform::TestiLingua::Istanza();
    // The first language whose default equals the name settles it; the current one was already
    // compared above.
    for (int lingua : testi.LingueInstallate())
        if (lingua != testi.LinguaCorrente() && nome == predefinito(lingua)) return true;
    return false;
}

void Traduci(QString& nome, int testo, int numero) {
    const platform::TestiLingua& testi = platform::TestiLingua::Istanza();
    const QString corrente = TestoNumerato(testo, numero);
    if (NomeDaTradurre(nome, corrente, [&](int lingua) {
            const QString base = testi.TestoLingua(lingua, testo);
            // A language without this text gives a null string, not a default made of just a blank
            // and the number.
            return base.isEmpty() ? QString() : base + QLatin1Char(' ') + QString::number(numero);
        }))
        nome = corrente;
}

} // namespace

// A name must match the default of its own position: output 3 bearing another language's default
// for output 4 is left alone.
void TraduciNomiPredefiniti(RecordPeriferica& p) {
    const platform::TestiLingua& testi = platform::TestiLingua::Istanza();
    for (int n = 1; n < p.ListaRele.size(); ++n)
        Traduci(p.ListaRele[n].Descrizione, 575, n);
    for (int n = 1; n < p.ListaTrasmDevice.size(); ++n)
        Traduci(p.ListaTrasmDevice[n].Descrizione, 633, n);
    for (int n = 1; n <= MaxTelecomandi; ++n) {
        QString& nome = p.ListaTelecomandi[static_cast<size_t>(n)].Descrizione;
        const QString corrente = testi.Testo(145 + n);
        // Compared directly, not through Traduci, because these defaults carry no number.
        if (NomeDaTradurre(nome, corrente, [&](int lingua) { return testi.TestoLingua(lingua, 145 + n); }))
            nome = corrente;
    }
}

void TraduciNomiPredefinitiTutti() {
    for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i)
        TraduciNomiPredefiniti(ListaPeriferiche[i]);
    // PerEdit is a record of its own outside the list, so the loop does not reach it.
    TraduciNomiPredefiniti(PerEdit);
}

} // namespace panels
