// The link runtime: the start-up of the links, the link and driver objects of every node, and
// the application of each node (which panels it serves, open or closed, its poll timer).
#include "core/VistaPrincipale.h"
#include "core/Configurazione.h"
#include "links/RisorseLinee.h"
#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/DatabaseLinks.h"
#include "core/GlobaliCore.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "links/VistaNodi.h"
#include "panelcomm/BufferLinea.h"
#include "panels/GlobaliPeriferiche.h"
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

constexpr int ModelloZnt = 17; // the model number the Zentar driver is given

void ImpostaVoceVisibile(const char* voce, bool visibile) {
    if (core::VistaPrincipale* vista = core::vistaPrincipale())
        vista->ImpostaVoceVisibile(QLatin1String(voce), visibile);
}

bool NodoValido(int nodo) {
    return nodo >= 1 && nodo <= NumNodiLinks && nodo < NodiLinks.size() && nodo < StatoLinks.size();
}

RecordSeriale* LineaDelNodo(int nodo) {
    const int id = NodiLinks[nodo].Id;
    return id >= 1 && id <= Links.NumSeriali && id < Links.Seriali.size() ? &Links.Seriali[id] : nullptr;
}

const panels::RecordPeriferica* Periferica(int idx) {
    return idx >= 1 && idx <= panels::NumPeriferiche && idx < panels::ListaPeriferiche.size()
               ? &panels::ListaPeriferiche[idx]
               : nullptr;
}

RecordStatoFoglia* FogliaStato(int nodo, int i) {
    RecordStatoLink& s = StatoLinks[nodo];
    return i >= 1 && i <= s.NumFoglie && i < s.Foglie.size() ? &s.Foglie[i] : nullptr;
}

// The list of the node's kind: its count, for the leaf states.
int ContaLista(const QString& tipo) {
    if (const auto c = ConnessioniDelTipo(Links, tipo)) return c.Conta();
    if (const auto s = SchedeDelTipo(Links, tipo)) return s.Conta();
    return 0;
}

bool InCollegamento(int nodo) {
    const QString& tipo = NodiLinks[nodo].Tipo;
    if (IsTipoLink(tipo, "TLV")) return Links.Master.CollegamentoInCorso;
    const auto lista = ConnessioniDelTipo(Links, tipo);
    for (int i = 1; i <= lista.Conta(); ++i)
        if (const RecordConnessione* c = lista.Voce(i); c && c->CollegamentoInCorso) return true;
    return false;
}

std::shared_ptr<OggettoLink> ApriLink(const QString& tipo, int prima, int seconda,
                                      const RecordIndirizzoIP& ip, int nodo, int servId, int termId,
                                      int timeOut, const RecordDatiAccesso& d, PrimoErrore& errore) {
    std::shared_ptr<OggettoLink> o = NuovoOggettoLink();
    if (!o->Apri(tipo, prima, seconda, ip.Testo, nodo, servId, termId, timeOut, d.Livello, d.ConfermaFirmata,
                 d.Password))
        errore.Nota(0, QStringLiteral("the %1 link %2-%3 of node %4 cannot be opened")
                           .arg(tipo)
                           .arg(servId)
                           .arg(termId)
                           .arg(nodo));
    return o;
}

} // namespace

// ---- start-up --------------------------------------------------------------------------------------

