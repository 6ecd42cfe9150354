// The panel pop-ups: what each button of the right-click element window and of the map output
// window queues by element kind and panel family, the rights and passwords that hold every
// queuing button, the sensor pop-up's buttons and limits, and the maps a panel pop-up lists.
#include "events/PopupPeriferica.h"

#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/VistaMessaggio.h"
#include "events/CodeComandi.h"
#include "events/GlobaliEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/RisorseLinee.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/VistaOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "support/ResetTotale.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace events;

struct VistaPassword : operators::VistaOperatori {
    QList<int> Azioni; // AzioneComando at each show
    bool MostraLogin() override { return false; }
    void ChiudiLogin() override {}
    bool MostraPassword() override {
        Azioni << operators::AzioneComando;
        return true;
    }
    void ChiudiPassword() override {}
    void Beep() override {}
};

struct ServiziRegistrati : operators::ServiziOperatori {
    QStringList Eseguiti;
    void EseguiComandoPeriferica(int codice, int key) override {
        Eseguiti << QStringLiteral("%1 on %2").arg(codice).arg(key);
    }
};

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        links::AddNodoLinks("RVX");
        links::InitStatoLinks();
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
        operators::OperatoreCorrente.Livello.fill(1);
        operators::ImpostaVistaOperatori(&vista);
        operators::ImpostaServiziOperatori(&servizi);
        CodiciEvento = QVector<RecordCodEvento>(126);
        MaxCodEvento = 125;
        for (int c = 1; c <= 125; ++c) {
            CodiciEvento[c].CodEvento = c;
            CodiciEvento[c].IconaEvento = -1;
        }
        // map icons of the sensor states
        for (auto [codice, icona] : {std::pair{12, 0}, {11, 2}, {10, 4}, {3, 9}, {14, 6}, {117, 11}})
            CodiciEvento[codice].IconaEvento = icona;
    }
    void TearDown() override { testsupport::ResetTutto(); }

    static int Key(int tipo, int codice = 0) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice ? codice : panels::NumPeriferiche + 1, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = 1;
        c.SlotLink = 1;
        c.IdxPeriferica = idx;
        c.ServId = 1;
        c.CodPeriferica = panels::ListaPeriferiche[idx].CodPeriferica;
        c.StatoEvento = QVector<bool>(126, false);
        panelcomm::ListaCentraliOnLine.append(c);
        return ++panelcomm::NumCentraliOnLine;
    }
    static panels::IndirizzoElemento Elemento(int tipo, int numero) {
        panels::IndirizzoElemento a;
        EXPECT_TRUE(panelcomm::DecodificaIndirizzoElemento(panelcomm::CodiceElemento(tipo, numero), a));
        return a;
    }
    // Each queued string as letter, command, "/", number and "+" (with the operator and the
    // origin) or "-" (without); the operator and origin of a marked one are checked too. The
    // strings are taken off the queue.
    static QStringList Coda(bool ritardati = false) {
        core::BufferTesti& b =
            ritardati ? links::StatoLinks[1].CodaComandiRitardati : links::StatoLinks[1].CodaComandi;
        QStringList out;
        while (b.Conta > 0) {
            QString t = core::LeggiBufferTesti(b);
            if (ritardati) t = t.mid(t.indexOf(QRegularExpression("[A-Z]")));
            const auto c = LeggiStringaComando(t);
            if (!c) {
                out << "?" + t;
                continue;
            }
            if (c->Registra && (c->Operatore != "0012" || c->Origine != links::GetOrigineComando(c->Key)))
                out << "wrong operator or origin: " + t;
            out << QStringLiteral("%1%2/%3%4")
                       .arg(c->Lettera)
                       .arg(c->Comando, 2, 10, QLatin1Char('0'))
                       .arg(c->Numero)
                       .arg(c->Registra ? "+" : "-");
        }
        return out;
    }
    static int IntervalloRitardati() {
        return links::RisorseLinee::Istanza().AttivaComandiRitardati().Interval();
    }

    VistaPassword vista;
    ServiziRegistrati servizi;
};

