// A misbehaving camera beside an RVX line, on the real station process: the demo station (made by
// corvel-demo) with its line on the panel simulator, its camera server pointed at one case of the
// stand-in camera (corvel-telecamera's /broken/ cases) and its channel opened at start-up. For
// each case, the station's polls a second (counted by the simulator), their ratio to the run
// without a camera, the station's RSS before the camera has sent anything much and its peak while
// it sends, the station's CPU, the time from a zone alarm at a panel to its event row, and the
// station's last error log line about the camera (what it made of the case).
//
//   bench_telecamere [--seconds 10] [--cases none,good,huge,...] [--corvel PATH] [--simpanel PATH]
//                    [--demo PATH] [--camera PATH] [--dir DIR]
//
// Programs default to the ones next to this program's build folder. One line "figure: ..." a case.
#include "platform/dao/Dao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Defaults hold unless main reads an override; program paths still empty after that are looked up
// with Vicino.
struct Opzioni {
    int Secondi = 10;
    // "none" stands first because main takes its poll rate as the base for the percentages of the
    // cases that follow.
    QStringList Casi{"none", "good", "huge", "bigsnapshot", "noboundary", "header", "partheader", "short",
                     "long", "drip", "html", "htmlparts",   "wide",       "big",    "redirect"};
    QString Corvel, Simulatore, Demo, Telecamera;
    QString Cartella; // --dir: the station folders are made and kept there
};

// Long-running children, listed so that Fallisci can stop them from any depth. The pointers are
// not owned: an entry must be removed before its QProcess goes out of scope, as Caso does at its
// end.
QList<QProcess*> avviati;

// std::exit does not destroy the callers' local QProcess objects, so the children in the list are
// stopped by hand here, each with five seconds to end before the kill.
[[noreturn]] void Fallisci(const QString& s) {
    std::fprintf(stderr, "bench_telecamere: %s\n", s.toLocal8Bit().constData());
    for (QProcess* p : avviati)
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
        }
    std::exit(1);
}

// Returns at once for a process that is not running, so it may follow a "quit" the process has
// already obeyed. The last wait collects the process after a kill.
void Ferma(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished(5000);
}

// Tries the tool's own build subfolder first, then the folder above this program: for corvel-demo,
// ../tools/demo/corvel-demo and then ../corvel-demo. The result is empty if neither is executable,
// which main turns into a failure. It needs the QCoreApplication to exist already.
QString Vicino(const QString& nome, const QString& sotto) {
    const QDir qui(QCoreApplication::applicationDirPath());
    for (const QString& p :
         {qui.filePath(QStringLiteral("../") + sotto + nome), qui.filePath(QStringLiteral("../") + nome)})
        if (QFileInfo(p).isExecutable()) return QFileInfo(p).canonicalFilePath();
    return {};
}

// Resident memory from Linux's /proc. A line such as "VmRSS:   20480 kB" loses its six-character
// label, is trimmed and cut at the space, giving 20480. Returns -1 if the process is gone or the
// line is absent.
long long RssKb(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// User plus system time of the whole process, in clock ticks, or -1 if it cannot be read.
long long TickCpu(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray t = f.readAll();
    // The program name stands in parentheses and may itself hold spaces or parentheses, so the
    // split starts after the last ')'. Index 0 is then the state, the third field of the stat
    // line, and indexes 11 and 12 are utime and stime, the fields 14 and 15.
    const QList<QByteArray> campi = t.mid(t.lastIndexOf(')') + 2).split(' ');
    return campi.size() < 13 ? -1 : campi[11].toLongLong() + campi[12].toLongLong();
}

// Number of event rows of one type, or -1 if the database or the query does not open. It opens and
// closes the database on each call, so nothing stays open between two polls of the count.
int Righe(const QString& eqarn, int codice) {
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi WHERE TipoEvento=?"),
                         platform::dao::RecordsetType::Snapshot, {codice});
    const int n = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

// The simulator's log: polls counted as they come.
struct Simulatore {
    QProcess P;
    QByteArray Coda, Stdout;
    qint64 Interrogazioni = 0;
    // Output arrives in arbitrary pieces, so only complete lines are examined; an unfinished one
    // stays in Coda until its newline comes, and a poll split over two reads counts once. Stdout
    // just accumulates, for the test of the reply to "status".
    void Leggi() {
        Coda += P.readAllStandardError();
        Stdout += P.readAllStandardOutput();
        for (qsizetype fine; (fine = Coda.indexOf('\n')) >= 0;) {
            if (Coda.left(fine).endsWith(" poll")) ++Interrogazioni;
            Coda.remove(0, fine + 1);
        }
    }
    void Istruzione(const QByteArray& riga) { P.write(riga + '\n'); }
};

// Waits up to ms, or until fatto holds, while draining the simulator. There is no event loop here,
// so the poll count only moves forward inside this function; every pause during a run therefore
// goes through it. Without fatto it waits the full time.
void Attendi(int ms, Simulatore& s, const std::function<bool()>& fatto = {}) {
    for (const QDeadlineTimer fine(ms); !fine.hasExpired() && !(fatto && fatto());) {
        s.P.waitForReadyRead(20);
        s.Leggi();
    }
}

// Port 0 lets the system pick a free port, so two cameras can run side by side. The port is then
// read from the address the camera prints on standard error, within ten seconds.
int AvviaCamera(QProcess& camera, const Opzioni& o) {
    camera.start(o.Telecamera, {QStringLiteral("--port"), QStringLiteral("0")});
    // Registered before the announcement is checked, so that a failure below also stops this
    // process.
    avviati << &camera;
    QByteArray annuncio;
    for (const QDeadlineTimer fine(10000); !annuncio.contains('\n') && !fine.hasExpired();) {
        camera.waitForReadyRead(100);
        annuncio += camera.readAllStandardError();
    }
    const auto m =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(annuncio));
    if (!m.hasMatch()) Fallisci(QStringLiteral("the stand-in camera did not start"));
    return m.captured(1).toInt();
}

