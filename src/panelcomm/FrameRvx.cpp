#include "panelcomm/FrameRvx.h"

#include "platform/CampiFissi.h"

#include <algorithm>

namespace panelcomm {

namespace {

int CifraHex(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

QChar CifraTesto(int v) {
    return QChar(static_cast<ushort>(v < 10 ? '0' + v : 'A' + v - 10));
}

// The bytes of an answer from its second to its last but one character (the part between the
// delimiters), decoded from hex text when needed. False for a character that is not a hex digit
// or an odd number of them.
bool ByteInterni(const QString& frame, bool esadecimale, std::array<std::uint8_t, MaxLunghezzaRisposta>& b,
                 int& n) {
    n = 0;
    const int interni = frame.size() - 2;
    if (interni < 0) return false;
    if (!esadecimale) {
        if (interni > static_cast<int>(b.size())) return false;
        for (int i = 0; i < interni; ++i)
            b[i] = static_cast<std::uint8_t>(frame.at(i + 1).unicode() & 0xFF);
        n = interni;
        return true;
    }
    if (interni % 2 != 0 || interni / 2 > static_cast<int>(b.size())) return false;
    for (int i = 0; i < interni / 2; ++i) {
        const int alto = CifraHex(frame.at(1 + 2 * i));
        const int basso = CifraHex(frame.at(2 + 2 * i));
        if (alto < 0 || basso < 0) return false;
        b[i] = static_cast<std::uint8_t>(alto * 16 + basso);
    }
    n = interni / 2;
    return true;
}

bool InizioEFineGiusti(const QString& frame, const FramingRvx& f) {
    return frame.size() >= 2 && CodiceA(frame, 1) == f.Partenza && CodiceA(frame, frame.size()) == f.Fine;
}

int LeggiHex(const QString& t, int pos) { // two digits at 1-based pos; -1 when not hex
    const int alto = CifraHex(t.at(pos - 1));
    const int basso = CifraHex(t.at(pos));
    return alto < 0 || basso < 0 ? -1 : alto * 16 + basso;
}

} // namespace

int DecodificaBCD(int codice) {
    const int alto = (codice >> 4) & 0xF;
    const int basso = codice & 0xF;
    if (alto > 9) return 0;
    if (basso > 9) return alto;
    return alto * 10 + basso;
}

int CodificaBCD(int numero) {
    if (numero < 0) numero = 0;
    return (((numero / 10) % 16) << 4 | (numero % 10)) & 0xFF;
}

int ValoreBCD(int codice) {
    return (codice & 0xF) + 10 * ((codice >> 4) & 0xF);
}

int ByteControllo(const std::uint8_t* bytes, int n) {
    int x = 254;
    for (int i = 0; i < n; ++i)
        x ^= bytes[i];
    return x == 254 || x == 255 ? 0 : x;
}

bool ByteAmmessiFrame(const QVector<int>& interni, const FramingRvx& framing) {
    for (int b : interni)
        if (b < 0 || b > 255 || b == framing.Partenza || b == framing.Fine) return false;
    return true;
}

QString ComponiFrame(const QVector<int>& interni, const FramingRvx& framing) {
    if (!ByteAmmessiFrame(interni, framing)) return QString();
    QString f;
    f.reserve(interni.size() + 2);
    f += Byte(framing.Partenza);
    for (int b : interni)
        f += Byte(b);
    f += Byte(framing.Fine);
    return f;
}

int MaxLunghezzaFrame(bool esadecimale) {
    return esadecimale ? MaxLunghezzaRispostaHex : MaxLunghezzaRisposta;
}

// Byte and hex framing share one reading: the hex text is turned into the bytes it stands for
// first, so both agree on every field.
EsitoRisposta LeggiRispostaFrame(const QString& frame, const FramingRvx& framing, RispostaRvx& r) {
    r = RispostaRvx{};
    std::array<std::uint8_t, MaxLunghezzaRisposta> b{};
    int n = 0;
    const bool esadecimale = framing.Esadecimale;
    if (!InizioEFineGiusti(frame, framing) || !ByteInterni(frame, esadecimale, b, n)) {
        if (!esadecimale && frame.size() < 10 && frame.size() != LunghezzaRispostaBreve)
            return EsitoRisposta::LunghezzaIgnorata;
        return EsitoRisposta::NonValida;
    }
    // b[0] address, b[1] status byte A, b[2] q, then four bytes per area, then the check byte.
    if (n >= 1) {
        r.IndirizzoGrezzo = b[0];
        r.Indirizzo = DecodificaBCD(b[0]);
    }
    if (n >= 2) r.StatoA = b[1];
    const int q = n >= 3 ? (b[2] == 0 ? 1 : b[2]) : 0;
    r.Aree = q;
    const int lunghezza = n + 2; // as a byte frame
    // A panel's short answer has a BCD address and no more areas than a long one can carry.
    if (lunghezza == LunghezzaRispostaBreve)
        return CodificaBCD(r.Indirizzo) == r.IndirizzoGrezzo && q <= MaxAreeRisposta
                   ? EsitoRisposta::Breve
                   : EsitoRisposta::NonValida;
    if (lunghezza < 10) return EsitoRisposta::LunghezzaIgnorata;
    const int dati = lunghezza - 6;
    if (dati % 4 != 0 || dati / 4 != q || q > MaxAreeRisposta) return EsitoRisposta::NonValida;
    for (int i = 1; i <= q; ++i)
        for (int k = 0; k < 4; ++k)
            r.Area[i][k] = b[3 + 4 * (i - 1) + k];
    if (ByteControllo(b.data(), n - 1) != b[n - 1]) return EsitoRisposta::ControlloErrato;
    return EsitoRisposta::Valida;
}

int ComponiRecordStato(const RecordStato& r, const FramingRvx& framing, QChar* c) {
    if (!framing.Esadecimale) {
        const QChar t[LunghezzaRecordStato] = {Byte(framing.Partenza), Byte(r.Indirizzo), Byte(r.StatoA),
                                               Byte(r.Area),           Byte(r.StatoB),    Byte(r.StatoC),
                                               Byte(r.StatoD),         Byte(r.Valore),    Byte(framing.Fine)};
        std::copy(t, t + LunghezzaRecordStato, c);
        return LunghezzaRecordStato;
    }
    int n = 0;
    const auto hex = [&](int v) {
        c[n++] = CifraTesto((v >> 4) & 0xF);
        c[n++] = CifraTesto(v & 0xF);
    };
    c[n++] = Byte(framing.Partenza);
    hex(r.Indirizzo);
    hex(r.StatoA);
    c[n++] = Byte(r.Area);
    hex(r.StatoB);
    hex(r.StatoC);
    hex(r.StatoD);
    hex(r.Valore);
    c[n++] = Byte(framing.Fine);
    return n;
}

QString ComponiRecordStato(const RecordStato& r, const FramingRvx& framing) {
    QChar c[LunghezzaRecordStatoHex];
    return QString(c, ComponiRecordStato(r, framing, c));
}

bool LeggiRecordStato(const QString& t, const FramingRvx& framing, RecordStato& r) {
    r = RecordStato{};
    if (!framing.Esadecimale) {
        if (t.size() != LunghezzaRecordStato || !InizioEFineGiusti(t, framing)) return false;
        r.Indirizzo = CodiceA(t, 2);
        r.StatoA = CodiceA(t, 3);
        r.Area = CodiceA(t, 4);
        r.StatoB = CodiceA(t, 5);
        r.StatoC = CodiceA(t, 6);
        r.StatoD = CodiceA(t, 7);
        r.Valore = CodiceA(t, 8);
        return true;
    }
    if (t.size() != LunghezzaRecordStatoHex || !InizioEFineGiusti(t, framing)) return false;
    const int v[] = {LeggiHex(t, 2), LeggiHex(t, 4),  LeggiHex(t, 7),
                     LeggiHex(t, 9), LeggiHex(t, 11), LeggiHex(t, 13)};
    for (int x : v)
        if (x < 0) return false;
    // The value travels as two decimal digits: kept as the BCD byte they spell, as byte framing
    // carries it, so both framings read it alike.
    if (!platform::LeggiCampo(t, 12, 2)) return false;
    r.Indirizzo = v[0];
    r.StatoA = v[1];
    r.Area = CodiceA(t, 6);
    r.StatoB = v[2];
    r.StatoC = v[3];
    r.StatoD = v[4];
    r.Valore = v[5];
    return true;
}

} // namespace panelcomm
