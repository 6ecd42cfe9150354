// Stored texts shown as the characters they are, through the demo station running as main
// assembles it: a panel description and a sensor's action written as HTML (large coloured letters,
// a picture from outside the station's folder) reach the acknowledgement window, the reception
// window, the panel data card and the pop-ups as their characters, and no picture is read.
#include "StazioneInProcesso.h"
#include "app/finestre/frmbase.h"
#include "events/GlobaliEventi.h"
#include "events/PopupPeriferica.h"
#include "events/Ricezione.h"
#include "events/finestre/FrmClickSensore.h"
#include "events/finestre/FrmClickperiferica.h"
#include "events/finestre/FrmRicezione.h"
#include "events/finestre/frmAck.h"
#include "events/finestre/frmScheda.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/CentraliOnLine.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>

namespace {

// A colour no window of the station draws: where it shows, the HTML was rendered.
const QColor Colore(1, 254, 3);

class TestiSempliciStazione : public testtools::StazioneInProcesso {
protected:
    void SetUp() override {
        PrimaDellAvvio = [this] {
            fuori = dir.Path() + QStringLiteral("fuori.png"); // outside the station's folder
            QImage img(160, 160, QImage::Format_RGB32);
            img.fill(Colore);
            ASSERT_TRUE(img.save(fuori));
            descrizione =
                QStringLiteral("<h1 style=\"color:#01fe03\">Magazzino</h1><img src=\"%1\">").arg(fuori);
            azione = QStringLiteral("<font size=7 color=#01fe03>Chiamare</font><img src=\"%1\">").arg(fuori);
            platform::dao::Database db =
                platform::dao::Database::Open(stazione + QStringLiteral("dati/DBQarn01.mdb"));
            ASSERT_TRUE(db.IsOpen());
            ASSERT_TRUE(db.Execute(
                QStringLiteral("UPDATE Periferiche SET descrizione=? WHERE codPeriferica=1"), {descrizione}));
            ASSERT_TRUE(db.Execute(
                QStringLiteral(
                    "UPDATE Sensori SET descrizione=?, Azione1=? WHERE CodPeriferica=1 AND NumSensore=3"),
                {azione, azione}));
            db.Close();
        };
        StazioneInProcesso::SetUp();
    }

    // The window as drawn holds no pixel of the pictures' colour; its screenshot is saved.
    void NienteHtml(QWidget* w, const QString& nome) {
        SCOPED_TRACE(nome.toStdString());
        QApplication::processEvents();
        const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString cartella = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
        QDir().mkpath(cartella);
        EXPECT_TRUE(img.save(cartella + nome + QStringLiteral(".png")));
        int colorati = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == Colore) ++colorati;
        EXPECT_EQ(colorati, 0) << "HTML rendered";
    }

    // Every label the program has polished (any that was ever shown) is plain text.
    static void OgniEtichettaSemplice() {
        int etichette = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* l = qobject_cast<QLabel*>(w); l && l->testAttribute(Qt::WA_WState_Polished)) {
                ++etichette;
                EXPECT_EQ(l->textFormat(), Qt::PlainText)
                    << l->objectName().toStdString() << " in "
                    << (l->window() ? l->window()->objectName().toStdString() : std::string());
            }
        EXPECT_GT(etichette, 20);
    }

    // The label of `w` showing `testo` as its characters.
    static QLabel* Etichetta(QWidget* w, const QString& testo) {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().contains(testo)) return l;
        return nullptr;
    }

    QString fuori, descrizione, azione;
};

} // namespace

