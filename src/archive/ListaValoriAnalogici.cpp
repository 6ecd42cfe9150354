/*
 * Turns the analog value records of detectors into rows of a list, which it sorts and prints, and
 * places readings on two scales. AggiungiRigaVA is the way in: LeggiValoreAnalogico cuts the
 * record at fixed positions, BuildRigaVA makes the cells, and FindVA takes out the detector's
 * earlier row so that the new one gets its place in ListaVA. OrdinaVA compares cell texts, while
 * StampaListaVA looks up panel, zone and status again from the stored values. Kind 7 has its own
 * layout, scaling and limits.
 */
#include "archive/ListaValoriAnalogici.h"

#include "core/FormatoStampa.h"
#include "core/Utilita.h"
#include "events/DescrizioniElementi.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace archive {

QVector<RigaVA> ListaVA;
int ColonnaOrdinataVA = -1;
bool OrdineDiscendenteVA = false;

namespace {

// Positions count from 1, as in the record's layout; LeggiCampo counts from 0.
int Campo(const QString& t, int da, int cifre) {
    return platform::LeggiCampo(t, da - 1, cifre).value_or(0);
}
QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// The panel text of cell 1 and the zone's description.
void TestiElemento(const ValoreAnalogico& v, QString& periferica, QString& zona) {
    periferica.clear();
    zona.clear();
    // Index 0 is refused like one past the end, so a key that did not read, which is 0, gives two
    // empty texts.
    if (v.Key < 1 || v.Key >= panelcomm::ListaCentraliOnLine.size()) return;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[v.Key];
    periferica = c.DescrizionePeriferica;
    // From here on a failed lookup keeps the panel's description and leaves just the zone empty.
    if (c.IdxPeriferica < 1 || c.IdxPeriferica >= panels::ListaPeriferiche.size()) return;
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[c.IdxPeriferica];
    panels::IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaTipo(a, v.Tipo, v.Numero);
    if (a.IndiceSlot > 0 && a.IndiceSlot < int(p.Slot.size()))
        periferica += QLatin1Char(' ') + p.Slot[a.IndiceSlot].descrizione;
    zona = events::GetDescrZona(p, a).trimmed();
}

} // namespace

ValoreAnalogico LeggiValoreAnalogico(const QString& record) {
    ValoreAnalogico v;
    v.Record = record;
    v.Key = Campo(record, 1, 3);
    v.Tipo = Campo(record, 4, 2);
    v.Numero = Campo(record, 6, 5);
    // The time fills characters 11 to 18 and the date 19 to 26, so the values start at 27 for both
    // layouts below.
    const QString ora = record.mid(10, 8);
    const QDate data = QDate::fromString(record.mid(18, 8), QStringLiteral("ddMMyyyy"));
    v.Ora = ora;
    v.Data = data.isValid() ? QLocale().toString(data, QLocale::ShortFormat) : QString();
    if (v.Tipo == 7) {
        // Four fields of three digits. A, C and D count tens, so 250 reads as 2500; B is not
        // scaled and just decides Ottico: 341 sets it, 340 does not.
        v.A = Campo(record, 27, 3);
        v.B = Campo(record, 30, 3);
        v.C = Campo(record, 33, 3);
        v.D = Campo(record, 36, 3);
        v.Lettura = v.A * 10;
        v.Secondo = v.C * 10;
        v.Terzo = v.D * 10;
        v.Ottico = v.B > 340;
        v.Avviso = v.Ottico && (v.Secondo <= 600 || v.Secondo >= 2500);
    } else {
        // Here the fields are 3, 3, 2 and 5 digits wide and the factor is 12, so 100 reads as
        // 1200. Terzo comes from B and Secondo from C, the reverse of the record's order.
        v.A = Campo(record, 27, 3);
        v.B = Campo(record, 30, 3);
        v.C = Campo(record, 33, 2);
        v.D = Campo(record, 35, 5);
        v.Lettura = v.A * 12;
        v.Secondo = v.C;
        v.Terzo = v.B * 12;
    }
    return v;
}

int TestoStatoVA(const ValoreAnalogico& v) {
    // A kind 7 value that is not optical is judged by its reading alone: 300 gives 601, 3000 gives
    // 600, 3010 gives 603 and 5000 gives 601 again.
    if (v.Tipo == 7 && !v.Ottico) {
        if (v.Lettura < 301 || v.Lettura > 4999) return 601;
        return v.Lettura <= 3000 ? 600 : 603;
    }
    // The other values are compared with Terzo once the reading is within 301 to 6999; a reading
    // equal to Terzo still gives 600.
    if (v.Lettura < 301 || v.Lettura > 6999) return 601;
    return v.Terzo < v.Lettura ? 603 : 600;
}

QStringList BuildRigaVA(const ValoreAnalogico& v) {
    QString periferica, zona;
    TestiElemento(v, periferica, zona);
    QStringList c;
    c << v.Ora + QLatin1Char('\n') + v.Data;
    c << periferica + QLatin1Char('\n') + zona;
    c << (v.Tipo == 7 ? QStringLiteral("-") : QString::number(v.D, 16).toUpper());
    // Columns 4 and 5 change places between the two kinds: for kind 7 Secondo comes first, for the
    // others Terzo does.
    if (v.Tipo == 7)
        c << QString::number(v.Lettura) << QString::number(v.Secondo) << QString::number(v.Terzo);
    else
        c << QString::number(v.Lettura) << QString::number(v.Terzo) << QString::number(v.Secondo);
    QString stato = Testo(TestoStatoVA(v));
    if (v.Tipo == 7 && v.Avviso) stato += QLatin1Char('\n') + Testo(602);
    c << stato;
    return c;
}

