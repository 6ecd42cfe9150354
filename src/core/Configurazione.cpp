/*
 * Loads the station's settings from cfg.MDB and suoni.MDB into the program's global tables, and
 * writes the per-event filters back. The loaders set defaults first and then overwrite what the
 * database yields, so a failed read leaves the defaults in place. Apart from LoadLayoutStampa,
 * they read through LeggiTabella, which hands an open snapshot to a lambda and gathers errors in a
 * PrimoErrore. The filters are stored as six texts with one character per event type, built by
 * TestiFiltri and decoded by LoadFiltri. The remaining functions choose the frame delimiters and
 * classify event codes.
 */
#include "core/Configurazione.h"

#include "core/GlobaliCore.h"
#include "core/MessaggiDatabase.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "platform/CampiFissi.h"
#include "platform/Dialogs.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace core {

using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

namespace {

const QString NomeCfg = QStringLiteral("cfg.MDB");

Database ApriCfg(bool soloLettura) {
    return Database::Open(platform::dao::ResolveFileName(core::PathBase + NomeCfg), soloLettura);
}

// The error of a failed OpenRecordset: the recordset's own, else the database's.
DaoError ErroreApertura(const Database& db, const Recordset& rs) {
    return rs.LastError() ? rs.LastError() : db.LastError();
}

// A 16-bit integer as Jet reads one: a number or a numeric text, rounded half to even;
// anything else, or a value outside -32768..32767, cannot be read.
std::optional<int> Leggi16(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // With the default rounding mode 2.5 reads as 2 and 3.5 as 4. The range is tested after
    // rounding, so 32767.4 is accepted, while 32767.5 becomes 32768 and is refused.
    const double r = std::nearbyint(d);
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int>(r);
}

QString Mostra(const QVariant& v) {
    return v.isNull() ? QStringLiteral("Null") : v.toString();
}

// `leggi` reads the table of `db` through its snapshot; a database or table that cannot be opened is
// noted in `errore`, and both are closed after.
template <typename Leggi>
void LeggiTabella(Database db, const QString& tabella, PrimoErrore& errore, Leggi&& leggi) {
    // The caller opens the database in the argument itself, so a failed opening first shows here.
    // `leggi` is then not called, and the defaults set by the caller stay.
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        return;
    }
    Recordset rs = db.OpenRecordset(tabella, RecordsetType::Snapshot);
    if (!rs.IsOpen())
        errore.Nota(ErroreApertura(db, rs));
    else
        leggi(rs);
    // A `return` or `break` inside the caller's lambda ends only the reading; both closes still
    // run.
    rs.Close();
    db.Close();
}

} // namespace

// ---- Parametri --------------------------------------------------------------------------

