/*
 * Shows one written report and prints it on request. The constructor copies the texts into the
 * window, so printing later uses that copy and not the caller's object. Both buttons end in
 * ClickChiudi, which announces the closing and then closes; the widget deletes itself after that.
 */
#include "archive/finestre/frmReport.h"

#include "core/finestre/Finestre.h"
#include "platform/LanguageTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace archive {

frmReport::frmReport(const TestiReport& testi, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), testi_(testi) {
    setObjectName(QStringLiteral("frmReport"));
    // Closing deletes the widget, so whoever holds a pointer to it must drop it or hold it weakly.
    setAttribute(Qt::WA_DeleteOnClose);
    const platform::TestiLingua& l = platform::TestiLingua::Istanza();
    setFont(QFont(l.Font1()));
    label1_ = new QLabel(testi.Label1, this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(testi.Label2, this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(testi.Label3, this);
    label3_->setObjectName(QStringLiteral("Label3"));
    verbale_ = new QPlainTextEdit(testi.Verbale, this);
    verbale_->setObjectName(QStringLiteral("Verbale"));
    verbale_->setReadOnly(true);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the text widget itself
    // would miss the clicks.
    verbale_->viewport()->installEventFilter(this);
    stampa_ = new QPushButton(l.Testo(565), this);
    stampa_->setObjectName(QStringLiteral("StampaButton"));
    chiudi_ = new QPushButton(l.Testo(119), this);
    chiudi_->setObjectName(QStringLiteral("ChiudiButton"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(stampa_);
    pulsanti->addWidget(chiudi_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label3_);
    layout->addWidget(label1_);
    layout->addWidget(label2_);
    layout->addWidget(verbale_, 1);
    layout->addLayout(pulsanti);
    connect(stampa_, &QPushButton::clicked, this, [this] { ClickStampa(); });
    connect(chiudi_, &QPushButton::clicked, this, [this] { ClickChiudi(); });
    resize(560, 400);
    core::CentraForm(this);
}

bool frmReport::eventFilter(QObject* o, QEvent* e) {
    // The text is only read: a click sends the focus to the close button.
    if (o == verbale_->viewport() && e->type() == QEvent::MouseButtonPress) chiudi_->setFocus();
    // The press is passed on after the focus has moved, so the text widget still handles it.
    return QWidget::eventFilter(o, e);
}

void frmReport::ClickStampa() {
    // Prints from the stored copy while the window still exists; the window then closes without
    // waiting for another click.
    StampaVerbale(testi_);
    ClickChiudi();
}

void frmReport::ClickChiudi() {
    // Emitted before close(), while the window is still open. A direct close() would not emit
    // Chiuso.
    emit Chiuso();
    close();
}

} // namespace archive