struct CasoPulsante {
    int tipo, genere, numero, pulsante; // pulsante 1..4 of FrmClickDestro, 0..3 of FrmClickRele
    bool visibile;
    QStringList ora, ritardati;
    int ritardo = 0; // interval of the delayed timer afterwards
};

// Every right-click button by element kind and panel family: the codes in order, with or without
// the operator's mark, on the element's raw number or its own number.
TEST_F(Popup, RightClickButtonsQueueTheirCodesByKindAndFamily) {
    const CasoPulsante casi[] = {
        {11, 1, 203, 1, true, {"A61/203+"}, {}},
        {11, 1, 203, 2, true, {"A56/203+"}, {}},
        {11, 1, 203, 3, true, {"A62/203+"}, {}},
        {11, 1, 203, 4, false, {}, {}},
        {11, 2, 305, 4, true, {"A65/305+"}, {}}, // the element's reset
        {11, 3, 700, 1, true, {"A57/7+"}, {}},   // the device's own number
        {11, 3, 700, 2, true, {"A51/7+"}, {}},
        {11, 4, 1200, 3, true, {"A58/12+"}, {}},
        {11, 19, 300, 1, true, {"A55/300+"}, {}},
        {11, 19, 300, 2, true, {"A69/300-", "A68/300+"}, {}},
        {11, 19, 300, 3, true, {"A68/300+"}, {}},
        {11, 19, 300, 4, true, {"A69/300+"}, {}},
        {9, 5, 36, 1, true, {"G10/36+"}, {}},
        {9, 5, 36, 3, true, {"G10/36+"}, {"G11/36+"}, 8000},
        {2, 5, 4, 2, true, {"C32/4+"}, {}},
        {2, 5, 4, 3, true, {"C31/4+"}, {"C32/4+"}, 5000},
        {1, 5, 4, 3, false, {}, {}}, // no pulse on a type 1 panel
        {3, 7, 12005, 1, true, {"H17/12005+"}, {}},
        {3, 9, 17, 1, true, {"H27/17+"}, {}},
        {3, 9, 17, 2, true, {"H26/17+"}, {}},
        {9, 9, 17, 1, true, {"G09/16+"}, {}}, // sensor minus 1
        {9, 9, 17, 2, true, {"G08/16+"}, {}},
        {1, 9, 17, 1, false, {}, {}},
        {1, 6, 3, 1, true, {}, {}}, // a telecommand element only closes the window
        {11, 9, 17, 3, true, {}, {}},
    };
    for (const CasoPulsante& c : casi) {
        SCOPED_TRACE(QStringLiteral("type %1 kind %2 button %3")
                         .arg(c.tipo)
                         .arg(c.genere)
                         .arg(c.pulsante)
                         .toStdString());
        testsupport::ResetTutto();
        SetUp();
        const int key = Key(c.tipo);
        const panels::IndirizzoElemento a = Elemento(c.genere, c.numero);
        const PulsantePopup p = PulsantiClickDestro(c.tipo, a)[size_t(c.pulsante - 1)];
        EXPECT_EQ(p.Visibile, c.visibile);
        if (p.Visibile) {
            EXPECT_TRUE(PermessoAzione(key, p.Azione));
            EXPECT_TRUE(EseguiPulsantePopup(key, a, p.Azione));
        }
        EXPECT_EQ(Coda(), c.ora);
        EXPECT_EQ(Coda(true), c.ritardati);
        if (c.ritardo) {
            EXPECT_EQ(IntervalloRitardati(), c.ritardo);
        }
    }
}

