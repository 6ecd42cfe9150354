// The link tree built from the configuration, the items added to it at run time, and the
// captions of the workstation, nodes, leaves, connections and boards.
#include "actuators/ServiziAttuatori.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

namespace links {

namespace {

// The captions of the device nodes, in the interface's language when asked for.
constexpr int TestoSchedeRelay = 581, TestoTelecamere = 583, TestoVideoTape = 584;

// Whatever is not REL or TLC gets the video tape text, so a new device kind needs its own branch
// here first. The text is looked up on each call, which lets a caption follow the current
// language.
QString DidascaliaDispositivi(TipoLink tipo) {
    const int n = tipo == TipoLink::REL   ? TestoSchedeRelay
                  : tipo == TipoLink::TLC ? TestoTelecamere
                                          : TestoVideoTape;
    return platform::TestiLingua::Istanza().Testo(n);
}

// AddNodoLinks stores this caption in the node once, at creation. TLV builds its text from
// Links.Master, so that record must be loaded before the node is added. DIR and Sconosciuto give
// an empty string.
QString DescrizioneCreazione(TipoLink tipo) {
    switch (tipo) {
    case TipoLink::MON:
        return QStringLiteral("TCP/IP SERVER");
    case TipoLink::TER:
        return QStringLiteral("TCP/IP TERMINALS");
    case TipoLink::SLV:
        return QStringLiteral("TCP/IP SLAVE");
    case TipoLink::TCP:
        return QStringLiteral("TCP/IP Q710ETH");
    case TipoLink::TTV:
        return QStringLiteral("TCP/IP TARVESCO");
    case TipoLink::TZN:
        return QStringLiteral("TCP/IP ZENTAR");
    case TipoLink::TVD:
        return QStringLiteral("TCP/IP VENDRASOL");
    case TipoLink::TRF:
        return QStringLiteral("TCP/IP RF");
    case TipoLink::RVX:
        return QStringLiteral("Q710-RS");
    case TipoLink::TVC:
        return QStringLiteral("TARVESCO");
    case TipoLink::ZNT:
        return QStringLiteral("ZENTAR");
    case TipoLink::VDS:
        return QStringLiteral("VENDRASOL");
    case TipoLink::RFT:
        return QStringLiteral("RF");
    case TipoLink::SHL:
        return QStringLiteral("SHELL");
    case TipoLink::REL:
    case TipoLink::TLC:
    case TipoLink::CMD:
        return DidascaliaDispositivi(tipo);
    case TipoLink::TLV:
        return GetDescrConnessione(Links.Master) + QLatin1Char(' ') + Links.Master.Descrizione;
    case TipoLink::DIR:
    case TipoLink::Sconosciuto:
        break;
    }
    return {};
}

// Gives up quietly when the node number was refused, since AddFoglia has logged that already. `id`
// is the position in the list that holds the leaf's record, which is how the captions get back
// from leaf to record.
void AggiungiFoglia(int nodo, TipoLink tipo, int id, const QString& codice) {
    const int f = AddFoglia(nodo);
    if (f < 1) return;
    NodiLinks[nodo].Foglie[f].Tipo = tipo;
    NodiLinks[nodo].Foglie[f].Id = id;
    NodiLinks[nodo].Foglie[f].Codice = codice;
}

void AggiungiFoglia(int nodo, TipoLink tipo, int id) {
    AggiungiFoglia(nodo, tipo, id, CodiceTipoLink(tipo));
}

// The code of a device leaf by the device's type (1..3); empty for any other type.
QString CodiceDispositivo(int tipo, const char* uno, const char* due, const char* tre) {
    const char* codici[] = {uno, due, tre};
    return tipo >= 1 && tipo <= 3 ? QString::fromLatin1(codici[tipo - 1]) : QString();
}

// The leaf's Id keeps the list position while leaves are numbered without gaps, so the two part
// after a removed entry: with entries 1, 2, 3 and 2 removed, leaf 2 has Id 3. The node is added
// even if every entry turns out to be removed.
void NodoConnessioni(TipoLink tipo, const QVector<RecordConnessione>& lista, int num) {
    if (num <= 0) return;
    const int n = AddNodoLinks(tipo);
    for (int i = 1; i <= num && i < lista.size(); ++i)
        if (!lista[i].Cancellata) AggiungiFoglia(n, tipo, i);
}

// One node of devices when the list has any, and one leaf per device not removed; `voce` gives a
// device's removed mark and its leaf code.
template <class Voce> void NodoDispositivi(TipoLink tipo, int num, Voce voce) {
    if (num <= 0) return;
    const int n = AddNodoLinks(tipo);
    for (int i = 1; i <= num; ++i) {
        QString codice;
        if (voce(i, codice)) AggiungiFoglia(n, TipoLink::Sconosciuto, i, codice);
    }
}

QString Due(int n) {
    return platform::CifreLeggibili(n, 2);
}

} // namespace

// ---- the tree -------------------------------------------------------------------------------------

void LoadAlberoLinks() {
    // Entry 0 is a filler, because nodes count from 1; the counter goes back to 0 with the list,
    // since AddNodoLinks works out the next position from it. Node numbers follow the order of the
    // blocks below, so moving a block renumbers the nodes after it.
    NodiLinks = QVector<RecordNodoLinks>(1);
    NumNodiLinks = 0;
    NodoConnessioni(TipoLink::MON, Links.Monitor, Links.NumMonitor);
    NodoConnessioni(TipoLink::TER, Links.Terminali, Links.NumTerminali);
    NodoConnessioni(TipoLink::SLV, Links.Slave, Links.NumSlave);
    // The link to the Master has no leaves: its data is the single record Links.Master, and code
    // that sends to it passes leaf 0.
    if (WksLocale.TipoWKS == SlaveServer) AddNodoLinks(TipoLink::TLV);
    for (const TipoLink tipo : TipiScheda) {
        const auto schede = SchedeDelTipo(Links, tipo);
        if (schede.Conta() <= 0) continue;
        const int n = AddNodoLinks(tipo);
        for (int i = 1; i <= schede.Conta(); ++i)
            if (const RecordSchedaETH* s = schede.Voce(i); s && !s->Cancellata) AggiungiFoglia(n, tipo, i);
    }
    for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size(); ++i) {
        if (Links.Seriali[i].Cancellata) continue;
        // Each serial line becomes a node of its own without leaves, unlike connections and
        // boards, which share one node per kind.
        const int n = AddNodoLinks(Links.Seriali[i].Tipo);
        // Position in Links.Seriali, not the line's IdSeriale; GetDescrSeriale indexes the list
        // with it.
        NodiLinks[n].Id = i;
    }
    if (ComandiShellAttivati) AddNodoLinks(TipoLink::SHL);
    // The count bounds the search and the record decides: a device that is missing or marked
    // removed returns false and gets no leaf, yet those after it keep their own numbers as Id.
    NodoDispositivi(TipoLink::REL, actuators::NumSchedeRelay, [](int i, QString& codice) {
        const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(i);
        if (!s || s->Cancellato) return false;
        codice = CodiceDispositivo(s->Tipo, "RLA", "RLB", "RLC");
        return true;
    });
    NodoDispositivi(TipoLink::TLC, actuators::NumCamere, [](int i, QString& codice) {
        const actuators::RecordCamera* c = actuators::Camera(i);
        if (!c || c->Cancellato) return false;
        codice = CodiceDispositivo(c->Tipo, "TLA", "TLB", "TL4");
        return true;
    });
    NodoDispositivi(TipoLink::CMD, actuators::NumTape, [](int i, QString& codice) {
        const actuators::RecordVideoTape* t = actuators::Tape(i);
        if (!t || t->Cancellato) return false;
        codice = QStringLiteral("VTP");
        return true;
    });
}

