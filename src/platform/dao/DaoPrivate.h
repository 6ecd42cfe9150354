#pragma once

// Inside the database layer: the shared state behind Database and Recordset handles, and the
// engine-specific services. Everything that knows it talks to SQLite is in SqliteEngine.cpp.

#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

namespace detail {

enum class OpenMode { ReadOnly, ReadWrite, Create };
// Whether a lock conflict is reported as a record lock (3186) or a table lock (3260).
enum class LockScope { Record, Table };

struct ColumnInfo {
    QString Name;
    ColumnType Type;
    QVariant Default; // as stored when a new row leaves the column out
    bool RowidAlias = false;
};

DaoError MakeError(int number, const QString& detail = {});
DaoError ErrorFrom(const QSqlError& e, LockScope scope, const QString& object = {});
// The same from the engine's own (extended) result code and message.
DaoError ErrorFromCode(int code, const QString& text, LockScope scope, const QString& object = {});

// The one place that chooses the database driver and its connection settings.
bool OpenConnection(const QString& connection, const QString& path, OpenMode mode, DaoError* err);
QString BeginTransactionSql(bool readOnly);

// Columns of `table` in their stored order; an unknown table is 3078.
bool ReadColumns(const QSqlDatabase& db, const QString& table, QVector<ColumnInfo>* out, DaoError* err);
// The same, read once per connection and table and kept until the file's schema changes (by this
// connection or another one), so opening many recordsets of one table reads its columns once.
bool ColumnsOf(DatabaseState& db, const QString& table, QVector<ColumnInfo>* out, DaoError* err);
bool TableExists(const QSqlDatabase& db, const QString& table, bool* exists, DaoError* err);
// A number that changes whenever another connection commits a change to the file.
bool DataVersion(DatabaseState& db, qint64* version, DaoError* err);
// ALTER TABLE ... ALTER COLUMN: the table is rebuilt with the new column definition, rows, rowids,
// indexes and counter kept, in one savepoint.
bool AlterColumn(const QSqlDatabase& db, const Statement& st, DaoError* err);
// A consistent byte copy, or a compacted copy, of a database file that no handle of ours holds open.
bool CopyDatabaseFile(const QString& from, const QString& to, bool compact, DaoError* err);
// A new empty file, readable and writable by its owner only (0600) whatever the process umask:
// every database is made in one, since panel databases hold access codes and Links.mdb the link
// password. An existing file is 3204.
bool CreateOwnerOnlyFile(const QString& path, DaoError* err);

// Values to and from what is stored (booleans -1/0, dates as ISO text).
QVariant ToStored(const QVariant& v);
QVariant FromStored(const ColumnType& type, const QVariant& raw);
// A value for a column of `type`, converted as Jet would, or 3421 / 3163.
bool ToColumn(const ColumnType& type, const QVariant& v, QVariant* out, DaoError* err);

// True, with the error, when a write fault is set on the file at `path` (ImpostaGuastoScrittura).
bool GuastoScrittura(const QString& path, DaoError* err);

bool Run(QSqlQuery& q, const QString& sql, const QVariantList& params, LockScope scope, DaoError* err,
         const QString& object = {});
// A write prepared once on the connection's own SQLite handle and run again with new values: a
// write costs neither a parse nor the driver's bookkeeping of each bound value.
class PreparedWrite {
public:
    PreparedWrite(sqlite3* db, sqlite3_stmt* st) : m_db(db), m_st(st) {}
    ~PreparedWrite();
    PreparedWrite(const PreparedWrite&) = delete;
    PreparedWrite& operator=(const PreparedWrite&) = delete;
    // Binds the values (stored as the driver binds them), steps once and resets. `rowid` and
    // `changes`, when given, get the new row's rowid and the rows changed.
    bool Run(const QVariantList& params, LockScope scope, DaoError* err, const QString& object,
             qint64* rowid = nullptr, int* changes = nullptr);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st;
};
// The connection's SQLite handle, or nullptr.
sqlite3* NativeHandle(const QSqlDatabase& db);
// Prepares `sql` on `db`; nullptr with the error when it fails.
std::unique_ptr<PreparedWrite> PrepareWrite(sqlite3* db, const QString& sql, LockScope scope, DaoError* err,
                                            const QString& object);

// Database::PrimeRigheDiscendenti on the connection's handle.
bool PrimeDiscendenti(sqlite3* db, const QString& tabella, const QStringList& chiavi, const QString& where,
                      const QVariantList& params, int quante, QVector<qint64>& rowids, bool& tutte,
                      DaoError* err);

} // namespace detail

