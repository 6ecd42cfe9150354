#pragma once
// The placement editors of the map being edited (MappaInModifica): the map full screen with one
// icon per item, dragged to its place with the mouse. frmMappaEditItem shows a picture map,
// frmMappaDwgEditItem a drawing map. New positions go straight into MappaInModifica (twips of
// the map surface); they reach the database when the map setup window saves.
#include "maps/SceltaItem.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class VisoreMappa;
class VisoreBitmap;
class VisoreDisegno;
} // namespace platform

namespace maps {

class EditorItemMappa : public QMainWindow {
    Q_OBJECT
public:
    ~EditorItemMappa() override;

    void SetDimIcone();
    int LatoIcona() const { return lato_; } // twips
    bool Trascinando() const { return trascinando_; }
    int ItemTrascinato() const { return trascinato_; }

    platform::VisoreMappa* Superficie() const { return visore_; }
    QLabel* ImgSensMappa(int i) const;
    int NumIcone() const { return int(icone_.size()) - 1; }
    QLabel* Lbl() const { return lbl_; }
    QLabel* SensoreSelezionato() const { return selezionato_; }
    QPushButton* ChiudiMappaButton() const { return chiudi_; }

    // The end of a drag at `globale` (screen coordinates): on the surface, on another icon, or
    // elsewhere (cancelled).
    void Rilascia(const QPoint& globale);
    void Chiudi();
    // How the map lies on the surface (a drawing is fitted to it).
    ScalaMappa Scala() const;

protected:
    EditorItemMappa(const char* nome, bool disegno);
    // Builds the icons after the surface was opened.
    void CreaIconeMappaEdit();
    void ImpostaVisore(platform::VisoreMappa* v) { visore_ = v; }
    virtual void Disponi() = 0;
    QWidget* Centrale() const { return centrale_; }
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QLabel* lbl_ = nullptr;
    QFrame* frameLbl_ = nullptr; // the drawing editor's label frame (Frame1)

private:
    void NascondiLbl();
    void MostraIcona(int i);
    void Sposta(int i);
    void RiposizionaIcone();
    bool disegno_;
    QWidget* centrale_ = nullptr;
    platform::VisoreMappa* visore_ = nullptr;
    std::vector<QLabel*> icone_; // 0 the template
    QLabel* selezionato_ = nullptr;
    QPushButton* chiudi_ = nullptr;
    int lato_ = 480;
    bool trascinando_ = false;
    int trascinato_ = 0;
};

class frmMappaEditItem : public EditorItemMappa {
    Q_OBJECT
public:
    static frmMappaEditItem* Aperta();
    frmMappaEditItem();
    ~frmMappaEditItem() override;
    platform::VisoreBitmap* PictMappa() const { return pict_; }

protected:
    void Disponi() override;

private:
    platform::VisoreBitmap* pict_ = nullptr;
};

class frmMappaDwgEditItem : public EditorItemMappa {
    Q_OBJECT
public:
    static frmMappaDwgEditItem* Aperta();
    frmMappaDwgEditItem();
    ~frmMappaDwgEditItem() override;
    platform::VisoreDisegno* ImageDwg() const { return dwg_; }
    QFrame* Frame1() const { return frameLbl_; }
    QFrame* Frame2() const { return frame2_; }
    QAction* MnuChiudi() const { return mnuChiudi_; }
    bool LoadLayout();

protected:
    void Disponi() override;

private:
    platform::VisoreDisegno* dwg_ = nullptr;
    QFrame* frame2_ = nullptr;
    QAction* mnuChiudi_ = nullptr;
};

} // namespace maps
