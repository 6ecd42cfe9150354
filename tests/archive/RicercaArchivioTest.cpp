// The archive search: criteria to query, pages of 50 lines, line formatting, printing.
#include "AmbienteArchivio.h"

#include "archive/FormatoArchivio.h"
#include "archive/GlobaliArchivio.h"
#include "platform/Printing.h"
#include "platform/PrintingCapture.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>

using namespace testarchivio;

namespace {

class RicercaArchivio : public AmbienteArchivio {
protected:
    // Runs the search of the criteria on eqarn.mdb and shows page 1.
    bool Cerca(const archive::CriteriArchivio& c, archive::PaginaElenco& p) {
        archive::FileArchivio = Dati("eqarn.mdb");
        archive::EsitoCriteri esito;
        const archive::QueryArchivio q = archive::BuildCriteriaRicerca(c, esito);
        EXPECT_EQ(esito, archive::EsitoCriteri::Pronta);
        EXPECT_TRUE(archive::ApriRicercaArchivio(q));
        return archive::MostraPrimaPaginaArchivio(p);
    }
    static QVector<Evento> Serie(int n, const QDate& d = QDate(2026, 3, 31)) {
        QVector<Evento> v;
        for (int i = 0; i < n; ++i)
            v << Evento{d, QTime(0, 0).addSecs(i * 60).toString("hh:mm:ss")};
        return v;
    }
};

struct CasoCriteri {
    const char* nome;
    archive::CriteriArchivio criteri;
    QString where;
    QVariantList parametri;
};

} // namespace

TEST_F(RicercaArchivio, CriteriaBecomeBoundParameters) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto c = [](auto f) {
        archive::CriteriArchivio k;
        f(k);
        return k;
    };
    const QList<CasoCriteri> casi = {
        {"everything", {}, "", {}},
        {"dates",
         c([](auto& k) { k.DataTutte = false, k.Dal = "01/03/2026", k.Al = "31/03/2026"; }),
         "[dataevento] >= ? AND [dataevento] <= ?",
         {QDate(2026, 3, 1), QDate(2026, 3, 31)}},
        {"times",
         c([](auto& k) { k.OraTutte = false, k.Dalle = "8:00", k.Alle = "0930"; }),
         "[oraevento] >= ? AND [oraevento] <= ?",
         {"08:00", "09:30:59"}},
        {"across midnight",
         c([](auto& k) { k.OraTutte = false, k.Dalle = "22:00", k.Alle = "06:00"; }),
         "([oraevento] >= ? OR [oraevento] <= ?)",
         {"22:00", "06:00:59"}},
        {"panel",
         c([](auto& k) { k.ClienteTutti = false, k.VocePeriferica = 100; }),
         "[ServId] = ? AND [CodPeriferica] = ?",
         {1, 1}},
        {"sector of a panel with sectors",
         c([](auto& k) { k.ClienteTutti = false, k.VocePeriferica = 203; }),
         "[ServId] = ? AND [CodPeriferica] = ? AND [NumSettore] = ?",
         {1, 2, 3}},
        {"sector 0 is the whole panel",
         c([](auto& k) { k.ClienteTutti = false, k.VocePeriferica = 200; }),
         "[ServId] = ? AND [CodPeriferica] = ?",
         {1, 2}},
        {"sector of a panel without sectors",
         c([](auto& k) { k.ClienteTutti = false, k.VocePeriferica = 103; }),
         "[ServId] = ? AND [CodPeriferica] = ?",
         {1, 1}},
        {"codes",
         c([](auto& k) {
             k.EvTutti = false, k.EventoCorrente = true, k.Eventi = {12, 38};
         }),
         "([tipoevento] = ? OR [tipoevento] = ?)",
         {12, 38}},
        {"operator code with a quote stays a value",
         c([](auto& k) { k.OpTutti = false, k.OperatoreCorrente = true, k.Operatori = {"0' O"}; }),
         "([OperatoreEvento] = ?)",
         {"0' O"}},
    };
    for (const CasoCriteri& k : casi) {
        archive::EsitoCriteri esito;
        const archive::QueryArchivio q = archive::BuildCriteriaRicerca(k.criteri, esito);
        EXPECT_EQ(esito, archive::EsitoCriteri::Pronta) << k.nome;
        EXPECT_EQ(q.Where, k.where) << k.nome;
        EXPECT_EQ(q.Parametri, k.parametri) << k.nome;
    }
    archive::EsitoCriteri esito;
    EXPECT_EQ(archive::BuildCriteriaRicerca({}, esito).Sql(),
              "SELECT * FROM Eventi ORDER BY [dataevento] DESC,[oraevento] DESC");
    QLocale::setDefault(QLocale::system());
}

