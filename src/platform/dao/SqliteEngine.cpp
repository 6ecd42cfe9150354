// Everything of the database layer that is particular to SQLite: the driver and its settings, error
// codes, the catalogue, the table rebuild behind ALTER COLUMN, and whole-file copies. A site that moves
// its databases to a server changes this file.

#include "platform/dao/DaoPrivate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QUrl>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dao::detail {
namespace {

// Maps a number of the database layer to its fixed sentence. A number without a case of its own,
// ErrGeneric among them, gets the general one at the end, so the text is never empty.
QString ErrorText(int number) {
    switch (number) {
    case ErrNoCurrentRecord:
        return QStringLiteral("No current record.");
    case ErrDuplicateKey:
        return QStringLiteral("Duplicate value in a unique index or primary key.");
    case ErrFileNotFound:
        return QStringLiteral("Could not find file.");
    case ErrBadPath:
        return QStringLiteral("Not a valid path.");
    case ErrUnknownTable:
        return QStringLiteral("Cannot find the input table or query.");
    case ErrFieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add.");
    case ErrLocked:
        return QStringLiteral("Couldn't save; currently locked by another user.");
    case ErrTableLocked:
        return QStringLiteral("Couldn't update; currently locked by another user.");
    case ErrUnknownColumn:
        return QStringLiteral("Item not found in this collection.");
    case ErrNoEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case ErrReadOnly:
        return QStringLiteral("Can't update. Database or object is read-only.");
    case ErrNoTransaction:
        return QStringLiteral("Commit or rollback without a transaction.");
    case ErrCannotOpen:
        return QStringLiteral("Couldn't open file; already in use or no permission.");
    case ErrFieldNotUpdatable:
        return QStringLiteral("Field can't be updated.");
    case ErrRecordDeleted:
        return QStringLiteral("Record is deleted.");
    case ErrDatabaseExists:
        return QStringLiteral("Database already exists.");
    case ErrTableExists:
        return QStringLiteral("Table already exists.");
    case ErrNullNotAllowed:
        return QStringLiteral("The field can't contain a Null value.");
    case ErrBadFormat:
        return QStringLiteral("Unrecognized database format.");
    case ErrIndexExists:
        return QStringLiteral("An index with this name already exists.");
    case ErrFieldExists:
        return QStringLiteral("Field already exists.");
    case ErrObjectClosed:
        return QStringLiteral("Object invalid or no longer set.");
    case ErrTypeMismatch:
        return QStringLiteral("Data type conversion error.");
    default:
        return QStringLiteral("Database error.");
    }
}

// Qt registers connections by name for the whole process, so two live ones must not share a name.
// The atomic counter keeps names distinct across threads; the first is corvel-dao-1.
QString NextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("corvel-dao-%1").arg(++counter);
}

// Turns the SQL text of a column default, as the catalogue keeps it, back into a value: 'O''Brien'
// gives O'Brien, 5 gives an integer, 1.5 a double. An expression such as CURRENT_TIMESTAMP is
// neither a quoted text nor a number and gives an invalid QVariant, the same as no default.
QVariant ParseDefault(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QString t = stored.toString().trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    // The integer is tried first, because 5 would also parse as a double and lose its type, and
    // large integers their last digits.
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) return i;
    const double d = t.toDouble(&ok);
    if (ok) return d;
    return {};
}

bool SyncFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    return ::fsync(f.handle()) == 0;
}

