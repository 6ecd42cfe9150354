/*
 * Lets the operator choose, for each auxiliary input of the panel being edited, between a remote
 * command and handling as a zone. The constructor builds one row per input and loads it from
 * PerEdit.Ausiliare; clicks then change only the widgets, and ClickRegistra writes all rows back
 * to PerEdit. Closing without it drops the choices made in the rows. A single instance exists at a
 * time, and Mostra replaces it.
 */
#include "panels/finestre/Ausiliari.h"

#include "core/finestre/ColonnaPulsanti.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/finestre/frmImpAux.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace panels {

Ausiliari* Ausiliari::istanza_ = nullptr;

Ausiliari::Ausiliari(QWidget* chiamante) : FinestraPeriferiche("Ausiliari", chiamante) {
    auto* cornice = new QGroupBox(TestoPer(418), this);
    cornice->setObjectName(QStringLiteral("frmAux"));
    auto* g = new QGridLayout(cornice);
    auto* l1 = new QLabel(TestoPer(420), cornice);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(TestoPer(421), cornice);
    l2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(l1, 0, 1, 1, 2);
    g->addWidget(l2, 0, 3, 1, 2);
    for (int k = 1; k <= MaxAusiliari; ++k) {
        g->addWidget(new QLabel(QString::number(k), cornice), k, 0);
        risposta_[k] = new QCheckBox(cornice);
        risposta_[k]->setObjectName(QStringLiteral("Risposta(%1)").arg(k));
        telec_[k] = new QComboBox(cornice);
        telec_[k]->setObjectName(QStringLiteral("ComboTelec(%1)").arg(k));
        telec_[k]->setMinimumWidth(180);
        // The items follow the command numbers, so command n stands at index n - 1; loading and
        // saving both rely on this.
        for (int t = 1; t <= MaxTelecomandi; ++t)
            telec_[k]->addItem(PerEdit.ListaTelecomandi[t].Descrizione);
        comeZona_[k] = new QCheckBox(cornice);
        comeZona_[k]->setObjectName(QStringLiteral("ComeZona(%1)").arg(k));
        configura_[k] = new QPushButton(TestoPer(422), cornice);
        configura_[k]->setObjectName(QStringLiteral("ComeZonaButton(%1)").arg(k));
        g->addWidget(risposta_[k], k, 1);
        g->addWidget(telec_[k], k, 2);
        g->addWidget(comeZona_[k], k, 3);
        g->addWidget(configura_[k], k, 4);
        // clicked is emitted for user clicks but not for setChecked, so neither the loading below
        // nor the correction in Escludi triggers Escludi again.
        connect(risposta_[k], &QCheckBox::clicked, this, [this, k] { Escludi(k, true); });
        connect(comeZona_[k], &QCheckBox::clicked, this, [this, k] { Escludi(k, false); });
        connect(configura_[k], &QPushButton::clicked, this, [this, k] { ClickConfigura(k); });
        const RecordAusiliare& a = PerEdit.Ausiliare[k];
        // Set in this order under the rule of the clicks: with both flags set the input loads as
        // a zone, the later of the two.
        risposta_[k]->setChecked(a.Abilitato);
        comeZona_[k]->setChecked(a.ComeZona);
        if (a.Abilitato && a.ComeZona) risposta_[k]->setChecked(false);
        // A number outside the range selects nothing: 3 selects index 2, while 0 gives -1, which
        // ClickRegistra stores as 0 again.
        telec_[k]->setCurrentIndex(a.Numero >= 1 && a.Numero <= MaxTelecomandi ? a.Numero - 1 : -1);
        // Only the control that belongs to the checked option is shown; with neither flag set both
        // stay hidden until the first click.
        telec_[k]->setVisible(risposta_[k]->isChecked());
        configura_[k]->setVisible(comeZona_[k]->isChecked());
    }
    auto* registra = new QPushButton(TestoPer(167), this);
    registra->setObjectName(QStringLiteral("RegistraButton"));
    auto* chiudi = new QPushButton(TestoPer(168), this);
    chiudi->setObjectName(QStringLiteral("ChiudiButton"));
    core::ColonnaPulsanti(this, {cornice}, {registra, chiudi});
    setWindowTitle(TestoPer(418));
    connect(registra, &QPushButton::clicked, this, &Ausiliari::ClickRegistra);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
}

Ausiliari::~Ausiliari() {
    // The check keeps a window that is no longer the current one from clearing the pointer to its
    // successor.
    if (istanza_ == this) istanza_ = nullptr;
}

Ausiliari* Ausiliari::Istanza() {
    return istanza_;
}

Ausiliari* Ausiliari::Mostra(QWidget* chiamante) {
    // The old window goes first, and its destructor resets istanza_; the new one then loads its
    // rows from PerEdit afresh. Deleting a null pointer does nothing.
    delete istanza_;
    istanza_ = new Ausiliari(chiamante);
    istanza_->MostraFinestra();
    return istanza_;
}

void Ausiliari::Escludi(int k, bool daRisposta) {
    // The two options of a row exclude each other: exactly one stays checked after a click.
    QCheckBox* cliccata = daRisposta ? risposta_[k] : comeZona_[k];
    QCheckBox* altra = daRisposta ? comeZona_[k] : risposta_[k];
    // Acts only when both boxes are equal. Checking one while the other is checked clears the
    // other; unchecking the only checked one checks the other. From a row with neither set, the
    // first click already leaves them different.
    if (altra->isChecked() == cliccata->isChecked()) altra->setChecked(!cliccata->isChecked());
    telec_[k]->setVisible(risposta_[k]->isChecked());
    configura_[k]->setVisible(comeZona_[k]->isChecked());
}

void Ausiliari::ClickConfigura(int k) {
    // Set before the window opens, so that the input it is meant for is already known when it is
    // built.
    AusiliareCorrente = k;
    frmImpAux::Mostra(this);
}

void Ausiliari::ClickRegistra() {
    for (int k = 1; k <= MaxAusiliari; ++k) {
        RecordAusiliare& a = PerEdit.Ausiliare[k];
        a.Abilitato = risposta_[k]->isChecked();
        a.ComeZona = comeZona_[k]->isChecked();
        // Stored even when the list is hidden because the input is a zone, so the selected command
        // is kept for a later change back.
        a.Numero = telec_[k]->currentIndex() + 1;
    }
    close();
}

} // namespace panels