TEST_F(RicercaArchivio, AListWithNoSelectedEntryIsToldNotRun) {
    archive::CriteriArchivio c;
    c.EvTutti = false;
    c.EventoCorrente = true;
    archive::EsitoCriteri esito;
    archive::BuildCriteriaRicerca(c, esito);
    EXPECT_EQ(esito, archive::EsitoCriteri::EventiNonScelti);
    c = {};
    c.OpTutti = false;
    c.OperatoreCorrente = true;
    archive::BuildCriteriaRicerca(c, esito);
    EXPECT_EQ(esito, archive::EsitoCriteri::OperatoriNonScelti);
}

TEST_F(RicercaArchivio, VerificaCriteriFollowsTheJobsAndTheLists) {
    archive::CriteriArchivio c;
    EXPECT_TRUE(archive::VerificaCriteri(c));
    c.OraTutte = false;
    c.Dalle = "22:00";
    c.Alle = "06:00";
    EXPECT_TRUE(archive::VerificaCriteri(c)); // across midnight, on any dates
    c.Alle = "25:00";
    EXPECT_FALSE(archive::VerificaCriteri(c));
    c = {};
    c.ClienteTutti = false;
    EXPECT_FALSE(archive::VerificaCriteri(c));
    c = {};
    archive::TrasferimentoInCorso = true;
    EXPECT_FALSE(archive::VerificaCriteri(c));
}

TEST_F(RicercaArchivio, ATimeRangeAcrossMidnightFindsTheNightRows) {
    Database("eqarn.mdb", {{QDate(2026, 3, 30), "21:59:00"},
                           {QDate(2026, 3, 30), "23:10:00"},
                           {QDate(2026, 3, 31), "05:59:30"},
                           {QDate(2026, 3, 31), "12:00:00"}});
    archive::CriteriArchivio c;
    c.OraTutte = false;
    c.Dalle = "22:00";
    c.Alle = "05:59";
    archive::PaginaElenco p;
    ASSERT_TRUE(Cerca(c, p));
    ASSERT_EQ(p.Righe.size(), 2);
    EXPECT_TRUE(p.Righe[0].startsWith("05:59:30 31/03/26")); // newest first
    EXPECT_TRUE(p.Righe[1].startsWith("23:10:00 30/03/26"));
}

TEST_F(RicercaArchivio, PagesHoldWholeRowsOfFiftyLinesOrMore) {
    // 50 one-line rows: one page, no next button.
    Database("eqarn.mdb", Serie(50));
    archive::PaginaElenco p;
    ASSERT_TRUE(Cerca({}, p));
    EXPECT_EQ(p.Righe.size(), 50);
    EXPECT_FALSE(p.Avanti);
    EXPECT_FALSE(p.Indietro);
    // A 51st row: a second page of one row.
    Aggiungi("eqarn.mdb", {{QDate(2026, 3, 1), "00:00:00"}});
    ASSERT_TRUE(Cerca({}, p));
    EXPECT_TRUE(p.Avanti);
    ASSERT_TRUE(archive::PaginaAvanti(p));
    EXPECT_EQ(p.Righe.size(), 1);
    EXPECT_TRUE(p.Righe[0].startsWith("00:00:00 01/03/26"));
    EXPECT_TRUE(p.Indietro);
    EXPECT_FALSE(p.Avanti);
    EXPECT_FALSE(archive::PaginaAvanti(p));
    ASSERT_TRUE(archive::PaginaIndietro(p));
    EXPECT_EQ(p.Righe.size(), 50);
    EXPECT_FALSE(p.Indietro);
}

