// Decoding through the drain: events reach the routing for keys of the sending connection or
// board only, the Zentar type-9 zone move, and a drain that ends on every line kind.
#include "CentraliOnLineAmbiente.h"
#include "app/Avvio.h"
#include "archive/GlobaliArchivio.h"
#include "core/BufferTesti.h"
#include "events/AttivazioniRegistrate.h"
#include "events/ListeRicezione.h"
#include "events/RigheEventi.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "platform/dao/Dao.h"

#include <QFile>
#include <QStringList>

namespace testcentrali {
namespace {

using namespace panelcomm;

struct Instradati : ServiziSmistamento {
    QStringList Chiamate;
    void AttivaEventoZona(const QString& ora, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3 %4").arg(key).arg(codice).arg(zona).arg(ora);
    }
    void AttivaEventoPeriferica(const QString& ora, int key, int codice) override {
        Chiamate << QStringLiteral("AP %1 %2 %3").arg(key).arg(codice).arg(ora);
    }
    void RipristinaEventoZona(int, int, int) override {}
    void RipristinaEventoPeriferica(int, int) override {}
    void RegEventoRicevuto(const QString&, int, int, int) override {}
    void AggiungiVA(const QString&) override {}
    void InviaValoreAnalogicoTerminali(int, const QString&) override {}
    QVector<RigaRicezione> RigheRicezione() override { return {}; }
    void AggiornaVisteRicarica() override {}
};

class DecodificaDrain : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        ImpostaServiziSmistamento(&eventi);
        events::MaxTipoEvento = 125;
        auto& c = events::CodiciEvento;
        for (int k = 1; k <= 125; ++k)
            c[k].EventodiCentrale = true;
        c[5].EventodiZona = true;
    }
    void Ricevi(int nodo, const QString& testo) {
        core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
        if (b.Dimensione == 0) core::InitBufferTesti(b, 500);
        core::ScriviBufferTesti(b, testo);
    }
    static void Stati() {
        links::StatoLinks.resize(links::NumNodiLinks + 1);
        for (int n = 1; n <= links::NumNodiLinks; ++n)
            core::InitBufferTesti(links::StatoLinks[n].BufferLinea, 500);
    }
    Instradati eventi;
};

TEST_F(DecodificaDrain, ServerRecordsActOnlyOnKeysOfTheirConnection) {
    const int p45 = Pannello(45, 4, {}, 2);
    const int p46 = Pannello(46, 4, {}, 3);
    const int mon = Nodo("MON");
    const int uno = Server(2, {45});
    const int due = Server(3, {46});
    Stati();
    ASSERT_EQ(AddKey(2, mon, uno, 1, 45, false), 1);
    ASSERT_EQ(AddKey(3, mon, due, 1, 46, false), 1);
    const int k45 = Keys(p45)[0];
    const int k46 = Keys(p46)[0];
    ASSERT_GT(k45, 0);
    ASSERT_GT(k46, 0);
    Ricevi(mon, EtichettaFoglia(uno, "N0204599E00500012")); // its own panel
    Ricevi(mon, EtichettaFoglia(uno, "N0304699E00500013")); // a panel of the other connection
    Ricevi(mon, EtichettaFoglia(due, "N0304699E00500014")); // the other connection's own
    Ricevi(mon, "P0204599E005"
                "012"
                "09:26:5314032026"); // 31 characters, no leaf named
    ElaboraBufferLinea(mon);
    EXPECT_EQ(eventi.Chiamate, (QStringList{QStringLiteral("AZ %1 5 12 09:26:5314032026").arg(k45),
                                            QStringLiteral("AZ %1 5 14 09:26:5314032026").arg(k46),
                                            QStringLiteral("AZ %1 5 12 09:26:5314032026").arg(k45)}))
        << eventi.Chiamate.join('|').toStdString();
    EXPECT_EQ(links::StatoLinks[mon].BufferLinea.Conta, 0);
}

