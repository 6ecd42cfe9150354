#include "app/CartellaStazione.h"
#include "actuators/SchemiAttuatori.h"

#include "archive/Verbali.h"
#include "commands/ServiziComandi.h"
#include "core/Configurazione.h"
#include "core/SchemiCore.h"
#include "events/SchemaEventi.h"
#include "events/SchemiEventi.h"
#include "links/DatabaseLinks.h"
#include "links/SchemiLinks.h"
#include "maps/SchemiIcone.h"
#include "maps/SchemiMappe.h"
#include "operators/ArchivioOperatori.h"
#include "panelcomm/SchemiDecodifica.h"
#include "panels/SchemiPeriferiche.h"
#include "platform/ToniWav.h"
#include "platform/dao/DatabaseStazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace app {

using namespace core;
namespace {

const char* const IniPredefinito = R"(; Settings of this corvel station.

[serial]
; Device of serial port number n; by default COM<n> is /dev/ttyS<n-1>.
; COM1=/dev/ttyUSB0

[stampa]
; backend: pdf (the default: the event printer's lines in one file a day, canale1_YYYYMMDD.pdf,
; every other job in a file of its own), stampante (the system printer) or nessuna.
; backend=pdf
; cartella: folder of the PDF files, by default the program folder + "stampe/".
; cartella=
)";

// What the station makes is its user's alone, whatever the umask: the panel databases hold the
// panels' access codes, Links.mdb the link password. What exists already keeps its mode.
constexpr QFileDevice::Permissions FileProprietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions CartellaProprietario = FileProprietario | QFileDevice::ExeOwner;

void SoloProprietario(const QString& percorso, QFileDevice::Permissions permessi, QStringList& problemi) {
    if (!QFile::setPermissions(percorso, permessi))
        problemi << QStringLiteral("cannot make %1 private to its owner").arg(percorso);
}

// Each missing database of the list is made in `cartella`, and one a stop left half-made is made
// again; a complete one is left as it is.
void CreaDatabase(const QString& cartella, const QList<platform::dao::Schema>& schemi,
                  QStringList& problemi) {
    for (const auto& schema : schemi) {
        const QString percorso = cartella + schema.FileName;
        if (!platform::dao::DaCreare(percorso)) continue;
        platform::dao::DaoError e;
        if (!platform::dao::CreaDatabase(percorso, schema, &e))
            problemi
                << QStringLiteral("cannot create %1: %2 %3").arg(percorso).arg(e.Number).arg(e.Description);
    }
}

// Copies the shipped files of data/<cartella> matching `modello` that the station lacks.
void CopiaDati(const QString& cartella, const QString& modello, const QString& base, QStringList& problemi) {
    const QDir sorgente(QStringLiteral(CORVEL_SOURCE_DIR "/data/") + cartella);
    const QStringList file = sorgente.entryList({modello}, QDir::Files, QDir::Name);
    if (file.isEmpty())
        problemi << QStringLiteral("no ") + modello + QStringLiteral(" files in ") + sorgente.path();
    for (const QString& nome : file) {
        const QString destinazione = base + nome;
        if (QFileInfo::exists(destinazione)) continue;
        if (!QFile::copy(sorgente.filePath(nome), destinazione))
            problemi << QStringLiteral("cannot copy ") + nome + QStringLiteral(" to ") + base;
        else
            SoloProprietario(destinazione, FileProprietario, problemi); // a copy keeps the source's mode
    }
}

void ScriviIni(const QString& base, QStringList& problemi) {
    const QString percorso = base + QStringLiteral("corvel.ini");
    if (QFileInfo::exists(percorso)) return;
    QSaveFile f(percorso); // written aside and renamed when complete, as the databases are
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text) || !f.setPermissions(FileProprietario) ||
        f.write(IniPredefinito) < 0 || !f.commit())
        problemi << QStringLiteral("cannot write ") + percorso;
}

// The station's default sounds, in the program folder's "suoni/".
constexpr const char* CartellaSuoni = "suoni";

void ScriviSuoni(const QString& base, QStringList& problemi) {
    const QString cartella = base + QLatin1String(CartellaSuoni);
    const bool nuova = !QFileInfo::exists(cartella);
    QStringList scritti;
    if (!platform::ScriviSuoniPredefiniti(cartella, &scritti))
        problemi << QStringLiteral("cannot write the default sounds into ") + cartella;
    if (nuova && QFileInfo::exists(cartella)) SoloProprietario(cartella, CartellaProprietario, problemi);
    for (const QString& f : scritti)
        SoloProprietario(f, FileProprietario, problemi);
}

