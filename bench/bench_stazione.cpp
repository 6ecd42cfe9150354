// The real station process on simulated lines: builds a station folder with N RVX lines of the
// maker's panels, starts one panel simulator per line on a socat pseudo-terminal and then the
// `corvel` binary on the folder, and measures that process from outside.
//
//   bench_stazione cpu     [--lines 64] [--panels-per-line 31] [--seconds 30]
//       CPU of the station (utime + stime of /proc/<pid>/stat over the interval) once every line
//       is polled, and its RSS.
//   bench_stazione startup [--lines 33] [--panels-per-line 31]
//       time from starting the process to the first poll frame a simulator receives.
//   bench_stazione rss     [--panels 1000] [--events 10000] [--lines 33]
//       RSS once the station has registered that many zone alarms of armed areas.
//   bench_stazione latency [--lines 1] [--panels-per-line 31] [--events 60]
//       time from a zone alarm at a simulated panel (its instruction written to the simulator)
//       to its row in the event table, one alarm at a time on armed areas: min, median, max; and
//       where it goes, by the simulator's log of the polls it received: the wait for the poll
//       whose answer carried the alarm, and from that poll to the row.
//   bench_stazione plain   [--lines 64] [--panels-per-line 31] [--seconds 30] [--rest-ms 0] [--loop plain]
//       the same lines, panels and simulators as cpu, polled by a plain loop of this program instead
//       of the station (one thread: the same poll frames, each written when the answer before it is
//       whole, the ports waited on with one blocking epoll_wait, nothing else): the CPU of that
//       thread, the floor of the exchanges' own system calls and kernel work next to cpu's figure.
//       --rest-ms N rests N ms after each wake-up that read something, as the station's ports do
//       (5 ms), so that more answers are read in one wake-up. --loop qt runs the same loop from a
//       Qt event loop of the thread, as the station runs its ports (a GLib source of the loop's main
//       context that holds the ports' set in an outer set while it waits for a first byte and wakes
//       at the rest's end while it rests): the floor of the exchanges under a Qt event loop.
//   bench_stazione boards  [--boards 4] [--seconds 20]
//       interface boards over TCP: each board a plain TCP server of this program on loopback,
//       which the station connects to, sending zone alarm and restore texts as fast as the
//       station reads them; the rows committed to the event table per second (counted from the
//       file by another connection), min/median/max over one-second windows, then that every
//       text sent has its row, in the order sent.
//   bench_stazione burst   [--lines 1] [--panels-per-line 31] [--events 5000] [--bursts 3] [--seconds 10]
//       one RVX line polled while one interface board (as in boards) sends bursts of that many texts,
//       each written at once: the poll interval per panel and the longest gap between two polls of
//       the line over a quiet stretch of --seconds, next to the same while a burst is read and its
//       rows committed, and when in its burst each longer gap began; the time each burst takes to
//       its last row; then that every alarm text of the bursts has its row, in the order sent.
//
// Options for every mode: --baud N has the simulators answer after the wire time of the frame and
// its answer at N baud (9600; 1000000 leaves the simulator's own millisecond: no wire time),
// --dir DIR keeps the station folder there (made once, reused while its
// description matches), --corvel PATH and --simpanel PATH name the programs (default: next to
// this program's build folder). Each mode prints its figure as one line "figure: ...".
#include "app/CartellaStazione.h"
#include "core/GlobaliCore.h"
#include "links/DatabaseLinks.h"
#include "links/ModelloLinks.h"
#include "panelcomm/FrameRvx.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Settings.h"
#include "platform/dao/Dao.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <glib.h>
#include <memory>
#include <pthread.h>
#include <sys/epoll.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct Opzioni {
    QString Modo;
    int Linee = 0;
    int PerLinea = 31;
    int Pannelli = 0; // 0: Linee x PerLinea
    int Secondi = 30;
    int Eventi = 10000;
    int TickLineaMs = 0;  // 0: the station's default
    int Schede = 0;       // boards mode: interface boards over TCP
    int PausaMs = 0;      // plain mode: rest after a wake-up that read something
    bool CicloQt = false; // plain mode: the loop run by a Qt event loop, as the station's ports are
    int Raffiche = 3;     // burst mode: bursts of board texts
    int Baud = 9600;      // the simulators answer after the wire time at this speed
    QString Cartella;
    QString Corvel;
    QString Simulatore;
};

