#pragma once
// The panel pop-ups: the right-click element window of the reception window (FrmClickDestro) and
// the three windows a click on a map item opens (FrmClickRele for outputs and list elements,
// FrmClickSensore for sensors, FrmClickperiferica for a panel). Which buttons each shows, what
// each button queues, the rights that limit them and the maps a panel pop-up lists are decided
// here; the windows only show it.
//
// Every queuing button of the right-click window is held to the rights of the operator of the
// panel's link, as the sensor pop-up's are: a category its level does not allow leaves the
// button disabled, and a category that asks for the command password opens the password window,
// which runs the waiting command after the right password (ComandoZonaCliccata).
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/IndirizzoElemento.h"

#include <QString>
#include <QVector>

#include <array>

namespace events {

// Context the reception window sets before it shows FrmClickDestro.
extern int KeyClickDestro;
extern int PerifericaClickDestro; // the key's index in the panel list
extern panels::IndirizzoElemento ElementoClickDestro;

// A right-button press on row `riga` of the event list: the row is selected as by a click and,
// for an element event (ZonaRicezione not 0), the context of FrmClickDestro is set: true when the
// window is to be shown.
bool ClickDestroListaEventi(int riga);

extern bool ClickDestroAperta;
extern bool ClickReleAperta;
extern bool ClickSensoreAperta;
extern bool ClickPerifericaAperta;

// Window codes on the activation stack.
constexpr int FinestraClickSensore = 13;
constexpr int FinestraClickPeriferica = 26;
constexpr int FinestraClickRele = 27;
constexpr int FinestraClickDestro = 29;

// The map item a map pop-up is about, set by the map window before it shows the pop-up.
struct ItemPopup {
    int Tipo = -1; // element kind (panelcomm/Indirizzi.h); -1 a deleted item
    int IdxPeriferica = 0;
    int Settore = 0;
    panels::IndirizzoElemento Indirizzo;
    QString Etichetta;
    int Key = -1;        // the item's online key
    QVector<bool> Stati; // state flags by map icon number
    bool Stato(int icona) const { return icona >= 0 && icona < Stati.size() && Stati[icona]; }
};
extern ItemPopup ItemClick;
// The maps one level above and below the shown map that hold the same element (found by the map
// search when the pop-up opens): above 0 or less, below -1 when there is none.
extern int MappaSopraClick;
extern int MappaSottoClick;

// ---- what a button does ---------------------------------------------------------------------------
enum class TipoAzionePopup {
    Nessuna,          // the window only closes
    Codici,           // the codes of Passi, in order
    Impulso,          // Passi[0] now, Passi[1] on the delayed queue
    Reset,            // ResetElemento of the element
    Valore,           // RichiediValoreElemento
    EsclusioneTemp,   // a timed exclusion of the sensor
    Escludi,          // EscludiElemento
    Includi,          // IncludiElemento
    ComandoPeriferica // catalogued panel command Numero (type 12: 1042)
};
struct PassoPopup {
    int Codice = 0;
    bool Marcato = true; // carries the operator's code and the command origin
};
struct AzionePopup {
    TipoAzionePopup Tipo = TipoAzionePopup::Nessuna;
    int Numero = 0; // element number of the codes, sensor of the timed exclusion
    QVector<PassoPopup> Passi;
    int Categoria = -1;     // command category whose rights hold; -1 none
    int AzionePassword = 0; // AzioneComando while the password window waits
    bool operator==(const AzionePopup&) const = default;
};
struct PulsantePopup {
    bool Visibile = false;
    int Testo = 0;  // 0: the caption the window was loaded with
    int Testo2 = 0; // appended after a blank
    AzionePopup Azione;
};

// AzioneComando of a pop-up command other than an exclusion or inclusion, while its password is
// asked (exclusions wait as 152, inclusions as 153, the slot panels' exclusions as 151).
constexpr int AzionePasswordPopup = 154;

// A panel of the Ruvex family excludes and includes a zone with the same command (6 toggles it),
// so its sensors get the button the zone's state calls for: include for a zone the panel reports
// excluded (event 10 on that zone), exclude otherwise.
bool ZonaEsclusa(int key, const panels::IndirizzoElemento& a);

// The four command buttons ComandoButton(1)..(4) of FrmClickDestro for the element `a` of a panel
// of type `tipo`; `esclusa`: the element is a zone its panel reports excluded.
std::array<PulsantePopup, 4> PulsantiClickDestro(int tipo, const panels::IndirizzoElemento& a,
                                                 bool esclusa = false);
// AttivaButton, DisattivaButton, EscludiButton and IncludiButton of FrmClickRele.
enum { PulsanteAttiva, PulsanteDisattiva, PulsanteEscludi, PulsanteIncludi };
std::array<PulsantePopup, 4> PulsantiClickRele(int tipo, const panels::IndirizzoElemento& a);

// The element's own number: device (kind 3), output (4, 5), sensor or input (6..9, 17), zone (19);
// the raw number for the other kinds.
int NumeroProprio(const panels::IndirizzoElemento& a);

// The operator of the key's link may use the action's category on the key.
bool PermessoAzione(int key, const AzionePopup& azione);
// Runs the button's action on `key` for the element `a`: the password window instead when the
// category asks for it. False when the rights do not allow it (nothing is queued). `nome`, the
// button's caption, names the command in what the operator is told (below); empty: nothing told.
bool EseguiPulsantePopup(int key, const panels::IndirizzoElemento& a, const AzionePopup& azione,
                         const QString& nome = QString());
// The action waiting for its password, run by the password window (ComandoZonaCliccata).
void EseguiAzionePopupInAttesa(int azioneComando);
// Runs the action without any check.
void EseguiAzionePopup(int key, const panels::IndirizzoElemento& a, const AzionePopup& azione,
                       const QString& nome = QString());

// What the operator is told, in the message box: that the command was queued (a timed exclusion
// with the seconds it waits), and, for the panel commands the pop-ups queue themselves, that it
// went out, once the family's sender has handed it to the panel's line. A zone toggle already
// waiting is not queued a second time, which would undo the first; the box says it waits. Any
// command the sender refuses is told as not sent, with the reason, whoever queued it.
constexpr int TestoInCodaTra = 516;     // "%1: queued, goes out in %2 s"
constexpr int TestoInCoda = 517;        // "%1: queued"
constexpr int TestoInviato = 518;       // "%1: sent to the panel"
constexpr int TestoGiaInCoda = 531;     // "%1: already queued"
constexpr int TestoNonInviato = 385;    // "%1: not sent to the panel: %2"
constexpr int TestoComando = 471;       // "Command %1", a command no pop-up names
constexpr int TestoComandoNumero = 550; // "Command %1, number %2"
// The reason of a refusal, by what the sender answered; 0 for a command handed over.
int TestoEsitoInvio(panelcomm::EsitoInvio esito);
// Called by the command timers for every command its family's sender handed to the line...
void ComandoConsegnato(int key, int comando, int numero);
// ... and for every one it refused.
void ComandoRifiutato(int key, int comando, int numero, panelcomm::EsitoInvio esito);

// ---- FrmClickSensore -----------------------------------------------------------------------------
enum { PulsanteEscludiSensore, PulsanteIncludiSensore, PulsanteValori };
struct AspettoClickSensore {
    std::array<bool, 3> Visibile{};
    std::array<bool, 3> Abilitato{};
    std::array<bool, 6> Stati{}; // StatoSensore(0)..(5)
};
// Event codes of the six state panels.
inline constexpr std::array<int, 6> CodiciStatoSensore{12, 11, 10, 3, 14, 117};
// The buttons for the item, on the selected key `key` (the panel the buttons command).
AspettoClickSensore CaricaClickSensore(const ItemPopup& item, int key);
// What the three buttons do on `key`.
AzionePopup AzioneClickSensore(int pulsante, int key, const ItemPopup& item);

// ---- FrmClickperiferica -------------------------------------------------------------------------
struct ItemMappaPopup {
    int Tipo = -1; // -1: a deleted item
    int IdxPeriferica = 0;
    int Settore = 0;
};
struct MappaPopup {
    int Indice = 0;
    QString Descrizione;
    bool Abilitato = true;
    QVector<ItemMappaPopup> Items;
};
struct VoceMappaPopup {
    QString Descrizione;
    int Indice = 0;
    bool operator==(const VoceMappaPopup&) const = default;
};
// The enabled maps other than the shown one that hold an item of the key's panel (and sector,
// for types with sectors), each once.
QVector<VoceMappaPopup> LoadListaMappe(int key, const QVector<MappaPopup>& mappe, int mappaAperta);
// TelecomandiButton: shown for the maker's panels only, enabled when the operator may command
// the panel of the top window in category 3.
bool TelecomandiVisibili(int key);
// Its click: the password window (action 23), or the telecommand window.
void ClickTelecomandiPeriferica(int key);

// What the pop-ups need of the maps, which keep the map table. The default has no maps.
class ServiziPopup {
public:
    virtual ~ServiziPopup() = default;
    virtual QVector<MappaPopup> Mappe();
    virtual void FermaGiroMappe(); // GiroMappeAttivo cleared
};
ServiziPopup& serviziPopup();
void ImpostaServiziPopup(ServiziPopup* s); // does not take ownership; nullptr restores the default

void ResetPopupPeriferica(); // tests: no context, every pop-up closed, nothing waiting

} // namespace events
