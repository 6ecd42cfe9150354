// The start-up check of what the station writes. Tests run as root in CI, where permissions stop
// no write: the check takes its probe as a seam, and the system probe is tried on what root sees.
#include "AvvioFixture.h"

#include "app/ControlloScritture.h"
#include "core/VistaPrincipale.h"
#include "platform/DialoghiScriptati.h"
#include "platform/ErrorLog.h"

#include <QFile>

using namespace testavvio;

namespace {

class ControlloScrittureTest : public AvvioTest {
protected:
    void SetUp() override {
        AvvioTest::SetUp();
        platform::ErrorLog::SetFile(Dati("corvel.log"));
        for (const char* f : {"eqarn.mdb", "DBQarn01.mdb", "dbqarn07.MDB", "Modifica.mdb", "Quorbel.mdb"})
            Tocca(f);
    }
    void TearDown() override {
        platform::ErrorLog::SetFile(QString());
        AvvioTest::TearDown();
    }
    QString Dati(const QString& nome) const { return servizi.PathDati + nome; }
    void Tocca(const QString& nome) {
        QFile f(Dati(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

TEST_F(ControlloScrittureTest, TheDataFolderAndEveryDatabaseItWritesAreChecked) {
    platform::ErrorLog::Write(0, 0, 0, "the log exists");
    EXPECT_EQ(app::DaControllare(),
              (QStringList{servizi.PathDati, Dati("eqarn.mdb"), Dati("DBQarn01.mdb"), Dati("dbqarn07.MDB"),
                           Dati("Modifica.mdb"), Dati("corvel.log")}));
    QFile::remove(Dati("Modifica.mdb")); // made in the folder when needed: the folder answers for it
    EXPECT_FALSE(app::DaControllare().contains(Dati("Modifica.mdb")));
}

TEST_F(ControlloScrittureTest, WhatCannotBeWrittenIsNamedOnScreenAndInTheLog) {
    QStringList provati;
    const auto prova = [&](const QString& p, bool cartella) {
        provati << p + (cartella ? "/" : "");
        if (p.endsWith("eqarn.mdb")) return QString("Read-only file system");
        if (p.endsWith("DBQarn01.mdb")) return QString("Permission denied");
        return QString();
    };
    const QStringList guasti = app::ControllaScritture(prova);
    EXPECT_EQ(provati.first(), servizi.PathDati + "/");
    EXPECT_EQ(guasti, (QStringList{Dati("eqarn.mdb") + ": Read-only file system",
                                   Dati("DBQarn01.mdb") + ": Permission denied"}));
    // No box: a standing warning that names each, and the log.
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
    const QString avviso = core::TestoAvvisi();
    for (const QString& g : guasti)
        EXPECT_TRUE(avviso.contains(g)) << avviso.toStdString();
    QFile log(Dati("corvel.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("ControllaScritture: The station cannot write"), 1);
    // The same again is not logged again; what changes is.
    app::ControllaScritture(prova);
    log.seek(0);
    EXPECT_EQ(log.readAll().count("ControllaScritture: The station cannot write"), 1);

    // Writable again: the warning goes.
    EXPECT_TRUE(app::ControllaScritture([](const QString&, bool) { return QString(); }).isEmpty());
    EXPECT_TRUE(core::TestoAvvisi().isEmpty()) << core::TestoAvvisi().toStdString();
    EXPECT_TRUE(dialoghi.Messaggi().isEmpty());
}

TEST_F(ControlloScrittureTest, TheSystemProbe) {
    EXPECT_EQ(app::ProvaScritturaSistema(servizi.PathDati, true), QString()); // the temp folder has room
    EXPECT_EQ(app::ProvaScritturaSistema(Dati("eqarn.mdb"), false), QString());
    EXPECT_EQ(app::ProvaScritturaSistema(Dati("manca/"), true), "the folder does not exist");
    EXPECT_EQ(app::ProvaScritturaSistema(Dati("manca.mdb"), false), QString()); // made when needed
    ASSERT_TRUE(QDir().mkpath(Dati("cartella.mdb")));
    EXPECT_EQ(app::ProvaScritturaSistema(Dati("cartella.mdb"), false),
              "a folder stands where the file should be");
    // a station whose data folder is missing is told at start-up
    core::PathDati = Dati("manca/");
    ASSERT_EQ(app::ControllaScritture().size(), 1);
    EXPECT_TRUE(core::TestoAvvisi().contains(Dati("manca/") + ": the folder does not exist"))
        << core::TestoAvvisi().toStdString();
    // The main Tick checks again while the warning stands: a folder made since clears it.
    ASSERT_TRUE(QDir().mkpath(Dati("manca/")));
    app::RicontrollaScritture();
    EXPECT_TRUE(core::TestoAvvisi().isEmpty()) << core::TestoAvvisi().toStdString();
}
