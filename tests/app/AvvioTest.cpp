// The start-up sequence, the role table, the event database, the start timer, the confirmation
// actions and the shutdown, with recorders in place of the other subsystems.
#include "AvvioFixture.h"
#include "core/VistaPrincipale.h"
#include "events/DbEventi.h"
#include "events/RigheEventi.h"
#include "platform/ErrorLog.h"

#include "core/VistaPrincipale.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

using namespace testavvio;

namespace {

// The steps a Stand Alone start-up reaches, each once; the cameras and the shell commands come
// only when configured, the rights only on a Terminal.
const QStringList PassiStandAlone = {
    // the window stack, the queues and the separators
    "PushFinestraAttiva(9,-1)",
    "SetSeparatori",
    "InitCodaGiroMappe",
    "InitFiltraEvento",
    "InitCodaRichiesteAccesso",
    // folders, role, parameters; the log level; the archive schedule
    "InitLinks",
    "ImpostaLivelloLog(7)",
    "ControllaScritture",
    "InitArchiviazione",
    // event codes, sounds, filters, print layout
    "LoadCodEventi",
    "TacitaAllarme",
    "LoadSuoni",
    "LoadFiltri",
    "LoadLayoutStampa",
    // icons
    "LoadCfgDimIcone",
    "CreaSlotIcone",
    "LoadIcone",
    "ImpostaIconeRicezione",
    // operators, panels, devices, maps
    "LoadListaOperatori",
    "InitOperatoreCorrente",
    "LoadListaTotalePeriferiche",
    "AvvioVideoTape",
    "AvvioSchedeRelay",
    "LoadComandi",
    "LoadListaTotaleMacro",
    "CaricaNomiTipiItem",
    "LoadListaTotaleMappe",
    // what is built on the panels: the online table and what reads its keys
    "LoadListaCentraliOnLine",
    "CaricaAlberoAutomatico",
    "SetIndiciPerifericheTerminali",
    "InitRicezione",
    // the links come alive; the station's name for the title
    "SetConnessioniLinks",
    "GetDescrWks",
};

// Step `prima` must come before step `dopo`, for the reason given.
struct Vincolo {
    const char* prima;
    const char* dopo;
    const char* perche;
};
const Vincolo VincoliAvvio[] = {
    {"InitLinks", "ImpostaLivelloLog(7)", "the log level is a parameter InitLinks reads"},
    {"InitLinks", "InitArchiviazione", "the role InitLinks reads decides on the archive schedule"},
    {"LoadCfgDimIcone", "CreaSlotIcone", "the icon slots take the configured size"},
    {"CreaSlotIcone", "LoadIcone", "the pictures go into the slots"},
    {"LoadIcone", "ImpostaIconeRicezione", "the reception icons are among the pictures"},
    {"LoadListaOperatori", "InitOperatoreCorrente", "the operator list is there when nobody is logged in"},
    {"LoadListaTotalePeriferiche", "LoadListaCentraliOnLine", "the online table is built from the panels"},
    {"LoadListaTotalePeriferiche", "SetIndiciPerifericheTerminali", "Terminals' panels point into the list"},
    {"LoadListaCentraliOnLine", "InitRicezione", "the reception panel list is made of the online keys"},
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

// Every step reached once, and nothing else run on a Stand Alone.
void ControllaPassiUnaVolta(const ServiziRegistrati& s, const QStringList& inPiu = {}) {
    for (const QString& passo : PassiStandAlone + inPiu)
        EXPECT_EQ(s.Conta(passo), 1) << passo.toStdString();
    for (const QString& c : s.Chiamate)
        EXPECT_TRUE(PassiStandAlone.contains(c) || inPiu.contains(c)) << "not a step: " << c.toStdString();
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

TEST_F(AvvioTest, StandAloneReachesEveryStepOnceAndKeepsTheEventDatabaseOpen) {
    CreaEqarn();
    servizi.LivelloLog = 7;
    app::CaricaFrmbase();

    ControllaPassiUnaVolta(servizi);
    EXPECT_TRUE(events::DbEventi.IsOpen());
    EXPECT_EQ(events::MaxTipoEvento, 125);
    EXPECT_TRUE(app::MappeAbilitate);
    EXPECT_TRUE(vista.Mostrate.contains("mnuMappe"));
    EXPECT_TRUE(vista.Nascoste.contains("Mappamnu"));
    EXPECT_EQ(vista.Nascoste, QStringList{"Mappamnu"}); // nothing else hidden
    EXPECT_EQ(vista.Titolo, "[86] - Stazione 01");
    EXPECT_TRUE(dialoghi.Chiamate().isEmpty());
}

// The order the start-up keeps where a step needs what another one loads; the links come alive
// only once everything is loaded, and the title is the last thing done.
TEST_F(AvvioTest, StepsThatNeedAnotherOneComeAfterIt) {
    CreaEqarn();
    servizi.LivelloLog = 7;
    vista.Sequenza = &servizi.Chiamate;
    app::CaricaFrmbase();

    const QStringList& c = servizi.Chiamate;
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.first(), "PushFinestraAttiva(9,-1)"); // the main window is the bottom of the stack
    for (const Vincolo& v : VincoliAvvio) {
        SCOPED_TRACE(v.perche);
        ASSERT_GE(servizi.Posizione(v.prima), 0) << v.prima;
        EXPECT_LT(servizi.Posizione(v.prima), servizi.Posizione(v.dopo)) << v.prima << " / " << v.dopo;
    }
    // The station's folders come from InitLinks: nothing is read from a database before it.
    const int links = servizi.Posizione("InitLinks");
    for (int i = 0; i <= links; ++i)
        EXPECT_FALSE(c[i].startsWith("Load")) << c[i].toStdString();
    // Connections start after every load; then only the station's name and the title.
    EXPECT_EQ(c.mid(servizi.Posizione("SetConnessioniLinks")),
              (QStringList{"SetConnessioniLinks", "GetDescrWks", "ImpostaTitolo"}));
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
    servizi.LivelloLog = 7;
    servizi.Telecamere = true;
    servizi.Shell = true;
    app::CaricaFrmbase();
    const int tele = servizi.Posizione("AvvioTelecamere");
    ASSERT_GE(tele, 0);
    EXPECT_EQ(servizi.Chiamate.mid(tele, 4), (QStringList{"AvvioTelecamere", "AvvioVideoTape",
                                                          "AvvioSchedeRelay", "LoadListaTotaleCmdShell"}));
    ControllaPassiUnaVolta(servizi, {"AvvioTelecamere", "LoadListaTotaleCmdShell"});
}

TEST_F(AvvioTest, TheCommandCatalogueAndTheMacrosLoadAfterTheDevicesTheyNameAndBeforeTheMaps) {
    CreaEqarn();
    servizi.LivelloLog = 7;
    servizi.Shell = true;
    app::CaricaFrmbase();
    const int shell = servizi.Posizione("LoadListaTotaleCmdShell");
    ASSERT_GE(shell, 0);
    EXPECT_EQ(servizi.Chiamate.mid(shell, 4), (QStringList{"LoadListaTotaleCmdShell", "LoadComandi",
                                                           "LoadListaTotaleMacro", "CaricaNomiTipiItem"}));
    ControllaPassiUnaVolta(servizi, {"LoadListaTotaleCmdShell"});
    EXPECT_TRUE(vista.Mostrate.contains("MacroMnu"));
}

// Each role through the whole load routine and the start timer, operators configured: the event
// database is kept open on a Stand Alone and a Server only (the others run without eqarn.mdb at
// all), the archive schedule is loaded everywhere but on a Terminal, where the configuration
// menus are hidden, the rights applied, and the login window is not shown at start.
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
        {4, true, true, false, true}, // a number outside the four keeps the events, as "below 2 or above 3"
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

// A station that keeps the events starts without them all the same: no box, every step, its
// lines started, the rows held and the standing warning until a later try opens the database.
TEST_F(AvvioTest, StationThatKeepsTheEventsStartsWithoutItsEventDatabaseAndOpensItLater) {
    enum class File { Nessuno, SenzaTabella, Corrotto };
    struct Caso {
        const char* nome;
        File file;
        int ruolo;
        const char* consiglio; // what the message tells the operator to do
    };
    const Caso casi[] = {
        {"missing file", File::Nessuno, links::Server, "The file is missing."},
        {"no table eventi", File::SenzaTabella, links::Server,
         "The file is damaged or is not this database."},
        {"garbage bytes", File::Corrotto, links::Server, "The file is damaged or is not this database."},
        {"Stand Alone", File::Nessuno, links::StandAlone, "The file is missing."},
        {"role 4", File::Nessuno, 4, "The file is missing."},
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
        servizi.Ruolo = c.ruolo;
        platform::ErrorLog::SetFile(servizi.PathDati + "corvel.log");
        QFile::remove(servizi.PathDati + "corvel.log");
        core::ResetAvvisi();
        app::CaricaFrmbase();

        EXPECT_TRUE(dialoghi.Messaggi().isEmpty()) << dialoghi.Messaggi().join('|').toStdString();
        EXPECT_FALSE(app::ProgrammaTerminato);
        EXPECT_EQ(servizi.Conta("FineProgramma(1)"), 0);
        EXPECT_EQ(servizi.Conta("LoadListaTotalePeriferiche"), 1);
        EXPECT_EQ(servizi.Conta("SetConnessioniLinks"), 1);
        EXPECT_FALSE(events::DbEventi.IsOpen());
        EXPECT_TRUE(core::TestoAvvisi().contains("The event database " + Eqarn() + " cannot be opened"))
            << core::TestoAvvisi().toStdString();
        QFile log(servizi.PathDati + "corvel.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(testo.contains("error opening DataBase or SHARE missing")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(Eqarn()));
        EXPECT_TRUE(testo.contains(c.consiglio)) << testo.toStdString();
        EXPECT_TRUE(testo.contains("The station monitors on")) << testo.toStdString();

        // A row comes while it cannot be opened: held; once the file is sound the next try opens
        // it, writes the row and keeps it open.
        events::RigaEvento r;
        r.TipoEvento = 12;
        r.OraEvento = "10:00:00";
        r.DataEvento = QDate(2024, 5, 1);
        EXPECT_TRUE(events::ScriviRigaEvento(r));
        EXPECT_EQ(events::RigheTrattenute(), 1);
        QFile::remove(Eqarn());
        CreaEqarn();
        events::RitentaRigheTrattenute();
        EXPECT_EQ(events::RigheTrattenute(), 0);
        EXPECT_TRUE(events::DbEventi.IsOpen());
        EXPECT_EQ(events::RigheTrattenute(), 0);
        EXPECT_FALSE(core::TestoAvvisi().contains("event database")) << core::TestoAvvisi().toStdString();
        events::ChiudiDbEventi();
        EXPECT_EQ(ContaRighe(Eqarn()), 1);
        platform::ErrorLog::SetFile(QString());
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
        app::TimerStart(start);                                                 // already run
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
    // and tried again on each drain, which keeps it open once it opens
    EXPECT_TRUE(core::TestoAvvisi().contains("cannot be opened")) << core::TestoAvvisi().toStdString();
    CreaEqarn();
    events::RitentaRigheTrattenute();
    EXPECT_EQ(events::RigheTrattenute(), 0);
    EXPECT_TRUE(events::DbEventi.IsOpen());
    EXPECT_TRUE(core::TestoAvvisi().isEmpty()) << core::TestoAvvisi().toStdString();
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

TEST_F(AvvioTest, ASignalStopsAsExitDoesOnceAndALostDisplayEndsAtOnce) {
    links::LinkRetePresente = true;
    core::Parametri[8] = 0;
    app::ArrestoSuSegnale(15);
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiLinkTCP", "AvviaTimerChiusura(100)"}))
        << "peers told first";
    app::ArrestoSuSegnale(2); // a second signal while the stop goes on
    EXPECT_EQ(servizi.Chiamate.size(), 2);

    // The display goes while the links still close: the station ends at once, status 3.
    servizi.Chiamate.clear();
    app::ArrestoSenzaSchermo();
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiSessioneOperatore", "FineProgramma(3)"}));
    EXPECT_EQ(app::CodiceTerminazione, app::CodiceSchermoPerso);
    app::ArrestoSenzaSchermo();
    app::ArrestoSuSegnale(15);
    app::PassoChiusura();
    EXPECT_EQ(servizi.Chiamate.size(), 2) << "an ended station starts nothing more";

    // Ctrl-C reached the station and its display together: the stop asked for, status 0.
    app::ResetGlobaliAvvio();
    servizi.Chiamate.clear();
    app::ArrestoSenzaSchermo(2);
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiSessioneOperatore", "FineProgramma(0)"}));
    EXPECT_EQ(app::CodiceTerminazione, 0);
}

TEST_F(AvvioTest, ExitWithCameraServersEndsWhenIdle) {
    links::LinkTlcPresente = true;
    core::Parametri[8] = 40;
    app::ConfermaUscita();
    EXPECT_EQ(servizi.Chiamate, (QStringList{"ChiudiTelecamere", "AvviaTimerChiusura(40)"}));
    // the main window says that the station is stopping while it waits for its links
    EXPECT_EQ(core::TestoAvvisi(), platform::TestiLingua::Istanza().Testo(469));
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

    // The application's own loop, as in main(): it also leaves Qt ready to run a loop again, where a
    // bare QEventLoop would leave every later one returning at once.
    QTimer guardia; // only if the end never comes
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guardia.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
