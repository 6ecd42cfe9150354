#pragma once
// The acknowledgement window: one waiting alarm at a time with the sensor's instructions, the
// acknowledge button, the pending light that cycles through the others, and the automatic
// acknowledgement checked every 8 s. It has no close box: it goes only by an acknowledgement;
// if the system closes it anyway, the alarm goes back on CodaAck. It never takes the focus: an
// alarm must not steal the keyboard from the window the operator is typing in.
// After an acknowledgement the next waiting alarm comes up in the same window, which stays mapped
// where it is; it closes when none waits. For GuardiaAckMs after the alarm on show changed the
// acknowledge button is disabled (a click then was aimed at the alarm before), and a timer
// enables it again.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Timer;
}

namespace events {

class frmAck : public QWidget {
    Q_OBJECT
public:
    explicit frmAck(QWidget* parent = nullptr);
    ~frmAck() override;
    static frmAck* Aperta();
    // The main Tick's case: made and shown with the first waiting record; false when none waits.
    static bool Mostra();

    void RefreshLingua();
    void MostraRecord();   // the texts of the record on show
    void MostraLed(int n); // 0 hides the light
    // The code's picture of the general icon set, else its group code's; neither keeps the one shown.
    void SetIconeAck(int codice);
    int IconaMostrata() const { return icona_; } // -1 none yet

    // Handlers, public so tests drive them as the operator would.
    void ClickAck();
    void ClickIconeAck();
    void ClickVerbale();
    void ClickSalvaVerbale(); // refuses an empty report, saying so
    void ClickFineVerbale();
    void TickHiTime1();
    void FineGuardia(); // the guard's timer: the button takes clicks again once the guard is over

    QLabel* Label(int n) const; // 1..4
    QPushButton* AckCommand() const { return ackCommand_; }
    QPushButton* IconeAck() const { return iconeAck_; }
    platform::Timer& HiTime1() { return *hiTime1_; }
    platform::Timer& TimerGuardia() { return *guardia_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Adatta(); // the height the texts need
    void Chiudi(int codice);
    void NuovoRecord();     // the record on show changed: its texts, the guard started
    void AggiornaBottoni(); // AckCommand takes clicks only outside the guard and a report

    static frmAck* istanza_;
    QLabel* image1_ = nullptr;
    QLabel* label_[5] = {};
    QPushButton* ackCommand_ = nullptr;
    QPushButton* verbaleButton_ = nullptr;
    QPushButton* iconeAck_ = nullptr;
    QPlainTextEdit* verbale_ = nullptr;
    QPushButton* salvaVerbale_ = nullptr;
    QLabel* vuoto_ = nullptr; // why an empty report was not saved
    QPushButton* annullaVerbale_ = nullptr;
    platform::Timer* hiTime1_ = nullptr;
    platform::Timer* guardia_ = nullptr;
    bool riconosciuto_ = false;
    int icona_ = -1;
};

} // namespace events
