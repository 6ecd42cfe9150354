#pragma once
// Two linked pseudo-terminals made by socat: what one end writes the other end reads, as on a
// null-modem cable. Both ends are raw (no echo, no line editing). socat ends with the object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return ok_; }          // both ends exist
    QString Error() const { return error_; } // why not, for the test's failure message
    QString PathA() const { return pathA_; } // a device path for either end (a link to /dev/pts/N)
    QString PathB() const { return pathB_; }

private:
    QTemporaryDir dir_;
    QProcess socat_;
    QString pathA_, pathB_;
    QString error_;
    bool ok_ = false;
};

} // namespace testsupport
