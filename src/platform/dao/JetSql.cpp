/*
 * Rewrites SQL written for Jet into SQL for SQLite, and works out when the rows of a SELECT can be
 * addressed by rowid. Text is cut into tokens, tested by position through a Cursor that passes
 * over spaces and comments, and put together again with Join, so string literals and comments are
 * not mistaken for keywords. TranslateStatement applies TranslateCommon first and then reshapes
 * CREATE, ALTER and DROP, handing column definitions to TranslateColumnDefinition. TypeOfDeclared
 * goes the other way, from a declared type to a column kind. AnalyseSelect takes SELECT text that
 * is already translated. The functions share no changing state, so the order of calls matters only
 * where one takes another's result.
 */
#include "platform/dao/JetSql.h"

#include <QSet>

namespace platform::dao::detail {
namespace {

bool IsWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// A digit or $ continues a word but cannot begin one: A$1 is one word, while 2abc gives the number
// 2 and the word abc.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The significant tokens (no spaces or comments) of a statement, by their index in the full list.
QVector<qsizetype> Significant(const QVector<Token>& tokens) {
    QVector<qsizetype> out;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != Token::Space && tokens[i].kind != Token::Comment) out.push_back(i);
    return out;
}

// Answer for positions outside the statement, so the parsers can look ahead, as with c[k + 3],
// without checking the length first. It is static because a reference to it is returned.
const Token& EmptyToken() {
    static const Token empty{Token::Space, QString()};
    return empty;
}

// Counts only the significant tokens from 0 for the grammar tests, while Pos leads back to the
// full list for cutting out text. It keeps a reference to the list, which must outlive the cursor
// and stay unchanged, or the stored indexes no longer fit.
struct Cursor {
    const QVector<Token>& tokens;
    QVector<qsizetype> sig;
    explicit Cursor(const QVector<Token>& t) : tokens(t), sig(Significant(t)) {}
    const Token& operator[](qsizetype k) const {
        return k >= 0 && k < sig.size() ? tokens[sig[k]] : EmptyToken();
    }
    // For "a b" the full list is a, space, b, so Pos(1) is 2. Past the end it gives the list's
    // size, which makes a Join or mid from there empty. Unlike operator[], it does not check for a
    // negative k.
    qsizetype Pos(qsizetype k) const { return k < sig.size() ? sig[k] : tokens.size(); }
    qsizetype Count() const { return sig.size(); }
};

bool IsConstraintStart(const Token& t) {
    return t.Is("CONSTRAINT") || t.Is("PRIMARY") || t.Is("UNIQUE") || t.Is("CHECK") || t.Is("FOREIGN");
}

bool OneOf(const QString& word, std::initializer_list<const char*> list) {
    for (const char* w : list)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Trims again after each semicolon, so "SELECT 1 ; ;" comes back as "SELECT 1".
QString StripTrailingSemicolon(QString sql) {
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.left(sql.size() - 1).trimmed();
    return sql;
}

// Removes "[CONSTRAINT name] PRIMARY KEY" from the constraints of a COUNTER column, which becomes the key
// itself.
QVector<Token> WithoutPrimaryKey(const QVector<Token>& rest) {
    Cursor c(rest);
    for (qsizetype k = 0; k < c.Count(); ++k) {
        if (c[k].Is("PRIMARY") && c[k + 1].Is("KEY")) {
            qsizetype from = k;
            // The constraint's name stands between CONSTRAINT and PRIMARY and must go with them.
            // In NOT NULL CONSTRAINT pk PRIMARY KEY, PRIMARY is at k = 4, so the cut starts at 2
            // and NOT NULL stays.
            if (k >= 2 && c[k - 2].Is("CONSTRAINT")) from = k - 2;
            QVector<Token> out = rest.mid(0, c.Pos(from));
            out += rest.mid(c.Pos(k + 2));
            return out;
        }
    }
    return rest;
}

} // namespace

QVector<Token> Tokenize(const QString& s) {
    QVector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        const QChar c = s[i];
        Token::Kind kind = Token::Punct;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            kind = Token::Space;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            kind = Token::Comment;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(s[i] == QLatin1Char('*') && s[i + 1] == QLatin1Char('/')))
                ++i;
            i = qMin(n, i + 2);
            kind = Token::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is part of the content, so 'it''s' is one token. The
                    // doubling stays in the token's text; NameOf undoes it for names.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == QLatin1Char('\'') ? Token::String : Token::Quoted;
        } else if (c == QLatin1Char('[')) {
            while (i < n && s[i] != QLatin1Char(']'))
                ++i;
            i = qMin(n, i + 1);
            kind = Token::Bracket;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                // Looks ahead with j and moves i only when digits follow the e: 1e-5 is one
                // number, while 1em gives the number 1 and the word em.
                qsizetype j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            kind = Token::Number;
        } else if (IsWordStart(c)) {
            while (i < n && IsWordChar(s[i]))
                ++i;
            kind = Token::Word;
        } else if (c == QLatin1Char('?')) {
            ++i;
            kind = Token::Param;
        } else {
            // Two-character operators are tried first, so that <= is not cut into < and =.
            // Anything else that no branch above took becomes a token of one character.
            static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("<>"), QStringLiteral("!="),
                                                QStringLiteral("||"), QStringLiteral("==")};
            i += (i + 1 < n && twoChar.contains(s.mid(i, 2))) ? 2 : 1;
        }
        out.push_back({kind, s.mid(start, i - start)});
    }
    return out;
}

