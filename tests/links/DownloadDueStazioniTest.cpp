// A Server in its own corvel process and a Terminal in this test program, linked over loopback with
// TLS under the site's own key. The Server's panel and operator are made with its own routines
// before it starts. The Terminal's operator gives code and password: the Server admits it and sends
// its rights, which become the Terminal's current operator; a wrong password is refused and
// logged. The Terminal then asks for the panel and gets it complete, stored in its own copy of the
// Server's panel database, with the descriptions its events are shown with.
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "events/StampaEventi.h"
#include "links/AccessiLink.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/ModelloLinks.h"
#include "links/SchemiLinks.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/DownloadPeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/PortaLibera.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::dao::Database;

constexpr int kAttesa = 15000;
const QString kChiaveSito = "Ab12Cd34";
const QString kOperatore = "0042";
const QString kPassword = "Giusta77";

int Offset() {
    return testsupport::PortaLibera() - 1502; // the Server listens on 1500 + TermId
}

QString LeggiFile(const QString& f) {
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

panels::RecordPeriferica PannelloServer() {
    panels::RecordPeriferica p;
    panels::clearperiferica(1, 5, p);
    p.tipo = 1; // a panel with eight sectors and its own sensors
    panels::DimensionaPeriferica(p);
    p.descrizione = "Ufficio postale";
    p.Settori[3].Descrizione = "Piano terra";
    p.Settori[3].Attivo = true;
    p.UltimaModifica = "09:15:0001032026";
    panels::NewSensore(12, p);
    panels::RecordSensore& s = p.Sensori[12];
    s.Descrizione = "Porta sul retro";
    s.NTipo = 3;
    s.Settore = 3;
    s.Mappe[1] = {"piano_terra.bmp", 150.5f, 42.25f};
    return p;
}

class DownloadDueStazioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral(CORVEL_BINARY_DIR "/corvel")))
            GTEST_SKIP() << "corvel not built";
        testsupport::ResetTutto();
        operators::IterazioniHash = 1000; // the stored hash keeps its count: the Server checks it quickly
        offset_ = Offset();
        server_ = dir_.Path() + "server/";
        ASSERT_EQ(
            QProcess::execute(QStringLiteral(CORVEL_BINARY_DIR "/corvel"), {"--create-station", server_}), 0);
        PreparaServer();
        PreparaTerminale();
    }
    void TearDown() override {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(kAttesa);
        }
        testsupport::ResetTutto();
    }

    // The Server's station: its role and its Terminal 02 with panel 5 assigned, then its operator
    // and its panel written by its own routines.
    void PreparaServer() {
        const QString file = platform::dao::ResolveFileName(server_ + "Links.mdb");
        if (!QFileInfo::exists(file)) {
            ASSERT_TRUE(platform::dao::CreateFromSchema(file, links::SchemiLinks().first()));
        }
        Database db = Database::Open(file);
        ASSERT_TRUE(
            db.Execute("INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (1, 1, 'server', ?)",
                       {links::CriptaTesto(kChiaveSito)}));
        ASSERT_TRUE(
            db.Execute("INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, A0, A1, A2, A3, "
                       "Timeout, MK) VALUES (3, 1, 2, 2, 127, 0, 0, 1, 5, ?)",
                       {links::CriptaTesto(kChiaveSito)}));
        ASSERT_TRUE(db.Execute("INSERT INTO PerifericheTerminale (Tipo, ServId, TermId, CodPeriferica) "
                               "VALUES (3, 1, 2, 5)"));
        db.Close();
        Database cfg = Database::Open(platform::dao::ResolveFileName(server_ + "cfg.MDB"));
        cfg.Execute("UPDATE Parametri SET valore = 200 WHERE id = 13");
        cfg.Execute("UPDATE Parametri SET valore = 1000 WHERE id = 9");
        cfg.Close();
        QFile ini(server_ + "corvel.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n").arg(offset_).toUtf8());
        ini.close();

        core::PathBase = server_;
        core::PathDati = server_ + "dati/";
        links::WksLocale.IdWKS = 1;
        operators::InitOperatore(operators::OperatoreInModifica);
        operators::RecordOperatore& op = operators::OperatoreInModifica;
        op.CodOperatore = kOperatore;
        op.Cognome = "Rossi";
        op.Nome = "Anna";
        op.Livello.fill(0);
        op.Livello[2] = 2;
        op.Accessi.fill(0);
        op.Accessi[13] = -1;
        op.Password = kPassword;
        operators::NuovoOperatore = true;
        ASSERT_TRUE(operators::SaveOperatore());
        panels::RecordPeriferica p = PannelloServer();
        ASSERT_TRUE(panels::RegPeriferica(p, true));
        testsupport::ResetTutto();
    }

    // This program as the Terminal 02 of Server 01, over a remote link, its operator's code and
    // password given as the server-access window takes them.
    void PreparaTerminale() {
        terminale_ = dir_.Path() + "terminale/";
        ASSERT_EQ(
            QProcess::execute(QStringLiteral(CORVEL_BINARY_DIR "/corvel"), {"--create-station", terminale_}),
            0);
        core::PathBase = terminale_;
        core::PathDati = terminale_ + "dati/";
        events::LoadCodEventi(); // the station's event code table
        platform::ErrorLog::SetFile(core::PathDati + "corvel.log");
        platform::Settings::SetValue("tcp/portOffset", offset_);
        links::ResetLinks();
        links::WksLocale.TipoWKS = links::Terminal;
        links::WksLocale.IdWKS = 2;
        links::WksLocale.DatiAccesso.Password = kChiaveSito;
        links::WksTerminale = true;
        links::RecordConnessione c;
        links::InitConnessione(c, links::ConnMonitor);
        c.ServId = 1;
        c.TermId = 2;
        c.Connessione = 2;
        c.TimeOut = 5;
        c.IndirizzoIP = {127, 0, 0, 1, "127.0.0.1"};
        c.DatiAccesso.Password = kChiaveSito;
        links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
        links::LoadAlberoLinks();
        links::InitStatoLinks();
        links::InitCodaRichiesteAccesso();
        links::SetCodOperatoreLink(1, 1, kOperatore);
        // The panel as the Server's panel list announces it, before its configuration.
        panels::RecordPeriferica vuota;
        panels::clearperiferica(1, 5, vuota);
        panels::UpdateListaTotalePeriferiche(vuota, true);
    }
    void AvviaServer() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        processo_.setProcessEnvironment(env);
        processo_.setStandardOutputFile(QProcess::nullDevice());
        processo_.setStandardErrorFile(server_ + "stderr.txt");
        processo_.start(QStringLiteral(CORVEL_BINARY_DIR "/corvel"), {"--station", server_});
        ASSERT_TRUE(processo_.waitForStarted(kAttesa));
    }
    // Reads the Terminal's link, as its poll timer does, until `fatto`.
    template <class F> bool Leggi(F fatto) {
        return QTest::qWaitFor(
            [&] {
                links::LeggiLinkTCP(1);
                return fatto();
            },
            kAttesa);
    }
    QString LogServer() const { return LeggiFile(server_ + "dati/corvel.log"); }
    QString LogTerminale() const { return LeggiFile(terminale_ + "dati/corvel.log"); }
    std::string Logs() const {
        return ("--- server\n" + LogServer() + "\n--- terminal\n" + LogTerminale()).toStdString();
    }

    testsupport::TempDir dir_;
    QString server_, terminale_;
    int offset_ = 0;
    QProcess processo_;
};

