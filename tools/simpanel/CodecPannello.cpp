/*
 * Turns the conditions of a panel and its areas into the bytes of an answer, and the station's
 * bytes into typed frames. On the way out MessaggiArea lists the zones to report, ComponiStatoArea
 * makes four bytes from an area's conditions and one such zone, and ComponiRisposta adds the
 * header, check byte and delimiters. On the way in LettoreTrame cuts the stream into frames and
 * LeggiTrama sorts them by length and command byte. Only LettoreTrame keeps state between calls;
 * the noise seed belongs to the caller.
 */
#include "CodecPannello.h"

#include <QStringList>

namespace simpanel {
namespace {
constexpr quint8 kInterrogazione = 63; // "?"
constexpr int kMaxTrama = 64;          // longer than any frame of the station; such a run is dropped

// Status byte A
constexpr quint8 kA1 = 0x01, kA2 = 0x02, kA3 = 0x04;
constexpr int kPrimoBitIngressi = 3; // input i is bit i + 2 (flags A4..A8)
// Status byte B
constexpr quint8 kB1 = 0x01, kB2 = 0x02, kB3 = 0x04, kB4 = 0x08, kB5 = 0x10, kB8 = 0x80;
// Status byte C
constexpr quint8 kC2 = 0x02, kC3 = 0x04, kC4 = 0x08, kC5 = 0x10, kC7 = 0x40, kC8 = 0x80;
// Low nibble of D: the kind of the zone reported
constexpr quint8 kDNessuno = 0, kDEsclusa = 1, kDManomissione = 4, kDAllarmeInserita = 7;

bool ComandoSenzaRisposta(int b) {
    return b == UscitaAccendi || b == UscitaImpulso || b == UscitaSpegni;
}

void AggiungiHex(QByteArray* out, quint8 b) {
    out->append(QByteArray::number(b >> 4, 16).toUpper());
    out->append(QByteArray::number(b & 0x0F, 16).toUpper());
}

// Takes bytes 3..6 without a length check: LeggiTrama calls it only for frames of 9 bytes or more.
CodiceAccesso LeggiCodice(const QByteArray& t) {
    CodiceAccesso c{};
    for (int i = 0; i < 4; ++i)
        c[static_cast<size_t>(i)] = static_cast<quint8>(t[3 + i]);
    return c;
}

bool Cifra(quint8 b) {
    return b <= 9;
}
} // namespace

quint8 CarattereInizio(Framing f) {
    return f == Framing::Byte ? 254 : '{';
}

quint8 CarattereFine(Framing f) {
    return f == Framing::Byte ? 255 : '}';
}

quint8 CodificaBCD(int n) {
    // A number that does not fit two digits is sent as 0.
    if (n < 0 || n > 99) n = 0;
    return static_cast<quint8>(((n / 10) << 4) | (n % 10));
}

int DecodificaBCD(quint8 b) {
    // 0x45 gives 45. A low nibble above 9 is dropped, so 0x4A gives 4, and a high one above 9
    // makes the whole result 0.
    const int alta = b >> 4, bassa = b & 0x0F;
    if (alta > 9) return 0;
    if (bassa > 9) return alta;
    return alta * 10 + bassa;
}

ValoreZona CodificaZona(int zona) {
    // Zone 123 gives Valore 0x23 and CentinaiaD 0x10; zone 5 gives 0x05 and 0.
    if (zona < 0 || zona > 999) zona = 0;
    ValoreZona v;
    v.Valore = CodificaBCD(zona % 100);
    v.CentinaiaD = static_cast<quint8>((zona / 100) << 4);
    return v;
}

quint8 ByteControllo(const QByteArray& corpo) {
    quint8 x = 254;
    for (const char c : corpo)
        x ^= static_cast<quint8>(c);
    return (x == 254 || x == 255) ? 0 : x;
}

bool ModoInserimentoValido(int comando) {
    return comando == 2 || comando == 3 || comando == 4 || comando == 7;
}

quint8 ComponiStatoA(const CondizioniPannello& p) {
    quint8 a = 0;
    if (p.GuastoA1) a |= kA1;
    if (p.GuastoA2) a |= kA2;
    if (p.GuastoA3) a |= kA3;
    // Index 0 sets bit 3 (0x08) and index 4 sets bit 7 (0x80), above the three trouble bits.
    for (int i = 0; i < NumIngressi; ++i)
        if (p.Ingressi[static_cast<size_t>(i)]) a |= static_cast<quint8>(1 << (kPrimoBitIngressi + i));
    return a;
}

StatoAreaByte ComponiStatoArea(const CondizioniArea& a, const MessaggioZona& m) {
    StatoAreaByte s;
    const bool inserita = ModoInserimentoValido(a.Inserimento);
    // The mode of an armed area: B3 / C8, with B8 for the second pair of modes.
    if (a.Inserimento == 2 || a.Inserimento == 4) s.B |= kB3;
    if (a.Inserimento == 3 || a.Inserimento == 7) s.C |= kC8;
    // Together the bits tell the four modes apart: 2 is B3, 3 is C8, 4 is B3 with B8, 7 is C8 with
    // B8.
    if (a.Inserimento == 4 || a.Inserimento == 7) s.B |= kB8;
    // C3 and C4: the area is steady, nothing for the zone rules; C5 besides: disarmed and at rest.
    // An open zone of an armed area is not reported, so it leaves the area steady.
    const bool riposo =
        !a.Allarme && !a.Manomissione && !(inserita && a.MemoriaAllarme) && (inserita || !a.ZoneAperte);
    // The alarm memory disturbs the rest only while armed, open zones only while disarmed.
    if (riposo) s.C |= kC3 | kC4;
    if (riposo && !inserita) s.C |= kC5;
    // B2 the alarm memory of an armed area, B1 its bell while a zone is in alarm.
    if (inserita && (a.Allarme || a.MemoriaAllarme)) s.B |= kB2;
    if (inserita && a.Allarme) s.B |= kB1;
    if (a.Esclusioni) s.B |= kB5;
    if (a.Manomissione) s.C |= kC2;
    // B4 is inverted: it is set as long as the trouble is absent.
    if (!a.GuastoB4) s.B |= kB4;
    if (a.GuastoC7) s.C |= kC7;

    // The kind goes into the low nibble of D and the hundreds are added to the high one below.
    // Zone 123 in alarm in an armed area gives D 0x17 and Valore 0x23.
    switch (m.Tipo) {
    case TipoMessaggio::Allarme:
        // a disarmed area reports an alarm zone as an open one
        s.D = inserita ? kDAllarmeInserita : kDNessuno;
        break;
    case TipoMessaggio::Manomissione:
        s.D = kDManomissione;
        break;
    case TipoMessaggio::Esclusa:
        s.D = kDEsclusa;
        break;
    case TipoMessaggio::Aperta:
    case TipoMessaggio::Nessuno:
        s.D = kDNessuno;
        break;
    }
    if (m.Tipo != TipoMessaggio::Nessuno) {
        const ValoreZona v = CodificaZona(m.Zona);
        s.Valore = v.Valore;
        s.D |= v.CentinaiaD;
    }
    return s;
}

// Default conditions mean disarmed and at rest, which gives B 0x08, C 0x1C, and 0 for D and
// Valore.
StatoAreaByte StatoAreaNonUsata() {
    return ComponiStatoArea(CondizioniArea{}, MessaggioZona{});
}

// The early returns let one kind hide those after it: alarms {3} with tampers {5} give zone 3
// alone. An empty result means that there is no zone to report.
QList<MessaggioZona> MessaggiArea(bool inserita, const QList<int>& allarmi, const QList<int>& manomissioni,
                                  const QList<int>& escluse, const QList<int>& aperte) {
    QList<MessaggioZona> out;
    if (!allarmi.isEmpty()) {
        for (int z : allarmi)
            out.append({TipoMessaggio::Allarme, z});
        return out;
    }
    if (!manomissioni.isEmpty()) {
        for (int z : manomissioni)
            out.append({TipoMessaggio::Manomissione, z});
        return out;
    }
    if (inserita) return out;
    for (int z : escluse)
        out.append({TipoMessaggio::Esclusa, z});
    for (int z : aperte)
        out.append({TipoMessaggio::Aperta, z});
    return out;
}

// The body is the slot in BCD, byte A, the number of areas and four bytes an area. Two areas make
// 11 bytes, so the frame has 14 bytes in byte framing and 26 characters in hex, where each body
// byte and the check byte take two.
QByteArray ComponiRisposta(const RispostaPannello& r, Framing f) {
    QByteArray corpo;
    corpo.append(static_cast<char>(CodificaBCD(r.Slot)));
    corpo.append(static_cast<char>(r.A));
    corpo.append(static_cast<char>(r.Aree.size()));
    for (const StatoAreaByte& a : r.Aree) {
        corpo.append(static_cast<char>(a.B));
        corpo.append(static_cast<char>(a.C));
        corpo.append(static_cast<char>(a.D));
        corpo.append(static_cast<char>(a.Valore));
    }
    // Computed on the raw bytes before any hex expansion, so both framings carry the same check
    // value.
    quint8 controllo = ByteControllo(corpo);
    if (r.ControlloErrato) controllo ^= 0x01; // never becomes 254 or 255: those are sent as 0

    QByteArray out;
    out.append(static_cast<char>(CarattereInizio(f)));
    if (f == Framing::Byte) {
        out.append(corpo);
        out.append(static_cast<char>(controllo));
    } else {
        for (const char c : corpo)
            AggiungiHex(&out, static_cast<quint8>(c));
        AggiungiHex(&out, controllo);
    }
    out.append(static_cast<char>(CarattereFine(f)));
    return out;
}

// The length picks the possible kinds and the command byte decides among them. A frame that fits
// none stays Sconosciuta, though its slot, area and code may already be filled in. The delimiters
// are not checked here, since LettoreTrame returns only frames that have them.
Trama LeggiTrama(const QByteArray& t) {
    Trama tr;
    const int n = static_cast<int>(t.size());
    if (n < 5) return tr;
    const auto at = [&t](int i) { return static_cast<quint8>(t[i]); };
    tr.Slot = at(1);
    tr.AreaByte = at(2);
    // Byte 7 is a command only from 9 bytes on; in shorter frames it is a delimiter or does not
    // exist.
    tr.SenzaRisposta = n >= 9 && ComandoSenzaRisposta(at(7));

    switch (n) {
    case 5:
        if (Cifra(at(3))) {
            tr.Tipo = TipoTrama::Cifre;
            tr.Cifre = {at(3)};
        } else if (at(3) == 10 || at(3) == 11) {
            tr.Tipo = TipoTrama::Cifre;
            tr.Funzione = at(3);
        }
        break;
    case 6:
    case 7: {
        QList<int> cifre;
        for (int i = 3; i < n - 1; ++i) {
            // One byte that is no digit leaves the frame Sconosciuta, with no digits stored.
            if (!Cifra(at(i))) return tr;
            cifre.append(at(i));
        }
        tr.Tipo = TipoTrama::Cifre;
        tr.Cifre = cifre;
        break;
    }
    case 9:
        tr.HaCodice = true;
        tr.Codice = LeggiCodice(t);
        tr.Tipo = at(7) == kInterrogazione ? TipoTrama::Interrogazione : TipoTrama::Comando;
        tr.Comando = at(7);
        break;
    case 10:
        tr.HaCodice = true;
        tr.Codice = LeggiCodice(t);
        if (at(7) == ComandoEsclusione && (at(8) == 10 || at(8) == 11)) {
            tr.Tipo = TipoTrama::Funzione;
            tr.Comando = at(7);
            tr.Funzione = at(8);
        }
        break;
    case 11:
        tr.HaCodice = true;
        tr.Codice = LeggiCodice(t);
        tr.Comando = at(7);
        if (at(7) == ComandoEsclusione && Cifra(at(8)) && Cifra(at(9))) {
            tr.Tipo = TipoTrama::EsclusioneDiretta;
            tr.Cifre = {at(8), at(9)};
        } else if (ComandoSenzaRisposta(at(7)) && at(2) == 0 && at(9) >= '0') {
            // The output number is sent with 48 added, so byte 51 is output 3 and byte 58 is
            // output 10. The test against '0' above keeps it from going negative.
            tr.Tipo = TipoTrama::Uscita;
            tr.Valore = at(8);
            tr.Uscita = at(9) - '0';
        }
        break;
    default:
        break;
    }
    return tr;
}

QList<QByteArray> LettoreTrame::Aggiungi(const QByteArray& bytes) {
    QList<QByteArray> complete;
    const char inizio = static_cast<char>(CarattereInizio(framing_));
    const char fine = static_cast<char>(CarattereFine(framing_));
    // The open frame and the state live in members, so a frame may arrive in pieces over several
    // calls and one call may complete several.
    for (const char c : bytes) {
        if (!dentro_) {
            if (c == inizio) {
                corrente_ = QByteArray(1, c);
                dentro_ = true;
            } else {
                ++scartati_;
            }
            continue;
        }
        corrente_.append(c);
        if (c == fine) {
            complete.append(corrente_);
            corrente_.clear();
            dentro_ = false;
        } else if (corrente_.size() > kMaxTrama) {
            // Reached at the 65th byte without an end character. The whole run counts as dropped,
            // and what follows is dropped too until the next start character.
            scartati_ += static_cast<int>(corrente_.size());
            corrente_.clear();
            dentro_ = false;
        }
    }
    return complete;
}

QString DescriviTrama(const QByteArray& t, bool dallaCentrale) {
    if (!dallaCentrale && t.startsWith('{')) return QString::fromLatin1(t); // already text
    const bool conCodice = dallaCentrale && t.size() >= 8;
    QStringList parti;
    for (int i = 0; i < t.size(); ++i) {
        // These are the same four bytes that LeggiCodice reads.
        if (conCodice && i >= 3 && i <= 6)
            parti.append(QStringLiteral("**"));
        else
            parti.append(
                QStringLiteral("%1").arg(static_cast<quint8>(t[i]), 2, 16, QLatin1Char('0')).toUpper());
    }
    return parti.join(QLatin1Char(' '));
}

QByteArray ByteDisturbo(int n, quint32* seme, Framing f, bool grezzo) {
    QByteArray out;
    out.reserve(n);
    const quint8 inizio = CarattereInizio(f), fine = CarattereFine(f);
    while (out.size() < n) {
        *seme = *seme * 1103515245u + 12345u;
        const auto b = static_cast<quint8>((*seme >> 16) & 0xFF);
        if (grezzo || (b != inizio && b != fine)) out.append(static_cast<char>(b));
    }
    return out;
}

} // namespace simpanel
