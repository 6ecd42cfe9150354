#pragma once
// What the message editor and the message reader share: the other station's name in bold beside
// the time, the message box under them, a row of buttons ending with the close button, the caption
// and the close text in the language font, and a timer that brings the window up again. Each
// window gives its names, its buttons and what its timer does.
#include <QWidget>

#include <initializer_list>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace links {

class FinestraMessaggio : public QWidget {
    Q_OBJECT
protected:
    // The window `nome`, its message box `nomeTesto` (read only for a received message), its timer
    // ticking every `intervalloMs` once started.
    FinestraMessaggio(const char* nome, const char* nomeTesto, bool soloLettura, int intervalloMs);
    // Names, time and message box from the top, then the buttons: `sinistra` at the left edge,
    // `comando` at the right before the close button `nomeChiudi` (made here).
    void Disponi(std::initializer_list<QWidget*> sinistra, QPushButton* comando, const char* nomeChiudi);
    // The caption, the close button's text, the language font and the name in bold.
    void TestiMessaggio();
    // Centred, shown on top, its timer started.
    void Presenta();

    QLabel *label1_ = nullptr, *label2_ = nullptr;
    QPlainTextEdit* testo_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace links
