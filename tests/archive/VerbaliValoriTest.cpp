// Written reports (storing, kept for a retry, criteria, pages) and analog values (records,
// statuses, scale positions, rows, printout, the detail window's close).
#include "AmbienteArchivio.h"

#include "archive/ListaValoriAnalogici.h"
#include "archive/ServiziArchivio.h"
#include "archive/Verbali.h"
#include "panelcomm/CentraliOnLine.h"
#include "platform/PrintingCapture.h"

using namespace testarchivio;

namespace {

// Fixture for the report tests. Salva stores one report under a server and panel code. Cerca reads
// the archive back in the order a search needs: choose the database, open the query, show the
// first page. The reports found are then in archive::RigheVerbali.
class Verbali : public AmbienteArchivio {
protected:
    bool Salva(int servId, int cod, const QString& testo = "testo") {
        return archive::SalvaVerbale(servId, cod, "Pannello " + QString::number(cod), "Allarme zona", testo,
                                     "0042");
    }
    // Returns 0 both for an empty result and for a page that could not be shown. The steps before
    // it use EXPECT because gtest's ASSERT macros need a function returning void.
    int Cerca(const archive::CriteriVerbali& c, archive::PaginaElenco& p) {
        EXPECT_TRUE(archive::CambiaArchivioVerbali(Dati("Reports.mdb")));
        EXPECT_TRUE(archive::ApriRicercaVerbali(archive::BuildCriteriaRicercaVerbali(c)));
        return archive::MostraPrimaPaginaVerbali(p) ? int(p.Righe.size()) : 0;
    }
};

class ValoriAnalogici : public AmbienteArchivio {
protected:
    void SetUp() override {
        AmbienteArchivio::SetUp();
        // Keys count from 1, so two keys need three slots. The first field of a record is such a
        // key, and its row shows that key's panel description.
        panelcomm::ListaCentraliOnLine.resize(3);
        panelcomm::NumCentraliOnLine = 2;
        for (int k = 1; k <= 2; ++k) {
            panelcomm::ListaCentraliOnLine[k].IdxPeriferica = k;
            panelcomm::ListaCentraliOnLine[k].DescrizionePeriferica = QStringLiteral("Pannello %1").arg(k);
        }
    }
    // Key, kind, number, time and date, value fields.
    static QString Record(int key, int tipo, int numero, const QString& valori,
                          const QString& ora = "10:11:12") {
        // The fields have fixed widths, so the zero padding matters: 3 + 2 + 5 digits, then 8
        // characters each of time and date, put the values at offset 26. Record(1, 7, 12,
        // "300341050200") starts with 0010700012.
        return QStringLiteral("%1%2%3")
                   .arg(key, 3, 10, QChar('0'))
                   .arg(tipo, 2, 10, QChar('0'))
                   .arg(numero, 5, 10, QChar('0')) +
               ora + "01042026" + valori;
    }
};

} // namespace

TEST_F(Verbali, AReportIsStoredInADatabaseMadeByItsSchema) {
    ASSERT_FALSE(QFile::exists(Dati("Reports.mdb")));
    ASSERT_TRUE(Salva(1, 7, "riga 1\nriga 2"));
    archive::PaginaElenco p;
    ASSERT_EQ(Cerca({}, p), 1);
    ASSERT_EQ(archive::RigheVerbali.size(), 1);
    const archive::TestiReport t = archive::TestiRigaVerbale(archive::RigheVerbali[0]);
    EXPECT_EQ(t.Label1, "Pannello 7");
    EXPECT_EQ(t.Label3, "09:00 01/04/2026 0042 ");
    EXPECT_EQ(t.Verbale, "riga 1\nriga 2");
    // Capture must be installed before printing, or there are no lines to compare.
    auto& cattura = platform::BackendCattura::Installa();
    ASSERT_TRUE(archive::StampaVerbale(t));
    EXPECT_EQ(cattura.Righe(3),
              (QStringList{t.Label3, "Pannello 7", "Allarme zona", "", "riga 1", "riga 2", ""}));
}

