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

bool BackendPdf::StampaLavoro(int canale, const QStringList& righe, QString& errore) {
    if (!Pronto(canale)) {
        errore = "the folder " + cartella_ + " cannot be written";
        return false;
    }
    const QString nome = NuovoNome(canale);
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
