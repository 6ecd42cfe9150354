#pragma once
// Globals of the operators: the operator records, the operator directory, the session, the key
// reader state and the pending command of the command password window.
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

namespace operators {

constexpr int NumCategorie = 14; // command categories 0..13
constexpr int NumAccessi = 28;   // access rights 0..27
inline constexpr const char* CodiceNessuno = "0000";

// One level-2 target: a panel (and sector) or, for the video categories 6..8, a camera channel
// (ServId the camera server, CodPeriferica the channel). Flag k-1 belongs to category k-1.
struct RecordAlcune {
    int ServId = 0;
    int CodPeriferica = 0;
    int Settore = 0;
    std::array<bool, NumCategorie> Flag{};
};

struct RecordOperatore {
    QString CodOperatore; // 4 characters; "0000" or empty: nobody
    QString NomeCompleto; // Cognome, a blank and Nome
    // Debug windows of the outside components: an explicit right, stored after the 28 rights.
    bool IsDebug = false;
    std::array<int, NumCategorie> Livello{};         // 0 none, 1 all, 2 only the selected entries
    std::array<int, NumCategorie> SoloConPassword{}; // -1: the category asks for the password
    QVector<RecordAlcune> Alcune;                    // the selected entries
    std::array<int, NumAccessi> Accessi{};           // -1 granted, 0 not
    QString Cognome, Nome, Indirizzo, Cap, Citta, Provincia, Telefono;
    // The clear password exists only in memory: as typed in the settings window before a save, or
    // as typed at this session's login (a station link sends it to the server it monitors).
    QString Password;
    QString HashPassword;      // the stored salted hash ("pbkdf2-sha256$..."); empty: no password
    int PasswordRichiesta = 0; // run-time mark of the multiple-command window, never stored
    // The key serial exists in memory only while it is being set (settings window); what is
    // stored and read back is its salted hash.
    std::int32_t SerialKey = 0;
    QString HashChiave; // empty: no personal key

    int NumAlcune() const { return static_cast<int>(Alcune.size()); }
};

// One line of the operator directory (the list window's two sorted lists in one).
struct VoceListaOperatori {
    QString Codice;
    QString Riga;                  // code, a blank, Cognome, a blank, Nome
    bool DirittoOperatori = false; // the operator holds right 0
};

extern RecordOperatore OperatoreCorrente;
extern RecordOperatore OperatorePrecedente;
extern RecordOperatore OperatoreInModifica;
extern RecordOperatore OperatoreRicevuto;
extern QVector<VoceListaOperatori> ListaOperatori; // sorted by line: one entry per defined operator
extern QString CodOperatoreScelto;
extern bool NuovoOperatore;
extern QString CodOperatoreStampa;
extern int CategoriaAlcune; // the command category the selection window edits, plus 1

// Session.
extern std::int32_t ChiaveCorrente; // serial last seen; -1 no key; 0 forgotten (next key counts as new)
extern int ContaAssenzeChiave;      // consecutive polls without a key
extern bool SessioneDaChiave;       // the current session began with a personal key
extern bool LoginAperta;            // the login window is open
extern bool OperatoriAperta;        // the operator settings window is open: the key is not polled
extern int TentativiFalliti;        // consecutive refused logins at this station
extern qint64 LoginBloccatoFinoA;   // ms since the epoch: no login is tried before it

// Command password window.
extern int AzioneComando; // the command waiting for its password
extern int NodoPassword;  // the link whose operator's password is expected; -1: OperatoreCorrente
extern int FogliaPassword;
extern int KeyPassword;        // the online key the asking window acts on
extern bool PasswordComandoOk; // the password window is loaded
extern std::array<bool, NumCategorie> SelezioneVerifica;

void ResetGlobaliOperatori(); // tests: nobody logged in, no operators, no key, nothing pending

} // namespace operators
