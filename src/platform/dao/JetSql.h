#pragma once

// Jet SQL as the routines write it, turned into SQL that SQLite runs (and that stays close to what
// PostgreSQL accepts): [bracketed] names become "quoted" names, the bare constants TRUE / FALSE become
// Jet's -1 / 0, Jet column types become portable ones, and index names are made unique per database
// (Jet's index names belong to their table; SQLite's share one namespace with the tables).

#include <QString>
#include <QStringList>
#include <QVector>

namespace platform::dao::detail {

struct Token {
    enum Kind { Space, Comment, Word, Quoted, Bracket, String, Number, Param, Punct };
    Kind kind;
    QString text;
    bool Is(const char* word) const {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsPunct(char c) const { return kind == Punct && text.size() == 1 && text[0] == QLatin1Char(c); }
    bool IsName() const { return kind == Word || kind == Quoted || kind == Bracket; }
};

QVector<Token> Tokenize(const QString& sql);
QString Join(const QVector<Token>& tokens, qsizetype from = 0, qsizetype to = -1);

// The name a Word, "Quoted" or [Bracket] token stands for.
QString NameOf(const Token& t);
QString Quote(const QString& name);

// How a stored column behaves, from the type SQLite keeps for it.
enum class ColumnKind { Other, Text, Memo, Integer, Real, Date, Blob };
struct ColumnType {
    ColumnKind Kind = ColumnKind::Other;
    int Size = 0; // declared characters of a Text column
};
ColumnType TypeOfDeclared(const QString& declaredType);

// The SQLite name of Jet index `index` of `table`.
QString IndexName(const QString& table, const QString& index);

// Brackets to quotes and TRUE / FALSE to -1 / 0 in any statement or criteria text.
QString TranslateCommon(const QString& sql);

struct Statement {
    enum Kind { Plain, AlterColumn };
    Kind StatementKind = Plain;
    bool Ddl = false;
    QString Sql;   // Plain: what to run
    QString Table; // AlterColumn: the table, the column and its new definition
    QString Column;
    QString ColumnDef;
};
Statement TranslateStatement(const QString& jetSql);

// One column definition "name TYPE rest" of a CREATE TABLE / ADD COLUMN, in Jet types, translated.
QString TranslateColumnDefinition(const QVector<Token>& tokens);

// The pieces between the outer parentheses of a CREATE TABLE text, split at top-level commas;
// `before` receives the text up to and with the opening parenthesis.
QStringList SplitCreateTable(const QString& createSql, QString* before);

// What a SELECT reads, when it reads the rows of one table that can be updated through their rowid.
struct SelectShape {
    bool Keyed = false; // one table, no grouping, aggregates or DISTINCT
    QString Table;      // the table's name
    QString KeyedSql; // the SELECT with the rowid as its first column, in rowid order unless it orders itself
    QString FetchSql; // rowid and select list of the rows whose rowids are put in for %1
    QString From;     // "table [AS] alias", and the name that qualifies its columns
    QString Alias;
    int FetchParams = 0;     // leading parameters that the select list itself uses
    bool RowidOrder = false; // the rows come in rowid order
};
SelectShape AnalyseSelect(const QString& translatedSelect);
bool IsSelect(const QString& sql);

constexpr const char* RowidColumn = "corvel_rowid_";

} // namespace platform::dao::detail
