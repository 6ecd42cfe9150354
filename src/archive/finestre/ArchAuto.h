#pragma once
// The archive schedule: automatic archiving on or off, the creation and transfer periods with
// their next dates, and the two jobs started at once.
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace archive {

class ArchAuto : public QWidget {
    Q_OBJECT
public:
    explicit ArchAuto(QWidget* parent = nullptr);
    void ClickCreaArchivio(int i);
    void ClickTrasfDati(int i);
    void ClickSalva();
    void ClickChiudi();

    QCheckBox* Automatica;
    QRadioButton* CreaArchivio[4];
    QRadioButton* TrasfDati[3];
    QLabel *ProssimaCreazione, *ProssimoTravaso;
    QPushButton *CreaStoricoOraButton, *TravasaOraButton, *SalvaButton, *ChiudiButton;

signals:
    void Chiuso();

private:
    void RefreshLingua();
    void MostraFrame();
    void TogliRifiuto(QGroupBox* periodi); // clears the refusal of this frame, if it has one

    QGroupBox *frame_, *frmCreazione_, *frmTravaso_;
    QButtonGroup *gruppoCrea_, *gruppoTrasf_;
    QLabel* riga_;                   // the message line, its room kept while empty
    QGroupBox* rifiutato_ = nullptr; // the frame whose refusal the message line shows
};

} // namespace archive
