/*
 * Serves table-like recordsets over SQLite, mostly as a list of rowids plus a position, with row
 * values fetched in blocks when they are read. Snapshots and SELECTs that cannot be tied to the
 * rowids of one table keep their values in memory instead. OpenRecordset fills the state that the
 * Recordset methods then share; moves and finds only change the position in it, and CurrentRow
 * turns that position into values. A change runs from AddNew or Edit through SetField to Update,
 * while AddRow does an insert in one call; both end in Write. A successful write raises the
 * database's Generation, which makes recordsets on that database drop their cached rows at the
 * next read.
 */
#include "platform/dao/Dao.h"

#include "platform/dao/DaoPrivate.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace platform::dao {

using namespace detail;

namespace {

// Rows read ahead by one fetch, and so also the largest number of rowid marks put into one
// FetchSql.
constexpr int FetchBlock = 64;

// `column` is the place in s.Columns, or -1 for a field that can be read but has no table column
// to write to.
void AddField(RecordsetState& s, const QString& name, const ColumnType& type, int column) {
    s.Fields.push_back({name, type, column});
}

// Must run after the fields are complete. With fields "A" and "a", FieldIndex holds "a" for field
// 0 and FieldExact holds only "A", so a lookup of "a" misses the exact map and still lands on
// field 0.
void IndexFields(RecordsetState& s) {
    s.FieldIndex.clear();
    s.FieldExact.clear();
    for (int i = int(s.Fields.size()) - 1; i >= 0; --i) // the first of equal names wins
        s.FieldIndex.insert(s.Fields[i].Name.toLower(), i);
    // A name as stored finds the field that name finds without regard to case.
    for (int i = 0; i < s.Fields.size(); ++i)
        if (s.FieldIndex.value(s.Fields[i].Name.toLower()) == i) s.FieldExact.insert(s.Fields[i].Name, i);
}

// Tries the name as stored first, which spares lower-casing it on the usual call. Returns -1 for
// an unknown name.
int FieldOf(const RecordsetState& s, const QString& name) {
    if (const auto it = s.FieldExact.constFind(name); it != s.FieldExact.constEnd()) return *it;
    const auto it = s.FieldIndex.constFind(name.toLower());
    return it == s.FieldIndex.constEnd() ? -1 : *it;
}

// The text of the write that sets the changed columns, built once per set of columns.
const QString& WriteSql(RecordsetState& s, const QByteArray& mask, bool adding) {
    // The mask is the key: its first character keeps inserts apart from updates, and character i +
    // 1 stands for field i. For fields A, B, C the mask U010 gives UPDATE ... SET "B" = ? WHERE
    // rowid = ?. Marks follow field order, so the caller must bind its values in that order too. A
    // field marked '1' must have a column of 0 or more, which SetFieldAt and AddRow check.
    auto it = s.WriteSql.find(mask);
    if (it != s.WriteSql.end()) return *it;
    QStringList columns;
    for (int i = 0; i < s.Fields.size(); ++i)
        if (mask[i + 1] == '1') columns.push_back(Quote(s.Columns[s.Fields[i].Column].Name));
    const QString table = Quote(s.Table);
    QString sql;
    if (!adding) {
        QStringList sets;
        for (const QString& c : columns)
            sets.push_back(c + QLatin1String(" = ?"));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QLatin1String(", ")));
    } else if (columns.isEmpty()) {
        // An insert with no field set needs its own form, because SQLite does not accept empty
        // column and value lists.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    }
    return *s.WriteSql.insert(mask, sql);
}

