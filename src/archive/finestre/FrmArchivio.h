#pragma once
// The archive search window: date and time ranges, one panel or sector, event codes and
// operators, each with its all-entries box; the result is listed (FrmElenco) or printed.
#include "archive/RicercaArchivio.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace archive {

class CriteriRicerca;
class FrmElenco;

class FrmArchivio : public QWidget {
    Q_OBJECT
public:
    explicit FrmArchivio(QWidget* parent = nullptr);
    void CambiaArchivio(const QString& file);
    CriteriArchivio Criteri() const;
    void AggiornaRicerca(); // RicercaArchivio enabled exactly when VerificaCriteri holds
    void ClickRicerca();
    void ClickSelectArchivio();
    void ClickChiudi();
    FrmElenco* Elenco() const { return elenco_; }

    QCheckBox *DataTutte, *OraTutte, *ClienteTutti, *EvTutti, *OpTutti;
    QLineEdit *Dal, *Al, *Dalle, *Alle;
    QLabel* Motivo; // why the search cannot run: the date or time that does not read
    QListWidget *LPeriferiche, *LEventi, *LOperatori;
    QRadioButton *Stampa, *Video; // Tipo(0), Tipo(1)
    QPushButton *RicercaArchivio, *SelectArchivio, *ChiudiArchivio;

signals:
    void Chiuso();

private:
    void RefreshLingua();
    void Riempi();

    CriteriRicerca* frame_;
    QGroupBox *frmEventi_, *frmOperatori_;
    FrmElenco* elenco_ = nullptr;
};

} // namespace archive
