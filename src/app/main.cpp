// corvel: the supervision program of the central monitoring station.
//   corvel [--station DIR]      runs the station in DIR (default: the current folder)
//   corvel --create-station DIR makes a new station folder and exits
#include "app/CartellaStazione.h"
#include "app/finestre/Bianco.h"
#include "core/GlobaliCore.h"
#include "platform/Dialogs.h"
#include "platform/dao/Dao.h"
#include "platform/finestre/DialoghiWidget.h"
#include "platform/finestre/PrintingPrinter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

QString Cartella(const QString& dir) {
    QString p = QDir(dir).absolutePath();
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

int Errore(const QString& testo) {
    std::fprintf(stderr, "corvel: %s\n", qPrintable(testo));
    platform::dialoghi().Messaggio(testo, QStringLiteral("corvel"), platform::IconaMessaggio::Errore);
    return 1;
}

// Making a station folder needs no display.
bool SoloCreazione(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--create-station")) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Everything the station makes is its user's alone: the databases hold the panels' access
    // codes and the link password.
    ::umask(077);
    std::unique_ptr<QCoreApplication> istanza(SoloCreazione(argc, argv) ? new QCoreApplication(argc, argv)
                                                                        : new QApplication(argc, argv));
    QCoreApplication& programma = *istanza;
    // The window library's dialogs and printer, for a station with a screen.
    std::unique_ptr<platform::DialoghiWidget> dialoghi;
    if (qobject_cast<QApplication*>(istanza.get())) {
        dialoghi = std::make_unique<platform::DialoghiWidget>();
        platform::ImpostaDialoghiPredefiniti(dialoghi.get());
        platform::InstallaStampanteDiSistema();
    }
    QCoreApplication::setApplicationName(QStringLiteral("corvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVEL_VERSION));

    QCommandLineParser opzioni;
    opzioni.setApplicationDescription(QStringLiteral("Central monitoring station"));
    opzioni.addHelpOption();
    opzioni.addVersionOption();
    const QCommandLineOption stazione(
        QStringLiteral("station"), QStringLiteral("Runs the station in DIR (default: the current folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption crea(
        QStringLiteral("create-station"),
        QStringLiteral("Makes the station folder DIR (nothing that exists is overwritten)."),
        QStringLiteral("DIR"));
    opzioni.addOption(stazione);
    opzioni.addOption(crea);
    opzioni.process(programma);

    if (opzioni.isSet(crea)) {
        QString errore;
        if (!app::CreaCartellaStazione(Cartella(opzioni.value(crea)), &errore)) {
            std::fprintf(stderr, "corvel: %s\n", qPrintable(errore));
            return 1;
        }
        return 0;
    }

    const QString cartella =
        Cartella(opzioni.isSet(stazione) ? opzioni.value(stazione) : QDir::currentPath());
    if (!QFileInfo(cartella).isDir())
        return Errore(QStringLiteral("The station folder %1 does not exist.").arg(cartella));
    if (!QFileInfo::exists(platform::dao::ResolveFileName(cartella + QStringLiteral("cfg.MDB"))))
        return Errore(QStringLiteral("The station folder %1 has no cfg.MDB: make the folder with\n"
                                     "corvel --create-station %1")
                          .arg(cartella));
    core::PathBase = cartella;

    app::Bianco bianco;
    bianco.Carica();
    return programma.exec();
}