int ColumnIndex(const QVector<ColumnInfo>& columns, const QString& name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ColumnList(const QVector<ColumnInfo>& columns) {
    QStringList names;
    for (const ColumnInfo& c : columns)
        names.push_back(Quote(c.Name));
    return names.join(QLatin1String(", "));
}

QVariantList RowValues(const QSqlQuery& q, int from, int count) {
    QVariantList row;
    row.reserve(count);
    for (int i = 0; i < count; ++i)
        row.push_back(q.value(from + i));
    return row;
}

// Reads the rowids once; later calls, and recordsets without keys, return at once. If the query
// fails, KeysLoaded stays false, so the next call tries again. The fields must already be known,
// since a snapshot's rows are read by their count.
bool LoadKeys(RecordsetState& s, DaoError* err) {
    if (!s.Keyed || s.KeysLoaded) return true;
    QSqlQuery q(s.Db->Db());
    if (!Run(q, s.KeySql, s.KeyParams, LockScope::Table, err, s.Table)) return false;
    s.Rowids.clear();
    s.Rows.clear();
    const int n = int(s.Fields.size());
    while (q.next()) {
        s.Rowids.push_back(q.value(0).toLongLong());
        if (s.Materialized) s.Rows.push_back(RowValues(q, 1, n));
    }
    s.KeysLoaded = true;
    s.Pos = 0;
    return true;
}

// Opens a whole table in rowid order. A snapshot reads its rows here, while other types only
// prepare the SQL for keys and blocks.
bool OpenTable(RecordsetState& s, const QString& table, DaoError* err) {
    if (!ColumnsOf(*s.Db, table, &s.Columns, err)) return false;
    s.Table = table;
    for (int i = 0; i < s.Columns.size(); ++i)
        AddField(s, s.Columns[i].Name, s.Columns[i].Type, i);
    s.Keyed = true;
    s.Updatable = s.Type != RecordsetType::Snapshot;
    s.Materialized = s.Type == RecordsetType::Snapshot;
    s.RowidOrder = true;
    s.From = s.Alias = Quote(table);
    const QString list = ColumnList(s.Columns);
    if (s.Materialized) {
        s.KeySql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(list, s.From);
        return LoadKeys(s, err);
    }
    // Keys are read at the first move: a table opened only to add rows costs nothing.
    s.KeySql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(s.From);
    // This arg call fills %1 and %2 and leaves %3 in the text. CurrentRow later calls arg with the
    // rowid marks, which go into the lowest marker left, here %3 and in a SELECT's FetchSql %1.
    s.FetchSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)").arg(list, s.From);
    return true;
}

bool OpenSelect(RecordsetState& s, const QString& sql, const QVariantList& params, DaoError* err) {
    const QSqlDatabase db = s.Db->Db();
    const SelectShape shape = AnalyseSelect(sql);
    QSqlQuery q(db);
    if (shape.Keyed) {
        if (!ColumnsOf(*s.Db, shape.Table, &s.Columns, err)) return false;
        s.Keyed = true;
        s.Table = shape.Table;
        s.From = shape.From;
        s.Alias = shape.Alias;
        s.RowidOrder = shape.RowidOrder;
        s.KeySql = shape.KeyedSql;
        s.KeyParams = params;
        s.FetchSql = shape.FetchSql;
        // The block fetch repeats the select list but not the rest of the SELECT's parameters, so
        // only the leading ones that the list uses are kept.
        s.FetchParams = params.mid(0, shape.FetchParams);
        s.Materialized = s.Type == RecordsetType::Snapshot;
        s.Updatable = s.Type != RecordsetType::Snapshot;
        // Runs the key query here and not through LoadKeys, because the field list has to be taken
        // from the result's record before the rows are read.
        if (!Run(q, s.KeySql, params, LockScope::Table, err, s.Table)) return false;
        const QSqlRecord rec = q.record();
        // Column 0 is the rowid added to the SELECT, so the caller's fields start at 1.
        for (int i = 1; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            const bool fromTable =
                f.tableName().isEmpty() || f.tableName().compare(s.Table, Qt::CaseInsensitive) == 0;
            const int column = fromTable ? ColumnIndex(s.Columns, f.name()) : -1;
            AddField(s, f.name(), column >= 0 ? s.Columns[column].Type : ColumnType{}, column);
        }
        const int n = int(s.Fields.size());
        while (q.next()) {
            s.Rowids.push_back(q.value(0).toLongLong());
            if (s.Materialized) s.Rows.push_back(RowValues(q, 1, n));
        }
        s.KeysLoaded = true;
        return true;
    }
    // Rows of several tables, or computed ones: read once, never written.
    s.Materialized = true;
    if (!Run(q, sql, params, LockScope::Table, err)) return false;
    const QSqlRecord rec = q.record();
    // Column types are looked up once per source table. The result of the lookup is not checked: a
    // field whose column is not found keeps the default type Other, and the recordset still opens.
    QHash<QString, QVector<ColumnInfo>> tables;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ColumnType type;
        if (!f.tableName().isEmpty()) {
            auto it = tables.find(f.tableName());
            if (it == tables.end()) {
                QVector<ColumnInfo> cols;
                DaoError ignored;
                ColumnsOf(*s.Db, f.tableName(), &cols, &ignored);
                it = tables.insert(f.tableName(), cols);
            }
            const int c = ColumnIndex(*it, f.name());
            if (c >= 0) type = (*it)[c].Type;
        }
        AddField(s, f.name(), type, -1);
    }
    while (q.next())
        s.Rows.push_back(RowValues(q, 0, rec.count()));
    return true;
}