void InitLinks() {
    if (core::PathBase.isEmpty()) core::PathBase = QDir::currentPath() + QLatin1Char('/');
    // The station's own settings (the default link password, ports, printing) before anything reads them.
    const QString ini = core::PathBase + QStringLiteral("corvel.ini");
    if (QFileInfo::exists(ini) && QFileInfo(platform::Settings::File()) != QFileInfo(ini))
        platform::Settings::Load(ini);
    LoadLinks();
    InitStatoLinks();
    if (WksLocale.TipoWKS == StandAlone || WksLocale.TipoWKS == Terminal) WksLocale.DBPath.clear();
    core::PathDati = WksLocale.DBPath.isEmpty() ? core::PathBase + QStringLiteral("dati/") : WksLocale.DBPath;

    platform::TestiLingua::Istanza().Inizializza(800, core::PathBase);
    platform::ErrorLog::Init(100);
    platform::ErrorLog::SetFile(core::PathDati + QStringLiteral("corvel.log"));
    platform::Stampa::Istanza().Inizializza(core::PathBase);

    core::LoadParametri();
    SogliaStatoSettore = core::Parametri[6];
    core::RefreshVersione();

    SetTipiLinkPresenti();
    WksTerminale = WksLocale.TipoWKS == Terminal;
    if (ComandiShellAttivati) ImpostaVoceVisibile("CmdShellmnu", true);
}

void InitStatoLinks() {
    StatoLinks = QVector<RecordStatoLink>(NumNodiLinks + 1);
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        MostraIconaNodo(n);
        RecordStatoLink& stato = StatoLinks[n];
        core::InitBufferTesti(stato.CodaFrame, DimensioneBufferLinea);
        stato.CodaFrame.Riservato = true;
        core::InitBufferTesti(stato.BufferLinea, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandi, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandiRitardati, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaPolling, 1);
        const QString& tipo = NodiLinks[n].Tipo;
        if (IsTipoLinkTra(tipo, {"MON", "SLV", "TER", "TCP", "TTV", "TZN", "TVD", "TRF"})) {
            // Leaf states go by list index, so every connection or board has one.
            stato.NumFoglie = qMax(NodiLinks[n].NumFoglie, ContaLista(tipo));
            stato.Foglie = QVector<RecordStatoFoglia>(stato.NumFoglie + 1);
        }
    }
    if (NumNodiLinks > NumIconeNodi)
        core::LogErrore(0, QStringLiteral("The main window shows link nodes 1..%1: nodes %2..%3 have no icon")
                               .arg(NumIconeNodi)
                               .arg(NumIconeNodi + 1)
                               .arg(NumNodiLinks));
}

void SetTipiLinkPresenti() {
    LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = false;
    LinkTcpPresente = LinkTtvPresente = LinkTznPresente = LinkTvdPresente = LinkTrfPresente = false;
    LinkRetePresente = LinkTlcPresente = LinkRelePresente = LinkCmdPresente = false;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        const QString& tipo = NodiLinks[n].Tipo;
        if (IsTipoLinkTra(tipo, {"MON", "SLV"})) {
            LinkRetePresente = true;
        } else if (IsTipoLinkTra(tipo, {"TER", "TLV"})) {
            LinkRetePresente = true;
            ImpostaVoceVisibile("mnuTerminali", true);
        } else if (IsTipoLink(tipo, "TCP")) {
            LinkTcpPresente = LinkRetePresente = true;
        } else if (IsTipoLink(tipo, "TTV")) {
            LinkTtvPresente = LinkRetePresente = true;
        } else if (IsTipoLink(tipo, "TZN")) {
            LinkTznPresente = LinkRetePresente = true;
        } else if (IsTipoLink(tipo, "TVD")) {
            LinkTvdPresente = LinkRetePresente = true;
        } else if (IsTipoLink(tipo, "TRF")) {
            LinkTrfPresente = LinkRetePresente = true;
        } else if (IsTipoLink(tipo, "RVX")) {
            LinkRvxPresente = true;
        } else if (IsTipoLink(tipo, "TVC")) {
            LinkTvcPresente = true;
        } else if (IsTipoLink(tipo, "ZNT")) {
            LinkZntPresente = true;
        } else if (IsTipoLink(tipo, "VDS")) {
            LinkVdsPresente = true;
        } else if (IsTipoLink(tipo, "RFT")) {
            LinkRftPresente = true;
        } else if (IsTipoLink(tipo, "TLC")) {
            LinkTlcPresente = true;
        } else if (IsTipoLink(tipo, "REL")) {
            LinkRelePresente = true;
        } else if (IsTipoLink(tipo, "CMD")) {
            LinkCmdPresente = true;
        }
    }
    if (LinkRetePresente) {
        const auto& p = core::Parametri;
        platform::tcplink::GestoreLinkTcp::Istanza().AvviaLinks(WksLocale.IdWKS * 100, p[13], p[9], p[14],
                                                                p[15], p[16]);
    }
    if (LinkTvcPresente) platform::drivers::Tvc().AvvioCondiviso();
    if (LinkVdsPresente) platform::drivers::Vds().AvvioCondiviso();
    if (LinkZntPresente) platform::drivers::Znt().AvvioCondiviso();
    if (LinkRftPresente) platform::drivers::Rft().AvvioCondiviso();
}

