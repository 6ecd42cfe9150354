/*
 * Decides what the panel command and telecommand windows show, allow and run, with the windows
 * themselves reached through an installed view. A fixed table gives each command button its
 * action, code and category; the button states combine the panel's family, its active events and
 * the rights of the link operator. Opening the command window stores the key and loads those
 * rights, and a click works the states out again before it runs, queues or opens anything or asks
 * for the password. The open flags, the stack entry and the main window's flag must change
 * together, so opening and hiding go through paired routines. Telecommands follow the same pattern
 * with their own key and a direct queue call.
 */
#include "commands/ComandiManuali.h"

#include "commands/Esclusioni.h"
#include "commands/GlobaliComandi.h"
#include "commands/Multipli.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"

namespace commands {

// Panel keys of the windows, -1 while none has been set. They persist after a window closes, so
// the open flags, not these, tell whether a window is showing.
int KeyComandi = -1;
int KeyTelecomandi = -1;
int KeyEsclusione = -1;
int KeyPEsclusione = -1;
std::array<bool, operators::NumCategorie> SelezioneComandi{};

namespace {

// Both pointers are borrowed. Whoever installs an object must take it out again before destroying
// it.
VistaComandi* vista = nullptr;
ServiziComandiManuali* installati = nullptr;
// The window was left for the one below (its close button, a command run from it), not handed
// over to a window it opened.
bool lasciata = false;

// The window hides; its stack entry goes and the top window is activated again.
void Nascondi() {
    // Shared by a click and by the close button. The open flag guards it, so a second call for the
    // same window does not take another entry off the stack.
    operators::ServiziOperatori& s = operators::serviziOperatori();
    if (!ComandiAperta) return;
    s.RiattivaFinestraSotto(CodiceFinestraComandi);
    if (vista) vista->NascondiComandi();
    ComandiAperta = false;
    // Set only when control really returns below. If a password or command window follows, marking
    // the main window active here would be too early, as that window does it when it closes.
    if (lasciata) s.ImpostaFinestraPrincipaleAttiva(true);
}

// Has two meanings in the table: as the category it marks a button that does not exist, and in the
// Zentar column it means the ordinary category applies there too.
constexpr int Nessuna = -1;

// clang-format off
// Per button: action, code, category, AzioneComando of the password window, category on Zentar.
constexpr std::array<VoceBottone, NumBottoniComandi> Voci = {{
    {TipoAzione::Esegui, 1000, 1, 1000, Nessuna}, // 0
    {TipoAzione::Esegui, 1001, 2, 1001, Nessuna}, // 1
    {TipoAzione::Esegui, 1002, 2, 1002, Nessuna}, // 2
    {TipoAzione::Esegui, 1003, 2, 1003, Nessuna}, // 3
    {TipoAzione::Esegui, 1004, 0, 1004, Nessuna}, // 4
    {TipoAzione::Apri, 5, 0, 5, Nessuna},         // 5
    {TipoAzione::Esegui, 1006, 2, 1006, Nessuna}, // 6
    {TipoAzione::Esegui, 0, Nessuna, 0, Nessuna}, // 7: never shown
    {TipoAzione::Esegui, 0, Nessuna, 0, Nessuna}, // 8: never shown
    {TipoAzione::Accoda, 10, 0, 9, Nessuna},      // 9
    {TipoAzione::Esegui, 0, Nessuna, 0, Nessuna}, // 10: never shown
    {TipoAzione::Esegui, 1041, 4, 1041, Nessuna}, // 11
    {TipoAzione::Esegui, 1042, 5, 1042, Nessuna}, // 12
    {TipoAzione::Esegui, 1033, 3, 1033, Nessuna}, // 13
    {TipoAzione::Esegui, 1034, 3, 1034, Nessuna}, // 14
    {TipoAzione::Apri, 15, 0, 43, Nessuna},       // 15
    {TipoAzione::Apri, 16, 0, 44, Nessuna},       // 16
    {TipoAzione::Esegui, 1045, 0, 1045, Nessuna}, // 17
    {TipoAzione::Apri, 18, 3, 18, 13},            // 18
    {TipoAzione::Apri, 103, 0, 103, Nessuna},     // 19
    {TipoAzione::Apri, 104, 0, 104, Nessuna},     // 20
    {TipoAzione::Esegui, 1002, 2, 1002, Nessuna}, // 21
    {TipoAzione::Esegui, 1001, 2, 1001, Nessuna}, // 22
    {TipoAzione::Esegui, 1000, 1, 1000, Nessuna}, // 23
    {TipoAzione::Esegui, 1091, 12, 1091, Nessuna}, // 24
    {TipoAzione::Esegui, 1092, 11, 1092, Nessuna}, // 25
    {TipoAzione::Esegui, 1093, 10, 1093, Nessuna}, // 26
    {TipoAzione::Esegui, 1094, 9, 1094, Nessuna}, // 27
    {TipoAzione::Apri, 28, 3, 28, Nessuna},       // 28
    {TipoAzione::Apri, 113, 0, 113, Nessuna},     // 29
    {TipoAzione::Apri, 114, 0, 114, Nessuna},     // 30
    {TipoAzione::Esegui, 1131, 5, 1131, Nessuna}, // 31
    {TipoAzione::Apri, 18, 3, 18, Nessuna},       // 32
    {TipoAzione::Apri, 117, 0, 117, Nessuna},     // 33
    {TipoAzione::Esegui, 1093, 5, 1093, Nessuna}, // 34
}};

// Caption numbers in the same order as the table above, so an entry added to one must be added to
// the other at the same position. Buttons that run the same command for different families share a
// text: 0 and 23 both run 1000 and both show 247.
constexpr std::array<int, NumBottoniComandi> Testi = {
    247, 246, 245, 244, 249, 243, 242, 448, 449, 241, 462, 359, 358, 560, 561, 592, 593, 594,
    557, 593, 243, 245, 246, 247, 630, 629, 628, 627, 633, 705, 636, 641, 634, 635, 706};
// clang-format on

const panels::RecordPeriferica* PerifericaKey(int key) {
    // Three checks in a row: the key must be valid, its panel index must lie in 1..NumPeriferiche,
    // and the list must really hold that entry. Callers take nullptr as "no panel" and show or
    // enable nothing.
    if (!panelcomm::IsKeyValida(key)) return nullptr;
    const int idx = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx > panels::NumPeriferiche || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

bool Attivo(int key, int codice) {
    return panelcomm::IsEventoAttivoKey(key, codice);
}

// The operator of the panel's link may command it in the category: level 1, or level 2 with the
// category's flag in the selected entry of the panel.
bool Permesso(int key, int categoria) {
    // The range check also turns away the -1 of a button without a row, which would otherwise
    // index the selection array out of bounds.
    if (categoria < 0 || categoria >= operators::NumCategorie) return false;
    const int livello = operators::GetLivelloComando(key, categoria);
    if (livello == 0) return false;
    return livello != 2 || SelezioneComandi[static_cast<size_t>(categoria)];
}

void CaricaSelezione(int key) {
    // Cleared first, so that no right of the panel shown before survives if the call below leaves
    // an entry unset.
    SelezioneComandi.fill(false);
    operators::GetSelezioneOperatoreLink(key, SelezioneComandi);
}

QString NomeKey(int key) {
    return panelcomm::IsKeyValida(key) ? panelcomm::ListaCentraliOnLine[key].Descrizione : QString();
}

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

// Rows 7, 8 and 10 exist only to keep the table index equal to the button number; their category
// turns them into nullptr here, the same answer as for a number out of range.
const VoceBottone* VoceComando(int bottone) {
    if (bottone < 0 || bottone >= NumBottoniComandi) return nullptr;
    const VoceBottone& v = Voci[static_cast<size_t>(bottone)];
    return v.Categoria == Nessuna ? nullptr : &v;
}

int CategoriaBottone(int bottone, int tipoPeriferica) {
    const VoceBottone* v = VoceComando(bottone);
    if (!v) return Nessuna;
    // Button 18 is the one row with a Zentar category: it gives 13 on a Zentar panel and 3 on the
    // other families.
    return panels::IsZentar(tipoPeriferica) && v->CategoriaZentar != Nessuna ? v->CategoriaZentar
                                                                             : v->Categoria;
}

int TestoBottoneComandi(int bottone) {
    if (bottone < 0 || bottone >= NumBottoniComandi) return 0;
    return Testi[static_cast<size_t>(bottone)];
}

BottoniComandi SetBottoniComandi(int key) {
    // Everything starts hidden and disabled. Captions are filled before the panel is looked up, so
    // an unknown key still returns the texts.
    BottoniComandi b{};
    for (int i = 0; i < NumBottoniComandi; ++i)
        b[static_cast<size_t>(i)].Testo = TestoBottoneComandi(i);
    const panels::RecordPeriferica* p = PerifericaKey(key);
    if (!p) return b;
    const int tipo = p->tipo;
    const bool tarvesco = panels::IsTarvesco(tipo), zentar = panels::IsZentar(tipo),
               vendrasol = panels::IsVendrasol(tipo);
    auto B = [&b](int i) -> StatoBottone& { return b[static_cast<size_t>(i)]; };
    auto mostra = [&](std::initializer_list<int> bottoni, bool si) {
        for (int i : bottoni)
            B(i).Visibile = si;
    };
    // Whatever is not one of the three named families gets the first set of buttons; type 12 is
    // cut down further below.
    const bool ruvexOTipo12 = !tarvesco && !zentar && !vendrasol;
    mostra({0, 1, 2, 3, 4, 5, 6, 9}, ruvexOTipo12);
    mostra({11, 12, 15, 16, 17}, tarvesco);
    mostra({19, 20, 21, 22, 23, 24, 25, 26, 27}, zentar);
    mostra({28, 29, 30, 31, 32, 33, 34}, vendrasol);
    // The relay buttons depend on the panel's own flags and not on its family. Vendrasol is left
    // out of button 18 because its button 32 opens the same window.
    B(13).Visibile = p->AbilitaReleCentrale1;
    B(14).Visibile = p->AbilitaReleCentrale2;
    B(18).Visibile = p->AbilitaReleCentrale && !vendrasol;
    // Must come after the family and relay settings, since it overrides them: of all the buttons
    // only 0 and 12 remain visible on type 12.
    if (panels::IsTipo12(tipo)) {
        for (int i = 1; i < NumBottoniComandi; ++i)
            B(i).Visibile = false;
        B(12).Visibile = true;
    }

    // What the panel's states allow; every button gets its state now.
    std::array<bool, NumBottoniComandi> stato{};
    // Kept apart from visibility: a button may be allowed by the states here and still be hidden
    // for the family. Entries not named in the branch taken stay false.
    auto consenti = [&](std::initializer_list<int> bottoni, bool si) {
        for (int i : bottoni)
            stato[static_cast<size_t>(i)] = si;
    };
    // Vendrasol and type 12 panels take this branch together with the Ruvex family.
    if (!tarvesco && !zentar) {
        // Programming (17) and maintenance (42) block every command of the panel.
        const bool libera = !Attivo(key, 17) && !Attivo(key, 42);
        for (int i = 0; i < NumBottoniComandi; ++i)
            stato[static_cast<size_t>(i)] = libera;
        const bool inserita = Attivo(key, 115);
        // While 115 is active button 4 is off, and button 5 stays on for type 2 only. With 115
        // active and neither 17 nor 42, a type 2 panel thus has 5 allowed and 4 not.
        stato[4] = libera && !inserita;
        stato[5] = libera && (!inserita || panels::IsTipo2(tipo));
        const bool pronta = !Attivo(key, 2);
        // Narrows the general rule set by the loop above, so it has to follow it. An active 2
        // blocks these four buttons and leaves the others as they were.
        consenti({1, 2, 3, 6}, libera && pronta);
    } else if (tarvesco) {
        // No event of the panel is consulted for Tarvesco; visibility and the operator's rights
        // alone decide.
        consenti({11, 12, 13, 14, 15, 16, 17, 18}, true);
    } else {
        // The first group is allowed whatever the state; buttons 24 to 27 each need their own
        // event active, and 27 accepts either of two.
        consenti({13, 14, 18, 19, 20, 21, 22, 23}, true);
        stato[27] = Attivo(key, 111) || Attivo(key, 113);
        stato[26] = Attivo(key, 115);
        stato[25] = Attivo(key, 19);
        stato[24] = Attivo(key, 22);
    }
    for (int i = 0; i < NumBottoniComandi; ++i) {
        StatoBottone& s = B(i);
        // All three conditions must hold. Being last, the rights check is made only for a button
        // that is visible and allowed by the states.
        s.Abilitato = s.Visibile && stato[static_cast<size_t>(i)] && Permesso(key, CategoriaBottone(i, tipo));
    }
    return b;
}

// ---- FrmComandi -------------------------------------------------------------------------------

void CaricaComandi(int key) {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    // The earlier entry must leave the stack before the new one is pushed, or the window would be
    // on it twice.
    if (ComandiAperta) s.RiattivaFinestraSotto(CodiceFinestraComandi); // opened again on another key
    s.ImpostaFinestraPrincipaleAttiva(false);
    ComandiAperta = true;
    lasciata = false;
    KeyComandi = key;
    s.PushFinestraAttiva(CodiceFinestraComandi, key);
    CaricaSelezione(key);
    // The windows opened from here start on this panel until they are given another key.
    KeyEsclusione = KeyPEsclusione = KeyMultipli = KeyComandi;
}

QString CaptionComandi() {
    return Testo(240) + QLatin1Char(' ') + NomeKey(KeyComandi);
}

EsitoComando ClickComando(int bottone) {
    const VoceBottone* v = VoceComando(bottone);
    const panels::RecordPeriferica* p = PerifericaKey(KeyComandi);
    // Recorded even when the click is then refused. If a password is needed, the password call
    // below is given the row's own action number, which can differ: button 15 passes 43.
    if (v) operators::AzioneComando = bottone;
    if (v && p) CaricaSelezione(KeyComandi); // the rights as they are now, not as at opening
    // Computed afresh, because a panel event may have changed since the buttons were drawn. The
    // test for a missing row comes first below, so a bad button number never indexes the states.
    const BottoniComandi stati = SetBottoniComandi(KeyComandi);
    if (!v || !p || !stati[static_cast<size_t>(bottone)].Abilitato) {
        platform::dialoghi().Beep();
        // The refusal may mean that the screen is out of date, so the buttons are drawn again from
        // the current states.
        if (vista) vista->AggiornaComandi();
        return EsitoComando::Rifiutato;
    }
    // Copied so that the calls below keep to this panel even if one of them changes KeyComandi.
    const int key = KeyComandi;
    const int categoria = CategoriaBottone(bottone, p->tipo);
    // The command runs, or the next window opens, while this window is still on the stack, so
    // that window takes its key from this one; then this window's own entry goes.
    EsitoComando esito = EsitoComando::Eseguito;
    // When the password is required nothing runs here; the password window receives the action and
    // the key.
    if (operators::VerificaPermessoPeriferica(key, categoria)) {
        operators::ChiediPasswordComando(v->AzionePassword, key);
        esito = EsitoComando::Password;
    } else {
        switch (v->Tipo) {
        case TipoAzione::Esegui:
            serviziComandiManuali().EseguiComandoPeriferica(v->Codice, key);
            break;
        case TipoAzione::Apri:
            ApriFormComando(v->Codice);
            break;
        case TipoAzione::Accoda:
            AccodaComandoBottone9(key);
            break;
        }
    }
    // A window that follows (the password, the zone or output window) restores the main window's
    // flag when it closes; a command run here returns to the window below.
    lasciata = esito == EsitoComando::Eseguito && v->Tipo != TipoAzione::Apri;
    Nascondi();
    return esito;
}

void LasciaComandi() {
    lasciata = true;
    Nascondi();
}

void AccodaComandoBottone9(int key) {
    events::NuovoComandoInCoda(key, 10, 0, true, operators::OperatoreCorrente.CodOperatore,
                               links::GetOrigineComando(key));
}

// ---- FrmTelecomandi ---------------------------------------------------------------------------

void CaricaTelecomandi(int key) {
    operators::ServiziOperatori& s = operators::serviziOperatori();
    if (TelecomandiAperta) s.RiattivaFinestraSotto(CodiceFinestraTelecomandi);
    s.ImpostaFinestraPrincipaleAttiva(false);
    KeyTelecomandi = key;
    TelecomandiAperta = true;
    s.PushFinestraAttiva(CodiceFinestraTelecomandi, key);
}

QString CaptionTelecomandi() {
    return Testo(254) + QLatin1Char(' ') + NomeKey(KeyTelecomandi);
}

QStringList RigheTelecomandi() {
    QStringList righe;
    const panels::RecordPeriferica* p = PerifericaKey(KeyTelecomandi);
    // Telecommands count from 1, so entry 0 of the panel's list is skipped. Without a panel the
    // rows are blank but their number stays the same.
    for (int t = 1; t <= panels::MaxTelecomandi; ++t)
        righe << (p ? p->ListaTelecomandi[static_cast<size_t>(t)].Descrizione : QString());
    return righe;
}

QString LimitaIstanti(const QString& testo) {
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    // "300" becomes "253", while "12a", an empty text and negative numbers come back untouched;
    // the check for those is made when the pulse is sent.
    return ok && v > MaxIstanti ? QString::number(MaxIstanti) : testo;
}

bool ComandoTelecomandi(int bottone, int riga, const QString& istanti) {
    const int key = KeyTelecomandi;
    // Checked before anything is queued. A row of -1, meaning no selection, is refused here too.
    if (riga < 0 || riga >= panels::MaxTelecomandi || !panelcomm::IsKeyValida(key) || bottone < 0 ||
        bottone > 2) {
        platform::dialoghi().Beep();
        return false;
    }
    // Starts as the activation of button 0; button 1 changes only the command, and button 2
    // replaces both values.
    int comando = 65, valore = 88;
    if (bottone == 1) comando = 68;
    if (bottone == 2) {
        bool ok = false;
        valore = istanti.trimmed().toInt(&ok);
        if (!ok || valore <= 0 || valore >= 255) {
            platform::dialoghi().Beep();
            return false;
        }
        comando = 66;
    }
    // The row counts from 0 and the telecommand from 1: row 2 with button 2 and "20" queues
    // command 66, value 20, for telecommand 3.
    events::AccodaTelecomando(key, comando, valore, riga + 1, 3, operators::OperatoreCorrente.CodOperatore,
                              links::GetOrigineComando(key));
    ScaricaTelecomandi();
    return true;
}

void ScaricaTelecomandi() {
    // Does nothing when the window is already closed, so the stack entry is taken off only once.
    // Unlike the command window, this one opens no other window and can always mark the main
    // window active.
    if (!TelecomandiAperta) return;
    operators::ServiziOperatori& s = operators::serviziOperatori();
    TelecomandiAperta = false;
    s.ImpostaFinestraPrincipaleAttiva(true);
    s.RiattivaFinestraSotto(CodiceFinestraTelecomandi);
}

// ---- windows and services ---------------------------------------------------------------------

void ApriFormComando(int codice) {
    // Without an installed view the request is dropped silently, as it is for a code not listed
    // below.
    if (!vista) return;
    switch (codice) {
    case 5:
    case 104:
        vista->MostraEsclusione(false);
        break;
    case 103:
    case 116:
        vista->MostraEsclusione(true);
        break;
    case 118:
        vista->MostraEsclusione(IncludiEsclusione()); // as it was last set
        break;
    case 15:
        vista->MostraPEsclusione(false);
        break;
    case 16:
        vista->MostraPEsclusione(true);
        break;
    case 18:
    case 28:
    case 113:
    case 114:
    case 117:
        // One window serves all five codes, so the code is passed on to tell it which kind of
        // command it was opened for.
        vista->MostraRelecomandi(codice);
        break;
    default:
        break;
    }
}

VistaComandi* vistaComandi() {
    return vista;
}

void ImpostaVistaComandi(VistaComandi* v) {
    vista = v;
}

// The same route as a command the password window runs, so both reach the one executor.
void ServiziComandiManuali::EseguiComandoPeriferica(int codice, int key) {
    operators::serviziOperatori().EseguiComandoPeriferica(codice, key);
}

ServiziComandiManuali& serviziComandiManuali() {
    // Built at the first call and kept for the whole run, so the returned reference stays valid
    // when no replacement is installed.
    static ServiziComandiManuali predefiniti;
    return installati ? *installati : predefiniti;
}

void ImpostaServiziComandiManuali(ServiziComandiManuali* s) {
    installati = s;
}

void ResetComandiManuali() {
    KeyComandi = KeyTelecomandi = KeyEsclusione = KeyPEsclusione = KeyMultipli = -1;
    SelezioneComandi.fill(false);
    lasciata = false;
    vista = nullptr;
    installati = nullptr;
}

} // namespace commands
