#pragma once
// The analog value list: one row per detector (model/view over archive::ListaVA), sorted by a
// click on a heading, printed, cleared; a double click shows the row's detail, the map button the
// map of the row's detector.
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace archive {

class ModelloListaVA;

class FrmListaVA : public QWidget {
    Q_OBJECT
public:
    explicit FrmListaVA(QWidget* parent = nullptr);
    void Aggiorna(); // the rows changed
    void ClickIntestazione(int colonna);
    void ClickDelete();
    void ClickClear();
    bool ClickMappa(); // false: no row selected or no map shows its detector
    void ClickChiudi();
    QTableView* Lista() const { return lista_; }
    // What became of the last request of values, on the line of the buttons.
    void MostraEsito(const QString& testo);
    QLabel* Esito() const { return esito_; }

signals:
    void MostraDettaglio(const QString& record);
    void ApriRichiesta();

private:
    void RefreshLingua();

    QTableView* lista_;
    QLabel* esito_;
    ModelloListaVA* modello_;
    QPushButton *vaButton_, *mappaButton_, *stampaButton_, *deleteButton_, *clearButton_, *chiudiButton_;
};

} // namespace archive
