// A zone's exclusion and inclusion through the demo station running as main assembles it: the
// zone pop-ups of the map and of the reception list offer the command the zone's state calls for,
// the message box tells the operator that the command waits and when it went out, and the
// simulated panel reports the zone excluded, then included again.
#include "StazioneInProcesso.h"
#include "app/finestre/frmMsg.h"
#include "events/CodeComandi.h"
#include "events/ListeRicezione.h"
#include "events/PopupPeriferica.h"
#include "events/finestre/FrmClickDestro.h"
#include "events/finestre/FrmClickSensore.h"
#include "events/finestre/FrmRicezione.h"
#include "maps/ClickMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Smistamento.h"
#include "platform/LanguageTexts.h"
#include "support/Foto.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

using ComandiZonaStazione = testtools::StazioneInProcesso;

constexpr int Zona = 3; // of the warehouse panel (1), in its first sector

QString T(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}
// The part of text n after its "%1".
QString Coda(int n, int secondi = 0) {
    QString t = T(n).section(QStringLiteral("%1"), 1);
    return t.replace(QStringLiteral("%2"), QString::number(secondi));
}

// The main map's icon of the zone.
int ItemZona() {
    const maps::RecordMappa& m = maps::TabMappe[maps::IdxMappaAperta];
    for (int i = 1; i <= m.NumItem; ++i)
        if (m.Items[i].TipoItem == 9 && m.Items[i].CodPeriferica == 1 && m.Items[i].Elemento.Punto == Zona)
            return i;
    return 0;
}

using testsupport::Foto;

QString Messaggio() {
    return app::frmMsg::Aperta() ? app::frmMsg::Aperta()->Label2() : QString();
}

} // namespace

TEST_F(ComandiZonaStazione, TheZonePopupsOfferWhatTheZonesStateCallsForAndTellWhenTheCommandWentOut) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    const int key = panelcomm::GetKeyZona(1, 1, Zona);
    ASSERT_GT(key, 0);
    if (maps::IdxMappaAperta != maps::IdxMainMappaLocale) {
        ASSERT_TRUE(maps::MostraMappa(maps::IdxMainMappaLocale, 0));
    }
    const int item = ItemZona();
    ASSERT_GT(item, 0);

    // The right button on the zone's icon: the zone is included, so it may be excluded.
    maps::ImgSensMappaMouseDown(item, true);
    events::FrmClickSensore* sensore = events::FrmClickSensore::Istanza();
    ASSERT_NE(sensore, nullptr);
    QPushButton* escludi = sensore->Pulsante(events::PulsanteEscludiSensore);
    EXPECT_TRUE(escludi->isVisibleTo(sensore) && escludi->isEnabled());
    EXPECT_FALSE(sensore->Pulsante(events::PulsanteIncludiSensore)->isVisibleTo(sensore));
    const QString nomeEscludi = escludi->text();
    QTest::mouseClick(escludi, Qt::LeftButton);
    ASSERT_TRUE(Attendi([] { return events::FrmClickSensore::Istanza() == nullptr; }));

    // Queued: the exclusion waits the station's exclusion interval (10 s on the demo).
    EXPECT_EQ(events::TimerEsclusioni().Interval(), 10000);
    EXPECT_TRUE(Messaggio().startsWith(nomeEscludi + QLatin1Char(' '))) << Messaggio().toStdString();
    EXPECT_TRUE(Messaggio().endsWith(Coda(events::TestoInCodaTra, 10))) << Messaggio().toStdString();
    if (app::frmMsg::Aperta()) Foto(app::frmMsg::Aperta(), "frmMsg_esclusione_in_coda.png");
    EXPECT_FALSE(panelcomm::IsEventoZonaUguale(key, 10, Zona));
    events::EseguiEsclusioniTemporizzate(); // the exclusion timer's tick, not waited for here
    ASSERT_TRUE(Attendi([] { return Messaggio().endsWith(Coda(events::TestoInviato)); }))
        << Messaggio().toStdString() << Diagnosi();
    EXPECT_TRUE(Messaggio().startsWith(nomeEscludi + QLatin1Char(' ')));
    ASSERT_TRUE(Attendi([&] { return panelcomm::IsEventoZonaUguale(key, 10, Zona); })) << Diagnosi();

    // Excluded now: the map pop-up offers its inclusion, not a second exclusion.
    maps::ImgSensMappaMouseDown(item, true);
    sensore = events::FrmClickSensore::Istanza();
    ASSERT_NE(sensore, nullptr);
    EXPECT_FALSE(sensore->Pulsante(events::PulsanteEscludiSensore)->isVisibleTo(sensore));
    QPushButton* includiMappa = sensore->Pulsante(events::PulsanteIncludiSensore);
    EXPECT_TRUE(includiMappa->isVisibleTo(sensore) && includiMappa->isEnabled());
    EXPECT_EQ(includiMappa->text(), T(572));
    Foto(sensore, "FrmClickSensore_zona_esclusa.png");
    sensore->close();
    ASSERT_TRUE(Attendi([] { return events::FrmClickSensore::Istanza() == nullptr; }));

    // And so does the right button on the exclusion's row of the reception list.
    int riga = -1;
    const QVector<events::RigaListaEventi> righe = events::ListaEventiRicezione();
    for (int i = 0; i < righe.size(); ++i)
        if (righe[i].Key == key && righe[i].Codice == 10 && righe[i].CodiceElemento.right(5).toInt() == Zona)
            riga = i;
    ASSERT_GE(riga, 0);
    events::FrmRicezione::Istanza().ClickDestroEvento(riga);
    events::FrmClickDestro* destro = events::FrmClickDestro::Istanza();
    ASSERT_NE(destro, nullptr);
    QPushButton* includi = destro->Comando(1);
    EXPECT_TRUE(includi->isVisibleTo(destro) && includi->isEnabled());
    EXPECT_EQ(includi->text(), T(572));
    EXPECT_FALSE(destro->Comando(2)->isVisibleTo(destro)) << "no exclusion of an excluded zone";
    QTest::mouseClick(includi, Qt::LeftButton);
    ASSERT_TRUE(Attendi([] { return events::FrmClickDestro::Istanza() == nullptr; }));
    EXPECT_TRUE(Messaggio().startsWith(T(572) + QLatin1Char(' '))) << Messaggio().toStdString();
    EXPECT_TRUE(Messaggio().endsWith(Coda(events::TestoInCodaTra, 10))) << Messaggio().toStdString();
    events::EseguiEsclusioniTemporizzate();
    ASSERT_TRUE(Attendi([] { return Messaggio().endsWith(Coda(events::TestoInviato)); }))
        << Messaggio().toStdString() << Diagnosi();
    EXPECT_TRUE(Attendi([&] { return !panelcomm::IsEventoZonaUguale(key, 10, Zona); }))
        << "the panel reports the zone included again" << Diagnosi();
}
