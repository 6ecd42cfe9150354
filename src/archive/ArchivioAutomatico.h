#pragma once
// Automatic archiving: on the schedule of cfg.MDB the events older than a date move from the
// live event database into the history storico.mdb (the transfer), and less often the history is
// closed into a dated archive and a new empty one started (the creation).
//
// A job runs in steps on its own timer, a slice of rows per step, so the main Tick, the lines and
// the event rows go on while it runs; each slice is copied and deleted in one transaction across
// the two files, so a failure anywhere leaves every row in exactly one of them.
#include <QDate>
#include <QString>

namespace platform::dao {
struct Schema;
}

namespace archive {

struct RecordDatiStorico {
    bool Abilitato = false;
    int PeriodoCreazione = 1; // 0 monthly, 1 quarterly, 2 half-yearly, 3 yearly
    int PeriodoTravaso = 1;   // 0 daily, 1 weekly, 2 monthly
    QDate ProssimoTravaso;
    QDate ProssimaCreazione;
};
extern RecordDatiStorico DatiStorico;

void GetDatiStorico();  // from characters 1..3 of "options" of the first row of config in cfg.MDB
void SaveDatiStorico(); // writes those three characters, the rest of the text kept
// The next date after today (platform::Clock) of the period code; a code out of range becomes 1.
QDate GetDataCreaStorico(int& codice);
QDate GetDataTravaso(int& codice);

// The history database of the data folder: made empty with the event table's layout.
platform::dao::Schema SchemaStorico();
enum class StatoStorico { Mancante, Utilizzabile, Illeggibile };
StatoStorico VerificaStorico(); // storico.mdb absent, opening with table Eventi, or there but unreadable
// A usable history: storico.mdb opens and holds table Eventi.
bool EsisteStorico();

// The dated archive of the history closed on `giorno`: "ddmmyyyy.mdb", or "ddmmyyyy_2.mdb",
// "_3" ... when that name is taken, so no archive is ever overwritten.
QString NomeArchivioDatato(const QDate& giorno);

// Compacts database `nome` of the data folder in place through MDBNEW.MDB and oldmdb.BAK.
// A leftover MDBNEW.MDB is removed first; a failure at any step puts the database back under
// its name, so it never disappears.
bool CompattaDatabase(const QString& nome);

// Jobs. The Tick's requests start one; while it runs another request waits for the next one.
void ControllaArchiviazione(); // the scheduled check
void CreaStoricoOra();         // transfer and creation with today's date
void TravasaEventiOra();       // transfer with today's date
bool LavoroArchivioAttivo();
void PassoLavoroArchivio(); // one step of the running job (its timer's handler; tests call it)
// Runs the job to its end at once (tests and tools).
void CompletaLavoroArchivio();
// The outcome of the last finished job: true when every step succeeded ("nothing to move" is
// success).
bool EsitoUltimoLavoro();

constexpr int RighePerTransazione = 1000; // rows a slice moves: one copy, then one delete
constexpr int BudgetPassoMs = 20;         // time a step may take before it yields
void ImpostaBudgetPasso(int ms);          // tests: 0 makes one copy or one delete per step

// The progress gauge (frmstatus) as the archive sees it; the window library installs it.
class VistaStato {
public:
    virtual ~VistaStato() = default;
    virtual void Mostra(const QString& didascalia) = 0; // gauge at 0
    virtual void Imposta(int valore) = 0;
    virtual int Valore() const = 0;
    virtual void Nascondi() = 0;
};
void ImpostaVistaStato(VistaStato* v);
VistaStato* vistaStato();
void AvanzaStato(int n); // adds n to the gauge, never above 100

// Tests that make file steps fail: each member stands for one file operation of the jobs.
class ServiziFileArchivio {
public:
    virtual ~ServiziFileArchivio() = default;
    virtual bool Compatta(const QString& da, const QString& a); // the engine's compaction
    virtual bool Rinomina(const QString& da, const QString& a);
    virtual bool Rimuovi(const QString& file);
};
ServiziFileArchivio& serviziFileArchivio();
void ImpostaServiziFileArchivio(ServiziFileArchivio* s);

void ResetArchivioAutomatico(); // tests: no job, default schedule, no view, default file services

} // namespace archive