TEST_F(RicercaArchivio, AThreeLineRowAtLine49MakesAPageOf51) {
    core::ColonneStampa = {1, 1, 1, 1, 1};  // the event text on lines of its own
    events::CodiciEvento[38].NumLang = 555; // with the acknowledged code's text: three lines
    events::CodiciEvento[21].NumLang = 553;
    QVector<Evento> righe;
    for (int i = 0; i < 24; ++i) // 24 rows of two lines each: lines 1..48, newest first
        righe << Evento{
            QDate(2026, 3, 31), QTime(23, 0).addSecs(-i * 60).toString("hh:mm:ss"), 1, 1, 0, 0, 21};
    righe << Evento{QDate(2026, 3, 30), "12:00:00", 1, 1, 0, 0, 38};
    righe.back().evAck = 21; // line 49, with its text on 50 and 51
    righe << Evento{QDate(2026, 3, 29), "12:00:00", 1, 1, 0, 0, 21};
    Database("eqarn.mdb", righe);
    archive::PaginaElenco p;
    ASSERT_TRUE(Cerca({}, p));
    archive::RigaArchivio r38;
    r38.TipoEvento = 38;
    r38.EvAck = 21;
    r38.DataEvento = QDate(2026, 3, 30);
    r38.OraEvento = "12:00:00";
    ASSERT_EQ(archive::FormattaRigheArchivio(r38, {}).size(), 3);
    EXPECT_EQ(p.Righe.size(), 51);
    EXPECT_TRUE(p.Avanti);
    ASSERT_TRUE(archive::PaginaAvanti(p));
    EXPECT_TRUE(p.Righe[0].startsWith("12:00:00 29/03/26"));
}

TEST_F(RicercaArchivio, RowsAddedAfterTheSearchDoNotShiftItsPages) {
    Database("eqarn.mdb", Serie(60));
    archive::PaginaElenco p;
    ASSERT_TRUE(Cerca({}, p));
    const QString primaPagina2 = (archive::PaginaAvanti(p), p.Righe[0]);
    Aggiungi("eqarn.mdb", {{QDate(2026, 4, 1), "08:00:00"}}); // a newer event arrives
    archive::PaginaIndietro(p);
    ASSERT_TRUE(archive::PaginaAvanti(p));
    EXPECT_EQ(p.Righe[0], primaPagina2);
}

// A small result is found whole when the search opens and listed from its rowids; a large one is
// read a page at a time. Both list in the same order: date, time, then arrival, newest first.
TEST_F(RicercaArchivio, ASmallResultListsInTheOrderOfALargeOne) {
    QVector<Evento> righe;
    for (int i = 0; i < archive::RigheElencoNoto + 100; ++i) // dates and times out of arrival order
        righe << Evento{QDate(2026, 3, 1).addDays(i * 7 % 30),
                        QTime(0, 0).addSecs(i * 37 % 600 * 60).toString("hh:mm:ss"),
                        1,
                        1,
                        0,
                        0,
                        i % 2 ? 21 : 12};
    Database("eqarn.mdb", righe);
    const auto elenco = [this](const archive::CriteriArchivio& c) {
        archive::FileArchivio = Dati("eqarn.mdb");
        archive::EsitoCriteri esito;
        EXPECT_TRUE(archive::ApriRicercaArchivio(archive::BuildCriteriaRicerca(c, esito)));
        platform::dao::DaoError errore;
        QStringList out;
        for (int inizio = 0;; inizio += 500) {
            const QVector<archive::RigaArchivio> r = archive::RisultatoArchivio.Leggi(inizio, 500, errore);
            for (const archive::RigaArchivio& x : r)
                out << x.DataEvento.toString("yyyy-MM-dd ") + x.OraEvento + QString(" %1").arg(x.TipoEvento);
            if (r.size() < 500 || errore) break;
        }
        EXPECT_FALSE(errore);
        archive::ChiudiRicercaArchivio();
        return out;
    };
    const QStringList tutte = elenco({}); // paged
    ASSERT_EQ(tutte.size(), righe.size());
    archive::CriteriArchivio c;
    c.EvTutti = false;
    c.EventoCorrente = true;
    c.Eventi = {21};
    const QStringList soloAllarmi = elenco(c); // known whole
    EXPECT_EQ(soloAllarmi.size(), righe.size() / 2);
    EXPECT_EQ(soloAllarmi, tutte.filter(QRegularExpression(" 21$")));
    QStringList ordinate = tutte;
    std::sort(ordinate.begin(), ordinate.end(), std::greater<>());
    EXPECT_EQ(tutte.mid(0, 5), ordinate.mid(0, 5));
}

