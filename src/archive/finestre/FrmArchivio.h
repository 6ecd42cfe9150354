#pragma once
// The archive search window: date and time ranges, one panel or sector, event codes and
// operators, each with its all-entries box; the result is listed (FrmElenco) or printed.
#include "archive/RicercaArchivio.h"

#include "archive/finestre/FinestraRicerca.h"

class QGroupBox;
class QRadioButton;

namespace archive {

class FrmArchivio : public FinestraRicerca {
    Q_OBJECT
public:
    explicit FrmArchivio(QWidget* parent = nullptr);
    void CambiaArchivio(const QString& file);
    CriteriArchivio Criteri() const;
    void ClickRicerca() override;
    void ClickSelectArchivio() override;

    QCheckBox *EvTutti, *OpTutti;
    QListWidget *LEventi, *LOperatori;
    QRadioButton *Stampa, *Video; // Tipo(0), Tipo(1)

protected:
    bool CriteriValidi() const override; // VerificaCriteri

private:
    void RefreshLingua();
    void Riempi();

    QGroupBox *frmEventi_, *frmOperatori_;
};

} // namespace archive
