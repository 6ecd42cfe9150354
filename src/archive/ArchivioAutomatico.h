#pragma once
// Automatic archiving: on the schedule of cfg.MDB the events older than a date move from the
// live event database into the history storico.mdb (the transfer), and less often the history is
// closed into a dated archive and a new empty one started (the creation).
//
// A transfer copies and deletes its rows on the storage writer's thread (ScrittoreDatabase.h), a
// slice at a time: first the slice's rows go into the history, with a note naming them, in a
// transaction of the history alone; then they leave the live database in a transaction of that
// file alone. The main thread only hands the slices over and follows them on the job's timer, so
// the main Tick, the lines and the event rows never wait for the transfer's commits; a stop
// between a slice's two commits is mended from the note by the next transfer, so every row ends in
// exactly one of the files. The compaction of the live database after a transfer and the new empty
// history of a creation are made on the writer too; while the live database is compacted the
// station's event rows wait in memory, in order (events::SospendiRigheEventi).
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

// Jobs. The Tick's requests start one. While one runs, the scheduled check starts nothing (it
// comes again); a request of the operator's waits and starts when the running job ends (a creation
// asked too makes it a creation).
void ControllaArchiviazione(); // the scheduled check
void CreaStoricoOra();         // transfer and creation with today's date
void TravasaEventiOra();       // transfer with today's date
bool LavoroArchivioAttivo();
// One step of the running job (its timer's handler; tests call it): when the writer's task in
// flight has ended, what it did is taken and the next one handed over; otherwise nothing.
void PassoLavoroArchivio();
void AttendiPassoArchivio(); // waits for the writer's task in flight (tests and tools)
// Runs the job to its end at once (tests and tools).
void CompletaLavoroArchivio();
// The end of the run: waits for the writer's slice in flight, drops the job (what is committed
// stays, the next transfer goes on from the note) and any waiting request, ends the writer.
void FermaLavoroArchivio();
// The outcome of the last finished job: true when every step succeeded ("nothing to move" is
// success).
bool EsitoUltimoLavoro();

constexpr int RighePerTransazione = 1000; // rows a slice moves: one copy, then one delete
constexpr int BudgetPassoMs = 20;         // time a writer's task may take before it yields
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