TEST_F(DecodificaDrain, ZentarType9ZonesMoveToTheProgramsNumbering) {
    Pannello(45, 9, {1});
    const int znt = Linea("ZNT", 4);
    Slot(znt, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, znt, 1, links::NodiLinks[znt].Id, 45, false), 1);
    for (const char* t :
         {"Z045E00501200", "Z045E00501100", "Z045E00501072", "Z045E00501009", "Z045E00501005"})
        Ricevi(znt, QString::fromLatin1(t));
    ElaboraBufferLinea(znt);
    QStringList zone;
    for (const QString& c : eventi.Chiamate)
        zone << c.section(' ', 3, 3);
    EXPECT_EQ(zone, (QStringList{"136", "100", "64", "1"})); // line zone 5 names no zone: dropped
    EXPECT_EQ(links::StatoLinks[znt].BufferLinea.Conta, 0);
}

TEST_F(DecodificaDrain, ZentarLineLossMarksTheLineNotStartedUntilItsReturn) {
    Pannello(45, 9, {1});
    const int znt = Linea("ZNT", 4);
    Slot(znt, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, znt, 1, links::NodiLinks[znt].Id, 45, false), 1);
    links::StatoLinks[znt].Avviato = true;
    Ricevi(znt, QStringLiteral("Z045E02199000"));
    ElaboraBufferLinea(znt);
    EXPECT_FALSE(links::StatoLinks[znt].Avviato) << "the link lost: not started";
    ASSERT_EQ(eventi.Chiamate.size(), 1);
    EXPECT_TRUE(eventi.Chiamate[0].startsWith("AP ")) << eventi.Chiamate[0].toStdString();
    EXPECT_EQ(eventi.Chiamate[0].section(' ', 2, 2), "21");
    Ricevi(znt, QStringLiteral("Z045R02199000"));
    ElaboraBufferLinea(znt);
    EXPECT_TRUE(links::StatoLinks[znt].Avviato) << "back: started again";
}

TEST_F(DecodificaDrain, TvcLearnsAZoneDescriptionOnceCleanAndBounded) {
    const int idx = Pannello(45, 5);
    const int tvc = Linea("TVC", 4);
    Slot(tvc, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, tvc, 1, links::NodiLinks[tvc].Id, 45, false), 1);
    Ricevi(tvc, QStringLiteral("T04502E005005Porta\x07 nord\r\n"));
    Ricevi(tvc, QStringLiteral("T04502E005005Altra porta"));
    Ricevi(tvc, QStringLiteral("T04502E005006") + QString(300, QLatin1Char('x')));
    ElaboraBufferLinea(tvc);
    const panels::RecordSlot& slot = panels::ListaPeriferiche[idx].Slot[2];
    EXPECT_EQ(slot.Sensori[5].Descrizione, "Porta nord");
    EXPECT_EQ(slot.Sensori[5].NTipo, 1);
    EXPECT_EQ(slot.Sensori[6].Descrizione, QString(255, QLatin1Char('x')));
    EXPECT_EQ(eventi.Chiamate.size(), 3);
    auto db = platform::dao::Database::Open(core::PathDati + "DBQarn01.mdb");
    auto rs = db.OpenRecordset(
        "SELECT descrizione FROM Sensori WHERE CodPeriferica = ? AND Slot = ? AND NumSensore = ?",
        platform::dao::RecordsetType::Snapshot, {45, 2, 5});
    ASSERT_TRUE(rs.IsOpen() && rs.RecordCount() == 1);
    EXPECT_EQ(rs.Field("descrizione").toString(), "Porta nord");
    rs.Close();
    db.Close();
}

