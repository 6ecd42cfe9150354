/*
 * Decides which menu entries, panel commands and video functions an operator may use, and runs the
 * password step in front of guarded commands. A panel key is resolved to its link node and leaf,
 * which pick the operator whose levels count: the one on a terminal-side link, or else the local
 * one. A command request checks the level first and then whether its category wants a password. If
 * it does, the action, key and link are parked in shared globals, the password window is shown,
 * and a correct password dispatches the parked action. Menu rights follow a separate path based on
 * the local operator alone.
 */
#include "operators/DirittiOperatore.h"

#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/VistaOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/ChiaviPeriferiche.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace operators {

namespace {

// Must pass before a category is used as an index, because Indice turns a negative number into a
// huge one.
bool CategoriaValida(int c) {
    return c >= 0 && c < NumCategorie;
}

size_t Indice(int c) {
    return static_cast<size_t>(c);
}

// A code of blanks counts as nobody, the same as CodiceNessuno.
bool NessunoConnesso(const QString& codice) {
    const QString c = codice.trimmed();
    return c.isEmpty() || c == QLatin1String(CodiceNessuno);
}

// Captions of the password window's outer frame: panel commands by their command less 1000 ...
struct Didascalia {
    int Codice;
    int Testo;
};
// Action 1033 is looked up as 33 and gives text 560.
constexpr Didascalia DidascaliePeriferica[] = {
    {0, 247},  {1, 246},  {2, 245},  {3, 244},  {4, 249},  {6, 242},  {7, 448},  {33, 560},
    {34, 561}, {41, 359}, {42, 358}, {45, 593}, {91, 630}, {92, 629}, {93, 628}, {94, 627},
};
// ... and the other windows' actions by their code.
constexpr Didascalia DidascalieAzioni[] = {
    {10, 247}, {11, 246},  {12, 245},  {13, 244}, {16, 242},  {5, 243},
    {43, 243}, {151, 243}, {152, 243}, {44, 593}, {153, 593},
};
constexpr int TestoCorniceBase = 311;

// A code missing from the table is no error: it gets the general text 311.
template <size_t N> int Cerca(const Didascalia (&tabella)[N], int codice) {
    for (const Didascalia& d : tabella)
        if (d.Codice == codice) return d.Testo;
    return TestoCorniceBase;
}

} // namespace

// Pairs a menu or toolbar entry with the index in Accessi that enables it. One right may guard
// several entries: right 9 switches four of them.
const VoceAccesso VociAccessi[] = {
    {"mnuImpostaVersione", 16},
    {"mnuImpostaOperatori", 0},
    {"mnuImpostaPeriferiche", 1},
    {"mnuElencoOperatori", 15},
    {"mnuElencoPeriferiche", 14},
    {"Mappamnu", 17},
    {"mnuMappe", 17},
    {"mnuEventi", 2},
    {"mnuImpostaStampanti", 6},
    {"mnuImpostaSensori", 9},
    {"MnuIcone", 9},
    {"mnuMappaIcone", 9},
    {"MnuDimensione", 9},
    {"MnuCollegamento", 8},
    {"relaymnu", 12},
    {"VideoCameramnu", 23},
    {"VideoTapeMnu", 24},
    {"mnuTerminali", 11},
    {"MnuRicerca", 18},
    {"mnuArchAuto", 19},
    {"MnuVerbali", 22},
    {"mnuVA", 27},
    {"CmdShellmnu", DirittoImpostaPeriferiche}, // it sets which programs the station starts
    {"Toolbar1:1", 0},
    {"Toolbar1:3", 1},
    {"Toolbar1:9", 18},
    {"mnuUscita", 5},
};
const int NumVociAccessi = static_cast<int>(std::size(VociAccessi));
const char* const VociTerminaleSenzaOperatore[] = {"mnuEventi",   "mnuImpostaStampanti", "MnuRicerca",
                                                   "mnuArchAuto", "MnuVerbali",          "Toolbar1:9"};
const int NumVociTerminaleSenzaOperatore = static_cast<int>(std::size(VociTerminaleSenzaOperatore));

