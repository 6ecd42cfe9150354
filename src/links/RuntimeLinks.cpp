// The link runtime: the start-up of the links, the link and driver objects of every node, and
// the application of each node (which panels it serves, open or closed, its poll timer).
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/RisorseLinee.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "links/VistaNodi.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/ServiziPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"
#include "platform/Settings.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/drivers/NumerazioneZnt.h"
#include "platform/tcplink/GestoreLinkTcp.h"

#include <QDir>
#include <QFileInfo>

namespace links {

using platform::PrimoErrore;

namespace {

// Passed as the model argument in each call made on a ZNT line here, both to name a panel and to
// set its outputs, so the two places must keep using the same value.
constexpr int ModelloZnt = 17; // the model number the Zentar driver is given

// The main window may not exist yet, or at all. The request is then dropped, not kept for later.
void ImpostaVoceVisibile(const char* voce, bool visibile) {
    if (core::VistaPrincipale* vista = core::vistaPrincipale())
        vista->ImpostaVoceVisibile(QLatin1String(voce), visibile);
}

// Null when the node's Id names no line. Both limits are needed: the count says how many lines are
// in use, the vector's size what may be indexed. With NumSeriali 3, Ids 1 to 3 are accepted, while
// 0 and 4 give null. The node itself is not checked, so callers pass a valid one.
RecordSeriale* LineaDelNodo(int nodo) {
    const int id = NodiLinks[nodo].Id;
    return id >= 1 && id <= Links.NumSeriali && id < Links.Seriali.size() ? &Links.Seriali[id] : nullptr;
}

// Panel indexes start at 1, so 0 means no panel. Null also covers an index from the configuration
// whose panel is not in the list.
const panels::RecordPeriferica* Periferica(int idx) {
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

// Leaf i goes with entry i of the node's connection or board list. The pointer leads into
// StatoLinks, which InitStatoLinks replaces as a whole, so it must not be kept across that call.
RecordStatoFoglia* FogliaStato(int nodo, int i) {
    RecordStatoLink& s = StatoLinks[nodo];
    return i >= 1 && i <= s.NumFoglie && i < s.Foglie.size() ? &s.Foglie[i] : nullptr;
}

// The list of the node's kind: its count, for the leaf states.
int ContaLista(TipoLink tipo) {
    // Each list tests false when the kind has none of that sort. A serial line has neither and
    // counts 0.
    if (const auto c = ConnessioniDelTipo(Links, tipo)) return c.Conta();
    if (const auto s = SchedeDelTipo(Links, tipo)) return s.Conta();
    return 0;
}

// SetTimerLink uses this to choose the tick period. One connection being set up is enough, because
// all the connections of a node share its single timer.
bool InCollegamento(int nodo) {
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    // The master is a single record with its own flag, so it is answered before the walk through a
    // list.
    if (tipo == TipoLink::TLV) return Links.Master.CollegamentoInCorso;
    const auto lista = ConnessioniDelTipo(Links, tipo);
    for (int i = 1; i <= lista.Conta(); ++i)
        if (const RecordConnessione* c = lista.Voce(i); c && c->CollegamentoInCorso) return true;
    return false;
}

// A station link's pre-shared key comes from its password: one shorter than the link password
// would give a key a peer can guess, so the link stays closed. Logged once for each password
// (`diChi` names whose it is), however often the links are opened, and named in a standing
// warning of the main window until it is long enough: no box holds up the start of the lines.
void MostraPasswordCorte() {
    // Builds the warning from the whole list each time, so it names all owners still refused. An
    // empty list passes a null text, which takes the warning away.
    core::ImpostaAvviso(
        core::Avviso::PasswordLink,
        PasswordCorteSegnalate.isEmpty()
            ? QString()
            : QStringLiteral("The link password of %1 is shorter than %2 characters: its station links are "
                             "not opened")
                  .arg(PasswordCorteSegnalate.join(QStringLiteral(", ")))
                  .arg(LunghezzaPasswordLink));
}

// True means the link must stay closed. A password of exactly the minimum length is accepted.
bool PasswordTroppoCorta(const RecordDatiAccesso& d, const QString& diChi) {
    if (d.Password.size() >= LunghezzaPasswordLink) {
        // removeAll returns how many entries it took out, so the warning is rebuilt only if this
        // owner was listed. Once removed, the owner is logged again should its password become
        // short later.
        if (PasswordCorteSegnalate.removeAll(diChi) > 0) MostraPasswordCorte();
        return false;
    }
    // The owner's text is the key that keeps the log to one entry: all links opened with this
    // station's own access data pass the same text and so share it.
    if (!PasswordCorteSegnalate.contains(diChi)) {
        PasswordCorteSegnalate << diChi;
        core::LogErrore(
            0,
            QStringLiteral("The link password of %1 is shorter than %2 characters: its station links are not "
                           "opened. Give it a password of %2 characters (column MK of Links.mdb; an empty MK "
                           "takes the setting %3).")
                .arg(diChi)
                .arg(LunghezzaPasswordLink)
                .arg(QLatin1String(ChiavePasswordPredefinita)));
        MostraPasswordCorte();
    }
    return true;
}

// `diChi` names the owner of the access data, for a station link whose password is refused.
std::shared_ptr<OggettoLink> ApriLink(TipoLink tipoLink, int prima, int seconda, const RecordIndirizzoIP& ip,
                                      int nodo, int servId, int termId, int timeOut,
                                      const RecordDatiAccesso& d, const QString& diChi, PrimoErrore& errore) {
    // The link object is returned whether or not it opens, so the caller's Socket is set in both
    // cases. A failed opening is only noted in `errore`, and the caller goes on with the other
    // links.
    const QString tipo = CodiceTipoLink(tipoLink);
    std::shared_ptr<OggettoLink> o = NuovoOggettoLink();
    // Left unopened, the object connects to nothing and listens on nothing.
    if (IsStazione(tipoLink) && PasswordTroppoCorta(d, diChi)) return o;
    if (!o->Apri(tipo, prima, seconda, ip.Testo, nodo, servId, termId, timeOut, d.Livello, d.ConfermaFirmata,
                 d.Password))
        errore.Nota(0, QStringLiteral("the %1 link %2-%3 of node %4 cannot be opened")
                           .arg(tipo)
                           .arg(servId)
                           .arg(termId)
                           .arg(nodo));
    return o;
}

// ---- the driver object of a serial line, by the family of its kind ----

platform::drivers::LineaFamiglia* DriverDellaLinea(const RecordSeriale& linea, FamigliaDriver famiglia) {
    // Null until CreaDriver has made the line object of this family. The record keeps ownership,
    // so the pointer is good only while the record holds that object.
    switch (famiglia) {
    case FamigliaDriver::TVC:
        return linea.DriverTVC.get();
    case FamigliaDriver::ZNT:
        return linea.DriverZNT.get();
    case FamigliaDriver::VDS:
        return linea.DriverVDS.get();
    case FamigliaDriver::RFT:
        return linea.DriverRFT.get();
    }
    return nullptr;
}

// A new line object of the family's shared driver, kept in the line's record.
platform::drivers::LineaFamiglia* CreaDriver(RecordSeriale& linea, FamigliaDriver famiglia) {
    // Assigning the new line drops the record's hold on the one before it, so a pointer taken
    // earlier from DriverDellaLinea must not be used after this.
    switch (famiglia) {
    case FamigliaDriver::TVC:
        linea.DriverTVC = platform::drivers::Tvc().NuovaLinea();
        break;
    case FamigliaDriver::ZNT:
        linea.DriverZNT = platform::drivers::Znt().NuovaLinea();
        break;
    case FamigliaDriver::VDS:
        linea.DriverVDS = platform::drivers::Vds().NuovaLinea();
        break;
    case FamigliaDriver::RFT:
        linea.DriverRFT = platform::drivers::Rft().NuovaLinea();
        break;
    }
    return DriverDellaLinea(linea, famiglia);
}

// The line's driver told it serves no panel.
void SenzaPeriferica(RecordSeriale& linea, FamigliaDriver famiglia) {
    // The driver must exist, as it is used without a check. SetConnessioneLink calls this only
    // after DriverDellaLinea has returned one.
    switch (famiglia) {
    case FamigliaDriver::TVC:
        linea.DriverTVC->ImpostaPeriferica(linea.CodEprom, 0);
        break;
    case FamigliaDriver::ZNT:
        linea.DriverZNT->ImpostaPeriferica(ModelloZnt, 0);
        break;
    case FamigliaDriver::VDS:
        linea.DriverVDS->ImpostaPeriferica(0);
        break;
    case FamigliaDriver::RFT:
        linea.DriverRFT->ImpostaPeriferica(0, 0);
        break;
    }
}

} // namespace

// ---- start-up --------------------------------------------------------------------------------------

void InitLinks() {
    // Settled first, because the settings file, the default data folder, the language texts and
    // printing are all found from it.
    if (core::PathBase.isEmpty()) core::PathBase = QDir::currentPath() + QLatin1Char('/');
    // The station's own settings (the default link password, ports, printing) before anything reads them.
    const QString ini = core::PathBase + QStringLiteral("corvel.ini");
    // Comparing QFileInfo objects compares the files, not the spelling of their paths, so settings
    // already read from this file are not loaded again.
    if (QFileInfo::exists(ini) && QFileInfo(platform::Settings::File()) != QFileInfo(ini))
        platform::Settings::Load(ini);
    // The order matters: InitStatoLinks sizes the states by NumNodiLinks and reads the kind of
    // each node, and the data path below depends on WksLocale.
    LoadLinks();
    InitStatoLinks();
    // A stand-alone station or a terminal keeps its data under its own base folder, whatever
    // DBPath says: with PathBase "/opt/base/" the data path becomes "/opt/base/dati/". File names
    // are appended directly to PathDati, so a DBPath that is used must end with a separator.
    if (WksLocale.TipoWKS == StandAlone || WksLocale.TipoWKS == Terminal) WksLocale.DBPath.clear();
    core::PathDati = WksLocale.DBPath.isEmpty() ? core::PathBase + QStringLiteral("dati/") : WksLocale.DBPath;

    platform::TestiLingua::Istanza().Inizializza(800, core::PathBase);
    platform::ErrorLog::Init(100);
    // Needs PathDati, so the log file cannot be set before the links are loaded and the path is
    // chosen.
    platform::ErrorLog::SetFile(core::PathDati + QStringLiteral("corvel.log"));
    platform::Stampa::Istanza().Inizializza(core::PathBase);

    // Must come before SetTipiLinkPresenti, which passes several of these parameters to the TCP
    // link manager.
    core::LoadParametri();
    SogliaStatoSettore = core::Parametri[6];
    core::RefreshVersione();

    SetTipiLinkPresenti();
    WksTerminale = WksLocale.TipoWKS == Terminal;
    if (ComandiShellAttivati) ImpostaVoceVisibile("CmdShellmnu", true);
}

// Throws away all link state, including the started and enabled flags and the queues, and builds
// it again from the loaded nodes. It has to run before SetPerifericheConnesse and
// SetConnessioneLink, which write into these elements.
void InitStatoLinks() {
    // Nodes are numbered from 1 and element 0 is unused, so 3 nodes need 4 elements.
    StatoLinks = QVector<RecordStatoLink>(NumNodiLinks + 1);
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        MostraIconaNodo(n);
        RecordStatoLink& stato = StatoLinks[n];
        core::InitBufferTesti(stato.CodaFrame, DimensioneBufferLinea);
        stato.CodaFrame.Riservato = true;
        core::InitBufferTesti(stato.BufferLinea, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandi, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandiRitardati, DimensioneBufferLinea);
        // A smallest queue to begin with. SetPerifericheConnesse sizes it again for an RVX node
        // once the number of panels to poll is known.
        core::InitBufferTesti(stato.CodaPolling, 1);
        const TipoLink tipo = NodiLinks[n].Tipo;
        if (ConnessioniDelTipo(Links, tipo) || SchedeDelTipo(Links, tipo)) {
            // Leaf states go by list index, so every connection or board has one.
            stato.NumFoglie = qMax(NodiLinks[n].NumFoglie, ContaLista(tipo));
            // If the node declares 2 leaves and its list holds 5 entries, NumFoglie becomes 5 and
            // the vector gets 6 elements, with element 0 unused.
            stato.Foglie = QVector<RecordStatoFoglia>(stato.NumFoglie + 1);
        }
    }
}

// Clears the flags, sets them again from the nodes, then starts what the kinds found have in
// common. The starts wait until after the loop so that each is made once, however many nodes share
// a kind.
void SetTipiLinkPresenti() {
    LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = false;
    LinkTcpPresente = LinkTtvPresente = LinkTznPresente = LinkTvdPresente = LinkTrfPresente = false;
    LinkRetePresente = LinkTlcPresente = LinkRelePresente = LinkCmdPresente = false;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        const TipoLink tipo = NodiLinks[n].Tipo;
        // Stations and boards share one flag because both run on the same TCP link manager,
        // started below.
        if (IsStazione(tipo) || IsScheda(tipo)) LinkRetePresente = true;
        if (IsLatoServer(tipo)) ImpostaVoceVisibile("mnuTerminali", true);
        switch (tipo) {
        case TipoLink::TCP:
            LinkTcpPresente = true;
            break;
        case TipoLink::TTV:
            LinkTtvPresente = true;
            break;
        case TipoLink::TZN:
            LinkTznPresente = true;
            break;
        case TipoLink::TVD:
            LinkTvdPresente = true;
            break;
        case TipoLink::TRF:
            LinkTrfPresente = true;
            break;
        case TipoLink::RVX:
            LinkRvxPresente = true;
            break;
        case TipoLink::TVC:
            LinkTvcPresente = true;
            break;
        case TipoLink::ZNT:
            LinkZntPresente = true;
            break;
        case TipoLink::VDS:
            LinkVdsPresente = true;
            break;
        case TipoLink::RFT:
            LinkRftPresente = true;
            break;
        case TipoLink::TLC:
            LinkTlcPresente = true;
            break;
        case TipoLink::REL:
            LinkRelePresente = true;
            break;
        case TipoLink::CMD:
            LinkCmdPresente = true;
            break;
        // Kinds without a flag of their own, such as TER, TLV, MON and SLV, are covered by the
        // tests before the switch.
        default:
            break;
        }
    }
    if (LinkRetePresente) {
        // The base number leaves a range of 100 for each station: station 3 passes 300. The
        // parameters are not passed in index order (13, 9, 14, 15, 16), so take care when changing
        // the call.
        const auto& p = core::Parametri;
        platform::tcplink::GestoreLinkTcp::Istanza().AvviaLinks(WksLocale.IdWKS * 100, p[13], p[9], p[14],
                                                                p[15], p[16]);
    }
    // This starts the driver shared by a family. The single lines are made later in
    // SetConnessioniLinks and started one by one in SetConnessioneLink.
    if (LinkTvcPresente) platform::drivers::Tvc().AvvioCondiviso();
    if (LinkVdsPresente) platform::drivers::Vds().AvvioCondiviso();
    if (LinkZntPresente) platform::drivers::Znt().AvvioCondiviso();
    if (LinkRftPresente) platform::drivers::Rft().AvvioCondiviso();
}

