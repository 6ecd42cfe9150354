#include "platform/CampiFissi.h"

namespace platform {

namespace {

bool LarghezzaValida(int cifre, int massima) {
    return cifre >= 1 && cifre <= massima;
}

qint64 Limite(int cifre) { // 10^cifre
    qint64 l = 1;
    for (int i = 0; i < cifre; ++i)
        l *= 10;
    return l;
}

} // namespace

bool ScriviCampo(QString& dest, qint64 valore, int cifre) {
    if (!LarghezzaValida(cifre, MaxCifreCampo) || valore < 0 || valore >= Limite(cifre)) return false;
    const QString numero = QString::number(valore);
    dest += QString(cifre - numero.size(), QLatin1Char('0'));
    dest += numero;
    return true;
}

std::optional<QString> TestoCampo(qint64 valore, int cifre) {
    QString t;
    if (!ScriviCampo(t, valore, cifre)) return std::nullopt;
    return t;
}

std::optional<qint64> LeggiCampo64(QStringView testo, qsizetype da, int cifre) {
    if (!LarghezzaValida(cifre, MaxCifreCampo) || da < 0 || da > testo.size() - cifre) return std::nullopt;
    qint64 v = 0;
    for (const QChar c : testo.mid(da, cifre)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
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
    return QLatin1Char('-') + QString(qMax<qsizetype>(0, cifre - numero.size()), QLatin1Char('0')) + numero;
}

} // namespace platform
