// Texts that do not fit their decoder's layout, for every line kind with a decoder: too short, too
// long, a non-digit or a non-ASCII digit in each number field, trailing garbage and the noise a
// board line carries. Each raises nothing and leaves one line in the error log, which names the
// node, the length and the first position that does not fit, never the text.
#include "CentraliOnLineAmbiente.h"
#include "core/BufferTesti.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/drivers/NumerazioneZnt.h"
#include "support/LogErrori.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace testcentrali {
namespace {

using namespace panelcomm;

const QString Ora16 = QStringLiteral("09:26:5314032026");
const QString Ora12 = QStringLiteral("092614032026");
const QChar TreArabo(0x0663); // another script's 3: QChar::isDigit takes it, a layout does not

// The three texts noise on an interface board turned into alarms.
const QStringList Rumore{QStringLiteral("0039E005"), QStringLiteral("003aE005012092614032026"),
                         QStringLiteral("0039E005'; DROP TABLE eventi;--")};

struct Registrati : ServiziSmistamento {
    QStringList Chiamate;
    void AttivaEventoZona(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3").arg(key).arg(codice).arg(zona);
    }
    void AttivaEventoPeriferica(const QString&, int key, int codice) override {
        Chiamate << QStringLiteral("AP %1 %2").arg(key).arg(codice);
    }
    void RipristinaEventoZona(int key, int codice, int zona) override {
        Chiamate << QStringLiteral("RZ %1 %2 %3").arg(key).arg(codice).arg(zona);
    }
    void RipristinaEventoPeriferica(int, int) override {}
    void RegEventoRicevuto(const QString&, int, int, int) override {}
    void AggiungiVA(const QString& testo) override { Chiamate << QStringLiteral("VA ") + testo; }
    void InviaValoreAnalogicoTerminali(int, const QString&) override {}
    QVector<RigaRicezione> RigheRicezione() override { return {}; }
    void AggiornaVisteRicarica() override {}
};

// One layout of one decoder: the node it is read on, a text of the layout that raises an event,
// and the number fields of that text (1-based, inclusive).
struct Layout {
    const char* Nome;
    const char* Tipo; // line kind
    QString Valido;
    std::vector<std::pair<int, int>> Numeri;
    // The fields end here and a description or a reading's value follows: a longer text still
    // fits. 0: the fields are the whole text.
    int FineCampi = 0;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.Nome;
}

// The malformed texts of a layout, each with what it shows.
std::vector<std::pair<QString, QString>> Malformati(const Layout& l) {
    std::vector<std::pair<QString, QString>> t;
    t.emplace_back(QString(), QStringLiteral("empty"));
    const int campi = l.FineCampi > 0 ? l.FineCampi : int(l.Valido.size());
    t.emplace_back(l.Valido.left(campi - 1), QStringLiteral("one character short"));
    t.emplace_back(l.Valido.left(campi / 2), QStringLiteral("cut in half"));
    if (l.FineCampi == 0) {
        t.emplace_back(l.Valido + QLatin1Char('0'), QStringLiteral("one character long"));
        t.emplace_back(l.Valido + QStringLiteral("'; DROP TABLE eventi;--"),
                       QStringLiteral("trailing garbage"));
    }
    for (const auto& [da, a] : l.Numeri) {
        QString lettera = l.Valido;
        lettera[da - 1] = QLatin1Char('x');
        t.emplace_back(lettera, QStringLiteral("letter at %1").arg(da));
        QString spazio = l.Valido;
        spazio[a - 1] = QLatin1Char(' ');
        t.emplace_back(spazio, QStringLiteral("blank at %1").arg(a));
        QString arabo = l.Valido;
        arabo[a - 1] = TreArabo;
        t.emplace_back(arabo, QStringLiteral("non-ASCII digit at %1").arg(a));
    }
    for (const QString& r : Rumore)
        t.emplace_back(r, QStringLiteral("board noise"));
    return t;
}

class AmbienteMalformati : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        ImpostaServiziSmistamento(&eventi);
        events::MaxTipoEvento = 125;
        auto& c = events::CodiciEvento;
        for (int k = 1; k <= 125; ++k)
            c[k].EventodiCentrale = true;
        c[5].EventodiZona = true;
    }
    void TearDown() override {
        ImpostaServiziSmistamento(nullptr);
        AmbienteCentrali::TearDown();
    }
    static void Stati() {
        links::StatoLinks.resize(links::NumNodiLinks + 1);
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            core::InitBufferTesti(links::StatoLinks[n].BufferLinea, 500);
    }
    // A node of the kind with panel 45 online on it, reached as board 12 on a board node.
    int Prepara(const QString& tipo) {
        if (tipo == "MON") {
            Pannello(45, 4, {}, 2);
            const int n = Nodo("MON");
            foglia = Server(2, {45});
            Stati();
            EXPECT_EQ(AddKey(2, n, foglia, 1, 45, false), 1);
            return n;
        }
        if (tipo == "TCP" || tipo == "TTV" || tipo == "TZN" || tipo == "TVD") {
            Pannello(45,
                     tipo == "TCP"   ? 4
                     : tipo == "TTV" ? 3
                     : tipo == "TZN" ? 10
                                     : 11,
                     tipo == "TZN" ? std::initializer_list<int>{1} : std::initializer_list<int>{});
            const int n = Nodo(tipo.toLatin1().constData());
            links::RecordSchedaETH s;
            links::InitSchedaETH(s);
            s.Tipo = tipo;
            s.IdScheda = 12;
            s.CodPeriferica = 45;
            auto& l = links::Links;
            if (tipo == "TCP") links::AggiungiVoce(l.SchedeTCP, l.NumSchedeTCP, s);
            if (tipo == "TTV") links::AggiungiVoce(l.SchedeTTV, l.NumSchedeTTV, s);
            if (tipo == "TZN") links::AggiungiVoce(l.SchedeTZN, l.NumSchedeTZN, s);
            if (tipo == "TVD") links::AggiungiVoce(l.SchedeTVD, l.NumSchedeTVD, s);
            LoadListaCentraliOnLine();
            Stati();
            return n;
        }
        const int tipoPannello = tipo == "TVC" ? 3 : tipo == "ZNT" ? 10 : tipo == "VDS" ? 11 : 12;
        Pannello(45, tipoPannello,
                 tipo == "ZNT" ? std::initializer_list<int>{1} : std::initializer_list<int>{});
        const int n = Linea(tipo.toLatin1().constData(), 4);
        Slot(n, 1).CodPeriferica = 45;
        Stati();
        EXPECT_EQ(AddKey(1, n, 1, links::NodiLinks[n].Id, 45, false), 1);
        return n;
    }
    // Decodes one text as the node's reader hands it over: a station's text with its leaf.
    void Ricevi(int nodo, const QString& testo) {
        const bool conFoglia = links::NodiLinks[nodo].Tipo == links::TipoLink::MON;
        core::ScriviBufferTesti(links::StatoLinks[nodo].BufferLinea,
                                conFoglia ? EtichettaFoglia(foglia, testo) : testo);
        ElaboraBufferLinea(nodo);
    }
    QStringList Righe() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }

    Registrati eventi;
    int foglia = 0;
};

