/*
 * Converts values between Qt types and their stored form, and runs statements and nested
 * transactions on an open connection. Copies of a Database share one DatabaseState, which holds
 * the connection, the error, the transaction depth and the prepared writes; a handle without a
 * state keeps its error in itself. Statements and transactions pass through Usable first and leave
 * their outcome for LastError. Changes raise Generation, by which cached rows are known to be
 * stale. Prepared writes must be dropped after schema changes and before the connection closes.
 */
#include "platform/dao/Dao.h"

#include "platform/dao/DaoPrivate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <mutex>

namespace platform::dao {

using namespace detail;

// ---- values ----

namespace detail {
namespace {

// Holds no fraction of a second, so milliseconds are lost on storing. The fixed width makes text
// order the same as time order.
const QString IsoFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Jet's day zero: a time without a date is stored on it.
const QDate JetDayZero(1899, 12, 30);

bool ParseNumber(const QString& text, double* out) {
    bool ok = false;
    const QString t = text.trimmed();
    *out = t.toDouble(&ok);
    if (!ok) *out = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(*out);
}

// "H:mm", "HH:mm", "H:mm:ss" or "HH:mm:ss", read by hand: the form of every event row's time.
bool ParseTimeText(QStringView t, QTime* out) {
    const auto cifra = [&t](qsizetype i) {
        return t[i] >= u'0' && t[i] <= u'9' ? t[i].unicode() - u'0' : -1;
    };
    // The place of the first colon gives the hour's width, and the length must then fit: "9:05"
    // has h = 1 and 4 characters, "09:05:30" has h = 2 and 8. This length check also keeps a
    // fourth field from being written past the end of v.
    const qsizetype h = t.size() >= 2 && t[1] == u':' ? 1 : 2;
    if (t.size() != h + 3 && t.size() != h + 6) return false;
    int v[3] = {0, 0, 0};
    // Runs one step past the last character, so the end of the text closes the last field just as
    // a colon does.
    for (qsizetype i = 0, campo = 0, inizio = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == u':') {
            if (i - inizio != (campo == 0 ? h : 2) || campo > 2) return false;
            ++campo, inizio = i + 1;
            continue;
        }
        const int c = cifra(i);
        if (c < 0) return false;
        v[campo] = v[campo] * 10 + c;
    }
    // The digits alone would let 24:00 or 12:60 through; QTime refuses them.
    const QTime tm(v[0], v[1], v[2]);
    if (!tm.isValid()) return false;
    *out = tm;
    return true;
}

// Tries ISO first, then day-first date and time, then a date alone (midnight), then a time alone
// (on day zero). Slashed dates are read day first: "03/04/2024" is 3 April. Returns an invalid
// QDateTime when no format fits.
QDateTime ParseDateText(const QString& text) {
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid()) return dt;
    static const char* dateTimes[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy H:mm:ss",
                                      "dd-MM-yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss"};
    for (const char* f : dateTimes) {
        dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    static const char* dates[] = {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "dd.MM.yyyy"};
    for (const char* f : dates) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    static const char* times[] = {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"};
    for (const char* f : times) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) return QDateTime(JetDayZero, tm);
    }
    return {};
}

// Fills exactly n places from the right, padding with zeros, and moves p past them: 7 in two
// places gives "07". Callers must pass a non-negative v that fits, since higher digits are
// dropped.
void Cifre(QChar*& p, int v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10)
        p[i] = QLatin1Char(char('0' + v % 10));
    p += n;
}

// "yyyy-MM-ddTHH:mm:ss" written by hand: a QDateTime would look up the time zone for every value.
QString IsoText(const QDate& d, const QTime& t) {
    // The last one made: rows written together mostly carry the same date. One per thread: the
    // storage writer binds dates too.
    thread_local QDate ultimaData;
    thread_local QTime ultimaOra;
    thread_local QString ultimo;
    // The null check matters before the first text is made: an invalid date and time would equal
    // the default-made ones and return an empty result as if it were cached.
    if (d == ultimaData && t == ultimaOra && !ultimo.isNull()) return ultimo;
    int anno = 0, mese = 0, giorno = 0;
    d.getDate(&anno, &mese, &giorno); // once: each of year(), month(), day() works the calendar out
    // Years that do not fit four digits, and invalid values, are left to QDateTime.
    if (!d.isValid() || !t.isValid() || anno < 1 || anno > 9999) return QDateTime(d, t).toString(IsoFormat);
    // 14 digits and 5 separators. The characters start uninitialized, so every one of the 19 must
    // be written below.
    QString s(19, Qt::Uninitialized);
    QChar* p = s.data();
    Cifre(p, anno, 4);
    *p++ = QLatin1Char('-');
    Cifre(p, mese, 2);
    *p++ = QLatin1Char('-');
    Cifre(p, giorno, 2);
    *p++ = QLatin1Char('T');
    Cifre(p, t.hour(), 2);
    *p++ = QLatin1Char(':');
    Cifre(p, t.minute(), 2);
    *p++ = QLatin1Char(':');
    Cifre(p, t.second(), 2);
    ultimaData = d, ultimaOra = t, ultimo = s;
    return s;
}

} // namespace

