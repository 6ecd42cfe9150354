#pragma once
// The picker of map files (map mode) and icon files (icon mode; for the sensor types also the
// BMP, PNG and JPEG pictures of the map folder) for the window that opened it. The opener sets the globals
// below before showing it and registers what select, default and cancel do for it.
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace app {

// Set by the opener before it shows the picker.
extern bool FilesAggiungiMappa;     // the chosen map is added as a new map position
extern bool FilesCambiaMappa;       // the chosen map replaces position IndiceMappaScelta
extern int IndiceMappaScelta;       // 1-based row of the opener's map list
extern int ChiamanteFiles;          // map mode opener: 1 sensor, 2 aux input, 3 line, 7 analog sensor,
                                    // 9 camera channel, 10 output, 11 map settings
extern int TipoIconeScelta;         // icon mode opener: 2 sensor types, 3 state icons, 6 relay icons
extern int IndiceIconaScelta;       // slot of the state or relay icons
extern int IndiceTipoSensoreScelto; // slot of the sensor types
void ResetGlobaliFiles();

struct SceltaFile {
    QString Nome;          // file name only, inside map/ or icons/ of the data folder
    bool Aggiungi = false; // map mode: FilesAggiungiMappa
    bool Cambia = false;   // map mode: FilesCambiaMappa
    int IndiceMappa = 0;   // map mode: IndiceMappaScelta
    int Slot = 0;          // icon mode: IndiceIconaScelta, or IndiceTipoSensoreScelto for sensor types
};

// What an opener does with the picker's answers; each hook enables the opener as it ends.
struct ChiamanteFilesHook {
    std::function<void(const SceltaFile&)> Seleziona;
    // icon mode: the slot takes the built-in image `immagine` of the icon store (-1: the default
    // picture of the sensor types) and an empty file name
    std::function<void(int slot, int immagine)> Predefinita;
    std::function<void()> Annulla;     // enable the opener
    std::function<bool()> MappaBitmap; // map settings option Bmp(0): list *.bmp, else *.dwg
};
void RegistraChiamanteMappe(int chiamante, ChiamanteFilesHook hook); // by ChiamanteFiles
void RegistraChiamanteIcone(int tipoIcone, ChiamanteFilesHook hook); // by TipoIconeScelta
void ResetChiamantiFiles();

class frmFiles : public QWidget {
    Q_OBJECT
public:
    explicit frmFiles(QWidget* parent = nullptr);
    ~frmFiles() override;
    static frmFiles* Apri(); // shows the picker for the globals as set

    static bool ModoMappe(); // FilesAggiungiMappa or FilesCambiaMappa
    // The built-in image a slot takes from DefaultButton (-1: the sensor types' default picture).
    static int ImmaginePredefinita(int tipoIcone, int slot);

    void ClickRiga(int riga); // -1: no row selected
    void ClickSeleziona();
    void ClickDefault();
    void ClickAnnulla();

    QListWidget* Lista() const { return lista_; }
    QLabel* ImageIcon() const { return imageIcon_; }
    QLabel* CartellaVuota() const { return vuota_; }
    QPushButton* SelezionaButton() const { return seleziona_; }
    QPushButton* DefaultButton() const { return default_; }
    QString Cartella() const { return cartella_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void RefreshLingua();
    void Carica();
    const ChiamanteFilesHook* Hook() const;
    void Chiudi();

    QString cartella_;
    bool risposto_ = false; // select, default or cancel ran
    QGroupBox* frame_ = nullptr;
    QListWidget* lista_ = nullptr;
    QLabel* imageIcon_ = nullptr;
    QLabel* vuota_ = nullptr;
    QPushButton* seleziona_ = nullptr;
    QPushButton* default_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

} // namespace app
