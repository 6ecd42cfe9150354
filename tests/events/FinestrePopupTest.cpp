// The panel pop-up windows in Italian: the right-click window opened from an element row of the
// reception window (and not from a panel row), its buttons queuing and closing it, and the three
// map pop-ups; one screenshot each.
#include "core/BufferTesti.h"
#include "events/AmbienteEventi.h"
#include "events/ListeRicezione.h"
#include "events/PopupPeriferica.h"
#include "events/Ricezione.h"
#include "events/finestre/FrmClickDestro.h"
#include "events/finestre/FrmClickRele.h"
#include "events/finestre/FrmClickSensore.h"
#include "events/finestre/FrmClickperiferica.h"
#include "events/finestre/FrmRicezione.h"
#include "links/Links.h"
#include "maps/GlobaliMappe.h"
#include "panelcomm/Indirizzi.h"
#include "support/Foto.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace testeventi;
using panelcomm::TestoKey;

namespace {

// Hands the pop-ups whatever map table the running test has put in Tabella; a test that fills
// nothing leaves the windows with no maps at all.
struct MappeRegistrate : events::ServiziPopup {
    QVector<events::MappaPopup> Tabella;
    QVector<events::MappaPopup> Mappe() override { return Tabella; }
};

// The command window and the maps, as the pop-ups reach them.
struct RicezioneRegistrata : events::ServiziRicezione {
    // The calls go into one list in the order they arrive, so a single comparison checks which
    // were made, with what arguments and in what sequence.
    QStringList Chiamate;
    bool MappeAbilitate() override { return true; }
    void CaricaComandi(int key) override { Chiamate << QStringLiteral("comandi %1").arg(key); }
    int CercaMappaElemento(int key, const QString& elemento) override {
        Chiamate << QStringLiteral("cerca %1 %2").arg(key).arg(elemento);
        // A fixed map number that the test looks for again in MostraMappa: "mappa 4 0" shows that
        // the map found is the one opened.
        return 4;
    }
    void MostraMappa(int m, int priorita) override {
        Chiamate << QStringLiteral("mappa %1 %2").arg(m).arg(priorita);
    }
};

// Real pop-up windows run here over a one-node link: a test sets the globals a click would have
// left, presses a button and reads the outcome from the link's command queue, the recorded calls
// or the open-window flags.
class FinestrePopup : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        // Codes 36 and 10 are the events the right-click test puts in the reception list; 12 is
        // the one whose icon the sensor test sets.
        Tabella({{10, 0, "ZR", 4}, {12, 0, "ZR", 0}, {36, 0, "CR", -1}});
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        // This code comes back at the end of the exclusion command expected in the right-click
        // test, so the two must change together.
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
        operators::OperatoreCorrente.Livello.fill(1);
        events::ImpostaServiziPopup(&mappe);
    }
    static QStringList Coda() {
        // Works on a copy, because reading takes the texts out of the buffer; the link's own queue
        // stays as it was and can be read again.
        core::BufferTesti b = links::StatoLinks[1].CodaComandi;
        QStringList t;
        while (b.Conta > 0)
            t << core::LeggiBufferTesti(b);
        return t;
    }
    // Builds the address through its text code, as the program does, so Codice is filled as well:
    // type 19 and number 300 give "1900300".
    static panels::IndirizzoElemento Elemento(int tipo, int numero) {
        panels::IndirizzoElemento a;
        panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(tipo, numero), a);
        return a;
    }
    MappeRegistrate mappe;
};