struct Figura {
    // Cpu is a percentage of one processor, so several busy threads can take it above 100.
    // AllarmeMs stays -1 if no new row appeared in time.
    double PollSecondo = 0;
    long long RssPrimaKb = 0, RssPiccoKb = 0;
    double Cpu = 0;
    qint64 AllarmeMs = -1;
    QString Camera; // the error log's last line of the camera viewer: what the station made of the case
};

// One complete run: build the station folder, set the camera, start the simulator and then the
// station, measure, raise the alarm, stop both. Each case has its own folder, so rows and log
// lines of one do not reach the next.
Figura Caso(const Opzioni& o, const QString& caso, int porta, int portaAltra, const QString& cartella) {
    const QString base = cartella + caso + QLatin1Char('/');
    QProcess demo;
    demo.start(o.Demo, {base});
    if (!demo.waitForFinished(60000) || demo.exitCode() != 0) Fallisci(QStringLiteral("corvel-demo failed"));
    {
        auto db = platform::dao::Database::Open(
            platform::dao::ResolveFileName(base + QStringLiteral("VideoCamera.MDB")));
        QString indirizzo;
        // arg() fills only the numbered places, so {canale} goes into the database as written. For
        // "none" the address stays empty and the tables are left as the demo made them.
        if (caso == QLatin1String("good"))
            indirizzo = QStringLiteral("http://127.0.0.1:%1/video.mjpg?channel={canale}").arg(porta);
        else if (caso == QLatin1String("redirect"))
            indirizzo =
                QStringLiteral("http://127.0.0.1:%1/broken/redirect?to=%2").arg(porta).arg(portaAltra);
        else if (caso != QLatin1String("none"))
            indirizzo = QStringLiteral("http://127.0.0.1:%1/broken/%2?channel={canale}").arg(porta).arg(caso);
        if (!indirizzo.isEmpty() &&
            (!db.Execute(QStringLiteral("UPDATE Camera SET Indirizzo=?"), {indirizzo}) ||
             !db.Execute(QStringLiteral("UPDATE VideoCameras SET Avvio=-1, SalvaFile=0"))))
            Fallisci(QStringLiteral("the camera server could not be set"));
        db.Close();
    }
    Simulatore sim;
    avviati << &sim.P;
    sim.P.start(o.Simulatore,
                {QStringLiteral("--pty-link"), base + QStringLiteral("linea1"), QStringLiteral("--config"),
                 base + QStringLiteral("simpanel.cfg"), QStringLiteral("--verbose")});
    if (!sim.P.waitForStarted(10000)) Fallisci(QStringLiteral("simulator not started"));
    // The reply to "status" shows the simulator is up and answering before the station is started
    // on its line.
    sim.Istruzione("status");
    Attendi(20000, sim, [&] { return sim.Stdout.endsWith("OK\n"); });
    if (!sim.Stdout.endsWith("OK\n")) Fallisci(QStringLiteral("the simulator did not open its line"));

    QProcess corvel;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    corvel.setProcessEnvironment(ambiente);
    corvel.setStandardOutputFile(QProcess::nullDevice());
    corvel.setStandardErrorFile(base + QStringLiteral("corvel-stderr.txt"));
    corvel.start(o.Corvel, {QStringLiteral("--station"), base});
    avviati << &corvel;
    if (!corvel.waitForStarted(10000)) Fallisci(QStringLiteral("corvel not started"));
    // Waiting for more than 50 polls keeps the station's start-up out of the measured rate.
    Attendi(30000, sim, [&] { return sim.Interrogazioni > 50; });
    if (sim.Interrogazioni <= 50) Fallisci(QStringLiteral("the station does not poll"));
    // Arm the panels' areas (the demo's first panel), so that an alarm makes its row.
    sim.Istruzione("arm 1 1");
    sim.Istruzione("arm 1 2");
    Attendi(2000, sim);

    Figura f;
    // Starting values are taken after the arming pause, so the differences below cover only the
    // measuring window.
    f.RssPrimaKb = RssKb(corvel.processId());
    const qint64 pollPrima = sim.Interrogazioni;
    const long long cpuPrima = TickCpu(corvel.processId());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < o.Secondi * 1000) {
        Attendi(200, sim);
        // Sampled about every 200 ms, so a shorter peak between two samples does not show.
        f.RssPiccoKb = std::max(f.RssPiccoKb, RssKb(corvel.processId()));
    }
    // The real elapsed time is the divisor, since the last 200 ms step can run past the requested
    // seconds.
    const double secondi = t.elapsed() / 1000.0;
    f.PollSecondo = (sim.Interrogazioni - pollPrima) / secondi;
    // Ticks over ticks per second give processor seconds: 150 ticks at 100 a second in a 10 second
    // window is 1.5 s, or 15%.
    f.Cpu = 100.0 * double(TickCpu(corvel.processId()) - cpuPrima) / double(sysconf(_SC_CLK_TCK)) / secondi;

    const QString eqarn = base + QStringLiteral("dati/eqarn.mdb");
    // Counted before the alarm, so that only a row added afterwards ends the wait. The time
    // includes the polling of the database, so it is an upper figure rather than an exact one.
    const int righe = Righe(eqarn, 12);
    QElapsedTimer a;
    a.start();
    sim.Istruzione("alarm 1 3");
    Attendi(10000, sim, [&] { return Righe(eqarn, 12) > righe; });
    if (Righe(eqarn, 12) > righe) f.AllarmeMs = a.elapsed();

    Ferma(corvel);
    // Read once the station has stopped. Each matching line overwrites the previous one, leaving
    // the last; the routine lines about opening and defined servers are passed over.
    QFile log(base + QStringLiteral("dati/corvel.log"));
    if (log.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : log.readAll().split('\n'))
            if (riga.contains("camera viewer") && !riga.contains(" opened (") &&
                !riga.contains("servers defined"))
                f.Camera = QString::fromUtf8(riga.mid(riga.indexOf("camera viewer")));
    sim.Istruzione("quit");
    Ferma(sim.P);
    // Both processes are locals of this function, so their pointers must leave the list before it
    // returns.
    avviati.removeAll(&corvel);
    avviati.removeAll(&sim.P);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    Opzioni o;
    // Options come in name and value pairs; a last name without a value is not read.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        const QString k = a[i], v = a[i + 1];
        if (k == QLatin1String("--seconds"))
            o.Secondi = v.toInt();
        else if (k == QLatin1String("--cases"))
            o.Casi = v.split(QLatin1Char(','));
        else if (k == QLatin1String("--corvel"))
            o.Corvel = v;
        else if (k == QLatin1String("--simpanel"))
            o.Simulatore = v;
        else if (k == QLatin1String("--demo"))
            o.Demo = v;
        else if (k == QLatin1String("--camera"))
            o.Telecamera = v;
        else if (k == QLatin1String("--dir"))
            o.Cartella = v;
        else
            Fallisci(QStringLiteral("unknown option ") + k);
    }
    if (o.Corvel.isEmpty()) o.Corvel = Vicino(QStringLiteral("corvel"), QString());
    if (o.Simulatore.isEmpty())
        o.Simulatore = Vicino(QStringLiteral("corvel-simpanel"), QStringLiteral("tools/simpanel/"));
    if (o.Demo.isEmpty()) o.Demo = Vicino(QStringLiteral("corvel-demo"), QStringLiteral("tools/demo/"));
    if (o.Telecamera.isEmpty())
        o.Telecamera = Vicino(QStringLiteral("corvel-telecamera"), QStringLiteral("tools/telecamera/"));
    if (o.Corvel.isEmpty() || o.Simulatore.isEmpty() || o.Demo.isEmpty() || o.Telecamera.isEmpty())
        Fallisci(QStringLiteral("corvel, corvel-simpanel, corvel-demo or corvel-telecamera not found"));

    QTemporaryDir cartella;
    QProcess camera;
    // Both cameras serve all the cases; only the simulator and the station are started anew each
    // time.
    const int porta = AvviaCamera(camera, o);
    QProcess altra; // where the redirect points: another port of this machine
    const int portaAltra = AvviaCamera(altra, o);
    double base = 0;
    for (const QString& caso : o.Casi) {
        const Figura f = Caso(o, caso, porta, portaAltra,
                              (o.Cartella.isEmpty() ? cartella.path() : o.Cartella) + QLatin1Char('/'));
        // Cases that run before "none", or a list without it, print 0.0% because there is no base
        // yet.
        if (caso == QLatin1String("none")) base = f.PollSecondo;
        std::printf(
            "figure: camera %-11s polls %6.1f/s (%5.1f%% of no camera)  RSS %5.1f MB -> peak %5.1f MB  "
            "CPU %5.1f%%  alarm row %lld ms  [%s]\n",
            qPrintable(caso), f.PollSecondo, base > 0 ? 100.0 * f.PollSecondo / base : 0.0,
            f.RssPrimaKb / 1024.0, f.RssPiccoKb / 1024.0, f.Cpu, static_cast<long long>(f.AllarmeMs),
            qPrintable(f.Camera));
        // Shows each figure as soon as its case ends, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    Ferma(camera);
    Ferma(altra);
    return 0;
}
