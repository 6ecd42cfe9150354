#include "links/Links.h"

#include "core/Avvio.h"
#include "core/Configurazione.h"
#include "core/FrmComm.h"
#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/Utilita.h"
#include "links/GlobaliLinks.h"
#include "links/TipiLink.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/tcplink/GestoreLinkTcp.h"

#include <QDir>

namespace links {

RecordConfigWks WksLocale;
bool WksTerminale = false;

QVector<RecordNodoLinks> NodiLinks(1);
int NumNodiLinks = 0;
QVector<RecordStatoLink> StatoLinks(1);

bool LinkRvxPresente = false, LinkTvcPresente = false, LinkZntPresente = false, LinkVdsPresente = false,
     LinkRftPresente = false;
bool LinkTcpPresente = false, LinkTtvPresente = false, LinkTznPresente = false, LinkTvdPresente = false,
     LinkTrfPresente = false;
bool LinkRetePresente = false;
bool LinkTlcPresente = false, LinkRelePresente = false, LinkCmdPresente = false;
bool LinkTerminaliPresente = false;
bool ComandiShellAttivati = false;
bool PrimoAvvioLinks = false;
int SogliaStatoSettore = 0;

core::BufferTesti CodaRichiesteAccesso;
bool MsgTerminaliAperta = false;
bool PasswordServerAperta = false;
bool PasswordServerOk = false;

namespace {

void ImpostaVoceVisibile(const char* voce, bool visibile) {
    if (core::VistaPrincipale* vista = core::vistaPrincipale())
        vista->ImpostaVoceVisibile(QLatin1String(voce), visibile);
}

void AzzeraFlagTipi() {
    LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = false;
    LinkTcpPresente = LinkTtvPresente = LinkTznPresente = LinkTvdPresente = LinkTrfPresente = false;
    LinkRetePresente = LinkTlcPresente = LinkRelePresente = LinkCmdPresente = false;
}

} // namespace

void ResetLinks() {
    InitConfigWks();
    WksTerminale = false;
    NodiLinks = QVector<RecordNodoLinks>(1);
    NumNodiLinks = 0;
    StatoLinks = QVector<RecordStatoLink>(1);
    AzzeraFlagTipi();
    LinkTerminaliPresente = false;
    ComandiShellAttivati = false;
    PrimoAvvioLinks = false;
    SogliaStatoSettore = 0;
    CodaRichiesteAccesso = core::BufferTesti{};
    MsgTerminaliAperta = false;
    PasswordServerAperta = false;
    PasswordServerOk = false;
}

void InitLinks() {
    if (PathBase.isEmpty()) PathBase = QDir::currentPath() + QLatin1Char('/');
    LoadLinks();
    InitStatoLinks();
    if (WksLocale.TipoWKS == StandAlone || WksLocale.TipoWKS == Terminal) WksLocale.DBPath.clear();
    PathDati = WksLocale.DBPath.isEmpty() ? PathBase + QStringLiteral("dati/") : WksLocale.DBPath;

    platform::TestiLingua::Istanza().Inizializza(800, PathBase);
    platform::ErrorLog::Init(100);
    platform::ErrorLog::SetFile(PathDati + QStringLiteral("corvel.log"));
    platform::Stampa::Istanza().Inizializza(PathBase);

    core::LoadParametri();
    SogliaStatoSettore = core::Parametri[6];
    core::RefreshVersione();

    SetTipiLinkPresenti();
    WksTerminale = WksLocale.TipoWKS == Terminal;
    if (ComandiShellAttivati) ImpostaVoceVisibile("CmdShellmnu", true);
}

void LoadLinks() {
    // Links.mdb is read by the links subsystem; until then the station stands alone.
    InitConfigWks();
    NodiLinks = QVector<RecordNodoLinks>(1);
    NumNodiLinks = 0;
    ComandiShellAttivati = false;
}

void InitConfigWks() {
    WksLocale = RecordConfigWks{};
    WksLocale.DBPath = QDir::currentPath() + QLatin1Char('/');
}

void InitStatoLinks() {
    StatoLinks = QVector<RecordStatoLink>(NumNodiLinks + 1);
    for (int n = 1; n <= NumNodiLinks; ++n) {
        RecordStatoLink& stato = StatoLinks[n];
        core::InitBufferTesti(stato.CodaFrame, DimensioneBufferLinea);
        core::InitBufferTesti(stato.BufferLinea, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandi, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaComandiRitardati, DimensioneBufferLinea);
        core::InitBufferTesti(stato.CodaPolling, 1);
        if (IsTipoLinkTra(NodiLinks[n].Tipo, {"MON", "SLV", "TER", "TCP", "TTV", "TZN", "TVD", "TRF"})) {
            stato.NumFoglie = NodiLinks[n].NumFoglie;
            stato.Foglie = QVector<RecordStatoFoglia>(stato.NumFoglie + 1);
        }
    }
}

void SetTipiLinkPresenti() {
    AzzeraFlagTipi();
    for (int n = 1; n <= NumNodiLinks; ++n) {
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

void SetConnessioniLinks() {
    LinkTerminaliPresente = false;
    core::FrmComm::Istanza().CreaTimerNodi(NumNodiLinks);
    for (int n = 1; n <= NumNodiLinks; ++n)
        if (IsTipoLinkTra(NodiLinks[n].Tipo, {"TER", "TLV"})) LinkTerminaliPresente = true;
    // Link objects, drivers and the per-node application come with the links subsystem.
}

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
    for (const auto& d : didascalie)
        if (IsTipoLink(tipo, d.tipo)) return QLatin1String(d.descrizione);
    return {}; // TLV takes the master's caption, which comes with the links configuration
}

} // namespace

int AddNodoLinks(const QString& tipo) {
    RecordNodoLinks nodo;
    nodo.Tipo = tipo;
    nodo.Descrizione = DescrizioneCreazione(tipo);
    NodiLinks.resize(NumNodiLinks + 1);
    NodiLinks.append(nodo);
    return ++NumNodiLinks;
}

QString GetDescrWks() {
    const QString numero = QStringLiteral("%1").arg(WksLocale.IdWKS, 2, 10, QLatin1Char('0'));
    QString ruolo;
    switch (WksLocale.TipoWKS) {
    case StandAlone:
        ruolo = QStringLiteral("Stand Alone ") + numero;
        break;
    case Server:
        ruolo = QStringLiteral("Server ") + numero;
        break;
    case SlaveServer:
        ruolo = QStringLiteral("Slave Server ") + numero;
        break;
    case Terminal:
        ruolo = QStringLiteral("Terminal ");
        break;
    default:
        break;
    }
    return ruolo + QLatin1Char(' ') + WksLocale.Descrizione;
}

QString GetDescrNodoLinks(int nodo) {
    if (nodo < 1 || nodo > NumNodiLinks) return {};
    const QString& tipo = NodiLinks[nodo].Tipo;
    if (IsTipoLink(tipo, "SHL")) return QStringLiteral("Shell");
    if (IsTipoLinkTra(tipo, {"MON", "TER", "SLV", "TCP", "TTV", "TZN", "TVD", "TRF", "REL", "CMD", "TLC"}))
        return NodiLinks[nodo].Descrizione;
    return {};
}

void LeggiLinkTCP(int) {}

void SetIndiciPerifericheTerminali() {}

void InitCodaRichiesteAccesso() {
    core::InitBufferTesti(CodaRichiesteAccesso, 100);
}

void UpdateImgRicevitore(int) {}

bool MostraFrmMsgTerminali() {
    return false;
}
bool MostraPasswordServer() {
    return false;
}
bool FocusPasswordServer() {
    return false;
}
bool MostraFrmTerminali() {
    return false;
}
bool MostraFrmcollega() {
    return false;
}
bool MostraFrmConnSER() {
    return false;
}
bool MostraFrmConnTCP() {
    return false;
}
bool MostraFrmConnSRVTRM() {
    return false;
}
bool MostraFrmConnGEN() {
    return false;
}

} // namespace links
