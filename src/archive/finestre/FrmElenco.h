#pragma once
// The listing window: one page of archive rows (or of reports), a row each, in columns that share
// the window's width and wrap their texts between words; the page buttons, and in report mode the
// button that shows the report of the current row. The buttons sit at the bottom left, clear of the
// event windows' column on the right of the screen.
#include "archive/RicercaArchivio.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace archive {

class FrmElenco : public QWidget {
    Q_OBJECT
public:
    explicit FrmElenco(bool verbali, QWidget* parent = nullptr);
    // Fills page 1; false when the result is empty (text 13 shown, nothing to list).
    bool Carica();
    void ClickAvanti();
    void ClickIndietro();
    void ClickChiudi();
    void ClickMostraVerbale();
    // The rows on show, each its cells joined by a blank.
    QStringList Righe() const;
    QPushButton* Avanti() const { return avanti_; }
    QPushButton* Indietro() const { return indietro_; }
    QTableView* Elenco() const { return elenco_; }
    QPushButton* Chiudi() const { return chiudi_; }

signals:
    void Chiuso();

protected:
    void closeEvent(QCloseEvent* e) override; // leaves the window stack
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Mostra(const PaginaElenco& p);
    void RefreshLingua();
    // Columns as wide as the window allows, never narrower than their longest word; rows as tall
    // as their wrapped texts.
    void AdattaColonne();

    bool verbali_;
    bool nellaPila_ = false; // its code is on the window stack
    QGroupBox* frame_ = nullptr;
    QTableView* elenco_ = nullptr;
    QStandardItemModel* modello_ = nullptr;
    int elastica_ = -1; // the column that takes the width left over (the event's)
    QPushButton *avanti_ = nullptr, *indietro_ = nullptr, *chiudi_ = nullptr, *mostraVerbale_ = nullptr;
};

} // namespace archive