EsitoParametri LoadParametri() {
    EsitoParametri esito;
    Parametri.fill(0);
    Parametri[21] = 1;
    // Marks the ids whose value was really read, because a 0 in Parametri may be either a stored 0
    // or a missing row.
    std::array<bool, NumParametri + 1> letto{};
    bool righeIlleggibili = false;
    PrimoErrore errore;

    LeggiTabella(ApriCfg(true), QStringLiteral("Parametri"), errore, [&](Recordset& rs) {
        esito.DatabaseLetto = true;
        if (rs.Eof()) LogErrore(0, QStringLiteral("Config.mdb empty!"));
        while (!rs.Eof()) {
            const QVariant campoId = rs.Field(QStringLiteral("id"));
            if (rs.LastError()) {
                errore.Nota(rs.LastError());
                // An unreadable column ends the reading, but the values taken from earlier rows
                // stay in Parametri.
                break;
            }
            const QVariant campoValore = rs.Field(QStringLiteral("valore"));
            if (rs.LastError()) {
                errore.Nota(rs.LastError());
                break;
            }
            // A row whose id cannot be read is skipped: it must not land on another parameter.
            const auto id = Leggi16(campoId);
            if (!id) {
                righeIlleggibili = true;
                LogErrore(0, QStringLiteral("error LoadParametri: row skipped, id ") + Mostra(campoId) +
                                 QStringLiteral(" valore ") + Mostra(campoValore));
            } else if (*id >= 1 && *id <= NumParametri) {
                // Ids outside 1..NumParametri are passed over without a log entry and do not
                // affect Completi. When an id is repeated, the last readable value wins.
                if (const auto valore = Leggi16(campoValore)) {
                    Parametri[*id] = *valore;
                    letto[*id] = true;
                } else {
                    righeIlleggibili = true;
                    LogErrore(0, QStringLiteral("error LoadParametri: id %1, valore ").arg(*id) +
                                     Mostra(campoValore) + QStringLiteral(" cannot be read"));
                }
            }
            // False with Eof set is the ordinary end of the table. False without Eof is a failed
            // move, and staying in the loop could then read the same row for ever.
            if (!rs.MoveNext() && !rs.Eof()) {
                errore.Nota(rs.LastError());
                break;
            }
        }
    });

    // A stored 0 and a missing row both take the substitute. `letto` is not touched, so a missing
    // row still counts as missing below.
    if (Parametri[11] == 0) Parametri[11] = 10000;
    // The open-zone timer runs at twice this value: 0 would leave it stopped.
    if (Parametri[12] == 0) Parametri[12] = 60000;

    // Ids are counted, not rows, so a duplicate cannot hide a gap: 23 rows with id 5 twice and id
    // 6 absent give 22, and Completi is false.
    int distinti = 0;
    for (int i = 1; i <= NumParametri; ++i)
        distinti += letto[i] ? 1 : 0;
    esito.Completi = !errore && !righeIlleggibili && distinti == NumParametri;
    // These two depend on whether the row was read, not on its value: a stored 0 in row 1 or 8
    // raises no notice here.
    esito.MancaPollingRvx = !letto[1];
    esito.MancaTick = !letto[8];
    if (!esito.Completi) LogErrore(errore.Numero(), QStringLiteral("Error loading Parametri"));

    // Without these two the station looks alive but reads no panel: the operator must know, and a
    // stopped Tick stays on the main window for as long as it lasts.
    // Shown without a box, so that a station started unattended starts what it can.
    const QString fermo =
        QStringLiteral("No event is handled: the main Tick is stopped (parameter 8 of %1 cannot be read)");
    const QString senzaPolling =
        QStringLiteral("The RVX lines are not polled (parameter 1 of %1 cannot be read)").arg(NomeCfg);
    QStringList avviso;
    if (esito.MancaTick) avviso << fermo.arg(NomeCfg);
    if (esito.MancaPollingRvx) avviso << senzaPolling;
    // Called on every load: when both rows were read the joined text is empty, which takes the
    // place of a notice given by an earlier load.
    ImpostaAvviso(Avviso::Eventi, avviso.join(QStringLiteral(" | ")));
    if (esito.MancaTick || esito.MancaPollingRvx) {
        QStringList righe;
        // DatabaseLetto is set as the first step of the lambda, so false means the database or its
        // table could not be opened, and that cause is put ahead of its consequences.
        if (!esito.DatabaseLetto)
            righe << TestoDatabaseIlleggibile(platform::dao::ResolveFileName(core::PathBase + NomeCfg),
                                              DaoError{errore.Numero(), errore.Testo()});
        if (esito.MancaTick)
            righe << QStringLiteral(
                "Parameter 8 is missing: the main Tick stays stopped and no event is handled.");
        if (esito.MancaPollingRvx)
            righe << QStringLiteral("Parameter 1 is missing: the RVX lines are not polled.");
        LogErrore(errore.Numero(), QStringLiteral("error LoadParametri: ") + righe.join(QLatin1Char(' ')));
    }
    return esito;
}

// ---- FiltriEventi -----------------------------------------------------------------------

