#pragma once
// The fields every sensor editor shows (the line, sensor, analog sensor and auxiliary input
// windows): description, type with its picture, level, acknowledgement with its two actions. The map frame is
// left out: the station keeps map placing in the map editor.
#include "panels/RecordPeriferica.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace panels {

struct CampiSensore {
    QLineEdit* Descrizione = nullptr;
    QComboBox* TipoSensore = nullptr;
    QLabel* ImgSens = nullptr; // the picture of the chosen type
    QComboBox* Livello = nullptr;
    QCheckBox* RichiestoAck = nullptr;
    QLabel* EtichettaAzioni = nullptr;
    QLineEdit* Azione1 = nullptr;
    QLineEdit* Azione2 = nullptr;

    // Makes them in `padre` on the form; `nomeDescrizione` names the description box.
    void Crea(QWidget* padre, QFormLayout* f, const char* nomeDescrizione, int lunghezza);
    void Mostra(const RecordSensore& s); // type list filled with the 63 types, NTipo selected
    void Nuovo(const QString& descrizione);
    void Registra(int numero, RecordSensore& s) const; // NumSensore and the fields shown
};

} // namespace panels