TEST_F(RicercaArchivio, LineFormattingAcrossLayouts) {
    events::CodiciEvento[12].NumLang = 0;
    archive::RigaArchivio r;
    r.DataEvento = QDate(2004, 7, 16);
    r.OraEvento = "22:05:09";
    r.TipoEvento = 50; // an operator's code: the origin is the operator's name
    r.OperatoreEvento = "0042";
    r.Stato = 2;
    const QStringList operatori{"0042 Rossi Mario", "0042 Bianchi Anna"};
    QStringList righe = archive::FormattaRigheArchivio(r, operatori);
    ASSERT_EQ(righe.size(), 2);
    const QString& a = righe[0];
    EXPECT_EQ(a.size(), 80);
    EXPECT_TRUE(a.startsWith("22:05:09 16/07/04 " + QString("Bianchi Anna").leftJustified(32) + " PC->"))
        << a.toStdString();
    // Null Jolly: 00-00; the operator's name does not fit the rest of the line and goes under it.
    EXPECT_EQ(a.trimmed(), a.left(51) + "PC->Evento 050  0042 00-00") << a.toStdString();
    EXPECT_EQ(righe[1], QString(67, ' ') + "Bianchi Anna");

    r.Jolly = 1203;
    core::OpzioneStampa1 = 1;
    core::OpzioneStampa2 = 1;
    core::OpzioneStampa3 = 1;
    core::OpzioneStampa4 = "|";
    core::ColonneStampa = {1, 0, 0, 0, 0};
    EXPECT_EQ(
        archive::FormattaRigheArchivio(r, operatori),
        QStringList{
            ("22:05|16/07/2004|" + QString("12-03 Bianchi Anna").leftJustified(20) + "|").leftJustified(80)});

    r.TipoEvento = 200; // outside the code table: no event column, no second line
    core::ColonneStampa = {0, 0, 1, 0, 1};
    righe = archive::FormattaRigheArchivio(r, operatori);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].trimmed(), "22:05|16/07/2004|");
}

