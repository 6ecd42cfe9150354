#pragma once
// What the event-archive search and the report search share: the criteria frame, the Search,
// Archive and Close buttons, the listing the search opens and the closing of both together. Each
// search gives its own criteria, its check and what Search and Archive do.
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace archive {

class CriteriRicerca;
class FrmElenco;

class FinestraRicerca : public QWidget {
    Q_OBJECT
public:
    FrmElenco* Elenco() const { return elenco_; }
    void AggiornaRicerca(); // Search enabled exactly when the criteria hold; a bad date or time named
    virtual void ClickRicerca() = 0;
    virtual void ClickSelectArchivio() = 0;
    void ClickChiudi();

    QCheckBox *DataTutte, *OraTutte, *ClienteTutti;
    QLineEdit *Dal, *Al, *Dalle, *Alle;
    QLabel* Motivo; // why the search cannot run: the date or time that does not read
    QListWidget* LPeriferiche;
    QPushButton *RicercaArchivio, *SelectArchivio, *ChiudiArchivio;

signals:
    void Chiuso();

protected:
    FinestraRicerca(const char* nome, QWidget* parent);
    virtual bool CriteriValidi() const = 0;
    // Captions of both: the window's, the frame's (text `testoFrame`, then the file searched) and
    // the buttons'.
    void RefreshLinguaComune(int testoFrame, const QString& file);
    // The listing of the result, in report mode or not, over the whole screen.
    void ApriElenco(bool verbali);

    CriteriRicerca* frame_;
    QHBoxLayout* pulsanti_; // the button line: a search adds its own before the stretch

private:
    FrmElenco* elenco_ = nullptr;
};

} // namespace archive
