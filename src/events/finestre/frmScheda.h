#pragma once
// The panel data card: one online key's name, status icons, active events (newest first) and
// its panel's note, with buttons for its map, commands and telecommands.
#include <QWidget>

#include <array>

class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

namespace events {

class EtichettaStato;

class frmScheda : public QWidget {
    Q_OBJECT
public:
    explicit frmScheda(QWidget* parent = nullptr);
    ~frmScheda() override;
    static frmScheda* Aperta();
    static bool Mostra();             // on KeyScheda, without taking the focus
    static void ChiudiSchedaAttiva(); // clears SchedaAperta and unloads it

    void RefreshLingua();
    void Aggiorna(); // events (last row selected) and icons

    QLabel* LabelDescr() const { return labelDescr_; }
    QListView* ListaEventiScheda() const { return lista_; }
    QLabel* Img(int n) const { return n >= 0 && n < int(img_.size()) ? img_[size_t(n)] : nullptr; }
    QPushButton* Bottone(const QString& nome) const;
    QLabel* Lbl() const; // the icons' hover label

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static frmScheda* istanza_;
    QLabel* labelDescr_ = nullptr;
    QListView* lista_ = nullptr;
    QStandardItemModel* modello_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    std::array<QLabel*, 12> img_{};
    EtichettaStato* etichetta_ = nullptr;
};

} // namespace events
