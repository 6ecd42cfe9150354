// Two stations in two corvel processes, each in its own station folder: a Server with a TER
// leaf and a Terminal with a MON leaf, linked over loopback with TLS under the site's own link
// key. The Server has no operators, so the handshake admits the Terminal without a password: the
// Server's log shows each admission, each side's log the loss of the other; a wrong link password
// is refused before any text; either side can be killed and restarted and the Terminal is
// admitted again.
#include "links/CriptaTesto.h"
#include "links/SchemiLinks.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/PortaLibera.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::dao::Database;

constexpr int kAttesa = 8000; // the longest one step may take
constexpr int kTermId = 2;
const QString kChiaveSito = "Ab12Cd34"; // the site's own link key (not the installation default)

class Stazione {
public:
    explicit Stazione(const QString& nome) : cartella_(dir_.Path() + nome + "/") {}
    ~Stazione() { Ferma(); }

    QString Cartella() const { return cartella_; }

    // corvel --create-station, then the station's role, link and settings.
    ::testing::AssertionResult Crea(int tipoWks, int idWks, int offset) {
        const int rc =
            QProcess::execute(QStringLiteral(CORVEL_BINARY_DIR "/corvel"), {"--create-station", cartella_});
        if (rc != 0) return ::testing::AssertionFailure() << "--create-station gave " << rc;
        const QString links = platform::dao::ResolveFileName(cartella_ + "Links.mdb");
        if (!QFileInfo::exists(links)) {
            platform::dao::DaoError e;
            if (!platform::dao::CreateFromSchema(links, links::SchemiLinks().first(), &e))
                return ::testing::AssertionFailure() << e.Description.toStdString();
        }
        Database db = Database::Open(links);
        if (!db.Execute("INSERT INTO ConfigWks (TipoWKS, idWKS, Descrizione, MK) VALUES (?, ?, 'prova', ?)",
                        {tipoWks, idWks, links::CriptaTesto(kChiaveSito)}))
            return ::testing::AssertionFailure() << db.LastError().Description.toStdString();
        db.Close();
        // Quick reconnection: first retry after 200 ms, never more than 1 s apart.
        Database cfg = Database::Open(platform::dao::ResolveFileName(cartella_ + "cfg.MDB"));
        cfg.Execute("UPDATE Parametri SET valore = 200 WHERE id = 13");
        cfg.Execute("UPDATE Parametri SET valore = 1000 WHERE id = 9");
        cfg.Close();
        QFile ini(cartella_ + "corvel.ini");
        if (!ini.open(QIODevice::Append | QIODevice::Text))
            return ::testing::AssertionFailure() << "corvel.ini";
        ini.write(QStringLiteral("\n[tcp]\nportOffset=%1\n").arg(offset).toUtf8());
        return ::testing::AssertionSuccess();
    }
    // The one station connection of this station, with the site's link key unless another is given.
    void Connessione(int tipo, int servId, int termId, const QString& password = kChiaveSito) {
        Database db = Database::Open(platform::dao::ResolveFileName(cartella_ + "Links.mdb"));
        db.Execute("DELETE FROM ConnessioneSRVTRM");
        ASSERT_TRUE(
            db.Execute("INSERT INTO ConnessioneSRVTRM (Tipo, ServId, TermId, Connessione, A0, A1, A2, A3, "
                       "Timeout, MK) VALUES (?, ?, ?, 2, 127, 0, 0, 1, 5, ?)",
                       {tipo, servId, termId, links::CriptaTesto(password)}))
            << db.LastError().Description.toStdString();
    }

