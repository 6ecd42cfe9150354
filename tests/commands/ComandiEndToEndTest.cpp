// End to end through the command windows: an operator opens the command window on a sector of
// the panel simulator, gives the command password, excludes a zone in the zone window and
// includes it again, then switches a telecommand on; the station's frames reach the simulator
// byte for byte (its log shows the frames it received, the access code masked), the panel reports
// the zone excluded, and the rows are in eqarn.mdb under the operator.
#include "app/ServiziOperatoriShell.h"
#include "app/StackFinestre.h"
#include "commands/ComandiManuali.h"
#include "commands/Esclusioni.h"
#include "commands/finestre/FinestreComandi.h"
#include "commands/finestre/FrmComandi.h"
#include "commands/finestre/FrmEsclusione.h"
#include "commands/finestre/FrmTelecomandi.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/ElaborazioneEventi.h"
#include "events/ListeRicezione.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "events/SchemiEventi.h"
#include "events/ServiziEventi.h"
#include "events/StatiEvento.h"
#include "operators/DirittiOperatore.h"
#include "operators/SegretiOperatore.h"
#include "panelcomm/RvxAmbiente.h"
#include "platform/LanguageTexts.h"
#include "platform/PrintingCapture.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/PtyPair.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int AttesaMassimaMs = 5000;
constexpr int PeriodoTickMs = 10;

class ComandiSimulatore : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        panelcomm::ImpostaServiziRvx(nullptr); // the decoders reach the event core itself
        events::ImpostaServiziPescaEvento(&senzaMessaggi);
        platform::BackendCattura::Installa();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        core::PathBase = core::PathDati = dati.Path();
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(core::PathDati + "codevent.mdb", events::SchemiEventi().first()));
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        events::LoadCodEventi();
        ASSERT_FALSE(events::ApriDbEventi());

        ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
        const QString programma = QStringLiteral(CORVEL_BINARY_DIR "/tools/simpanel/corvel-simpanel");
        ASSERT_TRUE(QFileInfo::exists(programma)) << "build the corvel-simpanel target first";
        simulatore.setProgram(programma);
        simulatore.setArguments(
            {"--device", pty.PathB(), "--verbose", "--panel", "slot=5 areas=1 zones=8 code=1234"});
        simulatore.setProcessChannelMode(QProcess::SeparateChannels);
        simulatore.start();
        ASSERT_TRUE(simulatore.waitForStarted(5000)) << simulatore.errorString().toStdString();
        ASSERT_TRUE(Istruzione("status"));

        platform::Settings::SetValue("serial/COM1", pty.PathA());
        nodo = Linea(1);
        idx = Pannello(nodo, 5, 1, {1}, QStringLiteral("1234"));
        key = Key(idx, 1);
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        p.Sensori.resize(9);
        p.NumSensori = 8;
        for (int n = 1; n <= 8; ++n) {
            p.Sensori[n].NTipo = 0;
            p.Sensori[n].Settore = 1;
            p.Sensori[n].Descrizione = QStringLiteral("Zone %1").arg(n);
        }
        Interroga(nodo);
        S(nodo).Abilitato = true;
        ASSERT_TRUE(panelcomm::ApriPortaSeriale(nodo)) << Log().toStdString();
        events::InitRicezione();

        // The operator: every category, the password for category 0 (exclusions).
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0042");
        operators::OperatoreCorrente.Livello.fill(1);
        operators::OperatoreCorrente.SoloConPassword.fill(0);
        operators::OperatoreCorrente.SoloConPassword[0] = -1;
        operators::IterazioniHash = 1000;
        operators::OperatoreCorrente.HashPassword = operators::HashPassword(QStringLiteral("segreta"));
        app::InstallaOperatoriShell();
    }
    void TearDown() override {
        app::TogliOperatoriShell();
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        operators::IterazioniHash = operators::IterazioniPredefinite;
        if (simulatore.state() != QProcess::NotRunning) {
            simulatore.write("quit\n");
            if (!simulatore.waitForFinished(3000)) {
                simulatore.kill();
                simulatore.waitForFinished(3000);
            }
        }
        panelcomm::ChiudiPortaSeriale(nodo);
        AmbienteRvx::TearDown();
    }
    bool Istruzione(const char* testo) {
        return testrvx::IstruzioneSimulatore(simulatore, testo, AttesaMassimaMs);
    }
    // The line's poll tick and the command timer, as the communication form runs them.
    template <class F> bool TickFinche(F fatto) {
        const QDeadlineTimer fine(AttesaMassimaMs);
        while (!fine.hasExpired()) {
            app::FrmComm::Istanza().TickAttivaComandi();
            app::FrmComm::Istanza().TickLinea(nodo);
            if (fatto()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, PeriodoTickMs);
            QThread::msleep(PeriodoTickMs);
        }
        return false;
    }
    // The frames the simulator received that are not polls, as its log shows them.
    QStringList Ricevute() {
        registro += QString::fromUtf8(simulatore.readAllStandardError());
        QStringList r;
        for (const QString& riga : registro.split('\n'))
            if (riga.contains(QStringLiteral("rx ")) && !riga.contains(QStringLiteral(" 3F ")))
                r << riga.mid(riga.indexOf(QStringLiteral("rx ")));
        return r;
    }
    QStringList Righe() const {
        events::AttendiRigheEventi();
        QStringList out;
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("SELECT TipoEvento, NumZona, OperatoreEvento, stato FROM eventi",
                                   platform::dao::RecordsetType::Snapshot);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(rs.Field("TipoEvento").toInt())
                       .arg(rs.Field("NumZona").toInt())
                       .arg(rs.Field("OperatoreEvento").toString())
                       .arg(rs.Field("stato").toInt());
        rs.Close();
        db.Close();
        return out;
    }
    // The zone window as the operator leaves it: `zona` alone selected, then its button.
    static void Scegli(int zona) {
        commands::FrmEsclusione* e = commands::FrmEsclusione::Aperta();
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < e->ListaZone()->count(); ++i)
            e->ListaZone()->item(i)->setSelected(e->ListaZone()->item(i)->data(Qt::UserRole).toInt() == zona);
        e->EscludiButton()->click();
        QApplication::processEvents();
    }

    testsupport::TempDir dati;
    testsupport::PtyPair pty;
    QProcess simulatore;
    QString registro;
    int nodo = 0, idx = 0, key = 0;
    struct SenzaMessaggi : events::ServiziPescaEvento {
        void MostraMessaggio(const QString&, const QString&, int) override {}
    } senzaMessaggi;
};

} // namespace

