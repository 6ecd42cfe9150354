// Command strings, the line command queues, the exclusion burst, delayed pulses and timed
// exclusions.
#include "events/CodeComandi.h"
#include "app/FrmComm.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

namespace {

using events::StringaComando;

// Checks the command path: NuovoComandoInCoda turns a command into a fixed-width string on the
// queue of the key's line, and PescaComando reads it back and hands it to the sender that matches
// its letter. The sender here only notes each call, so tests compare queue texts and the calls
// made. Delayed commands and timed exclusions are checked the same way, the delays with a clock
// the tests move by hand. Lines, panels, keys and queues are global state, so the fixture resets
// them before and after each test.
struct InviiRegistrati : events::InviiComandi {
    QStringList Chiamate;
    QVector<int> Selezionate;
    Esito Centrale(int key, int comando, int numero, bool registra, const QString& op, int origine) override {
        // The letter matches the one in the queued string, and the flag prints as 0 or 1. An empty
        // operator leaves two spaces in a row, as in "C 1 6 0 0  0".
        Chiamate << QStringLiteral("C %1 %2 %3 %4 %5 %6")
                        .arg(key)
                        .arg(comando)
                        .arg(numero)
                        .arg(registra)
                        .arg(op)
                        .arg(origine);
        return Esito::Consegnato;
    }
    Esito Znt(int key, int comando, int numero, bool registra, const QString& op, int origine) override {
        Chiamate << QStringLiteral("G %1 %2 %3 %4 %5 %6")
                        .arg(key)
                        .arg(comando)
                        .arg(numero)
                        .arg(registra)
                        .arg(op)
                        .arg(origine);
        return Esito::Consegnato;
    }
    Esito Uscita(int key, int comando, int valore, int uscita, int stato, const QString& op,
                 int origine) override {
        Chiamate << QStringLiteral("T %1 %2 %3 %4 %5 %6 %7")
                        .arg(key)
                        .arg(comando)
                        .arg(valore)
                        .arg(uscita)
                        .arg(stato)
                        .arg(op)
                        .arg(origine);
        return Esito::Consegnato;
    }
    QVector<int> PrendiZoneSelezionate(int) override {
        // The selection can be taken once: it is copied out and then cleared, which
        // Command6IsExpanded checks.
        QVector<int> z = Selezionate;
        Selezionate.clear();
        return z;
    }
};

class CodeComandi : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::Clock::SetNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        links::NodiLinks.resize(3);
        links::NodiLinks[1].Tipo = links::TipoLink::RVX;
        links::NodiLinks[2].Tipo = links::TipoLink::ZNT;
        links::NumNodiLinks = 2;
        links::StatoLinks.resize(3);
        for (int n = 1; n <= 2; ++n) {
            core::InitBufferTesti(links::StatoLinks[n].CodaComandi, 500);
            core::InitBufferTesti(links::StatoLinks[n].CodaComandiRitardati, 500);
        }
        panels::ListaPeriferiche = QVector<panels::RecordPeriferica>(4);
        panels::ListaPeriferiche[1].tipo = 1; // the maker's, with sectors
        panels::DimensionaPeriferica(panels::ListaPeriferiche[1]);
        panels::ListaPeriferiche[2].tipo = 9; // Zentar
        panels::DimensionaPeriferica(panels::ListaPeriferiche[2]);
        panels::ListaPeriferiche[3].tipo = 4; // the maker's, without sectors
        panels::DimensionaPeriferica(panels::ListaPeriferiche[3]);
        rvx = Key(1, 1);
        znt = Key(2, 2);
        senzaSettori = Key(1, 3);
        events::ImpostaInviiComandi(&invii);
    }
    void TearDown() override { testsupport::ResetTutto(); }
    static int Key(int nodo, int idx) {
        panelcomm::RecordCentraleOnLine k;
        k.NodoLink = nodo;
        k.IdxPeriferica = idx;
        panelcomm::ListaCentraliOnLine.append(k);
        return ++panelcomm::NumCentraliOnLine;
    }
    // Taken by value: reading empties the copy, and the queue under test keeps its strings.
    static QStringList Testi(core::BufferTesti b) {
        QStringList t;
        while (b.Conta > 0)
            t << core::LeggiBufferTesti(b);
        return t;
    }
    static core::BufferTesti& Coda(int nodo) { return links::StatoLinks[nodo].CodaComandi; }
    InviiRegistrati invii;
    int rvx = 0, znt = 0, senzaSettori = 0;
};