// A negative or too large `to` means up to the end of the list. When `from` is not below `to` the
// result is empty, which callers use when Pos has run past the last token.
QString Join(const QVector<Token>& tokens, qsizetype from, qsizetype to) {
    if (to < 0 || to > tokens.size()) to = tokens.size();
    QString out;
    for (qsizetype i = from; i < to; ++i)
        out += tokens[i].text;
    return out;
}

// Gives the bare name behind any of the spellings: [On Line] becomes On Line, and "a""b" becomes
// a"b. Brackets have no doubling to undo, and other tokens return their text as written.
QString NameOf(const Token& t) {
    if (t.kind == Token::Bracket) return t.text.mid(1, t.text.size() - 2);
    if (t.kind == Token::Quoted) {
        const QChar q = t.text[0];
        QString inner = t.text.mid(1, t.text.size() - 2);
        return inner.replace(QString(2, q), QString(q));
    }
    return t.text;
}

// Expects a bare name, as NameOf returns it; a name already in quotes would have them doubled and
// made part of the name. a"b becomes "a""b".
QString Quote(const QString& name) {
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Recognises the types TranslateColumnDefinition writes, among others. Some distinctions are lost
// on the way: Yes/No columns, declared SMALLINT, come back as Integer, and currency, declared
// NUMERIC(19,4), as Real. A type that matches no test keeps the kind ColumnType starts with.
ColumnType TypeOfDeclared(const QString& declaredType) {
    const QString t = declaredType.trimmed().toUpper();
    ColumnType out;
    int size = 0;
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open > 0) {
        const qsizetype close = t.indexOf(QLatin1Char(')'), open);
        // Takes the first value in the parentheses, 19 for NUMERIC(19,4). Text that is not a
        // number gives 0.
        size = t.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")) ||
        t.contains(QLatin1String("CLOB"))) {
        // The size alone separates the two: VARCHAR(50) is Text of size 50, while plain TEXT, as
        // written for a memo, has size 0 and is Memo.
        out.Kind = size > 0 ? ColumnKind::Text : ColumnKind::Memo;
        out.Size = size;
    } else if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATE")) ||
               t.startsWith(QLatin1String("TIME"))) {
        out.Kind = ColumnKind::Date;
    } else if (t.contains(QLatin1String("INT"))) {
        out.Kind = ColumnKind::Integer;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) ||
               t.contains(QLatin1String("FLOA")) || t.startsWith(QLatin1String("NUMERIC")) ||
               t.startsWith(QLatin1String("DECIMAL"))) {
        out.Kind = ColumnKind::Real;
    } else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA"))) {
        out.Kind = ColumnKind::Blob;
    }
    return out;
}

// SQLite keeps index names unique across the whole database, while in Jet they belong to their
// table, so two tables may each have a PrimaryKey. The table's name keeps them apart:
// Links$PrimaryKey. Creating and dropping an index must both build the name here, or the drop
// would not find it.
QString IndexName(const QString& table, const QString& index) {
    return table + QLatin1Char('$') + index;
}

