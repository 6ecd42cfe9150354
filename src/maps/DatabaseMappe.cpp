/*
 * Reads and writes the maps and their items in Mappe.mdb and keeps the table in memory in step
 * with it. LoadListaTotaleMappe rebuilds the whole table: LoadMappeStazione appends each station's
 * maps, LoadItemMappe fills in their items and links them, and links that cross stations are made
 * at the end. Reads may come from another station's folder, while writes go to this station's
 * database, in one transaction each. Positions in TabMappe change with a full reload, so what must
 * survive one is remembered by station and id.
 */
#include "maps/DatabaseMappe.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/CollegamentoItem.h"
#include "maps/GiroMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/SchemiMappe.h"
#include "panels/ColonneDao.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DatabaseStazione.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace maps {

using panels::Colonna;
using panels::Scrivi;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

namespace {

const QString NomeDb = QStringLiteral("Mappe.mdb");

QSet<int> stazioniSenzaCartella; // stations whose maps are not read, in the log already

QString Cartella(const QString& percorso) {
    // Gives one form to paths that are to be compared: "/dati/" and "/dati/map/.." come out the
    // same. Letter case is not folded.
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

// The data folder of a monitored station when this station reaches it; empty otherwise.
QString CartellaStazione(int idWks) {
    int nodo = 0, foglia = 0;
    if (!links::LinkStazione(idWks, nodo, foglia) || links::IsLinkRemoto(nodo, foglia) != 0) return {};
    const links::RecordConnessione* c = links::ConnessioneLink(nodo, foglia);
    if (!c || c->DBPath.trimmed().isEmpty()) return {};
    const QString d = links::GetDBPathLink(nodo, foglia);
    // A link whose DBPath leads back to this station's own data folder counts as having none.
    // Otherwise this station's maps would be read a second time as the other station's.
    if (Cartella(d) == Cartella(core::PathDati)) return {};
    return d;
}

bool IsPropria(const RecordMappa& m) {
    return m.IdWks == links::WksLocale.IdWKS;
}

void ScriviMappa(Recordset& rs, const RecordMappa& m, PrimoErrore& e) {
    Scrivi(rs, QStringLiteral("IdMappa"), m.IdMappa, e);
    // Booleans are stored as -1 and 0, the Access convention; the loader takes any non-zero value
    // as true.
    Scrivi(rs, QStringLiteral("Abilitato"), m.Abilitato ? -1 : 0, e);
    Scrivi(rs, QStringLiteral("Descrizione"), m.Descrizione, e);
    Scrivi(rs, QStringLiteral("Livello"), m.Livello, e);
    Scrivi(rs, QStringLiteral("Main"), m.Main ? -1 : 0, e);
    Scrivi(rs, QStringLiteral("NomeFile"), m.NomeFile, e);
    Scrivi(rs, QStringLiteral("Layout"), m.Layout, e);
    Scrivi(rs, QStringLiteral("Bmp"), m.Bmp ? -1 : 0, e);
}

// The Item rows of one map, deleted and written again.
void SaveItemMappa(Database& db, const RecordMappa& m, PrimoErrore& e) {
    // Must run inside the caller's transaction: after this delete, an error further down would
    // otherwise leave the map without items.
    if (!db.Execute(QStringLiteral("DELETE FROM Item WHERE IdMappa=?"), {m.IdMappa})) {
        e.Nota(db.LastError());
        return;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("Item"), platform::dao::RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        e.Nota(db.LastError());
        return;
    }
    for (int i = 1; i <= m.NumItem && i < m.Items.size() && !e; ++i) {
        const RecordItemMappa& item = m.Items[i];
        if (item.TipoItem == ItemScartato) continue;
        // An item that cannot be encoded stops the whole save. The error makes the transaction
        // roll back, so the rows deleted above are kept.
        const std::optional<QString> dati = CodificaDatiItem(item);
        if (!dati) {
            e.Nota(0, QStringLiteral("item %1 of kind %2 does not fit its Dati").arg(i).arg(item.TipoItem));
            break;
        }
        if (!rs.AddNew()) {
            e.Nota(rs.LastError());
            break;
        }
        Scrivi(rs, QStringLiteral("IdMappa"), m.IdMappa, e);
        Scrivi(rs, QStringLiteral("TipoItem"), item.TipoItem, e);
        Scrivi(rs, QStringLiteral("Left"), item.Left, e);
        Scrivi(rs, QStringLiteral("Top"), item.Top, e);
        Scrivi(rs, QStringLiteral("Dati"), *dati, e);
        panels::Registra(rs, e);
    }
    rs.Close();
}

// Runs `lavoro` in one transaction on this station's Mappe.mdb: committed only when it met no
// error, else rolled back. The first error, or none.
template <class F> PrimoErrore InTransazioneMappe(F&& lavoro) {
    static const platform::dao::Schema schema = SchemaMappe();
    PrimoErrore e;
    const DaoError esito = platform::dao::InTransazioneDatabase(
        PathDbMappe(links::WksLocale.IdWKS), &schema, [&](Database& db, DaoError& err) {
            lavoro(db, e);
            // Passing the error on through err is what makes the helper roll back. A message noted
            // with number 0, such as the one about Dati, is given ErrGeneric here.
            if (e) err = {e.Numero() != 0 ? e.Numero() : platform::dao::ErrGeneric, e.Testo()}; // rolled back
        });
    // Covers failures outside the work itself, such as a database that does not open; an error met
    // by the work has precedence.
    if (!e) e.Nota(esito);
    return e;
}

} // namespace

// Keeps what follows the last separator of either kind: "C:\maps\floor1.bmp" gives "floor1.bmp".
// Without a separator lastIndexOf returns -1 and the whole name stays. A name ending in a
// separator, "." or ".." gives an empty string.
QString NomeFileMappa(const QString& nome) {
    QString n = nome.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
    if (n == QLatin1String(".") || n == QLatin1String("..")) return {};
    return n;
}

QString PathDbMappe(int idWks) {
    // An empty result means the station's maps cannot be read, and both loaders check for it
    // before opening anything.
    if (idWks == links::WksLocale.IdWKS) return platform::dao::PercorsoDatabase(core::PathDati, NomeDb);
    if (const QString d = CartellaStazione(idWks); !d.isEmpty())
        return platform::dao::PercorsoDatabase(d, NomeDb);
    // No folder of the station's own reached (a remote link, one without DBPath): its maps are the
    // copy in this station's data folder. A station with maps of its own keeps that file for them.
    if (links::WksLocale.TipoWKS == links::Terminal)
        return platform::dao::PercorsoDatabase(core::PathDati, NomeDb);
    return {};
}

QString PathFileMappa(int indice) {
    const RecordMappa* m = Mappa(indice);
    if (!m) return {};
    // The picture may come from a different folder than the database. Another station's own folder
    // is used only when its link does not ask for local maps and the folder is reached. The folder
    // must end with a separator, as "map/" is appended directly.
    QString cartella = core::PathDati;
    int nodo = 0, foglia = 0;
    if (!IsPropria(*m) && links::LinkStazione(m->IdWks, nodo, foglia) &&
        links::GetMappeLocaliLink(nodo, foglia) == 0)
        if (const QString d = CartellaStazione(m->IdWks); !d.isEmpty()) cartella = d;
    return cartella + QStringLiteral("map/") + NomeFileMappa(m->NomeFile);
}

void LoadListaTotaleMappe() {
    PrimoErrore e(0);
    // A map window stays on its map: found again by its station and id once the table is rebuilt.
    const RecordMappa* aperta = Mappa(IdxMappaAperta);
    const bool riapri = aperta != nullptr;
    // Copied now because aperta points into TabMappe, which is replaced just below.
    const int wksAperta = riapri ? aperta->IdWks : 0, idAperta = riapri ? aperta->IdMappa : 0;
    NumMappe = 0;
    // Entry 0 is a placeholder: maps are numbered from 1, and NumMappe is the position of the last
    // one.
    TabMappe = {RecordMappa{}};
    IdxMainMappaLocale = -1;
    IdxMappaAperta = -1;
    const int proprio = links::WksLocale.IdWKS;
    if (links::WksLocale.TipoWKS != links::Terminal) e.Passo([proprio] { LoadMappeStazione(proprio); });
    for (const int stazione : links::StazioniMonitorate())
        e.Passo([stazione] { LoadMappeStazione(stazione); });
    // These need the maps of all stations: a kind 13 item may point at a map of a station loaded
    // after its own.
    e.Passo([] {
        CollegaItemMappe();
        RicollegaItemMainMappe();
        RicontaGiroMappe();
    });
    // If the map is no longer there, IdxMappaAperta stays -1.
    if (riapri)
        for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
            if (TabMappe[m].IdWks == wksAperta && TabMappe[m].IdMappa == idAperta) IdxMappaAperta = m;
    e.Riporta(QStringLiteral("errore LoadListaTotaleMappe"));
}

// Appends to TabMappe without looking for maps already there, so the table must be emptied first,
// as LoadListaTotaleMappe does.
void LoadMappeStazione(int idWks) {
    const QString file = PathDbMappe(idWks);
    if (file.isEmpty()) { // a station whose folder this one does not reach
        // The set limits the message to one per station, however often the maps are loaded again.
        if (!stazioniSenzaCartella.contains(idWks)) {
            stazioniSenzaCartella.insert(idWks);
            platform::ErrorLog::Write(
                0, 0, 0,
                QStringLiteral("Maps of station %1 are not read: its link reaches no "
                               "folder of its own and this station's Mappe.mdb holds its own maps")
                    .arg(platform::CifreLeggibili(idWks, 2)));
        }
        return;
    }
    PrimoErrore e;
    QStringList cartelle;
    int main = 0;
    e.Nota(platform::dao::LeggiDatabase(file, [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Mappe"), {}, [&](const Recordset& rs, DaoError& err) {
                RecordMappa m;
                InitMappa(m, 0);
                m.IdWks = idWks;
                m.IdMappa = Colonna(rs, QStringLiteral("IdMappa"), err).toInt();
                m.Abilitato = Colonna(rs, QStringLiteral("Abilitato"), err).toInt() != 0;
                m.Descrizione = Colonna(rs, QStringLiteral("Descrizione"), err).toString().trimmed();
                m.Livello = Colonna(rs, QStringLiteral("Livello"), err).toInt();
                const QString nome = Colonna(rs, QStringLiteral("NomeFile"), err).toString().trimmed();
                m.Layout = Colonna(rs, QStringLiteral("Layout"), err).toString();
                m.Bmp = Colonna(rs, QStringLiteral("Bmp"), err).toInt() != 0;
                // A row with a column that could not be read is left out whole, before the count
                // and the table grow.
                if (err) return;
                m.NomeFile = NomeFileMappa(nome);
                if (m.NomeFile != nome) cartelle << nome;
                // Level 0 is what makes a main map when loading; the Main column is not read. If
                // several maps of a station have level 0, the last one read is used.
                m.Main = m.Livello == 0;
                ++NumMappe;
                TabMappe.resize(NumMappe + 1);
                TabMappe[NumMappe] = m;
                if (m.Main) main = NumMappe;
            });
    }));
    e.Riporta(QStringLiteral("Error loading Mappa list"));
    if (!cartelle.isEmpty())
        core::LogErrore(0,
                        QStringLiteral("Mappe.mdb of station %1: map files named with a folder, only their "
                                       "names are used: %2")
                            .arg(idWks)
                            .arg(cartelle.join(QStringLiteral(", "))));
    LoadItemMappe(idWks);
    // This station's main map wins over any other. Otherwise the first station that has one
    // supplies it: with stations 3 and 5 loaded in that order, 3's is kept and 5's ignored.
    if (main && (idWks == links::WksLocale.IdWKS || IdxMainMappaLocale == -1)) IdxMainMappaLocale = main;
}

