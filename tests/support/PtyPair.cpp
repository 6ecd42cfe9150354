/*
 * Runs a socat child that joins two pseudo-terminals and publishes them as links in a temporary
 * folder. The constructor blocks until the links exist and copying has begun, or records why not.
 * The destructor stops the child before the members, and with them the folder, are destroyed.
 */
#include "support/PtyPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace testsupport {
namespace {
constexpr int kStartWaitMs = 5000;
}

PtyPair::PtyPair() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder for the pty links");
        return;
    }
    pathA_ = dir_.path() + QStringLiteral("/a");
    pathB_ = dir_.path() + QStringLiteral("/b");
    // socat logs to standard error; merged, its messages reach readAll(), which the search for the
    // start message and the error texts depend on.
    socat_.setProcessChannelMode(QProcess::MergedChannels);
    socat_.start(QStringLiteral("socat"),
                 {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + pathA_,
                  QStringLiteral("pty,raw,echo=0,link=") + pathB_});
    if (!socat_.waitForStarted(kStartWaitMs)) {
        error_ = QStringLiteral("cannot start socat: ") + socat_.errorString();
        return;
    }
    // socat makes the links just before it starts copying; poll for them, bounded.
    const QDeadlineTimer deadline(kStartWaitMs);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(pathA_) && QFileInfo::exists(pathB_)) {
            ok_ = true;
            // "starting data transfer loop" follows the links; wait for it so no byte is lost.
            QByteArray log;
            // Shares the deadline with the outer loop, so both waits together stay within
            // kStartWaitMs.
            while (!deadline.hasExpired() && !log.contains("starting data transfer loop")) {
                socat_.waitForReadyRead(50);
                log += socat_.readAll();
            }
            return;
        }
        // An early exit ends the wait at once, with socat's own output as the reason.
        if (socat_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("socat ended: ") + QString::fromLocal8Bit(socat_.readAll());
            return;
        }
        socat_.waitForReadyRead(20);
    }
    error_ = QStringLiteral("socat made no pty links within %1 ms: ").arg(kStartWaitMs) +
             QString::fromLocal8Bit(socat_.readAll());
}

PtyPair::~PtyPair() {
    if (socat_.state() != QProcess::NotRunning) {
        socat_.terminate();
        if (!socat_.waitForFinished(2000)) {
            socat_.kill();
            socat_.waitForFinished(2000);
        }
    }
}

} // namespace testsupport