// The communication-lost record of a disabled line goes to the server-record decoder whatever the
// line's kind, at once: an archive page that holds the drains does not hold it, and the line's own
// text waiting in the buffer stays for the line's decoder.
TEST_F(DecodificaDrain, ALineLossRecordIsDecodedAtOnceOnEverySerialKind) {
    const struct {
        const char* tipo;
        int tipoPannello;
        const char* testo; // a text of the line's own family
    } casi[] = {{"RVX", 1,
                 "\x02"
                 "0123"},
                {"TVC", 3, "T0450000E005000"},
                {"VDS", 11, "V045E0050001000"},
                {"ZNT", 9, "Z045E00501200"},
                {"RFT", 4, "R045xxxE00500112345678"}};
    int codice = 40;
    for (const auto& c : casi) {
        ++codice;
        const int idx = Pannello(codice, c.tipoPannello, {1});
        const int n = Linea(c.tipo, 1);
        Slot(n, 1).CodPeriferica = codice;
        Stati();
        ASSERT_EQ(AddKey(1, n, 1, links::NodiLinks[n].Id, codice, false), 1) << c.tipo;
        const int key = GetKeyCentrale(1, codice, 99);
        ASSERT_GT(key, 0) << c.tipo;
        EXPECT_EQ(ListaCentraliOnLine[key].IdxPeriferica, idx);
        Ricevi(n, QString::fromLatin1(c.testo));
        archive::StampaInCorso = true;
        eventi.Chiamate.clear();
        DecodificaLinkPerso(n, 0,
                            {QStringLiteral("N01%1").arg(codice, 3, 10, QLatin1Char('0')) + "99E02100000"});
        ASSERT_EQ(eventi.Chiamate.size(), 1) << c.tipo;
        EXPECT_TRUE(eventi.Chiamate[0].startsWith(QStringLiteral("AP %1 21 ").arg(key)))
            << c.tipo << ": " << eventi.Chiamate[0].toStdString();
        EXPECT_EQ(links::StatoLinks[n].BufferLinea.Conta, 1) << c.tipo << ": the line's text waits";
        EXPECT_FALSE(ElaborazioneLinea);
        archive::StampaInCorso = false;
    }
    EXPECT_FALSE(Log().contains("dropped")) << Log().toStdString();
}

// A server link found lost while its own drain runs (an event of its records leads to it): what the
// Server sent before is decoded first, then the loss, without waiting for the running drain.
struct PersoDuranteIlDrain : Instradati {
    int Nodo = 0, Foglia = 0;
    QString Record;
    void AttivaEventoZona(const QString& ora, int key, int codice, int zona) override {
        Instradati::AttivaEventoZona(ora, key, codice, zona);
        if (Record.isEmpty()) return;
        DecodificaLinkPerso(Nodo, Foglia, {std::exchange(Record, {})});
        Chiamate << QStringLiteral("drain %1").arg(ElaborazioneLinea ? "running" : "ended");
    }
};

TEST_F(DecodificaDrain, AServerLinkLostDuringItsDrainRaisesEvent21AtOnceAfterWhatWasSentBefore) {
    const int p45 = Pannello(45, 4, {}, 2);
    const int mon = Nodo("MON");
    const int uno = Server(2, {45});
    Stati();
    ASSERT_EQ(AddKey(2, mon, uno, 1, 45, false), 1);
    const int k45 = Keys(p45)[0];
    PersoDuranteIlDrain perso;
    perso.Nodo = mon;
    perso.Foglia = uno;
    perso.Record = QStringLiteral("N0204599E02100000");
    ImpostaServiziSmistamento(&perso);
    Ricevi(mon, EtichettaFoglia(uno, "N0204599E00500012"));
    Ricevi(mon, EtichettaFoglia(uno, "N0204599E00500013"));
    ElaboraBufferLinea(mon);
    QStringList senzaOra;
    for (const QString& c : perso.Chiamate)
        senzaOra << c.section(' ', 0, c.startsWith("AP") ? 2 : 3);
    EXPECT_EQ(senzaOra,
              (QStringList{QStringLiteral("AZ %1 5 12").arg(k45), QStringLiteral("AZ %1 5 13").arg(k45),
                           QStringLiteral("AP %1 21").arg(k45), "drain running"}));
    EXPECT_EQ(links::StatoLinks[mon].BufferLinea.Conta, 0);
    EXPECT_FALSE(ElaborazioneLinea);
    ImpostaServiziSmistamento(&eventi);
}