// A connection that lives for one call and goes away with it.
class ScopedConnection {
public:
    ScopedConnection() : m_name(NextConnectionName()) {}
    ~ScopedConnection() {
        // A failed OpenConnection has already removed the name, so there is something to take down
        // only after a successful Open. The inner block lets the QSqlDatabase copy go before
        // removeDatabase, which expects no handle on the connection to be left.
        if (m_open) {
            {
                QSqlDatabase db = QSqlDatabase::database(m_name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    bool Open(const QString& path, OpenMode mode, DaoError* err) {
        m_open = OpenConnection(m_name, path, mode, err);
        return m_open;
    }
    // Handles and queries made from this must go before the ScopedConnection does, for the reason
    // given in its destructor. The false argument asks Qt not to open the connection by itself.
    QSqlDatabase Db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

} // namespace

// Joins the fixed sentence and the particular detail: ErrUnknownTable with detail T1 reads "Cannot
// find the input table or query. (T1)". An empty detail adds no brackets.
DaoError MakeError(int number, const QString& detail) {
    DaoError e;
    e.Number = number;
    e.Description = ErrorText(number);
    if (!detail.isEmpty()) e.Description += QLatin1String(" (") + detail + QLatin1Char(')');
    return e;
}

// Qt hands over the native code as a string. When it is not a number, -1 goes on, which
// ErrorFromCode matches to no case and reports as ErrGeneric.
DaoError ErrorFrom(const QSqlError& e, LockScope scope, const QString& object) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ErrorFromCode(ok ? code : -1, e.databaseText().isEmpty() ? e.driverText() : e.databaseText(),
                         scope, object);
}

// Translates an SQLite result code into the layer's own number. The low byte is the primary code
// and picks the case; the full extended code is looked at only to tell constraints apart. For
// example 2067 & 0xff is 19, a constraint, and 2067 itself then says a unique index.
DaoError ErrorFromCode(int code, const QString& text, LockScope scope, const QString& object) {
    const int primary = code >= 0 ? (code & 0xff) : -1;
    int number = ErrGeneric;
    switch (primary) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        // SQLite does not say whether a row or a table was being worked on, so the caller's scope
        // decides which of the two lock errors is reported.
        number = scope == LockScope::Record ? ErrLocked : ErrTableLocked;
        break;
    case 8: // SQLITE_READONLY
        number = ErrReadOnly;
        break;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        number = ErrBadFormat;
        break;
    case 14: // SQLITE_CANTOPEN
        number = ErrCannotOpen;
        break;
    case 19:                              // SQLITE_CONSTRAINT
        if (code == 2067 || code == 1555) // UNIQUE, PRIMARYKEY
            number = ErrDuplicateKey;
        else if (code == 275 && text.contains(QLatin1String("length("))) // CHECK of a declared text size
            number = ErrFieldTooSmall;
        else if (code == 1299) // NOTNULL
            number = ErrNullNotAllowed;
        // Any other constraint, such as a CHECK without length( in its message, keeps ErrGeneric;
        // the SQLite text still reaches the caller through the detail.
        break;
    case 1: // SQLITE_ERROR: told apart by its message
        // These tests rest on the wording of SQLite's English messages, so a change of wording
        // would turn the errors into ErrGeneric. Callers that act on the number depend on them.
        if (text.startsWith(QLatin1String("no such table")))
            number = ErrUnknownTable;
        else if (text.startsWith(QLatin1String("no such column")))
            number = ErrUnknownColumn;
        else if (text.startsWith(QLatin1String("duplicate column name")))
            number = ErrFieldExists;
        else if (text.startsWith(QLatin1String("table")) && text.endsWith(QLatin1String("already exists")))
            number = ErrTableExists;
        else if (text.startsWith(QLatin1String("index")) && text.endsWith(QLatin1String("already exists")))
            number = ErrIndexExists;
        break;
    default:
        break;
    }
    QString detail = object.isEmpty() ? text : object + QLatin1String(": ") + text;
    return MakeError(number, detail);
}

// On success the connection stays registered under the given name and the caller must close and
// remove it. On failure nothing stays registered and *err, which must not be null, holds the
// reason.
bool OpenConnection(const QString& connection, const QString& path, OpenMode mode, DaoError* err) {
    // A URI names the open mode: "rw" never creates a missing file, "ro" never writes.
    const char* uriMode = mode == OpenMode::ReadOnly ? "ro" : mode == OpenMode::ReadWrite ? "rw" : "rwc";
    // The path is percent-encoded because it becomes part of a URI: a file called a?b.db goes in
    // as a%3Fb.db, where a bare question mark would start the parameters and cut the name short.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QLatin1String("?mode=") + QLatin1String(uriMode);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (mode == OpenMode::ReadOnly) options += QLatin1String(";QSQLITE_OPEN_READONLY");
    bool ok = false;
    {
        // The block ends the life of the handle and the query before removeDatabase below is
        // reached on failure.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(uri);
        db.setConnectOptions(options);
        if (!db.open()) {
            *err = ErrorFrom(db.lastError(), LockScope::Table, path);
        } else {
            QSqlQuery q(db);
            // Reading the catalogue tells a database from any other file.
            ok =
                Run(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, LockScope::Table, err, path);
            // Rollback journal, synced in full: a row is on disk when its write returns, and the files
            // work in a shared folder, where the shared memory of WAL does not.
            if (ok && mode != OpenMode::ReadOnly)
                ok = Run(q, QStringLiteral("PRAGMA journal_mode=DELETE"), {}, LockScope::Table, err, path) &&
                     Run(q, QStringLiteral("PRAGMA synchronous=FULL"), {}, LockScope::Table, err, path);
            if (!ok) db.close();
        }
    }
    if (!ok) QSqlDatabase::removeDatabase(connection);
    return ok;
}

// A read-only connection cannot take the write lock, so it gets the plain BEGIN, which takes no
// lock until the first read.
QString BeginTransactionSql(bool readOnly) {
    // Taking the write lock at the start keeps two writers from deadlocking halfway.
    return readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

// Prepares, binds by position and executes one statement. On success q stands before the first
// row, so the caller calls next() to read. *err is written only on failure and must not be null.
// Parameters pass through ToStored, so they take the form in which the layer stores values.
bool Run(QSqlQuery& q, const QString& sql, const QVariantList& params, LockScope scope, DaoError* err,
         const QString& object) {
    // Set before the statement runs, so Qt does not cache the rows already passed; the caller can
    // only go forward through the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        *err = ErrorFrom(q.lastError(), scope, object);
        return false;
    }
    for (const QVariant& p : params)
        q.addBindValue(ToStored(p));
    if (!q.exec()) {
        *err = ErrorFrom(q.lastError(), scope, object);
        return false;
    }
    return true;
}

// Gives the SQLite handle under a Qt connection, or null when there is no driver or its handle is
// of another type. The type name is checked first because the cast reads the variant's raw bytes.
// The handle still belongs to Qt and must not be closed here.
sqlite3* NativeHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// Compiles a statement that is run many times through PreparedWrite::Run. Null means failure, with
// *err filled; otherwise the returned object owns the statement. The length passed is in bytes,
// two for each QChar.
std::unique_ptr<PreparedWrite> PrepareWrite(sqlite3* db, const QString& sql, LockScope scope, DaoError* err,
                                            const QString& object) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v3(db, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                        SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    // Text with no statement in it, empty or only a comment, compiles with SQLITE_OK and a null
    // statement, hence the second test. Finalizing a null statement does nothing.
    if (rc != SQLITE_OK || !st) {
        *err = ErrorFromCode(sqlite3_extended_errcode(db),
                             QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db))), scope,
                             object);
        sqlite3_finalize(st);
        return nullptr;
    }
    return std::make_unique<PreparedWrite>(db, st);
}

PreparedWrite::~PreparedWrite() {
    // SQLite will not fully close a connection that still has statements, so a PreparedWrite has
    // to go before its connection is closed.
    sqlite3_finalize(m_st);
}

