// End to end from the decoders' entry: a station with the delivered event code table and a real
// event database; zone alarms and their restores of a panel sector go through EventoAllarme /
// EventoRipristino, the state rules, the queue and PescaEvento, end as rows in eqarn.mdb and, on
// the main Tick, as printed lines.
#include "app/CicloPrincipale.h"
#include "commands/Multipli.h"
#include "events/AmbienteEventi.h"
#include "events/CodeComandi.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/PopupPeriferica.h"
#include "events/SchemiEventi.h"
#include "events/ServiziEventi.h"
#include "events/StampaEventi.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "platform/PrintingCapture.h"

using namespace testeventi;

namespace {

class EventiEndToEnd : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        platform::dao::DaoError e;
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "codevent.mdb",
                                                    events::SchemiEventi().first(), &e))
            << e.Description.toStdString();
        events::LoadCodEventi();
        ASSERT_EQ(events::MaxCodEvento, 125);
        DatabaseEventi();
        operators::OperatoreCorrente.CodOperatore = "0042";
        const int p = Pannello(5, 1); // a Ruvex panel with sectors
        panels::ListaPeriferiche[p].Settori[1].Descrizione = "Uffici";
        key = Key(p, 1);
        cattura = &platform::BackendCattura::Installa();
        events::InitRicezione();
    }
    int key = 0;
    platform::BackendCattura* cattura = nullptr;
};

} // namespace

TEST_F(EventiEndToEnd, AZoneAlarmAndItsRestoreEndAsRowsAndPrintedLines) {
    // a zone alarm (12) and a zone tamper (11) of the maker's panels
    panelcomm::EventoAllarme("22:05:0916072004", key, 12, 3);
    panelcomm::EventoAllarme("22:05:1116072004", key, 11, 4);
    EXPECT_TRUE(Attivo(key, 12));
    EXPECT_TRUE(Attivo(key, 111)); // the alarm group
    EXPECT_TRUE(Attivo(key, 114)); // the tamper group
    EXPECT_EQ(events::NumRigheListaEventi(), 2);
    EXPECT_EQ(beep, 2);
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[0], "Pannello 5 Uffici|22:05:09 Allarme zona  3");

    panelcomm::EventoRipristino("22:07:0016072004", key, 12, 3);
    panelcomm::EventoRipristino("22:07:0116072004", key, 11, 4);
    EXPECT_FALSE(Attivo(key, 12));
    EXPECT_FALSE(Attivo(key, 111));
    EXPECT_FALSE(Attivo(key, 11));
    EXPECT_FALSE(Attivo(key, 114));
    EXPECT_EQ(events::NumRigheListaEventi(), 0);

    // one row per received event, none for the restores
    EXPECT_EQ(Righe(),
              (QList<Riga>{{5, 1, 1, 12, 3, "22:05:09", QDate(2004, 7, 16), 1, "0042", QVariant()},
                           {5, 1, 1, 11, 4, "22:05:11", QDate(2004, 7, 16), 1, "0042", QVariant()}}));

    // the main Tick prints what PescaEvento queued for the printer
    EXPECT_EQ(events::CodaStampa.Conta(), 2);
    app::TickPrincipale();
    EXPECT_EQ(events::CodaStampa.Conta(), 0);
    const QStringList righe = cattura->Righe(1);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0], (QString("22:05:09 16/07/04 ") + QString("Pannello 5").leftJustified(20) + " " +
                         QString("Uffici").leftJustified(11) + " " + "Allarme zona 3" + "  0042")
                            .leftJustified(80));
    // The tamper's text is wider than its column: what does not fit goes under it, zone and all.
    EXPECT_TRUE(righe[1].contains("Manomissione    0042")) << righe[1].toStdString();
    EXPECT_EQ(righe[2], QString(51, ' ') + "zona 4");
}

TEST_F(EventiEndToEnd, APrinterThatIsNotReadyDoesNotHoldTheEvents) {
    cattura->ImpostaPronto(false);
    panelcomm::EventoAllarme("", key, 12, 3);
    for (int i = 0; i < 3; ++i)
        app::TickPrincipale();
    EXPECT_EQ(Righe().size(), 1);             // the row is there all the same
    EXPECT_EQ(events::CodaStampa.Conta(), 0); // and no line waited for a printer that was not there
    EXPECT_EQ(events::CodaEventi.Conta(), 0);
}

