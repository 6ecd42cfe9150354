/*
 * Gives the rest of the program its entry points to the archive windows, the progress gauge and
 * the database files of the data folder. Window and gauge calls are passed on to views installed
 * from outside; while none is installed, the calls without a result do nothing and the others
 * return false. The two database services work only on plain file names joined to core::PathDati,
 * report a failure and return false.
 */
#include "archive/ServiziArchivio.h"

#include "archive/ArchivioAutomatico.h"
#include "archive/GlobaliArchivio.h"
#include "archive/ListaValoriAnalogici.h"
#include "archive/RicercaArchivio.h"
#include "archive/Verbali.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QFile>
#include <QFileInfo>

namespace archive {

void MostraStato(const QString& didascalia) {
    if (VistaStato* v = vistaStato()) v->Mostra(didascalia);
}

void NascondiStato() {
    if (VistaStato* v = vistaStato()) v->Nascondi();
}

namespace {
// Not owned: nothing here deletes it, so it must stay alive until another view or nullptr is
// installed.
VistaFinestreArchivio* finestre = nullptr;
ApriSelArchivio apriSelArchivio;
} // namespace

// core::PathDati must be set before this call, because the path of the live database is built from
// it.
void InitArchiviazione() {
    ControlloArchiviazione = false;
    GetDatiStorico();
    // Not the history: an old one without the indexes would hold the start-up (and the lines) for
    // seconds, and its search scans instead.
    AssicuraIndiciEventi(platform::dao::ResolveFileName(core::PathDati + QStringLiteral("eqarn.mdb")));
}

void StampaPaginaArchivio() {
    StampaArchivioAttiva = false;
}

void SetCurrentVA(const QString& valore) {
    if (finestre) finestre->SetCurrentVA(valore);
}

// The row is stored before the view is told, so the value is recorded even with no windows
// installed, and a refreshed list already finds it.
void AggiungiVA(const QString& valore) {
    AggiungiRigaVA(valore);
    if (finestre) finestre->AggiornaListaVA();
}

namespace {

// A plain file name of the data folder: no folder part, so the copy never leaves it.
bool NomeNellaCartellaDati(const QString& nome) {
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           nome != QLatin1String(".") && nome != QLatin1String("..");
}

} // namespace

bool CopiaDatabase(const QString& sorgente, const QString& destinazione) {
    if (!NomeNellaCartellaDati(sorgente) || !NomeNellaCartellaDati(destinazione)) {
        core::LogErrore(64, QStringLiteral("Bad file Name !"));
        return false;
    }
    const QString da = core::PathDati + sorgente;
    const QString a = core::PathDati + destinazione;
    // The source is checked before the older destination is removed, so a missing source leaves
    // that older copy in place. The removal is needed because QFile::copy does not overwrite an
    // existing file.
    if (!QFileInfo::exists(da)) {
        core::LogErrore(76, QStringLiteral("Path not found !"));
        return false;
    }
    // The copy replaces an older one of the same name.
    if (QFileInfo::exists(a) && !QFile::remove(a)) {
        core::LogErrore(70, QStringLiteral("Write protected disk or locked file !"));
        return false;
    }
    QFile file(da);
    if (!file.copy(a)) {
        core::LogErrore(57, QStringLiteral("Error copying database :") + file.errorString());
        return false;
    }
    return true;
}

// Every step notes its error in `errore`, which decides the result at the end. A table without
// rows is not an error: the statement is skipped and the result stays true. The snapshot is only a
// test for rows and is closed before the statement runs.
bool DelEventiDbs(const QString& nomeDb, const QString& istruzione) {
    platform::PrimoErrore errore;
    if (NomeNellaCartellaDati(nomeDb)) {
        platform::dao::Database db = platform::dao::Database::Open(core::PathDati + nomeDb);
        errore.Nota(db.LastError());
        if (db.IsOpen()) {
            platform::dao::Recordset eventi =
                db.OpenRecordset(QStringLiteral("Eventi"), platform::dao::RecordsetType::Snapshot);
            errore.Nota(eventi.LastError());
            const bool conRighe = eventi.IsOpen() && !eventi.Eof();
            eventi.Close();
            if (conRighe && !db.Execute(istruzione)) errore.Nota(db.LastError());
            db.Close();
        }
    } else {
        errore.Nota(64);
    }
    errore.Riporta(QStringLiteral("error DelEventiDbs ") + nomeDb);
    return !errore;
}

bool MostraFrmVA() {
    return finestre && finestre->MostraFrmVA();
}
bool MostraFrmListaVA() {
    return finestre && finestre->MostraFrmListaVA();
}
bool MostraFrmArchivio() {
    return finestre && finestre->MostraFrmArchivio();
}
bool MostraFrmVerbale() {
    return finestre && finestre->MostraFrmVerbale();
}
bool MostraArchAuto() {
    return finestre && finestre->MostraArchAuto();
}

void ImpostaVistaFinestreArchivio(VistaFinestreArchivio* v) {
    finestre = v;
}

void ImpostaApriSelArchivio(ApriSelArchivio apri) {
    apriSelArchivio = std::move(apri);
}

// Calling an empty std::function would throw, hence the test. On false neither callback is kept or
// run, so the caller's opener is not enabled again through `abilita`.
bool ApriSelettoreArchivio(std::function<void(const QString&)> cambiaArchivio,
                           std::function<void()> abilita) {
    if (!apriSelArchivio) return false;
    apriSelArchivio(std::move(cambiaArchivio), std::move(abilita));
    return true;
}

} // namespace archive
