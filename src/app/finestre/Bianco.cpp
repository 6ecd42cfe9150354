#include "app/finestre/Bianco.h"

#include "app/finestre/frmbase.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/TestiSemplici.h"

namespace app {

using namespace core;

Bianco* Bianco::istanza_ = nullptr;

Bianco::Bianco(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {
    istanza_ = this;
    core::InstallaTestiSemplici(); // before any window shows a stored text
    setObjectName(QStringLiteral("Bianco"));
    QPalette nero = palette();
    nero.setColor(QPalette::Window, Qt::black);
    setPalette(nero);
    setAutoFillBackground(true);
    core::SfondoSchermo(this);
}

Bianco::~Bianco() {
    if (istanza_ == this) istanza_ = nullptr;
    delete principale_;
}

Bianco* Bianco::Istanza() {
    return istanza_;
}

void Bianco::Carica() {
    core::MostraMassimizzata(this);
    setEnabled(false);
    // The main window is a window of its own: disabling the backdrop must not disable it.
    if (!principale_) principale_ = new frmbase(true);
    if (ProgrammaTerminato) return; // the start-up ended the program
    core::MostraMassimizzata(principale_);
    principale_->DaiFuoco();
}

} // namespace app
