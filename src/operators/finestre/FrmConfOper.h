/*
 * One reusable window that keeps the code to delete apart from the text it displays, so the
 * deletion does not depend on parsing the line or on the list's current selection.
 */
#pragma once
// Confirms the deletion of the operator of a list line.
#include <QWidget>

class QLabel;
class QPushButton;

namespace operators {

class FrmConfOper : public QWidget {
    Q_OBJECT
public:
    ~FrmConfOper() override;
    static FrmConfOper* Istanza();
    static FrmConfOper* Mostra(const QString& codice, const QString& riga);

    QLabel* LabelMessaggio() const { return messaggio_; }
    QLabel* LabelCosa() const { return cosa_; }
    void ClickContinua();
    void ClickAnnulla();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConfOper();
    static FrmConfOper* istanza_;
    QLabel *messaggio_ = nullptr, *cosa_ = nullptr;
    QPushButton *continua_ = nullptr, *annulla_ = nullptr;
    // Set by Mostra, read by ClickContinua; the labels hold display text only.
    QString codice_;
};

} // namespace operators
