// Printed event lines: the columns of the print layout, the event column on its own lines, and
// a printer that cannot be opened.
#include "events/StampaEventi.h"
#include "events/AmbienteEventi.h"
#include "events/SchemiEventi.h"
#include "panelcomm/Indirizzi.h"
#include "platform/PrintingCapture.h"

using namespace testeventi;

namespace {

// Each test composes the text of a queued record with Voce, turns it into printed lines with
// Stampa and compares the whole list, blanks included. Panel 7, set up without sectors, and its
// key are the defaults; a test that needs sectors adds a second panel and passes its own key.
class StampaEventi : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        Tabella({{12, 111, "ZC"}, {38, 0, ""}, {21, 0, "C"}});
        for (int c : {12, 21, 38})
            events::CodiciEvento[c].NumLang = events::NumLangPredefinito(c);
        operators::OperatoreCorrente.CodOperatore = "0042";
        pannello = Pannello(7, 0);
        key = Key(pannello);
    }
    // Builds the queue text for one event: the code and zone become an element address for the
    // key's type of device, then the record is filled and composed. A member cannot be a default
    // argument, so k = -1 stands for the fixture's key and is replaced in the body.
    QString Voce(int codice, int zona, int extra = 0, QChar stato = QLatin1Char('1'), int k = -1) {
        if (k < 0) k = key;
        events::RecordCodaEventi r;
        r.Codice = codice;
        r.Key = k;
        panels::IndirizzoElemento a;
        panelcomm::IndirizzoElementoDaEvento(a, events::TipoPerifericaKey(k), codice, zona);
        r.CodiceElemento = a.Codice;
        r.Extra = extra;
        // Eight characters of time, then day, month and year with no separator: this value is
        // printed as 22:05:09 16/07/04 in the default layout.
        r.OraeData = "22:05:0916072004";
        r.Stato = stato;
        // The identity has to be in the record before it is composed, since the text in v is all
        // that the printing functions receive.
        events::ImpostaIdentita(r, k);
        QString v;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QString does not allow.
        EXPECT_TRUE(events::ComponiRecordCodaEventi(r, v));
        return v;
    }
    static QStringList Stampa(const QString& voce) { return events::GetPrintEvento(voce); }
    // Pads to 80 characters and, with the last argument true, also cuts a longer text, so the
    // expected first line is exactly 80 wide.
    static QString A80(const QString& t) { return t.leftJustified(80, ' ', true); }
    int pannello = 0, key = 0;
};

} // namespace

TEST_F(StampaEventi, TheDefaultLayoutOnOneLine) {
    // Time and date take 18 characters with their separators and the panel 32. The event column is
    // 14 wide, which "Allarme zona 3" fills exactly, so the separator and the blank before the
    // operator's code follow it directly.
    EXPECT_EQ(Stampa(Voce(12, 3)),
              (QStringList{A80("22:05:09 16/07/04 " + QString("Pannello 7").leftJustified(32) + " " +
                               "Allarme zona 3" + "  0042")}));
    operators::OperatoreCorrente.CodOperatore = "0000"; // nobody: the separator alone
    EXPECT_EQ(Stampa(Voce(38, 0, 21))[0], A80("22:05:09 16/07/04 " + QString("Pannello 7").leftJustified(32) +
                                              " " + "Riconoscimento" + " "));
}

TEST_F(StampaEventi, ColumnsFollowTheLayout) {
    const int p = Pannello(9, 1);
    panels::ListaPeriferiche[p].Settori[2].Descrizione = "Magazzino";
    const int k = Key(p, 2);
    // With this option on, the expected event text starts with the origin of the record: "PC->"
    // for state '2' and "AA->" for state '4' below.
    core::OpzioneStampa3 = 1;
    core::OpzioneStampa4 = "|";
    struct Caso {
        int ora, data;
        const char* inizio;
    };
    // The first number picks the time (with seconds, without, 12-hour), the second the date (day
    // or month first, year of two or four digits).
    for (const Caso& c : {Caso{0, 0, "22:05:09|16/07/04|"}, Caso{1, 1, "22:05|16/07/2004|"},
                          Caso{2, 2, "10:05 PM|07/16/04|"}, Caso{0, 3, "22:05:09|07/16/2004|"}}) {
        core::OpzioneStampa1 = c.ora;
        core::OpzioneStampa2 = c.data;
        const QString inizio(c.inizio);
        // A panel with sectors splits the 32 characters of the panel column into 20 + 1 + 11. In
        // the first case the event column thus starts at 18 + 33 = 51, and that is the indent of
        // "risposta".
        const QString colonne =
            QString("Pannello 9").leftJustified(20) + "|" + QString("Magazzino").leftJustified(11) + "|";
        // The event's name is wider than its column: its last word goes under it.
        EXPECT_EQ(Stampa(Voce(21, 0, 0, '2', k)),
                  (QStringList{A80(inizio + colonne + "PC->Mancata   " + "| 0042"),
                               QString(inizio.size() + colonne.size(), ' ') + "risposta"}));
    }
    // With this setting the line has no panel, sector or operator. The event moves up to the end
    // of the date, 9 + 11 = 20 characters in, with the time and date formats left by the last
    // round of the loop.
    core::ColonneStampa = {0, 0, 1, 0, 0};
    EXPECT_EQ(Stampa(Voce(21, 0, 0, '4', k)),
              (QStringList{A80("22:05:09|07/16/2004|AA->Mancata"), QString(20, ' ') + "risposta"}));
}