// Gives the form in which a value is stored when no column type is known. Types without a case of
// their own pass unchanged.
QVariant ToStored(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        // The stored text names no zone, so other times are made local first: 12:00 UTC is stored
        // as 14:00 where local time is two hours ahead.
        if (dt.timeSpec() != Qt::LocalTime) dt = dt.toLocalTime();
        return dt.toString(IsoFormat);
    }
    case QMetaType::QDate:
        return IsoText(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return IsoText(JetDayZero, v.toTime());
    default:
        return v;
    }
}

QVariant FromStored(const ColumnType& type, const QVariant& raw) {
    if (!raw.isValid() || raw.isNull()) return {};
    if (type.Kind == ColumnKind::Date && raw.typeId() == QMetaType::QString) {
        const QDateTime dt = QDateTime::fromString(raw.toString(), Qt::ISODate);
        // Text in a date column that is not a date is handed back as it is, rather than turned
        // into Null.
        return dt.isValid() ? QVariant(dt) : raw;
    }
    if (raw.typeId() == QMetaType::LongLong) {
        const qlonglong i = raw.toLongLong();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
    }
    return raw;
}

// Null is accepted for any type here. Inside the switch, a break means the value cannot be
// converted and leads to the type mismatch at the end; each success returns directly.
bool ToColumn(const ColumnType& type, const QVariant& v, QVariant* out, DaoError* err) {
    if (!v.isValid() || v.isNull()) {
        *out = QVariant();
        return true;
    }
    const int id = v.typeId();
    const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
    switch (type.Kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        // Other types take their stored form first, so true becomes "-1" and a date its ISO text,
        // and the size limit is checked on that text.
        const QString text = id == QMetaType::QString ? v.toString() : ToStored(v).toString();
        if (type.Kind == ColumnKind::Text && text.size() > type.Size) {
            *err = MakeError(ErrFieldTooSmall,
                             QStringLiteral("%1 characters, room for %2").arg(text.size()).arg(type.Size));
            return false;
        }
        *out = text;
        return true;
    }
    case ColumnKind::Date: {
        if (id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime) {
            *out = ToStored(v);
            return true;
        }
        if (isText) {
            // The plain time form is tried before ParseDateText, which would go through its date
            // formats before reaching the times.
            if (QTime tm; ParseTimeText(QStringView(v.toString()).trimmed(), &tm)) {
                *out = IsoText(JetDayZero, tm);
                return true;
            }
            const QDateTime dt = ParseDateText(v.toString());
            if (!dt.isValid()) break;
            *out = dt.toString(IsoFormat);
            return true;
        }
        // 1.5 becomes 1899-12-31T12:00:00. Rounding to milliseconds absorbs the binary error of
        // the fraction, which the cut to whole seconds could otherwise turn into a second less.
        bool ok = false;
        const double days = v.toDouble(&ok); // Jet's serial date: days since day zero
        if (!ok || !std::isfinite(days)) break;
        *out = QDateTime(JetDayZero, QTime(0, 0))
                   .addMSecs(qint64(std::llround(days * 86400000.0)))
                   .toString(IsoFormat);
        return true;
    }
    case ColumnKind::Integer:
    case ColumnKind::Real: {
        // Must come before the general conversion, where true would become 1 instead of -1.
        if (id == QMetaType::Bool) {
            *out = v.toBool() ? -1 : 0;
            return true;
        }
        if (type.Kind == ColumnKind::Integer && id == QMetaType::Int) {
            *out = qlonglong(v.toInt()); // without the general conversion toLongLong takes from an int
            return true;
        }
        if (type.Kind == ColumnKind::Integer &&
            (id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Short)) {
            *out = v.toLongLong();
            return true;
        }
        double d = 0;
        if (isText) {
            bool ok = false;
            // Whole numbers are read as integers first, because a double would lose digits above
            // 2^53. This holds for Real columns too, which then receive an integer value.
            const qlonglong i = v.toString().trimmed().toLongLong(&ok);
            if (ok) {
                *out = i;
                return true;
            }
            if (!ParseNumber(v.toString(), &d)) break;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) break;
        }
        // Halves are rounded away from zero: 2.5 is stored as 3 and -2.5 as -3.
        if (type.Kind == ColumnKind::Integer)
            *out = qlonglong(std::llround(d));
        else
            *out = d;
        return true;
    }
    default:
        *out = ToStored(v);
        return true;
    }
    *err = MakeError(ErrTypeMismatch, v.toString());
    return false;
}

} // namespace detail

