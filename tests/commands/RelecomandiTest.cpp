// The output and element command window: its rows on each list kind, its buttons by family and
// list, and the command strings every button queues on the selected entries.
#include "commands/Relecomandi.h"

#include "commands/GlobaliComandi.h"
#include "core/BufferTesti.h"
#include "events/CodeComandi.h"
#include "links/Links.h"
#include "links/RisorseLinee.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "support/ResetTotale.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace commands;

// Checks the window's logic as plain functions, with no window on screen. The fixture resets the
// global state, creates one link node and lets Key add a panel of a chosen type together with its
// on-line entry. ComandoRelecomandi then queues strings on that link, and Coda turns the immediate
// or the delayed queue into short texts to compare. The last two tests need neither panel lists
// nor queues: they ask for the window's appearance by type and list, and for the rows built from a
// local panel record.
class Relecomandi : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        platform::ImpostaDialoghi(&dialoghi);
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // Both lists count from 1. With no panels yet, the resize leaves a filler in slot 0 and the
    // append puts the new panel at index 1. The on-line list is appended to without a resize, so
    // the returned key matches its index only while that list already holds its own slot 0, as it
    // must after the reset.
    static int Key(int tipo) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, panels::NumPeriferiche + 1, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = 1;
        c.IdxPeriferica = idx;
        panelcomm::ListaCentraliOnLine.append(c);
        return ++panelcomm::NumCentraliOnLine;
    }
    // Each queued string as letter, command, "/", number and "+" (marked) or "-".
    static QStringList Coda(bool ritardati = false) {
        // Reading takes strings out until Conta reaches 0, so it works on a copy and the real
        // queue keeps its contents.
        core::BufferTesti b =
            ritardati ? links::StatoLinks[1].CodaComandiRitardati : links::StatoLinks[1].CodaComandi;
        QStringList out;
        while (b.Conta > 0) {
            QString t = core::LeggiBufferTesti(b);
            // A delayed string has a prefix before the command, so the text is cut at the first
            // capital letter, where the command starts.
            if (ritardati) t = t.mid(t.indexOf(QRegularExpression("[A-Z]")));
            const auto c = events::LeggiStringaComando(t);
            // A string that cannot be parsed comes out as "?" and its raw text, so the failed
            // comparison shows what was queued.
            out << (c ? QStringLiteral("%1%2/%3%4")
                            .arg(c->Lettera)
                            .arg(c->Comando, 2, 10, QLatin1Char('0'))
                            .arg(c->Numero)
                            .arg(c->Registra ? "+" : "-")
                      : "?" + t);
        }
        return out;
    }
    platform::DialoghiScriptati dialoghi;
};