// The stored values of the current row.
const QVariantList* CurrentRow(RecordsetState& s, DaoError* err) {
    // Pos may rest at -1 or at Count(), before the first and after the last row, where there is
    // nothing to return.
    if (s.Count() == 0 || s.Pos < 0 || s.Pos >= s.Count()) {
        *err = MakeError(ErrNoCurrentRecord);
        return nullptr;
    }
    if (s.CurrentDeleted) {
        *err = MakeError(ErrRecordDeleted);
        return nullptr;
    }
    // The pointer returned leads into Rows or Cache, so it holds only until these change; callers
    // copy what they need before doing anything else.
    if (s.Materialized) return &s.Rows[s.Pos];
    // Generation moves with writes made through this same database object, which the data version
    // check below is not relied on to notice.
    if (s.CacheGeneration != s.Db->Generation) {
        s.Cache.clear();
        s.CacheGeneration = s.Db->Generation;
    }
    const qint64 rowid = s.Rowids[s.Pos];
    auto it = s.Cache.constFind(rowid);
    // A cached row is checked against the data version once per stay on a row; LeaveRow clears the
    // flag. Repeated reads of the fields of one row therefore cost no further query.
    if (it != s.Cache.constEnd() && !s.CacheChecked) {
        qint64 version = 0;
        if (!DataVersion(*s.Db, &version, err)) return nullptr;
        s.CacheChecked = true;
        if (version != s.CacheDataVersion) {
            s.Cache.clear();
            it = s.Cache.constEnd();
        }
    }
    if (it == s.Cache.constEnd()) {
        qint64 version = 0;
        if (!DataVersion(*s.Db, &version, err)) return nullptr;
        if (version != s.CacheDataVersion) s.Cache.clear(); // rows read before another station's commit
        // The version was read before the rows. If a commit falls between the two, the older
        // number is kept and the next check drops the block, instead of taking old rows for new
        // ones.
        s.CacheDataVersion = version;
        s.CacheChecked = true;
        // The block ahead in the direction of travel, so a walk costs one read per block.
        const int from = s.Backward ? qMax(0, s.Pos - FetchBlock + 1) : s.Pos;
        // Going backward from Pos 100 the block is rows 37 to 100. From Pos 10 it starts at 0 and
        // runs to 63, or to the last row if there are fewer.
        const int to = qMin(s.Count(), from + FetchBlock);
        // Parameters are bound by position: those of the select list stand before the rowids in
        // the text, so they go first.
        QVariantList params = s.FetchParams;
        QStringList marks;
        for (int i = from; i < to; ++i) {
            params.push_back(s.Rowids[i]);
            marks.push_back(QStringLiteral("?"));
        }
        QSqlQuery q(s.Db->Db());
        if (!Run(q, s.FetchSql.arg(marks.join(QLatin1String(", "))), params, LockScope::Record, err, s.Table))
            return nullptr;
        const int n = int(s.Fields.size());
        while (q.next())
            s.Cache.insert(q.value(0).toLongLong(), RowValues(q, 1, n));
        // A rowid that the fetch did not return is cached as an empty list. That is the mark for a
        // deleted row, tested below, and it saves asking for the same missing row again.
        for (int i = from; i < to; ++i)
            if (!s.Cache.contains(s.Rowids[i])) s.Cache.insert(s.Rowids[i], {});
        it = s.Cache.constFind(rowid);
    }
    if (it->isEmpty()) {
        *err = MakeError(ErrRecordDeleted);
        return nullptr;
    }
    return &*it;
}

// Called when the position changes. A pending edit or new row is dropped here without being saved.
void LeaveRow(RecordsetState& s) {
    s.EditMode = RecordsetState::Mode::Browse;
    s.CurrentDeleted = false;
    s.CacheChecked = false;
}