// The timed exclusion of a Ruvex sensor and the catalogued command of a radio receiver queue
// nothing on the line themselves.
TEST_F(Popup, RightClickOnPanelSensorsOfRuvexAndRadioReceivers) {
    const int ruvex = Key(1), radio = Key(12);
    const panels::IndirizzoElemento a = Elemento(9, 17);
    EXPECT_TRUE(EseguiPulsantePopup(ruvex, a, PulsantiClickDestro(1, a)[1].Azione));
    ASSERT_EQ(CodaEsclusioni.Conta(), 1);
    EXPECT_TRUE(CodaEsclusioni.Preleva().startsWith("0010171"
                                                    "0012"));
    const PulsantePopup speciale = PulsantiClickDestro(12, a)[0];
    EXPECT_EQ(speciale.Testo, 358);
    EXPECT_TRUE(EseguiPulsantePopup(radio, a, speciale.Azione));
    EXPECT_EQ(servizi.Eseguiti, QStringList{QStringLiteral("1042 on %1").arg(radio)});
    EXPECT_TRUE(Coda().isEmpty());
}

// The map output window by kind: the deactivation of a zone carries the mark on both codes
// (the right-click window sends its exclusion unmarked).
TEST_F(Popup, MapOutputButtonsQueueTheirCodesByKind) {
    const CasoPulsante casi[] = {
        {11, 19, 300, PulsanteAttiva, true, {"A55/300+"}, {}},
        {11, 19, 300, PulsanteDisattiva, true, {"A69/300+", "A68/300+"}, {}},
        {11, 19, 300, PulsanteEscludi, true, {"A69/300+"}, {}},
        {11, 19, 300, PulsanteIncludi, true, {"A68/300+"}, {}},
        {11, 1, 203, PulsanteAttiva, true, {"A62/203+"}, {}},
        {11, 1, 203, PulsanteDisattiva, true, {"A56/203-", "A61/203+"}, {}},
        {11, 2, 305, PulsanteAttiva, false, {}, {}},
        {11, 2, 305, PulsanteDisattiva, true, {"A65/305+"}, {}},
        {11, 2, 305, PulsanteEscludi, true, {"A53/305+"}, {}},
        {11, 3, 700, PulsanteIncludi, true, {"A57/7+"}, {}},
        {11, 4, 1200, PulsanteAttiva, true, {"A58/12+"}, {}},
        {11, 4, 1200, PulsanteDisattiva, false, {}, {}},
        {11, 4, 1200, PulsanteEscludi, true, {"A52/12+"}, {}},
        {1, 5, 4, PulsanteAttiva, true, {"C31/4+"}, {}},
        {1, 5, 4, PulsanteEscludi, false, {}, {}}, // no pulse on a type 1 panel
        {9, 5, 36, PulsanteDisattiva, true, {"G11/36+"}, {}},
        {9, 5, 36, PulsanteEscludi, true, {"G10/36+"}, {"G11/36+"}, 8000},
        {1, 9, 17, PulsanteAttiva, false, {}, {}},
    };
    for (const CasoPulsante& c : casi) {
        SCOPED_TRACE(QStringLiteral("type %1 kind %2 button %3")
                         .arg(c.tipo)
                         .arg(c.genere)
                         .arg(c.pulsante)
                         .toStdString());
        testsupport::ResetTutto();
        SetUp();
        const int key = Key(c.tipo);
        const panels::IndirizzoElemento a = Elemento(c.genere, c.numero);
        const PulsantePopup p = PulsantiClickRele(c.tipo, a)[size_t(c.pulsante)];
        EXPECT_EQ(p.Visibile, c.visibile);
        if (p.Visibile) {
            EXPECT_TRUE(EseguiPulsantePopup(key, a, p.Azione));
        }
        EXPECT_EQ(Coda(), c.ora);
        EXPECT_EQ(Coda(true), c.ritardati);
        if (c.ritardo) {
            EXPECT_EQ(IntervalloRitardati(), c.ritardo);
        }
    }
}

