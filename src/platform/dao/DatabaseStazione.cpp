#include "platform/dao/DatabaseStazione.h"

#include "platform/ErrorLog.h"
#include "platform/dao/DaoPrivate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform::dao {
namespace {

QSet<QString> nonAperti; // files whose failure to open is in the log already

QString Chiave(const QString& percorso) {
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

// Where a database is written before it takes its name: in its own folder, so the rename is one step.
QString NomeTemporaneo(const QString& percorso) {
    const QFileInfo fi(percorso);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".incompleto");
}

void Rimuovi(const QString& percorso) {
    QFile::remove(percorso);
    QFile::remove(percorso + QStringLiteral("-journal"));
}

// `da` takes the name `a` unless a file has it meanwhile.
bool Rinomina(const QString& da, const QString& a, DaoError* err) {
    const QByteArray sorgente = QFile::encodeName(da), destinazione = QFile::encodeName(a);
    int esito =
        ::renameat2(AT_FDCWD, sorgente.constData(), AT_FDCWD, destinazione.constData(), RENAME_NOREPLACE);
    int e = esito == 0 ? 0 : errno;
    if (e == EINVAL || e == ENOSYS) { // a file system without it
        e = QFileInfo::exists(a) ? EEXIST : 0;
        if (!e && std::rename(sorgente.constData(), destinazione.constData()) != 0) e = errno;
    }
    if (!e) return true;
    *err = detail::MakeError(e == EEXIST ? ErrDatabaseExists : ErrGeneric,
                             a + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(e)));
    return false;
}

void RiportaUnaVolta(const QString& percorso, const DaoError& e) {
    if (nonAperti.contains(Chiave(percorso))) return;
    nonAperti.insert(Chiave(percorso));
    const QString nome = percorso.isEmpty() ? QStringLiteral("(no folder)") : percorso;
    ErrorLog::Write(0, 0, e.Number,
                    QStringLiteral("Database %1 cannot be opened: %2").arg(nome, e.Description));
}

} // namespace

QString PercorsoDatabase(const QString& cartella, const QString& nome) {
    if (cartella.trimmed().isEmpty()) return {};
    return ResolveFileName(cartella + nome);
}

bool DaCreare(const QString& percorso) {
    const QFileInfo fi(ResolveFileName(percorso));
    return !fi.exists() || (fi.isFile() && fi.size() == 0);
}

bool CreaDatabase(const QString& percorso, const Schema& schema, DaoError* err) {
    DaoError e;
    const QString finale = ResolveFileName(percorso);
    if (!DaCreare(finale)) {
        e = detail::MakeError(ErrDatabaseExists, finale);
    } else {
        // A database of 0 bytes holds nothing: what a stop half-way left before this file was made in one go.
        if (QFileInfo::exists(finale)) Rimuovi(finale);
        const QString temporaneo = NomeTemporaneo(finale);
        Rimuovi(temporaneo);
        if (CreateFromSchema(temporaneo, schema, &e) && !Rinomina(temporaneo, finale, &e))
            Rimuovi(temporaneo);
    }
    if (err) *err = e;
    return !e;
}

Database ApriDatabase(const QString& percorso, bool soloLettura, const Schema* schema) {
    const QString file = ResolveFileName(percorso);
    DaoError e;
    // A file that cannot be made is reported with the reason; the open below then fails quietly.
    if (schema && !soloLettura && !file.isEmpty() && DaCreare(file) && !CreaDatabase(file, *schema, &e))
        RiportaUnaVolta(file, e);
    Database db = Database::Open(file, soloLettura);
    if (db.IsOpen())
        nonAperti.remove(Chiave(file));
    else
        RiportaUnaVolta(file, db.LastError());
    return db;
}

DaoError LeggiDatabase(const QString& percorso, const std::function<DaoError(Database&)>& lettura) {
    Database db = ApriDatabase(percorso, true);
    if (!db.IsOpen()) return {};
    const DaoError e = lettura(db);
    db.Close();
    return e;
}

DaoError InTransazioneDatabase(const QString& percorso, const Schema* schema,
                               const std::function<void(Database&, DaoError&)>& lavoro) {
    Database db = ApriDatabase(percorso, false, schema);
    if (!db.IsOpen()) return db.LastError();
    if (!db.BeginTrans()) {
        const DaoError e = db.LastError();
        db.Close();
        return e;
    }
    DaoError e;
    lavoro(db, e);
    if (!e && !db.CommitTrans()) e = db.LastError();
    if (e) db.Rollback();
    db.Close();
    return e;
}

void AzzeraDatabaseNonAperti() {
    nonAperti.clear();
}

} // namespace platform::dao