// ---- the link and driver objects ------------------------------------------------------------------

void SetConnessioniLinks() {
    PrimoErrore errore;
    LinkTerminaliPresente = false;
    links::RisorseLinee& comm = links::RisorseLinee::Istanza();
    comm.CreaTimerNodi(NumNodiLinks);
    const RecordDatiAccesso& propri = WksLocale.DatiAccesso;
    const int idWks = WksLocale.IdWKS;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        comm.TimerNodo(n);
        const QString tipo = NodiLinks[n].Tipo.toUpper();
        if (const auto schede = SchedeDelTipo(Links, tipo)) {
            for (int i = 1; i <= schede.Conta(); ++i) {
                RecordSchedaETH* s = schede.Voce(i);
                if (!s || s->Cancellata) continue;
                s->Socket = ApriLink(tipo, 1000 + s->IdScheda, 1000 + s->IdScheda, s->IndirizzoIP, n, 0, 0,
                                     s->TimeOut, propri, errore);
            }
        } else if (tipo == QLatin1String("TER")) {
            LinkTerminaliPresente = true;
            for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i) {
                RecordConnessione& c = Links.Terminali[i];
                if (c.Cancellata) continue;
                c.Socket = ApriLink(QStringLiteral("TER"), 1500 + c.TermId, 1600 + idWks, c.IndirizzoIP, n,
                                    idWks, c.TermId, c.TimeOut, propri, errore);
                if (c.Connessione != 1) c.CodaInvio = std::make_shared<platform::CodaStringhe>();
            }
        } else if (tipo == QLatin1String("TLV")) {
            LinkTerminaliPresente = true;
            RecordConnessione& m = Links.Master;
            m.Socket = ApriLink(QStringLiteral("TER"), 1900 + m.TermId, 1800 + m.TermId, m.IndirizzoIP, n,
                                idWks, m.TermId, m.TimeOut, propri, errore);
        } else if (tipo == QLatin1String("MON")) {
            for (int i = 1; i <= Links.NumMonitor && i < Links.Monitor.size(); ++i) {
                RecordConnessione& c = Links.Monitor[i];
                if (c.Cancellata) continue;
                // A server is reached with the access data of its own connection.
                c.Socket = ApriLink(QStringLiteral("MON"), 1600 + c.ServId, 1500 + c.TermId, c.IndirizzoIP, n,
                                    c.ServId, c.TermId, c.TimeOut, c.DatiAccesso, errore);
            }
        } else if (tipo == QLatin1String("SLV")) {
            for (int i = 1; i <= Links.NumSlave && i < Links.Slave.size(); ++i) {
                RecordConnessione& c = Links.Slave[i];
                if (c.Cancellata) continue;
                c.Socket = ApriLink(QStringLiteral("MON"), 1800 + c.TermId, 1900 + c.TermId, c.IndirizzoIP, n,
                                    c.ServId, c.TermId, c.TimeOut, propri, errore);
            }
        } else if (IsTipoLinkTra(tipo, {"TVC", "VDS", "ZNT", "RFT"})) {
            RecordSeriale* linea = LineaDelNodo(n);
            if (!linea) {
                errore.Nota(0, QStringLiteral("node %1 names no serial line").arg(n));
                continue;
            }
            if (tipo == QLatin1String("TVC")) {
                linea->DriverTVC = platform::drivers::Tvc().NuovaLinea();
                linea->DriverTVC->Apri(linea->Porta, n);
            } else if (tipo == QLatin1String("VDS")) {
                linea->DriverVDS = platform::drivers::Vds().NuovaLinea();
                linea->DriverVDS->Apri(linea->Porta, n);
            } else if (tipo == QLatin1String("ZNT")) {
                linea->DriverZNT = platform::drivers::Znt().NuovaLinea();
                linea->DriverZNT->Apri(linea->Porta, n);
            } else {
                linea->DriverRFT = platform::drivers::Rft().NuovaLinea();
                linea->DriverRFT->Apri(linea->Porta, n);
            }
        } else if (tipo == QLatin1String("RVX")) {
            comm.Comunicazione(n);
        }
    }
    for (int n = 1; n <= NumNodiLinks; ++n) {
        SetPerifericheConnesse(n);
        SetConnessioneLink(n);
    }
    errore.RiportaConTesto(QStringLiteral("Error SetConnessioniLinks"), QStringLiteral(": "));
}

