#pragma once
// What the settings windows of one actuator point share: the top panel with the point's heading
// and the save and close buttons, tab 0 (settings) starting with the description of at most 30
// characters and the enabled flag, tab 1 (automatic actions) with the undo flag and the shared
// trigger editor, and the way back to the list window, which is enabled (and refilled after a
// save or a close) whichever way the window goes.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace commands {
class SchedaAutomatici;
}

namespace actuators {

class FrmImpAttuatore : public QWidget {
    Q_OBJECT
public:
    virtual void ClickRegistra() = 0;
    void ClickChiudi();

    QLineEdit* Descrizione() const { return descrizione_; }
    QCheckBox* Abilitato() const { return abilitato_; }
    QCheckBox* DisAuto() const { return disAuto_; }
    QTabWidget* SSTab1() const { return tab_; }
    commands::SchedaAutomatici* Automatici() const { return automatici_; }

protected:
    // The object names of the window, its top panel and its two buttons.
    struct Nomi {
        const char* Finestra;
        const char* Pannello;
        const char* Registra;
        const char* Chiudi;
    };
    explicit FrmImpAttuatore(const Nomi& nomi, bool camera = false);

    // Fills the window from its point (captions first), then shows it centred and in front.
    void Apri();
    virtual void Carica() = 0;
    // Tab 0's layout, for the window's own fields after the enabled flag.
    QVBoxLayout* LayoutImpostazioni() const { return impostazioni_; }
    // The shared captions (title text `titolo`) and the language font.
    void Didascalie(int titolo);
    void Intestazione(const QString& testo);
    // The list window enabled again and, with `ricarica`, refilled.
    virtual void RiattivaLista(bool ricarica) = 0;
    void TornaAllaLista();

private:
    QLabel* intestazione_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QVBoxLayout* impostazioni_ = nullptr;
    QGroupBox* cornice_ = nullptr;
    QLineEdit* descrizione_ = nullptr;
    QCheckBox *abilitato_ = nullptr, *disAuto_ = nullptr;
    commands::SchedaAutomatici* automatici_ = nullptr;
    QPushButton *registra_ = nullptr, *chiudi_ = nullptr;
};

} // namespace actuators
