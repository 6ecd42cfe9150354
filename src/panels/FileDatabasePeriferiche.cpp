/*
 * Finds the panel database files and makes the missing ones, either from a schema or, for a
 * server's file, by copying the template that ModelloPeriferiche provides. A returned path does
 * not prove that the file exists, as creation results are not checked here.
 */
#include "panels/FileDatabasePeriferiche.h"

#include "commands/ServiziComandi.h"
#include "core/GlobaliCore.h"
#include "panels/SchemiPeriferiche.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"

#include <QFileInfo>

namespace panels {
namespace {

bool Esiste(const QString& percorso) {
    return QFileInfo(platform::dao::ResolveFileName(percorso)).isFile();
}

// The schema of a database by file name, from every schema of the panel model and its points.
const platform::dao::Schema* Schema(const QString& nome) {
    // Built once at the first call and then kept, so the pointers returned into it stay valid.
    // Names are matched without regard to case.
    static const QList<platform::dao::Schema> schemi = SchemiPeriferiche() + commands::SchemiComandi();
    for (const auto& s : schemi)
        if (s.FileName.compare(nome, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

} // namespace

bool IsServerValido(int servId) {
    return servId >= 1 && servId <= 98;
}

// Server 7 gives "DBQarn07.mdb".
QString NomeDbPeriferiche(int servId) {
    if (!IsServerValido(servId)) return QString();
    return QStringLiteral("DBQarn%1.mdb").arg(servId, 2, 10, QLatin1Char('0'));
}

QString ModelloPeriferiche() {
    if (core::PathDati.isEmpty()) return QString();
    const QString modello = core::PathDati + QStringLiteral("Quorbel.mdb");
    if (!Esiste(modello))
        if (const auto* s = Schema(QStringLiteral("Quorbel.mdb")))
            platform::dao::CreateFromSchema(modello, *s);
    return platform::dao::ResolveFileName(modello);
}

// The folder is joined to the name as it is, so it must end with a separator. With `crea` false a
// missing file is not made and its path is returned all the same.
QString DbPerifericheServer(int servId, const QString& cartella, bool crea) {
    const QString nome = NomeDbPeriferiche(servId);
    if (nome.isEmpty() || cartella.isEmpty()) return QString();
    const QString percorso = cartella + nome;
    if (Esiste(percorso) || !crea) return platform::dao::ResolveFileName(percorso);
    const QString modello = ModelloPeriferiche();
    if (Esiste(modello)) platform::dao::CopyDatabase(modello, percorso);
    return percorso;
}

QString DatabasePerScrivere(const QString& cartella, const QString& nome) {
    if (cartella.isEmpty()) return QString(); // never a file in whatever folder is current
    const QString percorso = cartella + nome;
    // A name that has no schema is not created; the path alone comes back.
    if (!Esiste(percorso))
        if (const auto* s = Schema(nome)) platform::dao::CreateFromSchema(percorso, *s);
    return platform::dao::ResolveFileName(percorso);
}

} // namespace panels
