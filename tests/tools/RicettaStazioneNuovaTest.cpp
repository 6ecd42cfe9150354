// The README's recipe for a new station's first panel line, run as it stands there on a new folder:
// the station reads the line, the panel, the camera server and the relay card's address from it, and
// started on the folder it polls the panel on the panel simulator; run again on that folder it
// refuses and changes nothing. Assembled as main does on that folder, the station shows the panel's
// first zone alarm in the reception window and says which relay card it cannot reach and why.
#include "ProgrammiStazione.h"
#include "actuators/ServiziAttuatori.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/ImmaginiLink.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/Sirena.h"
#include "events/finestre/FrmRicezione.h"
#include "links/AccessiLink.h"
#include "links/DatabaseLinks.h"
#include "links/IconeLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Settings.h"
#include "platform/dao/Dao.h"
#include "support/ElencoRicezione.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;

// The shell block under the README's heading of the recipe.
QStringList Ricetta() {
    QFile f(QStringLiteral(CORVEL_SOURCE_DIR "/README.md"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const qsizetype titolo = righe.indexOf(QStringLiteral("### A new station's first panel line"));
    if (titolo < 0) return {};
    const qsizetype inizio = righe.indexOf(QStringLiteral("```sh"), titolo);
    const qsizetype fine = inizio < 0 ? -1 : righe.indexOf(QStringLiteral("```"), inizio + 1);
    return fine < 0 ? QStringList() : righe.mid(inizio + 1, fine - inizio - 1);
}

// The rows of a table of one of the folder's databases.
int Righe(const QString& file, const QString& tabella) {
    platform::dao::Database db = platform::dao::Database::Open(platform::dao::ResolveFileName(file), true);
    platform::dao::Recordset rs = db.IsOpen() ? db.OpenRecordset(QStringLiteral("SELECT * FROM ") + tabella,
                                                                 platform::dao::RecordsetType::Snapshot)
                                              : platform::dao::Recordset();
    const int n = rs.IsOpen() ? rs.RecordCount() : -1;
    rs.Close();
    db.Close();
    return n;
}

QString Testo(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class RicettaStazioneNuova : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetTutto(); }
    void TearDown() override { testsupport::ResetTutto(); }
    testsupport::TempDir dir;
};

TEST_F(RicettaStazioneNuova, TheReadmesRecipeGivesANewStationItsFirstPanelPolled) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    const QString simulatore = Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
    ASSERT_FALSE(corvel.isEmpty());
    ASSERT_FALSE(simulatore.isEmpty());
    QStringList ricetta = Ricetta();
    ASSERT_FALSE(ricetta.isEmpty()) << "README.md has the recipe under its heading";

    // The folder and the line of this test in place of the README's, the program where the build put it.
    const QString stazione = dir.Path() + QStringLiteral("stazione");
    const QString linea = dir.Path() + QStringLiteral("linea1");
    int sostituite = 0;
    for (QString& riga : ricetta) {
        if (riga.startsWith(QLatin1String("S="))) {
            riga = QStringLiteral("S='%1'").arg(stazione);
            ++sostituite;
        } else if (riga.startsWith(QLatin1String("LINE="))) {
            riga = QStringLiteral("LINE='%1'").arg(linea);
            ++sostituite;
        }
        riga.replace(QRegularExpression(QStringLiteral("^build/corvel ")),
                     QStringLiteral("'%1' ").arg(corvel));
    }
    ASSERT_EQ(sostituite, 2);

    // The panel the recipe describes, on the line the recipe names.
    ProcessoFiglio sim;
    sim.p.start(simulatore,
                {QStringLiteral("--pty-link"), linea, QStringLiteral("--panel"),
                 QStringLiteral("slot=1 areas=1 zones=4 code=1111"), QStringLiteral("--verbose")});
    ASSERT_TRUE(sim.p.waitForStarted(kAttesaMs));
    QByteArray registro;
    const auto attendi = [&](const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            registro += sim.p.readAllStandardOutput();
        }
        return fatto();
    };
    sim.p.write("status\n");
    ASSERT_TRUE(attendi([&] { return registro.contains("OK\n"); })) << registro.toStdString();

    const auto esegui = [&](QString* errori) {
        QProcess bash;
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-s")});
        if (!bash.waitForStarted(kAttesaMs)) return -1;
        bash.write(ricetta.join(QLatin1Char('\n')).toUtf8() + "\n");
        bash.closeWriteChannel();
        if (!bash.waitForFinished(kAttesaMs)) return -1;
        *errori = QString::fromLocal8Bit(bash.readAllStandardError());
        return bash.exitCode();
    };
    QString errori;
    ASSERT_EQ(esegui(&errori), 0) << errori.toStdString();

    // Run again on the folder it made, it refuses, saying why, and doubles nothing.
    ASSERT_NE(esegui(&errori), 0);
    EXPECT_TRUE(
        errori.contains(QStringLiteral("%1 exists: this recipe makes a new station's folder").arg(stazione)))
        << errori.toStdString();
    EXPECT_EQ(Righe(stazione + QStringLiteral("/Links.mdb"), QStringLiteral("Seriale")), 1);
    EXPECT_EQ(Righe(stazione + QStringLiteral("/Links.mdb"), QStringLiteral("PerifericheSeriale")), 1);
    EXPECT_EQ(Righe(stazione + QStringLiteral("/Relay.MDB"), QStringLiteral("Dulvo")), 1);
    EXPECT_EQ(Righe(stazione + QStringLiteral("/VideoCamera.MDB"), QStringLiteral("Camera")), 1);
    EXPECT_EQ(Righe(stazione + QStringLiteral("/dati/DBQarn01.mdb"), QStringLiteral("Periferiche")), 1);
    EXPECT_EQ(Testo(stazione + QStringLiteral("/corvel.ini")).count(QStringLiteral("[relay]")), 1);

    // What the station reads of the folder.
    core::PathBase = stazione + QLatin1Char('/');
    core::PathDati = core::PathBase + QStringLiteral("dati/");
    platform::Settings::Load(core::PathBase + QStringLiteral("corvel.ini"));
    EXPECT_EQ(platform::Settings::Value(QStringLiteral("serial/COM1")).toString(), linea);
    EXPECT_EQ(platform::Settings::Value(QStringLiteral("relay/driver")).toString(), QStringLiteral("modbus"));
    EXPECT_FALSE(platform::Settings::Value(QStringLiteral("relay/modbus768")).toString().isEmpty());
    links::LoadLinks();
    ASSERT_EQ(links::Links.NumSeriali, 1);
    EXPECT_EQ(links::Links.Seriali[1].Tipo, QStringLiteral("RVX"));
    EXPECT_EQ(links::Links.Seriali[1].Porta, 1);
    ASSERT_GE(links::Links.Seriali[1].NumSlot, 1);
    EXPECT_EQ(links::Links.Seriali[1].Slot[1].CodPeriferica, 1);
    ASSERT_EQ(actuators::NumCamere, 1);
    EXPECT_TRUE(actuators::Camera(1)->Indirizzo.contains(QLatin1String("{canale}")));
    ASSERT_EQ(actuators::NumSchedeRelay, 1);
    EXPECT_EQ(actuators::SchedaRelay(1)->AddrLed, QStringLiteral("768"));
    panels::LoadListaTotalePeriferiche();
    ASSERT_EQ(panels::NumPeriferiche, 1);
    EXPECT_EQ(panels::ListaPeriferiche[1].descrizione, QStringLiteral("Shop"));
    testsupport::ResetTutto();

    // Started on the folder, the station polls the panel.
    ProcessoFiglio stazioneInCorso;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    stazioneInCorso.p.setProcessEnvironment(ambiente);
    stazioneInCorso.p.setStandardOutputFile(QProcess::nullDevice());
    stazioneInCorso.p.setStandardErrorFile(QProcess::nullDevice());
    stazioneInCorso.p.start(corvel, {QStringLiteral("--station"), stazione});
    ASSERT_TRUE(stazioneInCorso.p.waitForStarted(kAttesaMs));
    EXPECT_TRUE(attendi([&] { return registro.contains("panel 1 poll"); }))
        << registro.right(2000).toStdString();
    stazioneInCorso.p.terminate();
    ASSERT_TRUE(stazioneInCorso.p.waitForFinished(kAttesaMs));

    // The relay module of the recipe where nothing listens, on this machine.
    const int chiusa = testsupport::PortaLibera();
    QString ini = Testo(stazione + QStringLiteral("/corvel.ini"));
    ini.replace(QStringLiteral("modbus768=192.168.1.50:502"),
                QStringLiteral("modbus768=127.0.0.1:%1").arg(chiusa));
    {
        QFile f(stazione + QStringLiteral("/corvel.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
    }
    QFile::remove(stazione + QStringLiteral("/dati/corvel.log"));

    // The station as main assembles it on the folder: no operators, so no login window.
    core::PathBase = stazione + QLatin1Char('/');
    auto bianco = std::make_unique<app::Bianco>();
    bianco->Carica();
    const auto attendiQui = [&](const std::function<bool()>& fatto) {
        return QTest::qWaitFor(
            [&] {
                registro += sim.p.readAllStandardError();
                registro += sim.p.readAllStandardOutput();
                return fatto();
            },
            kAttesaMs);
    };
    const qsizetype prima = registro.size();
    ASSERT_TRUE(attendiQui([&] { return registro.indexOf("panel 1 poll", prima) >= 0; }))
        << registro.right(2000).toStdString();
    EXPECT_FALSE(core::AttesaLogin);

    // The card the station cannot reach: its number, its address and the cause in the log, and the
    // relay node's icon off, as a line that could not be opened.
    const QString log = Testo(stazione + QStringLiteral("/dati/corvel.log"));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Error InitDulvo: card 001 at address 768: Modbus module 127.0.0.1:%1: not reached: ")
            .arg(chiusa)))
        << log.toStdString();
    int rel = 0;
    for (int n = 1; n <= links::NumNodiLinks; ++n)
        if (links::TipoNodo(n) == links::TipoLink::REL) rel = n;
    ASSERT_GT(rel, 0);
    EXPECT_EQ(links::IconaNodo(rel), links::IconaSpenta);
    QLabel* icona = app::frmbase::Istanza()->ImgRicevitore(rel);
    ASSERT_NE(icona, nullptr);
    EXPECT_EQ(icona->pixmap().toImage(), app::ImmagineLink(links::IconaSpenta).toImage());

    // The first zone alarm comes up in the reception window with its entry.
    // At once: an alarm the line reads before the main window's start is shown once it is.
    sim.p.write("arm 1 1\n");
    sim.p.write("alarm 1 3\n");
    const auto voce = [] {
        for (const events::RigaListaEventi& r : events::ListaEventiRicezione())
            if (r.Codice == 12 && r.CodiceElemento.right(5).toInt() == 3 && !r.Ripristinata) return true;
        return false;
    };
    QDeadlineTimer dieciSecondi(10000);
    ASSERT_TRUE(attendiQui([&] {
        const events::FrmRicezione* w = events::FrmRicezione::Aperta();
        return voce() && w && w->isVisible();
    })) << testsupport::ElencoRicezione()
        << Testo(stazione + QStringLiteral("/dati/corvel.log")).toStdString();
    EXPECT_FALSE(dieciSecondi.hasExpired());
    const events::FrmRicezione* ricezione = events::FrmRicezione::Aperta();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ricezione->ListaEventi()->model()->rowCount() >= 1; }, kAttesaMs));
    EXPECT_EQ(core::FiltriEventi.SuonoEv[12], 1) << "the alarm sound of the station's sounds";
    EXPECT_GE(events::SlotSuonoCorrente, 0) << "the alarm sounds";
    bianco.reset();
}

} // namespace