// Rows of a materialized recordset from `start` that meet the criteria, judged by SQLite on their values.
bool FindInRows(RecordsetState& s, const QString& criteria, const QVariantList& values, int start, int* found,
                DaoError* err) {
    *found = -1;
    const int n = int(s.Fields.size());
    QStringList names, typed;
    QSet<QString> seen;
    for (int i = 0; i < n; ++i) {
        // Column names in the WITH clause have to differ for criteria to refer to them. A second
        // "ID" at index 2 becomes "ID_3", so plain ID in the criteria means the first one.
        QString name = s.Fields[i].Name;
        if (seen.contains(name.toLower())) name += QStringLiteral("_%1").arg(i + 1);
        seen.insert(name.toLower());
        names.push_back(Quote(name));
        // Text compares without regard to case, as in the tables.
        typed.push_back(QStringLiteral("%1 COLLATE NOCASE AS %1").arg(Quote(name)));
    }
    // Keeps the bound row values near 400 per statement, as SQLite limits their number. With 9
    // fields a row takes 10 marks and a batch is 40 rows; very wide rows still go one at a time.
    const int batch = qMax(1, 400 / (n + 1));
    QString rowMarks = QStringLiteral("(?");
    for (int i = 0; i < n; ++i)
        rowMarks += QLatin1String(", ?");
    rowMarks += QLatin1Char(')');
    QSqlQuery q(s.Db->Db());
    for (int b = start; b < s.Rows.size(); b += batch) {
        const int m = qMin(batch, int(s.Rows.size()) - b);
        QStringList marks;
        QVariantList params;
        for (int r = b; r < b + m; ++r) {
            marks.push_back(rowMarks);
            // The row's index travels with its values as corvel_n, so the query's answer is
            // directly a position in Rows.
            params.push_back(r);
            params += s.Rows[r];
        }
        // The caller's values come after the rows because the criteria stand after the VALUES list
        // in the text.
        params += values;
        const QString sql =
            QStringLiteral("WITH corvel_r0(corvel_n%1%2) AS (VALUES %3), corvel_r AS (SELECT corvel_n%1%4 "
                           "FROM corvel_r0) "
                           "SELECT corvel_n FROM corvel_r WHERE (%5) ORDER BY corvel_n LIMIT 1")
                .arg(n > 0 ? QStringLiteral(", ") : QString(), names.join(QLatin1String(", ")),
                     marks.join(QLatin1String(", ")), typed.join(QLatin1String(", ")), criteria);
        if (!Run(q, sql, params, LockScope::Record, err)) return false;
        // Batches run in row order and each query asks for its lowest index, so the first hit is
        // the first match overall.
        if (q.next()) {
            *found = q.value(0).toInt();
            return true;
        }
    }
    return true;
}

// Keyed rows from `start` that meet the criteria in the table as it is now.
bool FindInTable(RecordsetState& s, const QString& criteria, const QVariantList& values, int start,
                 int* found, DaoError* err) {
    *found = -1;
    // Returning true with *found at -1 means no match; false is kept for a query that failed.
    QSqlQuery q(s.Db->Db());
    if (s.RowidOrder) {
        // Step through the table in rowid order; a few misses (rows this recordset does not hold) are
        // allowed.
        qint64 lower = start > 0 ? s.Rowids[start - 1] : std::numeric_limits<qint64>::min();
        const QString sql =
            QStringLiteral("SELECT %1.rowid FROM %2 WHERE %1.rowid > ? AND (%3) ORDER BY %1.rowid LIMIT 1")
                .arg(s.Alias, s.From, criteria);
        // Take Rowids 3, 7, 9 with start 1, so lower is 3. If the table has since gained a
        // matching row 5, the query gives 5, lower_bound stops at 7, and the search goes on above
        // 5. The next query can then return 7, at index 1. After eight such misses the full query
        // below takes over.
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (!Run(q, sql, QVariantList{lower} + values, LockScope::Record, err, s.Table)) return false;
            if (!q.next()) return true;
            const qint64 rowid = q.value(0).toLongLong();
            const auto it = std::lower_bound(s.Rowids.begin() + start, s.Rowids.end(), rowid);
            if (it != s.Rowids.end() && *it == rowid) {
                *found = int(it - s.Rowids.begin());
                return true;
            }
            lower = rowid;
        }
    }
    if (!Run(q, QStringLiteral("SELECT %1.rowid FROM %2 WHERE (%3)").arg(s.Alias, s.From, criteria), values,
             LockScope::Record, err, s.Table))
        return false;
    // Here the recordset's order may differ from the table's, so the matching rowids are collected
    // first and then Rowids is walked to find the earliest one in the recordset's own order.
    QSet<qint64> matches;
    while (q.next())
        matches.insert(q.value(0).toLongLong());
    for (int i = start; i < s.Rowids.size(); ++i)
        if (matches.contains(s.Rowids[i])) {
            *found = i;
            return true;
        }
    return true;
}

} // namespace