int FindVA(const QString& identita) {
    for (int i = 0; i < ListaVA.size(); ++i)
        if (ListaVA[i].Valore.Identita() == identita) {
            ListaVA.removeAt(i);
            return i;
        }
    return -1;
}

int AggiungiRigaVA(const QString& record) {
    const ValoreAnalogico v = LeggiValoreAnalogico(record);
    const int i = FindVA(v.Identita());
    RigaVA r{v, BuildRigaVA(v)};
    // FindVA has already removed the old row, so inserting at its index puts the new one exactly
    // where it was and the rows after it do not move.
    if (i >= 0) {
        ListaVA.insert(i, r);
        return i;
    }
    ListaVA.push_back(r);
    return int(ListaVA.size()) - 1;
}

void OrdinaVA(int colonna, bool discendente) {
    if (colonna < 0 || colonna > 6) return;
    const bool numerica = colonna >= 3 && colonna <= 5;
    // The sort is stable: rows equal in this column keep the order of the sort before.
    std::stable_sort(ListaVA.begin(), ListaVA.end(), [&](const RigaVA& x, const RigaVA& y) {
        const QString& a = x.Celle[colonna];
        const QString& b = y.Celle[colonna];
        const bool minore = numerica ? a.toInt() < b.toInt() : a < b;
        // Descending needs its own strict comparison; the negation of "less" would be true for
        // equal cells, which std::stable_sort does not allow.
        const bool maggiore = numerica ? a.toInt() > b.toInt() : a > b;
        return discendente ? maggiore : minore;
    });
    ColonnaOrdinataVA = colonna;
    OrdineDiscendenteVA = discendente;
}

void OrdinaVA(int colonna) {
    OrdinaVA(colonna, ColonnaOrdinataVA == colonna && !OrdineDiscendenteVA);
}

bool StampaListaVA() {
    if (ListaVA.isEmpty()) return false;
    platform::Stampa& s = platform::Stampa::Istanza();
    if (!s.ApriCanale(3)) return false;
    // The table's columns keep their widths; a cell's text that does not fit goes on the lines
    // below, under its cell, the borders drawn on each of them.
    static const int larghezze[] = {10, 25, 5, 5, 5, 5, 17};
    // The widths add up to 72 and the eight borders bring the line to 80, the length of the dashed
    // rule.
    auto riga = [&](const QStringList& celle) {
        core::RigaAColonne r;
        for (int i = 0; i < 7; ++i) {
            r.Bordo(QStringLiteral("|"));
            r.Colonna(i < celle.size() ? celle[i] : QString(), larghezze[i]);
        }
        r.Bordo(QStringLiteral("|"));
        for (const QString& t : r.Righe(80))
            s.StampaAColonna(3, 0, t, true);
    };
    const QString tratto(80, QLatin1Char('-'));
    // Character 12 is the form feed; one goes before the table and one after it.
    s.StampaAColonna(3, 0, QString(QChar(12)), true);
    s.StampaAColonna(3, 0, tratto, true);
    riga({Testo(752), Testo(477), Testo(121), QStringLiteral("  1"), QStringLiteral("  2"),
          QStringLiteral("  3"), Testo(751)});
    s.StampaAColonna(3, 0, tratto, true);
    // Each detector takes two calls of riga, time with panel and then date with zone, because the
    // cells hold both halves joined by a line break.
    for (const RigaVA& r : ListaVA) {
        QString periferica, zona;
        TestiElemento(r.Valore, periferica, zona);
        riga({r.Valore.Ora, periferica, r.Celle[2], r.Celle[3], r.Celle[4], r.Celle[5],
              Testo(TestoStatoVA(r.Valore))});
        const bool avviso = r.Valore.Tipo == 7 && r.Valore.Avviso;
        riga({r.Valore.Data, zona, QString(), QString(), QString(), QString(),
              avviso ? Testo(602) : QString()});
        s.StampaAColonna(3, 0, tratto, true);
    }
    s.StampaAColonna(3, 0, QString(QChar(12)), true);
    s.ChiudiCanale(3);
    return true;
}

// Two straight pieces meet at 3600, which falls on x = 5950. A value of 1800 gives 240 + 2855 =
// 3095, and 6800 gives 5950 + 1345 = 7295.
int PosizioneOttica(int valore) {
    const int v = qBound(0, valore, 10000);
    if (v <= 3600) return 240 + int(double(v) / 3600 * 5710);
    return 5950 + int(double(v - 3600) / 6400 * 2690);
}

// Same ends as the optical scale, but the pieces meet at 3000 on x = 5705; 1500 gives 240 + 2732 =
// 2972, the fraction being cut.
int PosizioneTermica(int valore) {
    const int v = qBound(0, valore, 10000);
    if (v <= 3000) return 240 + int(double(v) / 3000 * 5465);
    return 5705 + int(double(v - 3000) / 7000 * 2935);
}

// The limit itself does not close the window: with 2 minutes, 120000 ms is still open and 120001
// is not.
bool ScadutoVA(qint64 mostrato, qint64 adesso, int minuti) {
    return minuti > 0 && adesso - mostrato > qint64(minuti) * 60 * 1000;
}

void ResetListaVA() {
    ListaVA.clear();
    ColonnaOrdinataVA = -1;
    OrdineDiscendenteVA = false;
}

} // namespace archive
