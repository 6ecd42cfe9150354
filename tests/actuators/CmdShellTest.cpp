// Shell commands: a command line reaches its program as arguments, never through a shell; only
// this station's own enabled commands run; a linked station's commands carry no triggers here;
// storage, new numbers and the default name.
#include "AmbienteAttuatori.h"

#include "actuators/CmdShell.h"
#include "actuators/ServiziAttuatori.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

// Follows shell commands from the text line through the in-memory list to the started program and
// to CmdShell.mdb. Nuovo puts a command only in the list, while Esegui writes rows straight to the
// file, so the storage tests must load the list before they look at it. List positions start at 1
// and are distinct from the command's own number. Launch tests judge a run by the file that touch
// leaves behind.
class CmdShellTest : public AmbienteAttuatori {
protected:
    int Nuovo(const QString& comando, bool abilitato = true, int idWks = 1) {
        const int pos = AggiungiCmdShell(NuovoIdShell());
        ListaCmdShell[pos].IdWks = idWks;
        ListaCmdShell[pos].Comando = comando;
        ListaCmdShell[pos].Abilitato = abilitato;
        return pos;
    }
    // A started program runs on its own: wait (bounded) for what it leaves.
    static bool Appare(const QString& file) {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(file) && t.elapsed() < 3000)
            QThread::msleep(20);
        // Looked up once more after the loop, so a file that appears just as the time runs out
        // still counts.
        return QFileInfo::exists(file);
    }
    void Esegui(const QString& sql) {
        auto db = platform::dao::Database::Open(core::PathDati + "CmdShell.mdb");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(db.Execute(sql)) << db.LastError().Description.toStdString();
    }
};

TEST(ArgomentiCmdShell, TheLineIsSplitIntoWordsAndMetacharactersStayLiteral) {
    // Double quotes group words and are dropped, so the semicolon stays inside the second
    // argument. Outside quotes only blanks split.
    EXPECT_EQ(ArgomentiCmdShell(R"(/usr/bin/touch "/tmp/a b; rm -rf x" $(id) `ls` |wc)"),
              (QStringList{"/usr/bin/touch", "/tmp/a b; rm -rf x", "$(id)", "`ls`", "|wc"}));
    EXPECT_TRUE(ArgomentiCmdShell("   ").isEmpty());
}

TEST_F(CmdShellTest, ACommandRunsItsProgramWithTheWordsAsTheyStand) {
    // Even within double quotes a shell would expand $(id), so a file with exactly this name shows
    // that none took part.
    const QString strano = dir.Path() + "a; echo x >iniettato $(id) | wc";
    const int pos = Nuovo(QStringLiteral("/usr/bin/touch \"%1\"").arg(strano));
    ASSERT_TRUE(EseguiCmdShell(pos));
    EXPECT_TRUE(Appare(strano)) << "the whole word is one file name";
    EXPECT_FALSE(QFileInfo::exists(dir.Path() + "a")) << "no shell split it";
}

TEST_F(CmdShellTest, DisabledCommandsAndOtherStationsCommandsNeverRun) {
    const int spento = Nuovo(QStringLiteral("/usr/bin/touch %1").arg(dir.File("spento")), false);
    const int altrui = Nuovo(QStringLiteral("/usr/bin/touch %1").arg(dir.File("altrui")), true, 5);
    const int vuoto = Nuovo("  ");
    const int assente = Nuovo("/non/esiste/programma");
    EXPECT_FALSE(EseguiCmdShell(spento));
    EXPECT_FALSE(EseguiCmdShell(altrui));
    EXPECT_FALSE(EseguiCmdShell(vuoto));
    EXPECT_FALSE(EseguiCmdShell(assente));
    // The list holds four commands, so position 99 is past its end and must be refused, not read.
    EXPECT_FALSE(EseguiCmdShell(99));
    // A program started by mistake would leave its file a little later, so the absence is checked
    // after a pause.
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(dir.File("spento")));
    EXPECT_FALSE(QFileInfo::exists(dir.File("altrui")));
    const QStringList log = TestiLog().filter("EseguiCmdShell");
    // Each of the five refused calls writes one line, and the first two lines belong to the first
    // two calls.
    ASSERT_EQ(log.size(), 5);
    EXPECT_TRUE(log[0].endsWith("it is disabled"));
    EXPECT_TRUE(log[1].endsWith("it is station 5's"));
}