    void Avvia() {
        Ferma();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        processo_.setProcessEnvironment(env);
        processo_.setStandardOutputFile(QProcess::nullDevice());
        processo_.setStandardErrorFile(cartella_ + "stderr.txt", QIODevice::Append);
        processo_.start(QStringLiteral(CORVEL_BINARY_DIR "/corvel"), {"--station", cartella_});
        ASSERT_TRUE(processo_.waitForStarted(kAttesa));
    }
    void Ferma() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.kill();
        processo_.waitForFinished(kAttesa);
    }
    bool InEsecuzione() const { return processo_.state() == QProcess::Running; }

    QString Log() const {
        QFile f(cartella_ + "dati/corvel.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int Conta(const QString& testo) const { return static_cast<int>(Log().count(testo)); }
    // Waits until the log holds `testo` at least `volte` times.
    bool Attendi(const QString& testo, int volte = 1) const {
        return QTest::qWaitFor([&] { return Conta(testo) >= volte; }, kAttesa);
    }
    // Text n of the station's language files, in either language.
    QStringList Testi(int n) const {
        QStringList t;
        for (const char* f : {"lingua1.txt", "lingua2.txt"}) {
            QFile file(cartella_ + f);
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QString& riga : QString::fromUtf8(file.readAll()).split('\n'))
                if (riga.startsWith(QString::number(n) + '\t')) t << riga.section('\t', 1).trimmed();
        }
        return t;
    }
    bool HaTesto(int n, const QString& coda) const {
        for (const QString& t : Testi(n))
            if (Log().contains(t + coda)) return true;
        return false;
    }

private:
    testsupport::TempDir dir_;
    QString cartella_;
    QProcess processo_;
};

// The server side listens on 1500 + TermId, the terminal side connects there: one free port.
int Offset() {
    return testsupport::PortaLibera() - (1500 + kTermId);
}

const QString TerminaleAmmesso = "Terminale collegato 01-02";           // 541 at the Server
const QString TerminalePerso = "Errore collegamento a Terminale 01-02"; // 443 at the Server
const QString ServerPersoLog = "Errore collegamento a Server 01-02";    // 442 at the Terminal

TEST(DueStazioniTest, TerminalIsAdmittedAgainAfterEitherSideRestartsAndAWrongLinkKeyIsRefused) {
    if (!QFileInfo::exists(QStringLiteral(CORVEL_BINARY_DIR "/corvel"))) GTEST_SKIP() << "corvel not built";
    const int offset = Offset();
    Stazione server("server"), terminale("terminale");
    ASSERT_TRUE(server.Crea(1, 1, offset));
    ASSERT_TRUE(terminale.Crea(3, 2, offset));
    server.Connessione(3, 1, kTermId);    // a TER leaf: terminal 02
    terminale.Connessione(1, 1, kTermId); // a MON leaf: server 01

    server.Avvia();
    terminale.Avvia();
    ASSERT_TRUE(server.Attendi(TerminaleAmmesso)) << server.Log().toStdString() << "\n--- terminal\n"
                                                  << terminale.Log().toStdString();

    // The Terminal dies and comes back.
    terminale.Ferma();
    ASSERT_TRUE(server.Attendi(TerminalePerso)) << server.Log().toStdString();
    terminale.Avvia();
    ASSERT_TRUE(server.Attendi(TerminaleAmmesso, 2)) << server.Log().toStdString();

    // The Server dies and comes back: the Terminal finds it again.
    const int persi = terminale.Conta(ServerPersoLog); // a first attempt may have come before the Server
    server.Ferma();
    ASSERT_TRUE(terminale.Attendi(ServerPersoLog, persi + 1)) << terminale.Log().toStdString();
    server.Avvia();
    ASSERT_TRUE(server.Attendi(TerminaleAmmesso, 3)) << server.Log().toStdString();

    // A Terminal with another link password is refused before any text.
    terminale.Ferma();
    ASSERT_TRUE(server.Attendi(TerminalePerso, 2));
    terminale.Connessione(1, 1, kTermId, "11111111");
    terminale.Avvia();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.HaTesto(553, " 01-02"); }, kAttesa))
        << server.Log().toStdString();
    QTest::qWait(500);
    EXPECT_EQ(server.Conta(TerminaleAmmesso), 3);
    // Every service text of the handshake was one its receiver takes.
    EXPECT_FALSE(server.Log().contains("refused")) << server.Log().toStdString();
    EXPECT_FALSE(terminale.Log().contains("refused")) << terminale.Log().toStdString();
    EXPECT_FALSE(server.Log().contains("11111111") || terminale.Log().contains("11111111"));
    EXPECT_TRUE(server.InEsecuzione() && terminale.InEsecuzione());
}

} // namespace
