#pragma once
// The station messages received, one at a time: text, time and sender; the icon pages to the next
// (the one shown goes back at the end of the queue), the reply button opens the editor.
#include "links/MessaggiStazione.h"
#include "links/finestre/FinestraMessaggio.h"

namespace links {

class frmMsgTerminali : public FinestraMessaggio {
    Q_OBJECT
public:
    ~frmMsgTerminali() override;
    static frmMsgTerminali* Mostra();
    static frmMsgTerminali* Aperta();

    void SetCurrentMsgTerminali();
    void MostraLedMsgTerminali();
    void NascondiLedMsgTerminali();
    void AggiornaLed(); // shown while messages wait behind the one on show
    void RefreshLingua();
    void ClickIcona();    // the next message
    void ClickRisposta(); // the editor, answering the sender
    void RiprendiTimer(); // the editor closed
    const MessaggioStazione& Mostrato() const { return mostrato_; }
    QPlainTextEdit* MessaggioRicevuto() const { return testo_; }
    QPushButton* MsgButton() const { return risposta_; }
    QPushButton* IconeMsgTerminali() const { return icona_; }
    QLabel* LabelMsgTerminali() const { return conta_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmMsgTerminali();
    void MostraMessaggio(const MessaggioStazione& m);
    static frmMsgTerminali* istanza_;
    MessaggioStazione mostrato_;
    QLabel* conta_ = nullptr;
    QPushButton *icona_ = nullptr, *risposta_ = nullptr;
};

} // namespace links
