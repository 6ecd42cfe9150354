// The link tree built from the configuration, the items added to it at run time, and the
// captions of the workstation, nodes, leaves, connections and boards.
#include "actuators/GlobaliAttuatori.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"

namespace links {

namespace {

QString DescrizioneCreazione(const QString& tipo) {
    static const struct {
        const char* tipo;
        const char* descrizione;
    } didascalie[] = {
        {"MON", "TCP/IP SERVER"},
        {"TER", "TCP/IP TERMINALS"},
        {"SLV", "TCP/IP SLAVE"},
        {"TCP", "TCP/IP Q710ETH"},
        {"TTV", "TCP/IP TARVESCO"},
        {"TZN", "TCP/IP ZENTAR"},
        {"TVD", "TCP/IP VENDRASOL"},
        {"TRF", "TCP/IP RF"},
        {"RVX", "Q710-RS"},
        {"TVC", "TARVESCO"},
        {"ZNT", "ZENTAR"},
        {"VDS", "VENDRASOL"},
        {"RFT", "RF"},
        {"SHL", "SHELL"},
        {"REL", "RELAY CARDS"},
        {"TLC", "VIDEO CAMERAS"},
        {"CMD", "VIDEO TAPES"},
    };
    if (IsTipoLink(tipo, "TLV"))
        return GetDescrConnessione(Links.Master) + QLatin1Char(' ') + Links.Master.Descrizione;
    for (const auto& d : didascalie)
        if (IsTipoLink(tipo, d.tipo)) return QLatin1String(d.descrizione);
    return {};
}

void AggiungiFoglia(int nodo, const QString& tipo, int id) {
    const int f = AddFoglia(nodo);
    if (f < 1) return;
    NodiLinks[nodo].Foglie[f].Tipo = tipo;
    NodiLinks[nodo].Foglie[f].Id = id;
}

void NodoConnessioni(const char* tipo, const QVector<RecordConnessione>& lista, int num) {
    if (num <= 0) return;
    const int n = AddNodoLinks(QLatin1String(tipo));
    for (int i = 1; i <= num && i < lista.size(); ++i)
        if (!lista[i].Cancellata) AggiungiFoglia(n, QLatin1String(tipo), i);
}

void NodoDispositivi(const char* tipo, int num) {
    if (num <= 0) return;
    const int n = AddNodoLinks(QLatin1String(tipo));
    for (int i = 1; i <= num; ++i)
        AggiungiFoglia(n, QString(), i);
}

QString Due(int n) {
    return Cifre(n, 2);
}

} // namespace

// ---- the tree -------------------------------------------------------------------------------------

void LoadAlberoLinks() {
    NodiLinks = QVector<RecordNodoLinks>(1);
    NumNodiLinks = 0;
    NodoConnessioni("MON", Links.Monitor, Links.NumMonitor);
    NodoConnessioni("TER", Links.Terminali, Links.NumTerminali);
    NodoConnessioni("SLV", Links.Slave, Links.NumSlave);
    if (WksLocale.TipoWKS == SlaveServer) AddNodoLinks(QStringLiteral("TLV"));
    for (const char* tipo : TipiScheda) {
        const auto schede = SchedeDelTipo(Links, QLatin1String(tipo));
        if (schede.Conta() <= 0) continue;
        const int n = AddNodoLinks(QLatin1String(tipo));
        for (int i = 1; i <= schede.Conta(); ++i)
            if (const RecordSchedaETH* s = schede.Voce(i); s && !s->Cancellata)
                AggiungiFoglia(n, QLatin1String(tipo), i);
    }
    for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size(); ++i) {
        if (Links.Seriali[i].Cancellata) continue;
        const int n = AddNodoLinks(Links.Seriali[i].Tipo);
        NodiLinks[n].Id = i;
    }
    if (ComandiShellAttivati) AddNodoLinks(QStringLiteral("SHL"));
    // The actuator lists give counts only so far: one leaf per device, without its type code.
    NodoDispositivi("REL", actuators::NumSchedeRelay);
    NodoDispositivi("TLC", actuators::NumCamere);
    NodoDispositivi("CMD", actuators::NumTape);
}

int AddNodoLinks(const QString& tipo) {
    RecordNodoLinks nodo;
    nodo.Tipo = tipo;
    nodo.Descrizione = DescrizioneCreazione(tipo);
    NodiLinks.resize(NumNodiLinks + 1);
    NodiLinks.append(nodo);
    return ++NumNodiLinks;
}

int AddFoglia(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) {
        core::LogErrore(0, QStringLiteral("Error adding foglia"));
        return 0;
    }
    RecordNodoLinks& n = NodiLinks[nodo];
    return AggiungiVoce(n.Foglie, n.NumFoglie, RecordFogliaLinks{});
}

int GetFreeIdSeriale() {
    for (int id = 1; id <= MaxIdSeriale; ++id) {
        bool usato = false;
        for (int i = 1; i <= Links.NumSeriali && i < Links.Seriali.size() && !usato; ++i)
            usato = Links.Seriali[i].IdSeriale == id;
        if (!usato) return id;
    }
    return 0;
}

