#pragma once
// The progress window: a caption and the gauge Status, placed over the bottom of
// the main window while a long operation runs.
#include <QRect>
#include <QWidget>

class QProgressBar;

namespace app {

class frmstatus : public QWidget {
    Q_OBJECT
public:
    explicit frmstatus(QWidget* parent = nullptr);
    ~frmstatus() override;
    static frmstatus& Istanza(); // made on first use

    QProgressBar* Status() const { return status_; }

    struct Dimensioni {
        QRect Finestra;          // pixels
        int LarghezzaStatus = 0; // gauge width
    };
    // Height y(700) at the bottom of the main window, its left and width; gauge x(500) narrower.
    static Dimensioni CalcolaInitDim();
    void InitDim();

private:
    void RefreshLingua();

    static frmstatus* istanza_;
    QProgressBar* status_ = nullptr;
};

} // namespace app