// Jet's True is -1, not 1, and stored values are compared with it: WHERE [On Line] = TRUE becomes
// WHERE "On Line" = -1. Applying it to its own result changes nothing, since neither brackets nor
// the two words are left.
QString TranslateCommon(const QString& sql) {
    QVector<Token> tokens = Tokenize(sql);
    for (Token& t : tokens) {
        if (t.kind == Token::Bracket) {
            t.text = Quote(NameOf(t));
            t.kind = Token::Quoted;
        } else if (t.Is("TRUE")) {
            t.text = QStringLiteral("-1");
            t.kind = Token::Number;
        } else if (t.Is("FALSE")) {
            t.text = QStringLiteral("0");
            t.kind = Token::Number;
        }
    }
    return Join(tokens);
}

// Expects one column: name, type, optional size, then constraints. The type is replaced, the size
// is used only for text, and the constraints follow as they were, except that a COUNTER loses its
// own PRIMARY KEY. A name without a type is returned quoted and alone.
QString TranslateColumnDefinition(const QVector<Token>& tokens) {
    Cursor c(tokens);
    if (c.Count() == 0) return Join(tokens).trimmed();
    const QString name = Quote(NameOf(c[0]));
    if (c.Count() == 1) return name;
    QString type = c[1].text.toUpper();
    qsizetype k = 2;
    QList<int> args;
    if (c[k].IsPunct('(')) {
        ++k;
        // Keeps the numbers and passes over commas, so (10, 2) gives 10 and 2. Afterwards k stands
        // on the first token behind the closing parenthesis, where the constraints begin.
        while (k < c.Count() && !c[k].IsPunct(')')) {
            if (c[k].kind == Token::Number) args.push_back(c[k].text.toInt());
            ++k;
        }
        ++k;
    }
    if (c[1].kind != Token::Word) // not a type name: leave it to the engine
        return name + QLatin1Char(' ') + Join(tokens, c.Pos(1)).trimmed();
    // PRECISION belongs to the type. Left in the rest, it would be written twice, as DOUBLE
    // PRECISION PRECISION.
    if (OneOf(type, {"DOUBLE"}) && c[k].Is("PRECISION")) ++k;
    // A copy, because the COUNTER case replaces it; `rest` holds it by reference and so gives the
    // text after that change.
    QVector<Token> restTokens = tokens.mid(c.Pos(k));
    auto rest = [&restTokens]() {
        const QString r = Join(restTokens).trimmed();
        return r.isEmpty() ? QString() : QLatin1Char(' ') + r;
    };

    if (OneOf(type,
              {"TEXT", "CHAR", "VARCHAR", "CHARACTER", "ALPHANUMERIC", "STRING", "NCHAR", "NVARCHAR"})) {
        // Jet's TEXT without a size holds 255 characters.
        const int size = args.isEmpty() || args[0] <= 0 ? 255 : args[0];
        // SQLite does not enforce the length in VARCHAR(n), so the CHECK does; Null passes it.
        // NOCASE makes comparisons ignore the case of ASCII letters. [Nome] TEXT(50) NOT NULL
        // becomes "Nome" VARCHAR(50) COLLATE NOCASE NOT NULL CHECK (length("Nome") <= 50).
        return QStringLiteral("%1 VARCHAR(%2) COLLATE NOCASE%3 CHECK (length(%1) <= %2)")
            .arg(name)
            .arg(size)
            .arg(rest());
    }
    if (OneOf(type, {"MEMO", "NOTE", "LONGTEXT", "LONGCHAR", "NTEXT"}))
        return name + QLatin1String(" TEXT COLLATE NOCASE") + rest();
    if (OneOf(type, {"SHORT", "SMALLINT", "INTEGER2", "BYTE", "INTEGER1", "TINYINT"}))
        return name + QLatin1String(" SMALLINT") + rest();
    if (OneOf(type, {"INTEGER", "INT", "LONG", "INTEGER4"})) return name + QLatin1String(" INTEGER") + rest();
    if (OneOf(type, {"COUNTER", "AUTOINCREMENT", "IDENTITY"})) {
        // The new type already says PRIMARY KEY, and SQLite refuses a second one in the same
        // table. It also accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY
        // KEY, so no other integer type will do here.
        restTokens = WithoutPrimaryKey(restTokens);
        return name + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT") + rest();
    }
    // Jet's Yes/No is never Null: a new row and a newly added column hold No.
    if (OneOf(type, {"BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOLEAN"}))
        return name + QLatin1String(" SMALLINT NOT NULL DEFAULT 0") + rest();
    if (OneOf(type, {"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"}))
        return name + QLatin1String(" REAL") + rest();
    if (OneOf(type, {"DOUBLE", "FLOAT", "FLOAT8", "IEEEDOUBLE", "NUMBER"}))
        return name + QLatin1String(" DOUBLE PRECISION") + rest();
    if (OneOf(type, {"CURRENCY", "MONEY"})) return name + QLatin1String(" NUMERIC(19,4)") + rest();
    if (OneOf(type, {"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return name + QLatin1String(" TIMESTAMP") + rest();
    if (OneOf(type, {"BINARY", "VARBINARY", "LONGBINARY", "OLEOBJECT", "GENERAL", "IMAGE"}))
        return name + QLatin1String(" BLOB") + rest();
    // A type in none of the lists goes through with its arguments, which is why the text is taken
    // from the type on and not from `restTokens`: DECIMAL(10,2) keeps its (10,2).
    return name + QLatin1Char(' ') + Join(tokens, c.Pos(1)).trimmed();
}

// Cuts the list at the commas outside inner parentheses: (A INTEGER, B DECIMAL(10,2), UNIQUE (A,
// B)) gives three pieces. `before` receives the text up to and including the first parenthesis;
// without a parenthesis the result is empty and `before` is not written. What follows the closing
// parenthesis is not returned.
QStringList SplitCreateTable(const QString& createSql, QString* before) {
    const QVector<Token> tokens = Tokenize(createSql);
    QStringList pieces;
    qsizetype open = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].IsPunct('(')) {
            open = i;
            break;
        }
    if (open < 0) return pieces;
    if (before) *before = Join(tokens, 0, open + 1);
    int depth = 0;
    qsizetype pieceStart = open + 1;
    for (qsizetype i = open + 1; i < tokens.size(); ++i) {
        if (tokens[i].IsPunct('(')) {
            ++depth;
        } else if (tokens[i].IsPunct(')')) {
            // At depth 0 this parenthesis closes the list itself, so it ends the last piece, which
            // no comma follows.
            if (depth == 0) {
                pieces.push_back(Join(tokens, pieceStart, i).trimmed());
                break;
            }
            --depth;
        } else if (tokens[i].IsPunct(',') && depth == 0) {
            pieces.push_back(Join(tokens, pieceStart, i).trimmed());
            pieceStart = i + 1;
        }
    }
    return pieces;
}

// A statement that fits none of the forms below keeps the text TranslateCommon gave it. Ddl is set
// for CREATE, ALTER TABLE and DROP even when their text is not reshaped.
Statement TranslateStatement(const QString& jetSql) {
    Statement st;
    st.Sql = StripTrailingSemicolon(TranslateCommon(jetSql));
    // Tokens come from the translated text, not from `jetSql`, because the pieces cut out below go
    // straight into the result.
    const QVector<Token> tokens = Tokenize(st.Sql);
    const Cursor c(tokens);
    auto from = [&](qsizetype k) { return Join(tokens, c.Pos(k)).trimmed(); };

    if (c[0].Is("CREATE")) {
        st.Ddl = true;
        qsizetype k = 1;
        bool unique = false;
        if (c[1].Is("UNIQUE")) {
            unique = true;
            k = 2;
        }
        // k is the place of INDEX, 1 or, after UNIQUE, 2. The index name, ON and the table follow
        // it in that order, and the rest is the column list.
        if (c[k].Is("INDEX") && c[k + 2].Is("ON") && c[k + 3].IsName()) {
            const QString index = NameOf(c[k + 1]);
            const QString table = NameOf(c[k + 3]);
            QString columns = from(k + 4);
            // Jet's "WITH PRIMARY" makes the index the key: here a unique index.
            const QVector<Token> colTokens = Tokenize(columns);
            const Cursor cc(colTokens);
            for (qsizetype j = 0; j + 1 < cc.Count(); ++j)
                if (cc[j].Is("WITH") && cc[j + 1].Is("PRIMARY") && j + 2 == cc.Count()) {
                    unique = true;
                    columns = Join(colTokens, 0, cc.Pos(j)).trimmed();
                }
            // CREATE INDEX PrimaryKey ON Links (ID) WITH PRIMARY ends as CREATE UNIQUE INDEX
            // "Links$PrimaryKey" ON "Links" (ID).
            st.Sql = QStringLiteral("CREATE %1INDEX %2 ON %3 %4")
                         .arg(unique ? QStringLiteral("UNIQUE ") : QString(), Quote(IndexName(table, index)),
                              Quote(table), columns);
            return st;
        }
        if (c[1].Is("TABLE") && c[2].IsName() && c[3].IsPunct('(')) {
            QStringList defs;
            for (const QString& piece : SplitCreateTable(st.Sql, nullptr)) {
                const QVector<Token> pt = Tokenize(piece);
                const Cursor pc(pt);
                if (pc.Count() == 0) continue;
                // A table constraint must not be taken for a column: PRIMARY KEY (A, B) would be
                // read as a column named PRIMARY of type KEY.
                defs.push_back(IsConstraintStart(pc[0]) ? piece : TranslateColumnDefinition(pt));
            }
            st.Sql = QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(Quote(NameOf(c[2])), defs.join(QLatin1String(", ")));
            return st;
        }
        return st;
    }
    if (c[0].Is("ALTER") && c[1].Is("TABLE") && c[2].IsName()) {
        st.Ddl = true;
        const QString table = NameOf(c[2]);
        // Place of the column's name when the optional word COLUMN is left out, as in ALTER TABLE
        // T ADD C; with COLUMN it moves to 5. Adding or dropping a constraint returns before any
        // reshaping.
        qsizetype k = 4;
        if (c[3].Is("ADD")) {
            if (c[4].Is("COLUMN"))
                k = 5;
            else if (IsConstraintStart(c[4]))
                return st;
            st.Sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                         .arg(Quote(table), TranslateColumnDefinition(tokens.mid(c.Pos(k))));
        } else if (c[3].Is("DROP")) {
            if (c[4].Is("COLUMN"))
                k = 5;
            else if (c[4].Is("CONSTRAINT"))
                return st;
            st.Sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Quote(table), Quote(NameOf(c[k])));
        } else if (c[3].Is("ALTER")) {
            if (c[4].Is("COLUMN")) k = 5;
            // SQLite has no statement that changes a column's type in place, so the parts are
            // handed over separately and the caller has to look at StatementKind before running
            // Sql. Column is the bare name, while ColumnDef is the full new definition and begins
            // with the quoted name.
            st.StatementKind = Statement::AlterColumn;
            st.Table = table;
            st.Column = NameOf(c[k]);
            st.ColumnDef = TranslateColumnDefinition(tokens.mid(c.Pos(k)));
        }
        return st;
    }
    // DROP INDEX PrimaryKey ON Links becomes DROP INDEX "Links$PrimaryKey", since SQLite's form
    // has no ON. Other drops keep their text.
    if (c[0].Is("DROP")) {
        st.Ddl = true;
        if (c[1].Is("INDEX") && c[3].Is("ON") && c[4].IsName())
            st.Sql = QStringLiteral("DROP INDEX %1").arg(Quote(IndexName(NameOf(c[4]), NameOf(c[2]))));
    }
    return st;
}