namespace {

// These values index NomiColonneFiltri and the texts made by TestiFiltri, so a new column needs
// the same place in both lists. NumColonneFiltri must stay last, since it serves as the count.
enum ColonnaFiltri { CAttivaEv, CBeepEv, CMessEv, CStampaEv, CSuonoEv, CRipetiSuono, NumColonneFiltri };

const std::array<QString, NumColonneFiltri> NomiColonneFiltri = {
    QStringLiteral("AttivaEv"), QStringLiteral("BeepEv"),  QStringLiteral("MessEv"),
    QStringLiteral("StampaEv"), QStringLiteral("SuonoEv"), QStringLiteral("RipetiSuono")};

// Columns whose characters carry a value instead of a yes or no; LoadFiltri completes a short text
// with '0' for these and with '1' for the flags.
bool ColonnaNumerica(int c) {
    return c == CAttivaEv || c == CSuonoEv;
}

// A character that LeggiCampo cannot read counts as 0, so callers need no error path.
int ValoreCifra(QChar c) {
    return platform::LeggiCampo(QStringView(&c, 1), 0, 1).value_or(0);
}

using FlagEventi = std::array<bool, NumTipiEvento + 1> RecordFiltriEventi::*;

// Gives a pointer to member, which lets loading and storing reach the four bool arrays through the
// column number. CRipetiSuono is served by the default branch, so the two numeric columns must be
// handled before calling this: they would get RipetiSuono as well.
FlagEventi Flag(int c) {
    switch (c) {
    case CBeepEv:
        return &RecordFiltriEventi::BeepEv;
    case CMessEv:
        return &RecordFiltriEventi::MessEv;
    case CStampaEv:
        return &RecordFiltriEventi::StampaEv;
    default:
        return &RecordFiltriEventi::RipetiSuono;
    }
}

// One attempt at writing the six texts into the first row; the error of the failing step.
DaoError ScriviFiltri(const std::array<QString, NumColonneFiltri>& testi) {
    Database db = ApriCfg(false);
    if (!db.IsOpen()) return db.LastError();
    Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) return ErroreApertura(db, rs);
    DaoError errore;
    const auto fallito = [&] {
        errore = rs.LastError();
        // A step may fail without leaving an error number. ErrGeneric is put in then, so that the
        // failure still stops the later steps and reaches the caller.
        if (!errore.Number) errore.Number = platform::dao::ErrGeneric;
    };
    // An empty table gets its first row here; otherwise the existing first row is edited, the same
    // one LoadFiltri reads.
    const bool pronto = rs.Eof() ? rs.AddNew() : rs.Edit();
    if (!pronto) fallito();
    for (int c = 0; c < NumColonneFiltri && !errore; ++c)
        if (!rs.SetField(NomiColonneFiltri[c], testi[c])) fallito();
    if (!errore && !rs.Update()) fallito();
    // Only an edit that was begun is cancelled; if AddNew or Edit itself failed there is nothing
    // to undo.
    if (errore && pronto) rs.CancelUpdate();
    rs.Close();
    db.Close();
    return errore;
}

// The six columns made again as TEXT(200); a column that is not there cannot be dropped.
void RiparaConfig() {
    Database db = ApriCfg(false);
    if (!db.IsOpen()) return;
    // Dropping a column discards its contents in every row, and only the first row is written
    // again afterwards. The results of these statements are not examined: the second ScriviFiltri
    // shows whether the repair worked.
    for (const QString& nome : NomiColonneFiltri)
        db.Execute(QStringLiteral("ALTER TABLE config DROP COLUMN ") + nome);
    for (const QString& nome : NomiColonneFiltri)
        db.Execute(QStringLiteral("ALTER TABLE config ADD COLUMN ") + nome + QStringLiteral(" TEXT(200)"));
    db.Close();
}

} // namespace

// Event types count from 1, so element 0 is left as it is. The values match what LoadFiltri
// assumes for characters missing from a text: 0 for the numeric columns, true for the flags.
void InitFiltri(RecordFiltriEventi& filtri) {
    for (int i = 1; i <= NumTipiEvento; ++i) {
        filtri.AttivaEv[i] = 0;
        filtri.BeepEv[i] = true;
        filtri.MessEv[i] = true;
        filtri.StampaEv[i] = true;
        filtri.SuonoEv[i] = 0;
        filtri.RipetiSuono[i] = true;
    }
}