// ---- the link and driver objects ------------------------------------------------------------------

void SetConnessioniLinks() {
    // Works in two passes: the first makes the link or driver object of each node, the second
    // gives the nodes their panels and opens or closes them. Errors are collected and reported at
    // the end, so one bad node does not keep the others from starting.
    PrimoErrore errore;
    LinkTerminaliPresente = false;
    links::RisorseLinee& comm = links::RisorseLinee::Istanza();
    comm.CreaTimerNodi(NumNodiLinks);
    const RecordDatiAccesso& propri = WksLocale.DatiAccesso;
    const QString questa = QStringLiteral("this station (table ConfigWks)");
    const int idWks = WksLocale.IdWKS;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        comm.TimerNodo(n);
        const TipoLink tipo = NodiLinks[n].Tipo;
        if (const auto schede = SchedeDelTipo(Links, tipo)) {
            for (int i = 1; i <= schede.Conta(); ++i) {
                RecordSchedaETH* s = schede.Voce(i);
                // A cancelled entry is skipped but keeps its place in the list, so the index i
                // still matches the leaf state of the same number.
                if (!s || s->Cancellata) continue;
                // Both numbers of a board's link are the same: board 12 gives 1012 and 1012. A
                // board has no server or terminal number, hence the two zeros.
                s->Socket = ApriLink(tipo, 1000 + s->IdScheda, 1000 + s->IdScheda, s->IndirizzoIP, n, 0, 0,
                                     s->TimeOut, propri, questa, errore);
            }
        } else if (tipo == TipoLink::TER) {
            LinkTerminaliPresente = true;
            for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i) {
                RecordConnessione& c = Links.Terminali[i];
                if (c.Cancellata) continue;
                // The pair is the mirror of the one a MON link builds at the other end. For
                // terminal 4 of server 2 this gives 1504 and 1602, while the terminal's MON link
                // gives 1602 and 1504. Changing an offset on one side only would break the match.
                c.Socket = ApriLink(TipoLink::TER, 1500 + c.TermId, 1600 + idWks, c.IndirizzoIP, n, idWks,
                                    c.TermId, c.TimeOut, propri, questa, errore);
                // Only connections whose Connessione is not 1 get a send queue. A new, empty one
                // replaces the old each time this runs.
                if (c.Connessione != 1) c.CodaInvio = std::make_shared<platform::CodaStringhe>();
            }
        } else if (tipo == TipoLink::TLV) {
            LinkTerminaliPresente = true;
            RecordConnessione& m = Links.Master;
            // Opened with the TER code, as the master is served like a terminal. The offsets 1900
            // and 1800 mirror those of the SLV link below: for TermId 4, 1904 and 1804 here
            // against 1804 and 1904 there.
            m.Socket = ApriLink(TipoLink::TER, 1900 + m.TermId, 1800 + m.TermId, m.IndirizzoIP, n, idWks,
                                m.TermId, m.TimeOut, propri, questa, errore);
        } else if (tipo == TipoLink::MON) {
            for (int i = 1; i <= Links.NumMonitor && i < Links.Monitor.size(); ++i) {
                RecordConnessione& c = Links.Monitor[i];
                if (c.Cancellata) continue;
                // A server is reached with the access data of its own connection.
                c.Socket = ApriLink(TipoLink::MON, 1600 + c.ServId, 1500 + c.TermId, c.IndirizzoIP, n,
                                    c.ServId, c.TermId, c.TimeOut, c.DatiAccesso,
                                    QStringLiteral("the connection to server %1 (table ConnessioneSRVTRM)")
                                        .arg(platform::CifreLeggibili(c.ServId, 2)),
                                    errore);
            }
        } else if (tipo == TipoLink::SLV) {
            // The terminal side of a master's link, opened with the MON code. Unlike a MON
            // connection it uses this station's own access data, not data of the connection.
            for (int i = 1; i <= Links.NumSlave && i < Links.Slave.size(); ++i) {
                RecordConnessione& c = Links.Slave[i];
                if (c.Cancellata) continue;
                c.Socket = ApriLink(TipoLink::MON, 1800 + c.TermId, 1900 + c.TermId, c.IndirizzoIP, n,
                                    c.ServId, c.TermId, c.TimeOut, propri, questa, errore);
            }
        } else if (const auto famiglia = FamigliaDelTipo(tipo)) {
            RecordSeriale* linea = LineaDelNodo(n);
            if (!linea) {
                errore.Nota(0, QStringLiteral("node %1 names no serial line").arg(n));
                continue;
            }
            // Only ties the new line to its port and node. It is started by SetConnessioneLink,
            // once the panels are known.
            CreaDriver(*linea, *famiglia)->Apri(linea->Porta, n);
        } else if (tipo == TipoLink::RVX) {
            // Called for its effect: the port object of the node is there afterwards. Opening it
            // is left to SetConnessioneLink.
            comm.Comunicazione(n);
        }
    }
    // For each node the panels come first, because SetConnessioneLink reads the ConPeriferiche
    // flags that SetPerifericheConnesse sets.
    for (int n = 1; n <= NumNodiLinks; ++n) {
        SetPerifericheConnesse(n);
        SetConnessioneLink(n);
    }
    errore.RiportaConTesto(QStringLiteral("Error SetConnessioniLinks"), QStringLiteral(": "));
}

