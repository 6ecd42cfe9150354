// The demo station (in Italian, its language), started as the program starts it, and its installer
// windows opened from the main window: the controls stay where they are while the installer ticks
// and steps through them, the trigger editor names its sensors and says why one camera option
// took the other away, the macro window shows the icon's picture and drops its refusal once mended,
// and the link tree gives the devices their codes.
#include "actuators/ServiziAttuatori.h"
#include "actuators/finestre/FrmImpRelay.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "actuators/finestre/FrmLRelay.h"
#include "actuators/finestre/FrmLVideoCamera.h"
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "commands/finestre/FrmImpMacro.h"
#include "commands/finestre/FrmLMacro.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "maps/finestre/FrmImpItem.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/SchedePeriferiche.h"
#include "panels/Sensori.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "support/Foto.h"
#include "support/StazioneDemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::Foto;

// Where each named control of the window stands, in the window's own coordinates.
QMap<QString, QRect> Posizioni(QWidget* finestra, const QStringList& nomi) {
    QApplication::processEvents();
    QMap<QString, QRect> p;
    for (const QString& n : nomi) {
        auto* w = finestra->findChild<QWidget*>(n);
        EXPECT_NE(w, nullptr) << n.toStdString();
        if (w) p[n] = QRect(w->mapTo(finestra, QPoint(0, 0)), w->size());
    }
    return p;
}

class ControlliFermi : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
    }
    app::frmbase* Principale() { return bianco->Principale(); }
};

TEST_F(ControlliFermi, ThePanelsTicksMoveNoButtonOfItsSensorsTab) {
    Principale()->EseguiVoce("mnuImpostaPeriferiche");
    panels::FrmLPeriferiche* l = panels::FrmLPeriferiche::Istanza();
    ASSERT_NE(l, nullptr);
    const int indice = panels::IndicePeriferica(links::WksLocale.IdWKS, 1);
    for (int r = 0; r < l->Lista()->count() && l->IndiceScelto() != indice; ++r)
        l->Lista()->setCurrentRow(r);
    l->ClickApri();
    panels::FrmImpPeriferiche* f = panels::FrmImpPeriferiche::Istanza();
    ASSERT_NE(f, nullptr);
    f->Schede()->setCurrentIndex(2);
    const QStringList nomi{"AggiungiSensoreButton", "ApriSensoreButton", "CancellaSensoreButton",
                           "FrmReleCentrale",       "FrmTelecomandi",    "FrmIngressiAusiliari",
                           "FrmTrasmDevice",        "ListaSensori"};
    for (const char* spunta : {"IngressiAusiliari", "AbilitaReleCentrale", "Telec"}) {
        auto* c = f->findChild<QCheckBox*>(QString::fromLatin1(spunta));
        ASSERT_NE(c, nullptr) << spunta;
        if (!c->isVisible()) continue; // not offered on this panel's type
        for (int volta = 0; volta < 2; ++volta) {
            const auto prima = Posizioni(f, nomi);
            QTest::mouseClick(c, Qt::LeftButton);
            EXPECT_EQ(Posizioni(f, nomi), prima) << spunta << " ticked to " << c->isChecked();
        }
    }
    Foto(f, "FrmImpPeriferiche_spunte.png");
}