// ---- database ----

detail::PreparedWrite* DatabaseState::Prepared(const QString& sql, LockScope scope, DaoError* err,
                                               const QString& object) {
    // The returned pointer belongs to Statements and dies with ForgetStatements. A caller that
    // keeps it must compare StatementsEpoch before using it again.
    if (const auto it = Statements.constFind(sql); it != Statements.constEnd()) return it->get();
    constexpr int MaxStatements = 64; // writes of a few tables and column sets; more is no steady use
    // Emptied before the new statement goes in, so the one returned survives; pointers given out
    // earlier do not.
    if (Statements.size() >= MaxStatements) ForgetStatements();
    if (!Handle) Handle = detail::NativeHandle(Db());
    if (!Handle) {
        *err = MakeError(ErrGeneric, object);
        return nullptr;
    }
    std::shared_ptr<detail::PreparedWrite> w = detail::PrepareWrite(Handle, sql, scope, err, object);
    if (!w) return nullptr;
    Statements.insert(sql, w);
    return w.get();
}

void DatabaseState::ForgetStatements() {
    Statements.clear();
    // Tells recordsets holding a pointer to their last write that it no longer exists.
    ++StatementsEpoch;
}

// Does nothing on a second call, so the destructor may follow an explicit Close. Queries and
// statements go first, since they would keep the SQLite connection in use.
void DatabaseState::Close() {
    if (!Open) return;
    VersionQuery.reset();
    SchemaQuery.reset();
    ForgetStatements();
    Handle = nullptr;
    Columns.clear();
    ColumnsSchema = -1;
    {
        // The block ends this QSqlDatabase copy before removeDatabase, which requires that no copy
        // of the connection is left.
        QSqlDatabase db = Db();
        db.close(); // rolls back a transaction still pending, as Jet does
    }
    QSqlDatabase::removeDatabase(Connection);
    Open = false;
    Depth = 0;
}

Database::Database() = default;

bool Database::Usable() {
    if (d && d->Open) return true;
    SetError(MakeError(ErrObjectClosed, QStringLiteral("database not open")));
    return false;
}

// With a state the error is shared by all copies of the handle; without one it stays in this
// handle.
void Database::SetError(const DaoError& e) {
    (d ? d->Error : m_error) = e;
}

Database Database::Open(const QString& path, bool readOnly) {
    Database db;
    const QString resolved = ResolveFileName(path);
    const QFileInfo fi(resolved);
    if (path.isEmpty()) {
        db.m_error = MakeError(ErrFileNotFound, path);
        return db;
    }
    // The folder is checked before the file, so a missing folder gives ErrBadPath and only a
    // missing file in an existing folder gives ErrFileNotFound.
    if (!QFileInfo(fi.absolutePath()).isDir()) {
        db.m_error = MakeError(ErrBadPath, fi.absolutePath());
        return db;
    }
    if (!fi.isFile()) {
        db.m_error = MakeError(ErrFileNotFound, path);
        return db;
    }
    static std::atomic<quint64> counter{0}; // connections are opened on the writer's thread too
    auto state = std::make_shared<DatabaseState>();
    // QtSql finds connections by name across the whole process, so each needs its own. Create
    // counts separately from 1 and therefore uses another prefix.
    state->Connection = QStringLiteral("corvel-db-%1").arg(++counter);
    state->Path = resolved;
    state->ReadOnly = readOnly;
    DaoError err;
    if (!OpenConnection(state->Connection, resolved, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite,
                        &err)) {
        db.m_error = err;
        return db;
    }
    state->Open = true;
    db.d = state;
    return db;
}

