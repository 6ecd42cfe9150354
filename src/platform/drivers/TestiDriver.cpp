/*
 * Builds the texts sent to the four panel families and checks the layout of those received. A
 * builder turns each value into an optional field of fixed width and Unisci joins them in order,
 * so one value that does not fit makes the whole text null instead of shifting the fields after
 * it. TestoEventoValido works by position, testing length, digit ranges and the type letter
 * without extracting values. Nothing is kept between calls.
 */
#include "platform/drivers/TestiDriver.h"

#include "platform/CampiFissi.h"

#include <QStringList>

#include <initializer_list>
#include <optional>

namespace platform::drivers {
namespace {

// Exactly `width` characters; a negative value is "-" and width-1 digits.
std::optional<QString> Segnato(int v, int width) {
    if (v >= 0) return TestoCampo(v, width);
    // Widened to 64 bits before the sign changes, because the lowest int has no positive
    // counterpart in 32 bits. The sign uses one place of the width: -5 in width 4 gives "-005",
    // while -1000 does not fit.
    const auto cifre = TestoCampo(-qint64(v), width - 1);
    return cifre ? std::optional<QString>(QLatin1Char('-') + *cifre) : std::nullopt;
}

std::optional<QString> Numero(int v, int width) {
    return TestoCampo(v, width);
}

// A fixed-width text field: exactly `width` printable ASCII characters.
std::optional<QString> Codice(const QString& t, int width) {
    if (t.size() != width) return std::nullopt;
    for (const QChar c : t) {
        // The range starts above the space, so blanks are refused along with control characters; a
        // CR or LF inside a code would break the one-text-per-line rule.
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) return std::nullopt;
    }
    return t;
}

std::optional<QString> Uno(const QString& t, std::initializer_list<const char*> ammessi) {
    for (const char* a : ammessi) {
        if (t == QLatin1String(a)) return t;
    }
    return std::nullopt;
}

QString Flag(int v) {
    return v != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Joins the fields, or a null text when any of them did not fit.
QString Unisci(std::initializer_list<std::optional<QString>> campi) {
    QString t;
    for (const auto& c : campi) {
        // Null, not merely empty: PortaLinea::Invia takes a null text as a value that did not fit.
        if (!c) return {};
        t += *c;
    }
    return t;
}

// Wrapped as an optional so that fixed parts can stand in the same list as checked fields.
std::optional<QString> L(const char* s) {
    return QString::fromLatin1(s);
}

bool Cifre(const QString& t, int da, int a) { // positions 1-based, inclusive
    // Positions 2 to 6, for example, become offset 1 and length 5.
    return LeggiCampo64(t, da - 1, a - da + 1).has_value();
}

bool Lettera(const QString& t, int pos) {
    return t.at(pos - 1).isLetter();
}

} // namespace

QString NomeFamiglia(Famiglia f) {
    switch (f) {
    case Famiglia::Tvc:
        return QStringLiteral("TVC");
    case Famiglia::Znt:
        return QStringLiteral("ZNT");
    case Famiglia::Vds:
        return QStringLiteral("VDS");
    case Famiglia::Rft:
        return QStringLiteral("RFT");
    }
    return {};
}

bool TestoEventoValido(Famiglia f, const QString& t) {
    switch (f) {
    case Famiglia::Tvc:
        // The length test has to come first, since Lettera indexes the text directly. The
        // character at position 1 is not checked in any family.
        return t.size() >= 13 && Cifre(t, 2, 6) && Lettera(t, 7) && Cifre(t, 8, 13);
    case Famiglia::Znt:
        return t.size() >= 13 && Cifre(t, 2, 4) && Lettera(t, 5) && Cifre(t, 6, 13);
    case Famiglia::Vds:
        return t.size() >= 15 && Cifre(t, 2, 4) && Lettera(t, 5) && Cifre(t, 6, 15);
    case Famiglia::Rft:
        // The minimum of 22 guarantees a complete device id, but its characters are not tested,
        // nor are positions 5-7.
        return t.size() >= 22 && Cifre(t, 2, 4) && Lettera(t, 8) && Cifre(t, 9, 14);
    }
    return false;
}

namespace testi {

QString TvcPeriferica(const QString& codEprom, int codPeriferica) {
    return Unisci({L("HP"), Codice(codEprom, 3), Numero(codPeriferica, 3)});
}
QString TvcCodiceSlot(const QString& codEprom, int slot, const QString& codiceSlot) {
    // Slot 0 would fit the one-digit field, so it is refused separately; 1 to 9 remain.
    return Unisci(
        {L("HS"), Codice(codEprom, 3), slot >= 1 ? Numero(slot, 1) : std::nullopt, Codice(codiceSlot, 3)});
}
QString TvcComando12(int codPeriferica) {
    return Unisci({L("H12"), Numero(codPeriferica, 3)});
}
QString TvcComando13(int codPeriferica) {
    return Unisci({L("H13"), Numero(codPeriferica, 3)});
}
QString TvcComandoZona(int codPeriferica, const QString& lettera, int slot, int linea, const QString& tipo,
                       int punto) {
    const std::optional<QString> k = tipo.isEmpty() ? L("-") : Uno(tipo, {"S", "M", "Z"});
    return Unisci({L("HZ"), Numero(codPeriferica, 3), Uno(lettera, {"N", "Y", "Q"}), Numero(slot, 1),
                   Numero(linea, 1), k, Numero(punto, 3)});
}
QString ZntPeriferica(int modello, int codPeriferica) {
    return Unisci({L("GP"), Numero(modello, 2), Numero(codPeriferica, 3)});
}
QString ZntComando(int codPeriferica, int comando, int valore) {
    return Unisci({L("GC"), Numero(codPeriferica, 3), Numero(comando, 2), Numero(valore, 3)});
}
QString ZntPolarita(int modello, int numero, int polarita) {
    return Unisci({L("GO"), Numero(modello, 2), numero >= 1 ? Numero(numero, 3) : std::nullopt, L("P"),
                   Flag(polarita)});
}
QString ZntAbilitazione(int modello, int numero, int abilitata) {
    return Unisci({L("GO"), Numero(modello, 2), numero >= 1 ? Numero(numero, 3) : std::nullopt, L("E"),
                   Flag(abilitata)});
}
QString VdsPeriferica(int codPeriferica) {
    return Unisci({L("AP"), Numero(codPeriferica, 3)});
}
QString VdsComando(int codPeriferica, int codiceDriver, int x, int y) {
    // The sign shares the field, so x runs from -999 to 9999 and y from -99 to 999.
    return Unisci({L("AC"), Numero(codPeriferica, 3), Numero(codiceDriver, 3), Segnato(x, 4), Segnato(y, 3)});
}
QString RftPeriferica(int codPeriferica, int codiceLinea) {
    return Unisci({L("FP"), Numero(codPeriferica, 3), Numero(codiceLinea, 4)});
}
QString RftSensore(int codPeriferica, int numSensore, const QString& numSeriale) {
    return Unisci({L("FS"), Numero(codPeriferica, 3), numSensore >= 1 ? Numero(numSensore, 3) : std::nullopt,
                   Codice(numSeriale, 8)});
}
QString RftComando(int codPeriferica) {
    return Unisci({L("FC"), Numero(codPeriferica, 3)});
}

} // namespace testi
} // namespace platform::drivers
