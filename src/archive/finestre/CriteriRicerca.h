#pragma once
// The criteria frame both archive searches share (the event archive's and the written reports'):
// the date and time ranges, each with its all-entries box, the line that says which of them does
// not read, next to the fields, and the panel list with its all-panels box.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

class QLabel;
class QListWidget;

namespace archive {

// A widget of the search windows with its object name, by which the windows and their tests find it.
template <class T> T* NuovoConNome(QWidget* genitore, const char* nome) {
    auto* w = new T(genitore);
    w->setObjectName(QLatin1String(nome));
    return w;
}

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
    // Today in both date fields, the times given.
    void ImpostaOggi(const QString& dalle, const QString& alle);
    // The date and time criteria and the all-panels box into a search's criteria.
    template <class C> void Leggi(C& c) const;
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

template <class C> void CriteriRicerca::Leggi(C& c) const {
    c.DataTutte = DataTutte->isChecked();
    c.Dal = Dal->text();
    c.Al = Al->text();
    c.OraTutte = OraTutte->isChecked();
    c.Dalle = Dalle->text();
    c.Alle = Alle->text();
    c.ClienteTutti = ClienteTutti->isChecked();
}

} // namespace archive