int AddNodoLinks(const QString& tipo) {
    return AddNodoLinks(ParseTipoLink(tipo));
}

// Resizing to the counter plus one creates the filler if the list is empty and cuts off anything
// beyond the last counted node, so the append lands exactly at the number returned. From an empty
// list: size 1, then the node at 1, result 1. Appending can move the list in memory, so references
// to nodes do not outlive this call.
int AddNodoLinks(TipoLink tipo) {
    RecordNodoLinks nodo;
    nodo.Tipo = tipo;
    nodo.Descrizione = DescrizioneCreazione(tipo);
    NodiLinks.resize(NumNodiLinks + 1);
    NodiLinks.append(nodo);
    return ++NumNodiLinks;
}

// Returns the new leaf's number within its node, or 0 after logging when the node does not exist.
// Adding may move the node's leaves in memory, so take a reference to a leaf only after this call.
int AddFoglia(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) {
        core::LogErrore(0, QStringLiteral("Error adding foglia"));
        return 0;
    }
    RecordNodoLinks& n = NodiLinks[nodo];
    return AggiungiVoce(n.Foglie, n.NumFoglie, RecordFogliaLinks{});
}

// Takes the lowest number that no line holds: with 1, 2 and 4 in use it returns 3. Lines marked
// removed still hold theirs, as the mark is not looked at. 0 means that all numbers up to
// MaxIdSeriale are taken.
int GetFreeIdSeriale() {
    for (int id = 1; id <= MaxIdSeriale; ++id) {
        bool usato = false;
        for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size() && !usato; ++i)
            usato = Links.Seriali[i].IdSeriale == id;
        if (!usato) return id;
    }
    return 0;
}