// ---- the panels a node serves ---------------------------------------------------------------------

namespace {

// Tells the line's driver which panel it serves and passes on that panel's details. These lines
// serve one panel, the one in slot 1, which the caller has checked to exist.
void PerifericheDriver(FamigliaDriver famiglia, RecordSeriale& linea, RecordStatoLink& stato,
                       PrimoErrore& errore) {
    const RecordPerifericaSeriale& slot = linea.Slot[1];
    // No panel is assigned. ConPeriferiche stays false, as the caller left it, and
    // SetConnessioneLink then stops the line.
    if (slot.IdxPeriferica < 1) return;
    stato.ConPeriferiche = true;
    const panels::RecordPeriferica* p = Periferica(slot.IdxPeriferica);
    if (!p) {
        errore.Nota(0, QStringLiteral("line %1: panel index %2 is not loaded")
                           .arg(linea.IdSeriale)
                           .arg(slot.IdxPeriferica));
        return;
    }
    const int cod = slot.CodPeriferica;
    if (!DriverDellaLinea(linea, famiglia))
        return errore.Nota(0, QStringLiteral("line %1 has no driver").arg(linea.IdSeriale));
    switch (famiglia) {
    case FamigliaDriver::TVC:
        linea.DriverTVC->ImpostaPeriferica(linea.CodEprom, cod);
        // At most 7 slots, and no more than the panel's record holds. Element 0 is not sent.
        for (int s = 1; s <= 7 && s < static_cast<int>(p->Slot.size()); ++s)
            linea.DriverTVC->CodiceSlot(linea.CodEprom, s, p->Slot[s].CodEprom);
        break;
    case FamigliaDriver::VDS:
        linea.DriverVDS->ImpostaPeriferica(cod);
        break;
    case FamigliaDriver::RFT: {
        bool ok = false;
        // The line code is read as hexadecimal text: "1F" gives 31. Text that is not a hexadecimal
        // number gives 0.
        const int codiceLinea = linea.CodEprom.toInt(&ok, 16);
        linea.DriverRFT->ImpostaPeriferica(cod, ok ? codiceLinea : 0);
        // Sensors whose NTipo is -1 are left out, but the others keep their own number j: if
        // sensor 2 is left out, sensor 3 is still sent as 3.
        for (int j = 1; j <= p->NumSensori && j < p->Sensori.size(); ++j)
            if (p->Sensori[j].NTipo != -1) linea.DriverRFT->Sensore(cod, j, p->Sensori[j].NumSeriale);
        break;
    }
    case FamigliaDriver::ZNT:
        linea.DriverZNT->ImpostaPeriferica(ModelloZnt, cod);
        for (int i = 1; i <= platform::drivers::MaxUsciteZnt && i < static_cast<int>(p->ListaRele.size());
             ++i) {
            // The line's own numbering of the outputs, shared with the commands and the events read back.
            const int numero = platform::drivers::UscitaZntSuLinea(p->tipo, i);
            // Zero means this kind of panel has no such output on the line, so there is nothing to
            // set.
            if (numero == 0) continue;
            const auto& rele = p->ListaRele[static_cast<size_t>(i)];
            // The driver takes its flags as -1 for true and 0 for false.
            linea.DriverZNT->PolaritaUscita(ModelloZnt, numero, rele.Polarita ? -1 : 0);
            linea.DriverZNT->AbilitaUscita(ModelloZnt, numero, rele.Abilitato ? -1 : 0);
        }
        break;
    }
}

// One positive key is enough; zero and negative values count as no key.
bool HaChiave(const ChiaviSettori& k) {
    for (int v : k)
        if (v > 0) return true;
    return false;
}

} // namespace