TEST_F(StampaEventi, NarrowColumnsKeepThePanelTheSectorAndTheZone) {
    const int idx = Pannello(9, 1);
    auto& p = panels::ListaPeriferiche[idx];
    p.descrizione = "Warehouse";
    p.Settori[1].Descrizione = "Ground floor";
    p.NumSensori = 3;
    // Zone 3 is read from index 3, so three sensors need four entries.
    p.Sensori.resize(4);
    p.Sensori[3].NTipo = 1;
    p.Sensori[3].Descrizione = "Server room door";
    const QStringList righe = Stampa(Voce(12, 3, 0, '1', Key(idx, 1)));
    // Each column wraps by itself and the leftovers share the lines below: "floor" at 18 + 21 = 39
    // under the sector, "Server room" at 39 + 12 = 51 under the event, and "door" on a third line
    // because "Server room door" exceeds 14 characters.
    EXPECT_EQ(righe,
              (QStringList{A80("22:05:09 16/07/04 " + QString("Warehouse").leftJustified(20) + " " +
                               QString("Ground").leftJustified(11) + " " + "Allarme zona  " + "  0042"),
                           QString(39, ' ') + QString("floor").leftJustified(12) + "Server room",
                           QString(51, ' ') + "door"}));
}

TEST_F(StampaEventi, TheEventColumnOnItsOwnLinesWraps) {
    auto& p = panels::ListaPeriferiche[pannello];
    p.NumSensori = 3;
    p.Sensori.resize(4);
    p.Sensori[3].NTipo = 1;
    p.Sensori[3].Descrizione = QString(70, 'x');
    // This flag moves the event off the first line, which keeps the panel and the operator. The
    // event lines are indented by the 18 characters of time and date, leaving 80 - 18 = 62; the
    // 70-character name is therefore cut into 62 + 8.
    core::ColonneStampa[4] = 1;
    const QString prefisso(18, ' ');
    // 62 characters a line, broken between words; a word wider than the line inside.
    EXPECT_EQ(
        Stampa(Voce(12, 3)),
        (QStringList{A80("22:05:09 16/07/04 " + QString("Pannello 7").leftJustified(32) + "   0042"),
                     prefisso + "Allarme zona", prefisso + QString(62, 'x'), prefisso + QString(8, 'x')}));
    p.Sensori[3].Descrizione = "Porta";
    const QStringList corte = Stampa(Voce(12, 3));
    EXPECT_EQ(corte.size(), 2);
    EXPECT_EQ(corte[1], prefisso + "Allarme zona Porta");
}

TEST_F(StampaEventi, AQueuedRecordStillPrintsItsPanelAfterItsKeyIsGone) {
    const QString v = Voce(21, 0);
    // The record was composed while the key was still valid; only the printing happens after the
    // key is cancelled.
    panelcomm::ListaCentraliOnLine[key].Cancellata = true;
    EXPECT_TRUE(Stampa(v)[0].contains("Pannello 7"));
}

TEST_F(StampaEventi, APrinterThatCannotOpenDropsTheOldestRecordEveryFifthFailure) {
    platform::BackendCattura& cattura = platform::BackendCattura::Installa();
    cattura.ImpostaPronto(false);
    for (int i = 0; i < 3; ++i)
        events::CodaStampa.Aggiungi(Voce(21, 0));
    QList<int> conta;
    // Eleven attempts are the fewest that show two losses: the count stays at 3 for five attempts,
    // falls at the sixth, stays at 2 for five more and falls at the eleventh.
    for (int tentativo = 1; tentativo <= 11; ++tentativo) {
        events::StampaCodaEventi();
        conta << events::CodaStampa.Conta();
    }
    EXPECT_EQ(conta, (QList<int>{3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1}));
    EXPECT_TRUE(cattura.Lavori().isEmpty());
    cattura.ImpostaPronto(true);
    core::ColonneStampa[4] = 1;
    // One old record is still queued, so this makes two. A single call then prints both in one
    // job, the older first, and empties the queue.
    events::CodaStampa.Aggiungi(Voce(12, 3));
    events::StampaCodaEventi();
    EXPECT_EQ(events::CodaStampa.Conta(), 0);
    ASSERT_EQ(cattura.Lavori(1).size(), 1);
    const QStringList righe = cattura.Righe(1);
    ASSERT_EQ(righe.size(), 4); // each record: its line and its event line
    EXPECT_TRUE(righe[0].startsWith("22:05:09 16/07/04 Pannello 7"));
    EXPECT_TRUE(righe[1].trimmed().startsWith("Mancata risposta"));
    EXPECT_TRUE(righe[3].trimmed().startsWith("Allarme zona"));
}

// The sector column of a printed event names a sector only for the panel types that have sectors:
// a panel without sectors keeps its (unused) sector records out of the print.
TEST_F(StampaEventi, TheSectorTextIsOnlyForPanelTypesWithSectors) {
    const int conSettori = Pannello(9, 1);
    panels::ListaPeriferiche[conSettori].Settori[2].Descrizione = "Magazzino";
    panels::ListaPeriferiche[pannello].Settori[2].Descrizione = "Avanzo";
    struct Caso {
        int idx, settore;
        const char* testo;
    } casi[] = {
        {conSettori, 2, "Magazzino"},
        {conSettori, 0, ""},
        {conSettori, 33, ""},
        {pannello, 2, ""},
        {pannello, 0, ""},
    };
    for (const Caso& c : casi) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[c.idx];
        QString elemento, settore;
        // The panel's description is the return value and must come back in all five rows; the
        // sector's text comes through the last argument, empty where no sector applies.
        EXPECT_EQ(events::GetDescrPer(p.ServId, p.CodPeriferica, c.settore, 12, 3, elemento, settore),
                  p.descrizione);
        EXPECT_EQ(settore, QString::fromLatin1(c.testo)) << p.tipo << " sector " << c.settore;
    }
}
