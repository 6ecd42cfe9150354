/*
 * Turns print jobs into PDF files in one folder. StampaLavoro checks the folder, then sends the
 * journal channel's lines to StampaGiornale, which keeps a GiornalePdf between calls and adds to
 * it; another channel's job is drawn by DisegnaRighe into a new file. On both paths ultimoFile_
 * changes only on success, and a failure puts the file's path before the reason.
 */
#include "platform/PrintingPdf.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PrintingRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace platform {

BackendPdf::BackendPdf(const QString& cartella) : cartella_(cartella) {
    // Names are joined straight onto the folder. An empty one stays empty, so that Pronto refuses
    // it instead of seeing "/".
    if (!cartella_.isEmpty() && !cartella_.endsWith('/')) cartella_ += '/';
}

bool BackendPdf::Pronto(int) {
    if (cartella_.isEmpty() || !QDir().mkpath(cartella_)) return false;
    return QFileInfo(cartella_).isWritable();
}

QString BackendPdf::NuovoNome(int canale) const {
    const QString base =
        QString("%1canale%2_%3").arg(cartella_).arg(canale).arg(Clock::Now().toString("yyyyMMdd-HHmmss-zzz"));
    QString nome = base + ".pdf";
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = QString("%1_%2.pdf").arg(base).arg(n);
    return nome;
}

bool BackendPdf::StampaGiornale(const QStringList& righe, QString& errore) {
    const QDate oggi = Clock::Now().date();
    // The first job after midnight lets go of the old day's file, and the loop below opens one
    // under the new date.
    if (!giornale_ || giornoGiornale_ != oggi) {
        giornale_.reset();
        giornoGiornale_ = oggi;
    }
    const QString base =
        QString("%1canale%2_%3").arg(cartella_).arg(CanaleGiornale).arg(oggi.toString("yyyyMMdd"));
    // While giornale_ is held, n plays no part: the first pass writes to it. Names are tried only
    // when there is none, so after a failure the next job starts again from the plain name.
    for (int n = 1; n <= 99; ++n) {
        if (!giornale_)
            giornale_ =
                std::make_unique<GiornalePdf>(n == 1 ? base + ".pdf" : QString("%1_%2.pdf").arg(base).arg(n));
        QString perche;
        if (giornale_->Aggiungi(righe, perche)) {
            ultimoFile_ = giornale_->Percorso();
            return true;
        }
        if (giornale_->Pagine() > 0 || !QFileInfo::exists(giornale_->Percorso())) {
            // A file this run writes that stops taking lines: the error is the file's, not its name's.
            errore = giornale_->Percorso() + ": " + perche;
            giornale_.reset();
            return false;
        }
        // A file of the day this station cannot go on with stays as it is; the next name takes over.
        errore = giornale_->Percorso() + ": " + perche;
        giornale_.reset();
    }
    // All 99 names were refused; errore holds the last one's reason.
    return false;
}

bool BackendPdf::StampaLavoro(int canale, const QStringList& righe, QString& errore) {
    if (!Pronto(canale)) {
        errore = "the folder " + cartella_ + " cannot be written";
        return false;
    }
    if (canale == CanaleGiornale) return StampaGiornale(righe, errore);
    const QString nome = NuovoNome(canale);
    // The inner block destroys the writer before the file's size is read or a failed file is
    // removed.
    bool ok = false;
    {
        QPdfWriter pdf(nome);
        pdf.setCreator("corvel");
        pdf.setTitle(QString("canale %1").arg(canale));
        ok = DisegnaRighe(pdf, righe, errore);
    }
    if (ok && QFileInfo(nome).size() == 0) {
        ok = false;
        errore = "nothing was written";
    }
    if (!ok) {
        errore = nome + ": " + errore;
        QFile::remove(nome);
        return false;
    }
    ultimoFile_ = nome;
    return true;
}

void BackendPdf::Impostazioni() {
    dialoghi().Messaggio(QDir::toNativeSeparators(cartella_), "PDF", IconaMessaggio::Informazione);
}

} // namespace platform
