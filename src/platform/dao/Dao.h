#pragma once

// The database layer the routines use in place of DAO/Jet, over QtSql and SQLite.
//
// Values as stored:
// - Booleans are Jet's -1 / 0 integers: a bool true stored becomes -1, and the bare words TRUE / FALSE in
//   statements and criteria mean -1 / 0. A BIT column is never Null: new rows and new columns hold 0.
// - Dates and times are stored as ISO text "yyyy-MM-ddTHH:mm:ss" (local time, no zone) and come back as
//   QDateTime from DATETIME / DATE columns. A QDate is stored at midnight, a QTime on Jet's day zero
//   1899-12-30. QDateTime / QDate / QTime parameters are bound as that text, so they compare with it.
// - Numbers come back as int (or qlonglong when larger) and double QVariants.
// - Text compares without regard to case (COLLATE NOCASE: ASCII letters only).
// - Declared text sizes (TEXT(n); TEXT alone is 255) are kept and enforced: a longer value is 3163, from
//   SetField and from statements alike. MEMO has no limit.
//
// Files: journal DELETE with synchronous FULL, so a row is on disk when its write returns and the files
// can be read by other stations through a shared folder (WAL needs shared memory, which a share lacks).
// Lock conflicts wait BusyTimeoutMs, then fail with 3186 (a record: DML, Update, Delete, transactions)
// or 3260 (a whole table: DDL, opening a recordset).
//
// Failures never throw: the failing call returns false (or an object that is not open) and LastError()
// carries Jet's error number and a description with the SQLite message. Operations set LastError (and
// clear it when they succeed); the inquiries IsOpen, Path, RecordsAffected, Eof, Bof, RecordCount,
// NoMatch and FieldNames leave it alone unless they fail themselves.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace platform::dao {

// Jet's error numbers, so the routines keep their repair and retry rules.
constexpr int ErrNoCurrentRecord = 3021, ErrDuplicateKey = 3022, ErrFileNotFound = 3024, ErrBadPath = 3044,
              ErrUnknownTable = 3078, ErrFieldTooSmall = 3163, ErrLocked = 3186, ErrTableLocked = 3260,
              ErrUnknownColumn = 3265, ErrGeneric = 3000; // ErrGeneric: any other SQLite failure
// Further Jet numbers the layer reports.
constexpr int ErrTableExists = 3010, ErrNoEdit = 3020, ErrReadOnly = 3027, ErrNoTransaction = 3034,
              ErrCannotOpen = 3051, ErrFieldNotUpdatable = 3164, ErrRecordDeleted = 3167,
              ErrDatabaseExists = 3204, ErrNullNotAllowed = 3314, ErrBadFormat = 3343, ErrIndexExists = 3375,
              ErrFieldExists = 3380, ErrObjectClosed = 3420, ErrTypeMismatch = 3421;

// How long a statement waits for another connection's lock before it fails with 3186 / 3260.
constexpr int BusyTimeoutMs = 200;

struct DaoError {
    int Number = 0;
    QString Description;
    explicit operator bool() const { return Number != 0; }
};

enum class RecordsetType { Table, Dynaset, Snapshot };

class Recordset;
struct DatabaseState;
struct RecordsetState;

// A shared handle: copies refer to the same open connection, closed by Close() on any copy or when the
// last copy and the last recordset opened from it go away. Close() also closes its recordsets.
class Database {
public:
    Database();                                                       // not open
    static Database Open(const QString& path, bool readOnly = false); // missing file: 3024, never created
    static Database Create(const QString& path); // new empty file; existing file or missing folder: error
    bool IsOpen() const;
    QString Path() const;
    bool Execute(const QString& sql, const QVariantList& params = {}); // DML with '?' params, and Jet DDL
    int RecordsAffected() const;
    Recordset OpenRecordset(const QString& tableOrSelect, RecordsetType type = RecordsetType::Dynaset,
                            const QVariantList& params = {});
    bool TableExists(const QString& table) const;
    // The rowids of the first `quante` rows of table `tabella` of the file that match `where` (SQL
    // with '?' for `params`, or empty), in the order "ORDER BY k1 DESC, ..., rowid DESC" of the
    // columns `chiavi` would give, each compared with its column's own collation (BINARY or
    // NOCASE; another is an error). The rows are read once, newest rowid first, keeping only the
    // best `quante`, so a table that no index orders is listed without a sort of all its rows; a
    // large table's older rows are read in parts at once, each on a read-only connection of its
    // own (a row another connection commits meanwhile may be seen by one part and not another).
    // `tutte` tells whether the rowids are every row that matches. False (LastError) when it
    // cannot run.
    bool PrimeRigheDiscendenti(const QString& tabella, const QStringList& chiavi, const QString& where,
                               const QVariantList& params, int quante, QVector<qint64>& rowids, bool& tutte);
    bool BeginTrans();
    // A transaction that takes each file's write lock at its first write, not at its start: on a
    // connection with other files attached, one that writes a single file commits that file
    // alone, with no journal spanning the others.
    bool BeginTransDifferita();
    bool CommitTrans();
    bool Rollback();
    void Close();
    const DaoError& LastError() const; // of the last call on this handle (cleared by a successful call)

private:
    friend class Recordset;
    bool Usable();
    bool Begin(bool differita);
    void SetError(const DaoError& e);
    std::shared_ptr<DatabaseState> d;
    DaoError m_error; // kept when the handle is not open
};