void LoadItemMappe(int idWks) {
    const QString file = PathDbMappe(idWks);
    if (file.isEmpty()) return;
    PrimoErrore e;
    int illeggibili = 0;
    QString primo;
    Database db = platform::dao::ApriDatabase(file, true); // one that cannot be opened is logged there
    for (int m = 1; m <= NumMappe && db.IsOpen(); ++m) {
        RecordMappa& mappa = TabMappe[m];
        if (mappa.IdWks != idWks) continue;
        // The item list starts again from its placeholder, so loading items twice does not double
        // them.
        mappa.NumItem = 0;
        mappa.Items = {RecordItemMappa{}};
        e.Nota(panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM Item WHERE IdMappa=?"), {mappa.IdMappa},
                                   [&](const Recordset& rs, DaoError& err) {
                                       RecordItemMappa item;
                                       item.TipoItem = Colonna(rs, QStringLiteral("TipoItem"), err).toInt();
                                       item.Left = Colonna(rs, QStringLiteral("Left"), err).toFloat();
                                       item.Top = Colonna(rs, QStringLiteral("Top"), err).toFloat();
                                       const QString dati =
                                           Colonna(rs, QStringLiteral("Dati"), err).toString();
                                       if (err) return;
                                       // Unreadable items are all counted, but only the first is
                                       // described, since the post-increment yields 0 just once.
                                       // The item is added to the map either way.
                                       if (!DecodificaDatiItem(item, dati) && illeggibili++ == 0)
                                           primo = QStringLiteral("map %1 kind %2 \"%3\"")
                                                       .arg(mappa.IdMappa)
                                                       .arg(item.TipoItem)
                                                       .arg(dati);
                                       AppendiItem(mappa, item);
                                   }));
    }
    db.Close();
    e.Riporta(QStringLiteral("Error loading Item list"));
    if (illeggibili)
        core::LogErrore(0,
                        QStringLiteral("Mappe.mdb of station %1: %2 items with unreadable Dati, the first %3")
                            .arg(idWks)
                            .arg(illeggibili)
                            .arg(primo));
    // Linking waits until the items of all the station's maps are read. Kind 13 links and online
    // keys are not set here; LoadListaTotaleMappe does that after the last station.
    RicollegaItemMappe(idWks);
    RicollegaItemTelecamere(idWks);
    RicollegaItemPeriferiche(idWks);
    RicollegaItemRelay(idWks);
    RicollegaItemCmdShell(idWks);
    RicollegaItemVideoTape(idWks);
    RicollegaItemMacro(idWks);
}