struct DatabaseState {
    QString Connection;
    QString Path;
    bool ReadOnly = false;
    bool Open = false;
    DaoError Error;
    int Affected = 0;
    int Depth = 0;                                       // nested BeginTrans
    quint64 Generation = 1;                              // counts the writes through this connection
    std::unique_ptr<QSqlQuery> VersionQuery;             // prepared once: it runs at every move of a dynaset
    std::unique_ptr<QSqlQuery> SchemaQuery;              // prepared once: it guards the columns kept below
    qint64 ColumnsSchema = -1;                           // the schema version the kept columns were read at
    QHash<QString, QVector<detail::ColumnInfo>> Columns; // lower-case table name -> its columns
    // The writes of recordsets (INSERT, UPDATE, DELETE by rowid), prepared once per connection and
    // run again with new values; a write costs no parse.
    QHash<QString, std::shared_ptr<detail::PreparedWrite>> Statements;
    sqlite3* Handle = nullptr;   // the connection's own, once a write has asked for it
    quint64 StatementsEpoch = 1; // changes whenever statements are dropped
    QSqlDatabase Db() const { return QSqlDatabase::database(Connection, false); }
    // The prepared statement of `sql` (prepared now if new); nullptr with the error when it fails.
    detail::PreparedWrite* Prepared(const QString& sql, detail::LockScope scope, DaoError* err,
                                    const QString& object);
    void ForgetStatements(); // after DDL; also before the connection closes, which they would hold open
    void Close();
    ~DatabaseState() { Close(); }
};

struct FieldInfo {
    QString Name;
    detail::ColumnType Type;
    int Column = -1; // the base table's column it shows, when it can be written
};

struct RecordsetState {
    std::shared_ptr<DatabaseState> Db;
    RecordsetType Type = RecordsetType::Dynaset;
    bool Open = false;
    bool Updatable = false;
    bool Keyed = false;        // rows are known by the rowid of one table
    bool Materialized = false; // values read once at open (snapshots)
    bool KeysLoaded = false;

    QString Table;
    QVector<detail::ColumnInfo> Columns;
    QVector<FieldInfo> Fields;
    QHash<QString, int> FieldIndex; // lower-case name -> field
    QHash<QString, int> FieldExact; // name as stored -> field: most look-ups, without lower-casing

    QString KeySql;
    QVariantList KeyParams;
    QString FetchSql; // see SelectShape
    QVariantList FetchParams;
    QString From;
    QString Alias;
    bool RowidOrder = false;

    QVector<qint64> Rowids;
    QVector<QVariantList> Rows; // stored values, when materialized
    int Pos = 0;                // -1 before the first row, Count() after the last
    bool CurrentDeleted = false;
    // Stored values of rows read on demand, a block at a time; an empty list marks a row deleted by
    // someone else. A write through this connection or a commit by another one makes them stale.
    QHash<qint64, QVariantList> Cache;
    quint64 CacheGeneration = 0;
    qint64 CacheDataVersion = 0;
    bool CacheChecked = false; // against other connections, since the last move
    bool Backward = false;     // the last move went towards the first row

    enum class Mode { Browse, Adding, Editing };
    Mode EditMode = Mode::Browse;
    QVariantList Buffer;
    QVector<bool> Changed;
    // The write statements' texts by the columns they set ('1' set, '0' not; 'I' insert, 'U' update).
    QHash<QByteArray, QString> WriteSql;
    QVariantList Values;                        // the values of the write being made
    QByteArray Mask;                            // of the write being made
    QByteArray LastMask;                        // of the last write, and its statement while
    detail::PreparedWrite* LastWrite = nullptr; // the connection's statements are the same
    quint64 LastWriteEpoch = 0;

    bool NoMatch = true;
    DaoError Error;

    int Count() const { return Keyed ? int(Rowids.size()) : int(Rows.size()); }
};

} // namespace platform::dao
