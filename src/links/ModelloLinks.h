#pragma once
// The workstation and its link configuration: the role of this station (WksLocale) and every
// station connection, interface board and serial line with the panels assigned to it (Links),
// together with the run-time fields the link runtime and the link accessors keep in the same
// records. Lists are 1-based (entry 0 unused) with a separate count; flags hold -1 or 0.
//
// The link password travels in the records in clear, as the link objects need it; on disk it is
// only scrambled (column MK, CriptaTesto.h), which is no protection: the station folder, and
// Links.mdb in it, must be readable by the station's user only.
#include "links/OggettoLink.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "platform/CodaStringhe.h"

#include <QString>
#include <QVector>

#include <array>
#include <memory>

namespace platform::drivers {
class LineaTvc;
class LineaZnt;
class LineaVds;
class LineaRft;
} // namespace platform::drivers

namespace links {

// ---- workstation ------------------------------------------------------------------------

enum TipoWks { StandAlone = 0, Server = 1, SlaveServer = 2, Terminal = 3 };

// Tipo of a station connection, seen from this station.
enum TipoConnessione { ConnMonitor = 1, ConnSlave = 2, ConnTerminale = 3, ConnMaster = 4 };

constexpr int LunghezzaPasswordLink = 8;
// Setting of the installation's default link password; every station of one site needs the same.
inline constexpr const char* ChiavePasswordPredefinita = "links/passwordPredefinita";
inline constexpr const char* PasswordPredefinitaIniziale = "90902468";
// The setting's value. One of the wrong length is reported once (never shown) and still given, not
// replaced by the well-known initial one: station links refuse to open with a short one.
QString PasswordLinkPredefinita();
bool IsPasswordLinkValida(const QString& password); // exactly 8 characters

struct RecordDatiAccesso {
    int Livello = 0;
    int ConfermaFirmata = 0;
    QString Password;
};

struct RecordConfigWks {
    int TipoWKS = StandAlone;
    int IdWKS = 1;
    QString Descrizione;
    QString DBPath; // data folder of a Server or Slave Server, ends with '/'; empty otherwise
    RecordDatiAccesso DatiAccesso;
};
extern RecordConfigWks WksLocale;

// ---- records of the links ------------------------------------------------------------------

constexpr int MaxSettore = 32; // sectors 0..32, 0 the whole panel
using ChiaviSettori = std::array<int, MaxSettore + 1>;
ChiaviSettori ChiaviVuote(); // every sector -1 (no online key)

struct RecordIndirizzoIP {
    int A0 = 255, A1 = 255, A2 = 255, A3 = 255;
    QString Testo = QStringLiteral("255.255.255.255");
};

struct RecordPerifericaTerminale {
    int CodPeriferica = -1;
    int IdxPeriferica = 0; // index in panels::ListaPeriferiche, 0 when not found
    ChiaviSettori KeySettore = ChiaviVuote();
    bool Confermata = false; // work mark of ReLoadListaCentraliOnLine
    int Allineata = 0;
    QString UltimaModifica = QStringLiteral("11:11:1100000000");
};

struct RecordConnessione {
    int Tipo = 0; // TipoConnessione
    int ServId = 1;
    int TermId = 1;
    int Connessione = 1; // 1: the peer's DBPath is reachable from here; any other value: remote
    QString Descrizione;
    QString DBPath; // ends with '/'
    int MappeLocali = 0;
    RecordDatiAccesso DatiAccesso;
    QVector<RecordPerifericaTerminale> Periferiche{RecordPerifericaTerminale{}};
    int NumPeriferiche = 0;
    int Abilitata = 0;
    QString FiltroEventi; // position n = event code n: "1" forwards it to this peer
    int TimeOut = 1;
    RecordIndirizzoIP IndirizzoIP;
    // run time
    bool Connesso = false;
    int Stato = 0;
    bool CollegamentoInCorso = false;
    bool Sconnesso = false;
    bool Cancellata = false;
    bool AccessoConsentito = false;
    bool AttesaPassword = false;
    operators::RecordOperatore Operatore; // the operator logged on at the peer
    bool AttesaSfida = false; // terminal side: its access request (146) awaits the Server's challenge
    // The multiple-command window's per-station mark of the operator; kept here until the
    // operator record carries it.
    int MarcaMultipli = 0;
    bool FlagMonitor = false;
    bool ListaAllineata = false;
    int PerifericaInTrasferimento = 0;
    bool ProntoInvio = false;
    std::shared_ptr<OggettoLink> Socket;
    std::shared_ptr<platform::CodaStringhe> CodaInvio; // texts waiting for a remote terminal
};

struct RecordSchedaETH {
    int IdScheda = 0;
    QString Tipo; // TCP, TTV, TZN, TVD or TRF
    QString Descrizione;
    std::shared_ptr<OggettoLink> Socket;
    int CodPeriferica = -1;
    int IdxPeriferica = 0;
    ChiaviSettori KeySettore = ChiaviVuote();
    int TimeOut = 1;
    RecordIndirizzoIP IndirizzoIP;
    bool Confermata = false;
    bool Cancellata = false;
    bool Connesso = false;
    int Stato = 0;
    bool ProntoInvio = false;
};

struct RecordPerifericaSeriale {
    int CodPeriferica = -1;
    int IdxPeriferica = 0;
    ChiaviSettori KeySettore = ChiaviVuote();
    int IdSeriale = 0;
    int IdScheda = 0; // slot number: 1..31 on an RVX line, 1 otherwise
    bool Confermata = false;
};

constexpr int MaxIdSeriale = 99; // serial lines are numbered 1..99
constexpr int NumSlotRvx = 31;

struct RecordSeriale {
    int IdSeriale = 0;
    QString Tipo; // RVX, TVC, ZNT, VDS or RFT
    QString Descrizione;
    int Porta = 1;
    QString Baude = QStringLiteral("4800");
    QString Parita = QStringLiteral("N");
    QString DataBit = QStringLiteral("8");
    QString StopBit = QStringLiteral("1");
    QString CodEprom = QStringLiteral("aaa");
    bool Cancellata = false;
    QVector<RecordPerifericaSeriale> Slot{RecordPerifericaSeriale{}};
    int NumSlot = 0;
    std::shared_ptr<platform::drivers::LineaTvc> DriverTVC;
    std::shared_ptr<platform::drivers::LineaZnt> DriverZNT;
    std::shared_ptr<platform::drivers::LineaVds> DriverVDS;
    std::shared_ptr<platform::drivers::LineaRft> DriverRFT;
};

struct RecordLinks {
    QVector<RecordConnessione> Monitor{RecordConnessione{}};
    int NumMonitor = 0;
    QVector<RecordConnessione> Terminali{RecordConnessione{}};
    int NumTerminali = 0;
    QVector<RecordConnessione> Slave{RecordConnessione{}};
    int NumSlave = 0;
    RecordConnessione Master;
    QVector<RecordSchedaETH> SchedeTCP{RecordSchedaETH{}};
    int NumSchedeTCP = 0;
    QVector<RecordSchedaETH> SchedeTTV{RecordSchedaETH{}};
    int NumSchedeTTV = 0;
    QVector<RecordSchedaETH> SchedeTZN{RecordSchedaETH{}};
    int NumSchedeTZN = 0;
    QVector<RecordSchedaETH> SchedeTVD{RecordSchedaETH{}};
    int NumSchedeTVD = 0;
    QVector<RecordSchedaETH> SchedeTRF{RecordSchedaETH{}};
    int NumSchedeTRF = 0;
    QVector<RecordSeriale> Seriali{RecordSeriale{}};
    int NumSeriali = 0;
};
extern RecordLinks Links;
extern RecordLinks LinksModifica; // the copy the panel assignment windows edit
extern bool ComandiShellAttivati;

// A list of the links with its count, by kind.
template <class T> struct ListaLinks {
    QVector<T>* Voci = nullptr;
    int* Num = nullptr;
    explicit operator bool() const { return Voci != nullptr; }
    int Conta() const { return Num ? *Num : 0; }
    // Entry i, or nullptr outside 1..count.
    T* Voce(int i) const { return Voci && i >= 1 && i <= *Num && i < Voci->size() ? &(*Voci)[i] : nullptr; }
};
// MON: Monitor, TER: Terminali, SLV: Slave; other kinds: none.
ListaLinks<RecordConnessione> ConnessioniDelTipo(RecordLinks& l, TipoLink tipo);
// TCP, TTV, TZN, TVD, TRF: the board list of that kind; other kinds: none.
ListaLinks<RecordSchedaETH> SchedeDelTipo(RecordLinks& l, TipoLink tipo);
inline constexpr TipoLink TipiScheda[5] = {TipoLink::TCP, TipoLink::TTV, TipoLink::TZN, TipoLink::TVD,
                                           TipoLink::TRF}; // in this order

// Appends `voce` at index count + 1 and returns that index.
template <class T> int AggiungiVoce(QVector<T>& voci, int& num, const T& voce) {
    voci.resize(num + 1);
    voci.append(voce);
    return ++num;
}
// The count set to n, the entries 1..n present (new ones made by `init`).
template <class T, class F> void DimensionaVoci(QVector<T>& voci, int& num, int n, F init) {
    const int vecchie = static_cast<int>(voci.size());
    voci.resize(n + 1);
    for (int i = vecchie; i <= n; ++i)
        init(voci[i]);
    num = n;
}

// ---- initialisers and copies ------------------------------------------------------------------

// Stand Alone station 1, no description, DBPath the station folder, default access data, no links.
void InitConfigWks();
void ResetListeLinks();
void InitDatiAccesso(RecordDatiAccesso& d);
void InitConnessione(RecordConnessione& c, int tipo);
void InitPerifericaTerminale(RecordPerifericaTerminale& p);
void InitSchedaETH(RecordSchedaETH& s);
void InitSeriale(RecordSeriale& s);
void InitPerifericaSeriale(RecordPerifericaSeriale& p, int idSeriale, int slot);
void InitIndirizzoIP(RecordIndirizzoIP& ip);
QString TestoIndirizzoIP(const RecordIndirizzoIP& ip); // the octets joined by "."

// Field by field; never the link objects, the queues, the drivers, ProntoInvio or Confermata.
void CopyDatiAccesso(const RecordDatiAccesso& da, RecordDatiAccesso& a);
void CopyIndirizzoIP(const RecordIndirizzoIP& da, RecordIndirizzoIP& a);
void CopyPerifericaTerminale(const RecordPerifericaTerminale& da, RecordPerifericaTerminale& a);
void CopyPerifericaSeriale(const RecordPerifericaSeriale& da, RecordPerifericaSeriale& a);
void CopySchedaETH(const RecordSchedaETH& da, RecordSchedaETH& a);
void CopySeriale(const RecordSeriale& da, RecordSeriale& a);
void CopyConnessione(const RecordConnessione& da, RecordConnessione& a);
void CopyListaTerminali(const RecordLinks& da, RecordLinks& a); // Terminali and Master
void CopySchedeESeriali(const RecordLinks& da, RecordLinks& a); // the five board lists and Seriali

void ResetModelloLinks(); // tests: Stand Alone station 1, no links, both RecordLinks empty

} // namespace links