// A new station's per-event settings and sound slots: the events that need an operator come up
// in the reception window and sound the default sounds.
ContenutoNuovaStazione ContenutoNuovo() {
    ContenutoNuovaStazione c;
    InitFiltri(c.Filtri);
    events::ImpostaFiltriNuovaStazione(c.Filtri);
    for (const platform::SuonoPredefinito& s : platform::SuoniPredefiniti())
        c.Suoni.append({QLatin1String(s.Descrizione),
                        QLatin1String(CartellaSuoni) + QLatin1Char('/') + QLatin1String(s.File)});
    return c;
}

// The databases of the program folder.
QList<platform::dao::Schema> SchemiBase() {
    const ContenutoNuovaStazione nuova = ContenutoNuovo();
    QList<platform::dao::Schema> schemi = SchemiCore(&nuova);
    schemi << links::SchemiLinks() << panelcomm::SchemaLangmorl() << actuators::SchemiAttuatoriBase();
    return schemi;
}

// The databases of the data folder.
QList<platform::dao::Schema> SchemiDati() {
    QList<platform::dao::Schema> schemi{events::SchemaEqarn()};
    schemi << events::SchemiEventi() << panels::SchemiPeriferiche() << commands::SchemiComandi()
           << panelcomm::SchemaQRM() << archive::SchemaReports() << operators::SchemaOperatori()
           << actuators::SchemiAttuatoriDati();
    schemi << maps::SchemaIcone() << maps::SchemaMappe();
    return schemi;
}

} // namespace

bool CreaCartellaStazione(const QString& dir, QString* errore) {
    QStringList problemi;
    if (dir.trimmed().isEmpty()) {
        problemi << QStringLiteral("no station folder given");
    } else {
        const QString base = QDir::cleanPath(dir) + QLatin1Char('/');
        const QString dati = base + QStringLiteral("dati/");
        bool cartelle = true;
        for (const QString& cartella :
             {base, dati, dati + QStringLiteral("icons/"), dati + QStringLiteral("map/")}) {
            const bool nuova = !QFileInfo::exists(cartella);
            if (!QDir().mkpath(cartella)) {
                problemi << QStringLiteral("cannot make the folder ") + cartella;
                cartelle = false;
            } else if (nuova) {
                SoloProprietario(cartella, CartellaProprietario, problemi);
            }
        }
        if (cartelle) {
            // The sounds the sound slots name, the databases of the program folder, then those of
            // the data folder.
            ScriviSuoni(base, problemi);
            CreaDatabase(base, SchemiBase(), problemi);
            // The link password sits in Links.mdb: only the station's user may read it.
            links::ProteggiFileLinks(platform::dao::ResolveFileName(base + QStringLiteral("Links.mdb")));
            CreaDatabase(dati, SchemiDati(), problemi);
            CopiaDati(QStringLiteral("lingue"), QStringLiteral("lingua*.txt"), base, problemi);
            CopiaDati(QStringLiteral("help"), QStringLiteral("corvel*.html"), base, problemi);
            ScriviIni(base, problemi);
        }
    }
    if (errore) *errore = problemi.join(QLatin1Char('\n'));
    return problemi.isEmpty();
}

int BloccaCartellaStazione(const QString& dir, QString* errore) {
    const QString percorso = QDir(dir).absoluteFilePath(QStringLiteral("corvel.lock"));
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errore)
            *errore = QStringLiteral("The station folder %1 cannot be locked (%2): %3")
                          .arg(dir, percorso, QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    struct flock blocco {};
    blocco.l_type = F_WRLCK;
    blocco.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &blocco) == 0) {
        // The holder's number, for whoever reads the file; the lock itself is what counts.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        const bool scritto =
            ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
        (void)scritto;
        return fd;
    }
    const int causa = errno;
    struct flock chi {};
    chi.l_type = F_WRLCK;
    chi.l_whence = SEEK_SET;
    const bool noto = ::fcntl(fd, F_GETLK, &chi) == 0 && chi.l_type != F_UNLCK;
    ::close(fd);
    if (errore) {
        if (causa == EACCES || causa == EAGAIN)
            *errore = QStringLiteral("The station folder %1 is in use by another corvel (%2). One station "
                                     "runs in a folder at a time: stop that one first, or start this one "
                                     "on another folder.")
                          .arg(dir, noto ? QStringLiteral("process %1").arg(qint64(chi.l_pid))
                                         : QStringLiteral("process unknown"));
        else
            *errore = QStringLiteral("The station folder %1 cannot be locked (%2): %3")
                          .arg(dir, percorso, QString::fromLocal8Bit(std::strerror(causa)));
    }
    return -1;
}

} // namespace app
