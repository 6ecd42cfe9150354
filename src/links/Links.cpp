/*
 * Holds the link state that the rest of the program shares: the node tree with its run-time
 * states, the kind flags, and the queue and flags of server access requests. ResetLinks returns it
 * to its starting values, SetIndiciPerifericheTerminali ties the panels named by the connections
 * to their places in the panel list, and the window functions pass each call to the installed view
 * and hand back its answer.
 */
#include "links/Links.h"

#include "links/AccessoServer.h"

#include "links/AccessiLink.h"
#include "links/AvvisiLink.h"
#include "links/LetturaLink.h"
#include "links/TipiLink.h"
#include "links/VistaFinestreLinks.h"
#include "panels/ServiziPeriferiche.h"

namespace links {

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
bool PrimoAvvioLinks = false;
int SogliaStatoSettore = 0;

core::BufferTesti CodaRichiesteAccesso;
bool MsgTerminaliAperta = false;
bool PasswordServerAperta = false;
// Set by PrendiRichiestaAccesso when it hands out a valid request; cleared when the queue runs dry
// or ChiudiRichiestaAccesso ends the request.
bool PasswordServerOk = false;
QStringList PasswordCorteSegnalate;

void ResetLinks() {
    AzzeraTentativiAccesso();
    ResetAvvisiLink();
    AzzeraRifiutiLink();
    ResetModelloLinks();
    WksTerminale = false;
    // NodoValido tests the count and both vector sizes, so the three are reset together: with a
    // count of 0 and one placeholder in each vector, even node 1 is refused.
    NodiLinks = QVector<RecordNodoLinks>(1);
    NumNodiLinks = 0;
    StatoLinks = QVector<RecordStatoLink>(1);
    LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = false;
    LinkTcpPresente = LinkTtvPresente = LinkTznPresente = LinkTvdPresente = LinkTrfPresente = false;
    LinkRetePresente = LinkTlcPresente = LinkRelePresente = LinkCmdPresente = false;
    LinkTerminaliPresente = false;
    PrimoAvvioLinks = false;
    SogliaStatoSettore = 0;
    // A default-constructed buffer: InitCodaRichiesteAccesso has to run again to give it its 100
    // slots.
    CodaRichiesteAccesso = core::BufferTesti{};
    MsgTerminaliAperta = false;
    PasswordServerAperta = false;
    PasswordServerOk = false;
    PasswordCorteSegnalate.clear();
    ConnInCorsoAperta = false;
    MarcaMultipliCorrente = 0;
}

// Looks the panels up under this station's own number, for the terminals and the master alike. The
// stored index is a cached position, so it must be set again whenever the panel list is rebuilt; a
// code of 0 or less gets index 0 without a lookup.
void SetIndiciPerifericheTerminali() {
    auto indici = [](RecordConnessione& c) {
        for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i) {
            RecordPerifericaTerminale& p = c.Periferiche[i];
            p.IdxPeriferica =
                p.CodPeriferica > 0 ? panels::IndicePeriferica(WksLocale.IdWKS, p.CodPeriferica) : 0;
        }
    };
    for (int i = 1; i <= Links.NumTerminali && i < Links.Terminali.size(); ++i)
        indici(Links.Terminali[i]);
    indici(Links.Master);
}

void InitCodaRichiesteAccesso() {
    core::InitBufferTesti(CodaRichiesteAccesso, 100);
}

// The status icons of the nodes come with the link status panel.

bool MostraFrmMsgTerminali() {
    // Neither this function nor the ones below set MsgTerminaliAperta or PasswordServerAperta
    // themselves.
    return vistaFinestreLinks().MostraFrmMsgTerminali();
}
bool MostraPasswordServer() {
    return vistaFinestreLinks().MostraPasswordServer();
}
bool FocusPasswordServer() {
    return vistaFinestreLinks().FocusPasswordServer();
}
bool MostraFrmTerminali() {
    return vistaFinestreLinks().MostraFrmTerminali();
}
bool MostraFrmcollega() {
    return vistaFinestreLinks().MostraFrmcollega();
}
bool MostraFrmConnSER() {
    return vistaFinestreLinks().MostraFrmConnSER();
}
bool MostraFrmConnTCP() {
    return vistaFinestreLinks().MostraFrmConnTCP();
}
bool MostraFrmConnSRVTRM() {
    return vistaFinestreLinks().MostraFrmConnSRVTRM();
}
bool MostraFrmConnGEN() {
    return vistaFinestreLinks().MostraFrmConnGEN();
}

} // namespace links