// A second pulse within the first one's delay leaves the delayed timer on the first "off".
TEST_F(Popup, ASecondPulseDoesNotPostponeTheFirstOff) {
    const int key = Key(9);
    const panels::IndirizzoElemento a = Elemento(5, 36), b = Elemento(5, 37);
    EseguiPulsantePopup(key, a, PulsantiClickDestro(9, a)[2].Azione);
    EXPECT_EQ(IntervalloRitardati(), 8000);
    platform::Clock::SetNow(platform::Clock::Now().addMSecs(3000));
    EseguiPulsantePopup(key, b, PulsantiClickDestro(9, b)[2].Azione);
    EXPECT_EQ(IntervalloRitardati(), 5000) << "the first pulse's off is due in 5 s, not 8";
    EXPECT_EQ(Coda(true), (QStringList{"G11/36+", "G11/37+"}));
}

// The right-click window's commands are held to the rights of the operator of the panel's link:
// element commands by category 0, outputs by category 3; a category that asks for the password
// queues nothing until the password window runs the waiting command.
TEST_F(Popup, RightClickCommandsNeedTheRightsAndThePassword) {
    const int key = Key(11), altra = Key(11);
    const panels::IndirizzoElemento zona = Elemento(19, 300), uscita = Elemento(4, 1200);
    const AzionePopup includi = PulsantiClickDestro(11, zona)[2].Azione;
    const AzionePopup escludi = PulsantiClickDestro(11, zona)[3].Azione;
    const AzionePopup attiva = PulsantiClickDestro(11, uscita)[0].Azione;
    auto& op = operators::OperatoreCorrente;

    op.Livello[0] = 0;
    EXPECT_FALSE(PermessoAzione(key, includi));
    EXPECT_FALSE(EseguiPulsantePopup(key, zona, includi));
    EXPECT_TRUE(EseguiPulsantePopup(key, uscita, attiva)) << "outputs are another category";
    EXPECT_EQ(Coda(), QStringList{"A59/12+"});

    op.Livello[0] = 1;
    op.Livello[3] = 0;
    EXPECT_FALSE(EseguiPulsantePopup(key, uscita, attiva));
    EXPECT_TRUE(Coda().isEmpty());

    op.Livello[0] = 2; // only the selected panels
    operators::RecordAlcune voce;
    voce.ServId = 1;
    voce.CodPeriferica = panels::ListaPeriferiche[1].CodPeriferica;
    voce.Flag[0] = true;
    op.Alcune = {voce};
    EXPECT_TRUE(PermessoAzione(key, escludi));
    EXPECT_FALSE(PermessoAzione(altra, escludi));

    op.SoloConPassword[0] = -1;
    EXPECT_TRUE(EseguiPulsantePopup(key, zona, escludi));
    EXPECT_TRUE(Coda().isEmpty()) << "nothing before the password";
    EXPECT_EQ(vista.Azioni, QList<int>{152});
    EseguiAzionePopupInAttesa(153);
    EXPECT_TRUE(Coda().isEmpty()) << "another waiting action runs nothing";
    EseguiAzionePopupInAttesa(152);
    EXPECT_EQ(Coda(), QStringList{"A69/300+"});
    EseguiAzionePopupInAttesa(152);
    EXPECT_TRUE(Coda().isEmpty()) << "once";
}