TEST_F(DecodificaDrain, TheDrainEndsOnEveryKind) {
    Stati();
    for (const char* tipo :
         {"MON", "SLV", "TVC", "VDS", "ZNT", "RFT", "TCP", "TTV", "TZN", "TVD", "TRF", "XYZ"}) {
        const int n = Nodo(tipo);
        Stati();
        for (const char* t : {"", "x", "N0204599E00500012", "Z045E00501200", "0073E005",
                              "\x1f"
                              "99"})
            Ricevi(n, QString::fromLatin1(t));
        ElaboraBufferLinea(n);
        const bool senzaDecoder = QByteArray(tipo) == "XYZ";
        EXPECT_EQ(links::StatoLinks[n].BufferLinea.Conta, senzaDecoder ? 6 : 0) << tipo;
        EXPECT_FALSE(ElaborazioneLinea);
    }
    EXPECT_TRUE(eventi.Chiamate.isEmpty());
}

} // namespace
} // namespace testcentrali

namespace testcentrali {
namespace {

// Builds the element address where the event core does, to see which element an event names.
struct ElementiInstradati : Instradati {
    static QString Elemento(int key, int codice, int zona) {
        IndirizzoElemento a;
        IndirizzoElementoDaEvento(a, panels::ListaPeriferiche[ListaCentraliOnLine[key].IdxPeriferica].tipo,
                                  codice, zona);
        return a.Codice;
    }
    void AttivaEventoZona(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3 %4")
                        .arg(key)
                        .arg(codice)
                        .arg(zona)
                        .arg(Elemento(key, codice, zona));
    }
    void RipristinaEventoZona(int key, int codice, int zona) override {
        Chiamate << QStringLiteral("RZ %1 %2 %3 %4")
                        .arg(key)
                        .arg(codice)
                        .arg(zona)
                        .arg(Elemento(key, codice, zona));
    }
};

TEST_F(DecodificaDrain, ServerZRecordKeepsTheElementItNamed) {
    const int p45 = Pannello(45, 4, {}, 2);
    const int mon = Nodo("MON");
    const int uno = Server(2, {45});
    Stati();
    ASSERT_EQ(AddKey(2, mon, uno, 1, 45, false), 1);
    const int k = Keys(p45)[0];
    ASSERT_GT(k, 0);
    ElementiInstradati elementi;
    ImpostaServiziSmistamento(&elementi);
    // Zone 12 of this panel type is element "0900012"; the Server names element "0700012".
    Ricevi(mon, EtichettaFoglia(uno, "Z0204599E005"
                                     "0700012"
                                     "09:26:5314032026"));
    Ricevi(mon, EtichettaFoglia(uno, "Z0204599R005"
                                     "0700012"
                                     "09:27:0014032026"));
    Ricevi(mon, EtichettaFoglia(uno, "N0204599E00500012")); // a number only: derived as before
    Ricevi(mon, EtichettaFoglia(uno, "Z0204599E005"
                                     "0000012"
                                     "09:28:0014032026")); // names no element: derived
    ElaboraBufferLinea(mon);
    EXPECT_EQ(elementi.Chiamate, (QStringList{QStringLiteral("AZ %1 5 12 0700012").arg(k),
                                              QStringLiteral("RZ %1 5 12 0700012").arg(k),
                                              QStringLiteral("AZ %1 5 12 0900012").arg(k),
                                              QStringLiteral("AZ %1 5 12 0900012").arg(k)}))
        << elementi.Chiamate.join('|').toStdString();
    EXPECT_EQ(ElementiInstradati::Elemento(k, 5, 12), "0900012"); // nothing left behind
    ImpostaServiziSmistamento(&eventi);
}

} // namespace
} // namespace testcentrali