TEST_F(ComandiSimulatore, AZoneExcludedAndIncludedFromTheWindowsReachesThePanel) {
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();

    // The exclusion button asks for the password of category 0 first.
    commands::MostraFrmComandi(key);
    commands::FrmComandi* f = commands::FrmComandi::Aperta();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ComandoButton(5)->isEnabled());
    f->ComandoButton(5)->click();
    EXPECT_EQ(operators::AzioneComando, 5);
    EXPECT_EQ(commands::FrmEsclusione::Aperta(), nullptr) << "nothing opens before the password";
    bool resta = false;
    EXPECT_FALSE(operators::ConfermaFPassword(QStringLiteral("sbagliata"), resta));
    ASSERT_TRUE(operators::ConfermaFPassword(QStringLiteral("SEGRETA"), resta));
    Scegli(3);

    ASSERT_TRUE(TickFinche([&] { return events::IsEventoAttivo(key, 10); })) << Log().toStdString();
    // Command 6 with the panel's address, area and code, then the zone's two digits.
    const QStringList esclusione{"rx FE 05 00 ** ** ** ** 06 FF: panel 5 area 1 waits for a zone number",
                                 "rx FE 05 00 00 FF: panel 5 digit 1 of 2",
                                 "rx FE 05 00 03 FF: panel 5 zone 3 excluded"};
    ASSERT_TRUE(TickFinche([&] { return Ricevute().size() >= 3; }));
    EXPECT_EQ(Ricevute().join('\n').toStdString(), esclusione.join('\n').toStdString());
    // The panel's report of the excluded zone is the row, under the operator.
    EXPECT_EQ(Righe(), QStringList{"10/3/0042/1"});

    // Inclusion mode sends the zone again, since the panel reports it excluded; the panel then
    // reports it back in, which ends event 10 (a restore writes no row).
    commands::KeyEsclusione = key;
    commands::ApriFormComando(103);
    Scegli(3);
    ASSERT_TRUE(TickFinche([&] { return !events::IsEventoAttivo(key, 10); })) << Log().toStdString();
    QStringList inclusione = esclusione;
    inclusione.last().replace("excluded", "included");
    EXPECT_EQ(Ricevute().mid(3).join('\n').toStdString(), inclusione.join('\n').toStdString());
    EXPECT_EQ(Righe(), QStringList{"10/3/0042/1"});

    // The telecommand window switches telecommand 2 on: the output frame, and its row.
    commands::MostraFrmTelecomandi(key);
    commands::FrmTelecomandi* t = commands::FrmTelecomandi::Aperta();
    ASSERT_NE(t, nullptr);
    t->ListaTelecomandi()->setCurrentRow(1);
    t->ComandoButton(0)->click();
    ASSERT_TRUE(TickFinche([&] { return Ricevute().size() >= 7; }));
    EXPECT_EQ(Ricevute().mid(6).join('\n').toStdString(),
              "rx FE 05 00 ** ** ** ** 41 58 32 FF: panel 5 output 2 on");
    EXPECT_EQ(Righe(), (QStringList{"10/3/0042/1", "25/2/0042/3"})) << "the output's row, an operator's (3)";
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}
