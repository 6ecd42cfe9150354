// A Terminal, started as the program starts it, against a simulated Server in this process that
// holds the site's link key: a bare server-side link object that answers the connection sequence,
// asks for a password and gives its challenge, and keeps every text the Terminal sends. The
// Terminal's operator types code and password in the server access window; the Server learns
// neither, not even encoded, and the access made again by itself after a lost link answers a new
// challenge from the hash the Terminal kept, with another answer, without asking its operator.
#include "app/finestre/Bianco.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "links/AccessiLink.h"
#include "links/CriptaTesto.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/TestiAccesso.h"
#include "links/finestre/PasswordServer.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "platform/dao/Dao.h"
#include "platform/tcplink/LinkTcp.h"
#include "support/EseguiSql.h"
#include "support/PortaLibera.h"
#include "support/TempDir.h"
#include "tools/ProgrammiStazione.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::dao::Database;

constexpr int kAttesa = 10000;
constexpr int kServer = 1, kTermId = 2;
const QString kChiaveSito = "Ab12Cd34";
const QString kCodice = "0007", kPassword = "Girasole71";

using testsupport::Esegui;

QString Q(int codice, const QString& dati = {}) {
    return links::ComponiMessaggioServizio(codice, kServer, kTermId, 0, 0, dati);
}

class ServerSimulato : public ::testing::Test {
protected:
    void SetUp() override {
        const QString corvel = testtools::Programma(QString(), "corvel");
        if (corvel.isEmpty()) GTEST_SKIP() << "corvel is built with the tests";
        terminale = dir.Path() + "terminale/";
        ASSERT_EQ(QProcess::execute(corvel, {"--create-station", terminale}), 0);
        const QString lk = terminale + "Links.mdb";
        Esegui(lk, "DELETE FROM ConfigWks");
        Esegui(lk, "INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, ?, 'prova', ?)",
               {links::Terminal, kTermId, links::CriptaTesto(kChiaveSito)});
        Esegui(lk,
               "INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, DBPath, A0, A1, A2, A3, "
               "Timeout, MK) VALUES (?, ?, ?, 2, '', 127, 0, 0, 1, 5, ?)",
               {links::ConnMonitor, kServer, kTermId, links::CriptaTesto(kChiaveSito)});
        Esegui(terminale + "cfg.MDB", "UPDATE Parametri SET valore = 200 WHERE id = 13");
        Esegui(terminale + "cfg.MDB", "UPDATE Parametri SET valore = 1000 WHERE id = 9");
        QFile ini(terminale + "corvel.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n")
                      .arg(testsupport::PortaLibera() - (1500 + kTermId))
                      .toUtf8());
        ini.close();
        // The operator's hash as the Server stores it.
        hash = operators::HashSegreto(operators::NormalizzaPassword(kPassword).toUtf8(), 1000);
    }
    void TearDown() override {
        server.reset();
        bianco.reset();
    }

    // The Terminal as the program starts it, then the Server's side of its link (its port offset
    // is the Terminal's setting, read at the Terminal's start).
    void Avvia() {
        core::PathBase = terminale;
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            if (links::TipoNodo(n) == links::TipoLink::MON) mon = n;
        ASSERT_GT(mon, 0);
        server = std::make_unique<platform::tcplink::LinkTcp>();
        ASSERT_TRUE(server->Apri("TER", 1500 + kTermId, 1600 + kServer, "127.0.0.1", 1, kServer, kTermId, 5,
                                 0, 0, kChiaveSito));
    }

    // One turn of the Server: every text the Terminal sent is kept and answered as a Server with
    // operators answers it; a right answer to its challenge admits the Terminal.
    void Servi() {
        while (server->DatiPresenti() > 0) {
            const QString t = server->Leggi();
            ricevuti << t;
            const links::CampiMessaggioServizio m = links::LeggiMessaggioServizio(t);
            if (!t.startsWith('Q')) continue;
            switch (m.Codice) {
            case 104:
                server->Invia(Q(116));
                break;
            case 114:
                server->Invia(Q(145));
                break;
            case links::CodiceRichiestaSfida: {
                operators::SaleVerificatore sale;
                ASSERT_TRUE(operators::LeggiSaleVerificatore(hash, sale));
                sfida = operators::NuovaSfidaAccesso();
                server->Invia(Q(links::CodiceSfida, links::DatiSfida({sale.Iterazioni, sale.Sale, sfida})));
                break;
            }
            case links::CodiceRispostaSfida: {
                links::RispostaAccesso r;
                ASSERT_TRUE(links::LeggiRispostaSfida(m.Dati, r)) << t.toStdString();
                risposte << r.Risposta;
                const bool giusta =
                    r.Codice == kCodice &&
                    operators::VerificaRispostaSfidaAccesso(
                        hash, links::ContestoSfida(r.Codice, std::exchange(sfida, {})), r.Risposta);
                server->Invia(Q(giusta ? 142 : 143));
                if (giusta) ++ammissioni;
                break;
            }
            default:
                break;
            }
        }
    }
    bool Attendi(const std::function<bool()>& fatto) {
        return QTest::qWaitFor(
            [&] {
                Servi();
                return fatto();
            },
            kAttesa);
    }
    std::string Diagnosi() const {
        QFile f(terminale + "dati/corvel.log");
        const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        return ("--- received\n" + ricevuti.join('\n') + "\n--- terminal log\n" + log).toStdString();
    }

    testsupport::TempDir dir;
    QString terminale, hash;
    std::unique_ptr<app::Bianco> bianco;
    std::unique_ptr<platform::tcplink::LinkTcp> server;
    int mon = 0, ammissioni = 0;
    QByteArray sfida;
    QStringList ricevuti;
    QList<QByteArray> risposte;
};