// ---- the same on the wire: the panel simulator on a pseudo-terminal, an RVX line polling it ----

#include "panelcomm/LineaSeriale.h"
#include "panelcomm/RvxAmbiente.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int AttesaMassimaMs = 3000;
constexpr int PeriodoTickMs = 10;

// The line fixture with the real event core behind the decoders: the delivered code table, a
// real eqarn.mdb, the print capture.
class EventiSimulatore : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        panelcomm::ImpostaServiziRvx(nullptr); // the decoders reach the event core itself
        events::ImpostaServiziPescaEvento(&senzaMessaggi);
        core::InitFiltri(core::FiltriEventi);
        core::ColonneStampa = {1, 1, 1, 1, 0};
        core::PosColonneStampa = {20, 11, 14, 11};
        core::OpzioneStampa4 = QStringLiteral(" ");
        cattura = &platform::BackendCattura::Installa();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        core::PathBase = core::PathDati = dati.Path();
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(core::PathDati + "codevent.mdb", events::SchemiEventi().first()));
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        events::LoadCodEventi();
        ASSERT_EQ(events::MaxCodEvento, 125);
        ASSERT_FALSE(events::ApriDbEventi());

        ASSERT_TRUE(pty.Ok()) << pty.Error().toStdString();
        const QString programma = QStringLiteral(CORVEL_BINARY_DIR "/tools/simpanel/corvel-simpanel");
        ASSERT_TRUE(QFileInfo::exists(programma)) << "build the corvel-simpanel target first";
        simulatore.setProgram(programma);
        simulatore.setArguments({"--device", pty.PathB(), "--panel", "slot=5 areas=1 zones=8 code=1234"});
        simulatore.start();
        ASSERT_TRUE(simulatore.waitForStarted(5000)) << simulatore.errorString().toStdString();
        ASSERT_TRUE(Istruzione("status"));

        platform::Settings::SetValue("serial/COM1", pty.PathA());
        nodo = Linea(1);
        idx = Pannello(nodo, 5, 1, {1}, QStringLiteral("1234"));
        key = Key(idx, 1);
        Interroga(nodo);
        S(nodo).Abilitato = true;
        ASSERT_TRUE(panelcomm::ApriPortaSeriale(nodo)) << Log().toStdString();
        events::InitRicezione();
    }
    void TearDown() override {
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
    template <class F> bool TickFinche(F fatto) {
        return testrvx::TickFinche(nodo, fatto, AttesaMassimaMs, PeriodoTickMs);
    }
    QList<QVariantList> Righe() const {
        events::AttendiRigheEventi();
        QList<QVariantList> out;
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("eventi", platform::dao::RecordsetType::Snapshot);
        for (bool ok = rs.RecordCount() > 0 && rs.MoveFirst(); ok && !rs.Eof(); ok = rs.MoveNext())
            out << QVariantList{rs.Field("CodPeriferica"), rs.Field("ServId"),  rs.Field("NumSettore"),
                                rs.Field("TipoEvento"),    rs.Field("NumZona"), rs.Field("oraEvento"),
                                rs.Field("dataEvento"),    rs.Field("stato")};
        rs.Close();
        db.Close();
        return out;
    }

    testsupport::TempDir dati;
    testsupport::PtyPair pty;
    QProcess simulatore;
    platform::BackendCattura* cattura = nullptr;
    int nodo = 0, idx = 0, key = 0;
    // The message window is not built here: the rest of the consumer runs as in the station.
    struct SenzaMessaggi : events::ServiziPescaEvento {
        void MostraMessaggio(const QString&, const QString&, int) override {}
    } senzaMessaggi;
};

} // namespace

