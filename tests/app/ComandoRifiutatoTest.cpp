// The demo station started as the program starts it: a command the operator gives from the panel's
// command window, which its line cannot take, is told on screen as not sent, and why, when the
// command timer hands it to the panel's sender; nothing reaches the frame queue or the event rows.
#include "app/FrmComm.h"
#include "app/finestre/frmMsg.h"
#include "commands/finestre/FinestreComandi.h"
#include "commands/finestre/FrmComandi.h"
#include "core/BufferTesti.h"
#include "links/Links.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "support/StazioneDemo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ComandoRifiutato : public testsupport::StazioneDemo {};

TEST_F(ComandoRifiutato, ACommandFromTheCommandWindowThatItsLineRefusesIsToldAsNotSent) {
    Accedi();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    ASSERT_GT(key, 0);
    const int nodo = panelcomm::ListaCentraliOnLine[key].NodoLink;
    ASSERT_EQ(links::NodiLinks[nodo].Tipo, links::TipoLink::RVX);
    const panels::RecordPeriferica& p =
        panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[key].IdxPeriferica];
    // The line's frame queue is full (a line whose port does not take its frames).
    core::BufferTesti& frame = links::StatoLinks[nodo].CodaFrame;
    core::InitBufferTesti(frame, frame.Dimensione);
    while (frame.Conta < frame.Dimensione)
        core::ScriviBufferTesti(frame, QStringLiteral("x"));
    const int inCoda = links::StatoLinks[nodo].CodaComandi.Conta;

    commands::MostraFrmComandi(key);
    commands::FrmComandi* f = commands::FrmComandi::Aperta();
    ASSERT_NE(f, nullptr);
    QPushButton* inserisci = f->ComandoButton(0); // command 1 of the maker's panels
    ASSERT_TRUE(inserisci->isVisible() && inserisci->isEnabled());
    QTest::mouseClick(inserisci, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, inCoda + 1) << "queued for the command timer";
    EXPECT_EQ(app::frmMsg::Aperta(), nullptr) << "nothing told before the line is given it";

    app::FrmComm::Istanza().AttivaComandi().Fire();
    QApplication::processEvents();
    EXPECT_EQ(links::StatoLinks[nodo].CodaComandi.Conta, inCoda);
    EXPECT_EQ(frame.Conta, frame.Dimensione) << "nothing overwritten";
    app::frmMsg* m = app::frmMsg::Aperta();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->Label1(), p.descrizione);
    EXPECT_EQ(m->Label2().toStdString(),
              "Comando 1: non inviato alla centrale: la coda dei messaggi della linea è piena");
    EXPECT_TRUE(m->grab().save(QStringLiteral(CORVEL_BINARY_DIR "/screenshots/ComandoRifiutato_msg.png")));
}

} // namespace
