#pragma once
// The multiple-panel command window: a command, the panels in the state it applies to, and the
// send, cancel and close buttons. Hidden, not unloaded, between uses.
#include "commands/Multipli.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace commands {

class FrmMultipli : public QWidget, public VistaMultipli {
    Q_OBJECT
public:
    FrmMultipli();
    ~FrmMultipli() override;
    static FrmMultipli& Istanza(); // made on first use
    static FrmMultipli* Aperta();  // nullptr while not made
    void Carica();                 // prepare and reset; the caller shows it

    QListWidget* ListaSchede() const { return lista_; }
    QPushButton* Comando(int i) const { return comandi_[size_t(i)]; } // nullptr for 4 and 5
    QPushButton* Invia() const { return invia_; }
    QPushButton* Annulla() const { return annulla_; }
    void ClickComando(int i);
    void ClickInvia();
    void ClickAnnulla();
    void Nascondi() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ApplicaStato();
    static FrmMultipli* istanza_;
    QGroupBox* frmschede_ = nullptr;
    QListWidget* lista_ = nullptr;
    std::array<QPushButton*, NumPulsantiMultipli> comandi_{};
    QPushButton* invia_ = nullptr;
    QPushButton* annulla_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

} // namespace commands
