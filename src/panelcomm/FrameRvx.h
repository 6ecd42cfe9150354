#pragma once
// The maker's frames on RVX lines, built and read in one place: the BCD conversions, the check
// byte, the answers of the panels and the status records the line driver hands to the decoder.
//
// A frame is a text of one character per byte (codes 0..255). Frames to the panels carry raw
// bytes between the line's start and end bytes in either framing; answers come as raw bytes
// (byte framing) or as two hex digits per byte (hex-text framing, '{' ... '}'). Every routine
// takes the line's framing as an argument: lines of one station may differ, and nothing here
// reads the station's configuration.
//
// Frames carry the sector's access code: they are never written to the log or shown.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

namespace panelcomm {

constexpr int MaxAreeRisposta = 8;                                // areas an answer reports
constexpr int LunghezzaRispostaBreve = 6;                         // start, address, A, q, one byte, end
constexpr int LunghezzaRispostaBreveHex = 10;                     // the same bytes as hex text
constexpr int MaxLunghezzaRisposta = 4 * MaxAreeRisposta + 6;     // 38
constexpr int MaxLunghezzaRispostaHex = 8 * MaxAreeRisposta + 10; // 74
constexpr int LunghezzaRecordStato = 9;
constexpr int LunghezzaRecordStatoHex = 15;
constexpr int AreaRispostaMancata = 124; // area of a no-answer record
constexpr int AreaTutte = 99;

// How a line delimits its frames and whether its answers come as hex text.
struct FramingRvx {
    std::uint8_t Partenza = 254;
    std::uint8_t Fine = 255;
    bool Esadecimale = false;
};
constexpr FramingRvx FramingByte{254, 255, false};
constexpr FramingRvx FramingHex{'{', '}', true};

// Code of character `pos` (1-based); 0 beyond the end.
inline int CodiceA(const QString& testo, int pos) {
    return pos >= 1 && pos <= testo.size() ? testo.at(pos - 1).unicode() & 0xFF : 0;
}
inline QChar Byte(int valore) {
    return QChar(static_cast<ushort>(valore & 0xFF));
}

// 0x45 -> 45; the reading stops at the first hex digit above 9 (0x4A -> 4, 0xA5 -> 0).
int DecodificaBCD(int codice);
inline int DecodificaBCD(QChar c) {
    return DecodificaBCD(static_cast<int>(c.unicode() & 0xFF));
}
// 45 -> 0x45.
int CodificaBCD(int numero);
// The value byte of a status record: each hex digit read as a decimal digit (0xA5 -> 105).
int ValoreBCD(int codice);

// XOR of `bytes` starting from 254; a result of 254 or 255 goes out as 0.
int ByteControllo(const std::uint8_t* bytes, int n);

// True when every byte fits 0..255 and none equals a delimiter of the framing, so the frame
// cannot be cut short or run together with the next one on the line.
bool ByteAmmessiFrame(const QVector<int>& interni, const FramingRvx& framing);
// The start byte, the inner bytes, the end byte; empty when ByteAmmessiFrame refuses them.
QString ComponiFrame(const QVector<int>& interni, const FramingRvx& framing);

// ---- answers --------------------------------------------------------------------------------

enum class EsitoRisposta {
    Valida,           // a long answer that passes every check
    Breve,            // a short answer: address, status byte A and q only
    NonValida,        // length, area count or hex digits that do not add up
    ControlloErrato,  // well formed, but the check byte disagrees
    LunghezzaIgnorata // 7, 8 or 9 bytes (byte framing), or a hex text of another short length
};

struct RispostaRvx {
    int IndirizzoGrezzo = 0; // the address byte as received (BCD)
    int Indirizzo = 0;       // DecodificaBCD of it: the slot number
    int StatoA = 0;
    int Aree = 0; // q, 0 read as 1
    // Status bytes B, C, D and the value of areas 1..Aree (entry 0 unused).
    std::array<std::array<std::uint8_t, 4>, MaxAreeRisposta + 1> Area{};
};

// Reads a received frame (delimiters included) of the given framing. The address fields are
// filled whenever the frame is long enough to hold them.
EsitoRisposta LeggiRispostaFrame(const QString& frame, const FramingRvx& framing, RispostaRvx& r);
// True when a frame read so can be taken as it stands: a short answer, or a long one whose lengths
// and check byte agree. The frame reader asks it of its reading to find a frame inside a broken one.
inline bool EsitoPlausibile(EsitoRisposta e) {
    return e == EsitoRisposta::Valida || e == EsitoRisposta::Breve;
}
// Longest answer of a framing.
int MaxLunghezzaFrame(bool esadecimale);

// ---- status records -------------------------------------------------------------------------

// One panel area as the line driver puts it into BufferLinea (raw bytes).
struct RecordStato {
    int Indirizzo = 0; // as received: BCD
    int StatoA = 0;
    int Area = 0; // 1..8, or AreaRispostaMancata
    int StatoB = 0;
    int StatoC = 0;
    int StatoD = 0;
    int Valore = 0; // BCD
};

// 9 characters in byte framing, 15 in hex-text framing.
QString ComponiRecordStato(const RecordStato& r, const FramingRvx& framing);
// The same characters into `c` (room for LunghezzaRecordStatoHex); returns how many.
int ComponiRecordStato(const RecordStato& r, const FramingRvx& framing, QChar* c);
// False for a text that is not a record of that framing.
bool LeggiRecordStato(const QString& testo, const FramingRvx& framing, RecordStato& r);

} // namespace panelcomm