// The code table by family, list and button, on the entry with item data 305 (zone 3, sensor 5).
TEST_F(Relecomandi, EachButtonQueuesItsCodesByFamilyAndList) {
    // A ritardo of 0 means that the delay is not checked; resta marks the cases where the window
    // must stay open after the command.
    struct Caso {
        int tipo, lista, bottone;
        QStringList ora, ritardati;
        int ritardo = 0;
        bool resta = false;
    };
    // Where one button queues two immediate strings, only the second is marked: type 11, list 114,
    // button 3 expects "A56/305-" and then "A61/305+". A pulse instead splits its pair over the
    // two queues, with 8000 as the interval for type 9 and 5000 for types 2 and 3.
    const Caso casi[] = {
        {9, 18, 0, {"G10/305+"}, {}},
        {9, 18, 1, {"G11/305+"}, {}},
        {9, 18, 2, {"G10/305+"}, {"G11/305+"}, 8000},
        {9, 117, 0, {"G10/305+"}, {}}, // Zentar: any list
        {11, 18, 0, {"A59/305+"}, {}},
        {11, 18, 1, {"A52/305+"}, {}},
        {11, 18, 2, {"A58/305+"}, {}},
        {11, 28, 0, {"A57/305+"}, {}},
        {11, 28, 1, {"A51/305+"}, {}},
        {11, 28, 2, {"A64/305+"}, {}},
        {11, 113, 0, {"A60/305+"}, {}},
        {11, 113, 1, {"A53/305+"}, {}},
        {11, 113, 2, {"A55/305+"}, {}},
        {11, 113, 3, {"A65/305+"}, {}}, // the reset of element 02 00305
        {11, 114, 0, {"A61/305+"}, {}, 0, true},
        {11, 114, 1, {"A56/305+"}, {}, 0, true},
        {11, 114, 2, {"A62/305+"}, {}, 0, true},
        {11, 114, 3, {"A56/305-", "A61/305+"}, {}, 0, true},
        {11, 117, 0, {"A55/305+"}, {}},
        {11, 117, 1, {"A69/305-", "A68/305+"}, {}},
        {11, 117, 2, {"A69/305+"}, {}},
        {11, 117, 3, {"A68/305+"}, {}},
        {11, 40, 0, {}, {}, 0, true}, // another list: nothing, and the window stays
        {2, 18, 0, {"C31/305+"}, {}},
        {2, 18, 1, {"C32/305+"}, {}},
        {2, 18, 2, {"C31/305+"}, {"C32/305+"}, 5000},
        {3, 18, 2, {"H31/305+"}, {"H32/305+"}, 5000},
        {12, 18, 0, {"F31+"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("type %1 list %2 button %3")
                         .arg(c.tipo)
                         .arg(c.lista)
                         .arg(c.bottone)
                         .toStdString());
        // Runs again for each case because the queues are global and Coda does not empty them:
        // without it the strings of earlier cases would still be there.
        SetUp();
        const int key = Key(c.tipo);
        // Starts as true so that the cases with resta prove that the call itself clears it.
        bool chiudi = true;
        // True does not mean that something was queued: type 11 with list 40 also returns true,
        // with both queues empty.
        EXPECT_TRUE(ComandoRelecomandi(key, c.lista, c.bottone, {305}, chiudi));
        EXPECT_EQ(chiudi, !c.resta);
        QStringList ora = Coda();
        // Coda gives "F31/0+" for this case; cutting "/0" leaves the expected "F31+".
        if (c.tipo == 12) ora.replaceInStrings("/0", ""); // radio strings carry no number
        EXPECT_EQ(ora, c.ora);
        EXPECT_EQ(Coda(true), c.ritardati);
        if (c.ritardo) {
            EXPECT_EQ(links::RisorseLinee::Istanza().AttivaComandiRitardati().Interval(), c.ritardo);
        }
    }
}

// Three outputs pulsed on a type 2 panel: three "on" now, three "off" later; no selection: a beep.
TEST_F(Relecomandi, PulseOnEverySelectedOutputAndBeepWithoutSelection) {
    const int key = Key(2);
    bool chiudi = false;
    EXPECT_TRUE(ComandoRelecomandi(key, 18, 2, {1, 4, 7}, chiudi));
    EXPECT_EQ(Coda(), (QStringList{"C31/1+", "C31/4+", "C31/7+"}));
    EXPECT_EQ(Coda(true), (QStringList{"C32/1+", "C32/4+", "C32/7+"}));
    EXPECT_EQ(links::RisorseLinee::Istanza().AttivaComandiRitardati().Interval(), 5000);
    // The three strings are still queued, since Coda read a copy; setting the count to 0 empties
    // the immediate queue before the next call.
    links::StatoLinks[1].CodaComandi.Conta = 0;
    // An empty selection is refused with false and one beep, and chiudi is false so the window
    // stays open for a choice.
    EXPECT_FALSE(ComandoRelecomandi(key, 18, 0, {}, chiudi));
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    EXPECT_FALSE(chiudi);
}

// Buttons and heading by family and list.
TEST_F(Relecomandi, ButtonsAndHeadingByFamilyAndList) {
    // Flattens an appearance into its title number and one number per button: Testo * 1000 +
    // Testo2, or 0 when hidden. Thus 642357 is text 642 with second text 357, and 642000 has no
    // second text.
    auto testi = [](const AspettoRelecomandi& a) {
        QList<int> t{a.Titolo};
        for (const PulsanteRelecomandi& p : a.Pulsanti)
            t << (p.Visibile ? p.Testo * 1000 + p.Testo2 : 0);
        return t;
    };
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(11, 117)), (QList<int>{635, 642000, 642357, 639000, 637000}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(11, 114)), (QList<int>{636, 572000, 251000, 356000, 357000}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(11, 28)), (QList<int>{633, 572000, 251000, 0, 0}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(11, 113)), (QList<int>{705, 572000, 251000, 0, 596000}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(11, 18)), (QList<int>{634, 572000, 251000, 628000, 0}));
    // For the types other than 11 tried here, title and first two buttons are the same and the
    // type decides on the third. Visibility is settled here alone: ComandoRelecomandi still
    // accepts button 2 for type 3, as the code table shows, although that button is hidden.
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(2, 18)), (QList<int>{575, 256000, 257000, 258000, 0}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(9, 18)), (QList<int>{575, 256000, 257000, 258000, 0}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(1, 18)), (QList<int>{575, 256000, 257000, 0, 0}));
    EXPECT_EQ(testi(AspettoFinestraRelecomandi(3, 18)), (QList<int>{575, 256000, 257000, 0, 0}));
}