// The sensor pop-up: with the password flag the exclude button opens the password window, and
// the rights limits are those of the panel its buttons command.
TEST_F(Popup, SensorPopupPasswordAndLimitsOfTheCommandedPanel) {
    const int zentar = Key(9), tarvesco = Key(3);
    ItemPopup item;
    item.Tipo = 9;
    item.Indirizzo = Elemento(9, 17);
    item.Key = zentar;
    EXPECT_EQ(AzioneClickSensore(PulsanteEscludiSensore, zentar, item).Passi.value(0).Codice, 8);
    EXPECT_EQ(AzioneClickSensore(PulsanteEscludiSensore, zentar, item).Numero, 16);

    operators::OperatoreCorrente.SoloConPassword[0] = -1;
    EXPECT_TRUE(EseguiPulsantePopup(zentar, item.Indirizzo,
                                    AzioneClickSensore(PulsanteEscludiSensore, zentar, item)));
    EXPECT_TRUE(EseguiPulsantePopup(tarvesco, item.Indirizzo,
                                    AzioneClickSensore(PulsanteEscludiSensore, tarvesco, item)));
    EXPECT_TRUE(EseguiPulsantePopup(zentar, item.Indirizzo,
                                    AzioneClickSensore(PulsanteIncludiSensore, zentar, item)));
    EXPECT_EQ(vista.Azioni, (QList<int>{152, 151, 153}));
    EXPECT_TRUE(Coda().isEmpty());
    EseguiAzionePopupInAttesa(153);
    EXPECT_EQ(Coda(), QStringList{"G09/16+"});

    // The operator may command only the Tarvesco panel: the item of the Zentar panel shown on a
    // map where the Tarvesco panel is selected gets its buttons, and the other way round not.
    auto& op = operators::OperatoreCorrente;
    op.Livello[0] = 2;
    operators::RecordAlcune voce;
    voce.ServId = 1;
    voce.CodPeriferica = panels::ListaPeriferiche[2].CodPeriferica;
    voce.Flag[0] = true;
    op.Alcune = {voce};
    EXPECT_TRUE(CaricaClickSensore(item, tarvesco).Abilitato[PulsanteEscludiSensore]);
    item.Key = tarvesco;
    const AspettoClickSensore s = CaricaClickSensore(item, zentar);
    EXPECT_FALSE(s.Abilitato[PulsanteEscludiSensore]);
    EXPECT_FALSE(s.Abilitato[PulsanteIncludiSensore]);
}

// The sensor pop-up's buttons and state panels by the item's states and the panel family.
TEST_F(Popup, SensorPopupButtonsByStateAndFamily) {
    const int tipo1 = Key(1), tipo2 = Key(2), tarvesco = Key(3), vendrasol = Key(11), zentar = Key(9);
    ItemPopup item;
    item.Tipo = 9;
    item.Indirizzo = Elemento(9, 5);
    item.Stati = QVector<bool>(12, false);
    item.Key = tipo1;

    AspettoClickSensore s = CaricaClickSensore(item, tipo1);
    EXPECT_TRUE(s.Visibile[PulsanteEscludiSensore] && s.Abilitato[PulsanteEscludiSensore]);
    EXPECT_FALSE(s.Visibile[PulsanteIncludiSensore]);
    item.Stati[4] = true; // excluded (the map icon of code 10)
    item.Stati[0] = true; // alarm (code 12)
    s = CaricaClickSensore(item, tipo1);
    EXPECT_FALSE(s.Visibile[PulsanteEscludiSensore]) << "a Ruvex zone excluded is offered its inclusion";
    EXPECT_TRUE(s.Visibile[PulsanteIncludiSensore] && s.Abilitato[PulsanteIncludiSensore]);
    EXPECT_EQ(s.Stati, (std::array<bool, 6>{true, false, true, false, false, false}));
    s = CaricaClickSensore(item, vendrasol);
    EXPECT_FALSE(s.Abilitato[PulsanteEscludiSensore]) << "other families: the exclusion disabled";
    EXPECT_FALSE(s.Visibile[PulsanteIncludiSensore]);

    panelcomm::ListaCentraliOnLine[tipo1].StatoEvento[115] = true; // armed
    item.Stati[4] = false;
    EXPECT_FALSE(CaricaClickSensore(item, tipo1).Visibile[PulsanteEscludiSensore]);
    s = CaricaClickSensore(item, tipo2);
    EXPECT_TRUE(s.Visibile[PulsanteEscludiSensore] && s.Abilitato[PulsanteEscludiSensore]);

    item.Key = tarvesco;
    item.Tipo = 7;
    item.Indirizzo = Elemento(7, 12005); // module digit 0: the line's first module
    s = CaricaClickSensore(item, tarvesco);
    EXPECT_TRUE(s.Visibile[PulsanteIncludiSensore] && s.Visibile[PulsanteValori]);
    item.Indirizzo = Elemento(7, 12105);
    EXPECT_FALSE(CaricaClickSensore(item, tarvesco).Visibile[PulsanteValori]);
    EXPECT_TRUE(CaricaClickSensore(item, zentar).Visibile[PulsanteIncludiSensore]);
    for (auto [genere, valori] : {std::pair{2, true}, {19, true}, {1, false}, {3, false}}) {
        item.Tipo = genere;
        EXPECT_EQ(CaricaClickSensore(item, vendrasol).Visibile[PulsanteValori], valori) << genere;
    }
    EXPECT_EQ(AzioneClickSensore(PulsanteValori, vendrasol, item).Tipo, TipoAzionePopup::Reset);
    EXPECT_EQ(AzioneClickSensore(PulsanteIncludiSensore, vendrasol, item).Tipo, TipoAzionePopup::Nessuna);
    const AzionePopup includi = AzioneClickSensore(PulsanteIncludiSensore, tipo1, item);
    EXPECT_EQ(includi.Tipo, TipoAzionePopup::EsclusioneTemp) << "command 6 toggles the zone back";
    EXPECT_EQ(includi.AzionePassword, 153);
}

