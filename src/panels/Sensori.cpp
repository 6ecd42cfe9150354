/*
 * Initialises, copies and grows the 1-based lists of a panel record, and turns sensor, zone and
 * output numbers into texts. Growth goes through the New... functions: each returns at once when
 * the list is long enough, otherwise it resizes to one more than the count, since entry 0 is
 * unused, and initialises only the added entries. The readers check their indexes and fall back to
 * an empty or "0000" text.
 */
#include "panels/Sensori.h"

#include "panels/Periferiche.h"
#include "panels/SchedePeriferiche.h"
#include "platform/CampiFissi.h"

namespace panels {

void clearsensore(int numero, RecordSensore& s) {
    s.NumSensore = numero;
    s.Descrizione.clear();
    // -1 marks the entry as free; GetDescrTipoSensore returns an empty text for it.
    s.NTipo = -1;
    s.Settore = 1;
    s.Livello = 0;
    for (PosizioneSensore& m : s.Mappe)
        m = PosizioneSensore{};
    for (QString& t : s.TIDE)
        t = QStringLiteral("0000");
    s.RichiestoAck = false;
    s.Azione1.clear();
    s.Azione2.clear();
    s.Zona = 1;
    s.NumSeriale = QStringLiteral("00000000");
}

void copysensore(const RecordSensore& sorgente, RecordSensore& destinazione) {
    destinazione.NumSensore = sorgente.NumSensore;
    destinazione.Descrizione = sorgente.Descrizione;
    destinazione.NTipo = sorgente.NTipo;
    destinazione.Settore = sorgente.Settore;
    destinazione.Zona = sorgente.Zona;
    destinazione.Livello = sorgente.Livello;
    destinazione.RichiestoAck = sorgente.RichiestoAck;
    destinazione.NumSeriale = sorgente.NumSeriale;
    destinazione.Azione1 = sorgente.Azione1;
    destinazione.Azione2 = sorgente.Azione2;
    // Entry 0 of both arrays is unused and is not copied.
    for (int i = 1; i <= 4; ++i)
        destinazione.Mappe[i] = sorgente.Mappe[i];
    for (int i = 1; i <= 5; ++i)
        destinazione.TIDE[i] = sorgente.TIDE[i];
}

namespace {

// Grows a 1-based sensor list to n entries, the new ones free.
void CresciSensori(QVector<RecordSensore>& lista, int& quanti, int n) {
    // A smaller or equal number leaves the list and its entries untouched, so callers may ask
    // repeatedly.
    if (n <= quanti) return;
    lista.resize(n + 1);
    for (int i = quanti + 1; i <= n; ++i)
        clearsensore(i, lista[i]);
    quanti = n;
}

} // namespace

void NewSensore(int numero, RecordPeriferica& p) {
    CresciSensori(p.Sensori, p.NumSensori, numero);
}

// Grows the list of one module of a slot-based panel. Only the last two digits of the number
// count: 205 asks for 5 entries, and 200 asks for 0 and so adds nothing. Slots count from 0, lines
// and modules from 1.
void NewSensoreAna(int numero, int slot, int linea, int modulo, RecordPeriferica& p) {
    if (slot < 0 || slot >= p.Slot.size() || linea < 1 || linea > 2 || modulo < 1 || modulo > 2) return;
    RecordModulo& m = p.Slot[slot].Linee[linea].Moduli[modulo];
    CresciSensori(m.Sensori, m.NumSensori, numero % 100);
}

void NewZona(int posizione, RecordPeriferica& p) {
    if (posizione <= p.NumZone) return;
    p.Zone.resize(posizione + 1);
    for (int i = p.NumZone + 1; i <= posizione; ++i) {
        ClearZona(i, p.Zone[i]);
        // Written after ClearZona so that the entry ends up marked free whatever the clearing put
        // there.
        p.Zone[i].IdxZona = -1;
    }
    p.NumZone = posizione;
}

void NewElementoZona(int zona, int numero, RecordPeriferica& p) {
    if (zona < 1) return;
    // The zone list must grow before the reference below is taken, because a resize can move the
    // entries.
    NewZona(zona, p);
    RecordZonaElementi& z = p.Zone[zona];
    CresciSensori(z.Elementi, z.NumElementi, numero);
}

void NewAttuazione(int posizione, RecordPeriferica& p) {
    if (posizione <= p.NumAttuazioni) return;
    p.Attuazioni.resize(posizione + 1);
    for (int i = p.NumAttuazioni + 1; i <= posizione; ++i) {
        ClearAttuazione(i, p.Attuazioni[i]);
        p.Attuazioni[i].IdxAttuazione = -1;
    }
    p.NumAttuazioni = posizione;
}

void NewElementiAttuazioni(int attuazione, int numero, RecordPeriferica& p) {
    if (attuazione < 1) return;
    // Makes the actuation exist first; the reference that follows would dangle if the list were
    // resized after it.
    NewAttuazione(attuazione, p);
    RecordAttuazione& a = p.Attuazioni[attuazione];
    if (numero <= a.NumElementi) return;
    a.Elementi.resize(numero + 1);
    for (int i = a.NumElementi + 1; i <= numero; ++i) {
        panels::InitRele(a.Elementi[i], i);
        a.Elementi[i].Vuoto = true;
    }
    a.NumElementi = numero;
}

bool IsAusiliareAbilitato(int numSensore, const RecordPeriferica& p) {
    // Sensor 141 gives k = 1, the first auxiliary input.
    const int k = numSensore - PrimoSensoreAusiliare;
    return k >= 1 && k <= MaxAusiliari && p.Ausiliare[k].ComeZona;
}

QString GetTIDE(int numSensore, int k, const RecordPeriferica& p) {
    // The number is held against both the count and the real list size, so a count larger than the
    // list cannot cause a read past its end.
    if (numSensore < 1 || numSensore > p.NumSensori || numSensore >= p.Sensori.size() || k < 1 || k > 5)
        return QStringLiteral("0000");
    return p.Sensori[numSensore].TIDE[k];
}

// Positions count from 1: in "0100" position 2 is set, while position 5 lies beyond the text and
// gives false.
bool IsFlagTIDE(const QString& testo, int posizione) {
    return posizione >= 1 && testo.size() >= posizione && testo[posizione - 1] == QLatin1Char('1');
}

namespace {

QString Indirizzo(int linea, int modulo, int posizione) {
    QString t;
    // The fields are appended in order, and the first one that does not fit stops the chain and
    // makes the whole result null.
    const bool ok = platform::ScriviCampo(t, linea, 1) && platform::ScriviCampo(t, modulo, 2) &&
                    platform::ScriviCampo(t, posizione, 1);
    return ok ? t : QString();
}

} // namespace

QString GetIndirizzoZona(int n) {
    return Indirizzo((n - 1) / 128 + 1, ((n - 1) % 128) / 8, (n - 1) % 8 + 1);
}

// On the first line modules count from 1, on the later ones from 0: zone 1 gives "1011", 64 gives
// "1088" and 65 gives "2001".
QString GetIndirizzoZona64(int n) {
    return Indirizzo((n - 1) / 64 + 1, ((n - 1) % 64) / 8 + (n <= 64 ? 1 : 0), (n - 1) % 8 + 1);
}

// Output 64 gives "1154" and 65 gives "2001".
QString GetIndirizzoUscita(int n) {
    return Indirizzo((n - 1) / 64 + 1, ((n - 1) % 64) / 4, (n - 1) % 4 + 1);
}

// Nine modules of 4 outputs make a line: output 36 gives "1084" and 37 gives "2001".
QString GetIndirizzoUscita36(int n) {
    return Indirizzo((n - 1) / 36 + 1, ((n - 1) % 36) / 4, (n - 1) % 4 + 1);
}

QString GetDescrTipoSensore(int servId, int codPeriferica, int numSensore) {
    const int i = IndicePeriferica(servId, codPeriferica);
    // IndicePeriferica returns 0 for an unknown panel, which the lower bound catches.
    if (i < 1 || i > NumPeriferiche || i >= ListaPeriferiche.size()) return {};
    const RecordPeriferica& p = ListaPeriferiche[i];
    if (numSensore < 1 || numSensore > p.NumSensori || numSensore >= p.Sensori.size()) return {};
    const RecordSensore& s = p.Sensori[numSensore];
    if (s.NTipo == -1) return {};
    return s.Descrizione + QStringLiteral(" (") + DescrTipoSensore(s.NTipo) + QLatin1Char(')');
}

} // namespace panels