StringaComando S(QChar l, int key, int comando, int numero, bool registra = false, QString op = {},
                 int origine = 0) {
    StringaComando c;
    c.Lettera = l;
    c.Key = key;
    c.Comando = comando;
    c.Numero = numero;
    c.Registra = registra;
    c.Operatore = op;
    c.Origine = origine;
    return c;
}

TEST(StringaComandoTesto, EachLetterHasItsExactTextAndReadsBack) {
    // After key and command, A carries Identificatore in four digits, NumeroModulo in three and
    // Numero in five: 0012, 034, 01234. The flag, operator and origin follow.
    StringaComando a = S('A', 7, 55, 1234, true, QStringLiteral("0012"), 103);
    a.Identificatore = 12;
    a.NumeroModulo = 34;
    // T writes its command in three digits (065) and has no digit for Registra, yet it reads back
    // as true.
    StringaComando t = S('T', 5, 65, 0, true, QStringLiteral("0007"), 201);
    t.Impulsi = 88;
    t.NumTelecomando = 3;
    t.Stato = 4;
    // C and G have key, two-digit command, three-digit number and flag, so C012060400 is key 12,
    // command 6, zone 40, not registered. In a C string operator and origin follow only when the
    // flag is 1. H has a five-digit number, F none at all.
    const std::vector<std::pair<StringaComando, QString>> casi{
        {S('C', 12, 6, 40), "C012060400"},
        {S('C', 12, 31, 7, true, "0012", 103), "C012310071"
                                               "0012"
                                               "0103"},
        {S('H', 1, 16, 12345, true, "ABCD", 9999), "H0011612345"
                                                   "1ABCD9999"},
        {S('G', 999, 8, 128), "G999081280"},
        {a, "A00755001203401234"
            "100120103"},
        {S('F', 3, 20, 0, true, "0001", 0), "F00320"
                                            "100010000"},
        {t, "T005065088003004"
            "00070201"},
    };
    for (const auto& [c, atteso] : casi) {
        const QString& esatto = atteso;
        EXPECT_EQ(events::ComponiStringaComando(c), esatto);
        const auto letto = events::LeggiStringaComando(esatto);
        ASSERT_TRUE(letto) << esatto.toStdString();
        EXPECT_EQ(events::ComponiStringaComando(*letto), esatto);
        EXPECT_EQ(letto->Key, c.Key);
        EXPECT_EQ(letto->Comando, c.Comando);
        EXPECT_EQ(letto->Registra, c.Registra);
    }
}

TEST(StringaComandoTesto, ValuesThatDoNotFitAndUnknownTextsAreRefused) {
    EXPECT_TRUE(events::ComponiStringaComando(S('C', 1, 6, 1000)).isEmpty()); // three-digit zone
    EXPECT_TRUE(events::ComponiStringaComando(S('C', 1000, 6, 1)).isEmpty()); // three-digit key
    EXPECT_TRUE(events::ComponiStringaComando(S('C', 1, 100, 1)).isEmpty());  // two-digit command
    EXPECT_TRUE(events::ComponiStringaComando(S('C', 1, 6, -1)).isEmpty());
    EXPECT_TRUE(events::ComponiStringaComando(S('X', 1, 6, 1)).isEmpty());
    // Empty, an unknown letter, one character too few, one too many, a letter among the digits,
    // and a T string short by one: length and digits are both checked.
    for (const char* t :
         {"", "X012060400", "C01206040", "C0120604001", "C01206a400", "T0050650880030040007020"})
        EXPECT_FALSE(events::LeggiStringaComando(QString::fromLatin1(t))) << t;
}

