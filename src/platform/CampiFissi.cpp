/*
 * Converts between numbers and fixed-width digit fields, and checks whole texts against a layout.
 * ScriviCampo and LeggiCampo64 hold the rules of width and range; TestoCampo and LeggiCampo build
 * on them. A misfit is reported through the return value, never by a partial result. FuoriSagoma
 * gives the place where a text leaves its layout, and FuoriSagome the best of several.
 */
#include "platform/CampiFissi.h"

namespace platform {

namespace {

bool LarghezzaValida(int cifre, int massima) {
    return cifre >= 1 && cifre <= massima;
}

// The width must be checked first: 10^18 still fits a qint64, 10^19 does not.
qint64 Limite(int cifre) { // 10^cifre
    qint64 l = 1;
    for (int i = 0; i < cifre; ++i)
        l *= 10;
    return l;
}

} // namespace

bool ScriviCampo(QString& dest, qint64 valore, int cifre) {
    if (!LarghezzaValida(cifre, MaxCifreCampo) || valore < 0 || valore >= Limite(cifre)) return false;
    // Digits by hand into the text's own room: this runs many times for every event.
    const qsizetype da = dest.size();
    dest.resize(da + cifre);
    QChar* p = dest.data() + da;
    // Filled from the right: 42 in 5 digits writes 2, then 4, then zeros, giving 00042.
    for (int i = cifre - 1; i >= 0; --i, valore /= 10)
        p[i] = QChar(char16_t(u'0' + valore % 10));
    return true;
}

std::optional<QString> TestoCampo(qint64 valore, int cifre) {
    QString t;
    if (!ScriviCampo(t, valore, cifre)) return std::nullopt;
    return t;
}

std::optional<qint64> LeggiCampo64(QStringView testo, qsizetype da, int cifre) {
    // Subtracting the width avoids overflow in da + cifre. For 8 characters and width 3 the last
    // valid start is 5; a text shorter than the field makes the limit negative and refuses every
    // start.
    if (!LarghezzaValida(cifre, MaxCifreCampo) || da < 0 || da > testo.size() - cifre) return std::nullopt;
    qint64 v = 0;
    const char16_t* c = testo.utf16() + da;
    for (int i = 0; i < cifre; ++i) {
        if (c[i] < u'0' || c[i] > u'9') return std::nullopt;
        v = v * 10 + (c[i] - u'0');
    }
    return v;
}

std::optional<int> LeggiCampo(QStringView testo, qsizetype da, int cifre) {
    if (!LarghezzaValida(cifre, 9)) return std::nullopt;
    const auto v = LeggiCampo64(testo, da, cifre);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

QString CifreLeggibili(qint64 valore, int cifre) {
    if (valore >= 0) {
        if (const auto t = TestoCampo(valore, cifre)) return *t;
        return QString::number(valore);
    }
    const QString numero = QString::number(valore).mid(1); // qint64's lowest value has no positive twin
    // The sign is not counted in the width: -7 with 3 digits gives -007.
    return QLatin1Char('-') + QString(qMax<qsizetype>(0, cifre - numero.size()), QLatin1Char('0')) + numero;
}

// Against A99, the text A12 gives 0, A1 gives 3 for the missing character, A1x gives 3 and A123
// gives 4. Against A99* the text A123 gives 0. A star before the last place is compared as a plain
// character.
qsizetype FuoriSagoma(QStringView testo, QStringView sagoma) {
    const bool resto = sagoma.endsWith(u'*');
    const QStringView fissa = resto ? sagoma.chopped(1) : sagoma;
    for (qsizetype i = 0; i < fissa.size(); ++i) {
        if (i >= testo.size()) return i + 1;
        const char16_t c = testo[i].unicode();
        const char16_t s = fissa[i].unicode();
        const bool cifra = c >= u'0' && c <= u'9';
        bool ok = false;
        switch (s) {
        case u'9':
            ok = cifra;
            break;
        case u'H':
            ok = cifra || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
            break;
        case u'.':
            ok = true;
            break;
        default:
            ok = c == s;
            break;
        }
        if (!ok) return i + 1;
    }
    return !resto && testo.size() > fissa.size() ? fissa.size() + 1 : 0;
}

qsizetype FuoriSagome(QStringView testo, const QStringList& sagome) {
    // Starting from 1 keeps an empty list of layouts from returning 0, which would mean a match.
    qsizetype piuLontana = 1;
    for (const QString& s : sagome) {
        const qsizetype p = FuoriSagoma(testo, s);
        if (p == 0) return 0;
        piuLontana = qMax(piuLontana, p);
    }
    return piuLontana;
}

} // namespace platform