// A failed open returns a recordset without state: IsOpen() is false, and the error can be read
// from it as well as from the database.
Recordset Database::OpenRecordset(const QString& tableOrSelect, RecordsetType type,
                                  const QVariantList& params) {
    Recordset rs;
    if (!Usable()) {
        rs.m_error = LastError();
        return rs;
    }
    auto s = std::make_shared<RecordsetState>();
    s->Db = d;
    s->Type = type;
    const QString sql = TranslateCommon(tableOrSelect).trimmed();
    DaoError err;
    bool ok = false;
    if (IsSelect(sql)) {
        ok = OpenSelect(*s, sql, params, &err);
    } else {
        // Text that is not a SELECT names a table. [Order Details] arrives here as "Order Details"
        // in quotes, and its token gives back the bare name, which the table lookup needs.
        const QVector<Token> tokens = Tokenize(sql);
        QString table = sql;
        for (const Token& t : tokens)
            if (t.IsName()) {
                table = NameOf(t);
                break;
            }
        ok = OpenTable(*s, table, &err);
    }
    if (!ok) {
        SetError(err);
        rs.m_error = err;
        return rs;
    }
    IndexFields(*s);
    s->Open = true;
    rs.d = s;
    SetError({});
    return rs;
}

Recordset::Recordset() = default;

// Errors are kept in the shared state once there is one and in the object itself before that.
// LastError reads by the same rule.
void Recordset::SetError(const DaoError& e) const {
    DaoError& mio = d ? d->Error : m_error;
    // Clearing a clear error is most calls: no text to assign.
    if (!e.Number && !mio.Number && e.Description.isEmpty() && mio.Description.isEmpty()) return;
    mio = e;
}

bool Recordset::Ready() const {
    if (d && d->Open && d->Db && d->Db->Open) return true;
    SetError(MakeError(ErrObjectClosed, QStringLiteral("recordset not open")));
    return false;
}

bool Recordset::Loaded() const {
    if (!Ready()) return false;
    DaoError err;
    if (!LoadKeys(*d, &err)) {
        SetError(err);
        return false;
    }
    return true;
}

bool Recordset::Writable() const {
    if (!Ready()) return false;
    if (d->Updatable && !d->Db->ReadOnly) return true;
    SetError(MakeError(ErrReadOnly, d->Table));
    return false;
}

bool Recordset::IsOpen() const {
    return d && d->Open && d->Db && d->Db->Open;
}

// A closed recordset, or one whose keys cannot be read, reports true, so a loop that runs until
// Eof() ends instead of spinning.
bool Recordset::Eof() const {
    if (!IsOpen() || !LoadKeysQuietly()) return true;
    return d->Count() == 0 || d->Pos >= d->Count();
}

bool Recordset::Bof() const {
    if (!IsOpen() || !LoadKeysQuietly()) return true;
    return d->Count() == 0 || d->Pos < 0;
}

// The keys are read in full on first use, so this is the whole count and not just the rows visited
// so far.
int Recordset::RecordCount() const {
    if (!IsOpen() || !LoadKeysQuietly()) return 0;
    return d->Count();
}

bool Recordset::LoadKeysQuietly() const {
    if (d->KeysLoaded || !d->Keyed) return true;
    DaoError err;
    if (LoadKeys(*d, &err)) return true;
    SetError(err);
    return false;
}

// The position ranges from -1 to Count(). With 3 rows, MoveNext from Pos 2 succeeds and rests at
// 3, where Eof() is true; one more MoveNext fails with ErrNoCurrentRecord.
bool Recordset::Move(int to) {
    if (!Loaded()) return false;
    RecordsetState& s = *d;
    const int n = s.Count();
    int target = 0;
    switch (to) {
    case 0:
        target = 0;
        break;
    case 1:
        target = n - 1;
        break;
    case 2: // next
        if (s.Pos >= n) {
            SetError(MakeError(ErrNoCurrentRecord));
            return false;
        }
        target = s.CurrentDeleted ? s.Pos : s.Pos + 1; // the deleted row's place now holds the next row
        break;
    default: // previous
        if (s.Pos < 0) {
            SetError(MakeError(ErrNoCurrentRecord));
            return false;
        }
        target = s.Pos - 1;
        break;
    }
    if (n == 0) {
        SetError(MakeError(ErrNoCurrentRecord));
        return false;
    }
    // Reached only once the move is certain, so a refused move leaves a pending edit as it was.
    LeaveRow(s);
    // MoveLast counts as backward too: the rows worth reading ahead from the end are those before
    // it.
    s.Backward = to == 1 || to == 3;
    s.Pos = qBound(-1, target, n);
    SetError({});
    return true;
}

bool Recordset::MoveFirst() {
    return Move(0);
}
bool Recordset::MoveLast() {
    return Move(1);
}
bool Recordset::MoveNext() {
    return Move(2);
}
bool Recordset::MovePrevious() {
    return Move(3);
}