TEST_F(ServerSimulato, TheServerLearnsNoPasswordAndEachAccessAnswersItsOwnChallenge) {
    Avvia();
    // Asked for a password, the Terminal shows the server access window; its operator types.
    ASSERT_TRUE(Attendi([] { return links::PasswordServer::Aperta() != nullptr; })) << Diagnosi();
    links::PasswordServer* f = links::PasswordServer::Aperta();
    f->Codice()->setText(kCodice);
    QTest::keyClicks(f->Password(), kPassword);
    QTest::keyClick(f->Password(), Qt::Key_Return);
    ASSERT_TRUE(Attendi([&] { return ammissioni == 1 && links::GetAccessoConsentitoLink(mon, 1) != 0; }))
        << Diagnosi();
    // The link keeps the Server's hash of the password, not the password.
    const links::RecordConnessione& c = links::Links.Monitor[1];
    EXPECT_TRUE(c.Operatore.Password.isEmpty());
    EXPECT_EQ(c.Operatore.HashPassword, hash);

    // The link is lost; the Terminal links again and is admitted by itself, its operator not asked.
    server->Chiudi();
    ASSERT_TRUE(Attendi([&] { return ammissioni == 2; })) << Diagnosi();
    EXPECT_EQ(links::CodaRichiesteAccesso.Conta, 0);
    EXPECT_EQ(links::PasswordServer::Aperta(), nullptr);
    ASSERT_EQ(risposte.size(), 2);
    EXPECT_NE(risposte[0], risposte[1]);

    // Nothing the Server received holds the password, as typed or as hashed, in any common encoding.
    QStringList forme;
    for (const QString& p : {kPassword, kPassword.toUpper(), kPassword.toLower()}) {
        const QByteArray b = p.toUtf8();
        forme << p << QString::fromLatin1(b.toHex()) << QString::fromLatin1(b.toHex()).toUpper()
              << QString::fromLatin1(b.toBase64())
              << QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding));
    }
    const QString tutto = ricevuti.join('\n');
    for (const QString& forma : forme)
        EXPECT_FALSE(tutto.contains(forma, Qt::CaseSensitive)) << forma.toStdString() << "\n" << Diagnosi();
    EXPECT_FALSE(tutto.contains(hash.section('$', 3)));
    int richieste = 0;
    for (const QString& t : ricevuti)
        if (links::LeggiMessaggioServizio(t).Codice == 141)
            ADD_FAILURE() << t.toStdString();
        else if (links::LeggiMessaggioServizio(t).Codice == links::CodiceRichiestaSfida)
            ++richieste;
    EXPECT_EQ(richieste, 2);
}

} // namespace
