/*
 * Two parallel lists, codes and names, stand for one table whose rows are kept in righe_. The
 * signals that keep the lists aligned are connected in the constructor, and the rows are replaced
 * at each Mostra.
 */
#pragma once
// The operator listing by code or by name, with its printout and the data sheet of one operator.
#include "operators/AmministrazioneOperatori.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace operators {

class FrmElOperatori : public QWidget {
    Q_OBJECT
public:
    ~FrmElOperatori() override;
    static FrmElOperatori* Istanza();
    static FrmElOperatori* Mostra(bool alfabetico);

    // 0 is the code list; any other value gives the names.
    QListWidget* ListaOperatori(int i) const { return i == 0 ? codici_ : nomi_; }
    QPushButton* StampaElencoButton() const { return stampaElenco_; }
    QPushButton* StampaOperatoreButton() const { return stampaOperatore_; }
    void ClickStampaElenco();
    void ClickStampaOperatore();
    void ClickChiudi();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FrmElOperatori();
    void Carica(bool alfabetico);
    // Copies the current row of `da` to `a`, unless they already agree.
    void Allinea(QListWidget* da, QListWidget* a);

    static FrmElOperatori* istanza_;
    QGroupBox* cornice_ = nullptr;
    QLabel *titoloCodice_ = nullptr, *titoloNome_ = nullptr;
    QListWidget *codici_ = nullptr, *nomi_ = nullptr;
    QPushButton *stampaElenco_ = nullptr, *stampaOperatore_ = nullptr, *chiudi_ = nullptr;
    // Same order and count as the two lists, so that a list row can index it directly.
    QVector<RigaElencoOperatori> righe_;
};

} // namespace operators
