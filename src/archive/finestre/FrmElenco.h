#pragma once
// The listing window: one page of archive rows (or of reports) in a fixed-width font, the page
// buttons, and in report mode the button that shows the report of the current line.
#include "archive/RicercaArchivio.h"

#include <QWidget>

class QGroupBox;
class QListView;
class QPushButton;
class QStringListModel;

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
    QStringList Righe() const;
    QPushButton* Avanti() const { return avanti_; }
    QPushButton* Indietro() const { return indietro_; }
    QListView* Elenco() const { return elenco_; }

signals:
    void Chiuso();

protected:
    void closeEvent(QCloseEvent* e) override; // leaves the window stack

private:
    void Mostra(const PaginaElenco& p);
    void RefreshLingua();

    bool verbali_;
    bool nellaPila_ = false; // its code is on the window stack
    QGroupBox* frame_ = nullptr;
    QListView* elenco_ = nullptr;
    QStringListModel* modello_ = nullptr;
    QPushButton *avanti_ = nullptr, *indietro_ = nullptr, *chiudi_ = nullptr, *mostraVerbale_ = nullptr;
};

} // namespace archive
