#pragma once
// The windows the operator opens from the menus, and the windows those open, belong to the main
// window: each is shown transient for the window it was opened from (the active settings window,
// else the main window), so a click on the main window never buries it behind. Where each window
// goes on the screen is still its own rule. Event windows (on top of everything by themselves), the
// backdrop, menus and tooltips are left as they are, and so is any window while the main window is
// not on show.
//
// A window that takes the main window's input as it opens (the settings lists, the archive
// search, the login window ...) holds it, with the windows opened from it, until the main window
// is enabled again: they are transient for the main window itself, never for a window that may
// hide, and they come forward over the main window and the maps each time one of those is clicked,
// brought forward or shown, with or without a window manager. A click on the main window while it
// is held gives the input to the window that holds it.
//
// The windows that watch the alarms (the reception window, the camera viewers) stay above the
// main window, and above a main map shown over its area, under the windows that hold the main
// window's input: they come forward each time the main window or that map is clicked, brought
// forward or shown. Another map brought forward by the operator may cover them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace app {

// Brings `w` forward with the windows opened from it (transient for it), which stay above it.
void PortaDavantiConLeSue(QWidget* w);

class ProprietarioFinestre : public QObject {
public:
    explicit ProprietarioFinestre(QWidget* principale); // installed on the application, owned by it
    ~ProprietarioFinestre() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The windows on show that hold the main window's input, the lowest first.
    QList<QWidget*> Trattenenti() const;
    // Brings them forward and gives the input to the topmost that takes it; false when none is on show.
    bool DaiInputTrattenenti();
    // A window that watches the alarms.
    static bool Sorveglia(const QWidget* w);

private:
    bool Candidata(const QWidget* w) const; // a plain window or dialog of the station's
    bool Trattiene(const QWidget* w) const; // a window that can hold the main window's input
    bool Sotto(const QWidget* w) const;     // the main window or a map: held windows go above it
    // The main window and the main map over its area: the windows that watch the alarms go above it.
    bool SottoSorveglianza(const QWidget* w) const;
    void Mostrata(QWidget* w);
    void Nascosta(QWidget* w);
    void Liberata();
    void AbilitazionePrincipale();
    void RialzaTrattenenti(const QVector<QWidget*>& mosse);
    QWidget* principale_;
    QList<QPointer<QWidget>> trattenenti_;
    QPointer<QWidget> appenaMostrata_; // shown in this turn of the event loop, main window enabled
    bool appenaDisabilitata_ = false;  // the main window lost its input in this turn
    bool appenaNascosta_ = false;      // a window that held it hid in this turn
};

} // namespace app