Database Database::Create(const QString& path) {
    Database db;
    const QFileInfo fi(path);
    if (path.isEmpty() || !QFileInfo(fi.absolutePath()).isDir()) {
        db.m_error = MakeError(ErrBadPath, fi.absolutePath());
        return db;
    }
    // Looks for the name without regard to case, so "Links.mdb" is not created beside an existing
    // "links.mdb".
    if (QFileInfo::exists(ResolveFileName(path))) {
        db.m_error = MakeError(ErrDatabaseExists, path);
        return db;
    }
    static std::atomic<quint64> counter{0};
    auto state = std::make_shared<DatabaseState>();
    state->Connection = QStringLiteral("corvel-new-%1").arg(++counter);
    state->Path = path;
    DaoError err;
    // SQLite takes the empty file as an empty database; its journals get the file's mode.
    if (!CreateOwnerOnlyFile(path, &err)) {
        db.m_error = err;
        return db;
    }
    if (!OpenConnection(state->Connection, path, OpenMode::Create, &err)) {
        // The empty file was made just above; left behind, it would make the next attempt fail
        // with ErrDatabaseExists.
        QFile::remove(path);
        db.m_error = err;
        return db;
    }
    state->Open = true;
    db.d = state;
    return db;
}

bool Database::IsOpen() const {
    return d && d->Open;
}

QString Database::Path() const {
    return d ? d->Path : QString();
}

bool Database::Execute(const QString& sql, const QVariantList& params) {
    if (!Usable()) return false;
    const Statement st = TranslateStatement(sql);
    const QSqlDatabase db = d->Db();
    DaoError err;
    bool ok = false;
    // Reset before running, so a failed statement or a column change reports 0 rows.
    d->Affected = 0;
    if (GuastoScrittura(d->Path, &err)) {
        ok = false;
    } else if (st.StatementKind == Statement::AlterColumn) {
        ok = AlterColumn(db, st, &err);
    } else {
        QSqlQuery q(db);
        ok = Run(q, st.Sql, params, st.Ddl ? LockScope::Table : LockScope::Record, &err);
        // The driver gives -1 when it has no count, which is reported as 0.
        if (ok) d->Affected = qMax(0, q.numRowsAffected());
    }
    if (ok) ++d->Generation;
    // Done even when the schema change failed, and after the query above has gone out of scope.
    if (st.Ddl || st.StatementKind == Statement::AlterColumn) d->ForgetStatements();
    SetError(ok ? DaoError{} : err);
    return ok;
}

int Database::RecordsAffected() const {
    return d ? d->Affected : 0;
}

bool Database::TableExists(const QString& table) const {
    if (!d || !d->Open) return false;
    bool exists = false;
    DaoError err;
    const bool ok = detail::TableExists(d->Db(), table, &exists, &err);
    // A failed inquiry also returns false; LastError tells it from a table that is really absent.
    d->Error = ok ? DaoError{} : err;
    return exists;
}

bool Database::PrimeRigheDiscendenti(const QString& tabella, const QStringList& chiavi, const QString& where,
                                     const QVariantList& params, int quante, QVector<qint64>& rowids,
                                     bool& tutte) {
    // Cleared before any check, so a call that fails early does not leave the caller with the
    // previous result.
    rowids.clear();
    tutte = false;
    if (!Usable()) return false;
    // The native handle is fetched at first need and kept in the state, where Prepared uses it
    // too.
    if (!d->Handle) d->Handle = detail::NativeHandle(d->Db());
    DaoError err = d->Handle ? DaoError{} : MakeError(ErrGeneric, d->Path);
    const bool ok = d->Handle && detail::PrimeDiscendenti(d->Handle, tabella, chiavi, TranslateCommon(where),
                                                          params, quante, rowids, tutte, &err);
    SetError(ok ? DaoError{} : err);
    return ok;
}

bool Database::BeginTrans() {
    return Begin(false);
}

bool Database::BeginTransDifferita() {
    return Begin(true);
}

// Only the outermost level is a real transaction; deeper ones are savepoints named after the depth
// they start from. Three calls give BEGIN, corvel_t1 and corvel_t2. `differita` has no effect on
// the nested levels.
bool Database::Begin(bool differita) {
    if (!Usable()) return false;
    const QString sql = d->Depth != 0 ? QStringLiteral("SAVEPOINT corvel_t%1").arg(d->Depth)
                        : differita   ? QStringLiteral("BEGIN")
                                      : BeginTransactionSql(d->ReadOnly);
    QSqlQuery q(d->Db());
    DaoError err;
    const bool ok = Run(q, sql, {}, LockScope::Record, &err);
    if (ok) ++d->Depth;
    SetError(ok ? DaoError{} : err);
    return ok;
}

