/*
 * Builds this station's maps in TabMappe from the positions stored with sectors, sensors, outputs
 * and camera channels. The generators turn each position into an item and pass it to Piazza, which
 * finds or adds the map of the named picture file and appends the item. Items stay in memory until
 * the relinking calls have run and SaveMappa writes the maps. AllineaItemTelecamera does the same
 * for a single camera channel after its positions change. Tables count from 1, so a map index of 0
 * means no map.
 */
#include "maps/GenerazioneMappe.h"

#include "actuators/ServiziAttuatori.h"
#include "core/Utilita.h"
#include "links/ModelloLinks.h"
#include "maps/CollegamentoItem.h"
#include "maps/DatabaseMappe.h"
#include "maps/ModelloMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

#include <QSet>
#include <QStringList>

namespace maps {

namespace {

int Proprio() {
    return links::WksLocale.IdWKS;
}

// This station's map with the file (exact, case-sensitive), else a new one of `livello`. A map
// of a monitored station with the same file name is never written into.
int MappaDelFile(const QString& nomeFile, int livello) {
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
        if (TabMappe[m].IdWks == Proprio() && TabMappe[m].NomeFile == nomeFile) return m;
    // The level counts only for a new map: a file first named at position 1 keeps level 1 even if
    // another element names it at position 3.
    return AggiungiMappaAutomatica(nomeFile, livello);
}

void Piazza(const QString& nomeFile, int livello, const RecordItemMappa& item) {
    if (nomeFile.isEmpty()) return;
    // The index is resolved first because adding a map resizes TabMappe. With 0, when no map could
    // be added, the item is dropped.
    if (const int m = MappaDelFile(nomeFile, livello)) AppendiItem(TabMappe[m], item);
}

RecordItemMappa ItemElemento(int tipo, int codPeriferica, int settore, int numero) {
    RecordItemMappa item;
    item.TipoItem = tipo;
    item.CodPeriferica = codPeriferica;
    item.Settore = settore;
    panelcomm::IndirizzoElementoDaTipo(item.Elemento, tipo, numero);
    return item;
}

// Packs the place of a sensor into one number: sensor 5 of slot 3 is 3005 with type 8. Slots of
// other types than 0 and 1 give no items.
void GeneraSensoriSlot(const panels::RecordPeriferica& p) {
    for (int s = 1; s <= p.NumSlot && s < p.Slot.size(); ++s) {
        const panels::RecordSlot& slot = p.Slot[s];
        if (slot.Tipo == 0) {
            for (int e = 1; e <= 8; ++e)
                GeneraItemSensore(p.CodPeriferica, 8, s * 1000 + e, slot.Sensori[size_t(e)]);
        } else if (slot.Tipo == 1) {
            for (int j = 1; j <= 2; ++j)
                for (int k = 1; k <= 2; ++k) {
                    const panels::RecordModulo& modulo = slot.Linee[size_t(j)].Moduli[size_t(k)];
                    for (int f = 1; f <= modulo.NumSensori && f < modulo.Sensori.size(); ++f)
                        GeneraItemSensore(p.CodPeriferica, 7, j * 10000 + s * 1000 + (k - 1) * 100 + f,
                                          modulo.Sensori[f]);
                }
        }
    }
}

} // namespace

int AggiungiMappaAutomatica(const QString& nomeFile, int livello) {
    const int id = NuovoIdMappa();
    // Checked before anything is changed, so a failure leaves TabMappe and NumMappe as they were.
    if (id > MaxId3) {
        core::LogErrore(
            0, QStringLiteral("Automatic maps: no map id of three digits is left for %1").arg(nomeFile));
        return 0;
    }
    RecordMappa m;
    InitMappa(m, id);
    m.Abilitato = true;
    m.IdWks = Proprio();
    m.IdMappa = id;
    m.Livello = livello;
    m.NomeFile = nomeFile;
    ++NumMappe;
    // One entry more than the count, since index 0 is not used. Resizing can move the entries, so
    // references into TabMappe taken before this call must not be used after it.
    TabMappe.resize(NumMappe + 1);
    TabMappe[NumMappe] = m;
    return NumMappe;
}

void GeneraItemSensore(int codPeriferica, int tipo, int numero, const panels::RecordSensore& sensore) {
    const RecordItemMappa base = ItemElemento(tipo, codPeriferica, sensore.Settore, numero);
    for (int i = 1; i <= 4; ++i) {
        RecordItemMappa item = base;
        item.Left = sensore.Mappe[size_t(i)].MappaLeft;
        item.Top = sensore.Mappe[size_t(i)].MappaTop;
        // The position's index doubles as the level of a new map; a position without a file is
        // skipped in Piazza.
        Piazza(sensore.Mappe[size_t(i)].Mappa, i, item);
    }
}

void GeneraItemUscita(int codPeriferica, int tipo, int numero, const panels::RecordRele& uscita) {
    // Outputs carry sector 0, unlike sensors, which pass their own.
    const RecordItemMappa base = ItemElemento(tipo, codPeriferica, 0, numero);
    for (int i = 1; i <= uscita.NumMappe && i < uscita.Mappe.size(); ++i) {
        RecordItemMappa item = base;
        item.Left = uscita.Mappe[i].left;
        item.Top = uscita.Mappe[i].top;
        Piazza(uscita.Mappe[i].nomefile, i, item);
    }
}

void GeneraItemTelecamera(int tipo, int idCamera, int canale, const actuators::RecordVideoCamera& c) {
    RecordItemMappa base;
    base.TipoItem = tipo;
    base.IdCamera = idCamera;
    base.Canale = canale;
    for (int i = 1; i <= c.NumMappe && i < c.Mappe.size(); ++i) {
        RecordItemMappa item = base;
        item.Left = float(c.Mappe[i].Left);
        item.Top = float(c.Mappe[i].Top);
        Piazza(c.Mappe[i].NomeFile, i, item);
    }
}

// Compares the channel's current placements with the icons on the maps. If it was on A and C and
// is now on A and B, C loses the icon, A keeps its icon where it is and B gets a new one. Only the
// maps changed this way are saved.
void AllineaItemTelecamera(int idCamera, int canale, const actuators::RecordVideoCamera& c) {
    QStringList file;
    for (int i = 1; i <= c.NumMappe && i < c.Mappe.size(); ++i)
        if (!c.Mappe[i].NomeFile.isEmpty()) file << c.Mappe[i].NomeFile;
    const auto delCanale = [&](const RecordItemMappa& it) {
        return it.TipoItem == 12 && it.IdCamera == idCamera && it.Canale == canale;
    };
    QSet<int> cambiate;
    // An own map no placement names any more loses the channel's icon.
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m) {
        RecordMappa& mappa = TabMappe[m];
        if (mappa.IdWks != Proprio() || file.contains(mappa.NomeFile)) continue;
        // Runs backwards so that a removal does not shift items still to be visited; several icons
        // of the same channel all go.
        for (int i = mappa.NumItem; i >= 1; --i)
            if (i < mappa.Items.size() && delCanale(mappa.Items[i])) {
                mappa.Items.remove(i);
                --mappa.NumItem;
                cambiate.insert(m);
            }
    }
    // A map a placement names gets the icon where the placement puts it, unless it has one (which
    // keeps the place it was moved to).
    for (int i = 1; i <= c.NumMappe && i < c.Mappe.size(); ++i) {
        if (c.Mappe[i].NomeFile.isEmpty()) continue;
        // May append a map, so the reference is taken only afterwards. Indexes already in cambiate
        // stay valid because maps are added at the end.
        const int m = MappaDelFile(c.Mappe[i].NomeFile, i);
        if (m == 0) continue;
        RecordMappa& mappa = TabMappe[m];
        bool presente = false;
        for (int j = 1; j <= mappa.NumItem && j < mappa.Items.size(); ++j)
            presente = presente || delCanale(mappa.Items[j]);
        // This also covers two placements naming the same file: the second finds the icon the
        // first has just added.
        if (presente) continue;
        RecordItemMappa item;
        item.TipoItem = 12;
        item.IdCamera = idCamera;
        item.Canale = canale;
        item.Left = float(c.Mappe[i].Left);
        item.Top = float(c.Mappe[i].Top);
        AppendiItem(mappa, item);
        cambiate.insert(m);
    }
    if (cambiate.isEmpty()) return;
    // Relinks once, after all items are in place and before the maps are written.
    RicollegaItemTelecamere(Proprio());
    for (int m : std::as_const(cambiate))
        SaveMappa(m);
}

