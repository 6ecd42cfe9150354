#pragma once
// The criteria frame both archive searches share (the event archive's and the written reports'):
// the date and time ranges, each with its all-entries box, the line that says which of them does
// not read, next to the fields, and the panel list with its all-panels box.
#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace archive {

class CriteriRicerca : public QGroupBox {
    Q_OBJECT
public:
    explicit CriteriRicerca(QWidget* parent);
    // The panels not deleted, "NNN description"; with `settori` each active sector of a panel with
    // sectors follows its panel. Each entry holds its index in ListaPeriferiche, times 100 plus the
    // sector with `settori`.
    void RiempiPeriferiche(bool settori);
    // Marks each date or time that does not read and names the first on the line below the
    // fields; true when every one in use reads.
    bool SegnaSbagliati();
    void RefreshLingua();
    // The panel frame, and the row of lists under the fields: the panel frame first, then
    // `altre` (the archive's event and operator frames, made with this frame as their parent).
    QGroupBox* FramePeriferiche() const { return frmPeriferiche_; }
    void DisponiListe(const QList<QPair<QWidget*, int>>& altre, int pesoPeriferiche);

    QCheckBox *DataTutte, *OraTutte, *ClienteTutti;
    QLineEdit *Dal, *Al, *Dalle, *Alle;
    QLabel* Motivo;
    QListWidget* LPeriferiche;

signals:
    void Cambiati(); // a box, a field or the panel choice changed

private:
    QGroupBox* frmPeriferiche_;
    QLabel *labelDal_, *labelAl_, *labelDalle_, *labelAlle_;
};

} // namespace archive