// Copies elements 1..NumTipiEvento only; element 0 of the destination keeps its content, unlike
// after an assignment of the whole record.
void CopiaFiltri(const RecordFiltriEventi& sorgente, RecordFiltriEventi& destinazione) {
    for (int i = 1; i <= NumTipiEvento; ++i) {
        destinazione.AttivaEv[i] = sorgente.AttivaEv[i];
        destinazione.BeepEv[i] = sorgente.BeepEv[i];
        destinazione.MessEv[i] = sorgente.MessEv[i];
        destinazione.StampaEv[i] = sorgente.StampaEv[i];
        destinazione.SuonoEv[i] = sorgente.SuonoEv[i];
        destinazione.RipetiSuono[i] = sorgente.RipetiSuono[i];
    }
}

bool LoadFiltri(RecordFiltriEventi& filtri) {
    InitFiltri(filtri);
    PrimoErrore errore;
    LeggiTabella(ApriCfg(true), QStringLiteral("config"), errore, [&](Recordset& rs) {
        // An empty table is not an error: the defaults stay and LoadFiltri returns true.
        if (rs.Eof()) return;
        for (int c = 0; c < NumColonneFiltri; ++c) {
            const QVariant campo = rs.Field(NomiColonneFiltri[c]);
            if (rs.LastError()) {
                errore.Nota(rs.LastError());
                // The other columns are still read; this one keeps its defaults, and the noted
                // error makes the function return false.
                continue;
            }
            const QString testo = campo.isNull() ? QString() : campo.toString();
            const QChar riempi = ColonnaNumerica(c) ? QLatin1Char('0') : QLatin1Char('1');
            for (int i = 1; i <= NumTipiEvento; ++i) {
                // Position i belongs to event type i. A BeepEv text of "01" turns event 1 off and
                // event 2 on, and the fill character turns all later events on. A Null column is
                // filled throughout.
                const QChar car = i <= testo.size() ? testo.at(i - 1) : riempi;
                // A sound number is the distance of its character from '0', capped at NumSuoni:
                // ':' has code 58 and gives 10, or NumSuoni if that is lower. A flag is on only
                // for an exact '1'.
                if (c == CAttivaEv)
                    filtri.AttivaEv[i] = ValoreCifra(car);
                else if (c == CSuonoEv)
                    filtri.SuonoEv[i] = qMin(std::abs(static_cast<int>(car.unicode()) - 48), NumSuoni);
                else
                    (filtri.*Flag(c))[i] = car == QLatin1Char('1');
            }
        }
    });
    errore.Riporta(QStringLiteral("error LoadFiltri"));
    return !errore;
}

// Each text gets one character per event type, in the order LoadFiltri expects. AttivaEv is the
// only column that can be refused and it is built first, so both lists are empty when the result
// is false.
bool TestiFiltri(const RecordFiltriEventi& filtri, QStringList& colonne, QStringList& testi) {
    colonne.clear();
    testi.clear();
    for (int c = 0; c < NumColonneFiltri; ++c) {
        QString t;
        t.reserve(NumTipiEvento);
        for (int i = 1; i <= NumTipiEvento; ++i) {
            // A mode must fill exactly one character, or the events after it would shift, so one
            // that does not fit stops the save. A sound number is brought into 0..NumSuoni
            // instead: -1 is stored as 0.
            if (c == CAttivaEv) {
                if (!platform::ScriviCampo(t, filtri.AttivaEv[i], 1)) {
                    LogErrore(0,
                              QStringLiteral("error SetFiltri: mode %1 of event %2 does not fit its digit, "
                                             "nothing saved")
                                  .arg(filtri.AttivaEv[i])
                                  .arg(i));
                    return false;
                }
            } else if (c == CSuonoEv)
                t += QChar('0' + qBound(0, filtri.SuonoEv[i], NumSuoni));
            else
                t += (filtri.*Flag(c))[i] ? QLatin1Char('1') : QLatin1Char('0');
        }
        colonne << NomiColonneFiltri[c];
        testi << t;
    }
    return true;
}