// Works out again which panels the node and its leaves serve, and passes their details to the
// drivers and board links. It opens and closes nothing itself: SetConnessioneLink must follow for
// the change to take effect.
void SetPerifericheConnesse(int nodo) {
    if (!NodoValido(nodo)) return;
    PrimoErrore errore;
    panelcomm::AzzeraAttivitaLinea(nodo);
    RecordStatoLink& stato = StatoLinks[nodo];
    stato.ConPeriferiche = false;
    // The count goes back to zero so that the polling list is filled again from its start, not
    // added to.
    stato.NumPolling = 0;
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    const auto conPeriferiche = [](const RecordConnessione& c) {
        for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
            if (c.Periferiche[i].IdxPeriferica > 0) return true;
        return false;
    };
    if (tipo == TipoLink::TER) {
        // Each terminal has its own flag in its leaf, so one without panels does not affect the
        // others. The master below has a single link and uses the node's flag.
        for (int j = 1; j <= Links.NumTerminali && j < Links.Terminali.size(); ++j)
            if (RecordStatoFoglia* f = FogliaStato(nodo, j))
                f->ConPeriferiche = conPeriferiche(Links.Terminali[j]);
    } else if (tipo == TipoLink::TLV) {
        stato.ConPeriferiche = conPeriferiche(Links.Master);
    } else if (tipo == TipoLink::RVX) {
        if (RecordSeriale* linea = LineaDelNodo(nodo)) {
            for (int j = 1; j <= linea->NumSlot && j < linea->Slot.size(); ++j) {
                const RecordPerifericaSeriale& slot = linea->Slot[j];
                if (slot.IdxPeriferica < 1) continue;
                // Takes the first sector with a positive key and stops there, so each panel is
                // polled once. With keys 0, 0, 45 the entry gets Settore 2 and the access code
                // that belongs to key 45. A panel without a positive key is not polled.
                for (int k = 0; k <= MaxSettore; ++k) {
                    const int key = slot.KeySettore[static_cast<size_t>(k)];
                    if (key <= 0) continue;
                    RecordPolling p;
                    p.Settore = k;
                    p.IdScheda = slot.IdScheda;
                    p.CodiceAccesso = serviziLinks().GetCodiceAccessoCentrale(key);
                    AggiungiVoce(stato.ListaPolling, stato.NumPolling, p);
                    stato.ConPeriferiche = true;
                    break;
                }
            }
        } else {
            errore.Nota(0, QStringLiteral("node %1 names no serial line").arg(nodo));
        }
        // One place more than the panels to poll. With none it has size 1, as after
        // InitStatoLinks.
        core::InitBufferTesti(stato.CodaPolling, stato.NumPolling + 1);
    } else if (const auto famiglia = FamigliaDelTipo(tipo)) {
        // Both tests are needed because PerifericheDriver reads Slot[1] without a check. A node
        // without a line is reported by SetConnessioneLink, not here.
        if (RecordSeriale* linea = LineaDelNodo(nodo); linea && linea->NumSlot >= 1 && linea->Slot.size() > 1)
            PerifericheDriver(*famiglia, *linea, stato, errore);
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        for (int j = 1; j <= schede.Conta(); ++j) {
            RecordStatoFoglia* f = FogliaStato(nodo, j);
            if (!f || !schede.Voce(j)) continue;
            RecordSchedaETH& s = *schede.Voce(j);
            // A TCP board counts as having a panel when one of its sector keys is set; the other
            // kinds of board go by the panel index.
            const bool conPeriferica = tipo == TipoLink::TCP ? HaChiave(s.KeySettore) : s.IdxPeriferica >= 1;
            f->ConPeriferiche = conPeriferica;
            if (!conPeriferica) continue;
            if (tipo == TipoLink::TTV && s.Socket) {
                if (const panels::RecordPeriferica* p = Periferica(s.IdxPeriferica))
                    for (int k = 1; k <= 7 && k < static_cast<int>(p->Slot.size()); ++k)
                        s.Socket->CodiceSlot(k, p->Slot[k].CodEprom);
            }
            // A board given another panel is set up again by the next application.
            if (f->CodPeriferica != s.CodPeriferica) f->Avviato = false;
            // Stored after the comparison, so the next call compares with the panel applied now. A
            // board going from panel 5 to 7 loses its started mark once; a repeated call with 7
            // leaves it running.
            f->CodPeriferica = s.CodPeriferica;
        }
    }
    panelcomm::SetAttivitaLinea(nodo);
    errore.RiportaConTesto(QStringLiteral("error SetPerifericheConnesse"), QStringLiteral(": "));
}