TEST_F(CmdShellTest, CommandsAreStoredAndTheDefaultNameHasFourDigits) {
    // The NULLs are the name and the command: loading turns them into a name built from number 7
    // and an empty text.
    Esegui("INSERT INTO CmdShells VALUES (7, -1, NULL, NULL, 0)");
    Esegui("INSERT INTO CmdShell (IdShell, TipoEvento, CodPeriferica, Settore, NumSensore, PerTutteLeZone, "
           "Dati) "
           "VALUES (7, 2, 12, 0, -1, -1, '0000000')");
    LoadListaTotaleCmdShell();
    ASSERT_EQ(NumCmdShell, 1);
    EXPECT_EQ(ListaCmdShell[1].Descrizione, "CmdShell 0007");
    EXPECT_EQ(ListaCmdShell[1].Comando, "");
    EXPECT_EQ(ListaCmdShell[1].NumAutomatici, 1);
    RecordCmdShell nuovo;
    ClearCmdShell(nuovo, 3);
    EXPECT_EQ(nuovo.Descrizione, "CmdShell 0003") << "one padding everywhere";
    // Number 7 is taken and 1 is free, so a new number is not simply the highest plus one.
    EXPECT_EQ(NuovoIdShell(), 1);

    const int pos = AggiungiCmdShell(NuovoIdShell());
    ListaCmdShell[pos].Comando = "/bin/true";
    RegCmdShell(pos);
    // The second save must replace the row of the first; otherwise the reload would find three
    // commands.
    RegCmdShell(pos);
    LoadListaTotaleCmdShell();
    ASSERT_EQ(NumCmdShell, 2);
    EXPECT_EQ(ListaCmdShell[2].IdShell, 1);
    EXPECT_EQ(ListaCmdShell[2].Comando, "/bin/true");
    // The argument is the command's number, not its position. The remaining command moves down
    // from position 2 to 1.
    DelCmdShell(7);
    ASSERT_EQ(NumCmdShell, 1);
    EXPECT_EQ(ListaCmdShell[1].IdShell, 1);
}

TEST_F(CmdShellTest, ALinkedStationsCommandsAreListedWithoutTheirTriggers) {
    QDir().mkpath(core::PathBase + "s5/");
    auto& mon = Connessione(links::ConnMonitor, 5, 1);
    // The load finds station 5's file through this link, so the path and the link node must be
    // ready before it runs.
    mon.DBPath = core::PathBase + "s5/";
    links::AddFoglia(links::AddNodoLinks("MON"));
    links::InitStatoLinks();
    for (const auto& s : SchemiAttuatoriDati())
        ASSERT_TRUE(platform::dao::CreateFromSchema(mon.DBPath + s.FileName, s));
    auto db = platform::dao::Database::Open(mon.DBPath + "CmdShell.mdb");
    ASSERT_TRUE(db.Execute("INSERT INTO CmdShells VALUES (1, -1, 'Remoto', '/bin/true', 0)"));
    ASSERT_TRUE(db.Execute("INSERT INTO CmdShell (IdShell, TipoEvento, CodPeriferica, Settore, NumSensore, "
                           "PerTutteLeZone, Dati) VALUES (1, 2, 12, 0, -1, -1, '0000000')"));
    db.Close();
    LoadListaTotaleCmdShell();
    ASSERT_EQ(NumCmdShell, 1);
    EXPECT_EQ(ListaCmdShell[1].IdWks, 5);
    EXPECT_EQ(ListaCmdShell[1].NumAutomatici, 0) << "its triggers name station 5's panels";
    EXPECT_FALSE(EseguiCmdShell(1));
    EXPECT_TRUE(RigheListaCmdShell().isEmpty()) << "not listed for editing here";
}

} // namespace
