// Sensors: the Zentar address texts, the TIDE flags and the growth of the lists.
#include "panels/Sensori.h"
#include "core/BufferTesti.h"
#include "links/AccessiLink.h"
#include "maps/ServiziMappe.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/AmbientePeriferiche.h"
#include "panels/ChiaviPeriferiche.h"
#include "panels/Periferiche.h"

using namespace panels;

namespace {

// The tests build panel records in memory, call the sensor functions on them and compare the
// fields or texts that come back. Functions that take a panel number instead of a record find it
// in the shared panel list, so those tests first pass the record to UpdateListaTotalePeriferiche.
// List entries are numbered from 1.
class Sensori : public testpanels::AmbientePeriferiche {
protected:
    bool CreaDatabase() const override { return false; }
};

TEST_F(Sensori, TestiDegliIndirizziZentar) {
    struct Caso {
        QString (*funzione)(int);
        int numero;
        const char* testo;
    };
    const Caso casi[] = {
        {GetIndirizzoZona, 1, "1001"},      {GetIndirizzoZona, 9, "1011"},
        {GetIndirizzoZona, 128, "1158"},    {GetIndirizzoZona, 129, "2001"},
        {GetIndirizzoZona64, 1, "1011"},    {GetIndirizzoZona64, 64, "1088"},
        {GetIndirizzoZona64, 65, "2001"},   {GetIndirizzoUscita, 64, "1154"},
        {GetIndirizzoUscita, 65, "2001"},   {GetIndirizzoUscita36, 36, "1084"},
        {GetIndirizzoUscita36, 37, "2001"}, {GetIndirizzoUscita, 1, "1001"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.funzione(c.numero), c.testo) << c.numero;
    EXPECT_TRUE(GetIndirizzoZona(1153).isNull()); // line 10 would make five characters
}

// The sensor's description with its type's in brackets; nothing for what names no sensor.
TEST_F(Sensori, DescrizioneConIlTipoDelSensore) {
    maps::IconeSensori[4].Descrizione = QStringLiteral("Contatto magnetico");
    RecordPeriferica p;
    p.ServId = 1;
    p.CodPeriferica = 7;
    // Creates entries 1 to 3 at once, so 1 and 3 can be filled below while 2 stays free.
    NewSensore(3, p);
    p.Sensori[1].Descrizione = QStringLiteral("Porta");
    p.Sensori[1].NTipo = 4;
    p.Sensori[3].Descrizione = QStringLiteral("Finestra");
    p.Sensori[3].NTipo = 9; // a type without a name: its number
    // GetDescrTipoSensore gets only numbers, so the panel has to be in the list before the
    // lookups.
    UpdateListaTotalePeriferiche(p, true);
    const struct {
        int server, codice, sensore;
        const char* atteso;
    } casi[] = {
        {1, 7, 1, "Porta (Contatto magnetico)"},
        {1, 7, 3, "Finestra (9)"},
        {1, 7, 2, ""}, // a free entry
        {1, 7, 4, ""}, // beyond the list
        {1, 7, 0, ""},
        {1, 8, 1, ""},
        {2, 7, 1, ""}, // no such panel
    };
    for (const auto& c : casi)
        EXPECT_EQ(GetDescrTipoSensore(c.server, c.codice, c.sensore), QString::fromUtf8(c.atteso))
            << c.server << "/" << c.codice << "/" << c.sensore;
    // The icon table is shared by the whole program, so the name is taken out again. EXPECT does
    // not stop a test, so this runs after a failed comparison too.
    maps::IconeSensori[4].Descrizione.clear();
}

TEST_F(Sensori, FlagTIDEEIngressiComeZona) {
    // Positions count from 1: in "0100" the second character is set. Positions 0 and 5 lie outside
    // the text and read as clear.
    EXPECT_TRUE(IsFlagTIDE("0100", 2));
    EXPECT_FALSE(IsFlagTIDE("0100", 1));
    EXPECT_FALSE(IsFlagTIDE("0100", 5));
    EXPECT_FALSE(IsFlagTIDE("0100", 0));
    RecordPeriferica p;
    clearperiferica(1, 1, p);
    p.Ausiliare[1].ComeZona = true;
    p.Ausiliare[5].ComeZona = true;
    // Codes 141 to 145 stand for auxiliary inputs 1 to 5, the code less 140. The codes just
    // outside, 140 and 146, must give false and not reach past the inputs.
    EXPECT_TRUE(IsAusiliareAbilitato(141, p));
    EXPECT_TRUE(IsAusiliareAbilitato(145, p));
    EXPECT_FALSE(IsAusiliareAbilitato(140, p));
    EXPECT_FALSE(IsAusiliareAbilitato(146, p));
    NewSensore(2, p);
    p.Sensori[2].TIDE[3] = "0010";
    EXPECT_EQ(GetTIDE(2, 3, p), "0010");
    // A sensor past the end of the list, or an index without flags, gives four clear flags rather
    // than an empty text.
    EXPECT_EQ(GetTIDE(3, 3, p), "0000");
    EXPECT_EQ(GetTIDE(2, 6, p), "0000");
}

TEST_F(Sensori, LeListeCresconoConVociLibere) {
    RecordPeriferica p;
    clearperiferica(1, 1, p);
    NewSensoreAna(105, 2, 1, 2, p); // no slots on type 0: nothing
    EXPECT_TRUE(p.Slot.isEmpty());
    p.tipo = 3;
    // The slots are sized from the type, so this has to follow the change of type. Without it the
    // same call would again find no slot.
    DimensionaPeriferica(p);
    NewSensoreAna(105, 2, 1, 2, p); // 105 Mod 100
    const RecordModulo& m = p.Slot[2].Linee[1].Moduli[2];
    // An ASSERT, because the loop below indexes the five entries and must not run on a shorter
    // list.
    ASSERT_EQ(m.NumSensori, 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(m.Sensori[i].NTipo, -1);
        EXPECT_EQ(m.Sensori[i].NumSensore, i);
        EXPECT_EQ(m.Sensori[i].TIDE[1], "0000");
    }
    NewSensore(4, p);
    p.Sensori[4].Descrizione = "tenuto";
    NewSensore(2, p); // never shrinks
    EXPECT_EQ(p.NumSensori, 4);
    EXPECT_EQ(p.Sensori[4].Descrizione, "tenuto");
    // Asks for element 2 of actuation 3. The lists grow up to both numbers, and what is added on
    // the way is marked free: index -1 for an actuation, Vuoto for an element.
    NewElementiAttuazioni(3, 2, p);
    ASSERT_EQ(p.NumAttuazioni, 3);
    EXPECT_EQ(p.Attuazioni[2].IdxAttuazione, -1);
    EXPECT_EQ(p.Attuazioni[3].NumElementi, 2);
    EXPECT_TRUE(p.Attuazioni[3].Elementi[2].Vuoto);
    EXPECT_EQ(p.Attuazioni[3].Elementi[2].Descrizione, "[575] 2");
    NewElementoZona(2, 3, p);
    EXPECT_EQ(p.NumZone, 2);
    EXPECT_EQ(p.Zone[1].IdxZona, -1);
    EXPECT_EQ(p.Zone[2].NumElementi, 3);
}

TEST_F(Sensori, CopiaSensoreSenzaLoStatoDiAttesa) {
    RecordSensore a, b;
    clearsensore(3, a);
    a.Descrizione = "vetro";
    a.Mappe[2] = {"piano.bmp", 10, 20};
    a.TIDE[5] = "1000";
    a.FlagEvento = true;
    // The two flags start out different, so a copy that also took FlagEvento would show.
    b.FlagEvento = false;
    copysensore(a, b);
    EXPECT_EQ(b.Descrizione, "vetro");
    EXPECT_EQ(b.Mappe[2].Mappa, "piano.bmp");
    EXPECT_EQ(b.TIDE[5], "1000");
    EXPECT_FALSE(b.FlagEvento);
    clearsensore(3, a);
    EXPECT_TRUE(a.FlagEvento); // clearsensore leaves it too
}

} // namespace

namespace {

class TIDE : public testpanels::AmbientePeriferiche {
protected:
    bool CreaDatabase() const override { return false; }
};

TEST_F(TIDE, UnFlagImpostatoAccodaIlTelecomandoSullaLineaDellaChiave) {
    RecordPeriferica p;
    clearperiferica(1, 7, p);
    NewSensore(3, p);
    p.Sensori[3].TIDE[2] = "0100";
    UpdateListaTotalePeriferiche(p, true);
    // The node's number is the index into StatoLinks used below.
    const int nodo = links::AddNodoLinks("RVX");
    links::InitStatoLinks();
    panelcomm::ResetCentraliOnLine();
    panelcomm::ListaCentraliOnLine.resize(2);
    panelcomm::NumCentraliOnLine = 1;
    panelcomm::ListaCentraliOnLine[1].NodoLink = nodo;
    // This is the position in the panel list, not the panel's code, which is 7.
    panelcomm::ListaCentraliOnLine[1].IdxPeriferica = 1;
    operators::OperatoreCorrente.CodOperatore = "0042";
    EXPECT_FALSE(HaSettoriElemento(1));
    // Changes the record in the list, not the local p, because HaSettoriElemento looks the panel
    // up by index.
    ListaPeriferiche[1].tipo = 9;
    panels::DimensionaPeriferica(ListaPeriferiche[1]);
    EXPECT_TRUE(HaSettoriElemento(1));
    EXPECT_FALSE(HaSettoriElemento(2));
    VerificaTIDE(1, 3, 2, 1); // flag 1 clear
    VerificaTIDE(1, 4, 2, 2); // no such sensor
    VerificaTIDE(2, 3, 2, 2); // no such key
    EXPECT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, 0);
    VerificaTIDE(1, 3, 2, 2);
    ASSERT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, 1);
    const QString origine = QStringLiteral("%1").arg(links::GetOrigineComando(1), 4, 10, QLatin1Char('0'));
    // After the T come five numbers of three digits (1, 65, 88, 2 and 4), then the operator's code
    // and the origin in four digits. Reading also takes the command out of the queue, which is why
    // the count below is 0.
    EXPECT_EQ(core::LeggiBufferTesti(links::StatoLinks[nodo].CodaComandi), "T001065088002004"
                                                                           "0042" +
                                                                               origine);

    // A number that does not fit its digits is refused and logged, never queued cut or widened.
    AccodaTelecomando(1, 1000, 88, 2, 4, "0042", 100);
    // The origin has four digits, so 10000 is refused, as 1000 is for a three-digit field and -1
    // for its sign.
    AccodaTelecomando(1, 65, 88, 2, 4, "0042", 10000);
    AccodaTelecomando(1, 65, -1, 2, 4, "0042", 100);
    EXPECT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, 0);
    EXPECT_EQ(TestiLog().filter("AccodaTelecomando").filter("does not fit its string, not queued").size(), 3)
        << TestiLog().join('\n').toStdString();
}

} // namespace