// Adds the leaf first, then a record with default settings in the list that fits the kind, and
// ties the two by Id. The result is normally the leaf number; for a serial line it is the position
// in Links.Seriali. 0 stands for failure.
int AddLinksItem(int nodo, const QString& codice) {
    const TipoLink tipo = ParseTipoLink(codice);
    const int foglia = AddFoglia(nodo);
    if (foglia < 1) {
        core::LogErrore(0, QStringLiteral("Error adding links item"));
        return 0;
    }
    RecordFogliaLinks& f = NodiLinks[nodo].Foglie[foglia];
    if (const auto lista = ConnessioniDelTipo(Links, tipo)) {
        RecordConnessione c;
        InitConnessione(c, tipo == TipoLink::MON   ? ConnMonitor
                           : tipo == TipoLink::TER ? ConnTerminale
                                                   : ConnSlave);
        f.Id = AggiungiVoce(*lista.Voci, *lista.Num, c);
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        RecordSchedaETH s;
        InitSchedaETH(s);
        s.Tipo = CodiceTipoLink(tipo);
        f.Id = AggiungiVoce(*schede.Voci, *schede.Num, s);
    } else if (tipo == TipoLink::REL) {
        f.Id = ++actuators::NumSchedeRelay;
    } else if (tipo == TipoLink::TLC) {
        f.Id = ++actuators::NumCamere;
    } else if (tipo == TipoLink::CMD) {
        f.Id = ++actuators::NumTape;
    } else if (IsLineaSeriale(tipo)) {
        // A serial line is the node itself, so the leaf added above is taken out of the count
        // again and the node's Id carries the link to the line.
        NodiLinks[nodo].NumFoglie = 0;
        const int id = GetFreeIdSeriale();
        if (id == 0) {
            // Lines are numbered 1..99: a line without a number of its own would be another's.
            core::LogErrore(
                0, QStringLiteral("Error adding links item: every serial line number 1..99 is in use"));
            return 0;
        }
        RecordSeriale s;
        InitSeriale(s);
        s.Tipo = CodiceTipoLink(tipo);
        s.IdSeriale = id;
        const int linea = AggiungiVoce(Links.Seriali, Links.NumSeriali, s);
        NodiLinks[nodo].Id = linea;
        return linea;
    } else if (codice == QLatin1String("SHL:")) {
        // Not a kind: the item that turns the shell commands on.
        ComandiShellAttivati = true;
    }
    return foglia;
}

// ---- captions ---------------------------------------------------------------------------------------

QString GetDescrWks() {
    QString ruolo;
    switch (WksLocale.TipoWKS) {
    case StandAlone:
        ruolo = QStringLiteral("Stand Alone ") + Due(WksLocale.IdWKS);
        break;
    case Server:
        ruolo = QStringLiteral("Server ") + Due(WksLocale.IdWKS);
        break;
    case SlaveServer:
        ruolo = QStringLiteral("Slave Server ") + Due(WksLocale.IdWKS);
        break;
    case Terminal:
        ruolo = QStringLiteral("Terminal ");
        break;
    default:
        break;
    }
    return ruolo + QLatin1Char(' ') + WksLocale.Descrizione;
}

// Connessione 2 is marked REMOTE. Slaves and Terminals show TermId alone, whereas Servers and the
// Master show ServId and TermId, as in SERVER-MASTER 12-34. An unknown type still shows address
// and description.
QString GetDescrConnessione(const RecordConnessione& c) {
    const QString indirizzo =
        QStringLiteral("TCP/IP ") + c.IndirizzoIP.Testo + QLatin1Char(' ') + c.Descrizione;
    const QString prefisso = c.Connessione == 2 ? QStringLiteral("REMOTE ") : QString();
    const QString nn = Due(c.ServId), tt = Due(c.TermId);
    switch (c.Tipo) {
    case ConnMonitor:
        return prefisso + QStringLiteral("SERVER ") + nn + QLatin1Char('-') + tt + indirizzo;
    case ConnSlave:
        return prefisso + QStringLiteral("SERVER-SLAVE ") + tt + QLatin1Char(' ') + indirizzo;
    case ConnTerminale:
        return prefisso + QStringLiteral("TERMINAL ") + tt + QLatin1Char(' ') + indirizzo;
    case ConnMaster:
        return prefisso + QStringLiteral("SERVER-MASTER ") + nn + QLatin1Char('-') + tt + QLatin1Char(' ') +
               indirizzo;
    default:
        return prefisso + indirizzo;
    }
}

QString GetDescrSchedaETH(TipoLink tipo, int i) {
    const RecordSchedaETH* s = SchedeDelTipo(Links, tipo).Voce(i);
    if (!s) return {};
    return QStringLiteral("Control ") + platform::CifreLeggibili(s->IdScheda, 3) + QStringLiteral("TCP/IP ") +
           s->IndirizzoIP.Testo + QLatin1Char(' ') + s->Descrizione;
}