TEST_F(TestiSempliciStazione, HtmlInADescriptionShowsAsItsCharacters) {
    ASSERT_TRUE(Accedi(QStringLiteral("0001"))) << Diagnosi();
    ASSERT_TRUE(Attendi([&] { return registroSim.contains("panel 1 poll"); })) << Diagnosi();
    Istruzione(QStringLiteral("arm 1 1"));
    Istruzione(QStringLiteral("alarm 1 3"));
    ASSERT_TRUE(Attendi([] { return events::frmAck::Aperta() != nullptr; })) << Diagnosi();
    events::frmAck* ack = events::frmAck::Aperta();
    ASSERT_TRUE(Attendi([&] { return ack->isVisible() && ack->Label(1)->text().contains("Magazzino"); }));
    for (int n : {1, 3}) {
        QLabel* l = ack->Label(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        EXPECT_TRUE(l->text().contains(n == 1 ? descrizione : azione)) << l->text().toStdString();
        EXPECT_LT(l->height(), 120) << "lines of text, not a heading over a picture";
        EXPECT_GE(l->height(), l->heightForWidth(l->width()))
            << "the window is as tall as its texts: none is cut";
    }
    NienteHtml(ack, QStringLiteral("frmAck_html_come_testo"));

    // The reception window and the panel data card.
    const int key = panelcomm::GetKeyCentrale(1, 1, 1);
    ASSERT_GT(key, 0);
    bianco->Principale()->EseguiVoce(QStringLiteral("mnuricezione"));
    events::FrmRicezione& ricezione = events::FrmRicezione::Istanza();
    ASSERT_TRUE(Attendi([&] { return ricezione.isVisible(); }));
    events::ClickListaPeriferiche(key);
    NienteHtml(&ricezione, QStringLiteral("FrmRicezione_html_come_testo"));
    ricezione.Bottone(QStringLiteral("SchedaButton"))->click();
    ASSERT_TRUE(Attendi([] { return events::frmScheda::Aperta() != nullptr; }));
    events::frmScheda* scheda = events::frmScheda::Aperta();
    ASSERT_TRUE(Attendi([&] { return scheda->isVisible(); }));
    EXPECT_NE(Etichetta(scheda, QStringLiteral("<h1")), nullptr) << "the card names its panel as stored";
    NienteHtml(scheda, QStringLiteral("frmScheda_html_come_testo"));
    scheda->close();

    // The pop-ups a click on the panel's and the sensor's icons opens.
    maps::SelezioneCorrente.IdxCentraleSelezionata = key;
    events::FrmClickperiferica* periferica = events::FrmClickperiferica::Mostra();
    ASSERT_NE(periferica, nullptr);
    QLabel* pannello = Etichetta(periferica, descrizione);
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->textFormat(), Qt::PlainText);
    NienteHtml(periferica, QStringLiteral("FrmClickperiferica_html_come_testo"));
    periferica->close();
    events::ItemClick.Tipo = 9;
    events::ItemClick.Key = key;
    events::ItemClick.Etichetta = azione;
    events::ItemClick.Stati = QVector<bool>(12, false);
    events::FrmClickSensore* sensore = events::FrmClickSensore::Mostra();
    ASSERT_NE(sensore, nullptr);
    QLabel* nome = Etichetta(sensore, azione);
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->textFormat(), Qt::PlainText);
    NienteHtml(sensore, QStringLiteral("FrmClickSensore_html_come_testo"));

    // Tool tips and message boxes are labels too.
    QToolTip::showText(sensore->mapToGlobal(QPoint(10, 10)), azione, sensore);
    QLabel* suggerimento = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) suggerimento = qobject_cast<QLabel*>(w);
        return suggerimento != nullptr;
    }));
    EXPECT_EQ(suggerimento->textFormat(), Qt::PlainText);
    NienteHtml(suggerimento, QStringLiteral("tooltip_html_come_testo"));
    QToolTip::hideText();
    sensore->close();
    QMessageBox box(QMessageBox::Information, QStringLiteral("corvel"), descrizione);
    box.show();
    QLabel* testo = Etichetta(&box, descrizione);
    ASSERT_NE(testo, nullptr);
    EXPECT_EQ(testo->textFormat(), Qt::PlainText);
    NienteHtml(&box, QStringLiteral("QMessageBox_html_come_testo"));
    box.close();

    OgniEtichettaSemplice();
}
