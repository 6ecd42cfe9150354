// The drain of a line buffer: one text at a time, held off by archive work without losing a
// text, never spinning on a text no decoder takes, and not re-entered.
#include "RvxAmbiente.h"

namespace {

using namespace panelcomm;

// Texts are put straight into the line buffer and drained by hand, so no port takes part; what the
// decoder made of them is read from the calls recorded in servizi.
class LineaBufferTest : public testrvx::AmbienteRvx {
protected:
    void SetUp() override {
        AmbienteRvx::SetUp();
        nodo = Linea();
        idx = Pannello(nodo, 5, 1, {1});
        key = Key(idx, 1);
    }
    // Queues one status record for zone zona, written in BCD. Address 5 and area 1 must match the
    // panel made in SetUp, since the tests expect the event under key.
    void Allarme(int zona) {
        RecordStato r;
        r.Indirizzo = 0x05;
        r.Area = 1;
        r.StatoB = 0x08;
        r.Valore = CodificaBCD(zona);
        core::ScriviBufferTesti(S(nodo).BufferLinea, ComponiRecordStato(r, FramingByte));
    }
    int nodo = 0, idx = 0, key = 0;
};

TEST_F(LineaBufferTest, ArchiveWorkHoldsTheTextsUntilTheNextDrain) {
    bool* flag[] = {&archive::StampaInCorso, &archive::ControlloArchiviazione, &archive::ArchiviazioneInCorso,
                    &archive::TrasferimentoInCorso};
    int zona = 1;
    // One flag is raised at a time, so each must hold the drain by itself. The flags are global
    // and have to be lowered again before the next pass.
    for (bool* f : flag) {
        *f = true;
        Allarme(zona);
        Allarme(zona + 1);
        ElaboraBufferLinea(nodo);
        EXPECT_EQ(S(nodo).BufferLinea.Conta, 2);
        EXPECT_TRUE(servizi.Di("A").isEmpty());
        *f = false;
        ElaboraBufferLinea(nodo);
        EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
        EXPECT_EQ(servizi.Di("A"), (QStringList{QStringLiteral("A %1 3 %2").arg(key).arg(zona),
                                                QStringLiteral("A %1 3 %2").arg(key).arg(zona + 1)}));
        servizi.Chiamate.clear();
        // Each pass uses a fresh pair of zones: 1 and 2, then 3 and 4, up to 7 and 8.
        zona += 2;
    }
}

TEST_F(LineaBufferTest, UnreadableTextIsTakenAndTheDrainGoesOn) {
    // The unreadable text goes in first, so the alarm behind it is reached only if the drain gets
    // past it.
    core::ScriviBufferTesti(S(nodo).BufferLinea, QStringLiteral("???"));
    Allarme(4);
    ElaboraBufferLinea(nodo);
    EXPECT_EQ(S(nodo).BufferLinea.Conta, 0);
    EXPECT_EQ(servizi.Di("A"), QStringList{QStringLiteral("A %1 3 4").arg(key)});
}

TEST_F(LineaBufferTest, ARadioReceiverBoardsTextsAreTakenAndLogged) {
    const int trf = links::AddNodoLinks(QStringLiteral("TRF"));
    links::InitStatoLinks();
    core::ScriviBufferTesti(S(trf).BufferLinea, QStringLiteral("un testo"));
    ElaboraBufferLinea(trf);
    EXPECT_EQ(S(trf).BufferLinea.Conta, 0);
    EXPECT_FALSE(ElaborazioneLinea);
    EXPECT_TRUE(Log().contains("radio receiver boards raise no event here")) << Log().toStdString();
    EXPECT_TRUE(servizi.Chiamate.isEmpty());
}

// A drain asked for from inside a decoder returns at once; the outer one carries on in order.
struct Annidato : testrvx::ServiziRegistrati {
    int nodo = 0;
    bool inCorso = false;
    // Runs inside the outer drain. The nested call must leave the count as it was, which is noted
    // as "dopo 1", before the base class records the event.
    void EventoAllarme(const QString& o, int key, int codice, int zona) override {
        inCorso = ElaborazioneLinea;
        const int prima = links::StatoLinks[nodo].BufferLinea.Conta;
        ElaboraBufferLinea(nodo);
        Chiamate << QStringLiteral("dopo %1").arg(links::StatoLinks[nodo].BufferLinea.Conta == prima);
        ServiziRegistrati::EventoAllarme(o, key, codice, zona);
    }
};

TEST_F(LineaBufferTest, NestedDrainReturnsAtOnce) {
    Annidato a;
    a.nodo = nodo;
    ImpostaServiziRvx(&a);
    Allarme(1);
    Allarme(2);
    ElaboraBufferLinea(nodo);
    EXPECT_TRUE(a.inCorso);
    // Had the nested drain taken the second text, zone 2 would come before zone 1 and a "dopo 0"
    // would appear.
    EXPECT_EQ(a.Chiamate, (QStringList{"dopo 1", QStringLiteral("A %1 3 1").arg(key), "dopo 1",
                                       QStringLiteral("A %1 3 2").arg(key)}));
    EXPECT_FALSE(ElaborazioneLinea);
    // The local a ends with this test, so the registered pointer must not be left on it.
    ImpostaServiziRvx(&servizi);
}

} // namespace
