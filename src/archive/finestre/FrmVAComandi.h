#pragma once
// Requesting analog values: the panels on line that report them (types 3, 5, 6 and 11); a
// slot-based panel has every sensor of its analog lines asked at once, a zone-list panel shows
// its zones and asks the selected ones (or all of them) on the button.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace archive {

class FrmVAComandi : public QWidget {
    Q_OBJECT
public:
    explicit FrmVAComandi(QWidget* parent = nullptr);
    bool Vuota() const; // no panel to ask: the window closes
    void ApriPeriferica(int key);
    void ClickVA();
    QListWidget *ListaCentraliVA, *ListaZoneVA;
    QPushButton *VAButton, *ChiudiButton;
    QLabel *LblLista, *SSPanel1;
    QLabel* LblEsito; // what the request did, under the list

signals:
    void Richiesta(const QString& esito); // values asked of a panel, or why none were

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void LoadListaZoneDravo();
    void DiEsito(const QString& testo);

    int keyVA_ = -1;
    int periferica_ = -1;
    bool chiusa_ = false;
};

} // namespace archive