// ---- the panels a node serves ---------------------------------------------------------------------

namespace {

void PerifericheDriver(const QString& tipo, RecordSeriale& linea, RecordStatoLink& stato,
                       PrimoErrore& errore) {
    const RecordPerifericaSeriale& slot = linea.Slot[1];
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
    if (tipo == QLatin1String("TVC")) {
        if (!linea.DriverTVC)
            return errore.Nota(0, QStringLiteral("line %1 has no driver").arg(linea.IdSeriale));
        linea.DriverTVC->ImpostaPeriferica(linea.CodEprom, cod);
        for (int s = 1; s <= 7 && s < static_cast<int>(p->Slot.size()); ++s)
            linea.DriverTVC->CodiceSlot(linea.CodEprom, s, p->Slot[s].CodEprom);
    } else if (tipo == QLatin1String("VDS")) {
        if (!linea.DriverVDS)
            return errore.Nota(0, QStringLiteral("line %1 has no driver").arg(linea.IdSeriale));
        linea.DriverVDS->ImpostaPeriferica(cod);
    } else if (tipo == QLatin1String("RFT")) {
        if (!linea.DriverRFT)
            return errore.Nota(0, QStringLiteral("line %1 has no driver").arg(linea.IdSeriale));
        bool ok = false;
        const int codiceLinea = linea.CodEprom.toInt(&ok, 16);
        linea.DriverRFT->ImpostaPeriferica(cod, ok ? codiceLinea : 0);
        for (int j = 1; j <= p->NumSensori && j < p->Sensori.size(); ++j)
            if (p->Sensori[j].NTipo != -1) linea.DriverRFT->Sensore(cod, j, p->Sensori[j].NumSeriale);
    } else if (tipo == QLatin1String("ZNT")) {
        if (!linea.DriverZNT)
            return errore.Nota(0, QStringLiteral("line %1 has no driver").arg(linea.IdSeriale));
        linea.DriverZNT->ImpostaPeriferica(ModelloZnt, cod);
        for (int i = 1; i <= platform::drivers::MaxUsciteZnt && i < static_cast<int>(p->ListaRele.size());
             ++i) {
            // The line's own numbering of the outputs, shared with the commands and the events read back.
            const int numero = platform::drivers::UscitaZntSuLinea(p->tipo, i);
            if (numero == 0) continue;
            const auto& rele = p->ListaRele[static_cast<size_t>(i)];
            linea.DriverZNT->PolaritaUscita(ModelloZnt, numero, rele.Polarita ? -1 : 0);
            linea.DriverZNT->AbilitaUscita(ModelloZnt, numero, rele.Abilitato ? -1 : 0);
        }
    }
}

bool HaChiave(const ChiaviSettori& k) {
    for (int v : k)
        if (v > 0) return true;
    return false;
}

} // namespace

