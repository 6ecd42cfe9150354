// The output and telecommand editors of the edited panel: list entries by type, which point the
// settings window takes in each role, its caption, and that only a save writes it back.
#include "commands/EditorUscite.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/UsciteCentrale.h"
#include "platform/LanguageTexts.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

using namespace commands;

namespace {

// Checks how the outputs and telecommands of PerEdit are listed, loaded for editing and written
// back. Edita prepares a panel of a given type; CaricaReleModifica then fills the working copy
// ReleModifica, which the test changes before RegistraRele stores it or ChiudiRele drops it. Where
// a point is read from and written to depends on the global role flags, so these must be set
// before loading and stay unchanged until the save. Telecommands follow the same path through
// TelecomandoModifica.
class EditorUscite : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
    }
    void TearDown() override { testsupport::ResetTutto(); }
    // The type has to be set before DimensionaPeriferica, because the length of the lists follows
    // from it. Outputs are numbered from 1, so entry 0 is left out of the initialisation.
    static void Edita(int tipo, int codice = 12) {
        panels::ClearPerEdit(codice);
        panels::PerEdit.tipo = tipo;
        panels::DimensionaPeriferica(panels::PerEdit);
        for (int i = 1; i < panels::PerEdit.ListaRele.size(); ++i)
            panels::InitRele(panels::PerEdit.ListaRele[i], i);
    }
};

TEST_F(EditorUscite, ListEntriesByTypeAndRole) {
    struct Caso {
        int tipo;
        bool trasm;
        // Serves both as the expected number of rows and as the Dato of the last row, since Dato
        // holds the output's number.
        int righe;
        const char* prima;
        const char* ultima;
    };
    const Caso casi[] = {
        {7, false, 256, "001-", "256-"}, {9, false, 68, "01-", "68-"},
        {10, false, 30, "01-", "30-"},   {1, false, 99, "01 Output 1", "99 Output 99"},
        {11, true, 99, "01 ", "99 "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "type " << c.tipo << (c.trasm ? " devices" : ""));
        Edita(c.tipo);
        const QVector<RigaLista> r = RigheListaRele(panels::PerEdit, c.trasm);
        ASSERT_EQ(r.size(), c.righe);
        EXPECT_TRUE(r.first().Testo.startsWith(c.prima)) << r.first().Testo.toStdString();
        EXPECT_TRUE(r.last().Testo.startsWith(c.ultima)) << r.last().Testo.toStdString();
        EXPECT_EQ(r.last().Dato, c.righe);
    }
    // A Zentar output shows its address: line, module and output.
    Edita(7);
    panels::PerEdit.ListaRele[65].Descrizione = "Sirena";
    EXPECT_EQ(RigheListaRele(panels::PerEdit, false)[64].Testo, "065-2001 Sirena"); // line 2, module 0, 1
    Edita(9);
    EXPECT_EQ(RigheListaRele(panels::PerEdit, false)[36].Testo, "37-2001 Output 37") << "36 outputs a line";

    Edita(1);
    panels::PerEdit.ListaTelecomandi[3].Descrizione = "Cancello";
    const QVector<RigaLista> t = RigheListaTelecom(panels::PerEdit);
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[2].Testo, "03 Cancello");

    struct Ruolo {
        bool trasm, vendrasol, attuazione;
        int cornice, immagine;
        bool solo;
    };
    // At most one role flag is set in each row. Only the plain output role, with all three false,
    // offers more than the settings.
    const Ruolo ruoli[] = {{false, false, false, 575, 20, false},
                           {true, false, false, 633, 24, true},
                           {false, true, false, 634, 23, true},
                           {false, false, true, 575, 20, true}};
    for (const Ruolo& r : ruoli) {
        panels::ReleDaTrasmDevice = r.trasm;
        panels::ReleDaVendrasol = r.vendrasol;
        panels::ReleDaAttuazione = r.attuazione;
        EXPECT_EQ(TestoCorniceRele(), r.cornice);
        EXPECT_EQ(ImmagineIconaPredefinita(), r.immagine);
        EXPECT_EQ(SoloImpostazioni(), r.solo);
    }
    ScaricaLRele();
    EXPECT_FALSE(panels::ReleDaTrasmDevice);
    EXPECT_FALSE(panels::ReleDaVendrasol);
}

