/*
 * Finds archived events by the operator's criteria and serves them as screen pages or as a
 * printout. VerificaCriteri decides whether a search may start, BuildCriteriaRicerca turns the
 * criteria into a condition with bound parameters, and ApriRicercaArchivio opens the shared
 * RisultatoArchivio on FileArchivio. MostraPrimaPaginaArchivio comes next, since it sets up the
 * bookmarks that MostraPaginaArchivio and the page-turning functions rely on. Pages and printout
 * both get their rows by position from Leggi, which has three ways to fetch them, chosen by the
 * size of the result and by whether an index on date and time exists.
 */
#include "archive/RicercaArchivio.h"

#include "archive/ArchivioAutomatico.h"
#include "archive/GlobaliArchivio.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "events/RigheEventi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Printing.h"

#include <QFileInfo>
#include <QHash>

#include <limits>

namespace archive {

QString FileArchivio;
RisultatoRicerca RisultatoArchivio;
// Entry p is the position of the row that page p starts with. Entry 0 is a filler, so that pages
// count from 1.
QVector<int> SegnalibriPagine;
int NumPagine = 0;
int PaginaCorrente = 0;
QStringList VociOperatoriArchivio;

namespace {

using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

// "hh:mm" of a valid time text; empty when it does not read.
QString OraNormale(const QString& testo) {
    // Both digits of the hour are written out, so comparing two of these texts compares the times.
    const std::optional<QTime> ora = core::LeggiOra(testo);
    return ora ? ora->toString(QStringLiteral("hh:mm")) : QString();
}

void Aggiungi(QString& where, const QString& parte) {
    if (!where.isEmpty()) where += QStringLiteral(" AND ");
    where += parte;
}

RigaArchivio LeggiRiga(const Recordset& rs) {
    RigaArchivio r;
    r.DataEvento = rs.Field(QStringLiteral("dataEvento")).toDate();
    r.OraEvento = rs.Field(QStringLiteral("oraEvento")).toString();
    r.ServId = rs.Field(QStringLiteral("ServId")).toInt();
    r.CodPeriferica = rs.Field(QStringLiteral("CodPeriferica")).toInt();
    r.NumSettore = rs.Field(QStringLiteral("NumSettore")).toInt();
    r.NumZona = rs.Field(QStringLiteral("NumZona")).toInt();
    r.TipoEvento = rs.Field(QStringLiteral("TipoEvento")).toInt();
    r.EvAck = rs.Field(QStringLiteral("EvAck")).toInt();
    r.Stato = rs.Field(QStringLiteral("stato")).toInt();
    const QVariant op = rs.Field(QStringLiteral("OperatoreEvento"));
    // "0000" is the code for which LeggiOrigine prints no operator, so a Null reads as no
    // operator.
    r.OperatoreEvento = op.isNull() ? QStringLiteral("0000") : op.toString();
    r.Jolly = rs.Field(QStringLiteral("Jolly"));
    return r;
}

// Fills the page from position `inizio`: whole rows while fewer than 50 lines are on it.
// `prossimo` is the position after the last row, `restano` whether rows follow.
bool RiempiPagina(int inizio, QStringList& righe, QVector<QStringList>& celle, int& prossimo, bool& restano) {
    DaoError errore;
    // A row gives at least one line, so no more than RighePagina rows can go on a page; the extra
    // row shows whether anything follows.
    const QVector<RigaArchivio> righeLette = RisultatoArchivio.Leggi(inizio, RighePagina + 1, errore);
    if (errore) {
        core::LogErrore(errore.Number, QStringLiteral("error Open : ") + FileArchivio);
        return false;
    }
    int n = 0, k = 0;
    StampaInCorso = true;
    // The test comes before a row is added, so rows are not split and the last one may run over:
    // 49 lines plus a row of three make a page of 52.
    for (; k < righeLette.size() && n < RighePagina; ++k) {
        const QStringList r = FormattaRigheArchivio(righeLette[k], VociOperatoriArchivio);
        righe << r;
        celle << CelleRigaArchivio(righeLette[k], VociOperatoriArchivio);
        n += int(r.size());
    }
    StampaInCorso = false;
    prossimo = inizio + k;
    restano = k < righeLette.size();
    return true;
}

} // namespace

bool VerificaCriteri(const CriteriArchivio& c) {
    // A requested or running archive job refuses the search before any criterion is looked at.
    if (ControlloArchiviazione || ArchiviazioneInCorso || TrasferimentoInCorso || LavoroArchivioAttivo())
        return false;
    if (!c.OpTutti && !c.OperatoreCorrente) return false;
    if (!c.EvTutti && !c.EventoCorrente) return false;
    if (!c.ClienteTutti && c.VocePeriferica < 0) return false;
    if (StampaArchivioAttiva) return false;
    if (!c.DataTutte && !core::IsPeriodoValido(c.Dal, c.Al)) return false;
    if (!c.OraTutte && !(core::IsOraValida(c.Dalle) && core::IsOraValida(c.Alle))) return false;
    return true;
}

// Apri and Leggi do not run this text; they build their own statements from Where and Parametri.
QString QueryArchivio::Sql() const {
    return QStringLiteral("SELECT * FROM Eventi ") +
           (Where.isEmpty() ? QString() : QStringLiteral("WHERE ") + Where + QLatin1Char(' ')) +
           QStringLiteral("ORDER BY [dataevento] DESC,[oraevento] DESC");
}

// Parameters are bound by position, so each block must add its values in the same order as its
// question marks. On a refusal the returned query is empty and would match every row: the caller
// must look at esito before using it.
QueryArchivio BuildCriteriaRicerca(const CriteriArchivio& c, EsitoCriteri& esito) {
    QueryArchivio q;
    esito = EsitoCriteri::Pronta;
    if (!c.DataTutte) {
        const auto dal = core::LeggiData(c.Dal), al = core::LeggiData(c.Al);
        if (!dal || !al) {
            esito = EsitoCriteri::CriteriNonValidi;
            return {};
        }
        Aggiungi(q.Where, QStringLiteral("[dataevento] >= ? AND [dataevento] <= ?"));
        q.Parametri << *dal << *al;
    }
    if (!c.OraTutte) {
        // A start later than the end means a span over midnight: 22:00 to 06:00 takes rows from
        // 22:00 on or up to 06:00:59, hence OR in place of AND.
        const QString dalle = OraNormale(c.Dalle), alle = OraNormale(c.Alle);
        if (dalle.isEmpty() || alle.isEmpty()) {
            esito = EsitoCriteri::CriteriNonValidi;
            return {};
        }
        // The end minute is taken whole: a row of 09:30:45 is within "up to 09:30".
        Aggiungi(q.Where, dalle <= alle ? QStringLiteral("[oraevento] >= ? AND [oraevento] <= ?")
                                        : QStringLiteral("([oraevento] >= ? OR [oraevento] <= ?)"));
        q.Parametri << dalle << alle + QStringLiteral(":59");
    }
    if (!c.ClienteTutti && c.VocePeriferica >= 0) {
        // The entry packs the panel's index and the sector: 1203 is sector 3 of panel 12, and 1200
        // is panel 12 as a whole.
        const int p = c.VocePeriferica / 100, s = c.VocePeriferica % 100;
        if (p >= 1 && p < panels::ListaPeriferiche.size()) {
            const panels::RecordPeriferica& per = panels::ListaPeriferiche[p];
            Aggiungi(q.Where, QStringLiteral("[ServId] = ? AND [CodPeriferica] = ?"));
            q.Parametri << per.ServId << per.CodPeriferica;
            if (s >= 1 && panels::HaSettori(per.tipo)) {
                Aggiungi(q.Where, QStringLiteral("[NumSettore] = ?"));
                q.Parametri << s;
            }
        }
    }
    if (!c.EvTutti && c.EventoCorrente) {
        // With nothing chosen the list of alternatives would be an empty pair of brackets, which
        // is not valid SQL, so the case is reported instead.
        if (c.Eventi.isEmpty()) {
            esito = EsitoCriteri::EventiNonScelti;
            return {};
        }
        QStringList o;
        for (int codice : c.Eventi) {
            o << QStringLiteral("[tipoevento] = ?");
            q.Parametri << codice;
        }
        Aggiungi(q.Where, QLatin1Char('(') + o.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    if (!c.OpTutti && c.OperatoreCorrente) {
        if (c.Operatori.isEmpty()) {
            esito = EsitoCriteri::OperatoriNonScelti;
            return {};
        }
        QStringList o;
        for (const QString& codice : c.Operatori) {
            o << QStringLiteral("[OperatoreEvento] = ?");
            // Only the four characters of the code are compared, so a whole entry with the name
            // behind it can be passed too.
            q.Parametri << codice.left(4);
        }
        Aggiungi(q.Where, QLatin1Char('(') + o.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    return q;
}

void AssicuraIndiciEventi(const QString& file) {
    Database db = Database::Open(file);
    if (!db.IsOpen()) return;
    // The outcome is not checked, so a file that already has the index simply goes on. Date and
    // time as the first two columns are what Apri looks for when it sets indiceData_.
    db.Execute(QStringLiteral("CREATE INDEX dataevento ON eventi (dataEvento, oraEvento)"));
    db.Execute(
        QStringLiteral("CREATE INDEX periferica ON eventi (ServId, CodPeriferica, dataEvento, oraEvento)"));
    db.Close();
}

bool RisultatoRicerca::Apri(const QString& file, const QueryArchivio& q, DaoError& errore) {
    // Drops the former result first, so a failed opening leaves an empty, closed one and not the
    // old rows.
    Chiudi();
    db_ = Database::Open(file, true);
    if (!db_.IsOpen()) {
        errore = db_.LastError();
        return false;
    }
    query_ = q;
    // The highest rowid at opening bounds all later reads. Events appended while the operator
    // turns pages get higher rowids and stay out, so the positions kept as bookmarks do not shift.
    Recordset ultimo =
        db_.OpenRecordset(QStringLiteral("SELECT max(rowid) AS ultimo FROM Eventi"), RecordsetType::Snapshot);
    if (!ultimo.IsOpen()) {
        errore = ultimo.LastError();
        Chiudi();
        return false;
    }
    // On an empty table max() still returns one row, holding Null, which converts to 0.
    ultimoRowid_ = ultimo.Eof() ? 0 : ultimo.Field(QStringLiteral("ultimo")).toLongLong();
    ultimo.Close();
    // An index that starts with the date and the time lists the rows in order.
    Recordset indice = db_.OpenRecordset(
        QStringLiteral("SELECT count(*) AS n FROM pragma_index_list('Eventi') AS l WHERE l.partial = 0 "
                       "AND (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 0) = 'dataEvento' "
                       "COLLATE NOCASE AND (SELECT name FROM pragma_index_info(l.name) WHERE seqno = 1) = "
                       "'oraEvento' COLLATE NOCASE"),
        RecordsetType::Snapshot);
    if (!indice.IsOpen()) {
        errore = indice.LastError();
        Chiudi();
        return false;
    }
    // Matters just for results too long for elenco_: with such an index Leggi lets the engine page
    // through the rows, without it Leggi collects the first rows in primi_.
    indiceData_ = !indice.Eof() && indice.Field(QStringLiteral("n")).toInt() > 0;
    indice.Close();
    // The matching rows, up to one more than a known result holds, put in the listing's order.
    // A criterion that no index serves (event codes, operators, a time of day) thus reads the
    // table once, instead of a page walking the date index over every row when few rows match.
    // The inner order by rowid keeps the planner from walking the date index for the outer order.
    QString where = QStringLiteral("rowid <= ?");
    if (!q.Where.isEmpty()) where += QStringLiteral(" AND ") + q.Where;
    QVariantList parametri{ultimoRowid_};
    // The order of the values is that of the question marks: rowid bound, criteria, limit.
    parametri << q.Parametri << RigheElencoNoto + 1;
    Recordset rs = db_.OpenRecordset(
        QStringLiteral(
            "SELECT r FROM (SELECT rowid AS r, dataevento AS d, oraevento AS o FROM Eventi WHERE ") +
            where + QStringLiteral(" ORDER BY rowid LIMIT ?) ORDER BY d DESC, o DESC, r DESC"),
        RecordsetType::Snapshot, parametri);
    if (!rs.IsOpen()) {
        errore = rs.LastError();
        Chiudi();
        return false;
    }
    QVector<qint64> elenco;
    for (; !rs.Eof(); rs.MoveNext())
        elenco << rs.Field(QStringLiteral("r")).toLongLong();
    rs.Close();
    vuoto_ = elenco.isEmpty();
    // One row over the limit means the list was cut. The cut follows rowid and not date, so what
    // was read need not be the start of the listing, and it is thrown away.
    elencoNoto_ = elenco.size() <= RigheElencoNoto;
    if (elencoNoto_) elenco_ = elenco;
    return true;
}

QVector<RigaArchivio> RisultatoRicerca::LeggiRowid(const QVector<qint64>& parte, DaoError& errore) {
    QVector<RigaArchivio> righe;
    constexpr qsizetype Blocco = 500; // rowids a statement names
    // 1200 rowids take three statements, of 500, 500 and 200. An empty list runs none, so the
    // repeat count below cannot go negative.
    for (qsizetype inizio = 0; inizio < parte.size(); inizio += Blocco) {
        const QVector<qint64> blocco = parte.mid(inizio, Blocco);
        QVariantList parametri;
        for (qint64 r : blocco)
            parametri << r;
        Recordset rs =
            db_.OpenRecordset(QStringLiteral("SELECT rowid AS r, * FROM Eventi WHERE rowid IN (?") +
                                  QStringLiteral(", ?").repeated(blocco.size() - 1) + QLatin1Char(')'),
                              RecordsetType::Snapshot, parametri);
        if (!rs.IsOpen()) {
            // The blocks read so far are returned along with the error, so callers must test
            // errore and not the number of rows.
            errore = rs.LastError();
            return righe;
        }
        // IN gives no order of its own. The rows are gathered by rowid and then handed out in the
        // order asked for; a rowid whose row has since been deleted is skipped.
        QHash<qint64, RigaArchivio> lette;
        for (; !rs.Eof(); rs.MoveNext())
            lette.insert(rs.Field(QStringLiteral("r")).toLongLong(), LeggiRiga(rs));
        rs.Close();
        for (qint64 r : blocco)
            if (const auto i = lette.constFind(r); i != lette.constEnd()) righe << *i;
    }
    return righe;
}

QVector<RigaArchivio> RisultatoRicerca::Leggi(int inizio, int quante, DaoError& errore) {
    QVector<RigaArchivio> righe;
    if (!db_.IsOpen()) {
        errore = {platform::dao::ErrObjectClosed, QStringLiteral("archive closed")};
        return righe;
    }
    // First way: the whole result is known as an ordered list of rowids, and a position past its
    // end gives no rows.
    if (elencoNoto_) return LeggiRowid(elenco_.mid(inizio, quante), errore);
    QString where = QStringLiteral("rowid <= ?");
    if (!query_.Where.isEmpty()) where += QStringLiteral(" AND ") + query_.Where;
    QVariantList parametri{ultimoRowid_};
    if (!indiceData_) {
        const qsizetype serve = qsizetype(inizio) + quante;
        // Second way, without an index: primi_ keeps the first rowids of the listing between calls
        // and is extended only when the request goes beyond it and more rows may exist.
        if (serve > primi_.size() && !primiTutti_) {
            // At least doubling keeps the number of table scans low while paging forward: after 51
            // rowids, a request reaching 96 fetches 102.
            const int k =
                int(qMin<qsizetype>(qMax(serve, 2 * primi_.size()), std::numeric_limits<int>::max()));
            bool tutte = false;
            parametri << query_.Parametri;
            primiTutti_ =
                db_.PrimeRigheDiscendenti(QStringLiteral("Eventi"),
                                          {QStringLiteral("dataevento"), QStringLiteral("oraevento")}, where,
                                          parametri, k, primi_, tutte) &&
                tutte;
            // A key the scan does not compare (a collation of another kind), or a failed read: the
            // engine's own order, which reports a failure of its own.
            if (db_.LastError()) {
                // Lasts until the result is closed, so the scan is not tried again for each page.
                indiceData_ = true;
                primi_.clear();
                // The criteria were already appended for the scan and are appended again below;
                // without this reset they would be bound twice.
                parametri = {ultimoRowid_};
            }
        }
        // Tested again because the failure branch above may just have switched to the third way.
        if (!indiceData_) return LeggiRowid(primi_.mid(inizio, quante), errore);
    }
    // Third way: the engine orders and skips. The rowid at the end of the order settles rows with
    // equal date and time, which could otherwise repeat or go missing between two pages.
    parametri << query_.Parametri << quante << inizio;
    Recordset rs =
        db_.OpenRecordset(QStringLiteral("SELECT * FROM Eventi WHERE ") + where +
                              QStringLiteral(" ORDER BY [dataevento] DESC,[oraevento] DESC, rowid DESC "
                                             "LIMIT ? OFFSET ?"),
                          RecordsetType::Snapshot, parametri);
    if (!rs.IsOpen()) {
        errore = rs.LastError();
        return righe;
    }
    for (; !rs.Eof(); rs.MoveNext())
        righe << LeggiRiga(rs);
    rs.Close();
    return righe;
}

void RisultatoRicerca::Chiudi() {
    // query_ is left as it is: Leggi refuses to run while the database is closed, and Apri sets it
    // anew.
    db_.Close();
    db_ = Database();
    vuoto_ = true;
    ultimoRowid_ = 0;
    elencoNoto_ = false;
    elenco_.clear();
    indiceData_ = true;
    primi_.clear();
    primiTutti_ = false;
}

// A refused file leaves the former name in place. A result already open stays on its own file
// until the next ApriRicercaArchivio.
bool CambiaArchivio(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        core::LogErrore(0, QStringLiteral("Invalid Database"));
        return false;
    }
    FileArchivio = file;
    return true;
}

bool ApriRicercaArchivio(const QueryArchivio& q) {
    // The operator's search reads every row handed over before it.
    events::AttendiRigheEventi();
    // The page count and bookmarks are not touched here and still describe the former search until
    // MostraPrimaPaginaArchivio runs.
    DaoError errore;
    if (!RisultatoArchivio.Apri(FileArchivio, q, errore)) {
        core::LogErrore(errore.Number, QStringLiteral("error Open : ") + FileArchivio);
        return false;
    }
    return true;
}

bool MostraPaginaArchivio(int p, PaginaElenco& pagina) {
    if (p < 1 || p > NumPagine || !RisultatoArchivio.IsOpen()) return false;
    int prossimo = 0;
    bool restano = false;
    QStringList righe;
    QVector<QStringList> celle;
    if (!RiempiPagina(SegnalibriPagine[p], righe, celle, prossimo, restano)) return false;
    // Pages are discovered one at a time: filling the last known page records where the next
    // begins. If page 1 takes 47 rows for its 50 lines, entry 2 becomes 47. Going back to an
    // earlier page adds nothing.
    if (righe.size() >= RighePagina && restano && p == NumPagine) {
        ++NumPagine;
        SegnalibriPagine.resize(NumPagine + 1);
        SegnalibriPagine[NumPagine] = prossimo;
    }
    // Set after the page has been read, so a failed read leaves the current page as it was.
    PaginaCorrente = p;
    pagina.Righe = righe;
    pagina.Celle = celle;
    pagina.Indietro = p > 1;
    pagina.Avanti = p < NumPagine;
    return true;
}

bool MostraPrimaPaginaArchivio(PaginaElenco& pagina) {
    NumPagine = 0;
    // With no pages counted, a current page of 1 makes both PaginaAvanti and PaginaIndietro refuse
    // when the result is empty.
    PaginaCorrente = 1;
    pagina = {};
    if (!RisultatoArchivio.IsOpen() || RisultatoArchivio.Vuoto()) return false;
    SegnalibriPagine = {0, 0};
    NumPagine = 1;
    return MostraPaginaArchivio(1, pagina);
}

bool PaginaAvanti(PaginaElenco& pagina) {
    if (PaginaCorrente >= NumPagine) return false;
    return MostraPaginaArchivio(PaginaCorrente + 1, pagina);
}

bool PaginaIndietro(PaginaElenco& pagina) {
    if (PaginaCorrente < 2) return false;
    return MostraPaginaArchivio(PaginaCorrente - 1, pagina);
}

bool AvviaStampaArchivio() {
    if (!RisultatoArchivio.IsOpen() || RisultatoArchivio.Vuoto()) return false;
    platform::Stampa& stampa = platform::Stampa::Istanza();
    if (!stampa.ApriCanale(2)) return false;
    constexpr int Blocco = 1000;
    DaoError errore;
    int stampate = 0;
    // The printout goes through the result in blocks, independently of the screen's pages, so
    // neither the bookmarks nor the current page change.
    for (int inizio = 0;; inizio += Blocco) {
        const QVector<RigaArchivio> righe = RisultatoArchivio.Leggi(inizio, Blocco, errore);
        for (const RigaArchivio& r : righe) {
            for (const QString& riga : FormattaRigheArchivio(r, VociOperatoriArchivio))
                stampa.StampaAColonna(2, 0, riga, true);
            ++stampate;
        }
        // A block that is not full is the last. A result of exactly 2000 rows takes a third read,
        // which comes back empty.
        if (errore || righe.size() < Blocco) break;
    }
    stampa.ChiudiCanale(2);
    if (errore) {
        core::LogErrore(0, 22, errore.Number, QString());
        StampaArchivioAttiva = false;
    }
    // True as soon as one row was printed, even if a later block failed; the failure itself goes
    // to the log.
    return stampate > 0;
}

void ChiudiRicercaArchivio() {
    RisultatoArchivio.Chiudi();
    NumPagine = 0;
    PaginaCorrente = 0;
    SegnalibriPagine.clear();
}

// Each entry is code, blank, surname, blank, name. NomeOperatore takes the name from the sixth
// character, which relies on codes of four characters.
QStringList CaricaVociOperatori() {
    QStringList voci;
    const QString file = core::PathDati + QStringLiteral("operator.mdb");
    if (!QFileInfo::exists(platform::dao::ResolveFileName(file))) return voci;
    Database db = Database::Open(file, true);
    if (!db.IsOpen()) return voci;
    Recordset rs = db.OpenRecordset(QStringLiteral("operatori"), RecordsetType::Snapshot);
    // A table that does not open ends the loop at once, and the list comes back empty, as it does
    // for a missing file.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        voci << rs.Field(QStringLiteral("codOperatore")).toString() + QLatin1Char(' ') +
                    rs.Field(QStringLiteral("Cognome")).toString() + QLatin1Char(' ') +
                    rs.Field(QStringLiteral("Nome")).toString();
    rs.Close();
    db.Close();
    return voci;
}

} // namespace archive