TEST(SplitNumeroZonaTest, FiveDigitsSplitIntoLineSlotModuleAndPoint) {
    // The slot digit decides how the rest is read: 12345 has slot 2 and gives module 4, point 45,
    // while 10345 has slot 0 and gives module 3, point 345.
    const auto z = events::SplitNumeroZona(12345);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Linea, 1);
    EXPECT_EQ(z->Slot, 2);
    EXPECT_EQ(z->Modulo, 4);
    EXPECT_EQ(z->Punto, 45);
    const auto senzaSlot = events::SplitNumeroZona(10345);
    ASSERT_TRUE(senzaSlot);
    EXPECT_EQ(senzaSlot->Modulo, 3);
    EXPECT_EQ(senzaSlot->Punto, 345);
    // Never clamped into zone 99999 of line 9 slot 9.
    EXPECT_FALSE(events::SplitNumeroZona(100000));
    EXPECT_FALSE(events::SplitNumeroZona(-1));
}

TEST_F(CodeComandi, StringsAreQueuedOnTheKeysLineByPanelType) {
    events::NuovoComandoInCoda(rvx, 31, 7, true, QStringLiteral("0012"), 103);
    // Operator and origin are passed here but do not appear in the string, because Registra is
    // false.
    events::NuovoComandoInCoda(znt, 8, 10, false, QStringLiteral("0012"), 103);
    events::NuovoComandoInCoda(rvx, -6, 5, false, {}, 0); // negative: no expansion
    EXPECT_EQ(Testi(Coda(1)), (QStringList{"C001310071"
                                           "00120103",
                                           "C001060050"}));
    EXPECT_EQ(Testi(Coda(2)), (QStringList{"G002080100"}));
}

TEST_F(CodeComandi, UnreadableKeysAndValuesThatDoNotFitQueueNothing) {
    // Key 0 is not a valid key, 99 has no entry, and 1000 needs a fourth digit.
    events::NuovoComandoInCoda(0, 31, 7, false, {}, 0);
    events::NuovoComandoInCoda(99, 31, 7, false, {}, 0);
    events::NuovoComandoInCoda(rvx, 31, 1000, false, {}, 0);
    EXPECT_EQ(Coda(1).Conta, 0);
    EXPECT_EQ(Coda(2).Conta, 0);
}

TEST_F(CodeComandi, Command6IsExpanded) {
    invii.Selezionate = {12, 40};
    // Number 0 stands for the selected zones: the queue gets zone 0 first and then one string each
    // for 12 and 40, with the flag at 0 and no operator although both were passed.
    events::NuovoComandoInCoda(rvx, 6, 0, true, QStringLiteral("0012"), 103);
    EXPECT_EQ(Testi(Coda(1)), (QStringList{"C001060000", "C001060120", "C001060400"}));
    EXPECT_TRUE(invii.Selezionate.isEmpty());
    Coda(1) = {};
    core::InitBufferTesti(Coda(1), 500);
    // A single zone on a panel with sectors also gets the leading zone 0, and its own string is
    // written with flag 1 and operator even though false was passed.
    events::NuovoComandoInCoda(rvx, 6, 9, false, QStringLiteral("0012"), 103);
    EXPECT_EQ(Testi(Coda(1)), (QStringList{"C001060000", "C001060091"
                                                         "00120103"}));
    core::InitBufferTesti(Coda(1), 500);
    events::NuovoComandoInCoda(senzaSettori, 6, 9, false, {}, 0);
    EXPECT_EQ(Testi(Coda(1)), (QStringList{"C003060090"}));
}

TEST_F(CodeComandi, The501stCommandReplacesTheOldest) {
    // 501 commands go into 500 places, so number 0 is gone and 1 is the oldest left.
    for (int i = 0; i <= 500; ++i)
        events::NuovoComandoInCoda(rvx, 31, i % 1000, false, {}, 0);
    EXPECT_EQ(Coda(1).Conta, 500);
    EXPECT_EQ(Testi(Coda(1)).first(), QStringLiteral("C001310010"));
}

TEST_F(CodeComandi, PescaSendsByLetterAndDropsUnknownStrings) {
    core::ScriviBufferTesti(Coda(1), QStringLiteral("Z001310010"));
    events::AccodaTelecomando(rvx, 65, 88, 3, 4, QStringLiteral("0007"), 201);
    events::NuovoComandoInCoda(znt, 8, 10, true, QStringLiteral("0012"), 103);
    events::PescaComando(1); // unknown: dropped, nothing sent
    events::PescaComando(1);
    events::PescaComando(2);
    events::PescaComando(2); // empty: nothing
    EXPECT_EQ(invii.Chiamate, (QStringList{"T 1 65 88 3 4 0007 201", "G 2 8 10 1 0012 103"}));
}

