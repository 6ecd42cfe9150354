// The simulator's panel descriptions, command line and instruction lines.
#include "CanaleControllo.h"
#include "ConfigSimulatore.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace simpanel;

// Semicolons and spaces both separate the keys. The range in area5=30-40 includes both ends and
// may reach the last zone, 40; zone 29, just outside it, gets no entry in the map.
TEST(SimPanelConfig, PanelDescription) {
    ConfigPannello c;
    QString errore;
    ASSERT_TRUE(LeggiPannello(QStringLiteral("slot=12;areas=1-3,5 zones=40 code=42 digits=2 area5=30-40"), &c,
                              &errore))
        << errore.toStdString();
    EXPECT_EQ(c.Slot, 12);
    EXPECT_EQ(c.Aree, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(c.Zone, 40);
    EXPECT_EQ(c.Codice, (CodiceAccesso{0, 0, 4, 2})); // padded on the left, as the station does
    EXPECT_EQ(c.AreaDiZona.value(30), 5);
    EXPECT_FALSE(c.AreaDiZona.contains(29));

    // The same object is read into again, still holding four areas and 40 zones. The defaults of
    // one area and 8 zones must replace them, so a key left out never keeps the value of an
    // earlier description.
    ASSERT_TRUE(LeggiPannello(QStringLiteral("slot=1 code=9876"), &c, &errore));
    EXPECT_EQ(c.Aree, QList<int>{1});
    EXPECT_EQ(c.Zone, 8);
    EXPECT_EQ(c.Cifre, 2);
}

TEST(SimPanelConfig, BadPanelDescriptions) {
    const std::pair<const char*, const char*> casi[] = {
        {"code=1234", "a panel needs slot= and code="},
        {"slot=3", "a panel needs slot= and code="},
        {"slot=32 code=1", "slot takes 1..31"},
        {"slot=3 code=12345", "code takes 1 to 4 digits"},
        {"slot=3 code=12a4", "code takes 1 to 4 digits"},
        {"slot=3 code=1 areas=0-2", "areas takes a list of 1..8 such as 1-3,5"},
        {"slot=3 code=1 areas=9", "areas takes a list of 1..8 such as 1-3,5"},
        {"slot=3 code=1 zones=100", "zones above 99 need digits=3"},
        {"slot=3 code=1 area2=1-4", "area2: area 2 is not in use"},
        {"slot=3 code=1 areas=1-2 area2=7-9", "area2: zone 9 outside 1..8"},
        {"slot=3 code=1 areas=1-3 area2=1-4 area3=4", "zone 4 given to two areas"},
        {"slot=3 code=1 colour=red", "unknown key \"colour\""},
        {"slot=3 code=1 loose", "\"loose\" is not key=value"},
    };
    // Several cases rest on defaults: with no areas= only area 1 is in use, so area2= is refused;
    // with no zones= the limit is 8, so 7-9 fails at zone 9; with no digits= zone numbers have two
    // digits, so 100 zones do not fit. The whole message is compared, so a change of wording fails
    // here too.
    for (const auto& [spec, atteso] : casi) {
        ConfigPannello c;
        QString errore;
        EXPECT_FALSE(LeggiPannello(QString::fromLatin1(spec), &c, &errore)) << spec;
        EXPECT_EQ(errore, QString::fromLatin1(atteso)) << spec;
    }
}

TEST(SimPanelConfig, CommandLineAndConfigFile) {
    testsupport::TempDir dir;
    const QString file = dir.File(QStringLiteral("panels.cfg"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The comment and the blank line give no panel but count as lines, which the line number in
    // the error further down relies on.
    f.write("# line 1\n\nslot=4 code=1111\nslot=5 code=2222 areas=1-2\n");
    f.close();

    OpzioniSimulatore o;
    QString errore;
    ASSERT_TRUE(
        LeggiOpzioni({QStringLiteral("--device"), QStringLiteral("/dev/pts/9"), QStringLiteral("--hex"),
                      QStringLiteral("--config"), file, QStringLiteral("--panel"),
                      QStringLiteral("slot=6 code=3"), QStringLiteral("--control-port"), QStringLiteral("0")},
                     &o, &errore))
        << errore.toStdString();
    EXPECT_EQ(o.Dispositivo, QStringLiteral("/dev/pts/9"));
    EXPECT_EQ(o.ModoFraming, Framing::Esadecimale);
    // No line settings were given, so this is the default: 9600 baud, no parity, 8 data bits, 1
    // stop bit.
    EXPECT_EQ(o.Impostazioni, QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(o.PortaControllo, 0);
    ASSERT_EQ(o.Pannelli.size(), 3);
    // Index 1 is the panel on slot 5, the second one of the file, which shows that its areas= was
    // read.
    EXPECT_EQ(o.Pannelli[1].Aree, (QList<int>{1, 2}));

    const std::pair<QStringList, QString> casi[] = {
        {{QStringLiteral("--panel"), QStringLiteral("slot=6 code=3")},
         QStringLiteral("give either --device or --pty-link")},
        {{QStringLiteral("--device"), QStringLiteral("d"), QStringLiteral("--pty-link"), QStringLiteral("p"),
          QStringLiteral("--panel"), QStringLiteral("slot=6 code=3")},
         QStringLiteral("give either --device or --pty-link")},
        {{QStringLiteral("--device"), QStringLiteral("d")},
         QStringLiteral("no panel: give --panel or --config")},
        {{QStringLiteral("--device"), QStringLiteral("d"), QStringLiteral("--panel"),
          QStringLiteral("slot=6 code=3"), QStringLiteral("--panel"), QStringLiteral("slot=6 code=4")},
         QStringLiteral("two panels on slot 6")},
        {{QStringLiteral("--device")}, QStringLiteral("--device needs a value")},
        {{QStringLiteral("--control-port"), QStringLiteral("70000")},
         QStringLiteral("--control-port takes 0..65535")},
        {{QStringLiteral("--colour")}, QStringLiteral("unknown option \"--colour\"")},
        {{QStringLiteral("--panel"), QStringLiteral("slot=6")},
         QStringLiteral("--panel: a panel needs slot= and code=")},
    };
    // The options object still holds the device and three panels of the good command line. Each
    // case must be judged by its own arguments alone, or the one without a device and the one
    // without a panel would pass. A bad value or unknown option is reported ahead of the missing
    // device or panel, as --control-port 70000 shows.
    for (const auto& [argomenti, atteso] : casi) {
        EXPECT_FALSE(LeggiOpzioni(argomenti, &o, &errore)) << argomenti.join(' ').toStdString();
        EXPECT_EQ(errore, atteso);
    }

    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("slot=7 code=x\n");
    f.close();
    QList<ConfigPannello> pannelli;
    EXPECT_FALSE(LeggiFileConfig(file, &pannelli, &errore));
    EXPECT_EQ(errore, file + QStringLiteral(":5: code takes 1 to 4 digits"));
    // A file that cannot be opened is a failure, not an empty list of panels.
    EXPECT_FALSE(LeggiFileConfig(dir.File(QStringLiteral("missing.cfg")), &pannelli, &errore));
}

TEST(SimPanelConfig, InstructionLines) {
    // One splitter serves the whole test: it holds "alarm 3" back until a line end arrives, then
    // joins it with " 5". The carriage return before the newline is not part of the text.
    DivisoreRighe d;
    EXPECT_TRUE(d.Aggiungi("alarm 3").isEmpty());
    QList<DivisoreRighe::Riga> r = d.Aggiungi(" 5\r\nstatus\n");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Testo, QStringLiteral("alarm 3 5"));
    EXPECT_EQ(r[1].Testo, QStringLiteral("status"));

    // An overlong line is refused whole; the next line is read as usual.
    r = d.Aggiungi(QByteArray(3000, 'x') + "\nquit\n");
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].TroppoLunga);
    // The handler here would answer OK to anything, so the ERR line shows that Rispondi refuses an
    // overlong line without using the handler's answer.
    EXPECT_EQ(Rispondi(r[0], [](const QString&) { return QStringList{QStringLiteral("OK")}; }),
              QStringList{QStringLiteral("ERR line longer than 1024 characters")});
    EXPECT_EQ(r[1].Testo, QStringLiteral("quit"));
}