namespace {

// Parameters bound as the Qt driver binds them, without copies: a value stored in another form is
// converted and held here, and ASCII texts go in as the file's own UTF-8, copied here, so SQLite has
// nothing to translate. What they point at stays until this goes, after the statement has stepped.
class Legati {
public:
    // Binds `params` as parameters primo + 1, ...; the first SQLite code that is not SQLITE_OK.
    int Lega(sqlite3_stmt* st, const QVariantList& params, int primo);

private:
    // Holds converted values. It is reserved to the number of parameters before use, because
    // growing it would move values that valori already points at.
    QVarLengthArray<QVariant, 16> stored_;
    QVarLengthArray<char, 512> ascii_;
};

// Works in two passes. The first converts what needs it and adds up the length of the texts; the
// second binds, with one buffer of that length for the ASCII copies. Sizing the buffer once
// matters: a later resize could move bytes already bound with SQLITE_STATIC. The caller's params
// must stay unchanged until the statement has stepped.
int Legati::Lega(sqlite3_stmt* st, const QVariantList& params, int primo) {
    stored_.clear();
    stored_.reserve(params.size());
    QVarLengthArray<const QVariant*, 16> valori;
    valori.reserve(params.size());
    qsizetype caratteri = 0;
    for (const QVariant& p : params) {
        const QVariant* v = &p;
        switch (p.typeId()) {
        case QMetaType::Bool:
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            stored_.push_back(ToStored(p));
            v = &stored_.back(); // stays put: the room was reserved
            break;
        default:
            break;
        }
        if (v->typeId() == QMetaType::QString)
            caratteri += static_cast<const QString*>(v->constData())->size();
        valori.push_back(v);
    }
    ascii_.resize(caratteri);
    char* libero = ascii_.data();
    char* const fine = ascii_.data() + ascii_.size();
    int rc = SQLITE_OK;
    for (int i = 0; rc == SQLITE_OK && i < valori.size(); ++i) {
        const QVariant& v = *valori[i];
        const int n = primo + i + 1;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(st, n);
            break;
        case QMetaType::QString: {
            const QString* t = static_cast<const QString*>(v.constData());
            // In Qt 6 a QVariant holding a null QString is not itself null, so this second test is
            // what stores Null instead of an empty text. The byte array case below does the same.
            if (t->isNull()) {
                rc = sqlite3_bind_null(st, n);
                break;
            }
            const char16_t* u = reinterpret_cast<const char16_t*>(t->utf16());
            const qsizetype k = t->size();
            qsizetype j = 0;
            // Copies and checks for ASCII in one go. With ROSSI and Città the buffer has 10 bytes:
            // ROSSI fills 5 and moves libero on. Città stops at the à after 4 bytes and is bound
            // as UTF-16 instead; libero stays, so the next text overwrites those 4 bytes.
            while (j < k && libero + j < fine && u[j] < 0x80) {
                libero[j] = char(u[j]);
                ++j;
            }
            if (j == k) {
                rc = sqlite3_bind_text(st, n, libero, int(k), SQLITE_STATIC);
                libero += k;
            } else {
                rc = sqlite3_bind_text16(st, n, u, int(k * sizeof(QChar)), SQLITE_STATIC);
            }
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray* b = static_cast<const QByteArray*>(v.constData());
            rc = b->isNull() ? sqlite3_bind_null(st, n)
                             : sqlite3_bind_blob(st, n, b->constData(), int(b->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st, n, v.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, n, v.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            // An unsigned value may not fit in a signed 32-bit integer, 3000000000 for example, so
            // UInt takes the 64-bit path together with LongLong.
            rc = sqlite3_bind_int64(st, n, v.toLongLong());
            break;
        default: {
            const QString t = v.toString();
            // The text is a local that ends with this case, so SQLite has to take its own copy,
            // unlike the bindings above.
            rc = sqlite3_bind_text16(st, n, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    return rc;
}

} // namespace

// Runs the kept statement once. rowid and changes may be null and are written only on success;
// *err is written only on failure. rowid is the connection's last insert, so it has a meaning only
// when the statement is an INSERT.
bool PreparedWrite::Run(const QVariantList& params, LockScope scope, DaoError* err, const QString& object,
                        qint64* rowid, int* changes) {
    // Declared at the top of the function so that the bound memory outlives both the step and the
    // clearing of the bindings at the end.
    Legati legati;
    int rc = legati.Lega(m_st, params, 0);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) rc = SQLITE_DONE;           // a write returns no rows; RETURNING is not used
        if (rc == SQLITE_ERROR) rc = sqlite3_reset(m_st); // the particular error
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        *err = ErrorFromCode(rc, QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db))),
                             scope, object);
    else {
        if (rowid) *rowid = sqlite3_last_insert_rowid(m_db);
        if (changes) *changes = sqlite3_changes(m_db);
    }
    // Done on both paths, after the message and the counters have been read. The reset makes the
    // statement ready for the next run and lets go of what it holds; clearing drops the pointers
    // into params and legati, which are about to end.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    return ok;
}

bool ReadColumns(const QSqlDatabase& db, const QString& table, QVector<ColumnInfo>* out, DaoError* err) {
    out->clear();
    QSqlQuery q(db);
    if (!Run(q, QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"), {table},
             LockScope::Table, err, table))
        return false;
    int keys = 0;
    int integerKey = -1;
    while (q.next()) {
        ColumnInfo c;
        c.Name = q.value(0).toString();
        c.Type = TypeOfDeclared(q.value(1).toString());
        c.Default = ParseDefault(q.value(2));
        if (q.value(3).toInt() > 0) {
            ++keys;
            if (q.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = int(out->size());
        }
        out->push_back(c);
    }
    // SQLite makes a column another name for the rowid only when it is the whole primary key and
    // is declared exactly INTEGER. With PRIMARY KEY (a, b) keys is 2 and neither column is marked,
    // even if both are INTEGER.
    if (keys == 1 && integerKey >= 0) (*out)[integerKey].RowidAlias = true;
    if (out->isEmpty()) {
        *err = MakeError(ErrUnknownTable, table);
        return false;
    }
    return true;
}

bool ColumnsOf(DatabaseState& db, const QString& table, QVector<ColumnInfo>* out, DaoError* err) {
    if (!db.SchemaQuery) {
        db.SchemaQuery = std::make_unique<QSqlQuery>(db.Db());
        db.SchemaQuery->setForwardOnly(true);
        if (!db.SchemaQuery->prepare(QStringLiteral("PRAGMA schema_version"))) {
            *err = ErrorFrom(db.SchemaQuery->lastError(), LockScope::Table, table);
            db.SchemaQuery.reset();
            return false;
        }
    }
    QSqlQuery& q = *db.SchemaQuery;
    const bool ok = q.exec() && q.next();
    if (!ok) {
        *err = ErrorFrom(q.lastError(), LockScope::Table, table);
        // The kept statement is finished on each path: left open on its row it would stay active
        // on the connection between calls.
        q.finish();
        return false;
    }
    const qint64 version = q.value(0).toLongLong();
    q.finish();
    if (version != db.ColumnsSchema) {
        db.Columns.clear();
        db.ColumnsSchema = version;
    }
    // SQLite table names ignore ASCII case, so Clienti and CLIENTI share one entry.
    const QString key = table.toLower();
    if (const auto it = db.Columns.constFind(key); it != db.Columns.constEnd()) {
        *out = *it;
        return true;
    }
    if (!ReadColumns(db.Db(), table, out, err)) return false;
    db.Columns.insert(key, *out);
    return true;
}

// Views count as tables here. *exists is written only when the query itself succeeds, so the
// return value has to be tested first: false means the question could not be answered, not that
// the table is missing.
bool TableExists(const QSqlDatabase& db, const QString& table, bool* exists, DaoError* err) {
    QSqlQuery q(db);
    if (!Run(q,
             QStringLiteral(
                 "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
             {table}, LockScope::Table, err, table))
        return false;
    *exists = q.next();
    return true;
}

// Tells a caller whether another connection has committed since it last asked: data_version
// changes then, while the connection's own commits leave it as it was. The numbers can be compared
// only with earlier ones from the same connection.
bool DataVersion(DatabaseState& db, qint64* version, DaoError* err) {
    if (!db.VersionQuery) {
        db.VersionQuery = std::make_unique<QSqlQuery>(db.Db());
        db.VersionQuery->setForwardOnly(true);
        if (!db.VersionQuery->prepare(QStringLiteral("PRAGMA data_version"))) {
            *err = ErrorFrom(db.VersionQuery->lastError(), LockScope::Record);
            db.VersionQuery.reset();
            return false;
        }
    }
    QSqlQuery& q = *db.VersionQuery;
    const bool ok = q.exec() && q.next();
    if (!ok)
        *err = ErrorFrom(q.lastError(), LockScope::Record);
    else
        *version = q.value(0).toLongLong();
    q.finish();
    return ok;
}

// SQLite cannot change a column's definition in place, so the table is built again under another
// name with the new definition, filled from the old one, and given the old name. All steps stand
// inside a savepoint, so a failure leaves the table as it was.
bool AlterColumn(const QSqlDatabase& db, const Statement& st, DaoError* err) {
    QSqlQuery q(db);
    if (!Run(q,
             QStringLiteral(
                 "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
             {st.Table}, LockScope::Table, err, st.Table))
        return false;
    if (!q.next()) {
        *err = MakeError(ErrUnknownTable, st.Table);
        return false;
    }
    // From here on the name as the catalogue spells it is used, because the queries on tbl_name
    // and sqlite_sequence below compare it exactly, while st.Table may differ in case.
    const QString table = q.value(0).toString();
    const QString createSql = q.value(1).toString();
    // A SELECT still open on the connection would make the later DROP TABLE fail as locked; the
    // same holds for the finish() further down.
    q.finish();

    QVector<ColumnInfo> columns;
    if (!ReadColumns(db, table, &columns, err)) return false;
    bool found = false;
    bool rowidAlias = false;
    QStringList names;
    for (const ColumnInfo& c : columns) {
        names.push_back(Quote(c.Name));
        found = found || c.Name.compare(st.Column, Qt::CaseInsensitive) == 0;
        rowidAlias = rowidAlias || c.RowidAlias;
    }
    if (!found) {
        *err = MakeError(ErrUnknownColumn, st.Table + QLatin1Char('.') + st.Column);
        return false;
    }
    // The body of the stored CREATE TABLE is cut into its column definitions and table
    // constraints, and just the piece of the altered column is replaced. The other pieces are put
    // back with their own text, so their defaults and checks survive.
    QStringList pieces = SplitCreateTable(createSql, nullptr);
    for (QString& piece : pieces) {
        const QVector<Token> pt = Tokenize(piece);
        // Only the first token that is not space or comment decides. For column Nome, the piece
        // "Nome TEXT" is replaced, while "UNIQUE (Nome)" starts with a constraint word and stays.
        // The words count only unquoted: a column quoted as "CHECK" is still a column.
        for (const Token& t : pt) {
            if (t.kind == Token::Space || t.kind == Token::Comment) continue;
            if (t.IsName() &&
                !(t.kind == Token::Word && (t.Is("CONSTRAINT") || t.Is("PRIMARY") || t.Is("UNIQUE") ||
                                            t.Is("CHECK") || t.Is("FOREIGN"))) &&
                NameOf(t).compare(st.Column, Qt::CaseInsensitive) == 0)
                piece = st.ColumnDef;
            break;
        }
    }

    // Dropping the table drops its indexes, so their SQL is saved first. Rows with no sql are the
    // automatic indexes of UNIQUE and PRIMARY KEY, which the new CREATE TABLE makes by itself.
    QStringList indexes;
    if (!Run(q,
             QStringLiteral(
                 "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
             {table}, LockScope::Table, err, table))
        return false;
    while (q.next())
        indexes.push_back(q.value(0).toString());
    // The AUTOINCREMENT counter. The sqlite_sequence table exists only once some table has used
    // AUTOINCREMENT, so a failure here is no reason to stop: sequence stays invalid and the update
    // below is left out.
    QVariant sequence;
    if (Run(q, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}, LockScope::Table,
            err) &&
        q.next())
        sequence = q.value(0);
    q.finish();

    const QString quoted = Quote(table);
    const QString rebuilt = Quote(table + QLatin1String("$rebuild"));
    const QString list = names.join(QLatin1String(", "));
    // Row numbers are kept through the rebuild. When a column is an alias of the rowid, copying it
    // is enough; otherwise rowid is named explicitly, or SQLite would number the rows anew and
    // rowids held by others would point at different rows.
    const QString copyColumns = rowidAlias ? list : QLatin1String("rowid, ") + list;
    QStringList steps = {
        QStringLiteral("CREATE TABLE %1 (%2)").arg(rebuilt, pieces.join(QLatin1String(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(rebuilt, copyColumns, quoted),
        QStringLiteral("DROP TABLE %1").arg(quoted),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, quoted),
    };
    // The indexes come after the rename, since their SQL names the table by its original name, and
    // after the copy.
    steps += indexes;
    // A savepoint works both inside a transaction of the caller and without one, where a BEGIN
    // inside an open transaction would fail.
    if (!Run(q, QStringLiteral("SAVEPOINT corvel_rebuild"), {}, LockScope::Table, err, table)) return false;
    bool ok = true;
    for (const QString& step : steps) {
        if (!Run(q, step, {}, LockScope::Table, err, table)) {
            ok = false;
            break;
        }
    }
    // The copy sets the counter to the highest row still present. If rows up to 50 were once given
    // out and 40 is now the highest, putting 50 back keeps 41 to 50 from being used again.
    if (ok && sequence.isValid())
        ok = Run(q, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {sequence, table},
                 LockScope::Table, err, table);
    DaoError ignored;
    if (!ok) {
        // ROLLBACK TO undoes the steps but leaves the savepoint open, so RELEASE has to follow.
        // Both report into ignored, so that *err keeps the error of the step that failed.
        Run(q, QStringLiteral("ROLLBACK TO corvel_rebuild"), {}, LockScope::Table, &ignored);
        Run(q, QStringLiteral("RELEASE corvel_rebuild"), {}, LockScope::Table, &ignored);
        return false;
    }
    return Run(q, QStringLiteral("RELEASE corvel_rebuild"), {}, LockScope::Table, err, table);
}

// Creates an empty file that only its owner can read and write. O_EXCL makes the call fail if the
// name is taken, even by a link, so an existing file is never opened or emptied.
bool CreateOwnerOnlyFile(const QString& path, DaoError* err) {
    const QByteArray nome = QFile::encodeName(path);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int e = errno;
        *err = MakeError(e == EEXIST ? ErrDatabaseExists : ErrGeneric,
                         path + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(e)));
        return false;
    }
    // The umask only takes bits away: this gives exactly 0600.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // Taken before close() and unlink(), which may overwrite errno; it is used only when fchmod
    // failed.
    const int e = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(nome.constData());
        *err = MakeError(ErrGeneric, path + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(e)));
    }
    return ok;
}

// Copies a database into a new file, either byte by byte or, with compact, rewritten by VACUUM
// INTO. Both folders and the source must exist and the target must not. The order is: temporary
// file, content, sync to disk, rename. If one of these fails, the temporary file is removed and
// the target name is not created.
bool CopyDatabaseFile(const QString& from, const QString& to, bool compact, DaoError* err) {
    const QString source = ResolveFileName(from);
    const QFileInfo src(source);
    if (!src.absoluteDir().exists()) {
        *err = MakeError(ErrBadPath, src.absolutePath());
        return false;
    }
    if (!src.isFile()) {
        *err = MakeError(ErrFileNotFound, from);
        return false;
    }
    const QFileInfo dst(to);
    if (!dst.absoluteDir().exists()) {
        *err = MakeError(ErrBadPath, dst.absolutePath());
        return false;
    }
    if (QFileInfo::exists(ResolveFileName(to))) {
        *err = MakeError(ErrDatabaseExists, to);
        return false;
    }
    // Written under a temporary name and renamed when complete: a half copy never carries the name.
    const QString temp = to + QLatin1String(".corvel-tmp");
    // A copy that was interrupted may have left this file, and the exclusive creation below would
    // then fail.
    QFile::remove(temp);
    // The copy is written into a file of mode 0600 (VACUUM INTO takes an empty one), so the
    // renamed database is private to the station's user.
    if (!CreateOwnerOnlyFile(temp, err)) return false;
    bool ok = false;
    {
        ScopedConnection conn;
        // The folder counts as well as the file, because the rollback journal is created and
        // deleted beside the database.
        const bool writable = src.isWritable() && QFileInfo(src.absolutePath()).isWritable();
        // A writable connection can roll back a hot journal left by a crash before the copy is taken.
        if (conn.Open(source, compact || !writable ? OpenMode::ReadOnly : OpenMode::ReadWrite, err)) {
            QSqlDatabase db = conn.Db();
            QSqlQuery q(db);
            if (compact) {
                ok = Run(q, QStringLiteral("VACUUM INTO ?"), {temp}, LockScope::Table, err, from);
            } else if (Run(q, QStringLiteral("BEGIN"), {}, LockScope::Table, err, from)) {
                // The read holds a shared lock: no writer commits while the bytes are copied.
                ok = Run(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, LockScope::Table, err,
                         from);
                // Ends the SELECT but not the transaction, so the shared lock taken by that read
                // stays until the COMMIT below.
                q.finish();
                if (ok) {
                    QFile in(source);
                    QFile out(temp);
                    ok = in.open(QIODevice::ReadOnly) &&
                         out.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate);
                    while (ok && !in.atEnd()) {
                        // Copied in pieces of 1 MiB, so the size of the database does not decide
                        // the memory used. An empty piece before the end means that the read
                        // failed, and a short write means failure too.
                        const QByteArray chunk = in.read(1 << 20);
                        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
                    }
                    // flush() hands Qt's buffer to the system and fsync() brings it to the disk,
                    // in that order. It has to happen before the rename, or the final name could
                    // stand for content not yet written.
                    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
                    if (!ok)
                        *err = MakeError(ErrGeneric, to + QLatin1String(": ") +
                                                         (out.error() != QFile::NoError ? out.errorString()
                                                                                        : in.errorString()));
                }
                DaoError ignored;
                // Nothing was written in this transaction; the COMMIT only lets go of the lock, so
                // its result does not change that of the copy.
                Run(q, QStringLiteral("COMMIT"), {}, LockScope::Table, &ignored);
            }
        }
    }
    if (ok && compact && !SyncFile(temp)) {
        *err = MakeError(ErrGeneric, to + QLatin1String(": cannot sync"));
        ok = false;
    }
    // QFile::rename does not replace an existing file. If the target has appeared since the check
    // above, the rename fails and is reported as ErrDatabaseExists.
    if (ok && !QFile::rename(temp, to)) {
        *err = MakeError(QFileInfo::exists(to) ? ErrDatabaseExists : ErrGeneric, to);
        ok = false;
    }
    if (!ok) QFile::remove(temp);
    return ok;
}

namespace {

// A value of a sort key as SQLite orders it: Null, then numbers, then text, then blobs.
struct ValoreOrdine {
    int Classe = 0; // 0 Null, 1 number, 2 text, 3 blob
    bool Intero = false;
    sqlite3_int64 I = 0;
    double R = 0;
    std::string Testo; // text or blob bytes
};

int ClasseDi(int tipo) {
    switch (tipo) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

// Compares the common length first and then the lengths, so ab comes before abc. With nocase only
// A to Z are folded, as SQLite's NOCASE does: Rosa equals ROSA, but À and à stay different.
int ConfrontaByte(const unsigned char* a, int na, const unsigned char* b, int nb, bool nocase) {
    const int n = qMin(na, nb);
    if (nocase) {
        for (int i = 0; i < n; ++i) {
            const int x = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
            const int y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
            if (x != y) return x - y;
        }
    } else if (n > 0) {
        if (const int c = std::memcmp(a, b, size_t(n))) return c;
    }
    return na - nb;
}

int ConfrontaNumeri(bool ia, sqlite3_int64 a, double ra, bool ib, sqlite3_int64 b, double rb) {
    // Two integers are compared as integers: 9007199254740993 and 9007199254740992 would become
    // equal as doubles. A mixed pair goes through long double, which is at least as precise as
    // double.
    if (ia && ib) return a < b ? -1 : a > b ? 1 : 0;
    const long double x = ia ? (long double)a : ra, y = ib ? (long double)b : rb;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Column `c` of the current row against a kept value.
int ConfrontaColonna(sqlite3_stmt* st, int c, const ValoreOrdine& v, bool nocase) {
    // The type is read before any column value, because reading a value in another form may
    // convert it and the type is then no longer defined.
    const int tipo = sqlite3_column_type(st, c);
    const int classe = ClasseDi(tipo);
    if (classe != v.Classe) return classe - v.Classe;
    switch (classe) {
    case 0:
        return 0;
    case 1:
        return ConfrontaNumeri(tipo == SQLITE_INTEGER, sqlite3_column_int64(st, c),
                               sqlite3_column_double(st, c), v.Intero, v.I, v.R);
    case 2: {
        // The text is fetched before its byte count, since fetching it as UTF-8 may convert the
        // value and change the length.
        const unsigned char* t = sqlite3_column_text(st, c);
        return ConfrontaByte(t, sqlite3_column_bytes(st, c),
                             reinterpret_cast<const unsigned char*>(v.Testo.data()), int(v.Testo.size()),
                             nocase);
    }
    default: {
        const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, c));
        return ConfrontaByte(b, sqlite3_column_bytes(st, c),
                             reinterpret_cast<const unsigned char*>(v.Testo.data()), int(v.Testo.size()),
                             false);
    }
    }
}

int ConfrontaValori(const ValoreOrdine& a, const ValoreOrdine& b, bool nocase) {
    if (a.Classe != b.Classe) return a.Classe - b.Classe;
    switch (a.Classe) {
    case 0:
        return 0;
    case 1:
        return ConfrontaNumeri(a.Intero, a.I, a.R, b.Intero, b.I, b.R);
    default:
        return ConfrontaByte(reinterpret_cast<const unsigned char*>(a.Testo.data()), int(a.Testo.size()),
                             reinterpret_cast<const unsigned char*>(b.Testo.data()), int(b.Testo.size()),
                             nocase && a.Classe == 2);
    }
}

// Copies column c into v, which may already hold an earlier row. Fields that do not belong to the
// new class keep old content, so readers must go by Classe first and, for numbers, by Intero.
void Copia(sqlite3_stmt* st, int c, ValoreOrdine& v) {
    const int tipo = sqlite3_column_type(st, c);
    v.Classe = ClasseDi(tipo);
    v.Intero = tipo == SQLITE_INTEGER;
    if (v.Classe == 1) {
        v.I = sqlite3_column_int64(st, c);
        v.R = sqlite3_column_double(st, c);
    } else if (v.Classe >= 2) {
        const void* p =
            v.Classe == 2 ? static_cast<const void*>(sqlite3_column_text(st, c)) : sqlite3_column_blob(st, c);
        v.Testo.assign(static_cast<const char*>(p), size_t(sqlite3_column_bytes(st, c))); // keeps its room
    }
}

bool LegaValore(sqlite3_stmt* st, int n, const ValoreOrdine& v) {
    switch (v.Classe) {
    case 0:
        return sqlite3_bind_null(st, n) == SQLITE_OK;
    case 1:
        return (v.Intero ? sqlite3_bind_int64(st, n, v.I) : sqlite3_bind_double(st, n, v.R)) == SQLITE_OK;
    case 2:
        return sqlite3_bind_text(st, n, v.Testo.data(), int(v.Testo.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    default:
        return sqlite3_bind_blob(st, n, v.Testo.data(), int(v.Testo.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
}

} // namespace

namespace {

// A row kept by a scan: its keys and its rowid.
struct Tenuta {
    std::vector<ValoreOrdine> Chiavi;
    sqlite3_int64 Rowid = 0;
};

// Whether a lists before b: keys descending, then rowid descending.
bool PrimaDi(const Tenuta& a, const Tenuta& b, const std::vector<char>& nocase) {
    for (size_t c = 0; c < nocase.size(); ++c)
        if (const int x = ConfrontaValori(a.Chiavi[c], b.Chiavi[c], nocase[c])) return x > 0;
    return a.Rowid > b.Rowid;
}

DaoError ErroreDi(sqlite3* db) {
    return ErrorFromCode(sqlite3_extended_errcode(db),
                         QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db))),
                         LockScope::Table);
}

// One rowid range (da, a] of the scan on connection `db`: the best `quante` rows into `tenute`
// (a heap whose top is the worst of them), the rows read into `righe`. With `soglia`, the
// statement has one more parameter after `params`: the bound of the first key.
bool ScansionaParte(sqlite3* db, const QString& sql, qint64 da, qint64 a, const QVariantList& params,
                    const ValoreOrdine* soglia, int quante, const std::vector<char>& nocase,
                    std::vector<Tenuta>& tenute, qint64& righe, DaoError& err) {
    sqlite3_stmt* st = nullptr;
    // The texts are bound without a copy, so this object must live until the statement is
    // finalized, on the error path too.
    Legati legati; // held until the statement is finalised
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(QChar)), &st, nullptr) != SQLITE_OK ||
        !st || sqlite3_bind_int64(st, 1, da) != SQLITE_OK || sqlite3_bind_int64(st, 2, a) != SQLITE_OK ||
        legati.Lega(st, params, 2) != SQLITE_OK ||
        (soglia && !LegaValore(st, 3 + int(params.size()), *soglia))) {
        err = ErroreDi(db);
        sqlite3_finalize(st);
        return false;
    }
    const int chiavi = int(nocase.size());
    // The standard heap puts the greatest element on top. With "lists before" as its "less than",
    // the greatest is the row that lists last, so front() is the one to give up when a better row
    // comes.
    const auto peggiore = [&](const Tenuta& x, const Tenuta& y) { return PrimaDi(x, y, nocase); };
    const auto meglio = [&](const Tenuta& t) { // the current row lists before t
        for (int c = 0; c < chiavi; ++c)
            if (const int x = ConfrontaColonna(st, c + 1, t.Chiavi[size_t(c)], nocase[size_t(c)]))
                return x > 0;
        return sqlite3_column_int64(st, 0) > t.Rowid;
    };
    const auto tieni = [&](Tenuta& t) {
        for (int c = 0; c < chiavi; ++c)
            Copia(st, c + 1, t.Chiavi[size_t(c)]);
        t.Rowid = sqlite3_column_int64(st, 0);
    };
    int rc = SQLITE_DONE;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Counts every row that the statement returns, kept or not; the caller uses the total to
        // tell whether anything was left out.
        ++righe;
        if (int(tenute.size()) < quante) {
            tenute.push_back({std::vector<ValoreOrdine>(size_t(chiavi)), 0});
            tieni(tenute.back());
            std::push_heap(tenute.begin(), tenute.end(), peggiore);
        } else if (quante > 0 && meglio(tenute.front())) {
            // pop_heap moves the worst row to the back, where it is overwritten in place. Its
            // strings keep their memory, so a long scan does not allocate for each replaced row.
            std::pop_heap(tenute.begin(), tenute.end(), peggiore);
            tieni(tenute.back());
            std::push_heap(tenute.begin(), tenute.end(), peggiore);
        }
    }
    if (rc != SQLITE_DONE) err = ErroreDi(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

} // namespace

// Finds the first quante rows with all keys descending, then rowid descending, without having
// SQLite sort the table. It reads in rowid order and keeps only the best rows of each scan.
// tabella, chiavi and where go into the SQL as they stand; values come through params. rowids is
// filled only on success, and tutte says whether the list is known to hold every matching row.
bool PrimeDiscendenti(sqlite3* db, const QString& tabella, const QStringList& chiavi, const QString& where,
                      const QVariantList& params, int quante, QVector<qint64>& rowids, bool& tutte,
                      DaoError* err) {
    const QString sql = QStringLiteral("SELECT rowid, ") + chiavi.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + tabella +
                        QStringLiteral(" WHERE rowid > ? AND rowid <= ?") +
                        (where.isEmpty() ? QString() : QStringLiteral(" AND (") + where + QLatin1Char(')')) +
                        QStringLiteral(" ORDER BY rowid DESC");
    // The collation of each key's table column, and the table's rowid bounds.
    sqlite3_stmt* st = nullptr;
    const auto errore = [&] {
        *err = ErroreDi(db);
        sqlite3_finalize(st);
        return false;
    };
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(QChar)), &st, nullptr) != SQLITE_OK ||
        !st)
        return errore();
    // One flag for each key: 1 for NOCASE, 0 for byte order. A key that is an expression has no
    // origin column and stays at 0.
    std::vector<char> nocase(size_t(chiavi.size()), 0);
    for (int c = 0; c < chiavi.size(); ++c) {
        const char* t = sqlite3_column_table_name(st, c + 1);
        const char* colonna = sqlite3_column_origin_name(st, c + 1);
        const char* collazione = nullptr;
        if (t && colonna &&
            sqlite3_table_column_metadata(db, sqlite3_column_database_name(st, c + 1), t, colonna, nullptr,
                                          &collazione, nullptr, nullptr, nullptr) != SQLITE_OK)
            return errore();
        if (collazione && sqlite3_stricmp(collazione, "NOCASE") == 0) {
            nocase[size_t(c)] = 1;
        } else if (collazione && sqlite3_stricmp(collazione, "BINARY") != 0) {
            sqlite3_finalize(st);
            *err = MakeError(ErrGeneric, QStringLiteral("collation ") + QString::fromUtf8(collazione));
            return false;
        }
    }
    sqlite3_finalize(st);
    st = nullptr;
    // Each bound read from its end of the table's tree (both in one aggregate would read every row).
    const QString limiti =
        QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(tabella);
    if (sqlite3_prepare16_v2(db, limiti.utf16(), int(limiti.size() * sizeof(QChar)), &st, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW)
        return errore();
    // Less one because ranges leave out their lower end. An empty table gives Null for both, read
    // as 0, so the range is (-1, 0] and no row is found.
    const qint64 primo = sqlite3_column_int64(st, 0) - 1, ultimo = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    st = nullptr;
    // First the newest rows, on this connection: when they fill the rows to keep, the worst of them
    // bounds the first key of every other row worth reading, and the engine itself passes over the
    // rest ("+k1 >= ?" compares without conversions, with the column's collation: Nulls below any
    // bound, numbers below text, text below blobs, as the order has them). Then the older rows in
    // parts at once, each part on a read-only connection of its own.
    const qint64 inizioNuove = qMax(primo, ultimo - qMax<qint64>(10'000, 4 * qint64(quante)));
    std::vector<Tenuta> tenute;
    qint64 lette = 0;
    DaoError e;
    if (!ScansionaParte(db, sql, inizioNuove, ultimo, params, nullptr, quante, nocase, tenute, lette, e)) {
        *err = e;
        return false;
    }
    // No threshold when the worst kept row has Null as its first key: a comparison with Null is
    // never true and would drop every older row. Otherwise the added test is >= and not >, because
    // a row equal in the first key may still win on the next ones.
    const bool soglia = quante > 0 && int(tenute.size()) == quante && tenute.front().Chiavi[0].Classe != 0;
    const ValoreOrdine limite = soglia ? tenute.front().Chiavi[0] : ValoreOrdine{};
    QString sqlVecchie = sql;
    if (soglia)
        sqlVecchie.insert(sqlVecchie.lastIndexOf(QStringLiteral(" ORDER BY")),
                          QStringLiteral(" AND +") + chiavi[0] + QStringLiteral(" >= ?"));
    constexpr qint64 RighePerParte = 100'000;
    const qint64 massimoParti = qBound(1, int(std::thread::hardware_concurrency()) / 2, 4);
    // One part for each 100000 older rowids, at least 1 and at most half the processors, up to 4.
    // In the example above 990000 rowids give 9, brought down to 4 on a machine with 8 processors.
    const int parti = int(qBound<qint64>(1, (inizioNuove - primo) / RighePerParte, massimoParti));
    const char* file = sqlite3_db_filename(db, "main");
    // Each part writes only to its own slot of these three vectors, which get their full size
    // before a thread starts. That is why the threads need no lock.
    std::vector<std::vector<Tenuta>> parte;
    parte.resize(size_t(parti));
    std::vector<qint64> lettePart(size_t(parti), qint64(0));
    std::vector<DaoError> errori;
    errori.resize(size_t(parti));
    const auto leggi = [&](int k, sqlite3* c) {
        // Neighbouring parts share a bound, which the lower one includes and the upper one leaves
        // out, so no rowid is read twice or missed. With 4 parts of 990000, part 1 is (247500,
        // 495000].
        const qint64 da = primo + (inizioNuove - primo) * k / parti;
        const qint64 a = primo + (inizioNuove - primo) * (k + 1) / parti;
        if (a > da)
            ScansionaParte(c, sqlVecchie, da, a, params, soglia ? &limite : nullptr, quante, nocase,
                           parte[size_t(k)], lettePart[size_t(k)], errori[size_t(k)]);
    };
    std::vector<std::thread> lettori;
    for (int k = 1; k < parti; ++k)
        lettori.emplace_back([&, k] {
            sqlite3* c = nullptr;
            if (!file || !*file ||
                sqlite3_open_v2(file, &c, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
                errori[size_t(k)] = c ? ErroreDi(c) : MakeError(ErrCannotOpen);
            } else {
                sqlite3_busy_timeout(c, BusyTimeoutMs);
                leggi(k, c);
            }
            // SQLite usually gives back a handle even when opening fails, and it must be closed
            // too; closing a null one does nothing.
            sqlite3_close(c);
        });
    // Part 0 runs on the caller's connection and thread, so with a single part no other connection
    // is opened.
    leggi(0, db);
    // All threads are joined before a result or an error is looked at, since they work on locals
    // of this function.
    for (std::thread& t : lettori)
        t.join();
    for (int k = 0; k < parti; ++k) {
        if (errori[size_t(k)]) {
            *err = errori[size_t(k)];
            return false;
        }
        lette += lettePart[size_t(k)];
        std::move(parte[size_t(k)].begin(), parte[size_t(k)].end(), std::back_inserter(tenute));
    }
    const auto ordine = [&](const Tenuta& x, const Tenuta& y) { return PrimaDi(x, y, nocase); };
    const size_t n = std::min(tenute.size(), size_t(qMax(quante, 0)));
    // Any row of the final list is among the best of its own part, so sorting what the parts kept
    // is enough: with 4 parts and quante 100, at most 500 rows.
    std::partial_sort(tenute.begin(), tenute.begin() + qsizetype(n), tenute.end(), ordine);
    rowids.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        rowids << tenute[i].Rowid;
    // With a bound, rows below it were passed over unread: more rows than those kept may match.
    tutte = !soglia && lette <= quante;
    return true;
}

} // namespace platform::dao::detail