void SaveMappa(int indice) {
    RecordMappa* m = Mappa(indice);
    if (!m) return;
    // The transaction opens this station's database, where the same IdMappa may belong to a
    // different map, so another station's map must not get that far.
    if (!IsPropria(*m)) {
        core::LogErrore(0, QStringLiteral("Error save Mappa : map %1 of station %2 is not this station's")
                               .arg(m->IdMappa)
                               .arg(m->IdWks));
        return;
    }
    // Tells the log which half failed: it turns false once the map's row is written and the items
    // begin.
    bool rigaMappa = true;
    const PrimoErrore e = InTransazioneMappe([&](Database& db, PrimoErrore& pe) {
        Recordset rs = db.OpenRecordset(QStringLiteral("Mappe"), platform::dao::RecordsetType::Dynaset);
        if (!rs.IsOpen()) {
            pe.Nota(db.LastError());
            return;
        }
        if (panels::ModificaOAggiungi(rs, QStringLiteral("IdMappa=?"), {m->IdMappa}, pe)) {
            ScriviMappa(rs, *m, pe);
            panels::Registra(rs, pe);
        }
        rs.Close();
        if (pe) return;
        rigaMappa = false;
        SaveItemMappa(db, *m, pe);
    });
    if (e) {
        core::LogErrore(e.Numero(), (rigaMappa ? QStringLiteral("Error save Mappa ")
                                               : QStringLiteral("Error save Item Mappa list")) +
                                        (e.Testo().isEmpty() ? QString() : QStringLiteral(": ") + e.Testo()));
    }
    // From here on the steps run after a failed write too, because the map in memory keeps its
    // changes and still needs its online keys.
    serviziItemMappe().CaricaComboMappeRicezione();
    CollegaItemMappa(indice);
    // A map saved as main becomes the current main one. If the current one has lost the flag, -1
    // leaves none until another is saved or loaded.
    if (m->Main)
        IdxMainMappaLocale = indice;
    else if (const RecordMappa* main = Mappa(IdxMainMappaLocale); main && !main->Main)
        IdxMainMappaLocale = -1;
}

