#pragma once
// The demo station run as a real process against the panel simulator: its folder made by
// corvel-demo, the simulator on its line, the station started and watched through the
// simulator's log and the event table.
#include "ConfigSimulatore.h"
#include "ProgrammiStazione.h"
#include "core/GlobaliCore.h"
#include "events/RigheEventi.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <gtest/gtest.h>

namespace testtools {

constexpr int EventoAllarmeZona = 12; // zone alarm of an armed area
constexpr int EventoNessunaRisposta = 21;

// Rows of the event table (of one event code when codice > 0); -1 while unreadable.
inline int Righe(const QString& eqarn, int codice = 0) {
    events::AttendiRigheEventi(); // the rows this process handed over, when it is the station
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        codice > 0 ? db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi WHERE TipoEvento=?"),
                                      platform::dao::RecordsetType::Snapshot, {codice})
                   : db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi"),
                                      platform::dao::RecordsetType::Snapshot);
    const int n = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

inline QString Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class StazioneInEsercizio : public ::testing::Test {
protected:
    void SetUp() override {
        corvel = Programma(QString(), QStringLiteral("corvel"));
        const QString simulatore =
            Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
        ASSERT_FALSE(corvel.isEmpty());
        ASSERT_FALSE(simulatore.isEmpty());
        ASSERT_FALSE(testtools::ProgrammaDemo().isEmpty());
        stazione = dir.Path() + QStringLiteral("demo/");
        eqarn = stazione + QStringLiteral("dati/eqarn.mdb");
        ASSERT_EQ(testtools::EseguiDemo(stazione).Codice, 0);
        QString errore;
        ASSERT_TRUE(simpanel::LeggiFileConfig(stazione + QStringLiteral("simpanel.cfg"), &pannelli, &errore))
            << errore.toStdString();
        ASSERT_FALSE(pannelli.isEmpty());
        ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione)) << sim.p.readAllStandardError().toStdString();
    }

    // The station on the folder (offscreen unless `ambiente` says otherwise); when `attendi`, running
    // once every panel has been polled by it.
    // `comando` (program first) starts it instead of plain corvel --station DIR.
    void Avvia(ProcessoFiglio* s, bool attendi = true, QProcessEnvironment ambiente = {},
               const QStringList& comando = {}) {
        if (ambiente.isEmpty()) {
            ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        s->p.setProcessEnvironment(ambiente);
        s->p.setStandardOutputFile(QProcess::nullDevice());
        const qsizetype da = registro.size();
        if (comando.isEmpty())
            s->p.start(corvel, {QStringLiteral("--station"), stazione});
        else
            s->p.start(comando.first(), comando.mid(1));
        ASSERT_TRUE(s->p.waitForStarted(kAttesaMs));
        if (!attendi) return;
        ASSERT_TRUE(Attendi([&] {
            for (const simpanel::ConfigPannello& c : pannelli)
                if (!registro.mid(da).contains(QStringLiteral("panel %1 poll").arg(c.Slot).toUtf8()))
                    return false;
            return true;
        })) << registro.right(2000).toStdString()
            << s->p.readAllStandardError().toStdString();
    }

    // Reads the simulator's log until fatto() holds, at most kAttesaMs.
    bool Attendi(const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            sim.p.readAllStandardOutput();
        }
        return fatto();
    }

    void Ascolta(int ms) {
        for (const QDeadlineTimer fine(ms); !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            sim.p.readAllStandardOutput();
        }
    }

    // What the simulator logs once the station is gone: a poll the station wrote just before it
    // stopped can still be read and logged by the simulator afterwards. Waits until the log has
    // been still for a moment and gives its length.
    qsizetype DopoLaQuiete() {
        for (const QDeadlineTimer fine(5000); !fine.hasExpired();) {
            const qsizetype prima = registro.size();
            Ascolta(300);
            if (registro.size() == prima) break;
        }
        return registro.size();
    }

    void Istruzione(const QString& riga) { sim.p.write((riga + QLatin1Char('\n')).toUtf8()); }

    // A zone alarm of the first panel, until its row is in the event table.
    void Allarme() {
        const simpanel::ConfigPannello& c = pannelli.first();
        const int prima = Righe(eqarn, EventoAllarmeZona);
        for (int area : c.Aree)
            Istruzione(QStringLiteral("arm %1 %2").arg(c.Slot).arg(area));
        Istruzione(QStringLiteral("alarm %1 3").arg(c.Slot));
        ASSERT_TRUE(Attendi([&] { return Righe(eqarn, EventoAllarmeZona) > prima; }))
            << registro.right(2000).toStdString();
    }

    // Moves the demo's last panel from the RVX line to interface board `idScheda` (kind TCP) at
    // 127.0.0.1, which the test plays on `porta`; gives the panel's code. Before Avvia.
    int PannelloSuScheda(quint16 porta, int idScheda) {
        const int codice = pannelli.last().Slot;
        testsupport::ResetTutto();
        core::PathBase = stazione;
        core::PathDati = stazione + QStringLiteral("dati/");
        links::LoadLinks();
        links::RecordSeriale& linea = links::Links.Seriali[1];
        for (int j = 1; j <= linea.NumSlot && j < linea.Slot.size(); ++j)
            if (linea.Slot[j].CodPeriferica == codice) linea.Slot[j].CodPeriferica = -1;
        links::RecordSchedaETH b;
        links::InitSchedaETH(b);
        b.Tipo = QStringLiteral("TCP");
        b.IdScheda = idScheda;
        b.CodPeriferica = codice;
        b.Descrizione = QStringLiteral("Test board");
        b.IndirizzoIP = links::RecordIndirizzoIP{127, 0, 0, 1, QStringLiteral("127.0.0.1")};
        links::AggiungiVoce(links::Links.SchedeTCP, links::Links.NumSchedeTCP, b);
        links::SaveLinks();
        testsupport::ResetTutto();
        // A board listens on 1000 + its number, moved by the station's port offset.
        QSettings ini(stazione + QStringLiteral("corvel.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("tcp/portOffset"), int(porta) - 1000 - idScheda);
        return codice;
    }

    // PannelloSuScheda on a board the test plays on `scheda` (listening at 127.0.0.1 from here on),
    // then the station started and its connection to the board taken.
    void AvviaConScheda(ProcessoFiglio* s, QTcpServer& scheda, int idScheda, int* codice,
                        QTcpSocket** connessione) {
        ASSERT_TRUE(scheda.listen(QHostAddress::LocalHost, 0));
        *codice = PannelloSuScheda(scheda.serverPort(), idScheda);
        ASSERT_NO_FATAL_FAILURE(Avvia(s, false));
        ASSERT_TRUE(scheda.waitForNewConnection(kAttesaMs)) << Log().right(2000).toStdString();
        *connessione = scheda.nextPendingConnection();
        ASSERT_NE(*connessione, nullptr);
    }

    // Writes `b` on a board's connection until the station has taken it or `ms` have gone by: a
    // station that stops reading its board shows as a failure, not as a test that never ends.
    static void ScriviScheda(QTcpSocket* c, const QByteArray& b, int ms = 120000) {
        c->write(b);
        for (const QDeadlineTimer fine(ms);
             c->bytesToWrite() > 0 && c->state() == QAbstractSocket::ConnectedState && !fine.hasExpired();)
            c->waitForBytesWritten(1000);
    }

    QStringList Stampe() const {
        return QDir(stazione + QStringLiteral("stampe")).entryList({QStringLiteral("canale1*")}, QDir::Files);
    }
    QString Log() const { return Leggi(stazione + QStringLiteral("dati/corvel.log")); }

    testsupport::TempDir dir;
    QString corvel, stazione, eqarn;
    QList<simpanel::ConfigPannello> pannelli;
    ProcessoFiglio sim;
    QByteArray registro;
};

} // namespace testtools
