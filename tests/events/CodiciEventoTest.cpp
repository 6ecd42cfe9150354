// Loading the event code table from codevent.mdb, the delivered table, descriptions and the
// codes a station offers.
#include "events/AmbienteEventi.h"
#include "events/SchemiEventi.h"

#include <QSet>

using namespace testeventi;
using events::CodiciEvento;
using events::MaxCodEvento;

namespace {

class CodiciEvento_ : public AmbienteEventi {
protected:
    void Codevent(const QStringList& istruzioni) {
        auto db = platform::dao::Database::Create(core::PathDati + "codevent.mdb");
        ASSERT_TRUE(db.IsOpen());
        for (const QString& s : istruzioni)
            ASSERT_TRUE(db.Execute(s)) << s.toStdString() << db.LastError().Description.toStdString();
        db.Close();
    }
};

} // namespace

TEST_F(CodiciEvento_, AMissingOrEmptyTableLeavesEveryCodeOutOfRange) {
    MaxCodEvento = 9;
    events::LoadCodEventi();
    EXPECT_EQ(MaxCodEvento, 0);
    EXPECT_FALSE(events::IsCodiceValido(1));
    EXPECT_TRUE(LogContiene("codevent.mdb"));
    Codevent({"CREATE TABLE eventi (CodEvento SHORT, NumLang SHORT)"});
    events::LoadCodEventi();
    EXPECT_EQ(MaxCodEvento, 0);
}

TEST_F(CodiciEvento_, GapsMissingColumnsAndUnreadableCodes) {
    Codevent({"CREATE TABLE eventi (CodEvento SHORT, NumLang SHORT, EventodiZona BIT, IconaEvento SHORT)",
              "INSERT INTO eventi VALUES (3, 30, -1, 4)", "INSERT INTO eventi VALUES (7, 70, 0, NULL)",
              // no code, or one no record can carry: skipped, never taken for the row before
              "INSERT INTO eventi VALUES (NULL, 99, -1, 9)", "INSERT INTO eventi VALUES (0, 98, -1, 9)",
              "INSERT INTO eventi VALUES (1200, 97, -1, 9)", "INSERT INTO eventi VALUES (2, 20, 0, 1)"});
    events::LoadCodEventi();
    ASSERT_EQ(MaxCodEvento, 7);
    EXPECT_EQ(CodiciEvento[3].NumLang, 30);
    EXPECT_TRUE(CodiciEvento[3].EventodiZona);
    EXPECT_EQ(CodiciEvento[3].IconaEvento, 4);
    EXPECT_EQ(CodiciEvento[7].NumLang, 70);
    EXPECT_FALSE(CodiciEvento[7].EventodiZona);
    EXPECT_EQ(CodiciEvento[7].IconaEvento, 0); // a Null leaves the field as it was
    EXPECT_EQ(CodiciEvento[2].NumLang, 20);    // a lower code after a higher one
    EXPECT_EQ(CodiciEvento[5].NumLang, 0);     // a gap stays all zero
    EXPECT_FALSE(CodiciEvento[5].EventodiCentrale);
    EXPECT_FALSE(CodiciEvento[3].EventodiCentrale); // a missing column leaves its field as it was
    EXPECT_TRUE(LogContiene("3 rows without a valid CodEvento"));
}