bool SetFiltri(const RecordFiltriEventi& filtri) {
    QStringList colonne, righe;
    // The texts are built before the database is opened, so a refused mode leaves the table
    // untouched.
    if (!TestiFiltri(filtri, colonne, righe)) return false;
    std::array<QString, NumColonneFiltri> testi;
    for (int c = 0; c < NumColonneFiltri; ++c)
        testi[c] = righe[c];
    DaoError errore = ScriviFiltri(testi);
    // One repair only: a table the repair cannot cure must not keep the save going round.
    if (errore.Number == platform::dao::ErrFieldTooSmall ||
        errore.Number == platform::dao::ErrUnknownColumn) {
        RiparaConfig();
        errore = ScriviFiltri(testi);
    }
    // After a repair this is the error of the second attempt; that of the first has been
    // overwritten.
    if (errore) LogErrore(errore.Number, QStringLiteral("error SetFiltri"));
    return !errore;
}

// ---- print layout -----------------------------------------------------------------------

namespace {

// Both layout loaders begin here, so when they find no usable text this complete layout remains,
// with nothing left over from an earlier load.
void DefaultLayout() {
    OpzioneStampa1 = OpzioneStampa2 = OpzioneStampa3 = 0;
    OpzioneStampa4 = QStringLiteral(" ");
    ColonneStampa = {1, 1, 1, 1, 0};
    PosColonneStampa = {20, 11, 14, 11};
}

// Positions 1..13 of an "Options" text; a position past its end reads as 0.
void ApplicaLayout(const QString& testo) {
    const auto car = [&](int pos) { return pos <= testo.size() ? testo.at(pos - 1) : QChar(); };
    OpzioneStampa1 = ValoreCifra(car(1));
    OpzioneStampa2 = ValoreCifra(car(2));
    OpzioneStampa3 = ValoreCifra(car(3));
    OpzioneStampa4 = QString(car(4));
    // Two interleaved series: digits at positions 5, 7, 9, 11 and 13 go to ColonneStampa, and the
    // characters at 6, 8, 10 and 12 go to PosColonneStampa as their codes, so 'A' there means 65,
    // not a digit.
    for (int k = 0; k < 5; ++k)
        ColonneStampa[k] = ValoreCifra(car(5 + 2 * k));
    for (int k = 0; k < 4; ++k)
        PosColonneStampa[k] = car(6 + 2 * k).unicode();
}

} // namespace

// Any failure on the way simply leaves the default layout; unlike LoadCfgPrint, nothing is logged.
void LoadLayoutStampa() {
    DefaultLayout();
    Database db = ApriCfg(true);
    if (!db.IsOpen()) return;
    Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Snapshot);
    bool trovata = rs.IsOpen() && !rs.Eof();
    // The snapshot starts on row 1, so three moves reach row 4. A missing row, or a Null "Options"
    // in rows 2 to 4, ends the search.
    for (int riga = 2; riga <= 4 && trovata; ++riga)
        trovata = rs.MoveNext() && !rs.Eof() && !rs.Field(QStringLiteral("Options")).isNull();
    if (trovata) {
        const QString testo = rs.Field(QStringLiteral("Options")).toString();
        if (testo.size() > 12) ApplicaLayout(testo);
    }
    rs.Close();
    db.Close();
}

void LoadCfgPrint() {
    DefaultLayout();
    PrimoErrore errore;
    LeggiTabella(ApriCfg(true), QStringLiteral("config"), errore, [&](Recordset& rs) {
        if (rs.Eof()) return;
        // A text of 12 characters is enough here; its absent position 13 then makes the last
        // ColonneStampa entry 0.
        const QVariant campo = rs.Field(QStringLiteral("Options"));
        if (rs.LastError())
            errore.Nota(rs.LastError());
        else if (!campo.isNull() && campo.toString().size() > 11)
            ApplicaLayout(campo.toString());
    });
    errore.Riporta(QStringLiteral("error LoadCfgPrint"));
}

