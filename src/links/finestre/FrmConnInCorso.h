#pragma once
// The connecting banner: it covers the main window's serial-lines panel while a station
// connection sequence runs and shows its step. Closing it leaves the sequence running.
#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace links {

class FrmConnInCorso : public QWidget {
    Q_OBJECT
public:
    ~FrmConnInCorso() override;
    static FrmConnInCorso* Mostra();
    static FrmConnInCorso* Aperta();
    static void Chiudi();
    // Where the banner goes (the shell gives the serial-lines panel, in screen coordinates).
    static void ImpostaPosizione(std::function<QRect()> posizione);

    void SetTesto(const QString& testo);
    QLabel* Lbl() const { return lbl_; }
    void HiTime1(); // the banner placed again and, while it is shown, given the focus

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConnInCorso();
    static FrmConnInCorso* istanza_;
    QLabel* lbl_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace links