TEST_F(DownloadDueStazioniTest, TheTerminalsOperatorAndAPanelOfTheServerArriveComplete) {
    // A wrong password first: refused at the Server, logged with the code only.
    links::SetPasswordLink(1, 1, "Sbagliata");
    links::SetConnessioniLinks();
    links::SetConnessioneLink(1);
    AvviaServer();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            links::LeggiLinkTCP(1);
            return LogServer().contains("server access refused");
        },
        kAttesa))
        << Logs();
    EXPECT_TRUE(LogServer().contains("for operator \"0042\": wrong password")) << Logs();
    EXPECT_FALSE(LogServer().contains("Sbagliata") || LogTerminale().contains("Sbagliata"));
    EXPECT_NE(operators::OperatoreCorrente.CodOperatore, kOperatore);

    // The right password, as the operator types it again.
    links::SetPasswordLink(1, 1, kPassword);
    links::RichiediAccessoServer(1, 1);
    ASSERT_TRUE(Leggi([] { return operators::OperatoreCorrente.CodOperatore == kOperatore; })) << Logs();
    const operators::RecordOperatore& op = operators::OperatoreCorrente;
    EXPECT_EQ(op.NomeCompleto, "Rossi Anna");
    EXPECT_EQ(op.Livello[2], 2);
    EXPECT_EQ(op.Livello[3], 0);
    EXPECT_EQ(op.Accessi[13], -1);
    EXPECT_EQ(op.Accessi[0], 0);
    EXPECT_EQ(links::Links.Monitor[1].Operatore.NomeCompleto, "Rossi Anna");
    EXPECT_TRUE(links::GetConnessoLink(1, 1) != 0);

    // The panel, asked for as the Terminal asks for a panel whose stamp differs.
    ASSERT_TRUE(
        links::InviaMessaggioLink(1, 1, links::ComponiMessaggioServizio(201, 1, 2, 1, 5, "0000000000000")));
    const int indice = panels::IndicePeriferica(1, 5);
    ASSERT_GT(indice, 0);
    ASSERT_TRUE(Leggi([&] {
        return panels::ListaPeriferiche[indice].UltimaModifica == "09:15:0001032026" &&
               links::GetPerifericaInTrasferimento(1, 1) == 0;
    })) << Logs();
    const panels::RecordPeriferica atteso = PannelloServer();
    const panels::RecordPeriferica& r = panels::ListaPeriferiche[indice];
    EXPECT_EQ(r.descrizione, atteso.descrizione);
    EXPECT_EQ(r.tipo, 1);
    EXPECT_EQ(r.NumSensori, 12);
    EXPECT_EQ(r.Sensori[12].Descrizione, "Porta sul retro");
    EXPECT_EQ(r.Sensori[12].Mappe[1].Mappa, "piano_terra.bmp");
    EXPECT_EQ(r.Sensori[12].Mappe[1].MappaLeft, 150.5f);
    EXPECT_EQ(r.Sensori[12].Mappe[1].MappaTop, 42.25f);
    EXPECT_TRUE(r.Settori[3].Attivo);
    // Stored in the Terminal's own copy of the Server's panel database, with its stamp.
    panels::RecordPeriferica letta;
    panels::LoadPeriferica(1, 1, 1, 5, letta);
    EXPECT_EQ(letta.descrizione, "Ufficio postale");
    EXPECT_EQ(letta.Sensori[12].Descrizione, "Porta sul retro");
    EXPECT_EQ(letta.UltimaModifica, "09:15:0001032026");
    // What the Terminal's event lines show for an event of that sector.
    int allarme = 1;
    while (allarme < events::MaxCodEvento &&
           !(events::IsCodiceValido(allarme) && events::CodEvento(allarme).EventodiZona))
        ++allarme;
    ASSERT_LT(allarme, events::MaxCodEvento) << "no zone event in the code table";
    QString elemento, settore;
    EXPECT_EQ(events::GetDescrPer(1, 5, 3, allarme, 12, elemento, settore), "Ufficio postale");
    EXPECT_EQ(settore, "Piano terra");
    EXPECT_EQ(elemento.trimmed(), "Porta sul retro");
    // Every item of the exchange was one its receiver takes.
    EXPECT_FALSE(LogTerminale().contains("refused")) << Logs();
    EXPECT_FALSE(LogServer().contains("AggiornaPerifericaDaLink")) << Logs();
    EXPECT_FALSE(LogServer().contains(kPassword) || LogTerminale().contains(kPassword));
}

} // namespace