void SetPerifericheConnesse(int nodo) {
    if (!NodoValido(nodo)) return;
    PrimoErrore errore;
    panelcomm::AzzeraAttivitaLinea(nodo);
    RecordStatoLink& stato = StatoLinks[nodo];
    stato.ConPeriferiche = false;
    stato.NumPolling = 0;
    const QString tipo = NodiLinks[nodo].Tipo.toUpper();
    const auto conPeriferiche = [](const RecordConnessione& c) {
        for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
            if (c.Periferiche[i].IdxPeriferica > 0) return true;
        return false;
    };
    if (tipo == QLatin1String("TER")) {
        for (int j = 1; j <= Links.NumTerminali && j < Links.Terminali.size(); ++j)
            if (RecordStatoFoglia* f = FogliaStato(nodo, j))
                f->ConPeriferiche = conPeriferiche(Links.Terminali[j]);
    } else if (tipo == QLatin1String("TLV")) {
        stato.ConPeriferiche = conPeriferiche(Links.Master);
    } else if (tipo == QLatin1String("RVX")) {
        if (RecordSeriale* linea = LineaDelNodo(nodo)) {
            for (int j = 1; j <= linea->NumSlot && j < linea->Slot.size(); ++j) {
                const RecordPerifericaSeriale& slot = linea->Slot[j];
                if (slot.IdxPeriferica < 1) continue;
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
        core::InitBufferTesti(stato.CodaPolling, stato.NumPolling + 1);
    } else if (IsTipoLinkTra(tipo, {"TVC", "VDS", "ZNT", "RFT"})) {
        if (RecordSeriale* linea = LineaDelNodo(nodo); linea && linea->NumSlot >= 1 && linea->Slot.size() > 1)
            PerifericheDriver(tipo, *linea, stato, errore);
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
        for (int j = 1; j <= schede.Conta(); ++j) {
            RecordStatoFoglia* f = FogliaStato(nodo, j);
            if (!f || !schede.Voce(j)) continue;
            RecordSchedaETH& s = *schede.Voce(j);
            const bool conPeriferica =
                tipo == QLatin1String("TCP") ? HaChiave(s.KeySettore) : s.IdxPeriferica >= 1;
            f->ConPeriferiche = conPeriferica;
            if (!conPeriferica) continue;
            if (tipo == QLatin1String("TTV") && s.Socket) {
                if (const panels::RecordPeriferica* p = Periferica(s.IdxPeriferica))
                    for (int k = 1; k <= 7 && k < static_cast<int>(p->Slot.size()); ++k)
                        s.Socket->CodiceSlot(k, p->Slot[k].CodEprom);
            }
            // A board given another panel is set up again by the next application.
            if (f->CodPeriferica != s.CodPeriferica) f->Avviato = false;
            f->CodPeriferica = s.CodPeriferica;
        }
    }
    panelcomm::SetAttivitaLinea(nodo);
    errore.RiportaConTesto(QStringLiteral("error SetPerifericheConnesse"), QStringLiteral(": "));
}

// ---- open or closed -----------------------------------------------------------------------------

void SetConnessioneLink(int nodo) {
    if (!NodoValido(nodo)) return;
    PrimoErrore errore;
    panelcomm::AzzeraAttivitaLinea(nodo);
    RecordStatoLink& stato = StatoLinks[nodo];
    const QString tipo = NodiLinks[nodo].Tipo.toUpper();
    const bool attiva = stato.ConPeriferiche && stato.Abilitato;
    if (tipo == QLatin1String("MON") || tipo == QLatin1String("SLV")) {
        const auto lista = ConnessioniDelTipo(Links, tipo);
        for (int i = 1; i <= lista.Conta(); ++i) {
            if (!lista.Voce(i) || lista.Voce(i)->Cancellata) continue;
            stato.Avviato = true;
            const RecordStatoFoglia* f = FogliaStato(nodo, i);
            if (GetConnessoLink(nodo, i) == 0 && GetCollegamentoInCorso(nodo, i) == 0 && f && f->Abilitato)
                IniziaCollegamentoTerminale(nodo, i);
        }
    } else if (tipo == QLatin1String("TER")) {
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
    } else if (tipo == QLatin1String("TLV")) {
        // The master's link is served as a terminal's: started once when enabled, stopped when not.
        stato.Avviato = true;
        if (stato.Abilitato && !stato.MasterAvviato) {
            stato.MasterAvviato = true;
            IniziaConnessioneServer(nodo, 0);
        } else if (!stato.Abilitato && stato.MasterAvviato && Links.Master.Socket) {
            Links.Master.Socket->Ferma();
        }
    } else if (tipo == QLatin1String("RVX")) {
        if (attiva) {
            if (!stato.Avviato) stato.Avviato = serviziLinks().ApriPortaSeriale(nodo);
        } else {
            stato.Avviato = false;
            serviziLinks().ChiudiPortaSeriale(nodo);
        }
    } else if (IsTipoLinkTra(tipo, {"TVC", "VDS", "ZNT", "RFT"})) {
        RecordSeriale* linea = LineaDelNodo(nodo);
        platform::drivers::LineaFamiglia* driver =
            !linea ? nullptr
            : tipo == QLatin1String("TVC")
                ? static_cast<platform::drivers::LineaFamiglia*>(linea->DriverTVC.get())
            : tipo == QLatin1String("VDS") ? linea->DriverVDS.get()
            : tipo == QLatin1String("ZNT")
                ? static_cast<platform::drivers::LineaFamiglia*>(linea->DriverZNT.get())
                : linea->DriverRFT.get();
        if (!driver) {
            stato.Avviato = false;
            errore.Nota(0, QStringLiteral("node %1 has no driver").arg(nodo));
        } else if (attiva) {
            if (!stato.Avviato) stato.Avviato = driver->Avvia(core::Parametri[7]) != 0;
        } else {
            stato.Avviato = false;
            if (tipo == QLatin1String("TVC"))
                linea->DriverTVC->ImpostaPeriferica(linea->CodEprom, 0);
            else if (tipo == QLatin1String("VDS"))
                linea->DriverVDS->ImpostaPeriferica(0);
            else if (tipo == QLatin1String("ZNT"))
                linea->DriverZNT->ImpostaPeriferica(ModelloZnt, 0);
            else
                linea->DriverRFT->ImpostaPeriferica(0, 0);
            driver->Ferma();
        }
    } else if (const auto schede = SchedeDelTipo(Links, tipo)) {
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
                SetStatoLink(nodo, i, 0);
                if (s.Socket) {
                    s.Socket->Attiva(s.CodPeriferica, s.IdScheda);
                    s.Socket->ImpostaTipo(tipo);
                } else {
                    errore.Nota(0,
                                QStringLiteral("board %1 of node %2 has no link").arg(s.IdScheda).arg(nodo));
                }
                f->Avviato = true;
                stato.Avviato = true;
            } else if (f->Avviato) {
                f->Avviato = false;
                if (s.Socket) s.Socket->Ferma();
            }
        }
    }
    UpdateImgRicevitore(nodo);
    SetTimerLink(nodo);
    panelcomm::SetAttivitaLinea(nodo);
    errore.RiportaConTesto(QStringLiteral("error SetPerifericheConnesse"), QStringLiteral(": "));
}

void SetTimerLink(int nodo) {
    if (!NodoValido(nodo)) return;
    int ms = 0;
    if (StatoLinks[nodo].Avviato) {
        if (IsTipoLink(NodiLinks[nodo].Tipo, "RVX"))
            ms = core::Parametri[1];
        else
            ms = InCollegamento(nodo) ? IntervalloTickCollegamento : IntervalloTickLink;
    }
    links::RisorseLinee::Istanza().TimerNodo(nodo).SetInterval(ms);
}

} // namespace links