void Stampa(const QString& s) {
    std::printf("%s\n", s.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The programs started, stopped when a run fails (a simulator stopped so stops its socat too).
std::vector<QPointer<QProcess>> avviati;

[[noreturn]] void Fallisci(const QString& s) {
    std::fprintf(stderr, "bench_stazione: %s\n", s.toLocal8Bit().constData());
    for (const QPointer<QProcess>& p : avviati)
        if (p && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
        }
    std::exit(1);
}

// Dialogs of the station's routines while the folder is made: on stderr, questions get "no".
class DialoghiConsole : public platform::Dialoghi {
public:
    DialoghiConsole() { platform::ImpostaDialoghi(this); }
    ~DialoghiConsole() override { platform::ImpostaDialoghi(nullptr); }
    void Messaggio(const QString& testo, const QString&, platform::IconaMessaggio) override {
        std::fprintf(stderr, "bench_stazione: %s\n", testo.simplified().toLocal8Bit().constData());
    }
    bool Conferma(const QString&, const QString&) override { return false; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void Beep() override {}
};

// ---- the station folder -------------------------------------------------------------------------

int PannelliLinea(const Opzioni& o, int linea) {
    const int resto = o.Pannelli - (linea - 1) * o.PerLinea;
    return qBound(0, resto, o.PerLinea);
}

QString Descrizione(const Opzioni& o) {
    return QStringLiteral("lines=%1 per-line=%2 panels=%3 tick=%4 boards=%5 v2")
        .arg(o.Linee)
        .arg(o.PerLinea)
        .arg(o.Pannelli)
        .arg(o.TickLineaMs)
        .arg(o.Schede);
}

// Boards listen on 1000 + n plus this offset (the station's tcp/portOffset).
constexpr int OffsetPorteSchede = 31000;

// Type 0 panels of 12 zones each (one key each), codes 1.. in line order, slot = place on the line.
void PreparaStazione(const Opzioni& o, const QString& base) {
    const QString marca = base + QStringLiteral("bench.txt");
    QFile m(marca);
    if (m.open(QIODevice::ReadOnly) && QString::fromUtf8(m.readAll()) == Descrizione(o)) return;
    m.close();
    if (QFileInfo::exists(base)) QDir(base).removeRecursively();
    QString errore;
    if (!app::CreaCartellaStazione(base, &errore)) Fallisci(errore);
    DialoghiConsole dialoghi;
    core::PathBase = base;
    core::PathDati = base + QStringLiteral("dati/");
    platform::Settings::Load(base + QStringLiteral("corvel.ini"));
    platform::TestiLingua::Istanza().Inizializza(800, base);
    links::LoadLinks();
    const int servId = links::WksLocale.IdWKS;
    links::WksLocale.Descrizione = QStringLiteral("Bench station");
    int codice = 0;
    for (int l = 1; l <= o.Linee; ++l) {
        links::RecordSeriale s;
        links::InitSeriale(s);
        s.IdSeriale = l;
        s.Tipo = QStringLiteral("RVX");
        s.Descrizione = QStringLiteral("Line %1").arg(l);
        s.Porta = l;
        s.Baude = QStringLiteral("9600");
        s.Parita = QStringLiteral("N");
        s.DataBit = QStringLiteral("8");
        s.StopBit = QStringLiteral("1");
        links::DimensionaVoci(s.Slot, s.NumSlot, links::NumSlotRvx, [](links::RecordPerifericaSeriale&) {});
        for (int j = 1; j <= links::NumSlotRvx; ++j)
            links::InitPerifericaSeriale(s.Slot[j], s.IdSeriale, j);
        QStringList config;
        for (int j = 1; j <= PannelliLinea(o, l); ++j) {
            ++codice;
            s.Slot[j].CodPeriferica = codice;
            s.Slot[j].IdScheda = j;
            config << QStringLiteral("slot=%1 areas=1 zones=12 code=1111").arg(j);
        }
        links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, s);
        platform::Settings::SetValue(QStringLiteral("serial/COM%1").arg(l),
                                     base + QStringLiteral("linea%1").arg(l));
        QFile f(base + QStringLiteral("sim%1.cfg").arg(l));
        if (!f.open(QIODevice::WriteOnly)) Fallisci(QStringLiteral("cannot write ") + f.fileName());
        f.write((config.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    for (int b = 1; b <= o.Schede; ++b) {
        links::RecordSchedaETH s;
        links::InitSchedaETH(s);
        s.Tipo = QStringLiteral("TCP");
        s.IdScheda = b;
        s.Descrizione = QStringLiteral("Board %1").arg(b);
        s.CodPeriferica = ++codice;
        s.IndirizzoIP.A0 = 127;
        s.IndirizzoIP.A1 = s.IndirizzoIP.A2 = 0;
        s.IndirizzoIP.A3 = 1;
        s.IndirizzoIP.Testo = QStringLiteral("127.0.0.1");
        links::AggiungiVoce(links::Links.SchedeTCP, links::Links.NumSchedeTCP, s);
    }
    if (o.Schede > 0) platform::Settings::SetValue(QStringLiteral("tcp/portOffset"), OffsetPorteSchede);
    links::SaveLinks();
    panels::ResetGlobaliPeriferiche();
    panels::LoadPerifericheServer(servId, panels::DbPerifericheServer(servId, core::PathDati, true),
                                  core::PathDati);
    for (int c = 1; c <= codice; ++c) {
        panels::RecordPeriferica p;
        panels::clearperiferica(servId, c, p);
        p.descrizione = QStringLiteral("Panel %1").arg(c);
        p.breve = QStringLiteral("P%1").arg(c);
        for (int z = 1; z <= 12; ++z) {
            panels::NewSensore(z, p);
            panels::RecordSensore& sensore = p.Sensori[z];
            sensore.NumSensore = z;
            sensore.Descrizione = QStringLiteral("Zone %1").arg(z);
            sensore.NTipo = 1;
            sensore.Settore = 1;
        }
        if (!panels::SavePeriferica(p)) Fallisci(QStringLiteral("panel %1 not saved").arg(c));
    }
    if (o.TickLineaMs > 0) {
        platform::dao::Database db = platform::dao::Database::Open(base + QStringLiteral("cfg.MDB"));
        if (!db.Execute(QStringLiteral("UPDATE Parametri SET valore=? WHERE id=1"), {o.TickLineaMs}))
            Fallisci(QStringLiteral("cannot set the line tick"));
        db.Close();
    }
    if (!m.open(QIODevice::WriteOnly)) Fallisci(QStringLiteral("cannot write ") + marca);
    m.write(Descrizione(o).toUtf8());
}

// ---- processes ----------------------------------------------------------------------------------

struct Simulatore {
    QProcess P;
    QByteArray Coda;   // stderr not yet split into lines
    QByteArray Stdout; // answers to instructions
    QSet<int> Interrogati;
    qint64 Interrogazioni = 0; // poll frames received
    qint64 PrimaInterrogazioneMs = -1;
    bool TieniInterrogazioni = false;
    QVector<std::pair<int, int>> Orari; // panel, the simulator's time of day (ms) of each poll it received
};

QElapsedTimer orologio;

void LeggiLog(Simulatore& s) {
    s.Coda += s.P.readAllStandardError();
    int fine;
    while ((fine = s.Coda.indexOf('\n')) >= 0) {
        const QByteArray riga = s.Coda.left(fine);
        s.Coda.remove(0, fine + 1);
        // "rx ...: panel N poll"
        const int i = riga.lastIndexOf(": panel ");
        if (i < 0 || !riga.endsWith(" poll")) continue;
        const QList<QByteArray> parti = riga.mid(i + 8).split(' ');
        if (parti.isEmpty()) continue;
        if (s.PrimaInterrogazioneMs < 0) s.PrimaInterrogazioneMs = orologio.elapsed();
        s.Interrogati.insert(parti[0].toInt());
        if (s.TieniInterrogazioni) {
            // "HH:mm:ss.zzz rx ...": the simulator's own clock when the poll came.
            const QTime quando =
                QTime::fromString(QString::fromLatin1(riga.left(12)), QStringLiteral("HH:mm:ss.zzz"));
            if (quando.isValid()) s.Orari.append({parti[0].toInt(), quando.msecsSinceStartOfDay()});
        }
        ++s.Interrogazioni;
    }
}

// Waits without spinning: the timeout-taking processEvents ignores WaitForMoreEvents and would keep
// a core busy beside the programs measured. A timer wakes the wait at least every 20 ms.
bool Attendi(int ms, const std::function<bool()>& fatto) {
    QTimer sveglia;
    sveglia.start(20);
    for (const QDeadlineTimer fine(ms); !fine.hasExpired();) {
        if (fatto()) return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return fatto();
}

std::vector<std::unique_ptr<Simulatore>> AvviaSimulatori(const Opzioni& o, const QString& base) {
    std::vector<std::unique_ptr<Simulatore>> sim;
    for (int l = 1; l <= o.Linee; ++l) {
        QFile::remove(base + QStringLiteral("linea%1").arg(l));
        auto s = std::make_unique<Simulatore>();
        Simulatore* p = s.get();
        QObject::connect(&p->P, &QProcess::readyReadStandardError, [p] { LeggiLog(*p); });
        QObject::connect(&p->P, &QProcess::readyReadStandardOutput,
                         [p] { p->Stdout += p->P.readAllStandardOutput(); });
        p->P.start(o.Simulatore, {QStringLiteral("--pty-link"), base + QStringLiteral("linea%1").arg(l),
                                  QStringLiteral("--config"), base + QStringLiteral("sim%1.cfg").arg(l),
                                  QStringLiteral("--settings"), QStringLiteral("%1,N,8,1").arg(o.Baud),
                                  QStringLiteral("--verbose")});
        avviati.push_back(&p->P);
        if (!p->P.waitForStarted(10000)) Fallisci(QStringLiteral("simulator of line %1 not started").arg(l));
        p->P.write("status\n");
        sim.push_back(std::move(s));
    }
    for (auto& s : sim)
        if (!Attendi(20000, [&] { return s->Stdout.endsWith("OK\n"); }))
            Fallisci(QStringLiteral("a simulator did not open its line"));
    for (auto& s : sim)
        s->Stdout.clear();
    return sim;
}

void Ferma(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished(5000);
}

// ---- /proc ----------------------------------------------------------------------------------------

// utime + stime of the process, in clock ticks; -1 when unreadable.
long long TickCpu(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray t = f.readAll();
    const int chiusa = t.lastIndexOf(')'); // the command name may hold blanks
    if (chiusa < 0) return -1;
    const QList<QByteArray> campi = t.mid(chiusa + 2).split(' ');
    // Fields after the name start at 3 (state): utime is 14, stime 15.
    if (campi.size() < 13) return -1;
    return campi[11].toLongLong() + campi[12].toLongLong();
}

long long RssKb(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A counter of /proc/<pid>/status ("voluntary_ctxt_switches:").
long long Contatore(qint64 pid, const char* file, const QByteArray& nome) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(nome)) return riga.mid(nome.size()).trimmed().toLongLong();
    return -1;
}

// A station that ended before its lines were polled (its folder held by another station, a start-up
// fault) ends the bench: waiting for polls that never come helps nobody.
void StazioneViva(const QProcess& corvel, const QString& base) {
    if (corvel.state() == QProcess::NotRunning)
        Fallisci(QStringLiteral("the station ended before its lines were polled (another station on the same "
                                "folder?): see ") +
                 base + QStringLiteral("corvel-stderr.txt"));
}

void AvviaStazione(QProcess& corvel, const Opzioni& o, const QString& base) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    corvel.setProcessEnvironment(ambiente);
    corvel.setStandardOutputFile(QProcess::nullDevice());
    corvel.setStandardErrorFile(base + QStringLiteral("corvel-stderr.txt"));
    orologio.start();
    corvel.start(o.Corvel, {QStringLiteral("--station"), base});
    avviati.push_back(&corvel);
    if (!corvel.waitForStarted(10000))
        Fallisci(QStringLiteral("corvel not started: ") + corvel.errorString());
}

int PannelliInterrogati(const std::vector<std::unique_ptr<Simulatore>>& sim) {
    int n = 0;
    for (const auto& s : sim)
        n += s->Interrogati.size();
    return n;
}

qint64 Interrogazioni(const std::vector<std::unique_ptr<Simulatore>>& sim) {
    qint64 n = 0;
    for (const auto& s : sim)
        n += s->Interrogazioni;
    return n;
}

int PannelliPrevisti(const Opzioni& o) {
    // The online table holds at most 999 keys; one key a panel here.
    return qMin(o.Pannelli, 999);
}

int RigheEventi(const QString& base, int tipo) {
    platform::dao::Database db = platform::dao::Database::Open(base + QStringLiteral("dati/eqarn.mdb"), true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM eventi WHERE TipoEvento=?"),
                         platform::dao::RecordsetType::Snapshot, {tipo});
    const int n = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toInt() : -1;
    rs.Close();
    db.Close();
    return n;
}

// ---- the modes ----------------------------------------------------------------------------------

// The machine the figures were taken on.
void StampaMacchina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QString carico = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2)
                                                       : QStringLiteral("?");
    Stampa(QStringLiteral("machine: %1 cores, load average %2")
               .arg(std::thread::hardware_concurrency())
               .arg(carico));
}

// The poll frames the simulators received and the wake-ups of whoever polled, a second.
void StampaScambi(qint64 poll, double sveglie, double secondi, const char* chi) {
    Stampa(QStringLiteral("exchanges: %1 poll frames/s, %2 wake-ups/s of %3")
               .arg(double(poll) / secondi, 0, 'f', 0)
               .arg(sveglie / secondi, 0, 'f', 0)
               .arg(QLatin1String(chi)));
}

int Cpu(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    const int previsti = PannelliPrevisti(o);
    if (!Attendi(120000, [&] {
            StazioneViva(corvel, base);
            return PannelliInterrogati(sim) >= previsti;
        }))
        Stampa(QStringLiteral("warning: %1 of %2 panels polled").arg(PannelliInterrogati(sim)).arg(previsti));
    // Past the start-up's own work: one more full round of every line.
    Attendi(15000, [] { return false; });
    const qint64 pid = corvel.processId();
    const long long prima = TickCpu(pid);
    const qint64 pollPrima = Interrogazioni(sim);
    const long long svegliePrima = Contatore(pid, "status", "voluntary_ctxt_switches:");
    QElapsedTimer t;
    t.start();
    Attendi(o.Secondi * 1000, [] { return false; });
    const long long dopo = TickCpu(pid);
    const qint64 poll = Interrogazioni(sim) - pollPrima;
    const long long sveglie = Contatore(pid, "status", "voluntary_ctxt_switches:") - svegliePrima;
    const double secondi = t.nsecsElapsed() / 1e9;
    const long long rss = RssKb(pid);
    if (prima < 0 || dopo < 0 || corvel.state() != QProcess::Running)
        Fallisci(QStringLiteral("corvel ended"));
    const double cpu = 100.0 * double(dopo - prima) / double(sysconf(_SC_CLK_TCK)) / secondi;
    StampaMacchina();
    StampaScambi(poll, double(sveglie), secondi, "the station");
    Stampa(QStringLiteral("figure: real corvel, %1 RVX lines x %2 panels (%3 polled): %4 % of one core over "
                          "%5 s, RSS %6 MB")
               .arg(o.Linee)
               .arg(o.PerLinea)
               .arg(PannelliInterrogati(sim))
               .arg(cpu, 0, 'f', 2)
               .arg(secondi, 0, 'f', 1)
               .arg(rss / 1024.0, 0, 'f', 1));
    Ferma(corvel);
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

// The plainest poller of the same lines: for each line, the poll frame of its next panel is written
// once the answer before it is whole (its end byte read) or 1 s has gone by; one blocking epoll_wait
// on every port. It polls the panels the station polls (the online table's first 999).
class PollerPiano {
public:
    PollerPiano(const Opzioni& o, const QString& base) : pausaMs_(o.PausaMs) {
        int restanti = PannelliPrevisti(o);
        ep_ = epoll_create1(EPOLL_CLOEXEC);
        if (ep_ < 0) Fallisci(QStringLiteral("epoll_create1"));
        for (int l = 1; l <= o.Linee; ++l) {
            const int n = qMin(PannelliLinea(o, l), restanti);
            restanti -= n;
            if (n < 1) continue;
            Linea li;
            const QByteArray percorso = QFile::encodeName(base + QStringLiteral("linea%1").arg(l));
            li.Fd = ::open(percorso.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (li.Fd < 0) Fallisci(QStringLiteral("cannot open ") + QString::fromLocal8Bit(percorso));
            termios t{};
            tcgetattr(li.Fd, &t);
            cfmakeraw(&t);
            cfsetispeed(&t, B9600);
            cfsetospeed(&t, B9600);
            tcsetattr(li.Fd, TCSANOW, &t);
            for (int j = 1; j <= n; ++j) {
                // Slot, sector 0, the access code's four digits, '?': as the station's poll entries.
                const QString f = panelcomm::ComponiFrame({j, 0, 1, 1, 1, 1, '?'}, panelcomm::FramingByte);
                QByteArray b;
                for (QChar c : f)
                    b.append(static_cast<char>(c.unicode()));
                li.Trame.push_back(b);
            }
            linee_.push_back(li);
        }
        for (size_t i = 0; i < linee_.size(); ++i) {
            epoll_event ev{};
            ev.events = EPOLLIN;
            ev.data.u64 = i;
            if (epoll_ctl(ep_, EPOLL_CTL_ADD, linee_[i].Fd, &ev) != 0) Fallisci(QStringLiteral("epoll_ctl"));
        }
        filo_ = o.CicloQt ? std::thread([this] { GiraQt(); }) : std::thread([this] { Gira(); });
        pthread_getcpuclockid(filo_.native_handle(), &orologioCpu_);
    }
    ~PollerPiano() {
        fine_ = true;
        filo_.join();
        for (const Linea& l : linee_)
            ::close(l.Fd);
        ::close(ep_);
    }
    // CPU time of the poller's thread (user and system), in ns.
    qint64 CpuNs() const {
        timespec ts{};
        clock_gettime(orologioCpu_, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    qint64 Sveglie() const { return sveglie_; }

private:
    struct Linea {
        int Fd = -1;
        std::vector<QByteArray> Trame;
        size_t Prossima = 0;
        qint64 InviataMs = 0;
    };

    static qint64 OraMs() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }

    void Invia(Linea& l) {
        const QByteArray& f = l.Trame[l.Prossima];
        l.Prossima = (l.Prossima + 1) % l.Trame.size();
        l.InviataMs = OraMs();
        if (::write(l.Fd, f.constData(), size_t(f.size())) < 0 && errno != EAGAIN)
            Fallisci(QStringLiteral("write to a line failed"));
    }

    // One look at the ports: every ready one read, its next frame written when its answer is whole.
    int Leggi(int attesaMs) {
        epoll_event ev[64];
        char buf[4096];
        const int n = epoll_wait(ep_, ev, 64, attesaMs);
        ++sveglie_;
        for (int i = 0; i < n; ++i) {
            Linea& l = linee_[ev[i].data.u64];
            bool intera = false;
            for (ssize_t r; (r = ::read(l.Fd, buf, sizeof buf)) > 0;)
                if (std::memchr(buf, char(panelcomm::FramingByte.Fine), size_t(r))) intera = true;
            if (intera) Invia(l);
        }
        const qint64 ora = OraMs();
        for (Linea& l : linee_)
            if (ora - l.InviataMs > 1000) Invia(l);
        return n;
    }

    void Gira() {
        for (Linea& l : linee_)
            Invia(l);
        while (!fine_) {
            const int n = Leggi(100);
            if (n > 0 && pausaMs_ > 0) {
                const timespec pausa{0, long(pausaMs_) * 1000000};
                nanosleep(&pausa, nullptr);
            }
        }
    }

    // The same under a Qt event loop of this thread: a GLib source of its main context, which
    // polls an outer set that holds the ports' set only while it waits for a first byte.
    struct Fonte {
        GSource Base;
        PollerPiano* Poller;
    };
    static PollerPiano* Di(GSource* s) { return reinterpret_cast<Fonte*>(s)->Poller; }
    static gboolean Prepara(GSource* s, gint* timeout) {
        const PollerPiano* p = Di(s);
        const gint64 fino = p->riposoFinoUs_ != 0 ? p->riposoFinoUs_ : p->controlloUs_;
        const gint64 resto = fino - g_source_get_time(s);
        if (resto <= 0) return TRUE;
        *timeout = gint((resto + 999) / 1000);
        return FALSE;
    }
    static gboolean Verifica(GSource* s) {
        const PollerPiano* p = Di(s);
        const gint64 ora = g_source_get_time(s);
        if (p->riposoFinoUs_ != 0) return ora >= p->riposoFinoUs_;
        return (p->attesa_.revents & G_IO_IN) != 0 || ora >= p->controlloUs_;
    }
    static gboolean Esegui(GSource* s, GSourceFunc, gpointer) {
        PollerPiano* p = Di(s);
        const gint64 ora = g_get_monotonic_time();
        if (ora >= p->controlloUs_) {
            p->controlloUs_ = ora + 100000;
            if (p->fine_) p->ciclo_->quit();
        }
        if (p->riposoFinoUs_ == 0 && (p->attesa_.revents & G_IO_IN) == 0) return G_SOURCE_CONTINUE;
        p->Dentro(false);
        const int n = p->Leggi(0);
        if (n > 0 && p->pausaMs_ > 0) {
            p->riposoFinoUs_ = g_get_monotonic_time() + p->pausaMs_ * 1000;
        } else {
            p->riposoFinoUs_ = 0;
            p->Dentro(true);
        }
        return G_SOURCE_CONTINUE;
    }
    void Dentro(bool si) {
        if (si == dentro_) return;
        epoll_event e{};
        e.events = EPOLLIN;
        if (epoll_ctl(esterno_, si ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, ep_, &e) != 0)
            Fallisci(QStringLiteral("epoll_ctl"));
        dentro_ = si;
    }

    void GiraQt() {
        QEventLoop ciclo;
        ciclo_ = &ciclo;
        GMainContext* contesto = g_main_context_get_thread_default();
        if (!contesto || !QAbstractEventDispatcher::instance() ||
            !QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
            Fallisci(QStringLiteral("the thread's event loop is not GLib's"));
        esterno_ = epoll_create1(EPOLL_CLOEXEC);
        if (esterno_ < 0) Fallisci(QStringLiteral("epoll_create1"));
        Dentro(true);
        static GSourceFuncs funzioni{Prepara, Verifica, Esegui, nullptr, nullptr, nullptr};
        GSource* fonte = g_source_new(&funzioni, sizeof(Fonte));
        reinterpret_cast<Fonte*>(fonte)->Poller = this;
        attesa_.fd = esterno_;
        attesa_.events = G_IO_IN;
        g_source_add_poll(fonte, &attesa_);
        controlloUs_ = g_get_monotonic_time() + 100000;
        g_source_attach(fonte, contesto);
        for (Linea& l : linee_)
            Invia(l);
        ciclo.exec();
        g_source_destroy(fonte);
        g_source_unref(fonte);
        ::close(esterno_);
    }

    const int pausaMs_;
    int ep_ = -1;
    // Under a Qt event loop: the loop, the outer set and its poll record, the rest's end and the
    // next look at fine_ (monotonic us).
    QEventLoop* ciclo_ = nullptr;
    int esterno_ = -1;
    bool dentro_ = false;
    GPollFD attesa_{};
    gint64 riposoFinoUs_ = 0;
    gint64 controlloUs_ = 0;
    std::vector<Linea> linee_;
    std::thread filo_;
    clockid_t orologioCpu_{};
    std::atomic<bool> fine_{false};
    std::atomic<qint64> sveglie_{0};
};

int Piano(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    PollerPiano poller(o, base);
    const int previsti = PannelliPrevisti(o);
    if (!Attendi(120000, [&] { return PannelliInterrogati(sim) >= previsti; }))
        Stampa(QStringLiteral("warning: %1 of %2 panels polled").arg(PannelliInterrogati(sim)).arg(previsti));
    Attendi(5000, [] { return false; });
    const qint64 prima = poller.CpuNs();
    const qint64 pollPrima = Interrogazioni(sim);
    const qint64 svegliePrima = poller.Sveglie();
    QElapsedTimer t;
    t.start();
    Attendi(o.Secondi * 1000, [] { return false; });
    const qint64 dopo = poller.CpuNs();
    const qint64 poll = Interrogazioni(sim) - pollPrima;
    const qint64 sveglie = poller.Sveglie() - svegliePrima;
    const double secondi = t.nsecsElapsed() / 1e9;
    const double cpu = 100.0 * double(dopo - prima) / 1e9 / secondi;
    StampaMacchina();
    StampaScambi(poll, double(sveglie), secondi, "the plain loop");
    Stampa(QStringLiteral("figure: plain loop, rest %7 ms, %1 RVX lines x %2 panels (%3 polled): %4 % of one "
                          "core over %5 s (%6 us a poll frame)")
               .arg(o.Linee)
               .arg(o.PerLinea)
               .arg(PannelliInterrogati(sim))
               .arg(cpu, 0, 'f', 2)
               .arg(secondi, 0, 'f', 1)
               .arg(poll > 0 ? double(dopo - prima) / 1e3 / double(poll) : 0.0, 0, 'f', 1)
               .arg(o.PausaMs));
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

int Avvio(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    qint64 prima = -1;
    Attendi(60000, [&] {
        for (const auto& s : sim)
            if (s->PrimaInterrogazioneMs >= 0 && (prima < 0 || s->PrimaInterrogazioneMs < prima))
                prima = s->PrimaInterrogazioneMs;
        return prima >= 0;
    });
    if (prima < 0) Fallisci(QStringLiteral("no poll within 60 s"));
    Attendi(1000, [] { return false; });
    const long long rss = RssKb(corvel.processId());
    Stampa(QStringLiteral("figure: start-up to first poll, %1 panels on %2 RVX lines: %3 s (RSS %4 MB)")
               .arg(o.Pannelli)
               .arg(o.Linee)
               .arg(prima / 1000.0, 0, 'f', 3)
               .arg(rss / 1024.0, 0, 'f', 1));
    Ferma(corvel);
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

constexpr int EventoAllarmeZona = 12;

int Memoria(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    const int previsti = PannelliPrevisti(o);
    if (!Attendi(120000, [&] {
            StazioneViva(corvel, base);
            return PannelliInterrogati(sim) >= previsti;
        }))
        Fallisci(QStringLiteral("%1 of %2 panels polled").arg(PannelliInterrogati(sim)).arg(previsti));
    const qint64 pid = corvel.processId();
    const long long rssPrima = RssKb(pid);
    // Zones in alarm on armed areas, enough of them on the polled panels for the events asked.
    const int zone = qBound(1, (o.Eventi + previsti - 1) / previsti, 12);
    int chiesti = 0;
    for (int l = 1; l <= o.Linee; ++l) {
        QByteArray istruzioni;
        for (int j = 1; j <= PannelliLinea(o, l) && chiesti < previsti * zone; ++j) {
            istruzioni += QByteArray("arm ") + QByteArray::number(j) + " 1\n";
            for (int z = 1; z <= zone; ++z, ++chiesti)
                istruzioni +=
                    QByteArray("alarm ") + QByteArray::number(j) + ' ' + QByteArray::number(z) + '\n';
        }
        sim[l - 1]->P.write(istruzioni);
    }
    const int attesi = qMin(o.Eventi, chiesti);
    int righe = 0;
    QElapsedTimer t;
    t.start();
    Attendi(600000, [&] {
        static qint64 ultima = -10000;
        if (t.elapsed() - ultima < 2000) return false;
        ultima = t.elapsed();
        righe = RigheEventi(base, EventoAllarmeZona);
        return righe >= attesi;
    });
    if (righe < attesi) Fallisci(QStringLiteral("%1 of %2 alarm events registered").arg(righe).arg(attesi));
    Attendi(3000, [] { return false; });
    const long long rss = RssKb(pid);
    Stampa(QStringLiteral(
               "figure: RSS with %1 panels (%2 polled) and %3 active alarm events: %4 MB (%5 MB before "
               "the events)")
               .arg(o.Pannelli)
               .arg(PannelliInterrogati(sim))
               .arg(RigheEventi(base, EventoAllarmeZona))
               .arg(rss / 1024.0, 0, 'f', 1)
               .arg(rssPrima / 1024.0, 0, 'f', 1));
    Ferma(corvel);
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

// b - a in ms on the clock of the day, across midnight.
int Scarto(int a, int b) {
    constexpr int giorno = 86400000;
    return ((b - a) % giorno + giorno + giorno / 2) % giorno - giorno / 2;
}

QString MinMedianaMax(QVector<double> v) {
    if (v.isEmpty()) return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1 / %2 / %3 ms")
        .arg(v.first(), 0, 'f', 0)
        .arg(v[v.size() / 2], 0, 'f', 0)
        .arg(v.last(), 0, 'f', 0);
}

int Latenza(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    for (auto& s : sim)
        s->TieniInterrogazioni = true;
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    const int previsti = PannelliPrevisti(o);
    if (!Attendi(120000, [&] {
            StazioneViva(corvel, base);
            return PannelliInterrogati(sim) >= previsti;
        }))
        Fallisci(QStringLiteral("%1 of %2 panels polled").arg(PannelliInterrogati(sim)).arg(previsti));
    for (int l = 1; l <= o.Linee; ++l) {
        QByteArray istruzioni;
        for (int j = 1; j <= PannelliLinea(o, l); ++j)
            istruzioni += QByteArray("arm ") + QByteArray::number(j) + " 1\n";
        sim[l - 1]->P.write(istruzioni);
    }
    Attendi(5000, [] { return false; }); // every area armed and its arming recorded
    QVector<double> ms;
    struct Allarme {
        int Linea, Pannello, Scritto, Riga; // times of day (ms)
    };
    QVector<Allarme> allarmi;
    int righe = RigheEventi(base, EventoAllarmeZona);
    for (int n = 0; n < o.Eventi; ++n) {
        // Panels in turn along the lines, zones 1..12, each alarm a new one.
        const int pannello = n % o.Pannelli;
        int linea = 1, slot = pannello + 1;
        while (slot > PannelliLinea(o, linea))
            slot -= PannelliLinea(o, linea++);
        const int zona = (n / o.Pannelli) % 12 + 1;
        QElapsedTimer t;
        t.start();
        const int scritto = QTime::currentTime().msecsSinceStartOfDay();
        sim[linea - 1]->P.write(QByteArray("alarm ") + QByteArray::number(slot) + ' ' +
                                QByteArray::number(zona) + '\n');
        int ora = righe;
        if (!Attendi(20000, [&] {
                QThread::msleep(5);
                ora = RigheEventi(base, EventoAllarmeZona);
                return ora > righe;
            }))
            Fallisci(QStringLiteral("alarm %1 not registered within 20 s").arg(n + 1));
        ms << t.nsecsElapsed() / 1e6;
        allarmi.append({linea, slot, scritto, QTime::currentTime().msecsSinceStartOfDay()});
        righe = ora;
        // Spread over the line's cycle, as real alarms are.
        Attendi(int(150 + (n * 37) % 400), [] { return false; });
    }
    std::sort(ms.begin(), ms.end());
    // Where the time goes: from the alarm to the last poll of its panel before its row (the wait for
    // the poll whose answer carried it), and from that poll to the row seen in the file (the
    // exchange on the wire, the decoding and the commit). The simulator logs each poll it receives.
    Attendi(500, [] { return false; });
    QVector<double> finoAlPoll, dalPollAllaRiga;
    for (const Allarme& a : allarmi) {
        const QVector<std::pair<int, int>>& orari = sim[a.Linea - 1]->Orari;
        int ultimo = -1;
        for (const auto& [pannello, quando] : orari)
            if (pannello == a.Pannello && Scarto(quando, a.Riga) >= 0) ultimo = quando;
        if (ultimo < 0 || Scarto(a.Scritto, ultimo) < 0) continue;
        finoAlPoll << Scarto(a.Scritto, ultimo);
        dalPollAllaRiga << Scarto(ultimo, a.Riga);
    }
    // The line's pace: the interval between two polls of one panel, over every panel of every line.
    QVector<double> intervalli;
    for (const auto& s : sim) {
        QHash<int, int> ultimoPoll;
        for (const auto& [pannello, quando] : s->Orari) {
            const auto it = ultimoPoll.find(pannello);
            if (it != ultimoPoll.end()) intervalli << Scarto(*it, quando);
            ultimoPoll[pannello] = quando;
        }
    }
    StampaMacchina();
    Stampa(
        QStringLiteral("figure: poll interval per panel, %1 RVX line(s) x %2 panels: %3 (min / median / max, "
                       "%4 intervals)")
            .arg(o.Linee)
            .arg(o.PerLinea)
            .arg(MinMedianaMax(intervalli))
            .arg(intervalli.size()));
    Stampa(QStringLiteral(
               "alarm to the poll whose answer carried it: %1; that poll to the row: %2 (min / median / "
               "max, %3 alarms)")
               .arg(MinMedianaMax(finoAlPoll), MinMedianaMax(dalPollAllaRiga))
               .arg(finoAlPoll.size()));
    Stampa(QStringLiteral("figure: zone alarm to its row, %1 RVX line(s) x %2 panels, %3 alarms: min %4 ms, "
                          "median %5 ms, max %6 ms")
               .arg(o.Linee)
               .arg(o.PerLinea)
               .arg(ms.size())
               .arg(ms.first(), 0, 'f', 0)
               .arg(ms[ms.size() / 2], 0, 'f', 0)
               .arg(ms.last(), 0, 'f', 0));
    Ferma(corvel);
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

// Rows of the event table in rowid order as "panel type zone", from `dopo` on.
QStringList RigheInOrdine(const QString& base, qint64 dopo) {
    QStringList out;
    platform::dao::Database db = platform::dao::Database::Open(base + QStringLiteral("dati/eqarn.mdb"), true);
    platform::dao::Recordset rs = db.OpenRecordset(
        QStringLiteral(
            "SELECT CodPeriferica, TipoEvento, NumZona FROM eventi WHERE rowid > ? ORDER BY rowid"),
        platform::dao::RecordsetType::Snapshot, {dopo});
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        out << QStringLiteral("%1 %2 %3")
                   .arg(rs.Field(QStringLiteral("CodPeriferica")).toInt())
                   .arg(rs.Field(QStringLiteral("TipoEvento")).toInt())
                   .arg(rs.Field(QStringLiteral("NumZona")).toInt());
    return out;
}

qint64 LeggiUltimoRowid(const QString& base) {
    platform::dao::Database db = platform::dao::Database::Open(base + QStringLiteral("dati/eqarn.mdb"), true);
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT coalesce(max(rowid), 0) AS n FROM eventi"),
                         platform::dao::RecordsetType::Snapshot);
    return rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toLongLong() : -1;
}

// The last rowid of the event table; a read that finds the file locked by a commit is tried again.
qint64 UltimoRowid(const QString& base) {
    for (int prova = 0; prova < 50; ++prova) {
        const qint64 n = LeggiUltimoRowid(base);
        if (n >= 0) return n;
    }
    Fallisci(QStringLiteral("the event table cannot be read"));
}

struct Scheda {
    QTcpServer Server;
    QPointer<QTcpSocket> Socket;
    qint64 Inviati = 0; // texts written
    bool Invia = true;
};

// Text k of a board: alarm then restore of zones 1..12 in turn, with the time of day.
QByteArray TestoScheda(int scheda, qint64 k, const QByteArray& ora) {
    const int zona = int(k / 2 % 12) + 1;
    return QByteArray::number(scheda).rightJustified(3, '0') + '9' + (k % 2 ? 'R' : 'E') + "005" +
           QByteArray::number(zona).rightJustified(3, '0') + ora + "\r\n";
}

int Schede(const Opzioni& o, const QString& base) {
    std::vector<std::unique_ptr<Scheda>> schede;
    for (int b = 1; b <= o.Schede; ++b) {
        auto s = std::make_unique<Scheda>();
        if (!s->Server.listen(QHostAddress::LocalHost, quint16(1000 + b + OffsetPorteSchede)))
            Fallisci(QStringLiteral("port %1 taken").arg(1000 + b + OffsetPorteSchede));
        schede.push_back(std::move(s));
    }
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    const auto collegate = [&] {
        int n = 0;
        for (auto& s : schede) {
            if (!s->Socket && s->Server.hasPendingConnections())
                s->Socket = s->Server.nextPendingConnection();
            n += s->Socket ? 1 : 0;
        }
        return n;
    };
    if (!Attendi(60000, [&] { return collegate() == o.Schede; }))
        Fallisci(QStringLiteral("%1 of %2 boards connected").arg(collegate()).arg(o.Schede));
    Attendi(3000, [] { return false; }); // the start-up's own work done
    const qint64 primoRowid = UltimoRowid(base);
    // Each board keeps texts coming as fast as the station reads them, with at most `InVolo` of
    // its texts not yet in a row (alarms have a row, restores none): the station's reading is the
    // limit, and the backlog stays small enough to be drained at the end. The rows are counted
    // once a second only: each count is a reader the station's commits wait for.
    constexpr qint64 InVolo = 40000;
    qint64 righeOra = primoRowid;
    const auto rifornisci = [&] {
        const QByteArray ora =
            QDateTime::currentDateTime().toString(QStringLiteral("hhmmddMMyyyy")).toLatin1();
        const qint64 perScheda = (righeOra - primoRowid) * 2 / o.Schede;
        for (int b = 0; b < o.Schede; ++b) {
            Scheda& s = *schede[b];
            if (!s.Invia || !s.Socket) continue;
            QByteArray blocco;
            while (s.Inviati < perScheda + InVolo && s.Socket->bytesToWrite() + blocco.size() < 64 * 1024)
                blocco += TestoScheda(b + 1, s.Inviati++, ora);
            if (!blocco.isEmpty()) s.Socket->write(blocco);
        }
    };
    QTimer rifornimento;
    QObject::connect(&rifornimento, &QTimer::timeout, rifornisci);
    rifornimento.start(2);
    rifornisci();
    // Rows per one-second window, after two seconds of warm-up.
    Attendi(1000, [] { return false; });
    righeOra = UltimoRowid(base);
    Attendi(1000, [] { return false; });
    QVector<double> perSecondo;
    qint64 righe = UltimoRowid(base);
    const qint64 righeInizio = righe;
    const long long cpuPrima = TickCpu(corvel.processId());
    QElapsedTimer t, finestra;
    t.start();
    finestra.start();
    while (t.elapsed() < o.Secondi * 1000) {
        Attendi(1000 - int(finestra.elapsed()), [] { return false; });
        const qint64 ora = UltimoRowid(base);
        perSecondo << (ora - righe) * 1000.0 / double(qMax<qint64>(finestra.restart(), 1));
        righe = righeOra = ora;
    }
    const double media = (righe - righeInizio) * 1000.0 / double(t.elapsed());
    const double cpu = 100.0 * double(TickCpu(corvel.processId()) - cpuPrima) / double(sysconf(_SC_CLK_TCK)) /
                       (double(t.nsecsElapsed()) / 1e9);
    rifornimento.stop();
    for (auto& s : schede)
        s->Invia = false;
    qint64 inviati = 0;
    for (auto& s : schede)
        inviati += s->Inviati;
    // Every alarm sent becomes its row; wait for the last ones.
    Attendi(120000, [&] { return (UltimoRowid(base) - primoRowid) * 2 >= inviati; });
    const QStringList registrate = RigheInOrdine(base, primoRowid);
    std::vector<qint64> perScheda(size_t(o.Schede) + 1, 0);
    qint64 fuoriOrdine = 0;
    for (const QString& r : registrate) {
        const QStringList c = r.split(QLatin1Char(' '));
        const int b = c.value(0).toInt() - o.Pannelli; // the boards' panels follow the lines'
        if (b < 1 || b > o.Schede) continue;
        const qint64 k = perScheda[size_t(b)]++;
        if (c.value(2).toInt() != int(k % 12) + 1) ++fuoriOrdine;
    }
    std::vector<double> v(perSecondo.begin(), perSecondo.end());
    std::sort(v.begin(), v.end());
    StampaMacchina();
    // An alarm and its restore per row: the texts are twice the rows.
    Stampa(QStringLiteral("figure: %1 boards over TCP, alarm and restore texts, each alarm a committed row: "
                          "%2 texts/s sustained over %3 s (one-second windows min %4, median %5, max %6), "
                          "%7 % of one core; %8 texts sent, %9 rows, %10 out of order")
               .arg(o.Schede)
               .arg(media * 2, 0, 'f', 0)
               .arg(o.Secondi)
               .arg(v.empty() ? 0 : v.front() * 2, 0, 'f', 0)
               .arg(v.empty() ? 0 : v[v.size() / 2] * 2, 0, 'f', 0)
               .arg(v.empty() ? 0 : v.back() * 2, 0, 'f', 0)
               .arg(cpu, 0, 'f', 0)
               .arg(inviati)
               .arg(registrate.size())
               .arg(fuoriOrdine));
    QStringList righeSchede;
    for (size_t b = 1; b < perScheda.size(); ++b)
        righeSchede << QString::number(perScheda[b]);
    Stampa(QStringLiteral("rows per board: ") + righeSchede.join(QStringLiteral(", ")));
    Ferma(corvel);
    return 0;
}

// One RVX line polled while one interface board sends bursts of texts: the poll interval per panel
// (and the longest gap between two polls of the line) over a quiet stretch, next to the same while
// a burst is read and its rows committed; then that every alarm text of the bursts has its row, in
// the order sent.
int Raffica(const Opzioni& o, const QString& base) {
    auto sim = AvviaSimulatori(o, base);
    for (auto& s : sim)
        s->TieniInterrogazioni = true;
    Scheda scheda;
    if (!scheda.Server.listen(QHostAddress::LocalHost, quint16(1001 + OffsetPorteSchede)))
        Fallisci(QStringLiteral("port %1 taken").arg(1001 + OffsetPorteSchede));
    QProcess corvel;
    AvviaStazione(corvel, o, base);
    const int previsti = PannelliPrevisti(o);
    if (!Attendi(120000, [&] {
            if (!scheda.Socket && scheda.Server.hasPendingConnections())
                scheda.Socket = scheda.Server.nextPendingConnection();
            StazioneViva(corvel, base);
            return scheda.Socket && PannelliInterrogati(sim) >= previsti;
        }))
        Fallisci(QStringLiteral("%1 of %2 panels polled, board %3")
                     .arg(PannelliInterrogati(sim))
                     .arg(previsti)
                     .arg(scheda.Socket ? QStringLiteral("connected") : QStringLiteral("not connected")));
    Attendi(5000, [] { return false; });     // the start-up's own work done, every panel in its pace
    const int codiceScheda = o.Pannelli + 1; // the board's panel follows the lines'
    const auto righeScheda = [&](qint64 dopo) {
        platform::dao::Database db =
            platform::dao::Database::Open(base + QStringLiteral("dati/eqarn.mdb"), true);
        platform::dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT count(*) AS n FROM eventi WHERE rowid > ? AND CodPeriferica = ?"),
            platform::dao::RecordsetType::Snapshot, {dopo, codiceScheda});
        return rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("n")).toLongLong() : qint64(-1);
    };
    const qint64 primoRowid = UltimoRowid(base);
    // The quiet stretch.
    const int quietoDa = QTime::currentTime().msecsSinceStartOfDay();
    Attendi(o.Secondi * 1000, [] { return false; });
    const int quietoA = QTime::currentTime().msecsSinceStartOfDay();
    // The bursts: each written at once, then read by the station as fast as it reads; done when its
    // last alarm has its row. Alarms and restores in turn: an alarm a row, a restore none.
    struct Finestra {
        int Da, A;
    };
    QVector<Finestra> raffiche;
    QVector<double> durate;
    for (int r = 0; r < o.Raffiche; ++r) {
        const QByteArray ora =
            QDateTime::currentDateTime().toString(QStringLiteral("hhmmddMMyyyy")).toLatin1();
        QByteArray blocco;
        for (int k = 0; k < o.Eventi; ++k)
            blocco += TestoScheda(1, scheda.Inviati++, ora);
        const qint64 attese = scheda.Inviati / 2;
        QElapsedTimer t;
        t.start();
        const int da = QTime::currentTime().msecsSinceStartOfDay();
        scheda.Socket->write(blocco);
        if (!Attendi(120000, [&] {
                QThread::msleep(10);
                return righeScheda(primoRowid) >= attese;
            }))
            Fallisci(QStringLiteral("burst %1: %2 of %3 rows within 120 s")
                         .arg(r + 1)
                         .arg(righeScheda(primoRowid))
                         .arg(attese));
        durate << t.nsecsElapsed() / 1e6;
        raffiche.append({da, QTime::currentTime().msecsSinceStartOfDay()});
        Attendi(3000, [] { return false; }); // the line back to its pace before the next
    }
    Attendi(500, [] { return false; }); // the simulator's last log lines read
    // An interval between two polls of a panel is "during a burst" when it overlaps one.
    const auto inRaffica = [&](int a, int b) {
        for (const Finestra& f : raffiche)
            if (Scarto(a, f.A) >= 0 && Scarto(f.Da, b) >= 0) return true;
        return false;
    };
    QVector<double> quieti, durante, salti, saltiQuieti;
    QVector<std::pair<double, double>> inizioSalti; // gap, its start after its burst's start (ms)
    for (const auto& s : sim) {
        QHash<int, int> ultimoPoll;
        int precedente = -1;
        for (const auto& [pannello, quando] : s->Orari) {
            const auto it = ultimoPoll.find(pannello);
            if (it != ultimoPoll.end()) {
                if (Scarto(quietoDa, *it) >= 0 && Scarto(quando, quietoA) >= 0)
                    quieti << Scarto(*it, quando);
                else if (inRaffica(*it, quando))
                    durante << Scarto(*it, quando);
            }
            ultimoPoll[pannello] = quando;
            // The gap between two polls of the line, whatever the panel.
            if (precedente >= 0) {
                if (Scarto(quietoDa, precedente) >= 0 && Scarto(quando, quietoA) >= 0)
                    saltiQuieti << Scarto(precedente, quando);
                else if (inRaffica(precedente, quando)) {
                    salti << Scarto(precedente, quando);
                    // When in its burst the gap began: while the texts are read, or after.
                    for (const Finestra& f : raffiche)
                        if (Scarto(precedente, f.A) >= 0 && Scarto(f.Da, quando) >= 0)
                            inizioSalti << std::pair{double(Scarto(precedente, quando)),
                                                     double(Scarto(f.Da, precedente))};
                }
            }
            precedente = quando;
        }
    }
    // Every alarm text sent has its row, in the order sent (zones 1..12 in turn).
    qint64 righe = 0, fuoriOrdine = 0;
    int tipo = -1;
    for (const QString& riga : RigheInOrdine(base, primoRowid)) {
        const QStringList c = riga.split(QLatin1Char(' '));
        if (c.value(0).toInt() != codiceScheda) continue;
        // The board's zone alarm is one event type, the first row's.
        if (righe == 0) tipo = c.value(1).toInt();
        if (c.value(1).toInt() != tipo || c.value(2).toInt() != int(righe % 12) + 1) ++fuoriOrdine;
        ++righe;
    }
    const auto mediana = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v[v.size() / 2];
    };
    const double mq = mediana(quieti), md = mediana(durante);
    StampaMacchina();
    Stampa(QStringLiteral("figure: poll interval per panel, %1 RVX line(s) x %2 panels, without a burst: %3 "
                          "(min / median / max, %4 intervals); during a burst of %5 board texts: %6 (%7 "
                          "intervals), median %8 %9 %")
               .arg(o.Linee)
               .arg(o.PerLinea)
               .arg(MinMedianaMax(quieti))
               .arg(quieti.size())
               .arg(o.Eventi)
               .arg(MinMedianaMax(durante))
               .arg(durante.size())
               .arg(md >= mq ? QStringLiteral("+") : QString())
               .arg(mq > 0 ? 100.0 * (md - mq) / mq : 0.0, 0, 'f', 1));
    // Gaps longer than any of the quiet stretch: exchanges the burst held back.
    const double saltoQuietoMax =
        saltiQuieti.isEmpty() ? 0 : *std::max_element(saltiQuieti.begin(), saltiQuieti.end());
    const auto lunghi =
        std::count_if(salti.begin(), salti.end(), [&](double g) { return g > saltoQuietoMax; });
    Stampa(QStringLiteral("gap between two polls of the line: without a burst %1, during a burst %2 (min / "
                          "median / max); %3 of the %4 gaps during the bursts longer than any without")
               .arg(MinMedianaMax(saltiQuieti), MinMedianaMax(salti))
               .arg(lunghi)
               .arg(salti.size()));
    QVector<double> inizioLunghi;
    for (const auto& [salto, inizio] : inizioSalti)
        if (salto > saltoQuietoMax) inizioLunghi << inizio;
    Stampa(QStringLiteral("those longer gaps began %1 after their burst was written (min / median / max)")
               .arg(MinMedianaMax(inizioLunghi)));
    Stampa(QStringLiteral("figure: %1 bursts of %2 texts, each read and its alarms' rows committed in %3; "
                          "%4 texts sent, %5 rows (an alarm a row), %6 out of order")
               .arg(o.Raffiche)
               .arg(o.Eventi)
               .arg(MinMedianaMax(durate))
               .arg(scheda.Inviati)
               .arg(righe)
               .arg(fuoriOrdine));
    if (righe != scheda.Inviati / 2 || fuoriOrdine > 0)
        Fallisci(QStringLiteral("rows missing or out of order"));
    Ferma(corvel);
    for (auto& s : sim)
        Ferma(s->P);
    return 0;
}

QString Vicino(const QString& nome, const QString& sotto) {
    const QDir qui(QCoreApplication::applicationDirPath());
    for (const QString& p : {qui.filePath(QStringLiteral("../") + nome),
                             qui.filePath(QStringLiteral("../") + sotto + nome), qui.filePath(nome)})
        if (QFileInfo(p).isExecutable()) return QFileInfo(p).canonicalFilePath();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    Opzioni o;
    o.Modo = a.value(1);
    for (int i = 2; i + 1 < a.size(); i += 2) {
        const QString k = a[i], v = a[i + 1];
        if (k == QLatin1String("--lines"))
            o.Linee = v.toInt();
        else if (k == QLatin1String("--panels-per-line"))
            o.PerLinea = v.toInt();
        else if (k == QLatin1String("--panels"))
            o.Pannelli = v.toInt();
        else if (k == QLatin1String("--seconds"))
            o.Secondi = v.toInt();
        else if (k == QLatin1String("--events"))
            o.Eventi = v.toInt();
        else if (k == QLatin1String("--boards"))
            o.Schede = v.toInt();
        else if (k == QLatin1String("--rest-ms"))
            o.PausaMs = v.toInt();
        else if (k == QLatin1String("--loop"))
            o.CicloQt = v == QLatin1String("qt");
        else if (k == QLatin1String("--baud"))
            o.Baud = v.toInt();
        else if (k == QLatin1String("--bursts"))
            o.Raffiche = v.toInt();
        else if (k == QLatin1String("--dir"))
            o.Cartella = v;
        else if (k == QLatin1String("--corvel"))
            o.Corvel = v;
        else if (k == QLatin1String("--simpanel"))
            o.Simulatore = v;
        else
            Fallisci(QStringLiteral("unknown option ") + k);
    }
    if (o.Modo == QLatin1String("cpu") || o.Modo == QLatin1String("plain")) {
        if (o.Linee == 0) o.Linee = 64;
    } else if (o.Modo == QLatin1String("startup")) {
        if (o.Linee == 0) o.Linee = 33;
    } else if (o.Modo == QLatin1String("latency")) {
        if (o.Linee == 0) o.Linee = 1;
        if (o.Eventi == 10000) o.Eventi = 60;
    } else if (o.Modo == QLatin1String("rss")) {
        if (o.Pannelli == 0) o.Pannelli = 1000;
        if (o.Linee == 0) o.Linee = (o.Pannelli + o.PerLinea - 1) / o.PerLinea;
        o.TickLineaMs = 20; // the alarms reach the station sooner; what it holds is the same
    } else if (o.Modo == QLatin1String("boards")) {
        if (o.Schede == 0) o.Schede = 4;
        if (o.Secondi == 30) o.Secondi = 20;
        o.Linee = 0;
    } else if (o.Modo == QLatin1String("burst")) {
        if (o.Linee == 0) o.Linee = 1;
        if (o.Eventi == 10000) o.Eventi = 5000;
        if (o.Secondi == 30) o.Secondi = 10;
        o.Schede = 1;
    } else {
        Fallisci(QStringLiteral(
            "usage: bench_stazione cpu|plain|startup|rss|latency|boards|burst [--lines "
            "N] [--panels-per-line N] "
            "[--panels N] [--seconds S] [--events N] [--dir DIR] [--corvel PATH] "
            "[--boards N] [--rest-ms N] [--loop plain|qt] [--bursts N] [--baud N] [--simpanel PATH]"));
    }
    if ((o.Linee < 1 && o.Schede == 0) || o.PerLinea < 1 || o.PerLinea > links::NumSlotRvx || o.Baud < 1)
        Fallisci(QStringLiteral("bad sizes"));
    if (o.Pannelli == 0) o.Pannelli = o.Linee * o.PerLinea;
    if (o.Corvel.isEmpty()) o.Corvel = Vicino(QStringLiteral("corvel"), QString());
    if (o.Simulatore.isEmpty())
        o.Simulatore = Vicino(QStringLiteral("corvel-simpanel"), QStringLiteral("tools/simpanel/"));
    if (o.Corvel.isEmpty() || o.Simulatore.isEmpty())
        Fallisci(QStringLiteral("corvel or corvel-simpanel not found"));

    QTemporaryDir temporanea;
    const QString base =
        QDir(o.Cartella.isEmpty() ? temporanea.path() + QStringLiteral("/stazione") : o.Cartella)
            .absolutePath() +
        QLatin1Char('/');
    QElapsedTimer t;
    t.start();
    PreparaStazione(o, base);
    std::fprintf(stderr, "bench_stazione: station folder %s ready in %.1f s\n",
                 base.toLocal8Bit().constData(), t.elapsed() / 1000.0);
    // Every run starts from the event table as the folder was made: no rows, nothing active.
    const QString eventi = base + QStringLiteral("dati/eqarn.mdb");
    const QString vuota = base + QStringLiteral("bench-eqarn.mdb");
    if (!QFileInfo::exists(vuota) && !QFile::copy(eventi, vuota))
        Fallisci(QStringLiteral("cannot keep ") + eventi);
    QFile::remove(eventi);
    if (!QFile::copy(vuota, eventi)) Fallisci(QStringLiteral("cannot restore ") + eventi);
    Stampa(QStringLiteral("figure: sizeof(panels::RecordPeriferica) %1 bytes")
               .arg(sizeof(panels::RecordPeriferica)));
    if (o.Modo == QLatin1String("cpu")) return Cpu(o, base);
    if (o.Modo == QLatin1String("plain")) return Piano(o, base);
    if (o.Modo == QLatin1String("startup")) return Avvio(o, base);
    if (o.Modo == QLatin1String("latency")) return Latenza(o, base);
    if (o.Modo == QLatin1String("boards")) return Schede(o, base);
    if (o.Modo == QLatin1String("burst")) return Raffica(o, base);
    return Memoria(o, base);
}