// ---- sounds -----------------------------------------------------------------------------

void LoadSuoni() {
    // Every slot is reset first, so one without a row in the table keeps a generated description,
    // no file and type 0.
    for (int i = 1; i <= NumSuoni; ++i) {
        DescrSuono[i] = QStringLiteral("Sounds %1").arg(i);
        FileSuono[i].clear();
        TipoSuono[i] = 0;
    }
    PrimoErrore errore;
    const QString suoni = platform::dao::ResolveFileName(core::PathBase + QStringLiteral("suoni.MDB"));
    LeggiTabella(Database::Open(suoni, true), QStringLiteral("Suoni"), errore, [&](Recordset& rs) {
        // Rows are matched to slots by their order, not by an id: the third row fills slot 3. Rows
        // beyond NumSuoni are not read. Each field stands alone, so a Null or unreadable one does
        // not hold back the others.
        for (int slot = 1; !rs.Eof() && slot <= NumSuoni; ++slot) {
            const QVariant descr = rs.Field(QStringLiteral("DescrSuono"));
            if (rs.LastError())
                errore.Nota(rs.LastError());
            else if (!descr.isNull())
                DescrSuono[slot] = descr.toString();

            const QVariant file = rs.Field(QStringLiteral("FileSuono"));
            if (rs.LastError()) {
                errore.Nota(rs.LastError());
            } else if (!file.isNull()) {
                const QString nome = file.toString().trimmed();
                QString percorso = nome;
                percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
                // PathBase is joined without adding a separator, so it must already end in one.
                // The backslashes were replaced first because Qt paths use '/': a stored
                // "wav\a.wav" becomes PathBase followed by "wav/a.wav".
                if (QFileInfo(percorso).isRelative()) percorso = core::PathBase + percorso;
                // The slot takes a path only if the file exists at load time. An empty name is
                // accepted silently, while a name with no file is logged as it was stored.
                if (!nome.isEmpty() && QFileInfo(percorso).isFile())
                    FileSuono[slot] = percorso;
                else if (!nome.isEmpty())
                    LogErrore(0, QStringLiteral("File Sound %1 not found:").arg(slot) + nome);
            }

            const QVariant tipo = rs.Field(QStringLiteral("TipoSuono"));
            if (rs.LastError())
                errore.Nota(rs.LastError());
            else if (!tipo.isNull())
                TipoSuono[slot] = tipo.toInt();

            if (!rs.MoveNext() && !rs.Eof()) {
                errore.Nota(rs.LastError());
                break;
            }
        }
    });
    errore.Riporta(QStringLiteral("error LoadSuoni"));
}

// ---- frame delimiters and event-code predicates -----------------------------------------

void SetSeparatori() {
    // What a line sends is bytes: character 254 goes out as the byte 254 through Latin-1.
    const QByteArray byte = QString(QChar(254)).toLatin1();
    // Where char is signed, the byte 254 reads as -2; the cast to an unsigned byte makes the
    // comparison valid.
    SetSeparatori(byte.size() == 1 && static_cast<std::uint8_t>(byte.at(0)) == 254);
}

void SetSeparatori(bool conserva254) {
    // The flag and both delimiters are set together, so the framing mode always agrees with the
    // delimiter pair.
    FramingEsadecimale = !conserva254;
    CaratterePartenza = conserva254 ? 254 : '{';
    CarattereFine = conserva254 ? 255 : '}';
}

// This predicate and the two below share no code, so an event code satisfies at most one of them;
// some, such as 103, satisfy none.
bool IsEventoLinea(int codice) {
    return (codice >= 70 && codice <= 73) || codice == 105 || codice == 110;
}

bool IsEventoModulo(int codice) {
    return (codice >= 97 && codice <= 101) || codice == 121;
}

bool IsEventoSlot(int codice) {
    return (codice >= 62 && codice <= 69) || codice == 102 || codice == 104;
}

} // namespace core
