#pragma once
// The output list of the panel being set up: its outputs, or its transmission devices when the
// panel settings window opened it for them. A double click or the open button edits one.
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace commands {

class FrmLRele : public panels::FinestraPeriferiche {
    Q_OBJECT
public:
    static FrmLRele* Mostra(QWidget* chiamante);
    static FrmLRele* Istanza();
    ~FrmLRele() override;

    void RefreshLingua();
    void LoadLT();
    void ClickApri();
    QListWidget* ListaReles() const { return lista_; }
    QPushButton* ApriReleButton() const { return apri_; }
    void Riattivata() override; // the settings window closed: the list again

private:
    explicit FrmLRele(QWidget* chiamante);

    static FrmLRele* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

// The telecommand list of the panel being set up.
class FrmLTelecom : public panels::FinestraPeriferiche {
    Q_OBJECT
public:
    static FrmLTelecom* Mostra(QWidget* chiamante);
    static FrmLTelecom* Istanza();
    ~FrmLTelecom() override;

    void RefreshLingua();
    void LoadLT();
    void ClickApri();
    QListWidget* ListaTelecoms() const { return lista_; }
    QPushButton* ApriTelecomButton() const { return apri_; }
    void Riattivata() override;

private:
    explicit FrmLTelecom(QWidget* chiamante);

    static FrmLTelecom* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace commands
