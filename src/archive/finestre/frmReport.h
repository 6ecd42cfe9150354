#pragma once
// One written report: its headings, its text (read only) and its printout on channel 3.
#include "archive/Verbali.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace archive {

class frmReport : public QWidget {
    Q_OBJECT
public:
    explicit frmReport(const TestiReport& testi, QWidget* parent = nullptr);
    void ClickStampa();
    void ClickChiudi();

signals:
    void Chiuso();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TestiReport testi_;
    QLabel *label1_, *label2_, *label3_;
    QPlainTextEdit* verbale_;
    QPushButton *stampa_, *chiudi_;
};

} // namespace archive
