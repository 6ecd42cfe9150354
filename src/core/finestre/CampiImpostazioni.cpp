/*
 * Builds groups of controls for settings windows and hands the created controls back through
 * reference parameters. No caption, signal or picture is set here, so the calling window fills and
 * connects them.
 */
#include "core/finestre/CampiImpostazioni.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace core {

// The label and buttons are children of finestra at once, but the returned row has no parent until
// the caller adds it to a layout.
QHBoxLayout* CreaRigaIntestazione(QWidget* finestra, QLabel*& intestazione, const char* nomeIntestazione,
                                  QPushButton*& registra, const char* nomeRegistra, QPushButton*& chiudi,
                                  const char* nomeChiudi) {
    intestazione = new QLabel(finestra);
    intestazione->setObjectName(QString::fromLatin1(nomeIntestazione));
    intestazione->setFrameShape(QFrame::Panel);
    registra = new QPushButton(finestra);
    registra->setObjectName(QString::fromLatin1(nomeRegistra));
    chiudi = new QPushButton(finestra);
    chiudi->setObjectName(QString::fromLatin1(nomeChiudi));
    auto* riga = new QHBoxLayout;
    riga->addWidget(intestazione, 1);
    riga->addWidget(registra);
    riga->addWidget(chiudi);
    return riga;
}

QGroupBox* CreaCorniceIcona(QWidget* padre, QComboBox*& tipoSensore, QLabel*& immagine) {
    auto* cornice = new QGroupBox(padre);
    cornice->setObjectName(QStringLiteral("FrmDescrizione(4)"));
    tipoSensore = new QComboBox(cornice);
    tipoSensore->setObjectName(QStringLiteral("TipoSensore"));
    immagine = new QLabel(cornice);
    immagine->setObjectName(QStringLiteral("ImgSens"));
    immagine->setFixedSize(32, 32);
    auto* l = new QHBoxLayout(cornice);
    // Stretch 1 against 0: the list takes the extra width and the picture keeps its fixed size.
    l->addWidget(tipoSensore, 1);
    l->addWidget(immagine);
    return cornice;
}

} // namespace core
