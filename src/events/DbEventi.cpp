#include "events/DbEventi.h"

#include "core/GlobaliCore.h"
#include "core/MessaggiDatabase.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/RigheEventi.h"

#include <QFile>
#include <QFileInfo>

namespace events {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

DatabaseEventi DbEventi;
int MaxTipoEvento = 0;

namespace {
bool inAttesa = false;
int erroreAttesa = 0; // the error number last shown, so a new cause is shown and logged

void MostraAttesa(const DaoError& e) {
    core::ImpostaAvviso(core::Avviso::DbEventi,
                        QStringLiteral("The event database %1 cannot be opened (error %2): event rows are "
                                       "held in memory and written once it opens")
                            .arg(FileDbEventi())
                            .arg(e.Number));
}
} // namespace

const QString TestoErroreDbEventi = QStringLiteral("error opening DataBase or SHARE missing");

namespace {
// The file's name as the data folder spells it, looked up once per folder: every row handed over
// names it, and the look-up reads the disk. Looked up again when the folder changes, when the
// database is opened or closed, and while the file is not there.
QString cartellaFile;
QString fileRisolto;
bool fileTrovato = false;
} // namespace

QString FileDbEventi() {
    if (!fileTrovato || cartellaFile != core::PathDati) {
        cartellaFile = core::PathDati;
        fileRisolto = platform::dao::ResolveFileName(cartellaFile + QStringLiteral("eqarn.mdb"));
        fileTrovato = QFileInfo::exists(fileRisolto);
    }
    return fileRisolto;
}

void RisolviFileDbEventi() {
    fileTrovato = false;
}

QString MessaggioErroreDbEventi(const DaoError& e) {
    return core::TestoDatabaseIlleggibile(FileDbEventi(), e);
}

namespace {
// A stop between the two renames of a compaction of the live database (it is renamed to
// "oldmdb.BAK", then the compacted copy takes its name) leaves it under the backup's name only:
// it takes its name back, so the station goes on with every row it had.
void RiprendiNomeDopoCompattazione(const QString& path) {
    if (QFileInfo::exists(path)) return;
    const QString backup = platform::dao::ResolveFileName(core::PathDati + QStringLiteral("oldmdb.BAK"));
    if (!QFileInfo::exists(backup)) return;
    if (QFile::rename(backup, path))
        core::LogInformazione(
            QStringLiteral("%1 was found as %2, left by an interrupted compaction: it has its name back")
                .arg(path, backup));
}
} // namespace

DaoError ApriTabellaEventi(const QString& path, DatabaseEventi& dest) {
    dest.Eventi.Close();
    dest.Db.Close();
    dest = DatabaseEventi{};
    Database db = Database::Open(path);
    if (!db.IsOpen()) {
        DaoError e = db.LastError();
        if (!e) e = {platform::dao::ErrFileNotFound, path};
        return e;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("eventi"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        DaoError e = rs.LastError() ? rs.LastError() : db.LastError();
        if (!e) e = {platform::dao::ErrUnknownTable, QStringLiteral("eventi")};
        db.Close();
        return e;
    }
    dest.Db = db;
    dest.Eventi = rs;
    return {};
}

DaoError ApriDbEventi() {
    ChiudiDbEventi(); // never two handles of the station's own on the one file
    RisolviFileDbEventi();
    const QString path = FileDbEventi();
    RiprendiNomeDopoCompattazione(path);
    return ApriTabellaEventi(path, DbEventi);
}

void ChiudiDbEventi() {
    DbEventi.Eventi.Close();
    DbEventi.Db.Close();
    DbEventi = DatabaseEventi{};
    RisolviFileDbEventi();
}

void AttendiDbEventi(const DaoError& e) {
    inAttesa = true;
    erroreAttesa = e.Number;
    MostraAttesa(e);
}

bool RiprovaDbEventi() {
    if (!inAttesa) return true;
    if (!DbEventi.IsOpen()) {
        if (const DaoError e = ApriDbEventi()) {
            if (e.Number != erroreAttesa) {
                erroreAttesa = e.Number;
                core::LogErrore(e.Number, MessaggioErroreDbEventi(e));
                MostraAttesa(e);
            }
            return false;
        }
    }
    inAttesa = false;
    erroreAttesa = 0;
    core::LogInformazione(
        QStringLiteral("The event database %1 is open: held event rows are written now").arg(FileDbEventi()));
    core::ImpostaAvviso(core::Avviso::DbEventi, QString());
    return true;
}

bool DbEventiAtteso() {
    return inAttesa;
}

void ResetDbEventi() {
    inAttesa = false;
    erroreAttesa = 0;
    ResetRigheEventi();
    ChiudiDbEventi();
    MaxTipoEvento = 0;
}

} // namespace events
