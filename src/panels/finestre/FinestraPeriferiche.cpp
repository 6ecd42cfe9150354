/*
 * Common behaviour of the panel settings windows: a window disables its opener when constructed
 * and gives the input back in closeEvent, calling Riattivata if the opener is of the same family.
 * Closing also schedules deletion, so a window is built anew for its next use. The helpers supply
 * translated texts and the sensor type pictures and lists.
 */
#include "panels/finestre/FinestraPeriferiche.h"

#include "core/VistaPrincipale.h"
#include "core/finestre/Finestre.h"
#include "maps/ServiziMappe.h"
#include "panels/RecordPeriferica.h"
#include "panels/SchedePeriferiche.h"
#include "platform/LanguageTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace panels {

ServiziFinestrePeriferiche ServiziFinestrePer;

void RiattivaPrincipalePer() {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) {
        v->AbilitaFinestra(true);
        v->DaiFuoco();
    }
}

QString TestoPer(int numero) {
    return platform::TestiLingua::Istanza().Testo(numero);
}

void MostraImmagineTipo(QLabel* immagine, int tipo) {
    const QImage img = maps::ImmagineSensore(tipo);
    // Two pixels come off for the box frame: a 32 x 32 label gets a picture of at most 30 x 30. A
    // null image clears the old picture.
    immagine->setPixmap(img.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(img.scaled(immagine->size() - QSize(2, 2),
                                                            Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QLabel* CreaImmagineTipo(QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("ImgSens"));
    l->setFixedSize(32, 32);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void RiempiTipiIcona(QComboBox* lista, int scelto) {
    lista->clear();
    lista->addItem(QStringLiteral("Default"));
    for (int t = 0; t <= MaxTipoSensore; ++t)
        lista->addItem(DescrTipoSensore(t));
    // With 63 types the list has 64 entries, so 70 selects entry 63 and -1 selects "Default".
    lista->setCurrentIndex(qBound(0, scelto, lista->count() - 1));
}

FinestraPeriferiche::FinestraPeriferiche(const char* nome, QWidget* chiamante)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), chiamante_(chiamante) {
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    installEventFilter(this);
    if (chiamante) chiamante->setEnabled(false);
}

// Clearing chiamante_ before close() keeps closeEvent from enabling the opener while the next
// window still needs it disabled.
void FinestraPeriferiche::PassaChiamante(FinestraPeriferiche* prossima) {
    prossima->chiamante_ = chiamante_;
    chiamante_ = nullptr;
    close();
}

void FinestraPeriferiche::MostraFinestra() {
    const QFont font(platform::TestiLingua::Istanza().Font1());
    setFont(font);
    for (QWidget* figlio : findChildren<QWidget*>())
        figlio->setFont(font);
    // Sized after the fonts are set, since text widths depend on them, and before centring.
    adjustSize();
    core::CentraForm(this);
    show();
    raise();
    activateWindow();
}

void FinestraPeriferiche::closeEvent(QCloseEvent* e) {
    if (chiamante_) {
        chiamante_->setEnabled(true);
        if (auto* f = qobject_cast<FinestraPeriferiche*>(chiamante_.data())) {
            f->Riattivata();
            f->activateWindow();
        } else {
            chiamante_->activateWindow();
        }
        chiamante_ = nullptr;
    }
    e->accept();
}

// Key presses a child leaves unhandled travel up to the window and reach this filter.
bool FinestraPeriferiche::eventFilter(QObject* o, QEvent* e) {
    if (o == this && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace panels
