#pragma once
// The detail of one analog value: its panel, zone, time and the reading with its thresholds on
// the optical or the thermal scale. It closes itself after the acknowledgement minutes
// (Parametri(20)), measured on a monotonic clock.
#include "archive/ListaValoriAnalogici.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace archive {

class ScalaVA;

class frmVA : public QWidget {
    Q_OBJECT
public:
    explicit frmVA(QWidget* parent = nullptr);
    ~frmVA() override;
    void SetCurrentVA(const QString& record);
    void Timer1(); // every 8000 ms
    // Tests: the monotonic milliseconds the window reads.
    void ImpostaOrologio(std::function<qint64()> orologio) { orologio_ = std::move(orologio); }
    QLabel *Label1, *Label2, *Label3, *Label7, *Label8, *LabelTipoElemento;
    QLabel* LValoreAnalogico[3];
    ScalaVA* Scala;

private:
    void RefreshLingua();

    QLabel *label4_, *label5_, *label6_;
    QPushButton* vaCommand_;
    QTimer* timer_;
    QElapsedTimer monotono_;
    std::function<qint64()> orologio_;
    qint64 mostrato_ = 0;
};

} // namespace archive
