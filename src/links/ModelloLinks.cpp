/*
 * Holds the station's role, its link configuration and the working copy of it, with the code that
 * resets, sizes and copies their records. The initialisers start from a default record and then
 * set what depends on the installation, such as the station folder and the default link password,
 * both read at that moment. The copies work between two sets of records and leave in the target
 * what belongs to its own running links. Lists are reached by kind through small handles that
 * point into the set given.
 */
#include "links/ModelloLinks.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "platform/Settings.h"

namespace links {

RecordConfigWks WksLocale;
RecordLinks Links;
RecordLinks LinksModifica;
bool ComandiShellAttivati = false;

namespace {
bool passwordErrataSegnalata = false; // a bad default password in the settings is reported once
}

// The setting is asked for at each call, so a changed value reaches the records initialised from
// then on; those already filled keep the password they have.
QString PasswordLinkPredefinita() {
    const QString iniziale = QLatin1String(PasswordPredefinitaIniziale);
    const QString p =
        platform::Settings::Value(QLatin1String(ChiavePasswordPredefinita), iniziale).toString();
    if (IsPasswordLinkValida(p)) return p;
    // std::exchange sets the mark and gives back its old value, so only the first call that finds
    // a bad length gets to the log.
    if (!std::exchange(passwordErrataSegnalata, true))
        core::LogErrore(0,
                        QStringLiteral("The setting %1 must be %2 characters long: it is not replaced, and "
                                       "no station link opens with fewer characters")
                            .arg(QLatin1String(ChiavePasswordPredefinita))
                            .arg(LunghezzaPasswordLink));
    return p;
}

// Only the length is judged, in QString's UTF-16 units, not the characters used.
bool IsPasswordLinkValida(const QString& password) {
    return password.size() == LunghezzaPasswordLink;
}

ChiaviSettori ChiaviVuote() {
    ChiaviSettori k;
    k.fill(-1);
    return k;
}

// The result points at the list and the count inside `l`: a change made through it changes `l`,
// and it must not outlive it. An empty result tests false and counts 0.
ListaLinks<RecordConnessione> ConnessioniDelTipo(RecordLinks& l, TipoLink tipo) {
    switch (tipo) {
    case TipoLink::MON:
        return {&l.Monitor, &l.NumMonitor};
    case TipoLink::TER:
        return {&l.Terminali, &l.NumTerminali};
    case TipoLink::SLV:
        return {&l.Slave, &l.NumSlave};
    default:
        return {};
    }
}

// The five board kinds share one record type, so a caller can go through TipiScheda and treat them
// all in one loop.
ListaLinks<RecordSchedaETH> SchedeDelTipo(RecordLinks& l, TipoLink tipo) {
    switch (tipo) {
    case TipoLink::TCP:
        return {&l.SchedeTCP, &l.NumSchedeTCP};
    case TipoLink::TTV:
        return {&l.SchedeTTV, &l.NumSchedeTTV};
    case TipoLink::TZN:
        return {&l.SchedeTZN, &l.NumSchedeTZN};
    case TipoLink::TVD:
        return {&l.SchedeTVD, &l.NumSchedeTVD};
    case TipoLink::TRF:
        return {&l.SchedeTRF, &l.NumSchedeTRF};
    default:
        return {};
    }
}

// ---- initialisers ---------------------------------------------------------------------------------

void InitConfigWks() {
    // The defaults go in first and leave the description empty; the lines below then set what this
    // station needs.
    WksLocale = RecordConfigWks{};
    WksLocale.TipoWKS = StandAlone;
    WksLocale.IdWKS = 1;
    WksLocale.DBPath = core::PathBase; // the station folder, never the process's current folder
    InitDatiAccesso(WksLocale.DatiAccesso);
    ResetListeLinks();
}

void ResetListeLinks() {
    // Only the counts go to 0. The entries stay in their vectors but out of reach of Voce(), which
    // takes 1..count: with a count of 0 even index 1 gives nullptr.
    Links.NumMonitor = Links.NumTerminali = Links.NumSlave = 0;
    Links.NumSchedeTCP = Links.NumSchedeTTV = Links.NumSchedeTZN = Links.NumSchedeTVD = Links.NumSchedeTRF =
        0;
    Links.NumSeriali = 0;
    // The Master has no count to clear, so its record is made anew, which also lets go of its link
    // object and send queue.
    InitConnessione(Links.Master, ConnMaster);
}

void InitDatiAccesso(RecordDatiAccesso& d) {
    d.Livello = 0;
    d.ConfermaFirmata = 0;
    d.Password = PasswordLinkPredefinita();
}

void InitConnessione(RecordConnessione& c, int tipo) {
    c = RecordConnessione{};
    c.Tipo = tipo;
    c.ServId = c.TermId = c.Connessione = c.TimeOut = 1;
    c.DBPath = core::PathBase;
    InitDatiAccesso(c.DatiAccesso);
    InitIndirizzoIP(c.IndirizzoIP);
    operators::InitOperatore(c.Operatore);
}

void InitPerifericaTerminale(RecordPerifericaTerminale& p) {
    p = RecordPerifericaTerminale{};
}

void InitSchedaETH(RecordSchedaETH& s) {
    s = RecordSchedaETH{};
}

// The fresh record also lets go of the four drivers and leaves Slot with nothing but its unused
// entry 0.
void InitSeriale(RecordSeriale& s) {
    s = RecordSeriale{};
}

void InitPerifericaSeriale(RecordPerifericaSeriale& p, int idSeriale, int slot) {
    p = RecordPerifericaSeriale{};
    p.IdSeriale = idSeriale;
    p.IdScheda = slot;
}

void InitIndirizzoIP(RecordIndirizzoIP& ip) {
    ip = RecordIndirizzoIP{};
}

// Made from the four octets and not from the record's Testo, so the two can differ until Testo is
// set as well.
QString TestoIndirizzoIP(const RecordIndirizzoIP& ip) {
    return QStringLiteral("%1.%2.%3.%4").arg(ip.A0).arg(ip.A1).arg(ip.A2).arg(ip.A3);
}

// ---- copies -------------------------------------------------------------------------------------

void CopyDatiAccesso(const RecordDatiAccesso& da, RecordDatiAccesso& a) {
    a.Livello = da.Livello;
    a.ConfermaFirmata = da.ConfermaFirmata;
    a.Password = da.Password;
}

void CopyIndirizzoIP(const RecordIndirizzoIP& da, RecordIndirizzoIP& a) {
    a = da;
}

void CopyPerifericaTerminale(const RecordPerifericaTerminale& da, RecordPerifericaTerminale& a) {
    // The mark belongs to the target's own work in progress; the whole-record assignment would
    // overwrite it, so it is put back afterwards.
    const bool confermata = a.Confermata;
    a = da;
    a.Confermata = confermata;
}

// Being a whole-record assignment, this copies a field added to the record later without a change
// here, unlike the field-by-field copies below.
void CopyPerifericaSeriale(const RecordPerifericaSeriale& da, RecordPerifericaSeriale& a) {
    const bool confermata = a.Confermata;
    a = da;
    a.Confermata = confermata;
}

// Assigning the whole record would make both share one Socket. A field added to the record has to
// be added here too if it is to be copied.
void CopySchedaETH(const RecordSchedaETH& da, RecordSchedaETH& a) {
    a.IdScheda = da.IdScheda;
    a.Tipo = da.Tipo;
    a.Descrizione = da.Descrizione;
    a.CodPeriferica = da.CodPeriferica;
    a.IdxPeriferica = da.IdxPeriferica;
    a.KeySettore = da.KeySettore;
    a.TimeOut = da.TimeOut;
    CopyIndirizzoIP(da.IndirizzoIP, a.IndirizzoIP);
    a.Cancellata = da.Cancellata;
    a.Connesso = da.Connesso;
    a.Stato = da.Stato;
}

void CopySeriale(const RecordSeriale& da, RecordSeriale& a) {
    a.IdSeriale = da.IdSeriale;
    a.Tipo = da.Tipo;
    a.Descrizione = da.Descrizione;
    a.Porta = da.Porta;
    a.Baude = da.Baude;
    a.Parita = da.Parita;
    a.DataBit = da.DataBit;
    a.StopBit = da.StopBit;
    a.CodEprom = da.CodEprom;
    a.Cancellata = da.Cancellata;
    // The target gets its entries before the loop writes them: 31 slots make a vector of 32.
    // Entries it already had keep their contents until copied over; only new ones are cleared.
    DimensionaVoci(a.Slot, a.NumSlot, da.NumSlot, [](RecordPerifericaSeriale& p) { p = {}; });
    // The second test covers a source whose count is larger than its vector.
    for (int i = 1; i <= da.NumSlot && i < da.Slot.size(); ++i)
        CopyPerifericaSeriale(da.Slot[i], a.Slot[i]);
}

void CopyConnessione(const RecordConnessione& da, RecordConnessione& a) {
    a.Tipo = da.Tipo;
    a.ServId = da.ServId;
    a.TermId = da.TermId;
    a.Connessione = da.Connessione;
    a.Descrizione = da.Descrizione;
    a.DBPath = da.DBPath;
    a.MappeLocali = da.MappeLocali;
    CopyDatiAccesso(da.DatiAccesso, a.DatiAccesso);
    // A shorter source list cuts the target's: with 2 panels the vector ends up 3 long.
    DimensionaVoci(a.Periferiche, a.NumPeriferiche, da.NumPeriferiche, InitPerifericaTerminale);
    for (int i = 1; i <= da.NumPeriferiche && i < da.Periferiche.size(); ++i)
        CopyPerifericaTerminale(da.Periferiche[i], a.Periferiche[i]);
    a.Abilitata = da.Abilitata;
    a.FiltroEventi = da.FiltroEventi;
    a.TimeOut = da.TimeOut;
    CopyIndirizzoIP(da.IndirizzoIP, a.IndirizzoIP);
    a.Connesso = da.Connesso;
    a.Stato = da.Stato;
    a.CollegamentoInCorso = da.CollegamentoInCorso;
    a.Sconnesso = da.Sconnesso;
    a.Cancellata = da.Cancellata;
    a.AccessoConsentito = da.AccessoConsentito;
    a.AttesaPassword = da.AttesaPassword;
    operators::CopiaOperatore(da.Operatore, a.Operatore);
    a.MarcaMultipli = da.MarcaMultipli;
    a.FlagMonitor = da.FlagMonitor;
    a.ListaAllineata = da.ListaAllineata;
    a.PerifericaInTrasferimento = da.PerifericaInTrasferimento;
}

namespace {

// Copies a 1-based list entry by entry through `copia` instead of assigning the vector, so the
// target entries that remain keep their own link objects, queues or drivers. Entries are paired by
// index, not by station or board number.
template <class T, class C>
void CopiaLista(const QVector<T>& da, int numDa, QVector<T>& a, int& numA, C copia) {
    DimensionaVoci(a, numA, numDa, [](T& t) { t = T{}; });
    for (int i = 1; i <= numDa && i < da.size(); ++i)
        copia(da[i], a[i]);
}

} // namespace

// The Monitor and Slave lists of the target stay as they are.
void CopyListaTerminali(const RecordLinks& da, RecordLinks& a) {
    CopiaLista(da.Terminali, da.NumTerminali, a.Terminali, a.NumTerminali, CopyConnessione);
    CopyConnessione(da.Master, a.Master);
}

void CopySchedeESeriali(const RecordLinks& da, RecordLinks& a) {
    CopiaLista(da.SchedeTCP, da.NumSchedeTCP, a.SchedeTCP, a.NumSchedeTCP, CopySchedaETH);
    CopiaLista(da.SchedeTTV, da.NumSchedeTTV, a.SchedeTTV, a.NumSchedeTTV, CopySchedaETH);
    CopiaLista(da.SchedeTZN, da.NumSchedeTZN, a.SchedeTZN, a.NumSchedeTZN, CopySchedaETH);
    CopiaLista(da.SchedeTVD, da.NumSchedeTVD, a.SchedeTVD, a.NumSchedeTVD, CopySchedaETH);
    CopiaLista(da.SchedeTRF, da.NumSchedeTRF, a.SchedeTRF, a.NumSchedeTRF, CopySchedaETH);
    CopiaLista(da.Seriali, da.NumSeriali, a.Seriali, a.NumSeriali, CopySeriale);
}

void ResetModelloLinks() {
    Links = RecordLinks{};
    LinksModifica = RecordLinks{};
    InitConfigWks();
    ComandiShellAttivati = false;
    // Cleared after InitConfigWks, which asks for the default password and may set the mark; in
    // the other order the one report could be used up before a test begins.
    passwordErrataSegnalata = false;
}

} // namespace links
