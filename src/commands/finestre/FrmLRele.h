#pragma once
// The output list of the panel being set up: its outputs, or its transmission devices when the
// panel settings window opened it for them. A double click or the open button edits one.
#include "core/finestre/FinestraUnica.h"
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace commands {

class FrmLRele : public panels::FinestraPeriferiche, public core::FinestraUnica<FrmLRele> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmLRele>;

public:
    static FrmLRele* Mostra(QWidget* chiamante);
    ~FrmLRele() override;

    void RefreshLingua();
    void LoadLT();
    void ClickApri();
    QListWidget* ListaReles() const { return lista_; }
    QPushButton* ApriReleButton() const { return apri_; }
    void Riattivata() override; // the settings window closed: the list again

private:
    explicit FrmLRele(QWidget* chiamante);

    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

// The telecommand list of the panel being set up.
class FrmLTelecom : public panels::FinestraPeriferiche, public core::FinestraUnica<FrmLTelecom> {
    Q_OBJECT
    friend class core::FinestraUnica<FrmLTelecom>;

public:
    static FrmLTelecom* Mostra(QWidget* chiamante);

    void RefreshLingua();
    void LoadLT();
    void ClickApri();
    QListWidget* ListaTelecoms() const { return lista_; }
    QPushButton* ApriTelecomButton() const { return apri_; }
    void Riattivata() override;

private:
    explicit FrmLTelecom(QWidget* chiamante);

    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace commands