// The listing's cells hold each column's text whole, where the printed line cuts or wraps it.
TEST_F(RicercaArchivio, TheListingsCellsHoldEachColumnWhole) {
    archive::RigaArchivio r;
    r.DataEvento = QDate(2004, 7, 16);
    r.OraEvento = "22:05:09";
    r.TipoEvento = 50;
    r.OperatoreEvento = "0042";
    r.Stato = 2;
    r.Jolly = 1203;
    const QStringList operatori{"0042 Bianchi Anna Maria Giovanna"};
    struct Caso {
        std::array<int, 5> colonne;
        QStringList celle;
    };
    const QString evento = "PC->" + events::GetDescrEvento(50).trimmed();
    const QVector<Caso> casi = {
        {{1, 1, 1, 1, 0},
         {"22:05:09", "16/07/04", "12-03 Bianchi Anna Maria Giovanna", "", evento,
          "0042 12-03 Bianchi Anna Maria Giovanna"}},
        // only the sector's column: the name goes there; the event on lines of its own is one cell
        {{0, 1, 1, 0, 1}, {"22:05:09", "16/07/04", "12-03 Bianchi Anna Maria Giovanna", evento}},
        {{0, 0, 0, 0, 0}, {"22:05:09", "16/07/04"}},
    };
    for (const Caso& c : casi) {
        core::ColonneStampa = c.colonne;
        EXPECT_EQ(archive::CelleRigaArchivio(r, operatori), c.celle) << c.colonne[0] << c.colonne[1];
        EXPECT_EQ(archive::ColonneElencoArchivio().size(), c.celle.size());
    }
}

// Widths that fill the list: the stretching column takes what is left; when the texts do not fit
// the widest give first, never below their longest word; below that the list scrolls.
TEST_F(RicercaArchivio, ColumnWidthsFillTheListWithoutBreakingAWord) {
    struct Caso {
        QVector<int> minime, intere;
        int disponibile, elastica;
        QVector<int> attese;
    };
    const QVector<Caso> casi = {
        {{50, 50, 40, 80}, {60, 60, 100, 300}, 1000, 3, {60, 60, 100, 780}},  // all whole, event stretches
        {{50, 50, 40, 80}, {60, 60, 100, 300}, 1000, -1, {60, 60, 100, 780}}, // none named: the last
        {{50, 50, 40, 80}, {60, 60, 100, 300}, 400, 3, {60, 60, 100, 180}},   // the widest gives first
        {{50, 50, 40, 80}, {60, 60, 300, 300}, 400, 3, {60, 60, 140, 140}},   // two wide ones share
        {{50, 50, 40, 80}, {60, 60, 300, 300}, 401, 3, {60, 60, 141, 140}},   // the rest, a pixel each
        {{50, 50, 40, 280}, {60, 60, 300, 300}, 400, 3, {50, 50, 40, 280}},   // words alone need more
    };
    for (const Caso& c : casi) {
        const QVector<int> w = archive::LarghezzeColonne(c.minime, c.intere, c.disponibile, c.elastica);
        EXPECT_EQ(w, c.attese) << c.disponibile;
        for (int i = 0; i < w.size(); ++i)
            EXPECT_GE(w[i], c.minime[i]);
    }
    EXPECT_TRUE(archive::LarghezzeColonne({}, {}, 100, 0).isEmpty());
}

TEST_F(RicercaArchivio, FormattaColonnaPadsOrCuts) {
    EXPECT_EQ(archive::FormattaColonna("abc", -1), "");
    EXPECT_EQ(archive::FormattaColonna("abc", 5), "abc  ");
    EXPECT_EQ(archive::FormattaColonna(QString(90, 'y'), 100).size(), 80);
}

TEST_F(RicercaArchivio, PrintingPrintsEveryRowInOneJob) {
    auto& cattura = platform::BackendCattura::Installa();
    Database("eqarn.mdb", Serie(1200));
    archive::PaginaElenco p;
    ASSERT_TRUE(Cerca({}, p));
    ASSERT_TRUE(archive::AvviaStampaArchivio());
    ASSERT_EQ(cattura.Lavori(2).size(), 1);
    EXPECT_EQ(cattura.Righe(2).size(), 1200);
    EXPECT_FALSE(archive::StampaArchivioAttiva);
    cattura.ImpostaPronto(false);
    EXPECT_FALSE(archive::AvviaStampaArchivio()); // not ready: nothing, and no report
    EXPECT_EQ(cattura.Lavori(2).size(), 1);
}

