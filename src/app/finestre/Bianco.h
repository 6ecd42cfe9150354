#pragma once
// The backdrop: the program's first window, black, maximised and borderless, behind
// everything. On load it disables itself and shows the main window.
#include <QWidget>

namespace app {

class frmbase;

class Bianco : public QWidget {
    Q_OBJECT
public:
    explicit Bianco(QWidget* parent = nullptr);
    ~Bianco() override;
    static Bianco* Istanza(); // nullptr when not made

    // Shows the backdrop, then the main window (which runs the start-up) with the focus.
    void Carica();
    frmbase* Principale() const { return principale_; }

private:
    static Bianco* istanza_;
    frmbase* principale_ = nullptr;
};

} // namespace app