// The relay's trigger editor: each step opens below the last, none moves; a zone event's sensors
// are listed by number, description and type.
TEST_F(ControlliFermi, TheTriggerEditorsStepsStayWhereTheyOpenedAndNameTheirSensors) {
    Principale()->EseguiVoce("relaymnu");
    actuators::FrmLRelay* lista = actuators::FrmLRelay::Istanza();
    ASSERT_NE(lista, nullptr);
    ASSERT_GT(lista->ListaRelays()->count(), 0);
    lista->ListaRelays()->setCurrentRow(0);
    lista->ClickApri();
    actuators::FrmImpRelay* f = actuators::FrmImpRelay::Istanza();
    ASSERT_NE(f, nullptr);
    f->SSTab1()->setCurrentIndex(1);
    commands::SchedaAutomatici* a = f->Automatici();
    QTest::mouseClick(a->findChild<QPushButton*>("AggiungiButton"), Qt::LeftButton);
    const auto eventi = Posizioni(f, {"FrmEventi"});
    // The zone event the demo's relay follows (code 12) for the warehouse, then its sensors.
    const int allarme = a->ListaEventi()->findData(12);
    ASSERT_GE(allarme, 0);
    a->ListaEventi()->setCurrentIndex(allarme);
    QTest::mouseClick(a->findChild<QPushButton*>("OkEventiButton"), Qt::LeftButton);
    EXPECT_EQ(Posizioni(f, {"FrmEventi"}), eventi) << "the event step stays where it opened";
    const auto periferica = Posizioni(f, {"FrmEventi", "FrmPeriferica"});
    int magazzino = -1;
    for (int i = 1; i < a->ListaPeriferiche()->count() && magazzino < 0; ++i)
        if (a->ListaPeriferiche()->itemText(i).startsWith(QStringLiteral("001 "))) magazzino = i;
    ASSERT_GT(magazzino, 0) << a->ListaEventi()->currentText().toStdString() << " / "
                            << a->ListaPeriferiche()->itemText(1).toStdString();
    a->ListaPeriferiche()->setCurrentIndex(magazzino);
    QTest::mouseClick(a->findChild<QPushButton*>("OkPerifericaButton"), Qt::LeftButton);
    EXPECT_EQ(Posizioni(f, {"FrmEventi", "FrmPeriferica"}), periferica);
    ASSERT_TRUE(a->FrmSensore()->isVisible());
    ASSERT_GT(a->ListaSensori()->count(), 1);
    const QString voce = a->ListaSensori()->itemText(1);
    const int n = a->ListaSensori()->itemData(1).toInt();
    const int idx = a->ListaPeriferiche()->currentData().toInt() / 100;
    const panels::RecordSensore& s = panels::ListaPeriferiche[idx].Sensori[n];
    EXPECT_EQ(voce, QStringLiteral("%1 %2 (%3)")
                        .arg(n, 3, 10, QLatin1Char('0'))
                        .arg(s.Descrizione, panels::DescrTipoSensore(s.NTipo)));
    EXPECT_EQ(voce.mid(4), panels::GetDescrTipoSensore(links::WksLocale.IdWKS, 1, n));
    EXPECT_TRUE(voce.endsWith(QLatin1Char(')')));
    Foto(f, "FrmImpRelay_passi.png");
}

// The camera channel's trigger options: ticking one of preset and recorded video unticks the other
// and says why, and the options frame stays above the steps.
TEST_F(ControlliFermi, TheCameraTriggerSaysWhyVideoTookThePresetAway) {
    Principale()->EseguiVoce("VideoCameramnu");
    actuators::FrmLVideoCamera* lista = actuators::FrmLVideoCamera::Istanza();
    ASSERT_NE(lista, nullptr);
    lista->ListaVideoCameras()->setCurrentRow(0);
    lista->ClickApri();
    actuators::FrmImpVideoCamera* f = actuators::FrmImpVideoCamera::Istanza();
    ASSERT_NE(f, nullptr);
    f->SSTab1()->setCurrentIndex(1);
    commands::SchedaAutomatici* a = f->Automatici();
    a->AggiungiAutomatico();
    ASSERT_TRUE(a->FrmAttiva()->isVisible());
    const auto prima = Posizioni(f, {"FrmAttiva", "FrmEventi"});
    ASSERT_TRUE(a->AttivaPreset()->isChecked()) << "a new trigger goes to preset 1";
    EXPECT_TRUE(a->RigaAttiva()->text().isEmpty());
    if (!a->AttivaVideoRegistrato()->isEnabled()) GTEST_SKIP() << "the demo camera plays no recordings";
    QTest::mouseClick(a->AttivaVideoRegistrato(), Qt::LeftButton);
    EXPECT_FALSE(a->AttivaPreset()->isChecked());
    EXPECT_EQ(a->RigaAttiva()->text(), "Preset e video registrato si escludono: resta solo l'ultimo scelto");
    EXPECT_EQ(Posizioni(f, {"FrmAttiva", "FrmEventi"}), prima) << "the options shown move nothing";
    Foto(f, "FrmImpVideoCamera_esclusi.png");
    a->OkEventiAutomatico();
    EXPECT_EQ(Posizioni(f, {"FrmAttiva", "FrmEventi"}), prima) << "nor does the next step";
}