struct MessaggiRegistrati : core::VistaMessaggio {
    QStringList Righe;
    void Mostra(const QString& riga1, const QString& riga2, int codice) override {
        Righe << riga1 + " | " + riga2 + (codice < 0 ? "" : " (event icon)");
    }
};

// A Ruvex zone's pop-ups offer the exclusion or, for a zone its panel reports excluded, the
// inclusion (the same toggling command); the operator is told when the command waits, that a
// second press is not queued again (it would undo the first), and when the line takes it.
TEST_F(Popup, RuvexZoneTogglesAreOfferedByStateQueuedOnceAndReportedWhenSent) {
    MessaggiRegistrati messaggi;
    core::ImpostaVistaMessaggio(&messaggi);
    platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    platform::TestiLingua::Istanza().SelezionaLingua(2);
    core::Parametri[11] = 10000;
    const int key = Key(1);
    panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[key].IdxPeriferica].descrizione = "Magazzino";
    const panels::IndirizzoElemento a = Elemento(9, 5);
    auto escludi = PulsantiClickDestro(1, a, false);
    EXPECT_FALSE(escludi[0].Visibile);
    EXPECT_EQ(escludi[1].Testo, 251);
    auto includi = PulsantiClickDestro(1, a, true);
    EXPECT_TRUE(includi[0].Visibile);
    EXPECT_FALSE(includi[1].Visibile);
    EXPECT_EQ(includi[0].Testo, 572);
    EXPECT_EQ(includi[0].Azione.Tipo, TipoAzionePopup::EsclusioneTemp);
    EXPECT_EQ(includi[0].Azione.Numero, 5);

    EXPECT_TRUE(EseguiPulsantePopup(key, a, escludi[1].Azione, "Escludi"));
    EXPECT_TRUE(EseguiPulsantePopup(key, a, escludi[1].Azione, "Escludi"));
    EXPECT_EQ(CodaEsclusioni.Conta(), 1) << "the second press queues no second toggle";
    ASSERT_EQ(messaggi.Righe.size(), 2);
    EXPECT_TRUE(messaggi.Righe[0].startsWith("Magazzino | Escludi ")) << messaggi.Righe[0].toStdString();
    EXPECT_TRUE(messaggi.Righe[0].endsWith(": queued, goes out within 10 s"))
        << messaggi.Righe[0].toStdString();
    EXPECT_TRUE(messaggi.Righe[1].endsWith(": already queued, not repeated"))
        << messaggi.Righe[1].toStdString();

    EseguiEsclusioniTemporizzate(); // the exclusion timer's tick
    EXPECT_EQ(messaggi.Righe.size(), 2) << "on the line's queue, not yet sent";
    panelcomm::ListaCentraliOnLine[key].NodoLink = 1;
    PescaComando(1);
    ASSERT_EQ(messaggi.Righe.size(), 3);
    EXPECT_TRUE(messaggi.Righe[2].startsWith("Magazzino | Escludi ")) << messaggi.Righe[2].toStdString();
    EXPECT_TRUE(messaggi.Righe[2].endsWith(": sent to the panel")) << messaggi.Righe[2].toStdString();
    // sent: the zone may be toggled again
    EXPECT_TRUE(EseguiPulsantePopup(key, a, includi[0].Azione, "Includi"));
    EXPECT_EQ(CodaEsclusioni.Conta(), 1);
    core::ImpostaVistaMessaggio(nullptr);
}

