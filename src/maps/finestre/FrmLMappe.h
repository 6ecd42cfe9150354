#pragma once
// The map list: this station's maps by description; a new one, open one's setup, delete one
// (after the confirmation window). A station without maps has them generated first.
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace maps {

class FrmLMappe : public QWidget {
    Q_OBJECT
public:
    ~FrmLMappe() override;
    static FrmLMappe* Istanza();
    static FrmLMappe* Mostra();

    void LoadLR();
    void ClickNuova();
    void ClickApri();
    void ClickCancella();
    void ClickChiudi();
    void ConfermaCancellazione(); // the confirmation window's Continue
    QListWidget* ListaMappe() const { return lista_; }
    int IndiceSelezionato() const; // the current entry's map in TabMappe, 0 none

private:
    FrmLMappe();
    static FrmLMappe* istanza_;
    int daCancellare_ = 0; // IdMappa waiting for the confirmation
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *nuova_ = nullptr, *apri_ = nullptr, *cancella_ = nullptr, *chiudi_ = nullptr;
};

} // namespace maps
