#pragma once
// The main window: menus, tool bar Toolbar1, the link status panels and the start timer.
// It shows and dispatches; the start-up, the shutdown and the role rules live in Avvio.
#include "app/Avvio.h"
#include "links/VistaNodi.h"

#include <QHash>
#include <QMainWindow>
#include <QVector>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace platform {
class Timer;
}

namespace app {

class ProprietarioFinestre;

class frmbase : public QMainWindow, public core::VistaPrincipale, public links::VistaNodi {
    Q_OBJECT
public:
    static constexpr int NumIcone = 8;          // ImgTerminale(1..8); ImgRicevitore(1..8) at first
    static constexpr int IconeNodiPerRiga = 16; // node icons wrap onto further rows
    static constexpr int NumPulsanti = 19;      // tool bar positions

    // Builds the window and its controls; `avvia` runs the load routine (CaricaFrmbase) and
    // starts the start timer. Tests pass false to look at a window that started nothing.
    explicit frmbase(bool avvia = true, QWidget* parent = nullptr);
    ~frmbase() override;

    static frmbase* Istanza(); // nullptr when not made

    // Menus, tool tips and caption from the language texts (called by RefreshVersione).
    void RefreshTesti();
    QMenu* MenuLingue();                          // mnuImpostaVersione: the entries mnuLingua1..mnuLingua10
    QAction* Voce(const QString& nomeVoce) const; // a menu entry by its object name, or nullptr

    // VistaPrincipale: entries by their object name ("mnuDebug", "Toolbar1:3").
    void ImpostaVoceVisibile(const QString& nomeVoce, bool visibile) override;
    void ImpostaVoceAbilitata(const QString& nomeVoce, bool abilitata) override;
    void ImpostaTitolo(const QString& titolo) override;
    void AbilitaFinestra(bool abilitata) override;
    void DaiFuoco() override;
    void SalvaGeometria() override;
    void ImpostaIntervalloTick(int ms) override;
    void RefreshVersione() override; // AggiornaLingua
    void MostraAvvisi(const QString& testo) override;
    void ImpostaTestoOra(const QString& testo) override; // PanelOra: operator, date and time
    // VistaNodi: the icon and label of node 1..8 of the serial-lines panel.
    void MostraNodo(int nodo) override;
    void ImpostaIconaNodo(int nodo, int icona) override;        // the picture of ImgRicevitore(nodo)
    void ImpostaIconaTerminale(int foglia, int icona) override; // the picture of ImgTerminale(foglia)

    // Controls the link runtime, the link icons and the status bar fill.
    QWidget* PanelOra() const { return panelOra_; }
    QLabel* TestoPanelOra() const { return testoOra_; } // operator and time (AggiornaBarraStato)
    QLabel* TestoAvvisi() const { return avvisi_; }     // standing warnings, hidden when there are none
    QToolBar* Toolbar1() const { return toolbar_; }
    QToolButton* Pulsante(int posizione) const; // 1..19
    QWidget* PannelloSeriali() const { return pannelloSeriali_; }
    QLabel* ImgRicevitore(int i) const; // 1 .. the nodes shown so far
    QLabel* LblRicevitore(int i) const;
    QLabel* PerifericaSelezionata() const { return perifericaSelezionata_; }
    QWidget* PanelTerminali() const { return panelTerminali_; }
    QLabel* ImgTerminale(int j) const; // 1..8
    QLabel* LblTerminale(int j) const;
    QLabel* LblRic() const { return lblRic_; }
    platform::Timer& TimerStart() { return *start_; }
    platform::Timer& Tick() { return *tick_; }

    // Handlers, public so tests drive them as the operator would.
    void EseguiVoce(const QString& nomeVoce);      // a click on a menu entry
    void ClickPulsante(const QString& chiave);     // a click on a tool bar button, by its key
    void ClickRicevitore(int i);                   // node icon i of PannelloSeriali
    void ClickTerminale(int j);                    // leaf icon j of PanelTerminali
    void MouseSuIcona(bool terminale, int indice); // hover on a node (false) or leaf (true) icon
    void MouseSuPannello();                        // hover on either panel: hides LblRic
    void ClickPannello();                          // click on the status panel: hides PanelTerminali

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaIconeNodi(int fino); // node icons and labels 1..fino, those missing
    void CreaMenu();
    void CreaToolbar();
    void CreaPannelli();
    QAction* NuovaVoce(QMenu* menu, const QString& nome, int testo, bool visibile = true);
    QMenu* NuovoMenu(QMenu* padre, const QString& nome, int testo, bool visibile = true);

    static frmbase* istanza_;
    QHash<QString, QAction*> voci_;        // object name -> menu entry (a sub-menu's menuAction too)
    QHash<QString, int> testiVoci_;        // object name -> text number of its caption
    QHash<QString, QString> captionFisse_; // entries with a fixed caption ("TCP/IP", "Zentar" ...)
    QMenu* menuLingue_ = nullptr;
    QWidget* panelOra_ = nullptr;
    QLabel* testoOra_ = nullptr;
    QLabel* avvisi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QToolButton*, NumPulsanti + 1> pulsanti_{};
    std::array<QAction*, NumPulsanti + 1> azioniPulsanti_{};
    QWidget* pannelloSeriali_ = nullptr;
    // One icon and label per node, made as the station has nodes: index 0 unused.
    QWidget* iconeNodi_ = nullptr;
    QVector<QLabel*> imgRicevitore_{nullptr};
    QVector<QLabel*> lblRicevitore_{nullptr};
    std::function<void(int)> nuovaIconaNodo_; // appends node i's icon and label
    QLabel* perifericaSelezionata_ = nullptr;
    QWidget* panelTerminali_ = nullptr;
    std::array<QLabel*, NumIcone + 1> imgTerminale_{};
    std::array<QLabel*, NumIcone + 1> lblTerminale_{};
    QLabel* lblRic_ = nullptr;
    platform::Timer* start_ = nullptr;
    platform::Timer* tick_ = nullptr;
    bool attivata_ = false; // the first activation only marks it
    ProprietarioFinestre* proprietario_ = nullptr;
};

} // namespace app
