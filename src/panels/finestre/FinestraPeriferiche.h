#pragma once
// What the panel settings windows share: each is a top-level window without title bar buttons,
// centred, in the language font, closed by Esc as by its own close button. The window that
// opens another is disabled until that one closes; a window that hands its place to the next one
// of its chain (a number prompt opening its editor) passes its opener on.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

namespace panels {

QString TestoPer(int numero);

// The picture of sensor type `tipo` (none outside 0..62) in a picture box beside a type list.
void MostraImmagineTipo(QLabel* immagine, int tipo);
QLabel* CreaImmagineTipo(QWidget* padre); // a 32 x 32 picture box named ImgSens
// The map icon list of a device or macro: "Default", then the names of the sensor types, entry k
// standing for sensor type k - 1; entry `scelto` (bounded to the list) is selected.
void RiempiTipiIcona(QComboBox* lista, int scelto);

class FinestraPeriferiche : public QWidget {
    Q_OBJECT
public:
    FinestraPeriferiche(const char* nome, QWidget* chiamante);
    QWidget* Chiamante() const { return chiamante_; }
    // The opener goes to `prossima`, which gives it back when it closes; this window then closes.
    void PassaChiamante(FinestraPeriferiche* prossima);
    // A window this one opened closed and gave the input back.
    virtual void Riattivata() {}

protected:
    void MostraFinestra(); // font, size, centring, shown in front
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> chiamante_;
};

// What the shell lends these windows: the confirmation window (actions 1 delete a panel, 9 print
// its data sheet), the main window's active flag and the file picker for the picture of the
// sensor type at a position of the sensor-type window. Unset, nothing is asked and nothing changes.
struct ServiziFinestrePeriferiche {
    std::function<void(int azione, const QString& messaggio, const QString& cosa, QWidget* chiamante)>
        ChiediConferma;
    std::function<void(bool attiva)> PrincipaleAttiva;
    std::function<void(int posizione)> ScegliImmagineTipo;
    // The output windows of the panel being edited (ReleDaTrasmDevice, ReleDaVendrasol and
    // ReleDaAttuazione set): 0 the output list, 1 the telecommand list, 2 the settings of the
    // actuation element ElementoInModifica / NumSensoreCorrente.
    std::function<void(int finestra, QWidget* chiamante)> MostraUscite;
};
extern ServiziFinestrePeriferiche ServiziFinestrePer;

// The main window enabled again and focused (windows opened from the menus).
void RiattivaPrincipalePer();

} // namespace panels
