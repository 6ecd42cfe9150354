/*
 * Builds the frame of date, time and panel criteria and reports changes to them through the one
 * signal Cambiati. It does not decide whether a search may run: the window around it listens to
 * Cambiati, copies the fields with Leggi and calls SegnaSbagliati to mark what does not read. The
 * panel frame gets its place only through DisponiListe, and its entries through RiempiPeriferiche,
 * so the owner calls both after construction.
 */
#include "archive/finestre/CriteriRicerca.h"

#include "core/Utilita.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace archive {

namespace {

constexpr int TestoDataNonValida = 426;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

} // namespace

CriteriRicerca::CriteriRicerca(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FrmRicArchivio"));
    DataTutte = NuovoConNome<QCheckBox>(this, "DataTutte");
    OraTutte = NuovoConNome<QCheckBox>(this, "OraTutte");
    labelDal_ = NuovoConNome<QLabel>(this, "LabelDal");
    labelAl_ = NuovoConNome<QLabel>(this, "LabelAl");
    labelDalle_ = NuovoConNome<QLabel>(this, "LabelDalle");
    labelAlle_ = NuovoConNome<QLabel>(this, "LabelAlle");
    Dal = NuovoConNome<QLineEdit>(this, "Dal");
    Al = NuovoConNome<QLineEdit>(this, "Al");
    Dalle = NuovoConNome<QLineEdit>(this, "Dalle");
    Alle = NuovoConNome<QLineEdit>(this, "Alle");
    Motivo = NuovoConNome<QLabel>(this, "LabelMotivo");
    Motivo->setStyleSheet(QStringLiteral("color: #a00000"));
    // Its place is kept while it is empty: the fields and lists never move under the pointer.
    QSizePolicy fisso = Motivo->sizePolicy();
    fisso.setRetainSizeWhenHidden(true);
    Motivo->setSizePolicy(fisso);
    Motivo->hide();
    frmPeriferiche_ = NuovoConNome<QGroupBox>(this, "FrmArchClienti");
    ClienteTutti = NuovoConNome<QCheckBox>(frmPeriferiche_, "ClienteTutti");
    LPeriferiche = NuovoConNome<QListWidget>(frmPeriferiche_, "LPeriferiche");

    auto* date = new QGridLayout;
    date->addWidget(DataTutte, 0, 0, 1, 4);
    date->addWidget(labelDal_, 1, 0);
    date->addWidget(Dal, 1, 1);
    date->addWidget(labelAl_, 1, 2);
    date->addWidget(Al, 1, 3);
    date->addWidget(OraTutte, 2, 0, 1, 4);
    date->addWidget(labelDalle_, 3, 0);
    date->addWidget(Dalle, 3, 1);
    date->addWidget(labelAlle_, 3, 2);
    date->addWidget(Alle, 3, 3);
    date->addWidget(Motivo, 4, 0, 1, 4);
    auto* p = new QVBoxLayout(frmPeriferiche_);
    p->addWidget(ClienteTutti);
    p->addWidget(LPeriferiche, 1);
    auto* dentro = new QVBoxLayout(this);
    dentro->addLayout(date);

    // The list starts disabled behind its checked box; the date and time fields enabled.
    ClienteTutti->setChecked(true);
    LPeriferiche->setEnabled(false);
    // A checked box means the whole range, so its two fields are disabled but keep their text,
    // ready for when the box is cleared again.
    connect(DataTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dal->setEnabled(!t), Al->setEnabled(!t);
        emit Cambiati();
    });
    connect(OraTutte, &QCheckBox::toggled, this, [this](bool t) {
        Dalle->setEnabled(!t), Alle->setEnabled(!t);
        emit Cambiati();
    });
    connect(ClienteTutti, &QCheckBox::toggled, this, [this](bool t) {
        LPeriferiche->setEnabled(!t);
        if (t) LPeriferiche->clearSelection();
        // Runs both ways: after the box is cleared no panel is current until one is clicked, so an
        // earlier choice does not come back unnoticed.
        LPeriferiche->setCurrentRow(-1);
        emit Cambiati();
    });
    connect(LPeriferiche, &QListWidget::itemClicked, this, [this] { emit Cambiati(); });
    for (QLineEdit* e : {Dal, Al, Dalle, Alle}) {
        // Checked when the field is left or Enter is pressed, so a date still being typed is not
        // marked as wrong halfway through.
        connect(e, &QLineEdit::editingFinished, this, [this] { emit Cambiati(); });
        // A field mended while typing takes its mark and the line away at once.
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Keystrokes count only while the message is on show. A first entry is therefore not
            // judged letter by letter, while a correction is.
            if (Motivo->isVisible()) emit Cambiati();
        });
    }
}