class DecodificaMalformati : public AmbienteMalformati, public ::testing::WithParamInterface<Layout> {};

TEST_P(DecodificaMalformati, TextOutsideTheLayoutRaisesNothingAndIsLoggedOnceWithoutItsText) {
    const Layout& l = GetParam();
    const int n = Prepara(QString::fromLatin1(l.Tipo));
    Ricevi(n, l.Valido);
    ASSERT_FALSE(eventi.Chiamate.isEmpty())
        << "the valid text raises nothing: " << Righe().join('|').toStdString();
    ASSERT_TRUE(Righe().isEmpty()) << Righe().join('|').toStdString();
    for (const auto& [testo, cosa] : Malformati(l)) {
        eventi.Chiamate.clear();
        const qsizetype prima = Righe().size();
        platform::Clock::Advance(PeriodoScarti); // each case past the last one's line
        Ricevi(n, testo);
        const QString caso = cosa + QStringLiteral(": ") + testo;
        EXPECT_TRUE(eventi.Chiamate.isEmpty())
            << caso.toStdString() << " -> " << eventi.Chiamate.join('|').toStdString();
        EXPECT_EQ(links::StatoLinks[n].BufferLinea.Conta, 0) << caso.toStdString();
        const QStringList righe = Righe().mid(prima);
        ASSERT_EQ(righe.size(), 1) << caso.toStdString() << " -> " << righe.join('|').toStdString();
        EXPECT_TRUE(righe[0].contains(QStringLiteral("node %1 (%2)").arg(n).arg(l.Tipo)))
            << righe[0].toStdString();
        EXPECT_TRUE(righe[0].contains(QStringLiteral("%1 characters").arg(testo.size())))
            << righe[0].toStdString();
        if (testo.size() >= 4) {
            EXPECT_FALSE(righe[0].contains(testo)) << righe[0].toStdString();
        }
        EXPECT_FALSE(righe[0].contains("DROP")) << righe[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OgniDecoder, DecodificaMalformati,
    ::testing::Values(
        // Address, area, type, code, zone, 12-character time.
        Layout{"TCP", "TCP", "0129E005012" + Ora12, {{1, 3}, {4, 4}, {6, 8}, {9, 11}, {12, 23}}},
        // 13-character time after no zone: hh:mm and the date.
        Layout{"TCP13", "TCP", "0129E00509:2614032026", {{1, 3}, {6, 8}, {9, 10}, {12, 21}}},
        Layout{"TCP16", "TCP", "0129E005012" + Ora16, {{9, 11}, {12, 13}, {15, 16}, {18, 27}}},
        // The two layouts of 24 characters: a zone and a 13-character time, a 16-character time.
        Layout{"TCP24Zona", "TCP", "0129E00501209:2614032026", {{9, 11}, {12, 13}, {15, 24}}},
        Layout{"TCP24Ora", "TCP", "0129E005" + Ora16, {{1, 3}, {9, 10}, {12, 13}, {15, 24}}},
        // Server records: ServId, panel, area, then the letter's fields.
        Layout{"MON_N", "MON", "N0204599E00500012", {{2, 3}, {4, 6}, {7, 8}, {10, 12}, {13, 17}}},
        Layout{"MON_P", "MON", "P0204599E005012" + Ora16, {{2, 3}, {10, 12}, {13, 15}, {16, 17}, {22, 31}}},
        Layout{
            "MON_Z", "MON", "Z0204599E0050900012" + Ora16, {{4, 6}, {10, 12}, {13, 19}, {23, 24}, {26, 35}}},
        // The reading's element code and time; its value is free text.
        // Area, status bytes A..D and the value as hexadecimal pairs, the time.
        Layout{"MON_S",
               "MON",
               "S0204599"
               "01"
               "00"
               "02"
               "00"
               "00"
               "12" +
                   Ora16,
               {{2, 3}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}, {21, 22}, {27, 36}}},
        Layout{"MON_V",
               "MON",
               "V0204599"
               "0900012" +
                   Ora16 + "21.5",
               {{2, 3}, {9, 15}, {16, 17}, {22, 31}},
               31},
        // Panel and zone digits, code, zone; the text after them is the zone's description.
        Layout{"TVC", "TVC", "T04500E005012", {{2, 4}, {5, 6}, {8, 10}, {11, 13}}, 13},
        Layout{"TTV", "TTV", "T01200E005012" + Ora12, {{2, 4}, {5, 6}, {8, 10}, {11, 13}, {14, 25}}, 25},
        Layout{"ZNT", "ZNT", "Z045E00501012", {{2, 4}, {6, 8}, {9, 10}, {11, 13}}},
        Layout{"TZN", "TZN", "Z012E00501012" + Ora12, {{2, 4}, {6, 8}, {9, 10}, {11, 13}, {14, 25}}},
        Layout{"VDS", "VDS", "V045E0050000012", {{2, 4}, {6, 8}, {9, 12}, {13, 15}}},
        Layout{"TVD", "TVD", "V012E0050000012" + Ora12, {{2, 4}, {6, 8}, {9, 12}, {13, 15}, {16, 27}}},
        // A reading: its value follows the fields.
        Layout{"VDS_V",
               "VDS",
               "V045V0040012003"
               "21.5",
               {{2, 4}, {6, 8}, {9, 12}, {13, 15}},
               15},
        Layout{"RFT", "RFT", "R045000E0050120A1B2C3D", {{2, 4}, {9, 11}, {12, 14}}}),
    [](const ::testing::TestParamInfo<Layout>& i) { return std::string(i.param.Nome); });

TEST_F(DecodificaMalformati, BoardNoiseIsLoggedWithThePositionThatDoesNotFit) {
    const int n = Prepara("TCP");
    const std::vector<std::pair<QString, int>> casi{{Rumore[0], 9}, {Rumore[1], 4}, {Rumore[2], 9}};
    for (const auto& [testo, posizione] : casi) {
        platform::Clock::Advance(PeriodoScarti);
        Ricevi(n, testo);
    }
    EXPECT_TRUE(eventi.Chiamate.isEmpty()) << eventi.Chiamate.join('|').toStdString();
    EXPECT_EQ(
        Righe(),
        (QStringList{QStringLiteral("error DecodificaEventoSchedaTCP: a text of node %1 (TCP) leaf 0, 8 "
                                    "characters, does not fit its layout at position 9; dropped")
                         .arg(n),
                     QStringLiteral("error DecodificaEventoSchedaTCP: a text of node %1 (TCP) leaf 0, 23 "
                                    "characters, does not fit its layout at position 4; dropped")
                         .arg(n),
                     QStringLiteral("error DecodificaEventoSchedaTCP: a text of node %1 (TCP) leaf 0, 31 "
                                    "characters, does not fit its layout at position 9; dropped")
                         .arg(n)}));
}

// Junk floods neither the log nor the drain: one line a minute per line and cause, with the count
// of what came between, and the valid texts behind it go out at the next ticks.
TEST_F(DecodificaMalformati, JunkOnABoardIsLoggedOnceAMinuteWithItsCountAndDelaysNoAlarm) {
    const int n = Prepara("TCP");
    platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    constexpr int Spazzatura = 100000;
    constexpr int Allarmi = 20;
    core::BufferTesti& b = links::StatoLinks[n].BufferLinea;
    // As the board's reader hands them over, a buffer at a time; refusing them costs no log write.
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < Spazzatura + Allarmi; ++i) {
        core::ScriviBufferTesti(b, i < Spazzatura ? Rumore[i % Rumore.size()] : "0129E005012" + Ora12);
        if (b.Conta >= b.Dimensione) ElaboraBufferLinea(n);
    }
    ElaboraBufferLinea(n);
    EXPECT_EQ(b.Conta, 0);
    EXPECT_EQ(eventi.Chiamate.size(), Allarmi) << eventi.Chiamate.mid(0, 3).join('|').toStdString();
    EXPECT_LT(tempo.elapsed(), 2500) << "the junk is dropped at the decoders' pace, with no log write each";
    QStringList righe = Righe();
    ASSERT_EQ(righe.size(), 1) << righe.mid(0, 5).join('\n').toStdString();
    // A minute on, the next refused text says how many came between; the one after it is quiet.
    platform::Clock::Advance(PeriodoScarti);
    Ricevi(n, Rumore[0]);
    Ricevi(n, Rumore[1]);
    righe = Righe();
    ASSERT_EQ(righe.size(), 2) << righe.join('\n').toStdString();
    EXPECT_TRUE(
        righe[1].endsWith(QStringLiteral("dropped (%1 more since the last line)").arg(Spazzatura - 1)))
        << righe[1].toStdString();
}

