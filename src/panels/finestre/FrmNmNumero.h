#pragma once
// The new-number prompts of the panel settings windows: a new sensor (of the panel or of an
// analog module), a new element of a zone, a new element of an actuation, and a zone. Each checks
// the number against the type's limits and the entries present, makes the entry free in PerEdit
// and opens its editor, or stays open with a beep.
#include "panels/finestre/FinestraPeriferiche.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace panels {

class FrmNmNumero : public FinestraPeriferiche {
    Q_OBJECT
public:
    enum Genere { Sensore, Elemento, Attuazione, Zona };
    ~FrmNmNumero() override;
    static FrmNmNumero* Istanza();
    static FrmNmNumero* Mostra(QWidget* chiamante, Genere genere);

    QLineEdit* NmSens() const { return numero_; }
    QLineEdit* NmZona() const { return zona_; }
    QLineEdit* DescrZona() const { return descrizione_; }
    QComboBox* TipoSensore() const { return tipo_; }
    QLabel* ImgSens() const { return immagine_; }
    QLabel* RigaMessaggio() const { return riga_; }
    void ClickContinua();
    void ClickAnnulla();

protected:
    FrmNmNumero(const char* nome, QWidget* chiamante, Genere genere);

private:
    int Massimo() const;
    // The number typed is refused: the message says why, the field keeps it and the focus.
    void Rifiuta(QLineEdit* campo, const QString& perche);
    void RifiutaNumero(QLineEdit* campo, int n, int massimo);
    static FrmNmNumero* istanza_;
    Genere genere_;
    QGroupBox* cornice_ = nullptr;
    QLabel *etichettaZona_ = nullptr, *etichettaNumero_ = nullptr;
    QLineEdit *numero_ = nullptr, *zona_ = nullptr, *descrizione_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QLabel* immagine_ = nullptr; // zone prompt: the picture of the chosen type
    QLabel* riga_ = nullptr;
    QPushButton *continua_ = nullptr, *annulla_ = nullptr;
};

// The four prompts by their own names.
class FrmNmSensore : public FrmNmNumero {
    Q_OBJECT
public:
    explicit FrmNmSensore(QWidget* chiamante) : FrmNmNumero("FrmNmSensore", chiamante, Sensore) {}
};
class FrmNmElemento : public FrmNmNumero {
    Q_OBJECT
public:
    explicit FrmNmElemento(QWidget* chiamante) : FrmNmNumero("FrmNmElemento", chiamante, Elemento) {}
};
class FrmNmAttuazione : public FrmNmNumero {
    Q_OBJECT
public:
    explicit FrmNmAttuazione(QWidget* chiamante) : FrmNmNumero("FrmNmAttuazione", chiamante, Attuazione) {}
};
class FrmNmZona : public FrmNmNumero {
    Q_OBJECT
public:
    explicit FrmNmZona(QWidget* chiamante) : FrmNmNumero("FrmNmZona", chiamante, Zona) {}
};

} // namespace panels
