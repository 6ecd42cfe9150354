#pragma once
// The archive search: the criteria of the search window turned into one query on table "Eventi"
// with every value bound as a parameter, the result read a page at a time (newest first) and
// printed whole on channel 2.
#include "archive/FormatoArchivio.h"

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace archive {

// What the search window's controls hold.
struct CriteriArchivio {
    bool DataTutte = true;
    QString Dal, Al; // dates as typed
    bool OraTutte = true;
    QString Dalle, Alle; // "hh:mm"
    bool ClienteTutti = true;
    int VocePeriferica = -1; // item data of the current panel entry (panel index x 100 + sector); -1 none
    bool EvTutti = true;
    bool EventoCorrente = false; // the event list has a current entry
    QVector<int> Eventi;         // item data of the selected entries, in list order
    bool OpTutti = true;
    bool OperatoreCorrente = false;
    QStringList Operatori; // codes of the selected entries
};

// Whether the search button may be enabled: no archive job due or running, no printout, a
// current entry in every list whose all-entries box is unchecked, valid dates (from not after to)
// and valid times. A time range that passes midnight (22:00 to 06:00) is valid on any dates.
bool VerificaCriteri(const CriteriArchivio& c);

enum class EsitoCriteri {
    Pronta,             // the query can run
    EventiNonScelti,    // event codes limited, but no code selected: text 796
    OperatoriNonScelti, // operators limited, but none selected: text 797
    CriteriNonValidi,   // a date or time that does not read
};
struct QueryArchivio {
    QString Where; // "" or the criteria with '?' for every value
    QVariantList Parametri;
    QString Sql() const; // SELECT * FROM Eventi [WHERE ...] ORDER BY [dataevento] DESC,[oraevento] DESC
};
// The query of the criteria. Dates and times are independent criteria; a time range whose start
// is after its end matches the times at or after the start or at or before the end.
QueryArchivio BuildCriteriaRicerca(const CriteriArchivio& c, EsitoCriteri& esito);

// The indexes on date and on panel that keep a search fast; made when missing (errors ignored:
// a read-only archive is searched without them). The station makes them in its live database at
// start-up and in every history it starts (an older history is searched by a scan); a search never
// writes to the archive it reads.
void AssicuraIndiciEventi(const QString& file);

// The open result of the last search: its database and its query, read a slice at a time, newest
// first. Rows added to the archive after the search opened are not part of it. An archive without
// the date index (one made elsewhere, or before the station made the indexes) lists in the same
// order: a scan that reads the table once keeps the first rows of the listing, and a page beyond
// them scans again for twice as many.
class RisultatoRicerca {
public:
    bool Apri(const QString& file, const QueryArchivio& q, platform::dao::DaoError& errore);
    bool IsOpen() const { return db_.IsOpen(); }
    bool Vuoto() const { return vuoto_; }
    // Up to `quante` rows from position `inizio` (0 the newest).
    QVector<RigaArchivio> Leggi(int inizio, int quante, platform::dao::DaoError& errore);
    void Chiudi();

private:
    QVector<RigaArchivio> LeggiRowid(const QVector<qint64>& parte, platform::dao::DaoError& errore);
    platform::dao::Database db_;
    QueryArchivio query_;
    qint64 ultimoRowid_ = 0;
    bool vuoto_ = true;
    // Every matching rowid in the listing's order, when the result is small enough to be known
    // whole (`elencoNoto_`).
    bool elencoNoto_ = false;
    QVector<qint64> elenco_;
    // Without the date index: the first rows of the listing found so far by a scan, and whether
    // they are all the result holds.
    bool indiceData_ = true;
    QVector<qint64> primi_;
    bool primiTutti_ = false;
};

// A result of at most this many rows is found whole when the search opens and listed from its
// rowids; a larger one is read a page at a time in the listing's order.
constexpr int RigheElencoNoto = 2000;

extern QString FileArchivio;               // the archive file the next search opens
extern RisultatoRicerca RisultatoArchivio; // the result of the last search
extern QVector<int> SegnalibriPagine;      // position of the first row of each page (index 1..)
extern int NumPagine;
extern int PaginaCorrente;
extern QStringList VociOperatoriArchivio; // the search window's operator entries ("cccc Cognome Nome")

constexpr int RighePagina = 50;

// One page of the listing: its lines as the print layout makes them (50 to 52 a page), the cells of
// each of its rows for the screen (CelleRigaArchivio; a report's line is one cell), and which page
// buttons show.
struct PaginaElenco {
    QStringList Righe;
    QVector<QStringList> Celle;
    bool Avanti = false;
    bool Indietro = false;
};

// Makes `file` the archive of the next search; false ("Invalid Database" logged) when it is not
// a file, and FileArchivio keeps its value.
bool CambiaArchivio(const QString& file);
// Runs the query on FileArchivio into RisultatoArchivio; false (logged with the file) on failure.
bool ApriRicercaArchivio(const QueryArchivio& q);
// Page 1; false when the result is empty.
bool MostraPrimaPaginaArchivio(PaginaElenco& pagina);
// Page p (1..NumPagine); a further page becomes known when p is the last known and rows remain.
bool MostraPaginaArchivio(int p, PaginaElenco& pagina);
// The next or previous page; false when there is none (the list stays as it is).
bool PaginaAvanti(PaginaElenco& pagina);
bool PaginaIndietro(PaginaElenco& pagina);
// Prints the whole result on channel 2; false when nothing was printed (empty result or the
// channel not ready).
bool AvviaStampaArchivio();
void ChiudiRicercaArchivio();
// The operator entries of table "operatori" of operator.mdb in the data folder.
QStringList CaricaVociOperatori();

} // namespace archive