TEST_F(CodiciEvento_, TheDeliveredTableLoadsWithATextForEveryCode) {
    const QList<platform::dao::Schema> schemi = events::SchemiEventi();
    ASSERT_EQ(schemi.size(), 1);
    ASSERT_EQ(schemi[0].FileName, "codevent.mdb");
    platform::dao::DaoError e;
    ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + schemi[0].FileName, schemi[0], &e))
        << e.Description.toStdString();
    events::LoadCodEventi();
    ASSERT_EQ(MaxCodEvento, 125);
    QSet<int> testi;
    for (int lingua : {1, 2}) {
        ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(lingua));
        for (int c = 1; c <= 125; ++c) {
            const events::RecordCodEvento& r = CodiciEvento[c];
            EXPECT_EQ(r.CodEvento, c);
            EXPECT_NE(events::GetDescrEvento(c), QStringLiteral("Evento %1").arg(c, 3, 10, QLatin1Char('0')))
                << "code " << c << " language " << lingua;
            testi.insert(r.NumLang);
            // a group a code names is a group code, and groups belong to no group
            if (r.EventodiGruppo) {
                EXPECT_TRUE(CodiciEvento[r.EventodiGruppo].GruppodiEventi) << c;
            }
            if (r.GruppodiEventi) {
                EXPECT_EQ(r.EventodiGruppo, 0) << c;
            }
        }
    }
    EXPECT_EQ(testi.size(), 125); // one text each
    for (int g = 111; g <= 118; ++g)
        EXPECT_TRUE(CodiciEvento[g].GruppodiEventi) << g;
    // what the rules need of the codes they name
    EXPECT_TRUE(CodiciEvento[12].EventodiZona && CodiciEvento[12].EventoinRicezione);
    EXPECT_EQ(CodiciEvento[12].EventodiGruppo, 111);
    EXPECT_TRUE(CodiciEvento[21].EventoTuttiSettori && CodiciEvento[21].EventodiCentrale);
    EXPECT_TRUE(CodiciEvento[39].EventoinRicezione); // the zone-list reset ends after listing
    for (int c : {4, 5, 6, 7})
        EXPECT_EQ(CodiciEvento[c].EventodiGruppo, 115) << c;
    for (int c : {29, 30, 31, 36, 37, 38, 43, 47, 122}) {
        EXPECT_FALSE(CodiciEvento[c].EventodiCentrale) << c; // rows the station writes itself
        EXPECT_TRUE(CodiciEvento[c].EventoinArchivio) << c;  // and finds in the archive
    }
    EXPECT_TRUE(CodiciEvento[38].EventoinFiltro && CodiciEvento[122].EventoinFiltro);

    // The zone codes of the maker's status bits, as the panels use them: 3 a zone open (what a
    // zone tripping on a disarmed area shows), 10 excluded, 11 tampered, 12 in alarm (armed),
    // 13 and 16 silenced; 50 ends 10, as 52 ends 51.
    ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(1));
    struct Atteso {
        int codice;
        const char* descrizione;
        bool zona;
        int gruppo;
        bool attesaTacitazione;
    };
    for (const Atteso& a :
         {Atteso{3, "Zona aperta", true, 0, false}, Atteso{8, "Manomissione settore", false, 114, false},
          Atteso{10, "Zona esclusa", true, 0, false}, Atteso{11, "Manomissione zona", true, 114, false},
          Atteso{12, "Allarme zona", true, 111, true}, Atteso{13, "Allarme tacitato", false, 0, false},
          Atteso{16, "Allarme tacitato (inserito)", false, 0, false},
          Atteso{50, "Zona inclusa", true, 0, false}}) {
        const events::RecordCodEvento& r = CodiciEvento[a.codice];
        EXPECT_EQ(events::GetDescrEvento(a.codice), QString::fromUtf8(a.descrizione)) << a.codice;
        EXPECT_EQ(r.EventodiZona, a.zona) << a.codice;
        EXPECT_EQ(r.EventodiGruppo, a.gruppo) << a.codice;
        EXPECT_EQ(r.AttesaTacitazione, a.attesaTacitazione) << a.codice;
        EXPECT_TRUE(r.EventodiCentrale) << a.codice;
    }
    EXPECT_EQ(CodiciEvento[10].IconaEvento, CodiciEvento[51].IconaEvento); // the excluded icon
    EXPECT_EQ(CodiciEvento[11].IconaEvento, CodiciEvento[15].IconaEvento); // the tamper icon
    EXPECT_TRUE(CodiciEvento[10].EventoinArchivio && CodiciEvento[11].EventoinArchivio &&
                CodiciEvento[12].EventoinArchivio);
    EXPECT_FALSE(CodiciEvento[3].EventoinArchivio); // zones open all day

    // The rows of the telecommand window's buttons read as the buttons: "Attiva" sends 65, written
    // as 25; "Disattiva" sends 68, written as 26; the pulse 66 is written as 24, the output on.
    for (int lingua : {1, 2}) {
        ASSERT_TRUE(platform::TestiLingua::Istanza().SelezionaLingua(lingua));
        const bool it = lingua == 1;
        EXPECT_EQ(platform::TestiLingua::Istanza().Testo(256), it ? "Attiva" : "Activate");
        EXPECT_EQ(events::GetDescrEvento(25), it ? "Comando uscita: attivata" : "Output command: on");
        EXPECT_EQ(platform::TestiLingua::Istanza().Testo(257), it ? "Disattiva" : "Deactivate");
        EXPECT_EQ(events::GetDescrEvento(26), it ? "Comando uscita: disattivata" : "Output command: off");
        EXPECT_EQ(events::GetDescrEvento(24), it ? "Uscita attivata" : "Output on");
    }
}

TEST_F(CodiciEvento_, DescriptionsFallBackToTheCodeNumber) {
    Tabella({});
    CodiciEvento[3].NumLang = 656; // a text of the delivered table
    CodiciEvento[4].NumLang = 654; // a number without text
    EXPECT_EQ(events::GetDescrEvento(3), "Centrale a riposo");
    EXPECT_EQ(events::GetDescrEvento(4), "Evento 004");
    EXPECT_EQ(events::GetDescrEvento(7), "Evento 007");
    EXPECT_EQ(events::GetDescrEvento(200), "Evento 200");
    platform::TestiLingua::Istanza().SelezionaLingua(2);
    EXPECT_EQ(events::GetDescrEvento(3), "Panel at rest");
}

TEST_F(CodiciEvento_, ACodeAppliesWhereItsFamilyIsPresent) {
    Tabella({});
    CodiciEvento[1].Zentar = true;
    CodiciEvento[2].EventoRete = true;
    CodiciEvento[3].Morla = true, CodiciEvento[3].EventoRF = true;
    // code 4 has no family flag
    struct Caso {
        const char* cosa;
        bool* flag;
        std::array<bool, 5> abilitati; // codes 1..4, and 200
    };
    bool nessuno = false;
    const QList<Caso> casi = {
        {"nothing", &nessuno, {false, false, false, true, false}},
        {"ZNT line", &links::LinkZntPresente, {true, false, false, true, false}},
        {"TZN board", &links::LinkTznPresente, {true, false, false, true, false}},
        {"station link", &links::LinkRetePresente, {false, true, false, true, false}},
        {"Terminal links", &links::LinkTerminaliPresente, {false, true, false, true, false}},
        {"TCP board", &links::LinkTcpPresente, {false, false, true, true, false}},
        {"TRF board", &links::LinkTrfPresente, {false, false, true, true, false}},
        {"a Terminal", &links::WksTerminale, {true, true, true, true, false}},
    };
    for (const Caso& c : casi) {
        *c.flag = true;
        int i = 0;
        for (int codice : {1, 2, 3, 4, 200})
            EXPECT_EQ(events::IsEventoAbilitato(codice), c.abilitati[i++]) << c.cosa << " code " << codice;
        *c.flag = false;
    }
}