// setText emits neither textEdited nor editingFinished, so Cambiati is not sent: the caller has to
// refresh its Search button itself.
void CriteriRicerca::ImpostaOggi(const QString& dalle, const QString& alle) {
    Dal->setText(core::TestoData(platform::Clock::Now().date()));
    Al->setText(Dal->text());
    Dalle->setText(dalle);
    Alle->setText(alle);
}

// To be called once, since each call adds another row. The weights share out the width: 3 for the
// panels and 2 for each of two others gives the panels three sevenths.
void CriteriRicerca::DisponiListe(const QList<QPair<QWidget*, int>>& altre, int pesoPeriferiche) {
    auto* liste = new QHBoxLayout;
    liste->addWidget(frmPeriferiche_, pesoPeriferiche);
    for (const auto& [w, peso] : altre)
        liste->addWidget(w, peso);
    // The cast holds because the constructor installs a QVBoxLayout on this frame. The stretch of
    // 1 gives spare height to the lists, not to the fields.
    static_cast<QVBoxLayout*>(layout())->addLayout(liste, 1);
}

void CriteriRicerca::RiempiPeriferiche(bool settori) {
    LPeriferiche->clear();
    // Entry 0 of ListaPeriferiche is left out. Deleted panels are skipped but still count, so an
    // entry's row in the list is not its index; read the index from UserRole.
    for (int i = 1; i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (p.Cancellata) continue;
        const QString testo =
            QStringLiteral("%1 %2").arg(p.CodPeriferica, 3, 10, QLatin1Char('0')).arg(p.descrizione);
        auto* voce = new QListWidgetItem(testo, LPeriferiche);
        // With sectors, index 12 is stored as 1200 and its sector 3 as 1203; without them it is
        // plain 12. Dividing by 100 gives the index back only while sector numbers stay below 100.
        voce->setData(Qt::UserRole, settori ? i * 100 : i);
        if (!settori || !panels::HaSettori(p.tipo)) continue;
        // Bounded by the panel type's sector count and by MaxSettori, so that a type with a larger
        // count does not read past the sectors meant to be used.
        for (int s = 0; s <= panels::NumSettoriTipo(p.tipo) && s <= panels::MaxSettori; ++s) {
            if (!p.Settori[s].Attivo) continue;
            auto* settore =
                new QListWidgetItem(testo + QLatin1Char(' ') + p.Settori[s].Descrizione, LPeriferiche);
            settore->setData(Qt::UserRole, i * 100 + s);
        }
    }
}

bool CriteriRicerca::SegnaSbagliati() {
    QString sbagliato;
    // A field behind a checked box is never wrong, whatever it contains. Every wrong field is
    // coloured, but only the first is kept for the message: with Al and Dalle both unreadable,
    // both turn red and Motivo quotes Al.
    const auto segna = [&](QLineEdit* e, bool attivo, bool valido) {
        const bool male = attivo && !valido;
        // The empty style also clears the mark of an earlier check, so each call leaves all four
        // fields up to date.
        e->setStyleSheet(male ? QStringLiteral("background: #ffd0d0") : QString());
        if (male && sbagliato.isNull()) sbagliato = e->text();
    };
    segna(Dal, !DataTutte->isChecked(), core::LeggiData(Dal->text()).has_value());
    segna(Al, !DataTutte->isChecked(), core::LeggiData(Al->text()).has_value());
    segna(Dalle, !OraTutte->isChecked(), core::LeggiOra(Dalle->text()).has_value());
    segna(Alle, !OraTutte->isChecked(), core::LeggiOra(Alle->text()).has_value());
    Motivo->setVisible(!sbagliato.isNull());
    if (!sbagliato.isNull()) Motivo->setText(Testo(TestoDataNonValida).arg(sbagliato));
    return sbagliato.isNull();
}

void CriteriRicerca::RefreshLingua() {
    DataTutte->setText(Testo(74));
    labelDal_->setText(Testo(76));
    labelAl_->setText(Testo(75));
    OraTutte->setText(Testo(71));
    labelDalle_->setText(Testo(73));
    labelAlle_->setText(Testo(72));
    frmPeriferiche_->setTitle(Testo(81));
    ClienteTutti->setText(Testo(82));
    // isVisible() is false until the window is on screen, so a call during construction skips
    // this.
    if (Motivo->isVisible()) SegnaSbagliati(); // its text in the new language
}

} // namespace archive