// The panel armed, a zone alarm (12, with the zone), its end reported as the alarm silenced while
// armed (16), and the disarming (20) that brings the panel to rest, which ends the alarm.
TEST_F(EventiSimulatore, AnAlarmAndItsRestoreOnTheSimulatedPanelEndAsRowsAndPrintedLines) {
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();
    ASSERT_TRUE(Istruzione("arm 5 1"));
    ASSERT_TRUE(TickFinche([&] { return events::IsEventoAttivo(key, 115); })) << Log().toStdString();
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(Istruzione("alarm 5 3"));
    ASSERT_TRUE(TickFinche([&] { return events::IsEventoAttivo(key, 12); })) << Log().toStdString();
    EXPECT_TRUE(events::IsEventoAttivo(key, 111));
    QList<QVariantList> righe = Righe();
    ASSERT_EQ(righe.size(), 2) << Log().toStdString();
    EXPECT_EQ(righe[0][3].toInt(), 4); // armed
    const QVariantList& r = righe[1];
    EXPECT_EQ(r[0].toInt(), 105); // the panel in slot 5
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toInt(), 1);
    EXPECT_EQ(r[3].toInt(), 12); // the zone alarm
    EXPECT_EQ(r[4].toInt(), 3);
    // the time and date of the event as the station took them
    const QDateTime quando(r[6].toDate(), QTime::fromString(r[5].toString(), "hh:mm:ss"));
    EXPECT_TRUE(quando.isValid() && quando >= prima && quando <= QDateTime::currentDateTime().addSecs(1))
        << r[5].toString().toStdString();
    EXPECT_EQ(r[7].toInt(), 1);
    EXPECT_EQ(events::NumRigheListaEventi(), 1);

    // the zone back at rest: the bell stops, the panel reports the alarm silenced while armed
    ASSERT_TRUE(Istruzione("restore 5 3"));
    ASSERT_TRUE(TickFinche([&] { return events::IsEventoAttivo(key, 16); })) << Log().toStdString();
    righe = Righe();
    ASSERT_EQ(righe.size(), 3) << Log().toStdString();
    EXPECT_EQ(righe[2][0].toInt(), 105);
    EXPECT_EQ(righe[2][2].toInt(), 1);
    EXPECT_EQ(righe[2][3].toInt(), 16);
    EXPECT_EQ(righe[2][4].toInt(), 0);
    EXPECT_EQ(righe[2][7].toInt(), 1);

    // disarmed, the panel at rest ends the alarm
    ASSERT_TRUE(Istruzione("disarm 5 1"));
    ASSERT_TRUE(TickFinche([&] { return !events::IsEventoAttivo(key, 12); })) << Log().toStdString();
    EXPECT_FALSE(events::IsEventoAttivo(key, 111));
    EXPECT_FALSE(events::IsEventoAttivo(key, 115));
    EXPECT_EQ(events::NumRigheListaEventi(), 0);
    righe = Righe();
    ASSERT_EQ(righe.size(), 4) << Log().toStdString();
    EXPECT_EQ(righe[3][3].toInt(), 20);

    app::TickPrincipale();
    const QStringList stampate = cattura->Righe(1);
    const QStringList allarmi = stampate.filter("Allarme zona");
    ASSERT_EQ(allarmi.size(), 1) << stampate.join('\n').toStdString();
    EXPECT_TRUE(allarmi[0].contains("Pannello 105")) << allarmi[0].toStdString();
    // The silenced alarm's name is wider than its column: its second word goes on the next line.
    const qsizetype tacitato = stampate.indexOf(QRegularExpression(".* Allarme +"));
    ASSERT_GE(tacitato, 0) << stampate.join('\n').toStdString();
    ASSERT_LT(tacitato + 1, stampate.size());
    EXPECT_TRUE(stampate[tacitato + 1].trimmed().startsWith("tacitat")) << stampate.join('\n').toStdString();
}

