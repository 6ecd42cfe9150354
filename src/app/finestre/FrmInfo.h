#pragma once
// The information window: the program's release, the date of the program file
// and the product name.
#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;

namespace app {

class FrmInfo : public QWidget {
    Q_OBJECT
public:
    explicit FrmInfo(QWidget* parent = nullptr);
    ~FrmInfo() override;
    static FrmInfo* Istanza();
    // mnuinfo: the main window is disabled while it is open.
    static void Mostra();

    // "Rel. " major.minor.revision of the program's version.
    static QString TestoVersione();
    // The date of the program file in the long date format; empty when it cannot be read.
    static QString TestoDataProgramma();

    QLabel* Pannello(int i) const; // 0 date, 1 release
    QLabel* Label1() const { return label1_; }
    QPushButton* ChiudiButton() const { return chiudi_; }
    void ClickChiudi(); // enables the main window and unloads

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void RefreshLingua();

    static FrmInfo* istanza_;
    QLabel* pannello_[2] = {};
    QLabel* label1_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

} // namespace app
