// The panel record: initial values, deep copy, the list operations and the auxiliary input text.
#include "panels/Periferiche.h"
#include "panels/AmbientePeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"

using namespace panels;

namespace {

// Runs on the lists in memory, with no database created. Texts are expected as their number in
// brackets, for example "[132] 5", so these tests do not depend on the wording of a language.
class Periferiche : public testpanels::AmbientePeriferiche {
protected:
    bool CreaDatabase() const override { return false; }

    // Appends a panel to the list as the load does.
    int Aggiungi(int servId, int codice, int tipo = 0) {
        RecordPeriferica p;
        // clearperiferica sizes the record for type 0, so the real type is set afterwards and the
        // lists are sized again. UpdateListaTotalePeriferiche writes the new position into p,
        // which is the value returned.
        clearperiferica(servId, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        UpdateListaTotalePeriferiche(p, true);
        return p.IndiceLista;
    }
};

TEST_F(Periferiche, ClearPeriferica) {
    RecordPeriferica p;
    // Set before the call to prove that clearing leaves them alone.
    p.IndiceLista = 7;
    p.OnLine = true;
    clearperiferica(2, 15, p);
    EXPECT_EQ(p.descrizione, "[90] 2-15");
    EXPECT_EQ(p.ServId, 2);
    EXPECT_EQ(p.CodPeriferica, 15);
    EXPECT_EQ(p.PathDB, core::PathDati);
    EXPECT_EQ(p.coduso, "1111");
    EXPECT_EQ(p.UltimaModifica, "00:00:0000000000");
    EXPECT_EQ(p.MappaTop, 100);
    EXPECT_EQ(p.MappaLeft, 100);
    EXPECT_FALSE(p.Cancellata);
    // Entry 0 is not one of the numbered sectors and is the one entry that starts out active.
    EXPECT_TRUE(p.Settori[0].Attivo);
    for (int i = 1; i <= MaxSettori; ++i) {
        EXPECT_FALSE(p.Settori[i].Attivo) << i;
        EXPECT_EQ(p.Settori[i].CodiceUso, "1111");
        EXPECT_EQ(p.Settori[i].Descrizione, QString("[132] %1").arg(i));
        EXPECT_EQ(p.Settori[i].MappaTop, 100);
    }
    // Sized to type 0: 99 outputs, no transmission devices, no slots.
    ASSERT_EQ(p.ListaRele.size(), 100);
    // Lists have one entry more than their count, because numbering starts at 1: 99 outputs make
    // 100 entries, no devices make 1. Slot is the exception and is fully empty when the type has
    // none.
    EXPECT_EQ(p.ListaRele[99].Descrizione, "[575] 99");
    EXPECT_TRUE(p.ListaRele[1].Vuoto);
    EXPECT_EQ(p.ListaTrasmDevice.size(), 1);
    EXPECT_TRUE(p.Slot.isEmpty());
    EXPECT_EQ(p.ListaTelecomandi[1].Descrizione, "[146]");
    EXPECT_EQ(p.ListaTelecomandi[5].Descrizione, "[150]");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(p.Ausiliare[k].Abilitato);
        EXPECT_EQ(p.Ausiliare[k].Numero, k);
    }
    EXPECT_EQ(p.NumSensori, 0);
    EXPECT_EQ(p.NumSlot, 0);
    // Not changed: the list index and the run-time fields.
    EXPECT_EQ(p.IndiceLista, 7);
    EXPECT_TRUE(p.OnLine);
}

// Each type gets its own outputs, devices and slots; a type change keeps the entries both types have
// and makes the new ones as a cleared panel has them.
TEST_F(Periferiche, DimensionaSecondoIlTipo) {
    // Counts as the installer sees them, without entry 0.
    struct Caso {
        int tipo, uscite, dispositivi, slot;
    };
    for (const Caso& c : {Caso{0, 99, 0, 0}, Caso{7, 256, 0, 0}, Caso{9, 68, 0, 0}, Caso{10, 30, 0, 0},
                          Caso{11, 99, 99, 0}, Caso{3, 99, 0, 7}, Caso{5, 99, 0, 3}, Caso{6, 99, 0, 1}}) {
        SCOPED_TRACE(c.tipo);
        RecordPeriferica p;
        clearperiferica(1, 5, p);
        // Output 2 exists in every type tried here, the smallest having 30, so its name must
        // survive each change.
        p.ListaRele[2].Descrizione = "Sirena";
        p.tipo = c.tipo;
        DimensionaPeriferica(p);
        ASSERT_EQ(p.ListaRele.size(), c.uscite + 1);
        EXPECT_EQ(p.ListaRele[2].Descrizione, "Sirena");
        // The last output is the telling one: for type 7 it is 256, which did not exist at type 0
        // and must get the default text of a cleared panel.
        EXPECT_EQ(p.ListaRele[c.uscite].Descrizione, QString("[575] %1").arg(c.uscite));
        ASSERT_EQ(p.ListaTrasmDevice.size(), c.dispositivi + 1);
        if (c.dispositivi > 0) {
            EXPECT_EQ(p.ListaTrasmDevice[99].Descrizione, "[633] 99");
        }
        // Seven slots make 8 entries, none makes 0.
        ASSERT_EQ(p.Slot.size(), c.slot > 0 ? c.slot + 1 : 0);
        if (c.slot > 0) {
            EXPECT_EQ(p.Slot[c.slot].descrizione, QString("[486] %1").arg(c.slot));
        }
    }
}

// A thousand panels must fit in a few megabytes: what a cleared panel holds that every panel holds
// alike (its empty lists and numbered texts) is one shared copy, not one per panel.
TEST_F(Periferiche, PannelliPulitiCondividonoListeVuoteETesti) {
    RecordPeriferica a, b;
    clearperiferica(1, 1, a);
    clearperiferica(1, 2, b);
    // These checks compare storage, not contents: isSharedWith and the constData pointers hold
    // only while both records refer to the same buffer. Building a list or text separately for
    // each panel would keep the values equal and still fail here.
    EXPECT_TRUE(a.Sensori.isSharedWith(b.Sensori));
    EXPECT_TRUE(a.ListaRele[5].Automatici.isSharedWith(b.ListaRele[5].Automatici));
    EXPECT_TRUE(a.ListaRele[5].Mappe.isSharedWith(b.ListaRele[5].Mappe));
    EXPECT_EQ(a.ListaRele[5].Descrizione.constData(), b.ListaRele[5].Descrizione.constData());
    EXPECT_EQ(a.Settori[3].Descrizione.constData(), b.Settori[3].Descrizione.constData());
    // Written, the list is the panel's own.
    a.ListaRele[5].Automatici.resize(2);
    // Writing detaches a's list; b still has just its entry 0.
    EXPECT_EQ(b.ListaRele[5].Automatici.size(), 1);
    // Limits the fixed part of the record; what its lists allocate is not counted by sizeof.
    EXPECT_LT(sizeof(RecordPeriferica), 4096u);
}

TEST_F(Periferiche, ClearSlotDaIlCodiceEpromDelNumero) {
    RecordSlot s;
    ClearSlot(1, s);
    // The last letter follows the slot number: 1 gives "iaa" and 7, six letters on, gives "iag".
    EXPECT_EQ(s.CodEprom, "iaa");
    EXPECT_EQ(s.descrizione, "[486] 1");
    EXPECT_EQ(s.DatoSlot, 8);
    EXPECT_EQ(s.Sensori[8].NumSensore, 8);
    EXPECT_EQ(s.Sensori[8].NTipo, -1);
    ClearSlot(7, s);
    EXPECT_EQ(s.CodEprom, "iag");
}

TEST_F(Periferiche, CopiaDiUnTipo10CopiaUsciteESettoriDelTipoEPulisceIlResto) {
    // The edit copy held a type 7 panel with every output and sector in use.
    RecordPeriferica vecchia, sorgente, copia;
    clearperiferica(1, 3, vecchia);
    vecchia.tipo = 7;
    panels::DimensionaPeriferica(vecchia);
    for (int i = 1; i <= 256; ++i)
        vecchia.ListaRele[i].Descrizione = QString("vecchia %1").arg(i);
    for (int i = 1; i <= 32; ++i)
        vecchia.Settori[i].Descrizione = QString("vecchio %1").arg(i);
    // Fills the copy with the larger panel first. Without this step leftovers could not show up,
    // since the copy would be empty anyway.
    CopyPeriferica(vecchia, copia);
    clearperiferica(1, 4, sorgente);
    sorgente.tipo = 10;
    panels::DimensionaPeriferica(sorgente);
    sorgente.descrizione = "Banca";
    for (int i = 1; i < sorgente.ListaRele.size(); ++i)
        sorgente.ListaRele[i].Descrizione = QString("uscita %1").arg(i);
    // All 32 sectors of the source are named, although type 10 has 4, so that the copy can be seen
    // to stop at the fourth and reset 5 to 32 to their default text.
    for (int i = 1; i <= 32; ++i)
        sorgente.Settori[i].Descrizione = QString("settore %1").arg(i);
    CopyPeriferica(sorgente, copia);
    ASSERT_EQ(copia.ListaRele.size(), 31); // the type 7 outputs 31..256 are gone
    EXPECT_EQ(copia.ListaRele[30].Descrizione, "uscita 30");
    EXPECT_EQ(copia.Settori[4].Descrizione, "settore 4");
    EXPECT_EQ(copia.Settori[5].Descrizione, "[132] 5");
    EXPECT_EQ(copia.Settori[32].Descrizione, "[132] 32");
    // Entry 0 is not copied as it stands: its text comes from the panel's description, and it ends
    // up inactive although clearperiferica made it active in the source.
    EXPECT_EQ(copia.Settori[0].Descrizione, "Banca");
    EXPECT_FALSE(copia.Settori[0].Attivo);
    EXPECT_EQ(copia.CodPeriferica, 4);
}

TEST_F(Periferiche, CopiaProfondaDelleListe) {
    RecordPeriferica s, d;
    clearperiferica(1, 5, s);
    s.tipo = 11;
    panels::DimensionaPeriferica(s);
    // Creates entries 1 to 3. Only 3 is filled in, so the copy must also carry the free ones,
    // recognised by NTipo -1.
    NewSensore(3, s);
    s.Sensori[3].Descrizione = "porta";
    s.Sensori[3].NTipo = 4;
    s.Sensori[3].FlagEvento = true;
    NewElementoZona(2, 4, s);
    s.Zone[2].Elementi[4].Descrizione = "finestra";
    NewElementiAttuazioni(2, 3, s);
    panels::RecordAutomatico trigger;
    trigger.TipoEvento = 7;
    // The list already has its entry 0, so the appended trigger lands at index 1. The count is not
    // updated by push_back and has to be set by hand.
    s.Attuazioni[2].Elementi[3].Automatici.push_back(trigger);
    s.Attuazioni[2].Elementi[3].NumAutomatici = 1;
    CopyPeriferica(s, d);
    ASSERT_EQ(d.NumSensori, 3);
    EXPECT_EQ(d.Sensori[3].Descrizione, "porta");
    EXPECT_FALSE(d.Sensori[3].FlagEvento); // run-time only, never copied
    EXPECT_EQ(d.Sensori[1].NTipo, -1);
    ASSERT_EQ(d.NumZone, 2);
    EXPECT_EQ(d.Zone[1].IdxZona, -1);
    EXPECT_EQ(d.Zone[2].Elementi[4].Descrizione, "finestra");
    ASSERT_EQ(d.NumAttuazioni, 2);
    EXPECT_EQ(d.Attuazioni[2].Elementi[3].NumAutomatici, 1);
    EXPECT_EQ(d.Attuazioni[2].Elementi[3].Automatici[1].TipoEvento, 7);
    // The lists of a slot-based panel's slots.
    RecordPeriferica t;
    clearperiferica(1, 7, t);
    t.tipo = 3;
    DimensionaPeriferica(t);
    // The first, empty text is the unused entry 0; "a" and "b" are zones 1 and 2.
    t.Slot[2].Linee[1].Zone = {QString(), "a", "b"};
    t.Slot[2].Linee[1].NumZone = "2";
    // The arguments after the number are slot, line and module. Number 205 makes five entries in
    // module 2, as the count checked below shows.
    NewSensoreAna(205, 2, 1, 2, t);
    CopyPeriferica(t, d);
    ASSERT_EQ(d.Slot.size(), 8);
    // value() gives an empty text when the index is missing, so a failed copy shows as a mismatch
    // and not as an out-of-range access.
    EXPECT_EQ(d.Slot[2].Linee[1].Zone.value(2), "b");
    EXPECT_EQ(d.Slot[2].Linee[1].Moduli[2].NumSensori, 5);
    // A count of 0 leaves an empty list.
    RecordPeriferica vuota;
    clearperiferica(1, 6, vuota);
    // The destination still holds the slot panel, so the copy has to replace its contents rather
    // than add to them.
    CopyPeriferica(vuota, d);
    EXPECT_EQ(d.NumSensori, 0);
    EXPECT_EQ(d.NumAttuazioni, 0);
}

TEST_F(Periferiche, LaSostituzioneTieneIlProprioStatoDiLinea) {
    const int i = Aggiungi(1, 10, 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(ListaPeriferiche[1].KeySettore[3], -1);
    RecordPeriferica modifica;
    // The copy is taken before the line state changes, so it still has key -1 and OnLine false.
    // Writing it back whole would undo what happened during the edit.
    ASSERT_TRUE(GetPeriferica(1, 10, modifica));
    // While the panel is edited the online table gives it its keys.
    ListaPeriferiche[1].KeySettore[3] = 12;
    ListaPeriferiche[1].OnLine = true;
    ListaPeriferiche[1].NodoLink = 4;
    modifica.descrizione = "Nuova";
    // The description comes from the edited record, while KeySettore, OnLine, NodoLink and the
    // position stay those of the list entry.
    UpdateListaTotalePeriferiche(modifica, false);
    EXPECT_EQ(ListaPeriferiche[1].descrizione, "Nuova");
    EXPECT_EQ(ListaPeriferiche[1].KeySettore[3], 12);
    EXPECT_TRUE(ListaPeriferiche[1].OnLine);
    EXPECT_EQ(ListaPeriferiche[1].NodoLink, 4);
    EXPECT_EQ(ListaPeriferiche[1].IndiceLista, 1);
    EXPECT_EQ(NumPeriferiche, 1);
}

TEST_F(Periferiche, UnNuovoPannelloNonSostituisceQuelloModificatoPrima) {
    Aggiungi(1, 1);
    Aggiungi(1, 2);
    ASSERT_TRUE(GetPeriferica(1, 2, PerEdit));
    EXPECT_EQ(PerEdit.IndiceLista, 2);
    // Unlike clearperiferica, ClearPerEdit also sets the list index back to 0. With the old index
    // 2 the next save would overwrite panel 1-2.
    ClearPerEdit(3);
    EXPECT_EQ(PerEdit.IndiceLista, 0);
    EXPECT_EQ(PerEdit.ServId, links::WksLocale.IdWKS);
    // Saved as an existing row (say the code was used before): matched by server and code.
    UpdateListaTotalePeriferiche(PerEdit, false);
    EXPECT_EQ(NumPeriferiche, 3);
    EXPECT_EQ(ListaPeriferiche[2].CodPeriferica, 2);
    EXPECT_EQ(ListaPeriferiche[3].CodPeriferica, 3);
    EXPECT_EQ(PerEdit.IndiceLista, 3);
    // Saved again: its entry is replaced.
    PerEdit.descrizione = "di nuovo";
    UpdateListaTotalePeriferiche(PerEdit, false);
    EXPECT_EQ(NumPeriferiche, 3);
    EXPECT_EQ(ListaPeriferiche[3].descrizione, "di nuovo");
}

TEST_F(Periferiche, RicercaEMarcaturaCancellata) {
    Aggiungi(1, 4);
    Aggiungi(2, 4);
    EXPECT_EQ(IndicePeriferica(2, 4), 2);
    // List positions start at 1, which leaves 0 free to mean "not found".
    EXPECT_EQ(IndicePeriferica(3, 4), 0);
    EXPECT_FALSE(EsistePeriferica(1, 5));
    RecordPeriferica p;
    p.descrizione = "intatto";
    // A failed lookup leaves the caller's record as it was, so the result must be tested before
    // the record is used.
    EXPECT_FALSE(GetPeriferica(1, 5, p));
    EXPECT_EQ(p.descrizione, "intatto");
    MarcaPerifericaCancellata(1, 4);
    // A deleted panel keeps its place, so the positions of the others do not move: 2-4 is still at
    // 2. Its server becomes 0, which keeps searches by server and code from finding it.
    EXPECT_EQ(NumPeriferiche, 2);
    EXPECT_TRUE(ListaPeriferiche[1].Cancellata);
    EXPECT_EQ(ListaPeriferiche[1].ServId, 0);
    EXPECT_EQ(IndicePeriferica(1, 4), 0);
    EXPECT_EQ(IndicePeriferica(2, 4), 2);
}

TEST_F(Periferiche, NuovoNumPeriferica) {
    links::WksLocale.IdWKS = 1;
    Aggiungi(1, 1);
    Aggiungi(1, 2);
    Aggiungi(1, 4);
    // The same code on another server does not count, so 3 is still free for workstation 1.
    Aggiungi(2, 3);
    EXPECT_EQ(NuovoNumPeriferica(), 3);
    // A deleted entry never holds a code.
    MarcaPerifericaCancellata(1, 2);
    EXPECT_EQ(NuovoNumPeriferica(), 2);
    ResetGlobaliPeriferiche();
    for (int c = 1; c <= 999; ++c)
        Aggiungi(1, c);
    // With codes 1 to 999 all in use the proposal falls back to 1.
    EXPECT_EQ(NuovoNumPeriferica(), 1);
}

TEST_F(Periferiche, TestoDegliIngressiAusiliari) {
    RecordPeriferica p;
    clearperiferica(1, 1, p);
    p.IngressiAusiliari = true;
    // The text has five characters: enabled, number, used as a zone, follows the panel, and last
    // the panel's IngressiAusiliari. So {true, 3, false, true} gives "13011".
    p.Ausiliare[2] = {true, 3, false, true};
    EXPECT_EQ(GetAusiliare(p, 2), "13011");
    p.Ausiliare[4] = {false, 0, true, false};
    EXPECT_EQ(GetAusiliare(p, 4), "00101");
    // Back from the texts: IngressiAusiliari comes from input 1 only.
    RecordPeriferica letta;
    clearperiferica(1, 1, letta);
    // Reads all five texts back in order. Each ends with the same IngressiAusiliari digit, but it
    // is taken from the first, so input 1 must be among those read.
    for (int k = 1; k <= 5; ++k)
        LeggiAusiliare(GetAusiliare(p, k), k, letta);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(letta.Ausiliare[k].Abilitato, p.Ausiliare[k].Abilitato) << k;
        EXPECT_EQ(letta.Ausiliare[k].Numero, p.Ausiliare[k].Numero) << k;
        EXPECT_EQ(letta.Ausiliare[k].ComeZona, p.Ausiliare[k].ComeZona) << k;
        EXPECT_EQ(letta.Ausiliare[k].SegueCentrale, p.Ausiliare[k].SegueCentrale) << k;
    }
    EXPECT_TRUE(letta.IngressiAusiliari);
    // A character that is not a digit gives number 0. The final 0 also switches IngressiAusiliari
    // off, and the next call shows that input 3 cannot switch it on again.
    LeggiAusiliare("1x000", 1, letta);
    EXPECT_EQ(letta.Ausiliare[1].Numero, 0);
    EXPECT_FALSE(letta.IngressiAusiliari);
    LeggiAusiliare("11111", 3, letta);
    EXPECT_FALSE(letta.IngressiAusiliari);
    // Only the digits 0 to 9 count; a test for any Unicode digit would read this one as 3.
    LeggiAusiliare(QStringLiteral("1") + QChar(0x0663) + "000", 1, letta); // U+0663, another script's 3
    EXPECT_EQ(letta.Ausiliare[1].Numero, 0);
    // A number past its one digit would move every flag after it: refused.
    p.Ausiliare[2].Numero = 10;
    // The refusal is a null text, which isNull tells apart from an empty one.
    EXPECT_TRUE(GetAusiliare(p, 2).isNull());
}

TEST_F(Periferiche, FamiglieEDimensioniDeiTipi) {
    struct Caso {
        int tipo, settori, uscite, sensori, slot;
        bool haSettori;
    };
    // The sizes on which the list lengths and number limits rest, without entry 0: type 9 has 8
    // sectors, 68 outputs and 128 sensors. The haSettori column must agree with a sector count
    // above 0.
    const Caso casi[] = {{0, 0, 99, 99, 0, false}, {1, 8, 99, 99, 0, true},    {2, 8, 99, 128, 0, true},
                         {3, 0, 99, 99, 7, false}, {4, 0, 99, 99, 0, false},   {5, 0, 99, 99, 3, false},
                         {6, 0, 99, 99, 1, false}, {7, 32, 256, 512, 0, true}, {8, 32, 256, 512, 0, true},
                         {9, 8, 68, 128, 0, true}, {10, 4, 30, 60, 0, true},   {11, 0, 99, 99, 0, false},
                         {12, 0, 99, 99, 0, false}};
    for (const Caso& c : casi) {
        EXPECT_EQ(NumSettoriTipo(c.tipo), c.settori) << c.tipo;
        EXPECT_EQ(NumTelecomandiTipo(c.tipo), c.uscite) << c.tipo;
        EXPECT_EQ(MaxNumSensoreTipo(c.tipo), c.sensori) << c.tipo;
        EXPECT_EQ(NumSlotTipo(c.tipo), c.slot) << c.tipo;
        EXPECT_EQ(HaSettori(c.tipo), c.haSettori) << c.tipo;
        // The predicates add up as 0 or 1. A total of 0 would mean a type without a family and 2
        // an overlap, so a new type must be claimed by exactly one of them.
        const int famiglie =
            IsRuvex(c.tipo) + IsTarvesco(c.tipo) + IsZentar(c.tipo) + IsVendrasol(c.tipo) + IsTipo12(c.tipo);
        EXPECT_EQ(famiglie, 1) << c.tipo;
    }
}

} // namespace
