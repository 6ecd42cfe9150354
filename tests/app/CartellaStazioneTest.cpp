#include "app/CartellaStazione.h"
#include "core/AmbienteCore.h"
#include "core/Configurazione.h"
#include "core/SchemiCore.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "platform/ErrorLog.h"
#include "support/LogErrori.h"

#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

using testcore::AmbienteCore;
namespace dao = platform::dao;

class CartellaStazioneTest : public AmbienteCore {};

TEST_F(CartellaStazioneTest, NewStationLoadsWithoutReports) {
    const QString stazione = dir.File("stazione");
    QString errore;
    ASSERT_TRUE(app::CreaCartellaStazione(stazione, &errore)) << errore.toStdString();
    const QString base = stazione + "/";
    for (const QString& p : {base + "dati/icons", base + "dati/map"})
        EXPECT_TRUE(QFileInfo(p).isDir()) << p.toStdString();
    for (const char* f : {"cfg.MDB", "suoni.MDB", "corvel.ini", "lingua1.txt", "lingua2.txt"})
        EXPECT_TRUE(QFileInfo(base + f).isFile()) << f;

    core::PathBase = base;
    core::PathDati = base + "dati/";
    const core::EsitoParametri esito = core::LoadParametri();
    EXPECT_TRUE(esito.Completi);
    EXPECT_EQ(core::Parametri[1], 100);
    EXPECT_EQ(core::Parametri[5], 1100);
    EXPECT_EQ(core::Parametri[8], 100);
    EXPECT_EQ(core::Parametri[12], 60000);
    EXPECT_EQ(core::Parametri[21], 1);
    core::RecordFiltriEventi filtri;
    EXPECT_TRUE(core::LoadFiltri(filtri));
    core::LoadLayoutStampa();
    EXPECT_EQ(core::PosColonneStampa, (std::array<int, 4>{20, 11, 14, 11}));
    core::LoadCfgPrint();
    core::LoadSuoni();
    EXPECT_EQ(core::DescrSuono[20], "Sounds 20");
    EXPECT_TRUE(core::FileSuono[20].isEmpty());
    EXPECT_TRUE(core::SetFiltri(filtri));
    EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join('|').toStdString();
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
}

// The events that need an operator come up in the reception window and sound its default sound,
// repeated: alarms the alarm, tampers the tamper and troubles the notice sound; the others keep
// the defaults (no window, the beep).
TEST_F(CartellaStazioneTest, ANewStationShowsAndSoundsTheEventsThatNeedAnOperator) {
    const QString base = dir.File("stazione/");
    QString errore;
    ASSERT_TRUE(app::CreaCartellaStazione(base, &errore)) << errore.toStdString();
    core::PathBase = base;
    core::PathDati = base + "dati/";
    core::LoadSuoni();
    const char* nomi[] = {"Allarme", "Manomissione", "Avviso"};
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(core::DescrSuono[slot], nomi[slot - 1]);
        QFile wav(core::FileSuono[slot]);
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << slot;
        EXPECT_TRUE(wav.read(12).startsWith("RIFF")) << slot;
    }
    core::RecordFiltriEventi f;
    ASSERT_TRUE(core::LoadFiltri(f));
    struct Caso {
        int Codice, Mostra, Suono;
    };
    // zone, 24-hour, hold-up alarms; zone, sector, panel tampers; mains failure, low battery, a
    // device's supervision lost; arming, disarming, no answer, a login stay as they were.
    for (const Caso& c : {Caso{12, 1, 1}, Caso{14, 1, 1}, Caso{53, 1, 1}, Caso{11, 1, 2}, Caso{8, 1, 2},
                          Caso{15, 1, 2}, Caso{19, 1, 3}, Caso{18, 1, 3}, Caso{67, 1, 3}, Caso{4, 0, 0},
                          Caso{20, 0, 0}, Caso{21, 0, 0}, Caso{30, 0, 0}}) {
        SCOPED_TRACE(c.Codice);
        EXPECT_EQ(f.AttivaEv[c.Codice], c.Mostra);
        EXPECT_EQ(f.SuonoEv[c.Codice], c.Suono);
        EXPECT_TRUE(f.BeepEv[c.Codice]);
        EXPECT_TRUE(f.RipetiSuono[c.Codice]);
        EXPECT_TRUE(f.MessEv[c.Codice]);
        EXPECT_TRUE(f.StampaEv[c.Codice]);
    }
    EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join('|').toStdString();
}

