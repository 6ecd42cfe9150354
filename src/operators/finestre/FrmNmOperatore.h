#pragma once
// The code of a new operator; Continue opens the settings window on it.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace operators {

class FrmNmOperatore : public QWidget {
    Q_OBJECT
public:
    ~FrmNmOperatore() override;
    static FrmNmOperatore* Istanza();
    static FrmNmOperatore* Mostra();

    QLineEdit* NmOperatore() const { return codice_; }
    void ClickContinua();
    void ClickAnnulla();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmNmOperatore();
    static FrmNmOperatore* istanza_;
    QGroupBox* cornice_ = nullptr;
    QLineEdit* codice_ = nullptr;
    QLabel* motivo_ = nullptr; // why the code was refused
    QPushButton *continua_ = nullptr, *annulla_ = nullptr;
    bool continuato_ = false;
};

} // namespace operators