// Whole-file operations on a closed database. The destination must not exist (3204, left as it is);
// the copy is written under a temporary name and renamed when complete. CopyDatabase copies the bytes
// while it holds a read lock; CompactDatabase writes a new, compacted file.
bool CopyDatabase(const QString& from, const QString& to, DaoError* err = nullptr);
bool CompactDatabase(const QString& from, const QString& to, DaoError* err = nullptr);
// Finds "Links.mdb" as "links.mdb" etc. in its folder; returns the existing path, or `path` as given when
// none.
QString ResolveFileName(const QString& path);

// Tests: a write fault in front of one file, as a full disk or a read-only folder gives. While it is set,
// every write to that file (Update, Delete, Execute, the outermost CommitTrans) fails with `errore` (by
// default SQLite's "database or disk is full") before it reaches the engine; opening and reading go on.
// An empty path takes the fault away.
void ImpostaGuastoScrittura(const QString& path, const DaoError& errore = {});

// Rows in stored (rowid) order unless the SELECT has its own ORDER BY. A table name or a SELECT of one
// table, without grouping, aggregates or DISTINCT, opened as Table or Dynaset, can be written; Snapshots
// and other SELECTs are read-only (3027). A Dynaset reads rows as they are now (3167 for a row deleted
// since); a Snapshot reads them once at open. RecordCount is the full count at once. A new row joins the
// end and the record current before AddNew stays current. After Delete there is no current record
// until the next move, which goes on from the deleted row's place. Moving drops a pending AddNew / Edit.
// FindFirst / FindNext return true when a row is found and made current; a miss returns false with
// NoMatch() set, no error, and the current record unchanged.
class Recordset {
public:
    Recordset(); // not open
    bool IsOpen() const;
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    bool MoveFirst();
    bool MoveNext();
    bool MovePrevious();
    bool MoveLast();
    bool FindFirst(const QString& criteria,
                   const QVariantList& values = {}); // criteria: SQL WHERE text with '?'
    bool FindNext(const QString& criteria, const QVariantList& values = {});
    bool NoMatch() const;
    bool AddNew();
    bool Edit();
    bool Update();
    bool CancelUpdate();
    bool Delete();
    QVariant Field(const QString& name) const; // Null -> QVariant() ; unknown column -> 3265
    bool IsNull(const QString& name) const;
    bool SetField(const QString& name, const QVariant& value); // too long for TEXT(n): 3163
    // The field's place for SetField by place, -1 (and 3265) when there is none: a writer that
    // sets the same fields row after row looks their names up once per open recordset.
    int FieldIndex(const QString& name) const;
    bool SetField(int index, const QVariant& value);
    // A new row whose fields at `places` get `values` (n of each): AddNew, SetField of each in
    // order and Update in one call, with the errors they give, for writers that add many rows
    // alike. No row is left pending, stored or not.
    bool AddRow(const int* places, const QVariant* values, int n);
    QStringList FieldNames() const;
    void Close();
    const DaoError& LastError() const;

private:
    friend class Database;
    bool Ready() const;
    bool Loaded() const;   // Ready, with the rows' keys read
    bool Writable() const; // Ready, updatable and on a database open for writing (else 3027)
    bool LoadKeysQuietly() const;
    void SetError(const DaoError& e) const;
    bool Move(int to);
    bool Find(const QString& criteria, const QVariantList& values, int start);
    bool SetFieldAt(int i, const QString& name, const QVariant& value); // errors name the field `name`
    bool Write(bool adding); // the pending write, its values and columns gathered
    std::shared_ptr<RecordsetState> d;
    mutable DaoError m_error; // kept when the recordset is not open
};

} // namespace platform::dao