void CancellaMappa(int idMappa) {
    const PrimoErrore e = InTransazioneMappe([idMappa](Database& db, PrimoErrore& pe) {
        // Map and items go together or not at all; a failure of the first delete skips the second.
        // The argument is the stored id, not a position in TabMappe.
        if (!db.Execute(QStringLiteral("DELETE FROM Mappe WHERE IdMappa=?"), {idMappa}) ||
            !db.Execute(QStringLiteral("DELETE FROM Item WHERE IdMappa=?"), {idMappa}))
            pe.Nota(db.LastError());
    });
    if (e) core::LogErrore(e.Numero(), QStringLiteral("Error delete Mappa"));
    // A full reload closes the gap in the table and repeats every link, so no item keeps the
    // position of a map that has moved.
    LoadListaTotaleMappe();
    serviziItemMappe().CaricaComboMappeRicezione();
    NotificaMappeModificate();
}

// Brings kind 9 items in line with the zones of panel p after these have changed. A zone whose
// NTipo is -1 discards its item; one moved from sector 1 to 2 gives its item sector 2. Zone
// numbers outside the panel's list are left as they are.
void AggiornaItemSensori(int p) {
    if (p < 1 || p > panels::NumPeriferiche || p >= panels::ListaPeriferiche.size()) return;
    const panels::RecordPeriferica& periferica = panels::ListaPeriferiche[p];
    bool cambiate = false;
    for (int m = 1; m <= NumMappe; ++m) {
        bool cambiata = false;
        for (int i = 1; i <= TabMappe[m].NumItem && i < TabMappe[m].Items.size(); ++i) {
            RecordItemMappa& item = TabMappe[m].Items[i];
            if (item.TipoItem != 9 || item.IdxPeriferica != p) continue;
            const int n = item.Elemento.Punto;
            if (n < 1 || n > periferica.NumSensori || n >= periferica.Sensori.size()) continue;
            const panels::RecordSensore& s = periferica.Sensori[n];
            if (s.NTipo == -1) {
                item.TipoItem = ItemScartato;
                cambiata = true;
            } else if (s.Settore != item.Settore) {
                item.Settore = s.Settore;
                cambiata = true;
            }
        }
        // Only this station's maps are saved, which also finds the online key for the new sector.
        // Changes to another station's maps stay in memory.
        if (cambiata && IsPropria(TabMappe[m])) {
            SaveMappa(m);
            cambiate = true;
        }
    }
    // One notice covers all the saved maps, and none is sent when nothing was saved.
    if (cambiate) NotificaMappeModificate();
}

// SaveMappa does not call this, so code that saves maps must do so itself after the last one.
void NotificaMappeModificate() {
    links::InviaCodiceServizioTerminali(125);
}

void ResetDatabaseMappe() {
    // Lets the message about a station without a reachable folder be logged again.
    stazioniSenzaCartella.clear();
}

} // namespace maps