TEST_F(Verbali, AReportThatCannotBeStoredIsToldAndKeptForARetry) {
    // The database exists before the fault is set, so what fails is the write of the report and
    // not the creation of the file.
    ASSERT_TRUE(platform::dao::CreateFromSchema(Dati("Reports.mdb"), archive::SchemaReports()));
    platform::dao::ImpostaGuastoScrittura(Dati("Reports.mdb"));
    EXPECT_FALSE(Salva(1, 1, "primo"));
    EXPECT_EQ(archive::VerbaliInAttesa(), 1);
    EXPECT_EQ(dialoghi.Messaggi().size(), 1);
    EXPECT_TRUE(Log().contains("error SalvaVerbale"));
    platform::dao::ImpostaGuastoScrittura({});
    ASSERT_TRUE(Salva(1, 2, "secondo")); // the kept one goes first
    EXPECT_EQ(archive::VerbaliInAttesa(), 0);
    archive::PaginaElenco p;
    ASSERT_EQ(Cerca({}, p), 2);
    EXPECT_EQ(archive::RigheVerbali[0].Verbale, "primo");
    EXPECT_EQ(archive::RigheVerbali[1].Verbale, "secondo");
}

TEST_F(Verbali, CriteriaAndPagesOfFifty) {
    archive::CriteriVerbali tutto;
    EXPECT_EQ(archive::BuildCriteriaRicercaVerbali(tutto).Sql(), "Verbali");
    // Fifty reports fill one page exactly; the one on server 2 makes 51, the smallest total that
    // needs a second page.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(Salva(1, 1));
    ASSERT_TRUE(Salva(2, 1)); // the same panel code on another server
    archive::CriteriVerbali c;
    c.ClienteTutti = false;
    c.Periferica = 1; // ServId 1, code 1
    const archive::QueryVerbali q = archive::BuildCriteriaRicercaVerbali(c);
    // Panel code 1 alone would match all 51 reports; the ServId term brings the result to 50.
    EXPECT_EQ(q.Where, "[ServId] = ? AND [CodPeriferica] = ?");
    archive::PaginaElenco p;
    EXPECT_EQ(Cerca(c, p), 50);
    // A full page does not prove that another follows: exactly 50 matches must leave Avanti false.
    EXPECT_FALSE(p.Avanti);
    EXPECT_EQ(Cerca(tutto, p), 50);
    EXPECT_TRUE(p.Avanti);
    ASSERT_TRUE(archive::PaginaVerbaliAvanti(p));
    EXPECT_EQ(p.Righe.size(), 1);
    EXPECT_TRUE(p.Indietro);
    c = {};
    c.DataTutte = false;
    // The default locale is shared by the whole process, so it is set for the day/month/year dates
    // below and put back at the end.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    c.Dal = c.Al = "02/04/2026";
    bool valida = false;
    archive::BuildCriteriaRicercaVerbali(c, &valida);
    EXPECT_TRUE(valida);
    EXPECT_EQ(Cerca(c, p), 0); // none on 2 April
    c.Dal = "31/02/2026";
    archive::BuildCriteriaRicercaVerbali(c, &valida);
    EXPECT_FALSE(valida);
    QLocale::setDefault(QLocale::system());
}

TEST_F(ValoriAnalogici, RecordsAndStatusesByKind) {
    struct Caso {
        QString valori;
        int tipo, lettura, secondo, terzo, stato;
        bool ottico, avviso;
    };
    // For kind 7 the digits go in threes: 300, 341, 050, 200 give a reading of 3000, b = 341, then
    // 500 and 2000. With b = 340, raising the first group from 300 to 301 is enough to move the
    // status from 600 to 603.
    const QList<Caso> casi = {
        {"300341050200", 7, 3000, 500, 2000, 603, true, true},   // optical, warning: dynamic 500
        {"300340050200", 7, 3000, 500, 2000, 600, false, false}, // b = 340: thermal
        {"300340060200", 7, 3000, 600, 2000, 600, false, false},
        {"301340060200", 7, 3010, 600, 2000, 603, false, false},
        {"500340060200", 7, 5000, 600, 2000, 601, false, false},
        {"1002001200AB", 9, 1200, 12, 2400, 600, true, false}, // other kinds: a x 12, c, b x 12
        {"12", 9, 0, 0, 0, 601, true, false},                  // too short: zero values
    };
    for (const Caso& k : casi) {
        const archive::ValoreAnalogico v = archive::LeggiValoreAnalogico(Record(1, k.tipo, 12, k.valori));
        EXPECT_EQ(v.Lettura, k.lettura) << k.valori.toStdString();
        EXPECT_EQ(v.Secondo, k.secondo) << k.valori.toStdString();
        EXPECT_EQ(v.Terzo, k.terzo) << k.valori.toStdString();
        EXPECT_EQ(v.Ottico, k.ottico) << k.valori.toStdString();
        EXPECT_EQ(v.Avviso, k.avviso) << k.valori.toStdString();
        EXPECT_EQ(archive::TestoStatoVA(v), k.stato) << k.valori.toStdString();
    }
}

