/*
 * Tests whether the data folder and the files kept for the station can be written, and keeps a
 * standing warning in step with the result. DaControllare builds the list of paths, a probe gives
 * a reason for each that fails, and ControllaScritture compares the reasons with those already
 * shown. That remembered list is the shared state: it decides whether anything is logged or
 * changed, and whether RicontrollaScritture has work to do.
 */
#include "app/ControlloScritture.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/DbEventi.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace app {

QString ProvaScritturaSistema(const QString& percorso, bool cartella) {
    const QFileInfo fi(percorso);
    if (cartella && !fi.isDir()) return QStringLiteral("the folder does not exist");
    if (!cartella && !fi.exists()) return QString();
    if (!cartella && fi.isDir()) return QStringLiteral("a folder stands where the file should be");
    // access() also answers for root, whom permissions do not stop but a read-only file system does.
    if (::access(QFile::encodeName(percorso).constData(), cartella ? W_OK | X_OK : W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (cartella) {
        // Only a folder is tested for space, and a negative byte count is taken as unknown, not as
        // full. With the limit at 1048576, a folder with 1048575 bytes free fails and one with
        // exactly 1048576 passes.
        const QStorageInfo disco(percorso);
        if (disco.isValid() && disco.isReadOnly()) return QStringLiteral("its file system is read-only");
        if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < SpazioMinimo)
            return QStringLiteral("its file system is full (%1 bytes free)").arg(disco.bytesAvailable());
    }
    return QString();
}

QStringList DaControllare() {
    QStringList elenco{core::PathDati, events::FileDbEventi()};
    const QDir dati(core::PathDati);
    // The name is joined on as it is, so PathDati must end with a separator.
    for (const QString& f : dati.entryList({QStringLiteral("DBQarn*.mdb")}, QDir::Files, QDir::Name))
        elenco << core::PathDati + f;
    elenco << platform::dao::ResolveFileName(core::PathDati + QStringLiteral("Modifica.mdb"));
    if (!platform::ErrorLog::File().isEmpty()) elenco << platform::ErrorLog::File();
    // The data folder stays first even when it is missing: ControllaScritture takes entry 0 as the
    // folder, and its absence must be reported. The others are dropped when absent or already
    // listed.
    QStringList esistenti{elenco.first()};
    for (const QString& f : elenco.mid(1))
        if (QFileInfo::exists(f) && !esistenti.contains(f)) esistenti << f;
    return esistenti;
}

namespace {
QStringList guastiMostrati; // what the standing warning names now
} // namespace

QStringList ControllaScritture(const ProvaScrittura& prova) {
    if (core::PathDati.isEmpty()) return {};
    QStringList guasti;
    const QStringList elenco = DaControllare();
    for (int i = 0; i < elenco.size(); ++i)
        if (const QString perche = prova(elenco[i], i == 0); !perche.isEmpty())
            guasti << elenco[i] + QStringLiteral(": ") + perche;
    // Both lists are empty on a first run without failures, so that run ends here in silence. A
    // path that fails for a new reason gives a different line and goes on.
    if (guasti == guastiMostrati) return guasti;
    guastiMostrati = guasti;
    if (guasti.isEmpty()) {
        core::LogInformazione(
            QStringLiteral("ControllaScritture: what the station writes can be written again"));
        core::ImpostaAvviso(core::Avviso::Scritture, QString());
        return guasti;
    }
    const QString testo =
        QStringLiteral("The station cannot write what it must keep:\n") + guasti.join(QLatin1Char('\n')) +
        QStringLiteral(
            "\nEvent rows are held in memory until they can be stored (at most eventi/righeTrattenute) "
            "and error reports go to standard error. Make these writable for the station's user, "
            "or free space on the file system.");
    core::LogErrore(0, QStringLiteral("ControllaScritture: ") + testo);
    // Shown without a box: a station started unattended must poll its lines all the same.
    core::ImpostaAvviso(core::Avviso::Scritture,
                        QStringLiteral("Cannot write ") + guasti.join(QStringLiteral("; ")) +
                            QStringLiteral(": event rows are held in memory until they can be stored"));
    return guasti;
}

void RicontrollaScritture() {
    // With no failure standing this costs one test and touches no file. The repeat uses the system
    // probe, whichever probe found the failure.
    if (!guastiMostrati.isEmpty()) ControllaScritture();
}

void ResetControlloScritture() {
    guastiMostrati.clear();
    core::ImpostaAvviso(core::Avviso::Scritture, QString());
}

} // namespace app