namespace testcentrali {
namespace {

// A description the panel database does not take is not learnt: the sensor stays without it,
// the panel keeps its change stamp, and the event is raised all the same.
TEST_F(DecodificaDrain, TvcDescriptionNotStoredLeavesThePanelUnchanged) {
    const int idx = Pannello(45, 5);
    const int tvc = Linea("TVC", 4);
    Slot(tvc, 1).CodPeriferica = 45;
    Stati();
    ASSERT_EQ(AddKey(1, tvc, 1, links::NodiLinks[tvc].Id, 45, false), 1);
    {
        // A panel database that cannot be read: the row cannot be stored.
        QFile f(core::PathDati + "DBQarn01.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    const QString stamp = panels::ListaPeriferiche[idx].UltimaModifica;
    Ricevi(tvc, QStringLiteral("T04502E005005Porta nord"));
    ElaboraBufferLinea(tvc);
    const panels::RecordSensore& s = panels::ListaPeriferiche[idx].Slot[2].Sensori[5];
    EXPECT_TRUE(s.Descrizione.isEmpty());
    EXPECT_EQ(panels::ListaPeriferiche[idx].UltimaModifica, stamp);
    EXPECT_EQ(eventi.Chiamate.size(), 1);
    EXPECT_TRUE(Log().contains("SaveSensore")) << Log().toStdString();
}

} // namespace
} // namespace testcentrali

namespace testcentrali {
namespace {

// A monitored station sends its current states again, each with the time it was raised (it came
// back, or this station was linked to it again): an alarm held here with that time, still active,
// raises nothing again (no row, no acknowledgement asked) and only shows the panel is heard again;
// one with another time, or one listed only as restored, is an activation.
TEST_F(DecodificaDrain, AnActivationHeldWithItsTimeIsNotRaisedAgain) {
    struct Registro : Instradati {
        void RipristinaEventoPeriferica(int key, int codice) override {
            Chiamate << QStringLiteral("RP %1 %2").arg(key).arg(codice);
        }
    } registro;
    const int p45 = Pannello(45, 4, {}, 2);
    const int mon = Nodo("MON");
    const int uno = Server(2, {45});
    Stati();
    ASSERT_EQ(AddKey(2, mon, uno, 1, 45, false), 1);
    const int k = Keys(p45)[0];
    ASSERT_GT(k, 0);
    events::CodiciEvento[5].EventoinRicezione = true;
    IndirizzoElemento a;
    DecodificaIndirizzoElemento(QStringLiteral("0700012"), a);
    events::AddEventoInLista(QStringLiteral("09:26:5314032026"), k, 5, a);
    ImpostaServiziSmistamento(&registro);
    const QString tenuta = QStringLiteral("Z0204599E0050700012"
                                          "09:26:5314032026");
    const QString altraOra = QStringLiteral("Z0204599E0050700012"
                                            "09:40:0014032026");
    const QString altraZona = QStringLiteral("Z0204599E0050700013"
                                             "09:26:5314032026");
    for (const QString& t : {tenuta, altraOra, altraZona})
        Ricevi(mon, EtichettaFoglia(uno, t));
    ElaboraBufferLinea(mon);
    // Every event of a panel shows it is heard again (21 ended), the held one too.
    EXPECT_EQ(
        registro.Chiamate,
        (QStringList{QStringLiteral("RP %1 21").arg(k), QStringLiteral("RP %1 21").arg(k),
                     QStringLiteral("AZ %1 5 12 09:40:0014032026").arg(k), QStringLiteral("RP %1 21").arg(k),
                     QStringLiteral("AZ %1 5 13 09:26:5314032026").arg(k)}))
        << registro.Chiamate.join('|').toStdString();
    ImpostaServiziSmistamento(&eventi);
}

} // namespace
} // namespace testcentrali

namespace testcentrali {
namespace {

// A Master that started again holds no list, only its rows: its Slave Server sends its current
// states with the time each was raised. An alarm whose row it stores makes no row again and is
// routed as active; whether it asks for acknowledgement again follows the acknowledgement rows
// stored after it. One of another time is new. The same texts at every return give the same.
TEST_F(DecodificaDrain, AMasterBackWithEmptyListsKnowsTheResentAlarmsFromItsRows) {
    struct Registro : Instradati {
        void AttivaEventoZona(const QString& ora, int key, int codice, int zona) override {
            const char* r = events::RipresaCorrente() == events::Ripresa::Nuova        ? "nuova"
                            : events::RipresaCorrente() == events::Ripresa::Registrata ? "registrata"
                                                                                       : "riconosciuta";
            Chiamate << QStringLiteral("AZ %1 %2 %3 %4 %5").arg(key).arg(codice).arg(zona).arg(ora, r);
        }
        // The received row is the event core's, into the fixture's eqarn.mdb.
        void RegEventoRicevuto(const QString& ora, int key, int codice, int zona) override {
            ServiziSmistamento::RegEventoRicevuto(ora, key, codice, zona);
        }
    } registro;
    events::CodiciEvento[5].EventoinArchivio = true;
    const int p45 = Pannello(45, 4, {}, 2);
    const int slv = Nodo("SLV");
    const int slave = Server(2, {45});
    Stati();
    ASSERT_EQ(AddKey(2, slv, slave, 1, 45, false), 1);
    const int k = Keys(p45)[0];
    ASSERT_GT(k, 0);
    ImpostaServiziSmistamento(&registro);
    const auto righe = [](const QString& dove) {
        events::AttendiRigheEventi();
        platform::dao::Database db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        platform::dao::Recordset rs =
            db.OpenRecordset("SELECT * FROM eventi WHERE " + dove, platform::dao::RecordsetType::Snapshot);
        const int n = rs.IsOpen() ? rs.RecordCount() : -1;
        rs.Close();
        db.Close();
        return n;
    };
    const QString zona12 = QStringLiteral("Z0204599E0050700012"
                                          "09:26:5314032026");
    const QString zona13 = QStringLiteral("Z0204599E0050700013"
                                          "09:27:0014032026");
    const auto ritorno = [&] {
        registro.Chiamate.clear();
        for (const QString& t : {zona12, zona13})
            Ricevi(slv, EtichettaFoglia(slave, t));
        ElaboraBufferLinea(slv);
        return registro.Chiamate;
    };
    // First heard: both new, one row each.
    EXPECT_EQ(ritorno(), (QStringList{QStringLiteral("AZ %1 5 12 09:26:5314032026 nuova").arg(k),
                                      QStringLiteral("AZ %1 5 13 09:27:0014032026 nuova").arg(k)}));
    EXPECT_EQ(righe("TipoEvento = 5 AND EvAck = 0"), 2);
    // The operator acknowledged zone 12 (the row an acknowledgement writes: code 38 of event 5,
    // at its own later time); zone 13 has an acknowledgement only from before its time.
    const auto ack = [&](int zona, const char* ora) {
        events::RigaEvento a;
        a.CodPeriferica = 45;
        a.ServId = 2;
        a.TipoEvento = 38;
        a.EvAck = 5;
        a.NumZona = zona;
        a.OraEvento = QString::fromLatin1(ora);
        a.DataEvento = QDate(2026, 3, 14);
        ASSERT_TRUE(events::ScriviRigaEvento(a));
    };
    ack(12, "09:30:00");
    ack(13, "09:20:00");
    // Two returns: every alarm still active, no row again; only zone 13 asks again.
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_EQ(ritorno(), (QStringList{QStringLiteral("AZ %1 5 12 09:26:5314032026 riconosciuta").arg(k),
                                          QStringLiteral("AZ %1 5 13 09:27:0014032026 registrata").arg(k)}));
        EXPECT_EQ(righe("TipoEvento = 5 AND EvAck = 0"), 2);
    }
    EXPECT_EQ(events::RipresaCorrente(), events::Ripresa::Nuova);
    // Zone 12 raised again later is a new alarm with its own row.
    registro.Chiamate.clear();
    Ricevi(slv, EtichettaFoglia(slave, QStringLiteral("Z0204599E0050700012"
                                                      "10:00:0014032026")));
    ElaboraBufferLinea(slv);
    EXPECT_EQ(registro.Chiamate, QStringList{QStringLiteral("AZ %1 5 12 10:00:0014032026 nuova").arg(k)});
    EXPECT_EQ(righe("TipoEvento = 5 AND EvAck = 0"), 3);
    ImpostaServiziSmistamento(&eventi);
}

} // namespace
} // namespace testcentrali