TEST_F(EditorUscite, TheSettingsWindowWritesItsPointBackOnlyOnSave) {
    Edita(1);
    // Loading also moves NumSensoreCorrente to the chosen output, so the window and that global
    // agree.
    ASSERT_TRUE(CaricaReleModifica(4));
    EXPECT_EQ(panels::NumSensoreCorrente, 4);
    EXPECT_EQ(CaptionRele(4), " 012-4 Output 4");
    EXPECT_FALSE(PolaritaVisibile());
    ReleModifica.Descrizione = "Portone";
    ReleModifica.TipoIcone = 0;
    ChiudiRele();
    EXPECT_EQ(panels::PerEdit.ListaRele[4].Descrizione, "Output 4") << "closed: nothing written";
    ASSERT_TRUE(CaricaReleModifica(4));
    ReleModifica.Descrizione = "Portone";
    ReleModifica.TipoIcone = 7;
    RegistraRele(4);
    EXPECT_EQ(panels::PerEdit.ListaRele[4].Descrizione, "Portone");
    EXPECT_EQ(panels::PerEdit.ListaRele[4].TipoIcone, 7);
    EXPECT_FALSE(CaricaReleModifica(100)) << "type 1 has 99 outputs";

    // Type 8 shows the polarity choice that type 1 hides, and its caption gives the line address
    // in place of the panel code: output 65 is again 2001.
    Edita(8);
    ASSERT_TRUE(CaricaReleModifica(65));
    EXPECT_TRUE(PolaritaVisibile());
    EXPECT_EQ(CaptionRele(65), " Output 65-2001");

    // A transmission device of a zone-list panel.
    Edita(11);
    // The flag turns both the load and the save towards ListaTrasmDevice, so output 99 of
    // ListaRele must keep its own description.
    panels::ReleDaTrasmDevice = true;
    ASSERT_TRUE(CaricaReleModifica(99));
    ReleModifica.Descrizione = "Combinatore";
    RegistraRele(99);
    EXPECT_EQ(panels::PerEdit.ListaTrasmDevice[99].Descrizione, "Combinatore");
    EXPECT_NE(panels::PerEdit.ListaRele[99].Descrizione, "Combinatore");

    // An actuation element: stored only on save, then marked in use.
    panels::ReleDaTrasmDevice = false;
    panels::PerEdit.Attuazioni.resize(2);
    panels::PerEdit.NumAttuazioni = 1;
    // This reference points into Attuazioni, so that list must not be resized while it is in use.
    panels::RecordAttuazione& a = panels::PerEdit.Attuazioni[1];
    a.IdAttuazione = 31;
    a.Elementi.resize(3);
    a.NumElementi = 2;
    panels::InitRele(a.Elementi[2], 2);
    panels::ReleDaAttuazione = true;
    // In this role the two globals choose the point: actuation 1, element 2. The 0 passed to the
    // functions selects nothing, and the caption is built from panel 012, actuation 31 and element
    // 2.
    panels::ElementoInModifica = 1;
    panels::NumSensoreCorrente = 2;
    ASSERT_TRUE(CaricaReleModifica(0));
    EXPECT_EQ(CaptionRele(0), " 012: 31-2 Output 2");
    ReleModifica.Descrizione = "Luci";
    RegistraRele(0);
    EXPECT_EQ(a.Elementi[2].Descrizione, "Luci");
    EXPECT_FALSE(a.Elementi[2].Vuoto);
    // The save also ends the actuation role, so the next load is not taken for an element.
    EXPECT_FALSE(panels::ReleDaAttuazione);

    Edita(1);
    ASSERT_TRUE(CaricaTelecomandoModifica(2));
    EXPECT_EQ(CaptionTelecom(2), " 012-2 " + panels::PerEdit.ListaTelecomandi[2].Descrizione);
    TelecomandoModifica.Descrizione = "Cancello";
    TelecomandoModifica.Abilitato = true;
    RegistraTelecom(2);
    EXPECT_EQ(panels::PerEdit.ListaTelecomandi[2].Descrizione, "Cancello");
    EXPECT_TRUE(panels::PerEdit.ListaTelecomandi[2].Abilitato);
    // A type 1 panel has five telecommands, so number 6 is refused.
    EXPECT_FALSE(CaricaTelecomandoModifica(6));
}

} // namespace
