#pragma once
// The reception window: the active-event list, the panel list of one status icon, the status
// icons, the camera list and the buttons on the selected event or panel. What it does lives in
// events/Ricezione.h; it redraws once per burst (Aggiorna) and is shown without taking the focus.
#include "core/Lingua.h"

#include <QWidget>

#include <array>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace platform {
class Timer;
}

namespace events {

class EtichettaStato;

class ModelloListaEventi;

class FrmRicezione : public QWidget, public core::VistaRicezione {
    Q_OBJECT
public:
    explicit FrmRicezione(QWidget* parent = nullptr);
    ~FrmRicezione() override;
    static FrmRicezione& Istanza(); // made on first use
    static FrmRicezione* Aperta();  // nullptr while not made

    void Aggiorna();              // lists and icons, when the lists changed
    void SpegniListaTelecamere(); // hides the camera list and forgets its chosen camera
    void CaricaListaTelecamere(); // the enabled channels of the usable camera servers

    // core::VistaRicezione: the lists keep their layout; the two arrangements (events beside the
    // panels, or panels above) follow core::LayoutPeriferiche.
    core::DesignRicezione LeggiDesign() override;
    void ScalaControlli() override {}
    void ApplicaLayout(const core::LayoutRicezione& l) override;
    void RefreshLingua() override;
    void ImpostaIconeRicezione() override;

    // Handlers, public so tests drive them as the operator would.
    void ClickEvento(int riga);
    void ClickPeriferica(int riga);
    void ClickIcona(int n);
    void ClickChiudi();
    void ClickMappaPrincipale(); // MappaPerButton
    void ClickMappaEvento();     // MappaButton
    void ClickTelecamera(int riga);
    void DoppioClickTelecamera(int riga);
    // ListaMappe: filled with the maps the station shows (CaricaComboMappeRicezione); a choice
    // opens that map.
    void CaricaComboMappe();
    void ClickListaMappe(int riga);
    QComboBox* ListaMappe() const { return listaMappe_; }

    // A right-button press on an event row, and MultiButton.
    void ClickDestroEvento(int riga);
    void ClickMulti();

    QListView* ListaEventi() const { return listaEventi_; }
    QListView* ListaPeriferiche() const { return listaPeriferiche_; }
    QListView* ListaTelecamere() const { return listaTelecamere_; }
    ModelloListaEventi* Modello() const { return modello_; }
    QLabel* Img(int n) const { return n >= 0 && n < int(img_.size()) ? img_[size_t(n)] : nullptr; }
    QGroupBox* FramePeriferiche() const { return frmperiferiche_; }
    QPushButton* Bottone(const QString& nome) const;
    QLabel* Lbl() const;
    platform::Timer& TimerZoneAperte() { return *timerZone_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CaricaPeriferiche();
    void AggiornaIcone();
    void RipristinaSelezione();
    int RigaListe(int riga); // the lists' row of the window's row; -1 when its entry is gone

    static FrmRicezione* istanza_;
    ModelloListaEventi* modello_ = nullptr;
    QStandardItemModel* periferiche_ = nullptr;
    QStandardItemModel* telecamere_ = nullptr;
    int serverTelecamera_ = 0, canaleTelecamera_ = 0; // the camera row last clicked
    QListView* listaEventi_ = nullptr;
    QListView* listaPeriferiche_ = nullptr;
    QListView* listaTelecamere_ = nullptr;
    QGroupBox* frmEventi_ = nullptr;
    QGroupBox* frmperiferiche_ = nullptr;
    QGroupBox* frmTelecamere_ = nullptr;
    QComboBox* listaMappe_ = nullptr;
    EtichettaStato* etichetta_ = nullptr; // Lbl
    QBoxLayout* liste_ = nullptr;
    std::array<QLabel*, 18> img_{};
    platform::Timer* timerZone_ = nullptr;
    quint64 generazionePeriferiche_ = ~quint64(0);
    int iconaPeriferiche_ = -2;
};

// The camera list of the reception window, refilled when it is made (camera settings saved).
void CaricaListaTelecamere();

} // namespace events