// The reference must be to the live record, never a copy: ChiediPasswordComando compares its
// address with OperatoreCorrente to tell a link's operator from the local one. A link without a
// connection record also falls back to the local operator.
const RecordOperatore& OperatoreDelLink(int nodo, int foglia) {
    if (nodo > 0 && links::IsLatoTerminale(links::TipoNodo(nodo)))
        if (const links::RecordConnessione* c = links::ConnessioneLink(nodo, foglia)) return c->Operatore;
    return OperatoreCorrente;
}

// Both outputs are zeroed first, so a refused key leaves 0 and 0. A valid key whose panel has no
// link node also gives false.
bool LinkDellaKey(int key, int& nodo, int& foglia) {
    nodo = 0;
    foglia = 0;
    if (key <= 0 || !panelcomm::IsKeyValida(key)) return false;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    nodo = c.NodoLink;
    foglia = c.SlotLink;
    return nodo > 0;
}

// An unknown category or a key without a link gives 0, which VerificaPermessoSettore treats as no
// permission.
int GetLivelloComando(int key, int categoria) {
    int nodo = 0, foglia = 0;
    if (!CategoriaValida(categoria) || !LinkDellaKey(key, nodo, foglia)) return 0;
    return OperatoreDelLink(nodo, foglia).Livello[Indice(categoria)];
}

// True means that the category needs the password, not that the command is allowed. It is also
// false for a bad key, so the level has to be checked first, as AutorizzaComando does.
bool VerificaPermessoPeriferica(int key, int categoria) {
    int nodo = 0, foglia = 0;
    if (!CategoriaValida(categoria) || !LinkDellaKey(key, nodo, foglia)) return false;
    return OperatoreDelLink(nodo, foglia).SoloConPassword[Indice(categoria)] != 0;
}

// Level 1 allows the category on every panel, level 2 only on those selected in Alcune, and other
// values refuse.
bool VerificaPermessoSettore(int key, int categoria) {
    switch (GetLivelloComando(key, categoria)) {
    case 1:
        return true;
    case 2:
        // This overwrites the shared SelezioneVerifica. Level 2 can only come from a key with a
        // link, so the call does fill it here.
        GetSelezioneOperatoreLink(key, SelezioneVerifica);
        return SelezioneVerifica[Indice(categoria)];
    default:
        return false;
    }
}

bool VerificaPermessoCorrente(int categoria) {
    return VerificaPermessoSettore(serviziOperatori().GetElementoFinestra(), categoria);
}

// Without a link the caller's array stays as it was; it is not cleared.
void GetSelezioneOperatoreLink(int key, std::array<bool, NumCategorie>& selezione) {
    int nodo = 0, foglia = 0;
    if (!LinkDellaKey(key, nodo, foglia)) return;
    GetPermessiPeriferica(key, selezione, OperatoreDelLink(nodo, foglia));
}

void GetPermessiPeriferica(int key, std::array<bool, NumCategorie>& selezione, const RecordOperatore& op) {
    selezione.fill(false);
    if (!panelcomm::IsKeyValida(key)) return;
    const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[key];
    const bool settori = panels::HaSettoriElemento(key);
    // The first matching entry wins. The sector is compared only for panels that have sectors; for
    // the others an entry matches whatever its Settore holds.
    for (const RecordAlcune& a : op.Alcune)
        if (a.ServId == c.ServId && a.CodPeriferica == c.CodPeriferica &&
            (!settori || a.Settore == c.NumSettore)) {
            selezione = a.Flag;
            return;
        }
}

// Returns the first level that is not 0, not the highest or widest: the local operator's, then
// those of terminal links in node and leaf order. With 0 locally and links holding 0, 2 and 1, the
// result is 2.
int GetLivelloCategoria(int categoria) {
    if (!CategoriaValida(categoria)) return 0;
    if (const int l = OperatoreCorrente.Livello[Indice(categoria)]; l != 0) return l;
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        if (!links::IsLatoTerminale(links::TipoNodo(nodo))) continue;
        for (int foglia = 1; foglia <= links::NodiLinks[nodo].NumFoglie; ++foglia)
            if (const links::RecordConnessione* c = links::ConnessioneLink(nodo, foglia))
                if (const int l = c->Operatore.Livello[Indice(categoria)]; l != 0) return l;
    }
    return 0;
}