// Searches from index `start`. Position and pending edit change only when a row is found; on no
// match or an error they stay, and NoMatch() is true.
bool Recordset::Find(const QString& criteria, const QVariantList& values, int start) {
    if (!Loaded()) return false;
    RecordsetState& s = *d;
    s.NoMatch = true;
    int found = -1;
    DaoError err;
    const QString sql = TranslateCommon(criteria);
    const bool ok = start >= s.Count() || (s.Keyed ? FindInTable(s, sql, values, start, &found, &err)
                                                   : FindInRows(s, sql, values, start, &found, &err));
    if (!ok) {
        SetError(err);
        return false;
    }
    SetError({});
    if (found < 0) return false; // no match is not an error: NoMatch() tells, the current record stays
    LeaveRow(s);
    s.Pos = found;
    s.NoMatch = false;
    return true;
}

bool Recordset::FindFirst(const QString& criteria, const QVariantList& values) {
    return Find(criteria, values, 0);
}

bool Recordset::FindNext(const QString& criteria, const QVariantList& values) {
    if (!Loaded()) return false;
    // From Pos 4 the search starts at 5. If that row was deleted it starts at 4, since the next
    // row has moved into its place.
    const int start = d->Pos < 0 ? 0 : d->CurrentDeleted ? d->Pos : d->Pos + 1;
    return Find(criteria, values, start);
}

bool Recordset::NoMatch() const {
    return !d || d->NoMatch;
}

// Does not need the keys, so adding rows to a table never forces its rowids to be read.
bool Recordset::AddNew() {
    if (!Writable()) return false;
    RecordsetState& s = *d;
    s.EditMode = RecordsetState::Mode::Adding;
    // In place: a writer adding rows one after another allocates nothing here.
    s.Buffer.resize(s.Fields.size());
    s.Changed.resize(s.Fields.size());
    for (int i = 0; i < s.Fields.size(); ++i) {
        // Defaults can be read through Field() but are not marked as changed. The INSERT leaves
        // those columns out, and the table's own definition supplies their values.
        s.Buffer[i] = s.Fields[i].Column >= 0 ? s.Columns[s.Fields[i].Column].Default : QVariant();
        s.Changed[i] = false;
    }
    SetError({});
    return true;
}

bool Recordset::Edit() {
    if (!Loaded() || !Writable()) return false;
    RecordsetState& s = *d;
    // An edit or new row still pending is given up here, even if reading the current row then
    // fails.
    s.EditMode = RecordsetState::Mode::Browse;
    if (!s.Materialized && s.Pos >= 0 && s.Pos < s.Count())
        s.Cache.remove(s.Rowids[s.Pos]); // edit the row as it is now
    DaoError err;
    const QVariantList* row = CurrentRow(s, &err);
    if (!row) {
        SetError(err);
        return false;
    }
    s.Buffer = *row;
    s.Changed = QVector<bool>(s.Fields.size(), false);
    s.EditMode = RecordsetState::Mode::Editing;
    SetError({});
    return true;
}

bool Recordset::Update() {
    if (!Ready()) return false;
    RecordsetState& s = *d;
    if (s.EditMode == RecordsetState::Mode::Browse) {
        SetError(MakeError(ErrNoEdit));
        return false;
    }
    const bool adding = s.EditMode == RecordsetState::Mode::Adding;
    QVariantList& values = s.Values;
    // Collects just the changed values in field order, the order in which WriteSql places its
    // marks. The extra place reserved is for the rowid that Write appends to an update.
    values.clear();
    values.reserve(s.Fields.size() + 1);
    // The columns set ('1' set, '0' not; 'I' insert, 'U' update): a writer setting the same ones
    // row after row finds its statement again without building or looking up its text.
    s.Mask.resize(s.Fields.size() + 1);
    s.Mask[0] = adding ? 'I' : 'U';
    for (int i = 0; i < s.Fields.size(); ++i) {
        if (s.Changed[i]) values.push_back(s.Buffer[i]);
        s.Mask[i + 1] = s.Changed[i] ? '1' : '0';
    }
    return Write(adding);
}

