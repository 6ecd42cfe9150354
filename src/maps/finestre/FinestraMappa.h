#pragma once
// What the bitmap and the drawing map windows share: the map surface with one icon per item
// (ImgSensMappa(i), i = 1..NumItem), the legend of pending event kinds, the hover label, the
// analog pointer, the mirrored event list, the 500 ms blink timer, the map tour controls and
// the menus. The windows differ in their surface and how they size it.
#include "maps/GiroMappe.h"
#include "maps/IconeItem.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class Timer;
class VisoreMappa;
} // namespace platform

namespace maps {

class FinestraMappa : public QMainWindow, public VistaGiroMappe {
    Q_OBJECT
public:
    ~FinestraMappa() override;

    bool Disegno() const { return disegno_; }
    // Shows map `indice`: the icons of the map shown so far go, the surface loads the picture or
    // drawing, the icons, events, legend and states are made, the blink timer restarts. False
    // when the file could not be opened (the icons are made all the same).
    bool Carica(int indice);
    void DisabilitaMappa();
    void RiabilitaMappa();
    void ChiudiMappaAttiva();
    void SetDimIcone();
    // The states again from the events (an event touched a sector of the map).
    void AggiornaStatoMappa();
    void Timer1Tick();                    // one blink step
    void MostraMainMappa(int indiceMain); // the main-map menu: hidden below 1
    void RinfrescaEtichette();            // labels after a change of EtichetteNumeriche

    // VistaGiroMappe
    void MostraLed(bool visibile, int conta) override;
    void BottoniGiro(bool avvio, bool arresto) override;
    void TimerGiro(int intervallo) override;
    bool Abilitata() override;
    void MostraMappa(int indice) override;

    // What tests look at.
    platform::VisoreMappa* PictMappa() const { return visore_; }
    QLabel* ImgSensMappa(int i) const;
    int NumIcone() const { return int(icone_.size()) - 1; }
    QLabel* Img(int i) const;
    QLabel* LblMappa() const { return lblMappa_; }
    QFrame* Frame1() const { return frame1_; }
    QLabel* LblVA() const { return lblVA_; }
    QFrame* FrameVA() const { return frameVA_; }
    QListWidget* ListaEventi() const { return listaEventi_; }
    QAction* MnuMainMappa() const { return mnuMainMappa_; }
    platform::Timer* Timer1() const { return timer1_; }
    int LatoIcona() const { return latoIcona_; }

protected:
    FinestraMappa(const char* nome, bool disegno, int codiceFinestra);
    // The surface the window made, and where the map area goes in the central widget.
    void ImpostaVisore(platform::VisoreMappa* visore, QWidget* contenitore);
    virtual bool ApriFile(const QString& file, const QString& layout) = 0;
    virtual void InitDim() = 0;
    QWidget* Centrale() const { return centrale_; }
    QWidget* contenitore_ = nullptr; // the surface's frame in the central widget
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ScaricaIconeItem();
    void CreaIconeMappa();
    void MostraIcona(int i, const RifIcona& r);
    void Disponi();
    void RefreshLingua();

    bool disegno_;
    int codice_;
    int latoIcona_ = 32;
    platform::VisoreMappa* visore_ = nullptr;
    QWidget* centrale_ = nullptr;
    QWidget* barra_ = nullptr;
    std::vector<QLabel*> icone_; // 0 the template
    std::vector<QLabel*> legenda_;
    QLabel* lbl_ = nullptr;
    QFrame* frame1_ = nullptr;
    QLabel* lblMappa_ = nullptr;
    QFrame* frameVA_ = nullptr;
    QLabel* lblVA_ = nullptr;
    QListWidget* listaEventi_ = nullptr;
    QListWidget* listaZone_ = nullptr;
    QLabel* ledGiro_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* avvioGiro_ = nullptr;
    QPushButton* arrestoGiro_ = nullptr;
    platform::Timer* timer1_ = nullptr;
    platform::Timer* timerGiro_ = nullptr;
    QAction* mnuMainMappa_ = nullptr;
    QAction* spegniMnu_ = nullptr;
    QAction* mnuChiudi_ = nullptr;
    int indiceMain_ = -1;
    PuntatoreValoreAnalogico puntatore_;
};

// The map window that is open, nullptr none.
FinestraMappa* FinestraMappaAperta();

} // namespace maps
