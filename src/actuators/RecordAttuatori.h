#pragma once
// The records of the local actuators: shell commands, relay cards and their relays, camera servers
// and their channels, tape devices and their commands. Lists of them are 1-based (entry 0 unused).
#include "panels/RecordAutomatico.h"

#include <QString>
#include <QVector>

namespace actuators {

struct RecordCmdShell {
    int IdWks = 0;
    int IdShell = 0;
    bool Abilitato = false;
    QString Descrizione;
    QString Comando;
    bool DisAuto = false;
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
};

struct RecordRelay {
    bool abilitato = false;
    bool lampeggio = false; // blinking now
    int contatore = 0;      // seconds counted since a timed switch-on; 0 not counting
    bool TLed = false;      // timed: off SLed seconds after each switch-on
    int SLed = 10;
    bool BLed = false; // blinking
    bool FLed = true;  // fixed
    bool stato = false;
    bool DisAuto = false;
    QString Descrizione;
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
};

struct RecordSchedaRelay {
    int IdWks = 0;
    int NodoLink = 0, ItemLink = 0; // the link a card of another station came over; 0 for own cards
    int iddulvo = 0;
    int Tipo = 0;
    int NumRelayScheda = 0;
    QString AddrLed;
    QString AddrInizializzato;     // the card's key at its last driver initialisation; empty before
    bool NonRaggiungibile = false; // run time: the card's last driver call failed (own cards)
    bool FaseLampeggio = false;
    int Card_Index = 0;
    int Irq = 0;
    QVector<RecordRelay> Relays{RecordRelay{}}; // 1..NumRelayScheda
    bool Cancellato = false;
};

struct PosizioneMappa {
    QString NomeFile;
    double Left = 0, Top = 0;
};

struct RecordVideoCamera {
    bool Abilitato = false;
    QString Descrizione;
    bool DisAuto = false, Avvio = false, SalvaFile = false, AutoSalvaFile = false;
    QString FileName = QStringLiteral("Filename.jpg");
    int Secondi = 0, Minuti = 0;
    bool AbilitaChiudiPreset = false, AbilitaAutoPreset = false;
    int ChiudiPreset = 0;
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
    int NumMappe = 0;
    QVector<PosizioneMappa> Mappe{PosizioneMappa{}}; // 1..NumMappe
    int Tipo = 0;                                    // map icon
};

struct RecordCamera {
    int IdWks = 0;
    bool disponibile = false;
    int idCamera = 0;
    int Tipo = 0;
    int NumCanali = 0;
    QString Indirizzo, Descrizione, UserId, Password;
    int Resolution = 0;
    int TipoCamera = 0; // 0 KVR, 2 NewKVR, other PLUX
    bool ZOLT = false;
    int Twip = 0;
    QVector<RecordVideoCamera> Canali{RecordVideoCamera{}}; // 1..NumCanali
    bool Cancellato = false;
};

struct RecordComandoVideoTape {
    bool Abilitato = false;
    QString Descrizione;
    QString Comando, Comando2;
    bool DisAuto = false;
    int Tipo = 0; // map icon: 0 default, k sensor type k-1
    int NumAutomatici = 0;
    panels::ListaAutomatici Automatici = panels::UnaVoceVuota<panels::RecordAutomatico>();
};

struct RecordVideoTape {
    int IdWks = 0;
    int NodoLink = 0, ItemLink = 0; // the link a device of another station came over
    int idTape = 0;
    int Tipo = 0;
    int NumComandi = 0; // 25 for Tipo 1
    int Porta = 0;
    QString Baude, Parita, DataBit, StopBit;
    QVector<RecordComandoVideoTape> Comandi{RecordComandoVideoTape{}}; // 1..NumComandi
    bool Cancellato = false;
};

} // namespace actuators
