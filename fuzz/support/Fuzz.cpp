#include "support/Fuzz.h"

#include "core/GlobaliCore.h"
#include "platform/ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {
namespace {

// Never destroyed: Qt's own globals may be gone by the time exit handlers run.
QCoreApplication* applicazione = nullptr;
int argcApplicazione = 0;
std::unique_ptr<QTemporaryDir> cartella;

void Silenzio(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void Inizializza(int* argc, char*** argv) {
    if (applicazione) return;
    if (qEnvironmentVariableIsEmpty("CORVEL_FUZZ_LOG")) qInstallMessageHandler(Silenzio);
    // Every report is stamped with the local time; without TZ the C library reads the zone
    // file again for each one.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "UTC");
    argcApplicazione = *argc;
    applicazione = new QCoreApplication(argcApplicazione, *argv);
    cartella = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/corvel-fuzz-XXXXXX"));
    if (!cartella->isValid()) {
        std::fprintf(stderr, "corvel fuzz: cannot make a temporary folder\n");
        std::abort();
    }
    core::PathBase = Cartella();
    core::PathDati = Cartella() + QStringLiteral("dati/");
    QDir().mkpath(core::PathDati);
    platform::ErrorLog::SetFile(QString()); // reports to the quiet message handler only
}

QString Cartella() {
    return cartella ? cartella->path() + QLatin1Char('/') : QString();
}

QByteArray Bytes(const std::uint8_t* dati, std::size_t n) {
    return QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
}

QString TestoLatin1(const std::uint8_t* dati, std::size_t n) {
    return QString::fromLatin1(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
}

QList<QByteArray> Righe(const std::uint8_t* dati, std::size_t n) {
    QList<QByteArray> righe = Bytes(dati, n).split('\n');
    for (QByteArray& r : righe)
        if (r.endsWith('\r')) r.chop(1);
    return righe;
}

void Fallito(const char* condizione, const char* file, int riga) {
    std::fprintf(stderr, "corvel fuzz: %s:%d: %s does not hold\n", file, riga, condizione);
    std::abort();
}

} // namespace fuzzsupport
