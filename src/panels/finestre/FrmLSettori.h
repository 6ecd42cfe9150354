#pragma once
// The sectors of the edited panel; opens the settings of the chosen one.
#include "panels/finestre/FinestraPeriferiche.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace panels {

class FrmLSettori : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~FrmLSettori() override;
    static FrmLSettori* Istanza();
    static FrmLSettori* Mostra(QWidget* chiamante);
    QListWidget* ListaSettori() const { return lista_; }
    void LoadLT();
    void Riattivata() override { LoadLT(); }
    void ClickApri();

private:
    explicit FrmLSettori(QWidget* chiamante);
    static FrmLSettori* istanza_;
    QGroupBox* cornice_ = nullptr;
    QListWidget* lista_ = nullptr;
    QPushButton *apri_ = nullptr, *chiudi_ = nullptr;
};

} // namespace panels
