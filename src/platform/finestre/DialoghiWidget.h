#pragma once
// The dialogs the operator sees: message boxes, yes/no questions, text prompts.
#include "platform/Dialogs.h"

#include <QPointer>

class QWidget;

namespace platform {

class DialoghiWidget : public Dialoghi {
public:
    void Messaggio(const QString& testo, const QString& titolo = {},
                   IconaMessaggio i = IconaMessaggio::Informazione) override;
    bool Conferma(const QString& testo, const QString& titolo = {}) override;
    std::optional<QString> Input(const QString& prompt, const QString& titolo = {},
                                 const QString& predefinito = {}) override;
    void Beep() override;
};

// While one lives, the boxes answer `finestra`: they belong to it and stand over it, wherever the
// window the operator last activated is (a window asks, its box comes up on it).
class ProprietarioDialoghi {
public:
    explicit ProprietarioDialoghi(QWidget* finestra);
    ~ProprietarioDialoghi();
    ProprietarioDialoghi(const ProprietarioDialoghi&) = delete;
    ProprietarioDialoghi& operator=(const ProprietarioDialoghi&) = delete;

private:
    QPointer<QWidget> prima_;
};

} // namespace platform