// A text that fits its layout but names what its panel does not have is refused as junk is: one
// line a minute per line and cause, the first at once, then with the count of the ones between;
// another cause on the same line still has its first line at once.
struct CausaLimitata {
    const char* Nome;
    const char* Tipo;
    QString Testo;
    const char* Riga;        // what its log line says
    bool Espansione = false; // the panel is a ZNT expansion, whose line numbers are its own
};

void PrintTo(const CausaLimitata& c, std::ostream* os) {
    *os << c.Nome;
}

class CauseLimitate : public AmbienteMalformati, public ::testing::WithParamInterface<CausaLimitata> {};

TEST_P(CauseLimitate, EachIsLoggedOnceAMinutePerLineWithTheCountOfTheOnesBetween) {
    const CausaLimitata& c = GetParam();
    const int n = Prepara(QString::fromLatin1(c.Tipo));
    if (c.Espansione)
        for (panels::RecordPeriferica& p : panels::ListaPeriferiche)
            p.tipo = platform::drivers::TipoZntEspansione;
    for (int i = 0; i < 3; ++i)
        Ricevi(n, c.Testo);
    EXPECT_TRUE(eventi.Chiamate.isEmpty()) << eventi.Chiamate.join('|').toStdString();
    QStringList righe = Righe();
    ASSERT_EQ(righe.size(), 1) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe[0].contains(QLatin1String(c.Riga))) << righe[0].toStdString();
    EXPECT_FALSE(righe[0].contains(QLatin1String("more since"))) << righe[0].toStdString();
    // Another cause of the same line is not silenced by this one.
    Ricevi(n, QStringLiteral("0039E005"));
    ASSERT_EQ(Righe().size(), 2) << Righe().join('\n').toStdString();
    // Within the minute, still quiet; past it, one line that counts the three kept silent.
    platform::Clock::Advance(PeriodoScarti - 1);
    Ricevi(n, c.Testo);
    EXPECT_EQ(Righe().size(), 2) << Righe().join('\n').toStdString();
    platform::Clock::Advance(1);
    Ricevi(n, c.Testo);
    righe = Righe();
    ASSERT_EQ(righe.size(), 3) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe[2].contains(QLatin1String(c.Riga))) << righe[2].toStdString();
    EXPECT_TRUE(righe[2].endsWith(QStringLiteral("dropped (3 more since the last line)")))
        << righe[2].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    RifiutiDiUnTesto, CauseLimitate,
    ::testing::Values(
        // Line digit 4: zone 40,012, past what a zone number holds.
        CausaLimitata{"TVC", "TVC", "T04540E005012", "zone number 40012 of"},
        CausaLimitata{"TTV", "TTV", "T01240E005012" + Ora12, "zone number 40012 of"},
        // Zone 9999 of a zone event: 999,900 in the program's numbering.
        CausaLimitata{"VDS", "VDS", "V045E0059999000", "zone 999900 of event 5 is out of range"},
        CausaLimitata{"TVD", "TVD", "V012E0059999000" + Ora12, "zone 999900 of event 5 is out of range"},
        CausaLimitata{"VDS_V", "VDS",
                      "V045V0049999003"
                      "21.5",
                      "does not fit an element code"},
        // An expansion panel's line numbers 1..8 name no zone.
        CausaLimitata{"ZNT", "ZNT", "Z045E00501005", "names number 5, which", true},
        CausaLimitata{"TZN", "TZN", "Z012E00501005" + Ora12, "names number 5, which", true}),
    [](const ::testing::TestParamInfo<CausaLimitata>& i) { return std::string(i.param.Nome); });

TEST_F(DecodificaMalformati, ServerRecordOfALetterWithoutLayoutIsLoggedAndTheNextOneIsRead) {
    const int n = Prepara("MON");
    Ricevi(n, QStringLiteral("Q0204599"));
    Ricevi(n, QStringLiteral("N0204599E00500012"));
    EXPECT_EQ(eventi.Chiamate.size(), 1) << eventi.Chiamate.join('|').toStdString();
    ASSERT_EQ(Righe().size(), 1);
    EXPECT_TRUE(Righe()[0].contains(QStringLiteral("node %1 (MON) leaf %2, 8 characters").arg(n).arg(foglia)))
        << Righe()[0].toStdString();
    EXPECT_TRUE(Righe()[0].contains("position 1")) << Righe()[0].toStdString();
}

} // namespace
} // namespace testcentrali