// Adds one row, with values[k] going to field places[k], without using the edit buffer. With n of
// 0 it inserts a row of defaults.
bool Recordset::AddRow(const int* places, const QVariant* values, int n) {
    if (!Ready()) return false;
    RecordsetState& s = *d;
    // The mask records which fields are set but not their order, so the values can be bound as
    // they come only if the places strictly rise. Places 0, 2, 5 take the short way; 2, 0 or 1, 1
    // do not.
    bool ascending = true;
    for (int k = 0; ascending && k < n; ++k)
        ascending = places[k] >= 0 && places[k] < s.Fields.size() && (k == 0 || places[k] > places[k - 1]);
    if (!ascending) {
        // Repeated or unknown places: as the calls one by one would go, errors and all.
        bool ok = AddNew();
        for (int k = 0; ok && k < n; ++k)
            ok = SetField(places[k], values[k]);
        ok = ok && Update();
        if (!ok && s.EditMode != RecordsetState::Mode::Browse) s.EditMode = RecordsetState::Mode::Browse;
        return ok;
    }
    if (!Writable()) return false;
    s.EditMode = RecordsetState::Mode::Browse; // no row is left pending, whatever happens
    s.Values.clear();
    s.Values.reserve(n);
    s.Mask.fill('0', s.Fields.size() + 1);
    s.Mask[0] = 'I';
    DaoError err;
    for (int k = 0; k < n; ++k) {
        const FieldInfo& f = s.Fields[places[k]];
        if (f.Column < 0) {
            SetError(MakeError(ErrFieldNotUpdatable, f.Name));
            return false;
        }
        s.Values.emplace_back(); // converted in place
        if (!ToColumn(f.Type, values[k], &s.Values.back(), &err)) {
            err.Description = f.Name + QLatin1String(": ") + err.Description;
            SetError(err);
            return false;
        }
        s.Mask[places[k] + 1] = '1';
    }
    return Write(true);
}

// Expects Values and Mask to describe the same fields, as Update and AddRow leave them.
bool Recordset::Write(bool adding) {
    RecordsetState& s = *d;
    QVariantList& values = s.Values;
    DaoError err;
    if (GuastoScrittura(s.Db->Path, &err)) {
        SetError(err); // the pending row stays, as after any failed write
        return false;
    }
    // An edit that set nothing runs no SQL and counts as done.
    if (!adding && values.isEmpty()) {
        ++s.Db->Generation;
        s.EditMode = RecordsetState::Mode::Browse;
        SetError({});
        return true;
    }
    // The rowid goes last, to match the WHERE mark at the end of the UPDATE. Update rebuilds
    // Values on each call, so a retry does not append it twice.
    if (!adding) values.push_back(s.Rowids[s.Pos]);
    PreparedWrite* w = nullptr;
    // LastWrite is a plain pointer to a statement obtained from the database object, so it may be
    // used again only while StatementsEpoch is unchanged and the same columns are set. If
    // preparing failed it is null, and the next write prepares again.
    if (s.LastWrite && s.LastWriteEpoch == s.Db->StatementsEpoch && s.LastMask == s.Mask) {
        w = s.LastWrite;
    } else {
        w = s.Db->Prepared(WriteSql(s, s.Mask, adding), LockScope::Record, &err, s.Table);
        s.LastWrite = w;
        s.LastMask = s.Mask;
        s.LastWriteEpoch = s.Db->StatementsEpoch;
    }
    qint64 rowid = 0;
    int changed = 0;
    // On failure a new row stays pending, so a locked table can be tried again.
    if (!w || !w->Run(values, LockScope::Record, &err, s.Table, &rowid, &changed)) {
        SetError(err);
        return false;
    }
    if (adding) {
        // When the keys are not loaded yet there is nothing to append to: the first read of them
        // will include the new row.
        if (s.KeysLoaded) {
            // A new row joins the end; the record that was current stays current.
            const bool atEnd = s.Pos >= s.Count();
            s.Rowids.push_back(rowid);
            // With Pos 3 of 3 rows, the count becomes 4 and Pos follows to 4. Left at 3, a
            // recordset at its end would suddenly stand on the new row.
            if (atEnd) s.Pos = s.Count();
        }
    } else if (changed == 0) {
        // The UPDATE ran but no row had that rowid. Trying again could not help, so unlike other
        // failed writes this one ends the edit.
        s.EditMode = RecordsetState::Mode::Browse;
        SetError(MakeError(ErrRecordDeleted, s.Table));
        return false;
    }
    // This recordset's own cache is dropped as well, so the next read shows the row as the
    // database stored it.
    ++s.Db->Generation;
    s.EditMode = RecordsetState::Mode::Browse;
    SetError({});
    return true;
}

// Only the mode changes. The position was not moved by AddNew or Edit, so the earlier current
// record shows again.
bool Recordset::CancelUpdate() {
    if (!Ready()) return false;
    if (d->EditMode == RecordsetState::Mode::Browse) {
        SetError(MakeError(ErrNoEdit));
        return false;
    }
    d->EditMode = RecordsetState::Mode::Browse;
    SetError({});
    return true;
}

