#pragma once
// The picker of an archive database: a folder tree, the "*.mdb" files of the
// chosen folder and the chosen name; select hands it to the opener.
#include <QWidget>

#include <functional>

class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace app {

class SelArchivio : public QWidget {
    Q_OBJECT
public:
    // What the opener (the archive search or the report window) gives the picker.
    struct Chiamante {
        std::function<void(const QString&)> CambiaArchivio; // open the chosen database
        std::function<void()> Abilita;                      // enable the opener again
    };

    explicit SelArchivio(Chiamante chiamante, const QString& cartella = {}, QWidget* parent = nullptr);
    ~SelArchivio() override;
    // Shows the picker on `cartella` (the data folder when empty); the opener disables itself.
    static SelArchivio* Apri(Chiamante chiamante, const QString& cartella = {});

    // Taken only when at least 4 characters long and ending in "mdb" in lower case.
    static bool NomeArchivioValido(const QString& nome);

    void CambiaCartella(const QString& cartella); // the folder list shows it, the file list its files
    QString Cartella() const { return cartella_; }
    void ClickFile(const QString& nomeFile); // NomeFile := folder + name
    void ClickSeleziona();
    void ClickAnnulla();

    QLineEdit* NomeFile() const { return nomeFile_; }
    QListWidget* ListaFile() const { return listaFile_; }
    QTreeView* ListaCartelle() const { return cartelle_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void RefreshLingua();

    Chiamante chiamante_;
    QString cartella_;
    bool abilitato_ = false; // the opener was enabled already
    QGroupBox* frame_ = nullptr;
    QFileSystemModel* modello_ = nullptr;
    QTreeView* cartelle_ = nullptr;
    QListWidget* listaFile_ = nullptr;
    QLineEdit* nomeFile_ = nullptr;
    QPushButton* seleziona_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

} // namespace app