// The rows of each list: enabled outputs and devices, zone elements and actuation members as
// "zone-position description", deleted entries and free members left out; a panel that is not
// Vendrasol shows its outputs only.
TEST_F(Relecomandi, RowsOfEachList) {
    panels::RecordPeriferica p;
    p.tipo = 11;
    panels::DimensionaPeriferica(p);
    p.ListaRele[2].Abilitato = true;
    p.ListaRele[2].Descrizione = "Sirena";
    p.ListaTrasmDevice[5].Abilitato = true;
    p.ListaTrasmDevice[5].Descrizione = "Combinatore";
    // The count is 3 but the vector has 4 slots, because zones are numbered from 1 and slot 0
    // stays unused. Elements and actuations follow the same rule.
    p.NumZone = 3;
    p.Zone.resize(4);
    p.Zone[1].NumZona = 12;
    p.Zone[1].Descrizione = "Ingresso";
    p.Zone[1].NumElementi = 2;
    p.Zone[1].Elementi.resize(3);
    p.Zone[1].Elementi[1].NTipo = 3;
    p.Zone[1].Elementi[1].Descrizione = "Porta";
    p.Zone[1].Elementi[2].NTipo = -1; // not defined
    p.Zone[2].IdxZona = -1;           // deleted
    p.Zone[3].NumZona = 7;
    p.Zone[3].Descrizione = "Magazzino";
    p.NumAttuazioni = 1;
    p.Attuazioni.resize(2);
    p.Attuazioni[1].IdAttuazione = 40;
    // Two members are counted but only the first is marked as not empty; the second keeps its
    // default and must give no row.
    p.Attuazioni[1].NumElementi = 2;
    p.Attuazioni[1].Elementi.resize(3);
    p.Attuazioni[1].Elementi[1].Vuoto = false;
    p.Attuazioni[1].Elementi[1].Descrizione = "Luci";
    using R = RigaRelecomandi;
    EXPECT_EQ(RigheRelecomandi(p, 18), (QVector<R>{{"Sirena", 2}}));
    EXPECT_EQ(RigheRelecomandi(p, 28), (QVector<R>{{"Combinatore", 5}}));
    // The label shows the zone's own number, 12, while the row's data is built from positions:
    // zone 1 * 100 + element 1 = 101.
    EXPECT_EQ(RigheRelecomandi(p, 113), (QVector<R>{{"0012-01 Porta", 101}}));
    EXPECT_EQ(RigheRelecomandi(p, 114), (QVector<R>{{"0040-01 Luci", 101}}));
    // Zone 2 is deleted, yet zone 3 keeps 300 as its data: the value follows the position in the
    // panel's list, not the row on screen. Its label comes from NumZona 7.
    EXPECT_EQ(RigheRelecomandi(p, 117), (QVector<R>{{"0012 Ingresso", 100}, {"0007 Magazzino", 300}}));
    // Only the type changes; the zones are still in the record, so the empty list 117 below is due
    // to the type alone.
    p.tipo = 3;
    EXPECT_EQ(RigheRelecomandi(p, 18), (QVector<R>{{"Sirena", 2}}));
    EXPECT_TRUE(RigheRelecomandi(p, 117).isEmpty());
}

} // namespace