int AddLinksItem(int nodo, const QString& tipo) {
    const int foglia = AddFoglia(nodo);
    if (foglia < 1) {
        core::LogErrore(0, QStringLiteral("Error adding links item"));
        return 0;
    }
    RecordFogliaLinks& f = NodiLinks[nodo].Foglie[foglia];
    if (const auto lista = ConnessioniDelTipo(Links, tipo)) {
        RecordConnessione c;
        InitConnessione(c, IsTipoLink(tipo, "MON")   ? ConnMonitor
                           : IsTipoLink(tipo, "TER") ? ConnTerminale
                                                     : ConnSlave);
        f.Id = AggiungiVoce(*lista.Voci, *lista.Num, c);
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        RecordSchedaETH s;
        InitSchedaETH(s);
        s.Tipo = tipo.toUpper();
        f.Id = AggiungiVoce(*schede.Voci, *schede.Num, s);
    } else if (IsTipoLink(tipo, "REL")) {
        f.Id = ++actuators::NumSchedeRelay;
    } else if (IsTipoLink(tipo, "TLC")) {
        f.Id = ++actuators::NumCamere;
    } else if (IsTipoLink(tipo, "CMD")) {
        f.Id = ++actuators::NumTape;
    } else if (IsTipoLinkTra(tipo, {"RVX", "TVC", "RFT", "VDS", "ZNT"})) {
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
        s.Tipo = tipo.toUpper();
        s.IdSeriale = id;
        const int linea = AggiungiVoce(Links.Seriali, Links.NumSeriali, s);
        NodiLinks[nodo].Id = linea;
        return linea;
    } else if (tipo == QLatin1String("SHL:")) {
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

QString GetDescrSchedaETH(const QString& tipo, int i) {
    const RecordSchedaETH* s = SchedeDelTipo(Links, tipo).Voce(i);
    if (!s) return {};
    return QStringLiteral("Control ") + Cifre(s->IdScheda, 3) + QStringLiteral("TCP/IP ") +
           s->IndirizzoIP.Testo + QLatin1Char(' ') + s->Descrizione;
}

QString GetDescrSeriale(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const int id = NodiLinks[nodo].Id;
    if (id < 1 || id > Links.NumSeriali || id >= Links.Seriali.size()) return {};
    const RecordSeriale& s = Links.Seriali[id];
    const QString com = QStringLiteral("COM") + QString::number(s.Porta) + QLatin1Char(' ');
    const QString linea =
        s.Baude + QLatin1Char(',') + s.Parita + QLatin1Char(',') + s.DataBit + QLatin1Char(' ');
    if (IsTipoLink(s.Tipo, "RVX")) return QStringLiteral("Q710-RS ") + com + linea + s.Descrizione;
    if (IsTipoLink(s.Tipo, "TVC"))
        return QStringLiteral("TARVESCO ") + com + s.CodEprom + QLatin1Char(' ') + s.Descrizione;
    if (IsTipoLink(s.Tipo, "RFT"))
        return QStringLiteral("RF ") + com + s.CodEprom + QLatin1Char(' ') + s.Descrizione;
    if (IsTipoLink(s.Tipo, "VDS")) return QStringLiteral("VENDRASOL ") + com + s.Descrizione;
    if (IsTipoLink(s.Tipo, "ZNT")) return QStringLiteral("ZENTAR ") + com + s.Descrizione;
    return com + linea + s.Descrizione;
}

QString GetDescrNodoLinks(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const QString& tipo = NodiLinks[nodo].Tipo;
    if (IsTipoLink(tipo, "SHL")) return QStringLiteral("Shell");
    if (IsTipoLink(tipo, "TLV"))
        return GetDescrConnessione(Links.Master) + QLatin1Char(' ') + Links.Master.Descrizione +
               QLatin1Char(' ');
    if (IsTipoLinkTra(tipo, {"RVX", "TVC", "ZNT", "VDS", "RFT"})) return GetDescrSeriale(nodo);
    if (IsTipoLinkTra(tipo, {"MON", "TER", "SLV", "TCP", "TTV", "TZN", "TVD", "TRF", "REL", "CMD", "TLC"}))
        return NodiLinks[nodo].Descrizione;
    return {};
}

QString GetDescrFogliaLinks(int nodo, int foglia) {
    if (nodo < 1 || nodo > NumNodiLinks || nodo >= NodiLinks.size()) return {};
    const RecordNodoLinks& n = NodiLinks[nodo];
    if (IsTipoLink(n.Tipo, "TLV")) return GetDescrNodoLinks(nodo);
    if (foglia < 1 || foglia > n.NumFoglie || foglia >= n.Foglie.size()) return {};
    const int x = n.Foglie[foglia].Id;
    if (const auto lista = ConnessioniDelTipo(Links, n.Tipo)) {
        const RecordConnessione* c = lista.Voce(x);
        return c ? GetDescrConnessione(*c) + QStringLiteral("  ") : QString();
    }
    if (SchedeDelTipo(Links, n.Tipo)) {
        const QString d = GetDescrSchedaETH(n.Tipo, x);
        return d.isEmpty() ? d : d + QStringLiteral("  ");
    }
    if (IsTipoLinkTra(n.Tipo, {"TLC", "REL", "CMD"}))
        return serviziLinks().GetDescrDispositivo(n.Tipo.toUpper(), x) + QLatin1Char(' ');
    return {};
}

QString GetDescrServer(int servId) {
    for (int i = 1; i <= Links.NumMonitor && i < Links.Monitor.size(); ++i) {
        const RecordConnessione& c = Links.Monitor[i];
        if (c.ServId != servId) continue;
        if (!c.Descrizione.isEmpty()) return Due(servId) + QLatin1Char(' ') + c.Descrizione;
        break;
    }
    return QStringLiteral("Server ") + Due(servId);
}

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
