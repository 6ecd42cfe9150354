// The start-up sequence, the role table, the event database, the start timer, the confirmation
// actions and the shutdown, with recorders in place of the other subsystems.
#include "AvvioFixture.h"

#include "platform/Timer.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace testavvio;

namespace {

const QStringList SequenzaStandAlone = {
    "PushFinestraAttiva(9,-1)",
    "SetSeparatori",
    "InitCodaGiroMappe",
    "InitFiltraEvento",
    "InitCodaRichiesteAccesso",
    "InitLinks",
    "ImpostaLivelloLog(7)",
    "ControllaScritture",
    "InitArchiviazione",
    "LoadCodEventi",
    "TacitaAllarme",
    "LoadSuoni",
    "LoadFiltri",
    "LoadLayoutStampa",
    "LoadCfgDimIcone",
    "CreaSlotIcone",
    "LoadIcone",
    "ImpostaIconeRicezione",
    "LoadListaOperatori",
    "InitOperatoreCorrente",
    "LoadListaTotalePeriferiche",
    "AvvioVideoTape",
    "AvvioSchedeRelay",
    "CaricaNomiTipiItem",
    "LoadListaTotaleMappe",
    "LoadListaCentraliOnLine",
    "CaricaAlberoAutomatico",
    "SetIndiciPerifericheTerminali",
    "InitRicezione",
    "SetConnessioniLinks",
    "GetDescrWks",
};

void AggiungiRiga(int tipoEvento) {
    auto& rs = events::DbEventi.Eventi;
    ASSERT_TRUE(rs.AddNew());
    rs.SetField("CodPeriferica", 12);
    rs.SetField("ServId", 1);
    rs.SetField("TipoEvento", tipoEvento);
    rs.SetField("oraEvento", "10:11:12");
    rs.SetField("dataEvento", QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    rs.SetField("stato", 1);
    rs.SetField("OperatoreEvento", "0000");
    ASSERT_TRUE(rs.Update()) << rs.LastError().Description.toStdString();
}

int ContaRighe(const QString& path) {
    auto db = platform::dao::Database::Open(path);
    auto rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM eventi", platform::dao::RecordsetType::Snapshot);
    const int n = rs.IsOpen() ? rs.Field("n").toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

} // namespace

TEST_F(AvvioTest, StandAloneRunsEveryStepInOrderAndKeepsTheEventDatabaseOpen) {
    CreaEqarn();
    core::Parametri[19] = 7; // set by LoadParametri inside InitLinks in a real run
    app::CaricaFrmbase();

    EXPECT_EQ(servizi.Chiamate, SequenzaStandAlone);
    EXPECT_TRUE(events::DbEventi.IsOpen());
    EXPECT_EQ(events::MaxTipoEvento, 125);
    EXPECT_TRUE(app::MappeAbilitate);
    EXPECT_TRUE(vista.Mostrate.contains("mnuMappe"));
    EXPECT_TRUE(vista.Nascoste.contains("Mappamnu"));
    EXPECT_EQ(vista.Nascoste, QStringList{"Mappamnu"}); // nothing else hidden
    EXPECT_EQ(vista.Titolo, "[86] - Stazione 01");
    EXPECT_TRUE(dialoghi.Chiamate().isEmpty());
}

TEST_F(AvvioTest, FlagsOfAPreviousRunAreClearedFirst) {
    CreaEqarn();
    maps::GiroMappeAttivo = maps::FlagEditItemDwg = true;
    archive::ControlloArchiviazione = archive::ArchiviazioneInCorso = archive::TrasferimentoInCorso = true;
    archive::StampaInCorso = links::PrimoAvvioLinks = app::ChiusuraInCorso = true;
    links::SogliaStatoSettore = 4;
    app::CaricaFrmbase();
    EXPECT_FALSE(maps::GiroMappeAttivo || maps::FlagEditItemDwg || archive::ControlloArchiviazione ||
                 archive::ArchiviazioneInCorso || archive::TrasferimentoInCorso || archive::StampaInCorso ||
                 links::PrimoAvvioLinks || app::ChiusuraInCorso);
    EXPECT_EQ(links::SogliaStatoSettore, 0);
}

TEST_F(AvvioTest, CamerasAndShellCommandsLoadOnlyWhenConfigured) {
    CreaEqarn();
    servizi.Telecamere = true;
    servizi.Shell = true;
    app::CaricaFrmbase();
    const int tele = servizi.Posizione("AvvioTelecamere");
    ASSERT_GE(tele, 0);
    EXPECT_EQ(servizi.Chiamate.mid(tele, 4), (QStringList{"AvvioTelecamere", "AvvioVideoTape",
                                                          "AvvioSchedeRelay", "LoadListaTotaleCmdShell"}));
    EXPECT_EQ(servizi.Chiamate.size(), SequenzaStandAlone.size() + 2);
}

TEST_F(AvvioTest, RoleTable) {
    struct Caso {
        int ruolo;
        bool db, archivio, nascondi, login;
    };
    const Caso casi[] = {
        {links::StandAlone, true, true, false, true},
        {links::Server, true, true, false, true},
        {links::SlaveServer, false, true, false, true},
        {links::Terminal, false, false, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ruolo);
        const app::RegoleRuolo r = app::RegoleDelRuolo(c.ruolo);
        EXPECT_EQ(r.ApreDbEventi, c.db);
        EXPECT_EQ(r.CaricaArchiviazione, c.archivio);
        EXPECT_EQ(r.NascondeMenu, c.nascondi);
        EXPECT_EQ(r.LoginAllAvvio, c.login);
    }
    // A role number outside the four keeps the events, as the design's test "below 2 or above 3".
    EXPECT_TRUE(app::RegoleDelRuolo(4).ApreDbEventi);
}

// Each role through the whole load routine and the start timer, operators configured, and no
// eqarn.mdb at all: only the roles that keep the events may miss it.
TEST_F(AvvioTest, EachRoleThroughStartUpAndStartTimer) {
    CreaEqarn();
    struct Caso {
        int ruolo;
        bool db, archivio, nascondi, login;
    };
    const Caso casi[] = {
        {links::StandAlone, true, true, false, true},
        {links::Server, true, true, false, true},
        {links::SlaveServer, false, true, false, true},
        {links::Terminal, false, false, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ruolo);
        app::ResetGlobaliAvvio();
        servizi.Chiamate.clear();
        vista = VistaRegistrata{};
        servizi.Ruolo = c.ruolo;
        servizi.Operatori = 2;
        if (!c.db)
            QFile::remove(Eqarn());
        else if (!QFile::exists(Eqarn()))
            CreaEqarn();

        app::CaricaFrmbase();
        EXPECT_EQ(events::DbEventi.IsOpen(), c.db);
        EXPECT_EQ(servizi.Conta("InitArchiviazione"), c.archivio ? 1 : 0);
        EXPECT_EQ(servizi.Conta("ApplicaAccessi"), c.nascondi ? 1 : 0);
        EXPECT_EQ(vista.Nascoste.contains("MnuCollegamenti"), c.nascondi);
        EXPECT_EQ(vista.Nascoste.contains("Toolbar1:4"), c.nascondi);
        if (c.nascondi) {
            EXPECT_EQ(vista.Nascoste.mid(1), app::VociNascosteTerminale());
            EXPECT_LT(servizi.Posizione("InitOperatoreCorrente"), servizi.Posizione("ApplicaAccessi"));
            EXPECT_LT(servizi.Posizione("ApplicaAccessi"), servizi.Posizione("LoadListaTotalePeriferiche"));
        }
        EXPECT_EQ(servizi.Conta("SetConnessioniLinks"), 1); // nobody ends the program
        EXPECT_EQ(servizi.Conta("FineProgramma(1)"), 0);

        platform::Timer start;
        start.SetInterval(app::IntervalloStart);
        app::TimerStart(start);
        EXPECT_EQ(servizi.Conta("MostraLogin"), c.login ? 1 : 0);
        EXPECT_EQ(servizi.Conta("ControllaChiave"), c.login ? 1 : 0);
        EXPECT_EQ(vista.Chiamate.contains("DaiFuoco"), !c.login);
        EXPECT_EQ(app::FinestraPrincipaleAttiva, !c.login);
        events::ChiudiDbEventi();
    }
    EXPECT_TRUE(dialoghi.Chiamate().isEmpty());
}

// A station that keeps the events cannot run without them: the message, then the end, before
// any panel is loaded.
TEST_F(AvvioTest, ServerWithoutEventDatabaseShowsTheErrorAndEnds) {
    enum class File { Nessuno, SenzaTabella, Corrotto };
    struct Caso {
        const char* nome;
        File file;
        const char* consiglio; // what the message tells the operator to do
    };
    const Caso casi[] = {
        {"missing file", File::Nessuno, "The file is missing."},
        {"no table eventi", File::SenzaTabella, "The file is damaged or is not this database."},
        {"garbage bytes", File::Corrotto, "The file is damaged or is not this database."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        app::ResetGlobaliAvvio();
        servizi.Chiamate.clear();
        dialoghi.Svuota();
        QFile::remove(Eqarn());
        if (c.file == File::SenzaTabella) {
            auto db = platform::dao::Database::Create(Eqarn());
            ASSERT_TRUE(db.Execute("CREATE TABLE altro (x SHORT)"));
            db.Close();
        } else if (c.file == File::Corrotto) {
            QFile f(Eqarn());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\xA5'));
        }
        servizi.Ruolo = links::Server;
        app::CaricaFrmbase();

        ASSERT_EQ(dialoghi.Messaggi().size(), 1);
        const QStringList righe = dialoghi.Messaggi().first().split('\n');
        ASSERT_GE(righe.size(), 4);
        EXPECT_EQ(righe[0], "error opening DataBase or SHARE missing");
        EXPECT_EQ(righe[1], Eqarn());
        EXPECT_TRUE(dialoghi.Messaggi().first().contains(c.consiglio)) << righe.join('\n').toStdString();
        EXPECT_TRUE(righe.last().contains("cannot handle events")) << righe.last().toStdString();
        EXPECT_EQ(servizi.Chiamate.last(), "FineProgramma(1)");
        EXPECT_EQ(servizi.Posizione("FineProgramma(1)"), servizi.Posizione("LoadSuoni") + 1);
        EXPECT_EQ(servizi.Conta("LoadListaTotalePeriferiche"), 0);
        EXPECT_EQ(servizi.Conta("SetConnessioniLinks"), 0);
        EXPECT_TRUE(app::ProgrammaTerminato);
        EXPECT_FALSE(events::DbEventi.IsOpen());
    }
}

TEST_F(AvvioTest, StartTimerRunsOnceAndSetsTheCommandTimerAndTick) {
    struct Caso {
        int p5, p8, comandi;
    };
    for (const Caso c : {Caso{0, 100, 1100}, Caso{700, 50, 700}, Caso{-5, 0, 1100}}) {
        SCOPED_TRACE(c.p5);
        servizi.Chiamate.clear();
        vista.Chiamate.clear();
        core::Parametri[5] = c.p5;
        core::Parametri[8] = c.p8;
        platform::Timer start;
        start.SetInterval(app::IntervalloStart);
        app::TimerStart(start);
        EXPECT_EQ(start.Interval(), 0);
        EXPECT_EQ(servizi.Chiamate,
                  (QStringList{"ScalaFinestre", QString("ImpostaIntervalloAttivaComandi(%1)").arg(c.comandi),
                               QString("ImpostaIntervalloTick(%1)").arg(c.p8)}));
        EXPECT_EQ(vista.Chiamate, (QStringList{"SalvaGeometria", "DaiFuoco"})); // no operators: no login
        app::TimerStart(start);                                                // already run
        EXPECT_EQ(servizi.Chiamate.size(), 3);
    }
}

TEST_F(AvvioTest, EventTableSchemaTakesAFullRow) {
    CreaEqarn();
    ASSERT_FALSE(events::ApriDbEventi());
    AggiungiRiga(36);
    auto& rs = events::DbEventi.Eventi;
    ASSERT_TRUE(rs.AddNew());
    EXPECT_FALSE(rs.SetField("OperatoreEvento", "12345")); // four characters at most
    EXPECT_EQ(rs.LastError().Number, platform::dao::ErrFieldTooSmall);
    rs.CancelUpdate();
    EXPECT_EQ(rs.FieldNames(),
              (QStringList{"CodPeriferica", "ServId", "NumSettore", "TipoEvento", "NumZona", "oraEvento",
                           "dataEvento", "stato", "EvAck", "OperatoreEvento", "Jolly"}));
    events::ChiudiDbEventi();
    EXPECT_EQ(ContaRighe(Eqarn()), 1);
}

TEST_F(AvvioTest, CancellaArchivioEventiEmptiesTheCopyAndKeepsTheLiveRows) {
    CreaEqarn();
    ASSERT_FALSE(events::ApriDbEventi());
    app::CancellaArchivioEventi(); // empty table: nothing at all
    EXPECT_FALSE(QFile::exists(servizi.PathDati + "tmpqarn.mdb"));
    AggiungiRiga(1);
    AggiungiRiga(2);

    app::AzioneConferma = 3;
    EXPECT_TRUE(app::EseguiAzioneConferma(true));
    EXPECT_TRUE(events::DbEventi.IsOpen());
    EXPECT_EQ(ContaRighe(servizi.PathDati + "tmpqarn.mdb"), 0);
    events::ChiudiDbEventi();
    EXPECT_EQ(ContaRighe(Eqarn()), 2);
    EXPECT_TRUE(dialoghi.Chiamate().isEmpty());
}

TEST_F(AvvioTest, CancellaArchivioEventiSaysSoWhenTheDatabaseCannotBeReopened) {
    CreaEqarn();
    ASSERT_FALSE(events::ApriDbEventi());
    AggiungiRiga(1);
    ASSERT_TRUE(QFile::remove(Eqarn())); // gone under the open handle
    app::CancellaArchivioEventi();
    EXPECT_FALSE(events::DbEventi.IsOpen());
    ASSERT_EQ(dialoghi.Messaggi().size(), 1);
    EXPECT_TRUE(
        dialoghi.Messaggi().first().startsWith("error opening DataBase or SHARE missing\n" + Eqarn()));
}

TEST_F(AvvioTest, ConfirmationActionTable) {
    int registrate = 0;
    for (int a : {1, 9, 10, 11, 12})
        app::RegistraAzioneConferma(a, [&registrate] { ++registrate; });
    struct Caso {
        int azione;
        bool continua, abilita;
        int registrate;
    };
    const Caso casi[] = {
        {1, true, true, 1},  {1, false, true, 0},  {2, true, false, 0},  {2, false, true, 0},
        {4, true, false, 0}, {5, true, false, 0},  {6, false, false, 0}, {8, true, true, 0},
        {8, false, true, 0}, {9, true, true, 1},   {10, true, true, 1},  {11, true, true, 1},
        {12, true, true, 1}, {12, false, true, 0}, {3, false, true, 0},  {7, false, true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.azione);
        registrate = 0;
        app::AzioneConferma = c.azione;
        EXPECT_EQ(app::EseguiAzioneConferma(c.continua), c.abilita);
        EXPECT_EQ(registrate, c.registrate);
    }
    EXPECT_TRUE(servizi.Chiamate.isEmpty()); // Cancel on the exit question ends nothing
    app::RegistraAzioneConferma(10, {});
    app::AzioneConferma = 10;
    registrate = 0;
    EXPECT_TRUE(app::EseguiAzioneConferma(true)); // no list window: nothing, the caller gets its input
    EXPECT_EQ(registrate, 0);
}

TEST_F(AvvioTest, ExitWithoutNetworkLinksEndsAtOnceAfterTheLogout) {
    app::AzioneConferma = 7;
    EXPECT_FALSE(app::EseguiAzioneConferma(true));
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiSessioneOperatore", "FineProgramma(0)"}));
    EXPECT_FALSE(app::ChiusuraInCorso);
}

TEST_F(AvvioTest, ExitWithALinkThatNeverClosesEndsAfterTheTickLimit) {
    links::LinkRetePresente = true;
    core::Parametri[8] = 0; // the main Tick is stopped: the wait has its own timer
    app::AzioneConferma = 7;
    EXPECT_FALSE(app::EseguiAzioneConferma(true));
    EXPECT_TRUE(app::ChiusuraInCorso);
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiLinkTCP", "AvviaTimerChiusura(100)"}));

    servizi.Chiamate.clear();
    for (int i = 1; i <= app::LimiteTickChiusura; ++i)
        app::PassoChiusura();
    EXPECT_EQ(servizi.Conta("LineeInattive"), 150);
    EXPECT_EQ(servizi.Conta("ChiudiSessioneOperatore"), 0);
    app::PassoChiusura(); // the 151st
    EXPECT_EQ(servizi.Chiamate.mid(150), (QStringList{"LineeInattive", "AvviaTimerChiusura(0)",
                                                      "ChiudiSessioneOperatore", "FineProgramma(0)"}));
    app::PassoChiusura(); // a late tick of a timer already stopped
    EXPECT_EQ(servizi.Conta("FineProgramma(0)"), 1);
}

TEST_F(AvvioTest, ExitWithCameraServersEndsWhenIdle) {
    links::LinkTlcPresente = true;
    core::Parametri[8] = 40;
    app::ConfermaUscita();
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiTelecamere", "AvviaTimerChiusura(40)"}));
    servizi.Chiamate.clear();
    servizi.InattiveLancia = true; // a failing idle test counts as not idle
    app::PassoChiusura();
    servizi.InattiveLancia = false;
    app::PassoChiusura();
    EXPECT_EQ(servizi.Conta("FineProgramma(0)"), 0);
    servizi.Inattive = true;
    app::PassoChiusura();
    EXPECT_EQ(servizi.Chiamate.mid(2), (QStringList{"LineeInattive", "AvviaTimerChiusura(0)",
                                                    "ChiudiSessioneOperatore", "FineProgramma(0)"}));
    EXPECT_EQ(app::ContatoreChiusura, 3);
}

TEST_F(AvvioTest, ShutdownStepDoesNothingUnlessAShutdownWasConfirmed) {
    app::PassoChiusura();
    EXPECT_TRUE(servizi.Chiamate.isEmpty());
    EXPECT_EQ(app::ContatoreChiusura, 0);
}

TEST_F(AvvioTest, NodeKindSelectsTheConnectionWindow) {
    using app::FinestraNodo;
    struct Caso {
        const char* tipo;
        int foglie;
        FinestraNodo finestra;
    };
    const Caso casi[] = {
        {"RVX", 0, FinestraNodo::ConnSER},
        {"rft", 0, FinestraNodo::ConnSER},
        {"VDS", 0, FinestraNodo::ConnSER},
        {"TCP", 0, FinestraNodo::ConnTCP},
        {"Trf", 0, FinestraNodo::ConnTCP},
        {"TLV", 3, FinestraNodo::ConnSRVTRM},
        {"MON", 1, FinestraNodo::ConnSRVTRMFoglia},
        {"ter", 3, FinestraNodo::PannelloFoglie},
        {"SLV", 0, FinestraNodo::PannelloFoglie},
        {"SHL", 0, FinestraNodo::Nessuna},
        {"shl", 0, FinestraNodo::Nessuna},
        {"REL", 0, FinestraNodo::ConnGEN},
        {"", 0, FinestraNodo::ConnGEN},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(app::FinestraDelNodo(links::ParseTipoLink(QLatin1String(c.tipo)), c.foglie), c.finestra);
    }
}

TEST_F(AvvioTest, DebugEntriesLookForTheFirstNodeOfTheirKind) {
    for (const char* tipo : {"RVX", "tcp", "ZNT", "MON"})
        links::AddNodoLinks(tipo);
    struct Caso {
        const char* voce;
        int nodo;
    };
    for (const Caso c : {Caso{"mnuDebugTCPIP", 2}, Caso{"mnuDebugZentar", 3}, Caso{"mnuDebugTarvesco", 0},
                         Caso{"mnuDebugKVR", 0}, Caso{"mnuDebugDiretto", 0}}) {
        SCOPED_TRACE(c.voce);
        EXPECT_EQ(app::NodoVoceDebug(c.voce), c.nodo);
    }
    app::EseguiVoceDebug("mnuDebugRF"); // no node of its kind: nothing
    app::EseguiVoceDebug("mnuDebugZentar");
    EXPECT_EQ(servizi.Chiamate, QStringList{"MostraDebug(mnuDebugZentar)"});
}

// With the real services the end closes the event database and leaves the event loop; the shutdown
// timer is stopped so nothing ticks on.
TEST_F(AvvioTest, TheRealEndLeavesTheEventLoop) {
    CreaEqarn();
    ASSERT_FALSE(events::ApriDbEventi());
    app::ImpostaServiziAvvio(nullptr);
    links::LinkRetePresente = true; // the link component reports closed at once
    app::ConfermaUscita();
    EXPECT_TRUE(app::ChiusuraInCorso);
    app::PassoChiusura();
    EXPECT_TRUE(app::ProgrammaTerminato);
    EXPECT_FALSE(events::DbEventi.IsOpen());
    EXPECT_EQ(operators::OperatoreCorrente.CodOperatore, "0000");

    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); }); // only if the end never comes
    EXPECT_EQ(loop.exec(), 0);
}
