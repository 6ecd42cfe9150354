#pragma once
// Pieces the settings windows of the outputs, macros and actuators build alike: the top row with
// the point's heading and the save and close buttons, and the map icon frame with the icon list
// and the chosen entry's picture. What each window writes in them, and what it does with them, is
// its own.
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace core {

// The top row of `finestra`: the heading (a framed panel, taking the free width), then the save
// and the close button, each with its object name. The window places the returned row.
QHBoxLayout* CreaRigaIntestazione(QWidget* finestra, QLabel*& intestazione, const char* nomeIntestazione,
                                  QPushButton*& registra, const char* nomeRegistra, QPushButton*& chiudi,
                                  const char* nomeChiudi);

// The map icon frame "FrmDescrizione(4)" in `padre`: the icon list "TipoSensore" and beside it
// the 32 x 32 picture "ImgSens".
QGroupBox* CreaCorniceIcona(QWidget* padre, QComboBox*& tipoSensore, QLabel*& immagine);

} // namespace core
