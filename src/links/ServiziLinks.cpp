#include "links/ServiziLinks.h"

#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/ComandiTerminale.h"
#include "links/Links.h"
#include "links/RicezioneConfigurazione.h"
#include "links/RicezioneTelecamere.h"
#include "links/RisorseLinee.h"
#include "links/TipiLink.h"
#include "links/VistaFinestreLinks.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"

namespace links {

namespace {

ServiziLinks* installati = nullptr;

} // namespace

ServiziLinks& serviziLinks() {
    static ServiziLinks predefiniti;
    return installati ? *installati : predefiniti;
}

void ImpostaServiziLinks(ServiziLinks* s) {
    installati = s;
}

bool ServiziLinks::ApriPortaSeriale(int nodo) {
    return panelcomm::ApriPortaSeriale(nodo);
}
void ServiziLinks::ChiudiPortaSeriale(int nodo) {
    panelcomm::ChiudiPortaSeriale(nodo);
}
QString ServiziLinks::GetCodiceAccessoCentrale(int key) {
    return QString::fromLatin1(panelcomm::GetCodiceAccessoCentrale(key));
}
int ServiziLinks::ReLoadListaCentraliOnLine() {
    return panelcomm::ReLoadListaCentraliOnLine();
}
int ServiziLinks::GetKeyQRM(int nodo, int posizione, int area) {
    return panelcomm::GetKeyQRM(nodo, posizione, area);
}
bool ServiziLinks::LinkDellaKey(int key, int& nodo, int& connessione) {
    if (!panelcomm::IsKeyValida(key)) return false;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    nodo = c.NodoLink;
    connessione = c.SlotLink;
    return true;
}
void ServiziLinks::SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona) {
    panelcomm::SmistaEvento(oraData, key, tipo, codice, zona);
}
// The texts a lost server link left are decoded at once, not at the line's next text.
void ServiziLinks::DecodificaEventoMonitor(int nodo) {
    panelcomm::ElaboraBufferLinea(nodo);
}

// Panel, operator and camera items go to their receivers; the remote devices come with theirs.
void ServiziLinks::CodiceServizio(int codice, int nodo, int foglia, const QString& testo) {
    if (codice >= 200 && codice <= 299) AggiornaPerifericaDaLink(nodo, foglia, testo);
    if (codice >= 300 && codice <= 399) operators::RiceviOperatore(nodo, foglia, testo);
    if (codice >= 500 && codice <= 599) AggiornaTelecamereDaLink(nodo, foglia, testo);
}
void ServiziLinks::InviaEventiAttiviATerminale(int nodo, int foglia) {
    events::InviaEventiAttiviATerminale(nodo, foglia);
}
void ServiziLinks::AccodaMsgTerminali(const QString& voce) {
    events::CodaMsgTerminali.Aggiungi(voce);
}
// "U" configuration items go to the panel receiver.
void ServiziLinks::TestoLink(int nodo, int foglia, const QString& testo) {
    if (testo.startsWith(QLatin1Char('U'))) AggiornaPerifericaDaLink(nodo, foglia, testo);
}
void ServiziLinks::LeggiMessaggiTerminale(int nodo) {
    links::LeggiMessaggiTerminale(nodo);
}
void ServiziLinks::ElaboraBufferLinea(int nodo) {
    panelcomm::ElaboraBufferLinea(nodo);
}

void ServiziLinks::GetPermessiPeriferica(int key, PermessiCategorie& permessi,
                                         const operators::RecordOperatore& op) {
    std::array<bool, operators::NumCategorie> flag{};
    operators::GetPermessiPeriferica(key, flag, op);
    for (size_t i = 0; i < flag.size(); ++i)
        permessi[i] = flag[i] ? -1 : 0;
}
void ServiziLinks::ApplicaAccessi() {
    operators::ApplicaAccessi();
}
bool ServiziLinks::OperatoriDefiniti() {
    return !operators::ListaOperatori.isEmpty();
}
bool ServiziLinks::LoadOperatoreServer(int nodo, int foglia, const QString& codice,
                                       operators::RecordOperatore& op) {
    return operators::LoadOperatoreServer(nodo, foglia, codice, op, true);
}
bool ServiziLinks::VerificaPasswordOperatore(const operators::RecordOperatore& op, const QString& password) {
    return operators::VerificaPasswordOperatore(op, password);
}
void ServiziLinks::DownLoadOperatore(int nodo, int foglia, const QString& codice) {
    operators::DownLoadOperatore(nodo, foglia, codice);
}

void ServiziLinks::MostraConnInCorso() {
    vistaFinestreLinks().MostraConnInCorso();
}
void ServiziLinks::ChiudiConnInCorso() {
    vistaFinestreLinks().ChiudiConnInCorso();
}
void ServiziLinks::TestoConnInCorso(const QString& testo) {
    vistaFinestreLinks().TestoConnInCorso(testo);
}
void ServiziLinks::ChiudiFinestreAttive() {}
void ServiziLinks::CaricaComboMappeRicezione() {}

void ServiziLinks::TrasmettiListaCodPeriferiche(int nodo, int foglia) {
    links::TrasmettiListaCodPeriferiche(nodo, foglia);
}
void ServiziLinks::TrasmettiListaVideoCamere(int, int) {}
QStringList ServiziLinks::MessaggiRelay(int) {
    return {};
}

void ServiziLinks::ImpostaTelecamereDisponibili(int, bool) {}

// The relay card and tape lists hold only counts so far, so the devices of one station cannot be
// told from another's: while other servers are connected they all stay.
void ServiziLinks::TogliDispositiviRemoti(int) {}

int ServiziLinks::OrigineTelecamera(int) {
    return 0;
}

QString ServiziLinks::GetDescrDispositivo(TipoLink, int) {
    return {};
}

} // namespace links
