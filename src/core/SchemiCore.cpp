#include "core/SchemiCore.h"

#include "core/Configurazione.h"
#include "core/GlobaliCore.h"

namespace core {
namespace {

// A new station's parameters: lines polled, commands sent and the main Tick running.
constexpr std::array<int, NumParametri + 1> ParametriNuovaStazione = {
    0,
    100,   // 1 RVX poll interval, ms
    10,    // 2 command turns a panel rests after command 6 or digit frames
    0,     // 3 one frame per zone digit
    15,    // 4 failed polls before event 21
    1100,  // 5 command timer, ms
    0,     // 6 plain rules for events 9 and 18
    0,     // 7
    100,   // 8 main Tick, ms
    0,     // 9
    0,     // 10
    10000, // 11 timed-exclusion timer, ms
    0,     // 12 0: the open-zone timer takes its default
    0,     // 13
    0,     // 14
    0,     // 15
    0,     // 16
    0,     // 17
    0,     // 18
    0,     // 19
    0,     // 20 acknowledgement window never closes by itself
    1,     // 21 map windows show their event list
    0,     // 22 main and map windows stay maximised
    0,     // 23
};

// A text written into a statement: its quotes doubled.
QString Sql(const QString& testo) {
    return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

platform::dao::Schema SchemaCfg(const RecordFiltriEventi* filtri) {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("cfg.MDB");
    s.Statements << QStringLiteral("CREATE TABLE Parametri (id SHORT, valore SHORT)")
                 << QStringLiteral("CREATE UNIQUE INDEX ParametriId ON Parametri (id)");
    for (int id = 1; id <= NumParametri; ++id)
        s.Statements << QStringLiteral("INSERT INTO Parametri (id, valore) VALUES (%1, %2)")
                            .arg(id)
                            .arg(ParametriNuovaStazione[id]);
    s.Statements << QStringLiteral(
        "CREATE TABLE config (AttivaEv TEXT(200), BeepEv TEXT(200), MessEv TEXT(200), "
        "StampaEv TEXT(200), SuonoEv TEXT(200), RipetiSuono TEXT(200), "
        "Options TEXT(255))");
    // Row 1: archiving off with quarterly creation and weekly transfer, event layout, icon size 0;
    // its per-event columns hold a new station's settings, or stay Null, which reads as the defaults. Rows 2
    // and 3 must not be Null for the print layout of row 4 to be read; row 4 empty keeps the default layout.
    QStringList colonne, testi;
    if (filtri && TestiFiltri(*filtri, colonne, testi)) {
        for (QString& t : testi)
            t = Sql(t);
        s.Statements << QStringLiteral("INSERT INTO config (%1, Options) VALUES (%2, '0110000000000')")
                            .arg(colonne.join(QStringLiteral(", ")), testi.join(QStringLiteral(", ")));
    } else {
        s.Statements << QStringLiteral("INSERT INTO config (Options) VALUES ('0110000000000')");
    }
    s.Statements << QStringLiteral("INSERT INTO config (Options) VALUES ('')")
                 << QStringLiteral("INSERT INTO config (Options) VALUES ('')")
                 << QStringLiteral("INSERT INTO config (Options) VALUES ('')");
    return s;
}

platform::dao::Schema SchemaSuoni(const QVector<ContenutoNuovaStazione::Suono>& suoni) {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("suoni.MDB");
    s.Statements << QStringLiteral(
        "CREATE TABLE Suoni (DescrSuono TEXT(50), FileSuono TEXT(255), TipoSuono SHORT)");
    for (int slot = 1; slot <= NumSuoni; ++slot) {
        const bool dato = slot <= suoni.size();
        const QString descrizione =
            dato ? suoni[slot - 1].Descrizione : QStringLiteral("Sounds %1").arg(slot);
        s.Statements << QStringLiteral(
                            "INSERT INTO Suoni (DescrSuono, FileSuono, TipoSuono) VALUES (%1, %2, 0)")
                            .arg(Sql(descrizione), Sql(dato ? suoni[slot - 1].File : QString()));
    }
    return s;
}

} // namespace

QList<platform::dao::Schema> SchemiCore(const ContenutoNuovaStazione* nuova) {
    return {SchemaCfg(nuova ? &nuova->Filtri : nullptr),
            SchemaSuoni(nuova ? nuova->Suoni : QVector<ContenutoNuovaStazione::Suono>())};
}

} // namespace core