unsigned Modo(const QString& percorso) {
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

TEST_F(CartellaStazioneTest, EverythingItMakesIsTheStationUsersAloneWhateverTheUmask) {
    const mode_t prima = ::umask(022); // a common umask: new files 0644, folders 0755
    QString errore;
    const bool fatto = app::CreaCartellaStazione(dir.File("stazione"), &errore);
    const QString base = dir.File("stazione/");
    // The panel database of server 01, copied from the template when the station first needs it.
    core::PathDati = base + "dati/";
    const QString server01 = core::GetNomeDbPeriferiche(1);
    ::umask(prima);
    ASSERT_TRUE(fatto) << errore.toStdString();
    ASSERT_EQ(server01, base + "dati/DBQarn01.mdb");
    EXPECT_EQ(Modo(base), 0700u);
    int file = 0;
    for (QDirIterator i(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
         i.hasNext();) {
        const QString p = i.next();
        const bool cartella = QFileInfo(p).isDir();
        file += cartella ? 0 : 1;
        EXPECT_EQ(Modo(p), cartella ? 0700u : 0600u) << p.toStdString();
    }
    EXPECT_GT(file, 10);
    // The panels' access codes and the link password among them.
    for (const char* f : {"dati/DBQarn01.mdb", "dati/Quorbel.mdb", "Links.mdb", "corvel.ini", "lingua1.txt"})
        EXPECT_EQ(Modo(base + f), 0600u) << f;
}

TEST_F(CartellaStazioneTest, RunningAgainOverwritesNothing) {
    const QString base = dir.File("stazione/");
    ASSERT_TRUE(app::CreaCartellaStazione(base));
    {
        auto db = dao::Database::Open(base + "cfg.MDB");
        ASSERT_TRUE(db.Execute("UPDATE Parametri SET valore = 250 WHERE id = 8"));
        db.Close();
        QFile ini(base + "corvel.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[serial]\nCOM1=/dev/ttyUSB0\n");
    }
    QFile::remove(base + "suoni.MDB");
    QFile::remove(base + "lingua2.txt");

    QString errore;
    ASSERT_TRUE(app::CreaCartellaStazione(base, &errore)) << errore.toStdString();

    auto db = dao::Database::Open(base + "cfg.MDB", true);
    auto rs = db.OpenRecordset("Parametri", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(rs.FindFirst("id = ?", {8}));
    EXPECT_EQ(rs.Field("valore").toInt(), 250);
    QFile ini(base + "corvel.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[serial]\nCOM1=/dev/ttyUSB0\n");
    EXPECT_TRUE(QFileInfo(base + "suoni.MDB").isFile());
    EXPECT_TRUE(QFileInfo(base + "lingua2.txt").isFile());
}

// What a kill during --create-station leaves: a database still under its temporary name, none under
// its own, or (from before databases were made in one go) one of 0 bytes. Run again, the station
// folder is complete and loads as a new one does.
TEST_F(CartellaStazioneTest, RunAgainAfterAStopHalfWayItMakesTheHalfMadeDatabases) {
    const QString base = dir.File("stazione/");
    ASSERT_TRUE(app::CreaCartellaStazione(base));
    QFile vuoto(base + "cfg.MDB");
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vuoto.close();
    ASSERT_TRUE(QFile::remove(base + "suoni.MDB"));
    QFile mezzo(base + ".suoni.MDB.incompleto");
    ASSERT_TRUE(mezzo.open(QIODevice::WriteOnly));
    mezzo.write("SQLite format 3");
    mezzo.close();

    QString errore;
    ASSERT_TRUE(app::CreaCartellaStazione(base, &errore)) << errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(base + ".suoni.MDB.incompleto"));
    EXPECT_EQ(Modo(base + "cfg.MDB"), 0600u);
    core::PathBase = base;
    core::PathDati = base + "dati/";
    EXPECT_TRUE(core::LoadParametri().Completi);
    core::LoadSuoni();
    EXPECT_EQ(core::DescrSuono[20], "Sounds 20") << "the sound slots are there";
    EXPECT_TRUE(TestiLog().isEmpty()) << TestiLog().join('|').toStdString();
}

TEST_F(CartellaStazioneTest, FolderThatCannotBeMadeIsReported) {
    QFile blocco(dir.File("file"));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    QString errore;
    EXPECT_FALSE(app::CreaCartellaStazione(dir.File("file/stazione"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(app::CreaCartellaStazione("", &errore));
}

TEST(SchemiCoreTest, NamesTheCoreDatabases) {
    QStringList nomi;
    for (const auto& s : core::SchemiCore())
        nomi << s.FileName;
    EXPECT_EQ(nomi, (QStringList{"cfg.MDB", "suoni.MDB"}));
}

} // namespace

namespace {

// What the links database's load reports, before the station knows its data folder, reaches the
// station's own log with the rest.
TEST_F(CartellaStazioneTest, ReportsMadeWhileTheLinksLoadReachTheStationsLog) {
    const QString base = dir.File("stazione/");
    ASSERT_TRUE(app::CreaCartellaStazione(base));
    ASSERT_TRUE(QFile::setPermissions(base + "Links.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadGroup |
                                                              QFileDevice::ReadOther));
    platform::ErrorLog::Reset(); // as at the program's start: no log file yet
    core::PathBase = base;
    links::InitLinks();
    ASSERT_EQ(platform::ErrorLog::File(), base + "dati/corvel.log");
    core::LogErrore(0, "after the start");
    const QStringList righe = testsupport::TestiLogErrori(base + "dati/corvel.log");
    ASSERT_EQ(righe.size(), 2) << righe.join('|').toStdString();
    EXPECT_TRUE(righe[0].contains("it is now readable by its owner only")) << righe[0].toStdString();
    EXPECT_EQ(righe[1], "after the start");
}

} // namespace