bool Database::CommitTrans() {
    if (!Usable()) return false;
    if (d->Depth == 0) {
        SetError(MakeError(ErrNoTransaction));
        return false;
    }
    // Begin named the savepoint before raising Depth, hence the minus one: at depth 3 this
    // releases corvel_t2.
    const QString sql =
        d->Depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE corvel_t%1").arg(d->Depth - 1);
    QSqlQuery q(d->Db());
    DaoError err;
    // A commit that finds readers still busy fails and leaves the transaction open, to be tried again.
    const bool guasto = d->Depth == 1 && GuastoScrittura(d->Path, &err);
    // The simulated fault applies to the outermost commit only. On failure Depth stays as it was,
    // so the caller can commit again or roll back.
    const bool ok = !guasto && Run(q, sql, {}, LockScope::Record, &err);
    if (ok) --d->Depth;
    ++d->Generation;
    SetError(ok ? DaoError{} : err);
    return ok;
}

bool Database::Rollback() {
    if (!Usable()) return false;
    if (d->Depth == 0) {
        SetError(MakeError(ErrNoTransaction));
        return false;
    }
    QSqlQuery q(d->Db());
    DaoError err;
    bool ok = false;
    if (d->Depth == 1) {
        ok = Run(q, QStringLiteral("ROLLBACK"), {}, LockScope::Record, &err);
    } else {
        const QString name = QStringLiteral("corvel_t%1").arg(d->Depth - 1);
        // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it, so
        // SQLite's nesting matches Depth again.
        ok = Run(q, QStringLiteral("ROLLBACK TO ") + name, {}, LockScope::Record, &err) &&
             Run(q, QStringLiteral("RELEASE ") + name, {}, LockScope::Record, &err);
    }
    // Lowered whatever the outcome, unlike in CommitTrans.
    --d->Depth;
    // Rows cached during the transaction may hold values that have just been undone.
    ++d->Generation;
    SetError(ok ? DaoError{} : err);
    return ok;
}

void Database::Close() {
    // The state is closed but not released, so every copy of the handle becomes closed and Path
    // still answers.
    if (d) d->Close();
    SetError({});
}

const DaoError& Database::LastError() const {
    return d ? d->Error : m_error;
}

// ---- files ----

bool CopyDatabase(const QString& from, const QString& to, DaoError* err) {
    // `err` may be null, so the error is gathered here and copied out only when asked for.
    DaoError e;
    const bool ok = CopyDatabaseFile(from, to, false, &e);
    if (err) *err = e;
    return ok;
}

bool CompactDatabase(const QString& from, const QString& to, DaoError* err) {
    DaoError e;
    // Takes the same path as CopyDatabase, with the flag that asks for a compacted copy.
    const bool ok = CopyDatabaseFile(from, to, true, &e);
    if (err) *err = e;
    return ok;
}

// An exact match wins; otherwise the first entry in name order that differs only by case. Only the
// last part of the path is matched this way, and the folder part is returned as given:
// "data/Links.mdb" can become "data/links.mdb".
QString ResolveFileName(const QString& path) {
    const QFileInfo fi(path);
    if (path.isEmpty() || fi.exists()) return path;
    const QDir dir = fi.dir();
    if (!dir.exists()) return path;
    const QString name = fi.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return path.left(path.size() - name.size()) + e;
    return path;
}

namespace {
// Set by a test on the main thread, read by every commit, the storage writer's too.
std::atomic<bool> guastoImpostato{false};
// Guards the path and the error below. The atomic flag lets the usual case, with no fault set,
// skip the lock and the path comparison.
std::mutex muGuasto;
QString fileGuasto; // absolute path of the file with a write fault, empty when none
DaoError erroreGuasto;
} // namespace

void ImpostaGuastoScrittura(const QString& path, const DaoError& errore) {
    const std::lock_guard<std::mutex> lock(muGuasto);
    fileGuasto = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    erroreGuasto = errore ? errore : MakeError(ErrGeneric, QStringLiteral("database or disk is full"));
    guastoImpostato = !fileGuasto.isEmpty();
}

bool detail::GuastoScrittura(const QString& path, DaoError* err) {
    // The path is tested again under the lock, since the fault may be taken away between this line
    // and the next.
    if (!guastoImpostato) return false;
    const std::lock_guard<std::mutex> lock(muGuasto);
    if (fileGuasto.isEmpty() || QFileInfo(path).absoluteFilePath() != fileGuasto) return false;
    *err = erroreGuasto;
    return true;
}

} // namespace platform::dao
