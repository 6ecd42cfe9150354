#pragma once
// Written reports: one row of table "Verbali" of Reports.mdb per report an operator writes on an
// acknowledged alarm; their search by date, time and panel, their list a page of 50 at a time,
// and the printout of one.
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace archive {

platform::dao::Schema SchemaReports(); // "Reports.mdb" of the data folder

struct RecordVerbale {
    int ServId = 0;
    int CodPeriferica = 0;
    QString Titolo1, Titolo2, Verbale, Operatore;
};
// Appends one report to Reports.mdb of the data folder (made when missing), stamped now. A report
// the database does not take is kept and tried again, in order, before the next one and at
// RiprovaVerbali; the operator is told once per failure. False when it stays kept. Kept reports
// live in memory: one still kept when the program ends is lost (it was logged when it failed).
bool SalvaVerbale(int servId, int codPeriferica, const QString& titolo1, const QString& titolo2,
                  const QString& verbale, const QString& operatore);
bool RiprovaVerbali(); // writes the kept reports; false while some stay kept
int VerbaliInAttesa();

// The search window's criteria.
struct CriteriVerbali {
    bool DataTutte = true;
    QString Dal, Al;
    bool OraTutte = true;
    QString Dalle, Alle;
    bool ClienteTutti = true;
    int Periferica = -1; // index in ListaPeriferiche, -1 none
};
bool IsRicercaVerbaliValida(const CriteriVerbali& c);
struct QueryVerbali {
    QString Where;
    QVariantList Parametri;
    QString Sql() const; // "Verbali" or SELECT * FROM Verbali WHERE ...
};
// `valida` false (and the query empty) when a date or time does not read.
QueryVerbali BuildCriteriaRicercaVerbali(const CriteriVerbali& c, bool* valida = nullptr);

// One report of the page on show.
struct RigaVerbale {
    QString Ora, Data, Titolo1, Titolo2, Verbale, Operatore, NomeOperatore;
};
extern QString FileVerbali;               // the report database of the search window
extern QVector<RigaVerbale> RigheVerbali; // entry n-1 for line n of the page on show
extern QStringList VociOperatoriVerbali;  // the search window's operator entries

bool CambiaArchivioVerbali(const QString& file); // false ("Invalid Database"): the old one stays
// Runs the query; false on an error ("error BuildCriteriaRicercaVerbali").
bool ApriRicercaVerbali(const QueryVerbali& q);
bool RisultatoVerbaliVuoto();
void ChiudiRicercaVerbali();

struct PaginaElenco;
bool MostraPrimaPaginaVerbali(PaginaElenco& pagina);
bool MostraPaginaVerbali(int p, PaginaElenco& pagina);
bool PaginaVerbaliAvanti(PaginaElenco& pagina);
bool PaginaVerbaliIndietro(PaginaElenco& pagina);
QString FormattaRigaVerbale(const RigaVerbale& r);

// The three headings of the report window for line `indice` (0-based) of the page.
struct TestiReport {
    QString Label1, Label2, Label3, Verbale;
};
TestiReport TestiRigaVerbale(const RigaVerbale& r);
// Prints one report on channel 3; false when the channel did not open.
bool StampaVerbale(const TestiReport& t);

void ResetVerbali(); // tests: nothing kept, no search

} // namespace archive
