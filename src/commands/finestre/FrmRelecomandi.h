#pragma once
// The output and element command window: the list chosen by TipoFinestraComando on the panel of
// the window below, and the buttons that command every selected entry.
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace commands {

class FrmRelecomandi : public QWidget {
    Q_OBJECT
public:
    FrmRelecomandi();
    ~FrmRelecomandi() override;
    static FrmRelecomandi* Istanza();
    static FrmRelecomandi* Mostra(); // on TipoFinestraComando
    // The window of command codes 18, 28, 113, 114 and 117 (the list kind); nullptr, and nothing
    // shown, for any other code.
    static FrmRelecomandi* Apri(int codice);

    QListWidget* Lista() const { return lista_; }
    QPushButton* Comando(int i) const { return comandi_[size_t(i)]; } // ComandoButton(0)..(3)
    QLabel* Titolo() const { return lblLista_; }
    void ClickComando(int i);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static FrmRelecomandi* istanza_;
    int idxPeriferica_ = 0;
    QLabel* panel_ = nullptr;
    QLabel* lblLista_ = nullptr;
    QListWidget* lista_ = nullptr;
    std::array<QPushButton*, 4> comandi_{};
    QPushButton* chiudi_ = nullptr;
};

} // namespace commands
