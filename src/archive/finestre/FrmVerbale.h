#pragma once
// The report search window: date and time ranges and one panel; the result is listed by
// FrmElenco in its report mode.
#include "archive/Verbali.h"

#include "archive/finestre/FinestraRicerca.h"

namespace archive {

class FrmVerbale : public FinestraRicerca {
    Q_OBJECT
public:
    explicit FrmVerbale(QWidget* parent = nullptr);
    void CambiaArchivio(const QString& file);
    CriteriVerbali Criteri() const;
    void ClickRicerca() override;
    void ClickSelectArchivio() override;

protected:
    bool CriteriValidi() const override; // IsRicercaVerbaliValida

private:
    void RefreshLingua();
};

} // namespace archive