// A full arming sent from the multiple-panel window: the command reaches the simulated panel, the
// panel reports itself armed, the arming's row is written, and the answer ends the command's
// re-sends.
TEST_F(EventiSimulatore, AFullArmingFromTheMultiplePanelWindowReachesThePanel) {
    ASSERT_TRUE(TickFinche([&] { return events::IsEventoAttivo(key, 1); })) << Log().toStdString();
    operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
    operators::OperatoreCorrente.Livello.fill(1);
    commands::CaricaMultipli();
    // with the delivered code table: the panel at rest may be armed, not disarmed
    EXPECT_FALSE(commands::PulsantiMultipli.Comando[0]);
    for (int i : {1, 2, 3, 6})
        EXPECT_TRUE(commands::PulsantiMultipli.Comando[size_t(i)]) << i;
    ASSERT_EQ(commands::ScegliComandoMultipli(1), QVector<int>{key});
    ASSERT_TRUE(commands::InviaMultipli({key}));
    EXPECT_EQ(K(key).Ripeti2, 5);
    ASSERT_TRUE(TickFinche([&] {
        events::PescaComando(nodo);
        return events::IsEventoAttivo(key, 4);
    })) << Log().toStdString();
    EXPECT_TRUE(events::IsEventoAttivo(key, 115));
    EXPECT_EQ(K(key).Ripeti2, 0) << "the answer ends the re-sends";
    commands::ResetComandoMultipli(); // armed now: it may be disarmed, not armed again
    EXPECT_TRUE(commands::PulsantiMultipli.Comando[0]);
    for (int i : {1, 2, 3, 6})
        EXPECT_FALSE(commands::PulsantiMultipli.Comando[size_t(i)]) << i;
    QStringList tipi;
    for (const QVariantList& r : Righe())
        tipi << r[3].toString();
    // the arming's row: a panel of this station's own line writes no row for the command itself
    EXPECT_EQ(tipi, QStringList{"4"});
}

// A zone excluded from the right-click element window: the timed exclusion of the sensor reaches
// the simulated panel when the exclusion timer runs, and the panel reports the zone excluded.
TEST_F(EventiSimulatore, AZoneExcludedFromTheRightClickWindowReachesThePanel) {
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();
    operators::OperatoreCorrente.Livello.fill(1);
    panels::IndirizzoElemento a;
    ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(9, 3), a));
    const events::PulsantePopup escludi = events::PulsantiClickDestro(events::TipoPerifericaKey(key), a)[1];
    ASSERT_TRUE(escludi.Visibile);
    ASSERT_TRUE(events::EseguiPulsantePopup(key, a, escludi.Azione));
    events::EseguiEsclusioniTemporizzate();
    ASSERT_TRUE(TickFinche([&] {
        events::PescaComando(nodo);
        return events::IsEventoAttivo(key, 10);
    })) << Log().toStdString();
    bool esclusa = false;
    for (const QVariantList& r : Righe())
        esclusa = esclusa || (r[3].toInt() == 10 && r[4].toInt() == 3);
    EXPECT_TRUE(esclusa);
}

// Two zones of one area excluded in turn: the panel reports both (B5 with D 1, the value naming
// each zone in turn) and each gets its own exclusion row.
TEST_F(EventiSimulatore, ASecondZoneExcludedInTheSameAreaGetsItsOwnRow) {
    ASSERT_TRUE(TickFinche([&] { return K(key).UltimoStato != QStringLiteral("YYYYY"); }))
        << Log().toStdString();
    operators::OperatoreCorrente.Livello.fill(1);
    const auto escludi = [&](int zona) {
        panels::IndirizzoElemento a;
        ASSERT_TRUE(panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(9, zona), a));
        const events::PulsantePopup p = events::PulsantiClickDestro(events::TipoPerifericaKey(key), a)[1];
        ASSERT_TRUE(p.Visibile);
        ASSERT_TRUE(events::EseguiPulsantePopup(key, a, p.Azione));
        events::EseguiEsclusioniTemporizzate();
    };
    const auto riga = [&](int zona) {
        for (const QVariantList& r : Righe())
            if (r[3].toInt() == 10 && r[4].toInt() == zona) return true;
        return false;
    };
    escludi(5);
    ASSERT_TRUE(TickFinche([&] {
        events::PescaComando(nodo);
        return riga(5);
    })) << Log().toStdString();
    escludi(7);
    EXPECT_TRUE(TickFinche([&] {
        events::PescaComando(nodo);
        return riga(7);
    })) << Log().toStdString();
}
