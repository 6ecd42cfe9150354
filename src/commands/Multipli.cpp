#include "commands/Multipli.h"

#include "commands/GlobaliComandi.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/Dialogs.h"

namespace commands {

int KeyMultipli = -1;
int ComandoMultipli = -1;
QVector<int> SelezioneMultipli;
StatoMultipli PulsantiMultipli;

namespace {

VistaMultipli* vista = nullptr;

constexpr int CodiceRiposo = 1;     // the panels an arming is sent to
constexpr int CodiceInserito = 115; // the panels a disarming is sent to

// Some panel the window would list for a command of that state: the buttons are enabled from the
// same states their lists take, whatever status icon the event code table draws them with.
bool QualcunoNelloStato(int stato) {
    for (int key = 1; key <= panelcomm::NumCentraliOnLine; ++key)
        if (panelcomm::IsKeyValida(key) && !events::IsKeyTarvesco(key) &&
            panelcomm::IsEventoAttivoKey(key, stato))
            return true;
    return false;
}

int CategoriaComando(int comando) {
    return comando == 1 ? 1 : 2;
}

bool NodoConOperatore(int nodo) {
    return links::IsLatoTerminale(links::TipoNodo(nodo));
}

// Every password-pending mark: the local operator's and those of every station link's operator.
// A mark a cancelled run left behind would otherwise ask a later run for a password nobody needs.
void CancellaMarche() {
    links::SetLivelloOperatoreLink(-1, -1, 0);
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        if (!NodoConOperatore(nodo)) continue;
        for (int foglia = 1; foglia <= links::NodiLinks[nodo].NumFoglie; ++foglia)
            links::SetLivelloOperatoreLink(nodo, foglia, 0);
    }
}

// The first marked link operator in link order: its mark is cleared and the password window asks
// for its password. False when none is marked.
bool ChiediProssimaPassword() {
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        if (!NodoConOperatore(nodo)) continue;
        for (int foglia = 1; foglia <= links::NodiLinks[nodo].NumFoglie; ++foglia)
            if (links::GetLivelloOperatoreLink(nodo, foglia) != 0) {
                links::SetLivelloOperatoreLink(nodo, foglia, 0);
                operators::NodoPassword = nodo;
                operators::FogliaPassword = foglia;
                operators::MostraFPassword();
                return true;
            }
    }
    return false;
}

// The code queued for command c on the key's family; 0: nothing is queued.
int CodiceFamiglia(int key, int comando) {
    if (!events::IsKeyZentar(key)) return comando;
    switch (comando) {
    case 1:
        return 3;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

} // namespace

void ImpostaVistaMultipli(VistaMultipli* v) {
    vista = v;
}

int ComandoDelPulsante(int indice) {
    return (indice >= 0 && indice <= 3) || indice == 6 ? indice + 1 : -1;
}

void CaricaMultipli() {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(false);
    MultipliAperta = true;
    s.PushFinestraAttiva(FinestraMultipli, -1);
    ResetComandoMultipli();
}

void ResetComandoMultipli() {
    ComandoMultipli = -1;
    PulsantiMultipli = StatoMultipli{};
    const bool riposo = QualcunoNelloStato(CodiceRiposo);
    PulsantiMultipli.Comando[0] = QualcunoNelloStato(CodiceInserito);
    for (int i : {1, 2, 3, 6})
        PulsantiMultipli.Comando[size_t(i)] = riposo;
    if (operators::GetLivelloCategoria(1) == 0) PulsantiMultipli.Comando[0] = false;
    if (operators::GetLivelloCategoria(2) == 0)
        for (int i : {1, 2, 3, 6})
            PulsantiMultipli.Comando[size_t(i)] = false;
}

QVector<int> ScegliComandoMultipli(int indice) {
    QVector<int> chiavi;
    const int comando = ComandoDelPulsante(indice);
    if (comando < 0) return chiavi;
    ComandoMultipli = comando;
    PulsantiMultipli.Annulla = PulsantiMultipli.Invia = true;
    const int stato = comando == 1 ? CodiceInserito : CodiceRiposo;
    const int categoria = CategoriaComando(comando);
    for (int key = 1; key <= panelcomm::NumCentraliOnLine; ++key)
        if (panelcomm::IsKeyValida(key) && !events::IsKeyTarvesco(key) &&
            panelcomm::IsEventoAttivoKey(key, stato) && operators::VerificaPermessoSettore(key, categoria))
            chiavi.append(key);
    for (int i = 0; i < NumPulsantiMultipli; ++i)
        if (i != indice) PulsantiMultipli.Comando[size_t(i)] = false;
    return chiavi;
}

bool InviaMultipli(const QVector<int>& selezionate) {
    if (selezionate.isEmpty() || ComandoMultipli < 0) {
        platform::dialoghi().Beep();
        return false;
    }
    SelezioneMultipli = selezionate;
    CancellaMarche();
    const int categoria = CategoriaComando(ComandoMultipli);
    for (int key : selezionate) {
        if (!panelcomm::IsKeyValida(key) || !operators::VerificaPermessoPeriferica(key, categoria)) continue;
        const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
        if (c.NodoLink <= 0) continue;
        // The mark of the operator the password window will ask: the link's, or the local one.
        if (NodoConOperatore(c.NodoLink))
            links::SetLivelloOperatoreLink(c.NodoLink, c.SlotLink, -1);
        else
            links::SetLivelloOperatoreLink(-1, -1, -1);
    }
    operators::AzioneComando = ComandoMultipli + 9;
    if (links::GetLivelloOperatoreLink(-1, -1) != 0) {
        links::SetLivelloOperatoreLink(-1, -1, 0);
        operators::NodoPassword = -1;
        operators::FogliaPassword = -1;
        operators::MostraFPassword();
        return true;
    }
    AttivaComandiMultipli();
    return true;
}

void AttivaComandiMultipli() {
    if (ChiediProssimaPassword()) return;
    // The password window closes when its handler returns.
    if (operators::PasswordComandoOk) operators::PasswordComandoOk = false;
    const QString op = operators::OperatoreCorrente.CodOperatore;
    int contati = 0;
    for (int key : SelezioneMultipli) {
        if (!panelcomm::IsKeyValida(key)) continue;
        ++contati;
        if (const int codice = CodiceFamiglia(key, ComandoMultipli); codice != 0)
            events::NuovoComandoInCoda(key, codice, 0, true, op, links::GetOrigineComando(key));
        // Also where nothing was queued (commands 4 and 7 on Zentar panels).
        panelcomm::SorvegliaRispostaComando(key, ComandoMultipli);
    }
    if (contati > 0)
        TerminaMultipli();
    else
        platform::dialoghi().Beep();
}

void TerminaMultipli() {
    CancellaMarche();
    SelezioneMultipli.clear();
    const bool aperta = MultipliAperta;
    MultipliAperta = false;
    operators::ServiziOperatori& s = operators::serviziOperatori();
    if (aperta) s.RiattivaFinestraSotto(FinestraMultipli);
    s.ImpostaFinestraPrincipaleAttiva(true);
    if (vista) vista->Nascondi();
}

void ResetMultipli() {
    KeyMultipli = -1;
    ComandoMultipli = -1;
    SelezioneMultipli.clear();
    PulsantiMultipli = StatoMultipli{};
    links::MarcaMultipliCorrente = 0;
    vista = nullptr;
}

} // namespace commands