// Looks at the first significant token, so a comment or spaces before SELECT do not matter.
bool IsSelect(const QString& sql) {
    const QVector<Token> tokens = Tokenize(sql);
    const Cursor c(tokens);
    return c[0].Is("SELECT");
}

// Accepts a SELECT when each result row comes from one row of a single table, and then builds two
// queries: KeyedSql runs the selection with the rowid in front, and FetchSql reads the same
// columns for given rowids. Whatever does not fit returns early, without setting Keyed.
SelectShape AnalyseSelect(const QString& translatedSelect) {
    SelectShape shape;
    const QString sql = StripTrailingSemicolon(translatedSelect);
    const QVector<Token> tokens = Tokenize(sql);
    const Cursor c(tokens);
    if (!c[0].Is("SELECT")) return shape;
    qsizetype listStart = c[1].Is("ALL") ? 2 : 1;
    // DISTINCT merges rows, so a result row would have no single rowid to stand for it.
    if (c[listStart].Is("DISTINCT") || c[listStart].Is("DISTINCTROW") || c[listStart].Is("TOP")) return shape;

    // Depth of every significant token, and the top-level FROM.
    QVector<int> depth(c.Count());
    int d = 0;
    qsizetype fromK = -1;
    for (qsizetype k = 0; k < c.Count(); ++k) {
        // Lowered before the depth is noted and raised after it, so both parentheses carry the
        // depth outside them: ( a ) gives 0, 1, 0. A FROM inside a subselect is deeper than 0 and
        // is not taken for the main one.
        if (c[k].IsPunct(')')) --d;
        depth[k] = d;
        if (c[k].IsPunct('(')) ++d;
        if (d == 0 && fromK < 0 && c[k].Is("FROM")) fromK = k;
    }
    if (fromK < 0) return shape;
    int params = 0;
    for (qsizetype k = listStart; k < fromK; ++k) {
        // FetchSql repeats the column list but not the WHERE, so it needs the values of these
        // parameters and not of the later ones.
        if (c[k].kind == Token::Param) ++params;
        // An aggregate folds many rows into one. Depth is not looked at, so an aggregate inside a
        // subselect of the list also refuses the statement.
        if (c[k].kind == Token::Word && c[k + 1].IsPunct('(') &&
            OneOf(c[k].text, {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL", "GROUP_CONCAT", "STDEV", "VAR"}))
            return shape;
    }
    const qsizetype tableK = fromK + 1;
    if (!c[tableK].IsName()) return shape;
    static const std::initializer_list<const char*> clauseWords = {
        "WHERE", "ORDER", "GROUP", "HAVING", "LIMIT",   "UNION", "EXCEPT", "INTERSECT", "INNER", "LEFT",
        "RIGHT", "FULL",  "OUTER", "CROSS",  "NATURAL", "JOIN",  "WINDOW", "ON",        "USING"};
    qsizetype next = tableK + 1;
    // The alias keeps its spelling, quotes included, because it is put into SQL as it is;
    // shape.Table gets the bare name.
    QString alias = c[tableK].text;
    if (c[next].Is("AS") && c[next + 1].IsName()) {
        alias = c[next + 1].text;
        next += 2;
    } else if (c[next].IsName() && !(c[next].kind == Token::Word && OneOf(c[next].text, clauseWords))) {
        alias = c[next].text;
        next += 1;
    }
    qsizetype orderK = -1, limitK = -1;
    for (qsizetype k = next; k < c.Count(); ++k) {
        // An ORDER BY or LIMIT inside a subselect says nothing about the outer rows.
        if (depth[k] != 0) continue;
        const Token& t = c[k];
        // Commas and joins right after the table are refused below; these make rows that are not the table's.
        if (t.kind == Token::Word &&
            OneOf(t.text, {"GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT", "WINDOW"}))
            return shape;
        if (t.Is("ORDER") && orderK < 0) orderK = k;
        if (t.Is("LIMIT") && limitK < 0) limitK = k;
    }
    // Only these clauses, or the end, may follow the table. A comma, a join, or the point in
    // main.Links is refused here.
    if (next < c.Count() && !(c[next].Is("WHERE") || c[next].Is("ORDER") || c[next].Is("LIMIT")))
        return shape;

    shape.Keyed = true;
    shape.Table = NameOf(c[tableK]);
    shape.Alias = alias;
    shape.From = Join(tokens, c.Pos(tableK), c.Pos(next - 1) + 1).trimmed();
    shape.FetchParams = params;
    shape.RowidOrder = orderK < 0;
    const QString list = Join(tokens, c.Pos(listStart), c.Pos(fromK)).trimmed();
    QString tail = Join(tokens, c.Pos(fromK)).trimmed();
    if (orderK < 0) {
        // Without an order of its own the SELECT gets rowid order, which RowidOrder promises. It
        // has to stand before LIMIT: FROM Links LIMIT 5 becomes FROM Links ORDER BY Links.rowid
        // LIMIT 5.
        const QString order = QStringLiteral(" ORDER BY %1.rowid").arg(alias);
        if (limitK >= 0)
            tail = (Join(tokens, c.Pos(fromK), c.Pos(limitK)).trimmed() + order + QLatin1Char(' ') +
                    Join(tokens, c.Pos(limitK)).trimmed());
        else
            tail += order;
    }
    // All the values go in with one call to arg, so a %1 inside the statement, as in LIKE '%1', is
    // not taken for a place to fill.
    shape.KeyedSql =
        QStringLiteral("SELECT %1.rowid AS %2, %3 %4").arg(alias, QLatin1String(RowidColumn), list, tail);
    // Three values are given for four places, so %4 stays in the text as the place for the rowids.
    // The rows come back in no promised order, as this query has no ORDER BY.
    shape.FetchSql =
        QStringLiteral("SELECT %1.rowid, %2 FROM %3 WHERE %1.rowid IN (%4)").arg(alias, list, shape.From);
    return shape;
}

} // namespace platform::dao::detail
