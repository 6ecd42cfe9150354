#pragma once
// The camera panel: one icon per enabled channel of every usable server (this station's and a
// linked station's); a double-click opens the channel when the operator may view it.
#include "actuators/finestre/FrmPannelloIcone.h"

namespace actuators {

class FrmPannelloTelecamere : public FrmPannelloIcone {
public:
    ~FrmPannelloTelecamere() override;
    static FrmPannelloTelecamere* Istanza();
    static FrmPannelloTelecamere* Mostra();

    void ClickIcona(int icona) override;
    void DoppioClickIcona(int icona) override;
    QLabel* CurrentTelecamere() const { return corrente_; }
    bool Permessa(int icona) const; // the icon shows the channel may be viewed

private:
    FrmPannelloTelecamere();
    void Carica();
    QString Descrizione(int icona) const override;

    static FrmPannelloTelecamere* istanza_;
    QVector<bool> permesse_{false};
};

} // namespace actuators
