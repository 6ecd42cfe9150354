#pragma once
// The short-lived message box of the event consumer: an icon and two lines,
// closed on the second tick of Timer1 after its first line last changed.
#include "core/VistaMessaggio.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {
class Timer;
}

namespace app {

class frmMsg : public QWidget {
    Q_OBJECT
public:
    static constexpr int IntervalloTimer1 = 1500;

    explicit frmMsg(QWidget* parent = nullptr);
    ~frmMsg() override;
    // The one message box, made (and loaded) on first use.
    static frmMsg& Istanza();
    static frmMsg* Aperta(); // nullptr while not loaded

    void SetLabel1(const QString& testo); // every change restarts the countdown
    void SetLabel2(const QString& testo);
    QString Label1() const;
    QString Label2() const;
    void SetIconeAck(int codiceEvento); // the event's state icon from the icon store
    void TogliIcona();                  // no icon: a message that is not an event's
    QLabel* Image1() const { return image1_; }
    int IconaMostrata() const { return icona_; } // index in the general icon set, -1: none yet
    int Conteggio() const { return conteggio_; }
    platform::Timer& Timer1() { return *timer1_; }
    void TickTimer1(); // the handler of Timer1
    // Shows the box without taking the input: where the platform activates it all the same, the
    // activation goes back at once to the window the operator was using.
    void MostraSenzaFuoco();

    // The icon of an event code: its own icon index or, when negative, that of its group
    // event; -1 when the code is out of range or neither has one (the icon stays).
    static int IndiceIconaAck(int codiceEvento);

protected:
    bool event(QEvent* e) override;

private:
    void RefreshLingua();

    static frmMsg* istanza_;
    QLabel* image1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    platform::Timer* timer1_ = nullptr;
    int conteggio_ = 0;
    int icona_ = -1;
    QPointer<QWidget> operatore_; // the window active when the box came up
};

// frmMsg as the logic's message view (the main window installs it).
core::VistaMessaggio& VistaFrmMsg();

} // namespace app
