#pragma once
// The confirmation window: a question, the object it is about, Continue and Cancel. What each
// button does for the action AzioneConferma is EseguiAzioneConferma (Avvio).
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace app {

class FrmConferma : public QWidget {
    Q_OBJECT
public:
    ~FrmConferma() override;
    static FrmConferma* Istanza(); // nullptr while not shown

    // Sets AzioneConferma, the question (LabelMessaggio) and the object (LabelCosa), disables the
    // calling window and shows the window modeless. `chiamante` may be nullptr (nothing disabled).
    static FrmConferma* Mostra(int azione, const QString& messaggio, const QString& cosa, QWidget* chiamante);

    QLabel* LabelMessaggio() const { return labelMessaggio_; }
    QLabel* LabelCosa() const { return labelCosa_; }
    QPushButton* ContinuaButton() const { return continua_; }
    QPushButton* AnnullaButton() const { return annulla_; }
    QWidget* Chiamante() const { return chiamante_; }

    void ClickContinua();
    void ClickAnnulla();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmConferma();
    void RefreshLingua();
    void CentraSuPrincipale();
    void Esegui(bool continua);

    static FrmConferma* istanza_;
    QLabel* labelMessaggio_ = nullptr;
    QLabel* labelCosa_ = nullptr;
    QPushButton* continua_ = nullptr;
    QPushButton* annulla_ = nullptr;
    QPointer<QWidget> chiamante_;
    bool chiusa_ = false; // a button ran: closing does nothing more
};

} // namespace app