TEST_F(FinestrePopup, RightClickOnAnElementRowOpensTheElementWindow) {
    const int idx = Pannello(4, 11);
    panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
    p.NumZone = 3;
    // Zones are reached by their number, from 1, so zone 3 needs four entries and entry 0 stays
    // unused.
    p.Zone.resize(4);
    p.Zone[3].NumZona = 3;
    p.Zone[3].Descrizione = QStringLiteral("Magazzino ricambi");
    const int key = Key(idx);
    // Type -1 with number 0 names no element, which makes this the panel's own row; it is row 0 of
    // the list.
    events::AddEventoInLista(QStringLiteral("10:12:0014032026"), key, 36, Elemento(-1, 0));
    // For type 19 the number is the zone times 100 plus the element: 300 is zone 3 with element 0,
    // the zone as a whole.
    events::AddEventoInLista(QStringLiteral("10:13:0014032026"), key, 10, Elemento(19, 300));
    events::FrmRicezione f;
    f.Aggiorna();

    // The click still selects the row even though no window opens, hence the check on
    // RigaSelezionata.
    f.ClickDestroEvento(0);
    EXPECT_EQ(events::FrmClickDestro::Istanza(), nullptr) << "a panel row opens no pop-up";
    EXPECT_EQ(events::RigaSelezionata(), 0);

    f.ClickDestroEvento(1);
    events::FrmClickDestro* d = events::FrmClickDestro::Istanza();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(events::KeyClickDestro, key);
    EXPECT_EQ(events::ElementoClickDestro.Codice, QStringLiteral("1900300"));
    EXPECT_TRUE(events::ClickDestroAperta);
    EXPECT_EQ(d->Comando(2)->text(), QStringLiteral("Zona Disattiva"));
    EXPECT_EQ(d->Comando(3)->text(), QStringLiteral("Includi"));
    EXPECT_EQ(d->findChild<QLabel*>("Label1")->text(), QStringLiteral("Magazzino ricambi"));
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(d->grab().save(testsupport::CartellaFoto() + "FrmClickDestro_it.png"));

    d->ClickComando(4);
    const QStringList coda = Coda();
    ASSERT_EQ(coda.size(), 1);
    // the zone's exclusion, on the list entry of zone 3, with the operator
    EXPECT_TRUE(coda.first().startsWith("A" + TestoKey(key) +
                                        "69"
                                        "0003"
                                        "000"
                                        "00300"
                                        "1"
                                        "0012"))
        << coda.first().toStdString();
    // The closing is checked only after the pending events have run, since it need not be complete
    // when the click returns.
    QApplication::processEvents();
    EXPECT_FALSE(events::ClickDestroAperta);
}

// The command-window button opens the command window on the element's panel; the map button shows
// the map of the element selected in the reception window.
TEST_F(FinestrePopup, RightClickCommandAndMapButtons) {
    RicezioneRegistrata ricezione;
    events::ImpostaServiziRicezione(&ricezione);
    const int key = Key(Pannello(8, 1));
    // No reception window is built here, so the globals that a click on one of its rows would have
    // set are filled in by hand.
    events::KeyClickDestro = events::KeyRicezione = key;
    events::ElementoRicezione = QStringLiteral("0900005");
    events::ElementoClickDestro = Elemento(9, 5);
    // A command button closes the window, so Mostra is called again for the second click.
    events::FrmClickDestro::Mostra()->ClickComando(5);
    events::FrmClickDestro::Mostra()->ClickComando(6);
    EXPECT_EQ(ricezione.Chiamate, (QStringList{QStringLiteral("comandi %1").arg(key),
                                               QStringLiteral("cerca %1 0900005").arg(key), "mappa 4 0"}));
    QApplication::processEvents();
    EXPECT_FALSE(events::ClickDestroAperta);
    // The recorder is a local of this test, so its pointer must not stay registered once the test
    // ends.
    events::ImpostaServiziRicezione(nullptr);
}

