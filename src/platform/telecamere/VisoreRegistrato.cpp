/*
 * Turns each viewer call into one line of text in Chiamate and does nothing else, so a test can
 * compare the calls and their order. The methods pass their name and their arguments as text to
 * Nota, which also decides the result. A test fills Guasto beforehand to make chosen calls fail.
 */
#include "platform/telecamere/VisoreRegistrato.h"

namespace platform {

namespace {
QString N(int v) {
    return QString::number(v);
}
// True is written as -1: ImpostaPreset(302, 1, true, 5) is recorded as
// "ImpostaPreset(302,1,-1,5)".
QString B(bool v) {
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}
} // namespace

// The call is recorded even when it is set to fail. Guasto holds bare method names, such as
// "ApriCanale", so a failure applies to that method for every server and channel; 1 means failure
// and 0 success.
int VisoreRegistrato::Nota(const QString& nome, const QStringList& argomenti) {
    Chiamate << nome + QLatin1Char('(') + argomenti.join(QLatin1Char(',')) + QLatin1Char(')');
    return Guasto.contains(nome) ? 1 : 0;
}

int VisoreRegistrato::Inizializza(const QString& pathDati, int p17, int p18) {
    return Nota(QStringLiteral("Inizializza"), {pathDati, N(p17), N(p18)});
}
int VisoreRegistrato::DefinisciServer(int chiave, int tipo, const QString& descrizione,
                                      const QString& indirizzo, const QString& userId, const QString&,
                                      int resolution, int twip) {
    // The password is never written down, not even here.
    return Nota(QStringLiteral("DefinisciServer"),
                {N(chiave), N(tipo), descrizione, indirizzo, userId, N(resolution), N(twip)});
}
int VisoreRegistrato::SalvataggioFrame(int chiave, int canale, bool flag, const QString& file, int secondi) {
    return Nota(QStringLiteral("SalvataggioFrame"), {N(chiave), N(canale), B(flag), file, N(secondi)});
}
int VisoreRegistrato::ImpostaPreset(int chiave, int canale, bool flag, int valore) {
    return Nota(QStringLiteral("ImpostaPreset"), {N(chiave), N(canale), B(flag), N(valore)});
}
int VisoreRegistrato::ApriCanale(int chiave, int canale, int modo) {
    return Nota(QStringLiteral("ApriCanale"), {N(chiave), N(canale), N(modo)});
}
int VisoreRegistrato::Preset(int chiave, int canale, int valore) {
    return Nota(QStringLiteral("Preset"), {N(chiave), N(canale), N(valore)});
}
int VisoreRegistrato::ChiudiCanale(int chiave, int canale) {
    return Nota(QStringLiteral("ChiudiCanale"), {N(chiave), N(canale)});
}
int VisoreRegistrato::MostraDiagnostica() {
    return Nota(QStringLiteral("MostraDiagnostica"), {});
}
int VisoreRegistrato::ImpostaOperatore(const QString& codice) {
    return Nota(QStringLiteral("ImpostaOperatore"), {codice});
}
int VisoreRegistrato::ChiudiTutto() {
    return Nota(QStringLiteral("ChiudiTutto"), {});
}

} // namespace platform
