#pragma once
// One monitored panel in memory: identity, descriptions, options, sectors, slots with their
// lines and modules, sensors, auxiliary inputs, zone list, outputs, remote commands,
// transmission devices and actuations, and the run-time fields the online panel table writes.
// Lists described as 1-based keep entry 0 unused and hold entries 1..their count.
#include "panels/UsciteCentrale.h"

#include <QString>
#include <QVector>

#include <array>

namespace panels {

constexpr int MaxSettori = 32;     // sectors 0..32; 0 stands for the whole panel
constexpr int MaxUscite = 256;     // outputs 1..256
constexpr int MaxTrasmDevice = 99; // transmission devices 1..99
constexpr int MaxTelecomandi = 5;  // remote commands 1..5
constexpr int MaxAusiliari = 5;    // auxiliary inputs 1..5, sensors 141..145
constexpr int PrimoSensoreAusiliare = 140;
constexpr int MaxTipoSensore = 62;  // sensor types 0..62
constexpr int MaxSlotRecord = 8;    // slots 0..8 (0 and 8 never used)
constexpr int MaxSlotUsati = 7;     // slots 1..7 are stored
constexpr int MaxNumZonaLinea = 99; // zone names 1..99 of a line
constexpr int MaxElementiAttuazione = 99;
constexpr int MaxIdxAttuazione = 9998; // positions of the actuation list
constexpr int MaxPosizioneZona = 9999; // positions of the zone list (four digits)
constexpr int MaxElementoZona = 99;    // elements 1..99 of a zone

struct PosizioneSensore {
    QString Mappa; // map file name; the entries after the first empty one are not used
    float MappaLeft = 100;
    float MappaTop = 100;
};

struct RecordSensore {
    int NumSensore = 0; // its index in the list; -1: deleted in a settings window
    QString Descrizione;
    int NTipo = -1; // sensor type 0..62; -1 a free entry
    int Settore = 1;
    int Livello = 0;
    std::array<PosizioneSensore, 5> Mappe{}; // 1..4 used
    std::array<QString, 6> TIDE{};           // 1..5 used, "0000" each
    bool RichiestoAck = false;
    QString Azione1;
    QString Azione2;
    int Zona = 1;
    QString NumSeriale = QStringLiteral("00000000");
    bool FlagEvento = false; // run-time: an operator waits for the element's analog value
};

struct RecordSettore {
    QString Descrizione;
    QString CodiceUso = QStringLiteral("1111");
    bool Attivo = false;
    QString NoteSett;
    float MappaTop = 100;
    float MappaLeft = 100;
};

struct RecordModulo {
    QVector<RecordSensore> Sensori = UnaVoceVuota<RecordSensore>(); // 1..NumSensori
    int NumSensori = 0;
};

struct RecordLinea {
    bool attiva = true;
    QString DatoLinea;
    QString descrizione;
    std::array<RecordModulo, 3> Moduli{};            // 1..2
    QVector<QString> Zone = UnaVoceVuota<QString>(); // zone names 1..NumZone
    QString NumZone = QStringLiteral("0");           // the length of Zone, as decimal text
};

struct RecordSlot {
    QString descrizione;
    QString CodEprom;
    bool Attivo = true;
    int Tipo = 0;                       // 0 eight fixed sensors, 1 two lines of two modules
    std::array<RecordLinea, 3> Linee{}; // 1..2
    int DatoSlot = 8;
    std::array<RecordSensore, 9> Sensori{}; // 1..8
    QString Canale1;
    QString Canale2;
};

struct RecordAusiliare {
    bool Abilitato = true;
    int Numero = 0; // remote command 1..5, 0 none
    bool ComeZona = false;
    bool SegueCentrale = false;
};

struct RecordZonaElementi {
    int NumZona = 0;
    int IdxZona = 0; // own position in the list; -1 a free or deleted entry
    QString Descrizione;
    int TipoIcone = 0;
    QVector<RecordSensore> Elementi = UnaVoceVuota<RecordSensore>(); // 1..NumElementi
    int NumElementi = 0;
};

struct RecordAttuazione {
    int IdAttuazione = 0;  // the actuation's number 1..9998
    int IdxAttuazione = 0; // own position in the list; -1 a free entry
    QString Descrizione;
    QVector<panels::RecordRele> Elementi = UnaVoceVuota<panels::RecordRele>(); // 1..NumElementi
    int NumElementi = 0;
};

struct RecordPeriferica {
    int ServId = 0;
    int CodPeriferica = 0;
    QString descrizione;
    QString breve;
    QString locazione;
    bool AbilitaReleCentrale = false;
    bool AbilitaReleCentrale1 = false;
    bool AbilitaReleCentrale2 = false;
    bool Telecomandi = false;
    std::array<panels::RecordTelecomando, MaxTelecomandi + 1> ListaTelecomandi{};
    // Sized to the panel's type by DimensionaPeriferica: outputs 1..NumTelecomandiTipo, devices
    // 1..NumTrasmDeviceTipo (entry 0 unused in both).
    QVector<panels::RecordRele> ListaRele = UnaVoceVuota<panels::RecordRele>();
    QVector<panels::RecordRele> ListaTrasmDevice = UnaVoceVuota<panels::RecordRele>();
    bool IngressiAusiliari = false;
    std::array<RecordAusiliare, MaxAusiliari + 1> Ausiliare{};
    QString note;
    QString coduso = QStringLiteral("1111");
    int tipo = 0;
    std::array<RecordSettore, MaxSettori + 1> Settori{};
    float MappaTop = 100;
    float MappaLeft = 100;
    QVector<RecordSensore> Sensori =
        UnaVoceVuota<RecordSensore>(); // 1..NumSensori; auxiliary input k is 140 + k
    int NumSensori = 0;
    int NumSlot = 0;
    // Slots 0..NumSlotTipo of a slot-based type (DimensionaPeriferica); empty for the others.
    QVector<RecordSlot> Slot;
    QVector<RecordZonaElementi> Zone = UnaVoceVuota<RecordZonaElementi>(); // 1..NumZone (type 11)
    int NumZone = 0;
    QVector<RecordAttuazione> Attuazioni = UnaVoceVuota<RecordAttuazione>(); // 1..NumAttuazioni
    int NumAttuazioni = 0;
    int IndiceLista = 0; // its own index in ListaPeriferiche
    // Run-time, written by the online panel table.
    int NodoLink = 0;
    int IdLink = 0;
    int SlotLink = 0;
    int IdLink2 = 0;
    std::array<int, MaxSettori + 1> KeySettore = KeyVuote();
    bool OnLine = false;
    QString PathDB; // folder of its change and point databases, ends with '/'
    bool Cancellata = false;
    QString UltimaModifica = QStringLiteral("00:00:0000000000");

    static std::array<int, MaxSettori + 1> KeyVuote() {
        std::array<int, MaxSettori + 1> k{};
        k.fill(-1);
        return k;
    }
};

} // namespace panels