// Only categories 6 to 8 apply. At level 2 the entry's ServId is matched with the server and its
// CodPeriferica with the channel; Settore is not looked at.
bool GetPermessoVideo(int server, int canale, int categoria) {
    if (categoria < 6 || categoria > 8) return false;
    switch (OperatoreCorrente.Livello[Indice(categoria)]) {
    case 1:
        return true;
    case 2:
        for (const RecordAlcune& a : OperatoreCorrente.Alcune)
            if (a.ServId == server && a.CodPeriferica == canale) return a.Flag[Indice(categoria)];
        return false;
    default:
        return false;
    }
}

// Keeps operator setup reachable: when nobody in the directory holds the operators right, as with
// an empty directory, this record receives it. Any value other than 0 counts as granted, so -1
// serves as true.
void ApplicaRegolaDiritto0(RecordOperatore& operatore) {
    if (operatore.Accessi[0] != 0) return;
    const bool qualcuno = std::any_of(ListaOperatori.begin(), ListaOperatori.end(),
                                      [](const VoceListaOperatori& v) { return v.DirittoOperatori; });
    if (!qualcuno) operatore.Accessi[0] = -1;
}

// With an empty operator directory, or on a Terminal station, the rights in OperatoreCorrente
// count even when nobody is logged in.
bool HaDirittoAccesso(int diritto) {
    if (diritto < 0 || Indice(diritto) >= OperatoreCorrente.Accessi.size()) return false;
    const RecordOperatore& op = OperatoreCorrente;
    // Where the station asks for a login, nobody logged in uses no right: the entries a right guards
    // stay off however many logins fail (they kept the last operator's).
    const bool senzaDiritti = NessunoConnesso(op.CodOperatore) && !ListaOperatori.isEmpty() &&
                              links::WksLocale.TipoWKS != links::Terminal;
    return !senzaDiritti && op.Accessi[Indice(diritto)] != 0;
}

void ApplicaAccessi() {
    core::VistaPrincipale* vista = core::vistaPrincipale();
    if (!vista) return;
    const RecordOperatore& op = OperatoreCorrente;
    for (const VoceAccesso& v : VociAccessi)
        vista->ImpostaVoceAbilitata(QString::fromLatin1(v.Voce), HaDirittoAccesso(v.Diritto));
    // Has to follow the loop above, which could otherwise enable these entries again from the
    // record's rights.
    if (links::WksLocale.TipoWKS == links::Terminal && NessunoConnesso(op.CodOperatore))
        for (const char* voce : VociTerminaleSenzaOperatore)
            vista->ImpostaVoceAbilitata(QString::fromLatin1(voce), false);
    vista->ImpostaVoceVisibile(QStringLiteral("mnuDebug"), op.IsDebug);
}

// ---- FPassword --------------------------------------------------------------------------------------

bool ChiediPasswordComando(int azione, int key) {
    // ConfermaFPassword and EseguiAzioneComando read these globals back, so they must be set
    // before the window is shown.
    AzioneComando = azione;
    KeyPassword = key;
    int nodo = 0, foglia = 0;
    // Every ask names its operator: a link's when the panel is reached through one, else the local one.
    if (LinkDellaKey(key, nodo, foglia) && &OperatoreDelLink(nodo, foglia) != &OperatoreCorrente) {
        NodoPassword = nodo;
        FogliaPassword = foglia;
    } else {
        // Node -1 marks the local operator; OperatorePasswordAtteso and CaptionPassword both test
        // for it.
        NodoPassword = -1;
        FogliaPassword = 0;
    }
    return MostraFPassword();
}

// True tells the caller to run the command itself. False means either refused or waiting for the
// password; in the second case ConfermaFPassword runs the action, so the caller must not.
bool AutorizzaComando(int key, int categoria, int azione) {
    if (!VerificaPermessoSettore(key, categoria)) return false;
    if (!VerificaPermessoPeriferica(key, categoria)) return true;
    ChiediPasswordComando(azione, key);
    return false;
}

// For these actions the password window may stay open after a correct password, and cancelling it
// also ends the multiple commands.
bool IsAzioneMultipla(int azione) {
    return (azione >= 10 && azione <= 13) || azione == 16;
}

// Action 1002 looks up 2 and gives 245, action 16 gives 242, and action 1005 is not listed and
// gives 311.
int TestoCornicePassword(int azione) {
    return azione >= 1000 ? Cerca(DidascaliePeriferica, azione - 1000) : Cerca(DidascalieAzioni, azione);
}