TEST_F(RicercaArchivio, ADamagedArchiveIsLoggedWithItsPath) {
    QFile f(Dati("rotto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, not at all");
    f.close();
    ASSERT_TRUE(archive::CambiaArchivio(Dati("rotto.mdb")));
    EXPECT_FALSE(archive::ApriRicercaArchivio({}));
    EXPECT_TRUE(Log().contains("error Open : " + Dati("rotto.mdb")));
    EXPECT_FALSE(archive::CambiaArchivio(Dati("manca.mdb")));
    EXPECT_EQ(archive::FileArchivio, Dati("rotto.mdb"));
}

namespace {

// The listing of archive `file` for `c`, read in slices of `passo` rows up to `fino` rows: the zone
// tells each row apart.
QVector<int> ZoneElencate(const QString& file, const archive::CriteriArchivio& c, int passo,
                          int fino = std::numeric_limits<int>::max()) {
    archive::FileArchivio = file;
    archive::EsitoCriteri esito;
    EXPECT_TRUE(archive::ApriRicercaArchivio(archive::BuildCriteriaRicerca(c, esito)));
    platform::dao::DaoError errore;
    QVector<int> zone;
    for (int inizio = 0; inizio < fino; inizio += passo) {
        const QVector<archive::RigaArchivio> r = archive::RisultatoArchivio.Leggi(inizio, passo, errore);
        for (const archive::RigaArchivio& x : r)
            zone << x.NumZona;
        if (r.size() < passo || errore) break;
    }
    EXPECT_FALSE(errore) << errore.Description.toStdString();
    archive::ChiudiRicercaArchivio();
    return zone;
}

} // namespace

// An archive without the date index (made elsewhere, or before the station made the indexes) is
// listed by a scan, in the order the index gives: date, time (letters compared without regard to
// case), then arrival, newest first; rows without a date or a time, and a date stored as a
// number, in SQLite's own order. The search leaves the file without indexes.
TEST_F(RicercaArchivio, AnArchiveWithoutTheDateIndexListsAsAnIndexedOne) {
    QVector<Evento> righe;
    for (int i = 0; i < archive::RigheElencoNoto + 150; ++i) // several rows share a date and a time
        righe << Evento{QDate(2026, 3, 1).addDays(i * 7 % 23),
                        QTime(0, 0).addSecs(i * 37 % 90 * 60).toString("hh:mm:ss"),
                        1,
                        1 + i % 2,
                        0,
                        i};
    Database("vecchio.mdb", righe);
    {
        // A day after all others: times with letters, one without a time; then a row without a
        // date and one whose date is a number.
        platform::dao::Database db = platform::dao::Database::Open(Dati("vecchio.mdb"));
        for (const char* valori :
             {"2150, 'aa:00:00', '2026-04-30T00:00:00'", "2151, 'AB:00:00', '2026-04-30T00:00:00'",
              "2152, 'ab:00:01', '2026-04-30T00:00:00'", "2153, 'Ab:00:00', '2026-04-30T00:00:00'",
              "2154, '12:00:00', NULL", "2155, NULL, '2026-04-30T00:00:00'", "9999, '10:00:00', 46000"})
            ASSERT_TRUE(
                db.Execute(QString("INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, "
                                   "NumZona, oraEvento, dataEvento) VALUES (1, 1, 0, 12, %1)")
                               .arg(valori)))
                << db.LastError().Description.toStdString();
    }
    ASSERT_TRUE(QFile::copy(Dati("vecchio.mdb"), Dati("indicizzato.mdb")));
    archive::AssicuraIndiciEventi(Dati("indicizzato.mdb"));
    const auto indici = [this](const QString& nome) {
        platform::dao::Database db = platform::dao::Database::Open(Dati(nome), true);
        platform::dao::Recordset rs = db.OpenRecordset(
            "SELECT count(*) AS n FROM pragma_index_list('eventi')", platform::dao::RecordsetType::Snapshot);
        return rs.Field("n").toInt();
    };
    ASSERT_EQ(indici("indicizzato.mdb"), 2);
    archive::CriteriArchivio pannello;
    pannello.ClienteTutti = false;
    pannello.VocePeriferica = 100;
    archive::CriteriArchivio ore;
    ore.OraTutte = false;
    ore.Dalle = "00:10";
    ore.Alle = "23:59";
    const QList<std::pair<const char*, archive::CriteriArchivio>> casi = {
        {"everything", {}}, {"a panel", pannello}, {"a time range", ore}};
    for (const auto& [nome, c] : casi) {
        const QVector<int> atteso = ZoneElencate(Dati("indicizzato.mdb"), c, 1000);
        ASSERT_GT(atteso.size(), archive::RigheElencoNoto / 2) << nome;
        for (int passo : {archive::RighePagina, 1000})
            EXPECT_EQ(ZoneElencate(Dati("vecchio.mdb"), c, passo), atteso)
                << nome << " in slices of " << passo;
    }
    const QVector<int> tutte = ZoneElencate(Dati("vecchio.mdb"), {}, 5000);
    EXPECT_EQ(tutte.mid(0, 5), (QVector<int>{2152, 2153, 2151, 2150, 2155}))
        << "the letters without regard to case, a row without a time last of its day";
    EXPECT_EQ(tutte.mid(tutte.size() - 2), (QVector<int>{9999, 2154})) << "a number before no date at all";
    EXPECT_EQ(indici("vecchio.mdb"), 0);
}

// A large archive without the date index: the newest rows bound what the older ones must reach,
// and the older ones are read in parts at once. Old rows dated after newer ones or on the newest
// rows' day at a later time, rows without a date, dates stored as numbers and rows sharing a date
// and time all list as with the index, page after page and to the end.
TEST_F(RicercaArchivio, ALargeArchiveWithoutTheDateIndexListsAsAnIndexedOne) {
    Database("vecchio.mdb", {});
    {
        platform::dao::Database db = platform::dao::Database::Open(Dati("vecchio.mdb"));
        ASSERT_TRUE(db.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 219999) "
            "INSERT INTO eventi (CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, oraEvento, "
            "dataEvento) "
            "SELECT 1 + i % 2, 1, 0, 12, i, CASE WHEN i % 977 = 0 THEN '23:59:59' "
            "ELSE printf('%02d:%02d:00', i / 60 % 24, i % 60) END, "
            "CASE WHEN i % 997 = 0 THEN NULL WHEN i % 991 = 0 THEN 46000 + i % 7 "
            "WHEN i % 983 = 0 THEN strftime('%Y-%m-%dT00:00:00', '2027-01-01', '+' || (i % 5) || ' days') "
            "WHEN i % 977 = 0 THEN strftime('%Y-%m-%dT00:00:00', '2025-01-01', '+219 days') "
            "ELSE strftime('%Y-%m-%dT00:00:00', '2025-01-01', '+' || (i / 1000) || ' days') END FROM n"))
            << db.LastError().Description.toStdString();
    }
    ASSERT_TRUE(QFile::copy(Dati("vecchio.mdb"), Dati("indicizzato.mdb")));
    archive::AssicuraIndiciEventi(Dati("indicizzato.mdb"));
    archive::CriteriArchivio pannello;
    pannello.ClienteTutti = false;
    pannello.VocePeriferica = 200;
    for (const auto& [nome, c] :
         QList<std::pair<const char*, archive::CriteriArchivio>>{{"everything", {}}, {"a panel", pannello}}) {
        const QVector<int> atteso = ZoneElencate(Dati("indicizzato.mdb"), c, 50000, 1 << 30);
        ASSERT_GT(atteso.size(), 100000) << nome;
        EXPECT_EQ(ZoneElencate(Dati("vecchio.mdb"), c, archive::RighePagina, 20 * archive::RighePagina),
                  atteso.mid(0, 20 * archive::RighePagina))
            << nome << ": the first pages";
        EXPECT_EQ(ZoneElencate(Dati("vecchio.mdb"), c, 50000, 1 << 30), atteso) << nome << ": to the end";
    }
}
