// The README's recipe for a new station's first panel line, run as it stands there on a new folder:
// the station reads the line, the panel, the camera server and the relay card's address from it, and
// started on the folder it polls the panel on the panel simulator.
#include "ProgrammiStazione.h"
#include "actuators/ServiziAttuatori.h"
#include "core/GlobaliCore.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Settings.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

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

    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-s")});
    ASSERT_TRUE(bash.waitForStarted(kAttesaMs));
    bash.write(ricetta.join(QLatin1Char('\n')).toUtf8() + "\n");
    bash.closeWriteChannel();
    ASSERT_TRUE(bash.waitForFinished(kAttesaMs));
    ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();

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
}

} // namespace