const RecordOperatore& OperatorePasswordAtteso() {
    return NodoPassword == -1 ? OperatoreCorrente : OperatoreDelLink(NodoPassword, FogliaPassword);
}

// For the four link types below the caption is the link's own description; otherwise it is the
// language text for the pending action.
QString CaptionPassword() {
    if (NodoPassword != -1) {
        const links::TipoLink tipo = links::TipoNodo(NodoPassword);
        if (tipo == links::TipoLink::MON || tipo == links::TipoLink::SLV || tipo == links::TipoLink::TER ||
            tipo == links::TipoLink::TLV)
            return links::GetDescrFogliaLinks(NodoPassword, FogliaPassword);
    }
    return platform::TestiLingua::Istanza().Testo(TestoCornicePassword(AzioneComando));
}

void CaricaFPassword() {
    ServiziOperatori& s = serviziOperatori();
    s.ImpostaFinestraPrincipaleAttiva(false);
    // Stays true while the window is loaded; ScaricaFPassword clears it, and ConfermaFPassword
    // reads it after the action.
    PasswordComandoOk = true;
    s.PushFinestraAttiva(CodiceFinestraPassword, -1);
}

// A wrong password beeps, keeps the window open and runs nothing. The return value says whether
// the password was accepted, while resta says whether the window stays.
bool ConfermaFPassword(const QString& digitata, bool& resta) {
    resta = false;
    if (!VerificaPasswordOperatore(OperatorePasswordAtteso(), digitata)) {
        if (VistaOperatori* v = vistaOperatori()) v->Beep();
        resta = true;
        return false;
    }
    serviziOperatori().RiattivaFinestraSotto(CodiceFinestraPassword);
    EseguiAzioneComando(AzioneComando);
    // Read after the action on purpose: if the action unloaded the window, the flag is already
    // false and the window is not kept.
    resta = IsAzioneMultipla(AzioneComando) && PasswordComandoOk;
    return true;
}

// The pending action is dropped without being run, and the main window that CaricaFPassword
// disabled is enabled again.
void AnnullaFPassword() {
    ServiziOperatori& s = serviziOperatori();
    s.RiattivaFinestraSotto(CodiceFinestraPassword);
    if (IsAzioneMultipla(AzioneComando)) s.TerminaMultipli();
    s.ImpostaFinestraPrincipaleAttiva(true);
}

void ScaricaFPassword() {
    PasswordComandoOk = false;
}

// Panel commands go out with the parked KeyPassword, while forms open under the local operator's
// code, even if a link's operator gave the password. An unlisted action does nothing.
void EseguiAzioneComando(int azione) {
    ServiziOperatori& s = serviziOperatori();
    switch (azione) {
    case 1000:
    case 1001:
    case 1002:
    case 1003:
    case 1004:
    case 1005:
    case 1006:
    case 1033:
    case 1034:
    case 1041:
    case 1042:
    case 1045:
    case 1091:
    case 1092:
    case 1093:
    case 1094:
    case 1131:
        s.EseguiComandoPeriferica(azione, KeyPassword);
        break;
    case 5:
    case 18:
    case 28:
    case 103:
    case 104:
    case 113:
    case 114:
    case 117:
        s.ApriFormComando(azione, OperatoreCorrente.CodOperatore);
        break;
    // The form code differs from the action here: 43 opens form 15 and 44 opens form 16, which is
    // unrelated to the multiple action 16 below.
    case 43:
        s.ApriFormComando(15, OperatoreCorrente.CodOperatore);
        break;
    case 44:
        s.ApriFormComando(16, OperatoreCorrente.CodOperatore);
        break;
    case 9:
        s.AccodaComandoBottone9(KeyPassword);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
        s.AttivaComandiMultipli();
        break;
    case 21:
    case 22:
    case 23:
    case 24:
        s.MostraFrmTelecomandi();
        // Undoes the disabling made by CaricaFPassword once the remote command window is shown.
        s.ImpostaFinestraPrincipaleAttiva(true);
        break;
    case 151:
    case 152:
    case 153:
    case 154:
        s.ComandoZonaCliccata(azione);
        break;
    case 71:
        s.MostraTelecameraCliccata();
        break;
    case 81:
        s.MostraFrmClickRele();
        break;
    case 82:
        s.EseguiCmdShellCliccato();
        break;
    default:
        break;
    }
}

} // namespace operators