// Goes from the node to its line through the node's Id and returns an empty string if either
// position is out of range. The wording follows the line's own Tipo: RVX and unknown kinds show
// the port settings, as in COM3 9600,N,8, TVC and RFT show CodEprom instead, VDS and ZNT just the
// port.
QString GetDescrSeriale(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const int id = NodiLinks[nodo].Id;
    if (id < 1 || id > Links.NumSeriali || id >= Links.Seriali.size()) return {};
    const RecordSeriale& s = Links.Seriali[id];
    const QString com = QStringLiteral("COM") + QString::number(s.Porta) + QLatin1Char(' ');
    const QString linea =
        s.Baude + QLatin1Char(',') + s.Parita + QLatin1Char(',') + s.DataBit + QLatin1Char(' ');
    switch (ParseTipoLink(s.Tipo)) {
    case TipoLink::RVX:
        return QStringLiteral("Q710-RS ") + com + linea + s.Descrizione;
    case TipoLink::TVC:
        return QStringLiteral("TARVESCO ") + com + s.CodEprom + QLatin1Char(' ') + s.Descrizione;
    case TipoLink::RFT:
        return QStringLiteral("RF ") + com + s.CodEprom + QLatin1Char(' ') + s.Descrizione;
    case TipoLink::VDS:
        return QStringLiteral("VENDRASOL ") + com + s.Descrizione;
    case TipoLink::ZNT:
        return QStringLiteral("ZENTAR ") + com + s.Descrizione;
    default:
        return com + linea + s.Descrizione;
    }
}

// Connections and boards return the caption stored at creation. Master and serial captions are
// built anew on each call, so edits to their records show without rebuilding the tree. A kind that
// none of the tests accepts gives an empty string.
QString GetDescrNodoLinks(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    if (tipo == TipoLink::SHL) return QStringLiteral("Shell");
    if (tipo == TipoLink::TLV)
        return GetDescrConnessione(Links.Master) + QLatin1Char(' ') + Links.Master.Descrizione +
               QLatin1Char(' ');
    if (IsLineaSeriale(tipo)) return GetDescrSeriale(nodo);
    // A language chosen after the tree was built renames them too.
    if (tipo == TipoLink::REL || tipo == TipoLink::TLC || tipo == TipoLink::CMD)
        return DidascaliaDispositivi(tipo);
    if (IsLatoTerminale(tipo) || tipo == TipoLink::TER || IsScheda(tipo) || IsDispositivo(tipo))
        return NodiLinks[nodo].Descrizione;
    return {};
}

QString GetDescrFogliaLinks(int nodo, int foglia) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const RecordNodoLinks& n = NodiLinks[nodo];
    // Must come before the leaf check: this node has no leaves, and leaf 0 would be turned away
    // there.
    if (n.Tipo == TipoLink::TLV) return GetDescrNodoLinks(nodo);
    if (foglia < 1 || foglia > n.NumFoglie || foglia >= n.Foglie.size()) return {};
    const int x = n.Foglie[foglia].Id;
    if (const auto lista = ConnessioniDelTipo(Links, n.Tipo)) {
        const RecordConnessione* c = lista.Voce(x);
        return c ? GetDescrConnessione(*c) + QStringLiteral("  ") : QString();
    }
    if (SchedeDelTipo(Links, n.Tipo)) {
        // An absent board stays an empty string; adding the two spaces would make it look like a
        // caption.
        const QString d = GetDescrSchedaETH(n.Tipo, x);
        return d.isEmpty() ? d : d + QStringLiteral("  ");
    }
    if (IsDispositivo(n.Tipo)) return serviziLinks().GetDescrDispositivo(n.Tipo, x) + QLatin1Char(' ');
    return {};
}

// The first entry with this ServId decides: if it has no description the search stops and the
// generic text is used, even if a later entry with the same number has one.
QString GetDescrServer(int servId) {
    for (int i = 1; i <= Links.NumMonitor && i < Links.Monitor.size(); ++i) {
        const RecordConnessione& c = Links.Monitor[i];
        if (c.ServId != servId) continue;
        if (!c.Descrizione.isEmpty()) return Due(servId) + QLatin1Char(' ') + c.Descrizione;
        break;
    }
    return QStringLiteral("Server ") + Due(servId);
}

// Both numbers must match. The first match decides here too, and without a description the result
// is the generic text, for example Terminal 12-34.
QString GetDescrTerminale(int servId, int termId) {
    const QString numeri = Due(servId) + QLatin1Char('-') + Due(termId);
    for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i) {
        const RecordConnessione& c = Links.Terminali[i];
        if (c.ServId != servId || c.TermId != termId) continue;
        if (!c.Descrizione.isEmpty()) return numeri + QLatin1Char(' ') + c.Descrizione;
        break;
    }
    return QStringLiteral("Terminal ") + numeri;
}

} // namespace links
