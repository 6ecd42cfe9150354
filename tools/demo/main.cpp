// corvel-demo DIR: makes DIR the demo station (a Stand Alone station with one RVX line and three of
// the maker's panels) and writes DIR/simpanel.cfg for corvel-simpanel. Running it again on a ready
// folder changes nothing.
#include "StazioneDemo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <sys/stat.h>

namespace {

void Riga(std::FILE* f, const QString& testo) {
    std::fprintf(f, "corvel-demo: %s\n", testo.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    // What it writes is its user's alone, as the station's own files are: the databases hold the
    // panels' access codes.
    ::umask(077);
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments().mid(1);
    if (argomenti.size() == 1 &&
        (argomenti[0] == QLatin1String("--help") || argomenti[0] == QLatin1String("-h"))) {
        std::puts("usage: corvel-demo DIR\n"
                  "Makes DIR the demo station: a Stand Alone station with one RVX line on port 1 (the\n"
                  "panel simulator's pty link DIR/linea1) and three of the maker's panels in slots 1..3,\n"
                  "and writes their simulator description to DIR/simpanel.cfg. What is there is kept.");
        return 0;
    }
    if (argomenti.size() != 1 || argomenti[0].startsWith(QLatin1Char('-'))) {
        Riga(stderr, QStringLiteral("usage: corvel-demo DIR (see --help)"));
        return 2;
    }
    const demo::EsitoDemo esito = demo::PreparaStazioneDemo(argomenti[0]);
    for (const QString& m : esito.Modifiche)
        Riga(stdout, m);
    for (const QString& a : esito.Avvisi)
        Riga(stderr, QStringLiteral("warning: ") + a);
    for (const QString& p : esito.Problemi)
        Riga(stderr, p);
    if (!esito.Ok) return 1;
    if (esito.Modifiche.isEmpty())
        Riga(stdout, argomenti[0] + QStringLiteral(" is ready: nothing to change"));
    return 0;
}