// The panel pop-up lists each enabled map that holds the panel (and its sector) once, never the
// shown one; the telecommand button is for the maker's panels only.
TEST_F(Popup, PanelPopupListsEachOtherMapOnce) {
    const int conSettori = Key(1, 7);
    panelcomm::ListaCentraliOnLine[conSettori].NumSettore = 2;
    const int idx = panelcomm::ListaCentraliOnLine[conSettori].IdxPeriferica;
    const ItemMappaPopup suo{4, idx, 2}, altroSettore{4, idx, 3}, cancellato{-1, idx, 2},
        altro{4, idx + 1, 2};
    const QVector<MappaPopup> mappe{
        {1, "Piano terra", true, {suo, suo, suo}},
        {2, "Mostrata", true, {suo}},
        {3, "Spenta", false, {suo}},
        {4, "Altro settore", true, {altroSettore, cancellato, altro}},
        {5, "Primo piano", true, {altro, suo}},
    };
    EXPECT_EQ(LoadListaMappe(conSettori, mappe, 2),
              (QVector<VoceMappaPopup>{{"Piano terra", 1}, {"Primo piano", 5}}));
    const int senzaSettori = Key(0);
    const int idx0 = panelcomm::ListaCentraliOnLine[senzaSettori].IdxPeriferica;
    EXPECT_EQ(LoadListaMappe(senzaSettori, {{6, "Magazzino", true, {{4, idx0, 9}}}}, -1),
              (QVector<VoceMappaPopup>{{"Magazzino", 6}}))
        << "a panel without sectors matches any sector";
    EXPECT_TRUE(TelecomandiVisibili(conSettori));
    for (int tipo : {3, 9, 11, 12})
        EXPECT_FALSE(TelecomandiVisibili(Key(tipo))) << tipo;
}

} // namespace