// The map item picker: Ok stays where it was from the kind step to the list step.
TEST_F(ControlliFermi, TheMapItemPickersOkStaysWhereItIs) {
    ASSERT_TRUE(maps::MostraFrmImpItem());
    maps::FrmImpItem* f = maps::FrmImpItem::Aperta();
    ASSERT_NE(f, nullptr);
    auto ok = [f]() -> QPushButton* {
        for (const char* n : {"OkCombo", "OkMultiButton"})
            if (auto* b = f->findChild<QPushButton*>(QString::fromLatin1(n)); b && b->isVisible()) return b;
        return nullptr;
    };
    ASSERT_NE(ok(), nullptr);
    QApplication::processEvents();
    const QRect primo(ok()->mapTo(f, QPoint(0, 0)), ok()->size());
    const QSize finestra = f->size();
    const int centrale = f->ListaCombo()->findText("Centrale");
    ASSERT_GE(centrale, 0);
    f->ListaCombo()->setCurrentIndex(centrale);
    for (int passo = 0; passo < 4 && f->ListaCombo()->isVisible(); ++passo)
        QTest::mouseClick(ok(), Qt::LeftButton);
    ASSERT_TRUE(f->FrmMulti()->isVisible()) << "the panels' list step";
    QApplication::processEvents();
    EXPECT_EQ(QRect(ok()->mapTo(f, QPoint(0, 0)), ok()->size()), primo);
    EXPECT_EQ(f->size(), finestra);
    Foto(f, "FrmImpItem_lista.png");
    f->close();
}

// The macro window shows the chosen icon's picture, and its "add a command" refusal goes once a
// command is added.
TEST_F(ControlliFermi, TheMacroWindowShowsItsIconAndDropsAMendedRefusal) {
    Principale()->EseguiVoce("MacroMnu");
    commands::FrmLMacro* lista = commands::FrmLMacro::Istanza();
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->findChild<QPushButton*>("NuovaButton"), Qt::LeftButton);
    commands::FrmImpMacro* f = commands::FrmImpMacro::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TipoSensore()->currentIndex(), 0);
    ASSERT_FALSE(f->ImgSens()->pixmap().isNull()) << "the default macro picture";
    const QImage predefinita = f->ImgSens()->pixmap().toImage();
    f->TipoSensore()->setCurrentIndex(3);
    ASSERT_FALSE(f->ImgSens()->pixmap().isNull());
    EXPECT_NE(f->ImgSens()->pixmap().toImage(), predefinita) << "sensor type 2's picture";
    f->Schede()->setCurrentIndex(0);
    Foto(f, "FrmImpMacro_icona.png");

    f->Descrizione()->setText(QStringLiteral("Ronda"));
    f->ClickRegistra();
    ASSERT_EQ(commands::FrmImpMacro::Istanza(), f);
    EXPECT_EQ(f->RigaMessaggio()->text(), "Aggiungere almeno un comando");
    Foto(f, "FrmImpMacro_rifiuto.png");
    // A relay command: its first target.
    f->AggiungiItemMacro();
    int rele = -1;
    for (int i = 0; i < f->ListaComandi()->count() && rele < 0; ++i)
        if (f->ListaComandi()->itemText(i).contains(QStringLiteral("elè"), Qt::CaseInsensitive) ||
            f->ListaComandi()->itemText(i).contains(QStringLiteral("ele"), Qt::CaseInsensitive))
            rele = i;
    ASSERT_GE(rele, 0);
    f->ListaComandi()->setCurrentIndex(rele);
    f->OkComandiMacro();
    ASSERT_GT(f->ListaPeriferiche()->count(), 0);
    f->ListaPeriferiche()->setCurrentIndex(0);
    f->OkPerifericaMacro();
    if (f->ListaSensori()->isVisible()) f->OkSensoreMacro();
    ASSERT_EQ(f->Griglia()->rowCount(), 1);
    EXPECT_TRUE(f->RigaMessaggio()->text().isEmpty()) << "the macro has its command now";
    f->ClickChiudi();
}

// The demo's devices are leaves of their nodes with their codes.
TEST_F(ControlliFermi, TheLinkTreeGivesTheDemosDevicesTheirCodes) {
    QMap<QString, QStringList> codici;
    for (int n = 1; n <= links::NumNodiLinks; ++n) {
        const links::RecordNodoLinks& nodo = links::NodiLinks[n];
        for (int f = 1; f <= nodo.NumFoglie; ++f)
            codici[links::CodiceTipoLink(nodo.Tipo)] << nodo.Foglie[f].Codice;
    }
    ASSERT_GE(actuators::NumSchedeRelay, 1);
    const QString rel[] = {"RLA", "RLB", "RLC"};
    EXPECT_EQ(codici.value("REL").value(0), rel[qBound(1, actuators::SchedaRelay(1)->Tipo, 3) - 1]);
    ASSERT_GE(actuators::NumCamere, 1);
    const QString tlc[] = {"TLA", "TLB", "TL4"};
    EXPECT_EQ(codici.value("TLC").value(0), tlc[qBound(1, actuators::Camera(1)->Tipo, 3) - 1]);
    if (actuators::NumTape > 0) {
        EXPECT_EQ(codici.value("CMD").value(0), "VTP");
    }
}

} // namespace
