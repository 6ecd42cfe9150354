/*
 * Holds one text per warning source and pushes their joined form to the installed main window when
 * it changes. A source's change goes through ImpostaAvviso to Mostra, which compares the result
 * with what the view last got; the error log's availability takes the same path.
 */
#include "core/VistaPrincipale.h"

#include "platform/ErrorLog.h"

#include <QStringList>

#include <array>

namespace core {

namespace {
VistaPrincipale* vista = nullptr;
std::array<QString, static_cast<std::size_t>(Avviso::Numero)> avvisi; // by Avviso
QString mostrato;                                                     // what the view shows now

void Mostra() {
    const QString testo = TestoAvvisi();
    if (!vista || testo == mostrato) return;
    mostrato = testo;
    vista->MostraAvvisi(testo);
}

void DisponibilitaLog(bool disponibile) {
    ImpostaAvviso(Avviso::LogErrori,
                  disponibile
                      ? QString()
                      : QStringLiteral("The error log %1 cannot be written: reports go to standard error")
                            .arg(platform::ErrorLog::File()));
}
} // namespace

VistaPrincipale* vistaPrincipale() {
    return vista;
}
void ImpostaVistaPrincipale(VistaPrincipale* v) {
    vista = v;
    // Forgotten so that a replacement view gets the standing text even when it equals what the
    // previous view showed.
    mostrato.clear();
    if (!v) return;
    platform::ErrorLog::ImpostaAvvisoDisponibilita(DisponibilitaLog);
    // Sets the present state at once; if this already shows the text, the Mostra below finds it
    // equal to mostrato and does nothing.
    DisponibilitaLog(platform::ErrorLog::Disponibile());
    if (!TestoAvvisi().isEmpty()) Mostra();
}

void ImpostaAvviso(Avviso quale, const QString& testo) {
    QString& a = avvisi[static_cast<std::size_t>(quale)];
    if (a == testo) return;
    a = testo;
    Mostra();
}

QString TestoAvvisi() {
    QStringList parti;
    for (const QString& a : avvisi)
        if (!a.isEmpty()) parti << a;
    return parti.join(QStringLiteral(" | "));
}

void ResetAvvisi() {
    for (QString& a : avvisi)
        a.clear();
    Mostra();
}

} // namespace core
