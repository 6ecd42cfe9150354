/*
 * Keeps the shell commands of this station and of the monitored ones in one list in memory, writes
 * changes back to this station's own file and starts a command as a detached program.
 * LoadListaTotaleCmdShell empties the list and refills it, own commands first. Callers name a
 * command by its position in the list, while the tables and the triggers use IdShell, which is
 * unique only within one station. Saving, triggers and running are therefore limited to records
 * whose IdWks is this station's number.
 */
#include "actuators/CmdShell.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/ScritturaAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/CollegamentoItem.h"
#include "panels/ColonneDao.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/DatabaseStazione.h"

#include <QProcess>

#include <algorithm>

namespace actuators {

using panels::Colonna;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

// Slot 0 is a filler: positions count from 1, so with three commands the list holds at least four
// records.
QVector<RecordCmdShell> ListaCmdShell{RecordCmdShell{}};
int NumCmdShell = 0;

namespace {

const QString NomeFile = QStringLiteral("CmdShell.mdb");

QString FileProprio() {
    return platform::dao::PercorsoDatabase(core::PathDati, NomeFile);
}

panels::TabellaAutomatici TabellaTrigger(const QString& file) {
    return TabellaTriggerDispositivo(file, QStringLiteral("CmdShell"), {QStringLiteral("IdShell")});
}

bool Proprio(const RecordCmdShell& r) {
    return r.IdWks == links::WksLocale.IdWKS;
}

} // namespace

// Gives null for position 0, for one past the count and for one past the list's real size. The
// pointer goes straight into the list, so adding a command or reloading makes it stale.
RecordCmdShell* CmdShell(int pos) {
    return pos >= 1 && pos <= NumCmdShell && pos < ListaCmdShell.size() ? &ListaCmdShell[pos] : nullptr;
}

QString GetPathCmdShellDB(int idWks) {
    return PercorsoFileStazione(idWks, core::PathDati, NomeFile);
}

QString NomeCmdShellPredefinito(int idShell) {
    return QStringLiteral("CmdShell %1").arg(idShell, 4, 10, QLatin1Char('0'));
}

// The blank record counts as this station's own; a loader for another station must set IdWks
// afterwards.
void ClearCmdShell(RecordCmdShell& r, int idShell) {
    r = RecordCmdShell{};
    r.IdWks = links::WksLocale.IdWKS;
    r.IdShell = idShell;
    r.Descrizione = NomeCmdShellPredefinito(idShell);
}

void CopyCmdShell(RecordCmdShell& d, const RecordCmdShell& s) {
    d.IdWks = s.IdWks;
    d.IdShell = s.IdShell;
    d.Abilitato = s.Abilitato;
    d.Descrizione = s.Descrizione;
    d.Comando = s.Comando;
    d.DisAuto = s.DisAuto;
    CopiaAutomatici(d, s);
}

// A position that names no command still gives a usable record, with IdShell 0 and the name
// "CmdShell 0000". The result is a copy, so editing it leaves the list untouched.
RecordCmdShell GetCmdShell(int pos) {
    RecordCmdShell r;
    const RecordCmdShell* s = CmdShell(pos);
    ClearCmdShell(r, s ? s->IdShell : 0);
    if (s) CopyCmdShell(r, *s);
    return r;
}

// Appends to the list without emptying it, so a second call for the same station would list its
// commands twice; LoadListaTotaleCmdShell does the clearing.
void LoadListaCmdShell(int idWks) {
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(GetPathCmdShellDB(idWks), [idWks](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM CmdShells"), {}, [idWks](const Recordset& rs, DaoError& err) {
                RecordCmdShell r;
                r.IdWks = idWks;
                r.IdShell = Colonna(rs, QStringLiteral("IdShell"), err).toInt();
                r.Abilitato = Colonna(rs, QStringLiteral("Abilitato"), err).toInt() != 0;
                r.DisAuto = Colonna(rs, QStringLiteral("DisAuto"), err).toInt() != 0;
                const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), err);
                // Only a NULL description gets the default name; an empty one stays empty.
                r.Descrizione = d.isNull() ? NomeCmdShellPredefinito(r.IdShell) : d.toString();
                r.Comando = Colonna(rs, QStringLiteral("Comando"), err).toString();
                // Leaves before the list grows, so a row with an unreadable column adds no
                // half-filled entry.
                if (err) return;
                // The whole record replaces the blank one, including the own station number
                // AggiungiCmdShell put there. Without that a monitored station's command would
                // pass for an own one.
                ListaCmdShell[AggiungiCmdShell(r.IdShell)] = r;
            });
    }));
    e.Riporta(QStringLiteral("Error loading CmdShell list"));
}

void LoadAutomaticoCmdShell(int idWks) {
    if (idWks != links::WksLocale.IdWKS) return;
    for (int pos = 1; pos <= NumCmdShell; ++pos) {
        RecordCmdShell& r = ListaCmdShell[pos];
        // The triggers are looked up by IdShell in the own file: a monitored command 7 would
        // otherwise receive the triggers of own command 7.
        if (r.IdWks != idWks) continue;
        panels::CaricaAutomatici(TabellaTrigger(FileProprio()), r.IdShell,
                                 {{{}, &r.Automatici, &r.NumAutomatici}});
    }
}

void LoadListaTotaleCmdShell() {
    NumCmdShell = 0;
    ListaCmdShell = {RecordCmdShell{}};
    const int proprio = links::WksLocale.IdWKS;
    if (links::WksLocale.TipoWKS != links::Terminal) {
        LoadListaCmdShell(proprio);
        // Must follow the list, since it fills the triggers of records already there.
        LoadAutomaticoCmdShell(proprio);
    }
    for (const int servId : links::StazioniMonitorate())
        LoadListaCmdShell(servId);
    // Comes last, when every command has its final position.
    maps::RicollegaItemDispositivi();
}