// ---- open or closed -----------------------------------------------------------------------------

void SetConnessioneLink(int nodo) {
    // Brings the node to the state its flags ask for. The started flags make it repeatable: what
    // already runs is left alone, and only a change starts or stops something.
    if (!NodoValido(nodo)) return;
    PrimoErrore errore;
    panelcomm::AzzeraAttivitaLinea(nodo);
    RecordStatoLink& stato = StatoLinks[nodo];
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    // Used for the serial lines only. Stations and boards decide by the flags of each leaf or of
    // the master.
    const bool attiva = stato.ConPeriferiche && stato.Abilitato;
    if (IsLatoTerminale(tipo)) {
        const auto lista = ConnessioniDelTipo(Links, tipo);
        for (int i = 1; i <= lista.Conta(); ++i) {
            if (!lista.Voce(i) || lista.Voce(i)->Cancellata) continue;
            // One connection that is not cancelled marks the node started, even if its leaf is
            // disabled, so the node's timer runs.
            stato.Avviato = true;
            const RecordStatoFoglia* f = FogliaStato(nodo, i);
            // Begins only if the link is neither up nor being set up; otherwise a repeated call
            // would disturb a link in progress.
            if (GetConnessoLink(nodo, i) == 0 && GetCollegamentoInCorso(nodo, i) == 0 && f && f->Abilitato)
                IniziaCollegamentoTerminale(nodo, i);
        }
    } else if (tipo == TipoLink::TER) {
        stato.Avviato = true;
        for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i) {
            RecordConnessione& c = Links.Terminali[i];
            RecordStatoFoglia* f = FogliaStato(nodo, i);
            if (!f || c.Cancellata) continue;
            if (f->Abilitato && !f->Avviato) {
                f->Avviato = true;
                IniziaConnessioneServer(nodo, i);
            } else if (!f->Abilitato && f->Avviato && c.Socket) {
                c.Socket->Ferma(); // the leaf stays marked started: enabling it again restarts it
            }
        }
    } else if (tipo == TipoLink::TLV) {
        // The master's link is served as a terminal's: started once when enabled, stopped when not.
        stato.Avviato = true;
        if (stato.Abilitato && !stato.MasterAvviato) {
            stato.MasterAvviato = true;
            // Leaf 0 stands for the master, which has no place in the list of terminals.
            IniziaConnessioneServer(nodo, 0);
        } else if (!stato.Abilitato && stato.MasterAvviato && Links.Master.Socket) {
            Links.Master.Socket->Ferma();
        }
    } else if (tipo == TipoLink::RVX) {
        if (attiva) {
            // Keeps the result of the opening: if the port does not open, the node stays not
            // started and the next call tries again.
            if (!stato.Avviato) stato.Avviato = serviziLinks().ApriPortaSeriale(nodo);
        } else {
            stato.Avviato = false;
            serviziLinks().ChiudiPortaSeriale(nodo);
        }
    } else if (const auto famiglia = FamigliaDelTipo(tipo)) {
        RecordSeriale* linea = LineaDelNodo(nodo);
        platform::drivers::LineaFamiglia* driver = linea ? DriverDellaLinea(*linea, *famiglia) : nullptr;
        if (!driver) {
            stato.Avviato = false;
            errore.Nota(0, QStringLiteral("node %1 has no driver").arg(nodo));
        } else if (attiva) {
            // A driver that returns 0 has not started, so the flag stays false and the next call
            // tries again.
            if (!stato.Avviato) stato.Avviato = driver->Avvia(core::Parametri[7]) != 0;
        } else {
            stato.Avviato = false;
            // The driver is told it serves no panel before it is stopped. This is repeated on each
            // call while the line is inactive.
            SenzaPeriferica(*linea, *famiglia);
            driver->Ferma();
        }
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        // Built again from the boards: one running board is enough. With three boards and only the
        // second running, the node is started and its timer keeps ticking.
        stato.Avviato = false;
        for (int i = 1; i <= schede.Conta(); ++i) {
            RecordStatoFoglia* f = FogliaStato(nodo, i);
            if (!f || !schede.Voce(i) || schede.Voce(i)->Cancellata) continue;
            RecordSchedaETH& s = *schede.Voce(i);
            if (f->ConPeriferiche && f->Abilitato) {
                if (f->Avviato) {
                    stato.Avviato = true;
                    continue;
                }
                // The board's shown state is cleared before the link is activated, so that nothing
                // from an earlier run remains.
                SetStatoLink(nodo, i, 0);
                if (s.Socket) {
                    s.Socket->Attiva(s.CodPeriferica, s.IdScheda);
                    s.Socket->ImpostaTipo(CodiceTipoLink(tipo));
                } else {
                    errore.Nota(0,
                                QStringLiteral("board %1 of node %2 has no link").arg(s.IdScheda).arg(nodo));
                }
                f->Avviato = true;
                stato.Avviato = true;
            } else if (f->Avviato) {
                // The mark is taken away with the stop, so a board is stopped once and starts
                // afresh when it is enabled again.
                f->Avviato = false;
                if (s.Socket) s.Socket->Ferma();
            }
        }
    }
    UpdateImgRicevitore(nodo);
    // Must follow the branches above, since the timer period depends on the Avviato flag they set.
    SetTimerLink(nodo);
    panelcomm::SetAttivitaLinea(nodo);
    errore.RiportaConTesto(QStringLiteral("error SetPerifericheConnesse"), QStringLiteral(": "));
}

// The period is worked out only at the call, so this must be called again after the node starts or
// stops, or when a connection begins or ends its set-up.
void SetTimerLink(int nodo) {
    if (!NodoValido(nodo)) return;
    // Zero stops the timer, so a node that is not started does not tick.
    int ms = 0;
    if (StatoLinks[nodo].Avviato) {
        // An RVX line polls at the period set in the parameters. The other kinds use one of two
        // fixed periods, depending on whether a connection is being set up.
        if (NodiLinks[nodo].Tipo == TipoLink::RVX)
            ms = core::Parametri[1];
        else
            ms = InCollegamento(nodo) ? IntervalloTickCollegamento : IntervalloTickLink;
    }
    links::RisorseLinee::Istanza().TimerNodo(nodo).SetInterval(ms);
}

} // namespace links
