#pragma once
// The five auxiliary inputs of the edited panel: each answers a remote command or works as a
// zone (configured in frmImpAux).
#include "panels/finestre/FinestraPeriferiche.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace panels {

class Ausiliari : public FinestraPeriferiche {
    Q_OBJECT
public:
    ~Ausiliari() override;
    static Ausiliari* Istanza();
    static Ausiliari* Mostra(QWidget* chiamante);
    QCheckBox* Risposta(int k) const { return risposta_[k]; }
    QCheckBox* ComeZona(int k) const { return comeZona_[k]; }
    QComboBox* ComboTelec(int k) const { return telec_[k]; }
    QPushButton* ComeZonaButton(int k) const { return configura_[k]; }
    void ClickConfigura(int k);
    void ClickRegistra();

private:
    explicit Ausiliari(QWidget* chiamante);
    void Escludi(int k, bool daRisposta);
    static Ausiliari* istanza_;
    std::array<QCheckBox*, 6> risposta_{}, comeZona_{};
    std::array<QComboBox*, 6> telec_{};
    std::array<QPushButton*, 6> configura_{};
};

} // namespace panels