// The row is matched by IdShell, not by position, which may differ after each reload. A missing or
// monitored command is left alone without a message.
void SaveCmdShell(int pos) {
    const RecordCmdShell* r = CmdShell(pos);
    if (!r || !Proprio(*r)) return;
    ScriviRigaPunto(FileProprio(), {}, QStringLiteral("CmdShells"), QStringLiteral("IdShell=?"), {r->IdShell},
                    {{QStringLiteral("IdShell"), r->IdShell},
                     {QStringLiteral("Abilitato"), r->Abilitato ? -1 : 0},
                     {QStringLiteral("Descrizione"), r->Descrizione},
                     {QStringLiteral("Comando"), r->Comando},
                     {QStringLiteral("DisAuto"), r->DisAuto}},
                    QStringLiteral("Error save CmdShell "));
}

void SaveAutomaticoCmdShell(int pos) {
    const RecordCmdShell* r = CmdShell(pos);
    if (!r || !Proprio(*r)) return;
    panels::SalvaAutomatici(TabellaTrigger(FileProprio()), r->IdShell,
                            {{{}, r->Automatici, r->NumAutomatici}});
}

void RegCmdShell(int pos) {
    RegPunto({[pos] { SaveCmdShell(pos); }, [pos] { SaveAutomaticoCmdShell(pos); }},
             QStringLiteral("Error reg. CmdShell "));
}

// Removes the triggers and the command in one transaction on the own file, so a failure halfway
// leaves neither orphan triggers nor a command stripped of them.
void DelCmdShell(int idShell) {
    const DaoError e =
        platform::dao::InTransazioneDatabase(FileProprio(), nullptr, [idShell](Database& db, DaoError& err) {
            if (!db.Execute(QStringLiteral("DELETE FROM cmdshell WHERE IdShell=?"), {idShell}) ||
                !db.Execute(QStringLiteral("DELETE FROM cmdshells WHERE IdShell=?"), {idShell}))
                err = db.LastError();
        });
    // A failed deletion is reported and the list stays as it was: the program goes on.
    if (e) {
        core::LogErrore(e.Number, QStringLiteral("Error DelCmdShell ") + e.Description);
        return;
    }
    // The list is read again from the files instead of being patched: commands after the deleted
    // one move up, and changes not yet saved are lost. Positions held from before must not be
    // reused.
    LoadListaTotaleCmdShell();
    commands::CaricaAlberoAutomatico();
    NotificaCmdShellModificati();
}

// Finds the lowest number no own command uses: with 1, 2 and 4 taken it gives 3. The list is in no
// set order, so each hit raises the number and starts the scan again. Nothing is reserved, so a
// second call before the new command is added gives the same number.
int NuovoIdShell() {
    int id = 1;
    for (bool trovato = true; trovato;) {
        trovato = false;
        for (int pos = 1; pos <= NumCmdShell; ++pos)
            if (Proprio(ListaCmdShell[pos]) && ListaCmdShell[pos].IdShell == id) {
                ++id;
                trovato = true;
                break;
            }
    }
    return id;
}

int AggiungiCmdShell(int idShell) {
    ++NumCmdShell;
    // Grows to count plus one because of slot 0: the first command needs a size of 2.
    if (ListaCmdShell.size() <= NumCmdShell) ListaCmdShell.resize(NumCmdShell + 1);
    ClearCmdShell(ListaCmdShell[NumCmdShell], idShell);
    return NumCmdShell;
}

QVector<RigaLista> RigheListaCmdShell() {
    QVector<RigaLista> righe;
    for (int pos = 1; pos <= NumCmdShell; ++pos)
        if (Proprio(ListaCmdShell[pos]))
            righe.append({QStringLiteral("%1 %2")
                              .arg(pos, 2, 10, QLatin1Char('0'))
                              .arg(ListaCmdShell[pos].Descrizione),
                          pos});
    // The text begins with the position padded to two digits, so up to 99 the order by text is the
    // order by position.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

QStringList ArgomentiCmdShell(const QString& comando) {
    return QProcess::splitCommand(comando.trimmed());
}

// Each check relies on the one before: the record must exist before its station, flag and command
// line are read, and the argument list must hold something before takeFirst. A refusal is logged
// with its reason and gives false.
bool EseguiCmdShell(int pos) {
    const RecordCmdShell* r = CmdShell(pos);
    const auto rifiuto = [r, pos](const QString& motivo) {
        platform::ErrorLog::Write(0, 0, 0,
                                  QStringLiteral("EseguiCmdShell: command %1 (%2) not run: %3")
                                      .arg(pos)
                                      .arg(r ? r->Descrizione : QString(), motivo));
        return false;
    };
    if (!r) return rifiuto(QStringLiteral("no such command"));
    if (!Proprio(*r)) return rifiuto(QStringLiteral("it is station %1's").arg(r->IdWks));
    if (!r->Abilitato) return rifiuto(QStringLiteral("it is disabled"));
    QStringList argomenti = ArgomentiCmdShell(r->Comando);
    if (argomenti.isEmpty()) return rifiuto(QStringLiteral("it names no program"));
    const QString programma = argomenti.takeFirst();
    // True means only that the program was started; how it ends is not seen here.
    if (!QProcess::startDetached(programma, argomenti))
        return rifiuto(QStringLiteral("the program cannot be started"));
    return true;
}

void NotificaCmdShellModificati() {
    links::InviaCodiceServizioTerminali(126);
}

void ResetCmdShell() {
    ListaCmdShell = {RecordCmdShell{}};
    NumCmdShell = 0;
}

} // namespace actuators
