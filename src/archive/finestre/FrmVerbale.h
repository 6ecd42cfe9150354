#pragma once
// The report search window: date and time ranges and one panel; the result is listed by
// FrmElenco in its report mode.
#include "archive/Verbali.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace archive {

class CriteriRicerca;
class FrmElenco;

class FrmVerbale : public QWidget {
    Q_OBJECT
public:
    explicit FrmVerbale(QWidget* parent = nullptr);
    void CambiaArchivio(const QString& file);
    CriteriVerbali Criteri() const;
    void AggiornaRicerca();
    void ClickRicerca();
    void ClickChiudi();
    FrmElenco* Elenco() const { return elenco_; }

    QCheckBox *DataTutte, *OraTutte, *ClienteTutti;
    QLineEdit *Dal, *Al, *Dalle, *Alle;
    QLabel* Motivo; // why the search cannot run: the date or time that does not read
    QListWidget* LPeriferiche;
    QPushButton *RicercaArchivio, *SelectArchivio, *ChiudiArchivio;

signals:
    void Chiuso();

private:
    void RefreshLingua();

    CriteriRicerca* frame_;
    FrmElenco* elenco_ = nullptr;
};

} // namespace archive
