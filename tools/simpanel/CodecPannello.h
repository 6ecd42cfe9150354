#pragma once
// Every byte of the simulated panels' side of the line is made or read here: delimiters, BCD,
// the check byte, the answer frame in both framings, the status bytes that each condition of an
// area sets, the frames the station sends, and the masking of access codes in logs.
// The rest of the simulator works with conditions (armed, zone 5 in alarm ...) and never with bits.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace simpanel {

enum class Framing {
    Byte,        // 254 ... 255, answers in raw bytes
    Esadecimale, // "{" ... "}", answers as hex text
};

quint8 CarattereInizio(Framing f);
quint8 CarattereFine(Framing f);

constexpr int MaxSlot = 31;
constexpr int MaxAree = 8;     // answers report areas 1..8
constexpr int NumIngressi = 5; // auxiliary inputs in status byte A
using CodiceAccesso = std::array<quint8, 4>;

quint8 CodificaBCD(int n); // 0..99: 45 gives 0x45
int DecodificaBCD(quint8 b);

// A zone number as the status reports it: the value byte holds the tens and units as BCD and
// the high nibble of byte D the hundreds (only three-digit panels have zones above 99).
struct ValoreZona {
    quint8 Valore = 0;
    quint8 CentinaiaD = 0; // already shifted into the high nibble
};
ValoreZona CodificaZona(int zona); // 0..999

// XOR of the bytes from the address to the last area byte, starting from 254; a result of 254
// or 255 would look like a delimiter and is sent as 0.
quint8 ByteControllo(const QByteArray& corpo);

// ---- status of the simulated panel ------------------------------------------------------------

// What an area is reporting in one answer besides its steady flags: one zone at a time.
enum class TipoMessaggio { Nessuno, Allarme, Manomissione, Esclusa, Aperta };
struct MessaggioZona {
    TipoMessaggio Tipo = TipoMessaggio::Nessuno;
    int Zona = 0;
    bool operator==(const MessaggioZona&) const = default;
};

struct CondizioniArea {
    int Inserimento = 0;         // 0 disarmed, else the arming command that armed it: 2, 3, 4 or 7
    bool Allarme = false;        // some zone of the area in alarm
    bool MemoriaAllarme = false; // armed and some zone was in alarm since arming
    bool Manomissione = false;   // some zone of the area tampered
    bool Esclusioni = false;     // some zone of the area excluded
    bool ZoneAperte = false;     // some zone of the area not at rest
    bool GuastoB4 = false;       // the trouble that clears B4
    bool GuastoC7 = false;       // the trouble that sets C7
};

struct CondizioniPannello {
    bool GuastoA1 = false, GuastoA2 = false, GuastoA3 = false;
    std::array<bool, NumIngressi> Ingressi{}; // inputs 1..5
};

struct StatoAreaByte {
    quint8 B = 0, C = 0, D = 0, Valore = 0;
    bool operator==(const StatoAreaByte&) const = default;
};

bool ModoInserimentoValido(int comando); // 2, 3, 4, 7
quint8 ComponiStatoA(const CondizioniPannello& p);
StatoAreaByte ComponiStatoArea(const CondizioniArea& a, const MessaggioZona& m);
StatoAreaByte StatoAreaNonUsata(); // an area below the highest one in use that the panel lacks

// The zones an area reports in turn, one per answer: alarms first; tampers only when no zone is
// in alarm; while disarmed, then excluded and open zones. Lists are in ascending zone order.
QList<MessaggioZona> MessaggiArea(bool inserita, const QList<int>& allarmi, const QList<int>& manomissioni,
                                  const QList<int>& escluse, const QList<int>& aperte);

struct RispostaPannello {
    int Slot = 0;
    quint8 A = 0;
    QList<StatoAreaByte> Aree; // areas 1..q
    bool ControlloErrato = false;
};
QByteArray ComponiRisposta(const RispostaPannello& r, Framing f);

// ---- frames from the station ------------------------------------------------------------------

// Command bytes the simulated panel acts on; the arming ones are those of ModoInserimentoValido.
constexpr int ComandoDisinserimento = 1;
constexpr int ComandoEsclusione = 6; // then the digits of a zone number, or a function
constexpr int FunzioneRileggi = 10;  // command 35: report the zones again; function 11 does nothing
constexpr int UscitaAccendi = 'A', UscitaImpulso = 'B', UscitaSpegni = 'D'; // get no answer

enum class TipoTrama {
    Interrogazione,    // S P A C "?" E
    Comando,           // S P A C n E
    Funzione,          // S P A C 6 f E, f = 10 or 11
    EsclusioneDiretta, // S P A C 6 d d E
    Uscita,            // S P 0 C U V (W + 48) E
    Cifre,             // S P A d E, S P A d d E, S P A d d d E (d = 10 or 11 in a 5-byte frame: a function)
    Sconosciuta,
};

struct Trama {
    TipoTrama Tipo = TipoTrama::Sconosciuta;
    int Slot = 0;
    int AreaByte = 0; // area less 1
    bool HaCodice = false;
    CodiceAccesso Codice{};
    int Comando = 0;            // Comando; Uscita: U
    int Funzione = 0;           // Funzione, and a 5-byte Cifre frame carrying 10 or 11
    QList<int> Cifre;           // Cifre, EsclusioneDiretta
    int Valore = 0;             // Uscita: V
    int Uscita = 0;             // Uscita: W
    bool SenzaRisposta = false; // the station does not wait for an answer to it
};

Trama LeggiTrama(const QByteArray& trama); // delimiters included

// Assembles frames from the line: a start character outside a frame opens one, everything up to
// the end character belongs to it (a start character inside is data), bytes outside are dropped.
class LettoreTrame {
public:
    explicit LettoreTrame(Framing f) : framing_(f) {}
    QList<QByteArray> Aggiungi(const QByteArray& bytes);
    int Scartati() const { return scartati_; } // bytes dropped outside frames or in overlong ones

private:
    Framing framing_;
    QByteArray corrente_;
    bool dentro_ = false;
    int scartati_ = 0;
};

// Bytes for the log, in hex. In a frame from the station of 8 bytes or more, bytes 4..7 are the
// access code and show as "**"; answers carry no code.
QString DescriviTrama(const QByteArray& trama, bool dallaCentrale = true);

// Noise for the line: never a delimiter of the framing, so it is noise between frames; with
// `grezzo` any byte value, delimiters too, so the receiver also meets broken frames.
QByteArray ByteDisturbo(int n, quint32* seme, Framing f, bool grezzo = false);

} // namespace simpanel