TEST_F(ValoriAnalogici, ScalePositionsAreClampedToTheScale) {
    EXPECT_EQ(archive::PosizioneTermica(3000), 5705);
    // One unit more does not move the position, which is a whole number on a coarser scale.
    EXPECT_EQ(archive::PosizioneTermica(3001), 5705);
    EXPECT_EQ(archive::PosizioneTermica(3700), 5998);
    EXPECT_EQ(archive::PosizioneOttica(3600), 5950);
    EXPECT_EQ(archive::PosizioneOttica(0), 240);
    EXPECT_EQ(archive::PosizioneOttica(999 * 12), 8640); // past the scale: its end
    EXPECT_EQ(archive::PosizioneTermica(-5), 240);
}

TEST_F(ValoriAnalogici, OneRowPerDetectorSortedByColumn) {
    archive::AggiungiVA(Record(1, 7, 12, "300341050200"));
    archive::AggiungiVA(Record(1, 7, 13, "100341050200"));
    // The third record has the key and number of the first, so it overwrites that row in place and
    // the list stays at two. Number 12 under key 2, added further down, is a detector of its own.
    archive::AggiungiVA(Record(1, 7, 12, "200341050200", "10:20:00")); // the same detector: replaced
    ASSERT_EQ(archive::ListaVA.size(), 2);
    EXPECT_EQ(archive::ListaVA[0].Celle[3], "2000");
    EXPECT_EQ(archive::ListaVA[0].Celle[0].section('\n', 0, 0), "10:20:00");
    EXPECT_EQ(archive::ListaVA[0].Celle[2], "-");
    EXPECT_TRUE(archive::ListaVA[0].Celle[6].endsWith("\n" + platform::TestiLingua::Istanza().Testo(602)));
    archive::AggiungiVA(Record(2, 7, 12, "950341050200"));
    archive::OrdinaVA(3); // numeric, ascending
    EXPECT_EQ(archive::ListaVA[0].Celle[3], "1000");
    EXPECT_EQ(archive::ListaVA[2].Celle[3], "9500");
    archive::OrdinaVA(3); // the same column again: descending
    EXPECT_EQ(archive::ListaVA[0].Celle[3], "9500");
    auto& cattura = platform::BackendCattura::Installa();
    ASSERT_TRUE(archive::StampaListaVA());
    const QStringList righe = cattura.Righe(3);
    // Each detector: its two lines, a third for the status's warning that does not fit its 17
    // characters ("Soglia fuori campo", under the status cell), and the rule.
    EXPECT_EQ(righe.size(), 4 + 3 * 4 + 1) << righe.join("\n").toStdString();
    // The cells are 10, 25, four times 5, and 17 characters wide; with their 8 bars they fill the
    // 80 columns of the rule.
    EXPECT_EQ(righe[1], QString(80, '-'));
    // The printout follows the current order. After the descending sort the first detector is the
    // 9500 one, which belongs to key 2.
    EXPECT_TRUE(righe[4].startsWith("|10:11:12  |Pannello 2"));
    EXPECT_TRUE(righe[5].endsWith("|Soglia fuori     |")) << righe[5].toStdString();
    EXPECT_EQ(righe[6], "|          |                         |     |     |     |     |campo            |");
}

TEST_F(ValoriAnalogici, TheDetailClosesOnAMonotonicDeadline) {
    EXPECT_FALSE(archive::ScadutoVA(0, 100'000'000, 0)); // no minutes: stays
    // Times are in milliseconds and the limit is in minutes: from 1000, two minutes end at 121000.
    // That exact instant is not yet past the deadline; 121001 is.
    EXPECT_FALSE(archive::ScadutoVA(1000, 1000 + 2 * 60 * 1000, 2));
    EXPECT_TRUE(archive::ScadutoVA(1000, 1001 + 2 * 60 * 1000, 2));
}