TEST_F(FinestrePopup, MapOutputWindow) {
    const int idx = Pannello(5, 9);
    const int key = Key(idx);
    maps::SelezioneCorrente.IdxCentraleSelezionata = key;
    events::ItemClick.Tipo = 5;
    events::ItemClick.IdxPeriferica = idx;
    events::ItemClick.Indirizzo = Elemento(5, 36);
    events::ItemClick.Etichetta = QStringLiteral("Luci esterne");
    events::ItemClick.Key = key;
    events::MappaSottoClick = 3;
    events::FrmClickRele* f = events::FrmClickRele::Mostra();
    // On an output the button at PulsanteEscludi sends a pulse and the one at PulsanteIncludi is
    // hidden: the constants name positions, and the element's type decides what they offer.
    EXPECT_EQ(f->Pulsante(events::PulsanteEscludi)->text(), QStringLiteral("Impulso"));
    EXPECT_FALSE(f->Pulsante(events::PulsanteIncludi)->isVisibleTo(f));
    EXPECT_TRUE(f->Zoom()->isEnabled());
    EXPECT_FALSE(f->Riduci()->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "FrmClickRele_it.png"));
    f->ClickPulsante(events::PulsanteAttiva);
    EXPECT_EQ(Coda().size(), 1);
    QApplication::processEvents();
    // Checks that the window itself is gone, beyond the command having been queued.
    EXPECT_EQ(events::FrmClickRele::Istanza(), nullptr);
}

TEST_F(FinestrePopup, MapSensorWindow) {
    const int idx = Pannello(6, 9);
    const int key = Key(idx, 1);
    maps::SelezioneCorrente.IdxCentraleSelezionata = key;
    events::ItemClick.Tipo = 9;
    events::ItemClick.IdxPeriferica = idx;
    events::ItemClick.Indirizzo = Elemento(9, 17);
    events::ItemClick.Etichetta = QStringLiteral("Volumetrico corridoio");
    events::ItemClick.Key = key;
    // One flag per state, all off but the first, so StatoSensore(0) must show and StatoSensore(2)
    // must stay hidden.
    events::ItemClick.Stati = QVector<bool>(12, false);
    events::ItemClick.Stati[0] = true; // in alarm
    events::CodiciEvento[12].IconaEvento = 0;
    events::FrmClickSensore* f = events::FrmClickSensore::Mostra();
    EXPECT_TRUE(f->StatoSensore(0)->isVisibleTo(f));
    EXPECT_FALSE(f->StatoSensore(2)->isVisibleTo(f));
    EXPECT_TRUE(f->Pulsante(events::PulsanteIncludiSensore)->isVisibleTo(f)) << "Zentar";
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "FrmClickSensore_it.png"));
    f->ClickPulsante(events::PulsanteEscludiSensore);
    const QStringList coda = Coda();
    ASSERT_EQ(coda.size(), 1);
    // The command counts sensors from zero, so sensor 17 travels as "016". Only the start of the
    // text is compared; whatever follows is left open.
    EXPECT_TRUE(coda.first().startsWith("G" + TestoKey(key) +
                                        "08"
                                        "016"
                                        "1"))
        << coda.first().toStdString();
}

TEST_F(FinestrePopup, MapPanelWindow) {
    const int idx = Pannello(7, 0);
    const int key = Key(idx);
    maps::SelezioneCorrente.IdxCentraleSelezionata = key;
    // The second value of each item is its panel. Maps 1 and 2 hold this panel and map 3 only the
    // next one, so two maps are listed; map 1 appears once although it holds the panel twice.
    mappe.Tabella = {{1, QStringLiteral("Piano terra"), true, {{4, idx, 0}, {9, idx, 0}}},
                     {2, QStringLiteral("Primo piano"), true, {{9, idx, 0}}},
                     {3, QStringLiteral("Cantina"), true, {{9, idx + 1, 0}}}};
    events::FrmClickperiferica* f = events::FrmClickperiferica::Mostra();
    ASSERT_EQ(f->ListaMappe()->count(), 2);
    EXPECT_EQ(f->ListaMappe()->item(1)->text(), QStringLiteral("Primo piano"));
    EXPECT_TRUE(f->Bottone("TelecomandiButton")->isVisibleTo(f));
    EXPECT_TRUE(events::ClickPerifericaAperta);
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::CartellaFoto() + "FrmClickperiferica_it.png"));
    f->close();
    // Here the flag drops within close() itself, with no event processing in between.
    EXPECT_FALSE(events::ClickPerifericaAperta);
}

} // namespace