bool Recordset::Delete() {
    if (!Loaded() || !Writable()) return false;
    RecordsetState& s = *d;
    s.EditMode = RecordsetState::Mode::Browse;
    if (s.Count() == 0 || s.Pos < 0 || s.Pos >= s.Count()) {
        SetError(MakeError(ErrNoCurrentRecord));
        return false;
    }
    if (s.CurrentDeleted) {
        SetError(MakeError(ErrRecordDeleted));
        return false;
    }
    DaoError err;
    PreparedWrite* w = nullptr;
    // The steps run in order and stop at the first failure, so Rowids is changed only after the
    // DELETE has succeeded.
    const bool ok = !GuastoScrittura(s.Db->Path, &err) &&
                    (w = s.Db->Prepared(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quote(s.Table)),
                                        LockScope::Record, &err, s.Table)) &&
                    w->Run({s.Rowids[s.Pos]}, LockScope::Record, &err, s.Table);
    if (!ok) {
        SetError(err);
        return false;
    }
    // The record stays current but deleted until the next move.
    s.Rowids.remove(s.Pos);
    // Deleting at Pos 1 of 3, 7, 9 leaves 3, 9, with Pos 1 now on 9. The flag keeps that row from
    // being read as the current one, and makes MoveNext stay at 1 instead of skipping it.
    s.CurrentDeleted = true;
    ++s.Db->Generation;
    SetError({});
    return true;
}

QVariant Recordset::Field(const QString& name) const {
    if (!Ready()) return {};
    RecordsetState& s = *d;
    const int i = FieldOf(s, name);
    if (i < 0) {
        SetError(MakeError(ErrUnknownColumn, name));
        return {};
    }
    QVariant raw;
    // While a row is being added or edited, values come from the buffer without touching the
    // database, so a field just set reads back before Update.
    if (s.EditMode != RecordsetState::Mode::Browse) {
        raw = s.Buffer[i];
    } else {
        if (!Loaded()) return {};
        DaoError err;
        const QVariantList* row = CurrentRow(s, &err);
        if (!row) {
            SetError(err);
            return {};
        }
        raw = (*row)[i];
    }
    SetError({});
    return FromStored(s.Fields[i].Type, raw);
}

// Also true when the field is unknown or there is no current row; LastError() tells these cases
// from a stored null.
bool Recordset::IsNull(const QString& name) const {
    const QVariant v = Field(name);
    return !v.isValid() || v.isNull();
}

// The index serves SetField(int) and AddRow, and stays valid while the recordset is open, because
// the field list is fixed at opening.
int Recordset::FieldIndex(const QString& name) const {
    if (!Ready()) return -1;
    const int i = FieldOf(*d, name);
    SetError(i < 0 ? MakeError(ErrUnknownColumn, name) : DaoError{});
    return i;
}

bool Recordset::SetField(const QString& name, const QVariant& value) {
    if (!Ready()) return false;
    const int i = FieldOf(*d, name);
    if (i < 0) {
        SetError(MakeError(ErrUnknownColumn, name));
        return false;
    }
    return SetFieldAt(i, name, value);
}

bool Recordset::SetField(int i, const QVariant& value) {
    if (!Ready()) return false;
    if (i < 0 || i >= d->Fields.size()) {
        SetError(MakeError(ErrUnknownColumn, QString::number(i)));
        return false;
    }
    return SetFieldAt(i, d->Fields[i].Name, value);
}

bool Recordset::SetFieldAt(int i, const QString& name, const QVariant& value) {
    RecordsetState& s = *d;
    if (s.EditMode == RecordsetState::Mode::Browse) {
        SetError(MakeError(ErrNoEdit));
        return false;
    }
    if (s.Fields[i].Column < 0) {
        SetError(MakeError(ErrFieldNotUpdatable, name));
        return false;
    }
    QVariant stored;
    DaoError err;
    // Converts into a local first, so a value that does not fit the column leaves the buffer and
    // its changed mark as they were.
    if (!ToColumn(s.Fields[i].Type, value, &stored, &err)) {
        err.Description = name + QLatin1String(": ") + err.Description;
        SetError(err);
        return false;
    }
    s.Buffer[i] = stored;
    s.Changed[i] = true;
    SetError({});
    return true;
}

// Still answers after Close(), which leaves the field list in place.
QStringList Recordset::FieldNames() const {
    QStringList names;
    if (d)
        for (const FieldInfo& f : d->Fields)
            names.push_back(f.Name);
    return names;
}

// Drops the hold on the database and the row data, and a pending row is lost. The state object
// itself stays, so later calls find it closed and can still record their error there.
void Recordset::Close() {
    if (!d) return;
    d->Open = false;
    d->Db.reset();
    d->Rowids.clear();
    d->Rows.clear();
    d->Cache.clear();
    d->Buffer.clear();
    d->Error = {};
}

const DaoError& Recordset::LastError() const {
    return d ? d->Error : m_error;
}

} // namespace platform::dao