// What the operator is told of a command is what its sender did with it: "sent" only once it is
// handed to its line; each refusal is told on screen as not sent, with its reason, named by the
// pop-up's button when a pop-up queued it, by its code and number otherwise.
TEST_F(Popup, ACommandTheSenderRefusesIsToldAsNotSentWithItsReason) {
    MessaggiRegistrati messaggi;
    core::ImpostaVistaMessaggio(&messaggi);
    platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
    platform::TestiLingua::Istanza().SelezionaLingua(2);
    const int znt = links::AddNodoLinks("ZNT");
    const int mon = links::AddNodoLinks("MON");
    const int tvc = links::AddNodoLinks("TVC");
    const int tcp = links::AddNodoLinks("TCP");
    links::InitStatoLinks();
    auto chiave = [&](int tipo, int nodo, const char* nome) {
        const int k = Key(tipo);
        panelcomm::ListaCentraliOnLine[k].NodoLink = nodo;
        panelcomm::ListaCentraliOnLine[k].TipoLinea = links::NodiLinks[nodo].Tipo;
        panels::RecordPeriferica& p =
            panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[k].IdxPeriferica];
        p.descrizione = QString::fromLatin1(nome);
        p.Settori[0].CodiceUso = QStringLiteral("1234");
        return k;
    };
    const int ruvex = chiave(1, 1, "Magazzino");
    const panels::IndirizzoElemento sensore = Elemento(7, 12);
    const AzionePopup escludi = PulsantiClickDestro(1, sensore)[1].Azione;
    ASSERT_EQ(escludi.Passi.value(0).Codice, 16);
    // The pop-up's exclusion; the command timer's tick of the line; what the box said last.
    auto premi = [&](int k) {
        messaggi.Righe.clear();
        EXPECT_TRUE(EseguiPulsantePopup(k, sensore, escludi, "Escludi"));
        PescaComando(panelcomm::ListaCentraliOnLine[k].NodoLink);
        return messaggi.Righe.value(messaggi.Righe.size() - 1);
    };
    auto accoda = [&](int k, int comando, int numero) {
        messaggi.Righe.clear();
        NuovoComandoInCoda(k, comando, numero, true, "0012", links::GetOrigineComando(k));
        PescaComando(panelcomm::ListaCentraliOnLine[k].NodoLink);
        return messaggi.Righe.value(messaggi.Righe.size() - 1);
    };
    core::BufferTesti& frame = links::StatoLinks[1].CodaFrame;

    // Handed to the line: on its frame queue.
    EXPECT_TRUE(premi(ruvex).endsWith(": sent to the panel")) << messaggi.Righe.join('\n').toStdString();
    EXPECT_EQ(frame.Conta, 1);
    // The frame queue full: nothing overwritten, and the box says so instead of "sent".
    while (frame.Conta < frame.Dimensione)
        core::ScriviBufferTesti(frame, QStringLiteral("x"));
    QString detto = premi(ruvex);
    EXPECT_TRUE(detto.startsWith("Magazzino | Escludi")) << detto.toStdString();
    EXPECT_TRUE(detto.endsWith(": not sent to the panel: the line's frame queue is full"))
        << detto.toStdString();
    EXPECT_FALSE(messaggi.Righe.join('\n').contains("sent to the panel\n"));
    core::InitBufferTesti(frame, frame.Dimensione);
    // An access code the panel cannot take.
    panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[ruvex].IdxPeriferica].Settori[0].CodiceUso =
        "12a4";
    detto = premi(ruvex);
    EXPECT_TRUE(detto.endsWith(": not sent to the panel: the sector has no four-digit access code"))
        << detto.toStdString();
    EXPECT_EQ(frame.Conta, 0);
    panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[ruvex].IdxPeriferica].Settori[0].CodiceUso =
        "1234";

    // Commands no pop-up waits for are named by their code and number.
    struct Caso {
        const char* nome;
        int key, comando, numero;
        QString detto;
    };
    const Caso casi[] = {
        {"a zone past the two digits of the exclusion frames", ruvex, 6, 150,
         "Magazzino | Command 6, number 150: not sent to the panel: a value does not fit the panel's "
         "message"},
        {"a maker's panel on a line of another family", chiave(1, znt, "Banca"), 2, 0,
         "Banca | Command 2: not sent to the panel: no line of its family reaches the panel"},
        {"a Server's panel whose link is down", chiave(1, mon, "Filiale"), 12, 7,
         "Filiale | Command 12, number 7: not sent to the panel: its link did not take it"},
        {"a Tarvesco command its driver has not", chiave(3, tvc, "Villa"), 40, 0,
         "Villa | Command 40: not sent to the panel: the panel's line has no such command"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(accoda(c.key, c.comando, c.numero).toStdString(), c.detto.toStdString()) << c.nome;
    // An output command on an interface module, which takes none.
    const int modulo = chiave(1, tcp, "Ufficio");
    messaggi.Righe.clear();
    AccodaTelecomando(modulo, 65, 88, 3, 3, "0012", links::GetOrigineComando(modulo));
    PescaComando(tcp);
    EXPECT_EQ(
        messaggi.Righe,
        QStringList{
            "Ufficio | Command 65, number 3: not sent to the panel: the panel's line has no such command"});

    // Italian too.
    platform::TestiLingua::Istanza().SelezionaLingua(1);
    EXPECT_EQ(
        accoda(ruvex, 6, 150).toStdString(),
        "Magazzino | Comando 6, numero 150: non inviato alla centrale: un valore non entra nel messaggio "
        "della centrale");
    core::ImpostaVistaMessaggio(nullptr);
}
