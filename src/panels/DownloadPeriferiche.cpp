/*
 * Sends a panel's configuration to another station as coded items, and takes into effect panels
 * and sensors that were edited here or came from outside. On the way out, DownLoadPeriferica
 * builds one item key and the helpers append index digits to it, so code and key together tell
 * which field of which entry a value belongs to. The helpers share an Invio, which holds the
 * destination and counts losses; a lost item does not stop the send. On the way in, checks come
 * before changes, and RegPeriferica saves first, then updates ListaPeriferiche, then announces.
 */
#include "panels/DownloadPeriferiche.h"

#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/DatoDownLoad.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/ServiziOperatori.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"

namespace panels {

using links::FormatoIntero;
using links::FormatoSingolo;
using links::IndiceDownLoad;

namespace {

// The items of one send, on one node and leaf; counts the items the link did not take.
class Invio {
public:
    Invio(int nodo, int foglia) : nodo_(nodo), foglia_(foglia) {}
    void Dato(int codice, const QString& chiave, const QString& valore) {
        // A null key is tested first, so the link is not called with it and the item still counts
        // as lost. A null value is no obstacle: the opening and closing items 202 and 203 are sent
        // that way.
        if (chiave.isNull() || !links::DownLoadDato(nodo_, foglia_, codice, chiave, valore)) ++persi_;
    }
    int Persi() const { return persi_; }

private:
    int nodo_, foglia_, persi_ = 0;
};

// The key followed by index digits; null (the item is not sent) when one does not fit.
QString Con(const QString& chiave, int indice, int cifre) {
    // A null key stays null through nested calls, so one index that does not fit makes the items
    // below it count as lost instead of going out under a wrong address.
    const QString i = IndiceDownLoad(indice, cifre);
    return chiave.isNull() || i.isNull() ? QString() : chiave + i;
}

// True travels as -1 and false as 0, not as 1 and 0.
QString Flag(bool v) {
    return FormatoIntero(v ? -1 : 0, 2);
}

void Sensore(Invio& invio, const QString& chiave, const RecordSensore& s, int offset) {
    invio.Dato(239 + offset, chiave, FormatoIntero(s.NumSensore, 3));
    invio.Dato(240 + offset, chiave, s.Descrizione);
    invio.Dato(241 + offset, chiave, FormatoIntero(s.NTipo, 2));
    invio.Dato(242 + offset, chiave, FormatoIntero(s.Settore, 1));
    invio.Dato(243 + offset, chiave, FormatoIntero(s.Zona, 3));
    invio.Dato(244 + offset, chiave, FormatoIntero(s.Livello, 2));
    invio.Dato(245 + offset, chiave, Flag(s.RichiestoAck));
    invio.Dato(246 + offset, chiave, s.Azione1);
    invio.Dato(247 + offset, chiave, s.Azione2);
    invio.Dato(258 + offset, chiave, s.NumSeriale);
    for (int k = 1; k <= 4; ++k) {
        invio.Dato(248 + offset, Con(chiave, k, 1), s.Mappe[k].Mappa);
        invio.Dato(249 + offset, Con(chiave, k, 1), FormatoSingolo(s.Mappe[k].MappaLeft));
        invio.Dato(250 + offset, Con(chiave, k, 1), FormatoSingolo(s.Mappe[k].MappaTop));
    }
    for (int k = 1; k <= 5; ++k)
        invio.Dato(251 + offset, Con(chiave, k, 1), s.TIDE[k]);
}

void Slot(Invio& invio, const QString& chiave, const RecordSlot& s) {
    invio.Dato(227, chiave, s.descrizione);
    invio.Dato(228, chiave, s.CodEprom);
    invio.Dato(229, chiave, Flag(s.Attivo));
    invio.Dato(230, chiave, FormatoIntero(s.Tipo, 1));
    // Both channels share code 231 and differ by the last key digit, 1 or 2.
    invio.Dato(231, Con(chiave, 1, 1), s.Canale1);
    invio.Dato(231, Con(chiave, 2, 1), s.Canale2);
    invio.Dato(232, chiave, FormatoIntero(s.DatoSlot, 1));
    for (int l = 1; l <= 2; ++l) {
        const RecordLinea& linea = s.Linee[l];
        const QString cl = Con(chiave, l, 1);
        invio.Dato(233, cl, Flag(linea.attiva));
        invio.Dato(234, cl, linea.DatoLinea);
        invio.Dato(235, cl, linea.descrizione);
        // NumZone is kept as text; when it cannot be read as a number it counts as 0, so item 236
        // carries 0 and no zone name follows.
        const int zone = links::LeggiIntero(linea.NumZone).value_or(0);
        invio.Dato(236, cl, FormatoIntero(zone, 2));
        for (int z = 1; z <= zone && z < linea.Zone.size(); ++z)
            invio.Dato(237, Con(cl, z, 2), linea.Zone[z]);
        for (int m = 1; m <= 2; ++m) {
            const RecordModulo& modulo = linea.Moduli[m];
            const QString cm = Con(cl, m, 1);
            invio.Dato(238, cm, FormatoIntero(modulo.NumSensori, 3));
            // Runs from the highest number down to 1 and stays inside the array even when the
            // count is larger: with NumSensori 5 and an array of size 4 it starts at 3. Item 238
            // still carries the stored count, 5.
            for (int n = qMin(modulo.NumSensori, int(modulo.Sensori.size()) - 1); n >= 1; --n)
                Sensore(invio, Con(cm, n, 3), modulo.Sensori[n], 0);
        }
    }
    for (int n = 1; n <= 8; ++n)
        Sensore(invio, Con(Con(chiave, 0, 2), n, 3), s.Sensori[n], 0);
}

} // namespace

// Works with an Invio of its own, so the result covers this slot only and nothing is logged here;
// a caller that ignores the result loses the failures.
int DownLoadSlot(int nodo, int foglia, const QString& chiave, const RecordSlot& s) {
    Invio invio(nodo, foglia);
    Slot(invio, chiave, s);
    return invio.Persi();
}

// Unlike DownLoadSlot it returns nothing, so it logs its own losses.
void downloadsensore(int nodo, int foglia, const QString& chiave, const RecordSensore& s, int offset) {
    Invio invio(nodo, foglia);
    Sensore(invio, chiave, s, offset);
    if (invio.Persi() > 0)
        core::LogErrore(0, QStringLiteral("error downloadsensore: %1 items not sent").arg(invio.Persi()));
}

// Sends item 202 first and 203 last, with the fields between them. What follows the common fields
// depends on the type: slots, zones with elements, or a plain sensor list.
void DownLoadPeriferica(int nodo, int foglia, const RecordPeriferica& p) {
    Invio invio(nodo, foglia);
    const QString chiave = links::ChiaveDownLoadLink(nodo, foglia, p.ServId, p.CodPeriferica);
    // Without a panel key no item could be addressed, so the send ends here with one log line,
    // before the opening item.
    if (chiave.isNull()) {
        core::LogErrore(0, QStringLiteral("errore DownLoadPeriferica: panel %1-%2 does not fit the item key")
                               .arg(p.ServId)
                               .arg(p.CodPeriferica));
        return;
    }
    invio.Dato(202, chiave, {});
    invio.Dato(204, chiave, p.descrizione);
    invio.Dato(205, chiave, p.breve);
    invio.Dato(206, chiave, p.locazione);
    invio.Dato(207, chiave, FormatoIntero(p.tipo, 2));
    invio.Dato(208, chiave, p.coduso);
    invio.Dato(209, chiave, p.note);
    invio.Dato(210, chiave, p.UltimaModifica);
    invio.Dato(211, chiave, FormatoSingolo(p.MappaTop));
    invio.Dato(212, chiave, FormatoSingolo(p.MappaLeft));
    invio.Dato(253, chiave, Flag(p.AbilitaReleCentrale1));
    invio.Dato(254, chiave, Flag(p.AbilitaReleCentrale2));
    invio.Dato(255, chiave, Flag(p.AbilitaReleCentrale));
    invio.Dato(213, chiave, Flag(p.Telecomandi));
    for (int i = 1; i <= MaxTelecomandi; ++i)
        invio.Dato(214, Con(chiave, i, 1), p.ListaTelecomandi[i].Descrizione);
    // The type decides how many outputs are sent, but the list may be shorter, so its size bounds
    // the loop too.
    for (int i = 1; i <= NumTelecomandiTipo(p.tipo) && i < p.ListaRele.size(); ++i) {
        invio.Dato(256, Con(chiave, i, 3), p.ListaRele[i].Descrizione);
        // Uses the same -1 and 0 as Flag but passes 0 instead of 2 to FormatoIntero, so Flag is
        // not a drop-in replacement.
        invio.Dato(257, Con(chiave, i, 3), FormatoIntero(p.ListaRele[i].Abilitato ? -1 : 0, 0));
    }
    for (int i = 1; i <= qMin(NumSettoriTipo(p.tipo), MaxSettori); ++i) {
        const RecordSettore& s = p.Settori[i];
        const QString cs = Con(chiave, i, 2);
        invio.Dato(216, cs, s.Descrizione);
        invio.Dato(217, cs, s.CodiceUso);
        invio.Dato(218, cs, Flag(s.Attivo));
        invio.Dato(219, cs, s.NoteSett);
        invio.Dato(220, cs, FormatoSingolo(s.MappaTop));
        invio.Dato(221, cs, FormatoSingolo(s.MappaLeft));
    }
    invio.Dato(222, chiave, Flag(p.IngressiAusiliari));
    for (int i = 1; i <= MaxAusiliari; ++i) {
        const RecordAusiliare& a = p.Ausiliare[i];
        const QString ca = Con(chiave, i, 1);
        invio.Dato(223, ca, Flag(a.Abilitato));
        invio.Dato(224, ca, Flag(a.ComeZona));
        invio.Dato(225, ca, Flag(a.SegueCentrale));
        invio.Dato(226, ca, FormatoIntero(a.Numero, 2));
    }
    // DownLoadSlot counts in a separate Invio, so its losses are summed here and added to this
    // one's in the final check.
    int persiSlot = 0;
    if (IsTarvesco(p.tipo)) {
        // The slot number has one key digit. A slot 10 would not fit, its key would be null and
        // the items of that slot would be counted as lost.
        for (int s = 1; s <= p.NumSlot && s < p.Slot.size(); ++s)
            persiSlot += DownLoadSlot(nodo, foglia, Con(chiave, s, 1), p.Slot[s]);
    } else if (IsVendrasol(p.tipo)) {
        invio.Dato(272, chiave, FormatoIntero(p.NumZone, 4));
        for (int z = qMin(p.NumZone, int(p.Zone.size()) - 1); z >= 1; --z) {
            const RecordZonaElementi& zona = p.Zone[z];
            invio.Dato(273, Con(chiave, z, 4), FormatoIntero(zona.NumElementi, 3));
            // An element's address has ten digits: three zeros, the element in three, the zone in
            // four. Element 7 of zone 12 ends in 0000070012.
            for (int e = qMin(zona.NumElementi, int(zona.Elementi.size()) - 1); e >= 1; --e)
                Sensore(invio, Con(Con(Con(chiave, 0, 3), e, 3), z, 4), zona.Elementi[e], 20);
        }
    } else {
        invio.Dato(252, chiave, FormatoIntero(p.NumSensori, 3));
        // Sensors of a panel without slots have three zeros where slot, line and module would be,
        // so sensor 15 ends in 000015.
        for (int n = qMin(p.NumSensori, int(p.Sensori.size()) - 1); n >= 1; --n)
            Sensore(invio, Con(Con(chiave, 0, 3), n, 3), p.Sensori[n], 0);
    }
    // Goes out even when earlier items were lost; the loss shows only in the log of this station.
    invio.Dato(203, chiave, {});
    if (invio.Persi() + persiSlot > 0)
        core::LogErrore(0, QStringLiteral("errore DownLoadPeriferica: %1 items of panel %2-%3 not sent")
                               .arg(invio.Persi() + persiSlot)
                               .arg(p.ServId)
                               .arg(p.CodPeriferica));
}

// Nothing is written until the checks pass. A new panel must not exist yet, and an edited one must
// still match its list entry.
bool RegPeriferica(RecordPeriferica& p, bool nuova) {
    const auto rifiuta = [&](const QString& motivo) {
        core::LogErrore(0, QStringLiteral("error RegPeriferica: panel %1-%2 %3")
                               .arg(p.ServId)
                               .arg(p.CodPeriferica)
                               .arg(motivo));
        return false;
    };
    if (nuova) {
        if (EsistePeriferica(p.ServId, p.CodPeriferica))
            return rifiuta(QStringLiteral("already exists, not stored as new"));
    } else {
        // The index was taken when the panel was opened, so it is compared with the list as it is
        // now. Entry 0 is not a panel, and an entry with another server or code, or one marked
        // Cancellata, is refused so that a stale index cannot overwrite a different panel.
        const int i = p.IndiceLista;
        if (i < 1 || i > NumPeriferiche || i >= ListaPeriferiche.size() ||
            ListaPeriferiche[i].ServId != p.ServId || ListaPeriferiche[i].CodPeriferica != p.CodPeriferica ||
            ListaPeriferiche[i].Cancellata)
            return rifiuta(QStringLiteral("names no entry of the panel list (index %1), not stored").arg(i));
    }
    // Starts false, so a save that does not report success counts as a failure.
    bool salvata = false;
    SavePeriferica(p, &salvata);
    if (!salvata) return rifiuta(QStringLiteral("not stored"));
    // Comes after the save, so a failed save leaves the list as it was and the other stations hear
    // nothing.
    UpdateListaTotalePeriferiche(p, nuova);
    AnnunciaPeriferica(p);
    return true;
}

// Calls the save alone: the existence checks, the list update and the announcement of
// RegPeriferica are not made here.
bool AggPeriferica(RecordPeriferica& p) {
    bool salvata = false;
    SavePeriferica(p, &salvata);
    if (!salvata)
        core::LogErrore(
            0,
            QStringLiteral("error AggPeriferica: panel %1-%2 not stored").arg(p.ServId).arg(p.CodPeriferica));
    return salvata;
}

// Writes straight into the entry of ListaPeriferiche and makes no call to save it. The stamp
// `modifica` is set together with the sensor, once the checks have passed.
bool AggSensorePeriferica(int servId, int codPeriferica, int numSensore, int slot, int linea, int modulo,
                          const RecordSensore& s, const QString& modifica) {
    const auto rifiuta = [&](const QString& motivo) {
        core::LogErrore(0, QStringLiteral("AggSensorePeriferica: sensor %1 of panel %2-%3 (slot %4, line %5, "
                                          "module %6) refused: %7")
                               .arg(numSensore)
                               .arg(servId)
                               .arg(codPeriferica)
                               .arg(slot)
                               .arg(linea)
                               .arg(modulo)
                               .arg(motivo));
        return false;
    };
    const int indice = IndicePeriferica(servId, codPeriferica);
    if (indice == 0) return rifiuta(QStringLiteral("no such panel"));
    RecordPeriferica& p = ListaPeriferiche[indice];
    // Both the stored count and the array size are tested, because the count alone does not prove
    // that the entry exists.
    if (slot < 1 || slot > p.NumSlot || slot >= p.Slot.size()) return rifiuta(QStringLiteral("no such slot"));
    RecordSlot& rs = p.Slot[slot];
    if (linea == 0) {
        if (numSensore < 1 || numSensore > 8) return rifiuta(QStringLiteral("a slot has sensors 1..8"));
        p.UltimaModifica = modifica;
        copysensore(s, rs.Sensori[numSensore]);
        return true;
    }
    if (linea < 1 || linea > 2) return rifiuta(QStringLiteral("no such line"));
    if (modulo < 1 || modulo > 2) return rifiuta(QStringLiteral("no such module"));
    // Only the last two digits number the element: 215 gives 15, while 200 gives 0 and is refused.
    // Negative numbers are refused as well.
    const int n = numSensore % 100;
    if (numSensore < 1 || n < 1) return rifiuta(QStringLiteral("no such sensor number"));
    p.UltimaModifica = modifica;
    // Must come before the copy, which writes to entry n and needs it to exist in the module's
    // list.
    NewSensoreAna(n, slot, linea, modulo, p);
    copysensore(s, rs.Linee[linea].Moduli[modulo].Sensori[n]);
    return true;
}

bool RegEvModifica(int servId, int codPeriferica) {
    // The clock is read once, so the time and the date of the row belong to the same instant even
    // around midnight.
    const QDateTime adesso = platform::Clock::Now();
    events::RigaEvento r;
    r.CodPeriferica = codPeriferica;
    r.ServId = servId;
    r.NumSettore = 0;
    r.TipoEvento = 31;
    r.NumZona = 0;
    r.OraEvento = adesso.time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = adesso.date();
    r.Stato = 1;
    r.EvAck = 0;
    r.OperatoreEvento = operators::OperatoreCorrente.CodOperatore;
    if (events::ScriviRigaEvento(r)) return true;
    core::LogErrore(0, QStringLiteral("error RegEvModifica: the row of panel %1-%2 was not stored")
                           .arg(servId)
                           .arg(codPeriferica));
    return false;
}

} // namespace panels
