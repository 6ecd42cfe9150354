/*
 * Builds the SQL that creates the links database from one constant array of table names and column
 * lists. TabelleLinks gives the names in array order, CreaTabellaLinks turns one name into its
 * statement, and SchemiLinks joins the two into a single schema whose statements keep that order.
 * A table added to the array therefore reaches all three functions without further change.
 */
#include "links/SchemiLinks.h"

namespace links {

namespace {

struct Tabella {
    const char* Nome;
    const char* Colonne;
};

// No table has a key or an index: rows are read in the order they were written.
const Tabella Tabelle[] = {
    {"ConfigWks", "TipoWKS SHORT, idWKS SHORT, Descrizione TEXT(100), DBPath TEXT(200), Livello SHORT, "
                  "ConfermaFirmata BIT, MK TEXT(9)"},
    {"ConnessioneSRVTRM",
     "Tipo SHORT, ServId SHORT, TermId SHORT, Connessione SHORT, Descrizione TEXT(100), DBPath TEXT(200), "
     "Livello SHORT, ConfermaFirmata BIT, MK TEXT(9), Abilitata BIT, FiltroEventi TEXT(200), A0 SHORT, "
     "A1 SHORT, A2 SHORT, A3 SHORT, Timeout SHORT, MappeLocali BIT"},
    {"SchedeETH", "Tipo TEXT(3), IdScheda SHORT, CodPeriferica SHORT, Descrizione TEXT(100), A0 SHORT, "
                  "A1 SHORT, A2 SHORT, A3 SHORT, TimeOut SHORT"},
    {"Seriale", "StopBit TEXT(10), DataBit TEXT(10), Parita TEXT(10), Baude TEXT(10), Porta SHORT, "
                "Tipo TEXT(3), IdSeriale SHORT, Descrizione TEXT(100), A0 SHORT, A1 SHORT, A2 SHORT, "
                "A3 SHORT, TimeOut SHORT, CodEprom TEXT(3)"},
    {"PerifericheTerminale", "Tipo SHORT, ServId SHORT, TermId SHORT, CodPeriferica SHORT"},
    {"PerifericheSeriale", "Tipo TEXT(3), IdSeriale SHORT, IdScheda SHORT, CodPeriferica SHORT"},
    {"ShellAttivati", "ComandiShellAttivati SHORT"},
};

} // namespace

QStringList TabelleLinks() {
    QStringList t;
    for (const Tabella& tab : Tabelle)
        t << QLatin1String(tab.Nome);
    return t;
}

// The match ignores case but the statement takes its spelling from the array, so "seriale" gives
// CREATE TABLE Seriale (...). An unknown name gives a null string.
QString CreaTabellaLinks(const QString& tabella) {
    for (const Tabella& tab : Tabelle)
        if (tabella.compare(QLatin1String(tab.Nome), Qt::CaseInsensitive) == 0)
            return QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(QLatin1String(tab.Nome), QLatin1String(tab.Colonne));
    return {};
}

QList<platform::dao::Schema> SchemiLinks() {
    platform::dao::Schema s;
    s.FileName = QLatin1String(NomeDbLinks);
    // The names come from the same array the lookup searches, so no empty statement can get into
    // the schema.
    for (const QString& t : TabelleLinks())
        s.Statements << CreaTabellaLinks(t);
    return {s};
}

} // namespace links