// Adds the main map without looking for an existing one, and appends items without checking for
// duplicates, so a second run on the same maps would double them.
void GeneraMappeAutomatiche() {
    const int idWks = Proprio();
    const int main = AggiungiMappaAutomatica(
        QStringLiteral("Main") + platform::CifreLeggibili(idWks, 2) + QStringLiteral(".bmp"), 0);
    // Without a main map the sector icons are left out, but the element maps below are still
    // attempted.
    if (main) {
        TabMappe[main].Main = true;
        for (int k = 1; k <= panelcomm::NumCentraliOnLine && k < panelcomm::ListaCentraliOnLine.size(); ++k) {
            const panelcomm::RecordCentraleOnLine& c = panelcomm::ListaCentraliOnLine[k];
            // The index finds the record in ListaPeriferiche, while the item stores the panel's
            // code. Entries that are cancelled, point outside the list or have no code are
            // skipped.
            const int p = c.IdxPeriferica;
            if (c.Cancellata || p <= 0 || p > panels::NumPeriferiche ||
                p >= panels::ListaPeriferiche.size() || c.CodPeriferica <= 0)
                continue;
            const panels::RecordPeriferica& periferica = panels::ListaPeriferiche[p];
            // The sector indexes Settori below, so it must lie between 0 and MaxSettori; 0 is
            // accepted and gets an icon too.
            if (periferica.ServId != idWks || c.NumSettore < 0 || c.NumSettore > panels::MaxSettori) continue;
            RecordItemMappa item;
            item.TipoItem = 10;
            item.CodPeriferica = c.CodPeriferica;
            item.Settore = c.NumSettore;
            item.Left = periferica.Settori[size_t(c.NumSettore)].MappaLeft;
            item.Top = periferica.Settori[size_t(c.NumSettore)].MappaTop;
            AppendiItem(TabMappe[main], item);
        }
    }
    for (int p = 1; p <= panels::NumPeriferiche && p < panels::ListaPeriferiche.size(); ++p) {
        const panels::RecordPeriferica& periferica = panels::ListaPeriferiche[p];
        if (periferica.Cancellata || periferica.ServId != idWks) continue;
        // These panels keep their sensors in slots; the others have one flat list, numbered from 1
        // with type 9.
        if (panels::IsTarvesco(periferica.tipo)) {
            GeneraSensoriSlot(periferica);
        } else {
            for (int j = 1; j <= periferica.NumSensori && j < periferica.Sensori.size(); ++j)
                GeneraItemSensore(periferica.CodPeriferica, 9, j, periferica.Sensori[j]);
        }
        // The panel type decides how many outputs are read, even when ListaRele holds more.
        const int uscite = panels::NumTelecomandiTipo(periferica.tipo);
        for (int j = 1; j <= uscite && j < periferica.ListaRele.size(); ++j)
            GeneraItemUscita(periferica.CodPeriferica, 5, j, periferica.ListaRele[j]);
    }
    for (int s = 1; s <= actuators::NumCamere && s < actuators::ListaCamere.size(); ++s) {
        const actuators::RecordCamera& server = actuators::ListaCamere[s];
        if (server.Cancellato || server.IdWks != idWks) continue;
        // Type 12 is also what AllineaItemTelecamera searches for, so it later recognises the
        // icons made here.
        for (int j = 1; j <= server.NumCanali && j < server.Canali.size(); ++j)
            GeneraItemTelecamera(12, server.idCamera, j, server.Canali[j]);
    }
    RicollegaItemTelecamere(idWks);
    RicollegaItemPeriferiche(idWks);
    // Each map is written in its own transaction, so a map that fails does not undo those saved
    // before it.
    for (int m = 1; m <= NumMappe; ++m)
        if (TabMappe[m].IdWks == idWks) SaveMappa(m);
}

} // namespace maps