TEST_F(CodeComandi, ExclusionBurstSendsTheGroupAndMovesTheNextCommandBack) {
    events::NuovoComandoInCoda(rvx, -6, 0, false, {}, 0);
    for (int z : {1, 2, 3})
        events::NuovoComandoInCoda(rvx, -6, z, false, {}, 0);
    events::NuovoComandoInCoda(rvx, 31, 4, false, {}, 0);
    events::NuovoComandoInCoda(rvx, -6, 5, false, {}, 0);
    events::PescaComando(1);
    EXPECT_EQ(invii.Chiamate, (QStringList{"C 1 6 0 0  0", "C 1 6 1 0  0", "C 1 6 2 0  0", "C 1 6 3 0  0"}));
    // One call sends the group from zone 0 to zone 3. To find its end it has to take out command
    // 31, which goes back at the tail and so lands behind zone 5.
    EXPECT_EQ(Testi(Coda(1)), (QStringList{"C001060050", "C001310040"}));
}

TEST_F(CodeComandi, BurstThatEmptiesTheBufferWritesNothingBack) {
    events::NuovoComandoInCoda(rvx, -6, 0, false, {}, 0);
    events::NuovoComandoInCoda(rvx, -6, 1, false, {}, 0);
    // The group ends here because the queue is empty, so there is no command in hand to put back.
    events::PescaComando(1);
    EXPECT_EQ(invii.Chiamate.size(), 2);
    EXPECT_EQ(Coda(1).Conta, 0);
}

TEST_F(CodeComandi, TwoPulsesWithDifferentDelaysEachSwitchOffOnTime) {
    events::NuovoComandoRitardatoInCoda(znt, 10, 36, false, {}, 0); // 8000 ms
    platform::Clock::Advance(1000);
    events::NuovoComandoRitardatoInCoda(znt, 8, 5, false, {}, 0, 5000); // due at 6000
    // The clock stands at 1000: the second pulse is due at 6000 and the first at 8000, so the wait
    // is 5000 although the first was queued earlier.
    EXPECT_EQ(events::AttesaProssimoRitardato(), 5000);
    // Now at 5900, 100 ms early: nothing may go out.
    platform::Clock::Advance(4900);
    events::PescaComandoRitardato(2);
    EXPECT_TRUE(invii.Chiamate.isEmpty());
    platform::Clock::Advance(100);
    events::PescaComandoRitardato(2);
    EXPECT_EQ(invii.Chiamate, (QStringList{"G 2 8 5 0  0"}));
    // The delayed timer is set for the entry still waiting.
    EXPECT_EQ(app::FrmComm::Istanza().AttivaComandiRitardati().Interval(), 2000);
    platform::Clock::Advance(2000);
    events::PescaComandoRitardato(2);
    EXPECT_EQ(invii.Chiamate.last(), QStringLiteral("G 2 10 36 0  0"));
    EXPECT_EQ(events::AttesaProssimoRitardato(), -1);
}

TEST_F(CodeComandi, TimedExclusionsRunTogetherWithAZoneZeroBeforeEachKeyChange) {
    events::AccodaEsclusioneTemporizzata(rvx, 12, true, QStringLiteral("0012"), 103);
    // The first exclusion sets the timer to ten seconds, and the run leaves its interval at 0
    // again.
    EXPECT_EQ(events::TimerEsclusioni().Interval(), 10000);
    events::AccodaEsclusioneTemporizzata(rvx, 40, false, {}, 0);
    events::AccodaEsclusioneTemporizzata(senzaSettori, 3, false, {}, 0);
    events::AccodaEsclusioneTemporizzata(rvx, 5, false, {}, 0);
    events::EseguiEsclusioniTemporizzate();
    EXPECT_EQ(Testi(Coda(1)),
              (QStringList{"C001060000",
                           "C001060121"
                           "00120103",
                           "C001060400", "C003060000", "C003060030", "C001060000", "C001060050"}));
    EXPECT_EQ(events::TimerEsclusioni().Interval(), 0);
}

} // namespace
