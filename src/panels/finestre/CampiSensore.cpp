/*
 * Builds the common sensor fields on a host window's form and moves values between them and a
 * RecordSensore. Crea must run first, as the pointers are null until then; Mostra or Nuovo then
 * fills the fields and Registra reads them back. Signals wired in Crea keep the picture and the
 * action boxes in step with the type and the acknowledgement tick.
 */
#include "panels/finestre/CampiSensore.h"

#include "core/finestre/Controlli.h"
#include "panels/SchedePeriferiche.h"
#include "panels/finestre/FinestraPeriferiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace panels {

namespace {
template <class W> W* Fai(QWidget* padre, const char* nome) {
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
QLabel* Etichetta(QWidget* padre, int indice, int testo) {
    auto* l = new QLabel(TestoPer(testo), padre);
    l->setObjectName(QStringLiteral("LabelSensore(%1)").arg(indice));
    return l;
}
} // namespace

void CampiSensore::Crea(QWidget* padre, QFormLayout* f, const char* nomeDescrizione, int lunghezza) {
    Descrizione = Fai<QLineEdit>(padre, nomeDescrizione);
    core::LimitaCampo(Descrizione, lunghezza);
    f->addRow(Etichetta(padre, 0, 127), Descrizione);
    TipoSensore = Fai<QComboBox>(padre, "TipoSensore");
    ImgSens = CreaImmagineTipo(padre);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(TipoSensore, 1);
    tipo->addWidget(ImgSens);
    f->addRow(Etichetta(padre, 1, 121), tipo);
    // The lambdas here and below capture this, so the struct must stay at the same address for as
    // long as its widgets live.
    QObject::connect(TipoSensore, &QComboBox::currentIndexChanged, ImgSens,
                     [this](int t) { MostraImmagineTipo(ImgSens, t); });
    Livello = Fai<QComboBox>(padre, "Livello");
    Livello->addItems({TestoPer(533), TestoPer(534), TestoPer(535)});
    f->addRow(Etichetta(padre, 2, 532), Livello);
    RichiestoAck = Fai<QCheckBox>(padre, "RichiestoAck");
    RichiestoAck->setText(TestoPer(537));
    f->addRow(RichiestoAck);
    EtichettaAzioni = Etichetta(padre, 4, 538);
    Azione1 = Fai<QLineEdit>(padre, "Azione1");
    core::LimitaCampo(Azione1, 50);
    Azione2 = Fai<QLineEdit>(padre, "Azione2");
    core::LimitaCampo(Azione2, 50);
    f->addRow(EtichettaAzioni, Azione1);
    f->addRow(QString(), Azione2);
    QObject::connect(RichiestoAck, &QCheckBox::toggled, RichiestoAck, [this](bool si) {
        EtichettaAzioni->setVisible(si);
        Azione1->setVisible(si);
        Azione2->setVisible(si);
    });
}

void CampiSensore::Mostra(const RecordSensore& s) {
    Descrizione->setText(s.Descrizione);
    TipoSensore->clear();
    // The first item added becomes current and emits currentIndexChanged, so the picture is
    // redrawn even when type 0 is chosen.
    for (int t = 0; t <= MaxTipoSensore; ++t)
        TipoSensore->addItem(DescrTipoSensore(t));
    TipoSensore->setCurrentIndex(qBound(0, s.NTipo, MaxTipoSensore));
    Livello->setCurrentIndex(qBound(0, s.Livello, 2));
    RichiestoAck->setChecked(!s.RichiestoAck); // the toggle shows or hides the actions either way
    // The box now holds the opposite value, so this call always emits toggled with the final
    // state.
    RichiestoAck->setChecked(s.RichiestoAck);
    Azione1->setText(s.Azione1);
    Azione2->setText(s.Azione2);
}

void CampiSensore::Nuovo(const QString& descrizione) {
    RecordSensore s;
    s.NTipo = 0;
    s.Descrizione = descrizione;
    Mostra(s);
}

// Other members of s keep their values. A combo box with no selection gives -1, stored as 0.
void CampiSensore::Registra(int numero, RecordSensore& s) const {
    s.NumSensore = numero;
    s.Descrizione = Descrizione->text();
    s.NTipo = qMax(0, TipoSensore->currentIndex());
    s.Livello = qMax(0, Livello->currentIndex());
    s.RichiestoAck = RichiestoAck->isChecked();
    s.Azione1 = Azione1->text();
    s.Azione2 = Azione2->text();
}

} // namespace panels
