/*
 * Holds the decisions of the panel editing windows as functions on the records, with no widgets:
 * row texts, input checks, number proposals and the making of new entries. Lists count from 1 and
 * deleted entries stay in place, marked, so row builders skip them and store the real position in
 * each row's Dato. The usual path is to build rows, propose a number from them, then pass the
 * typed number to an Accetta function, which grows the list if needed and tells whether the entry
 * is free.
 */
#include "panels/EditorPeriferica.h"

#include "panels/Sensori.h"
#include "panels/TestiPeriferica.h"
#include "panels/TipiPeriferica.h"

namespace panels {

namespace {
// Only ever grows. With NumSensori 3 and n 6 the array gets size 7, because entry 0 is unused, and
// entries 4, 5 and 6 are initialised before the count says they exist.
void CresciModulo(RecordModulo& m, int n) {
    if (n <= m.NumSensori) return;
    m.Sensori.resize(n + 1);
    for (int i = m.NumSensori + 1; i <= n; ++i)
        clearsensore(i, m.Sensori[i]);
    m.NumSensori = n;
}
// The first live zone with that number, 0 when none.
int ZonaViva(const RecordPeriferica& p, int z) {
    // Deleted zones have IdxZona -1 and are skipped, so the number of a deleted zone can be given
    // again, at a new position.
    for (int k = 1; k <= p.NumZone && k < p.Zone.size(); ++k)
        if (p.Zone[k].IdxZona != -1 && p.Zone[k].NumZona == z) return k;
    return 0;
}
} // namespace

// Two digits from ten sectors on keep the text order equal to the number order: "02" sorts before
// "10", which "2" would not.
QVector<RigaLista> RigheSettori(const RecordPeriferica& p, int tipo) {
    QVector<RigaLista> righe;
    const int n = NumSettoriTipo(tipo);
    for (int i = 1; i <= n && i <= MaxSettori; ++i)
        righe.append({Cifre(i, n < 10 ? 1 : 2) + QLatin1Char(' ') + p.Settori[i].Descrizione, i});
    return Ordinate(righe);
}

QString TestataSettore(const RecordPeriferica& p, int n) {
    // Sector 0 is accepted too. Outside 0..MaxSettori the header keeps the number and leaves the
    // description empty.
    const QString descrizione = n >= 0 && n <= MaxSettori ? p.Settori[n].Descrizione : QString();
    return QLatin1Char(' ') + Cifre(p.CodPeriferica, 3) + QLatin1Char('-') + QString::number(n) +
           QLatin1Char(' ') + descrizione;
}

// Capital letters are refused: "a1" passes, "A1" does not.
bool CodiceEpromValido(const QString& codice) {
    if (codice.size() != 2) return false;
    for (const QChar c : codice)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

QString LetteraTipoSlot(int tipoSlot) {
    static const char* lettere[] = {"i", "j", "k", "l"};
    return tipoSlot >= 0 && tipoSlot <= 3 ? QString::fromLatin1(lettere[tipoSlot]) : QString();
}

// The rows are not sorted, so row i - 1 belongs to line i. An empty description is replaced by
// text 487 and the number.
QStringList RigheLinee(const RecordSlot& s, int tipoSlot) {
    QStringList righe;
    if (tipoSlot == 0) {
        for (int i = 1; i <= 8; ++i)
            righe << (s.Sensori[i].Descrizione.isEmpty() ? Testo(487) + QLatin1Char(' ') + QString::number(i)
                                                         : s.Sensori[i].Descrizione);
    } else if (tipoSlot == 1) {
        for (int i = 1; i <= 2; ++i)
            righe << (s.Linee[i].descrizione.isEmpty() ? Testo(487) + QLatin1Char(' ') + QString::number(i)
                                                       : s.Linee[i].descrizione);
    }
    return righe;
}

QVector<RigaLista> RigheModulo(const RecordModulo& m, bool perZona) {
    QVector<RigaLista> righe;
    for (int i = 1; i <= 99 && i <= m.NumSensori && i < m.Sensori.size(); ++i) {
        const RecordSensore& s = m.Sensori[i];
        // The deleted sensor is left out but the others keep their numbers, so a row's place in
        // the list does not tell its sensor; Dato does.
        if (s.NTipo == -1) continue;
        const QString n = Cifre(i, 2), z = Cifre(s.Zona, 2);
        righe.append({(perZona ? z + QStringLiteral(" - ") + n : n + QStringLiteral(" - ") + z) +
                          QLatin1Char(' ') + s.Descrizione,
                      i});
    }
    return Ordinate(righe);
}

// Example: a last row with 40 proposes 41. A last row with 99 gives 100, so the search starts and
// returns, say, a deleted 7. If 1..99 are taken the result stays 100, which
// AccettaNumSensoreModulo refuses.
int NuovoNumSensoreModulo(const QVector<RigaLista>& righe, const RecordModulo& m) {
    int n = righe.isEmpty() ? 1 : righe.last().Dato + 1;
    if (n >= 100) {
        n = 100;
        for (int i = 1; i <= 99; ++i)
            if (i > m.NumSensori || i >= m.Sensori.size() || m.Sensori[i].NTipo == -1) {
                n = i;
                break;
            }
    }
    return n;
}

// An empty entry ends the list, so a map stored after a gap would not be seen; TogliMappa closes
// up the entries for that reason.
QStringList MappeSensore(const RecordSensore& s) {
    QStringList mappe;
    for (int i = 1; i <= 4 && !s.Mappe[i].Mappa.isEmpty(); ++i)
        mappe << s.Mappe[i].Mappa;
    return mappe;
}

// With three maps and r 2, the third moves to place 2 and place 3 is cleared. An r outside the
// used entries changes nothing.
QStringList TogliMappa(RecordSensore& s, int r) {
    const int usate = static_cast<int>(MappeSensore(s).size());
    if (r >= 1 && r <= usate) {
        // Only the used entries move up: a full list of four never reads past its last entry.
        for (int i = r; i < usate; ++i)
            s.Mappe[i] = s.Mappe[i + 1];
        s.Mappe[usate] = PosizioneSensore{};
    }
    return MappeSensore(s);
}

QString CaptionSensore(int tipo, int numero, bool elementoZona) {
    QString c = Testo(elementoZona ? 696 : 118) + QLatin1Char(' ') + QString::number(numero);
    // Type 9 has its own address function; the other types of this family share GetIndirizzoZona.
    if (IsZentar(tipo))
        c += QLatin1Char('-') + (tipo == 9 ? GetIndirizzoZona64(numero) : GetIndirizzoZona(numero));
    return c;
}

std::optional<int> LeggiSettore(const QString& testo, int massimo) {
    if (testo.isEmpty() || testo.size() > 2) return std::nullopt;
    // Checked character by character because toInt would also take a sign or spaces, such as "+5".
    // "07" is accepted as 7, and "00" fails the range test below.
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int n = testo.toInt();
    if (n < 1 || n > massimo) return std::nullopt;
    return n;
}

// Sector 0 may be asked for as well: CompletaSettoreZero enables it for types that have no
// sectors.
bool SettoreAbilitato(const RecordPeriferica& p, int n) {
    return n >= 0 && n < static_cast<int>(p.Settori.size()) && p.Settori[n].Attivo;
}

int RigaZonaSensore(int zona) {
    return zona >= 1 && zona <= MaxNumZonaLinea ? zona - 1 : 0;
}

QStringList RigheZoneLinea(const RecordLinea& l) {
    QStringList righe;
    // Text that is not a number gives 0, and then the 99 rows show the default name.
    const int nz = l.NumZone.toInt();
    for (int i = 1; i <= MaxNumZonaLinea; ++i) {
        const QString nome = i <= nz && i < l.Zone.size() ? l.Zone[i] : QString();
        righe << (nome.isEmpty() ? Testo(484) + QLatin1Char(' ') + Cifre(i, 2) : nome);
    }
    return righe;
}

bool NominaZonaLinea(RecordLinea& l, int z, const QString& nome) {
    if (z < 1 || z > MaxNumZonaLinea) return false;
    const QString testo = nome.trimmed();
    const QStringList righe = RigheZoneLinea(l);
    // Compared with the row as shown, default name included, so confirming an untouched row does
    // not store the default as a real name or grow the list.
    if (testo.isEmpty() || testo == righe[z - 1].trimmed()) return false;
    // Naming zone 5 when NumZone is "2" resizes the array to 6 and sets "5"; zones 3 and 4 stay
    // unnamed and show the default.
    if (l.NumZone.toInt() < z) {
        l.Zone.resize(z + 1);
        l.NumZone = QString::number(z);
    }
    l.Zone[z] = testo;
    return true;
}

// The list is grown before the test, so entry n exists when it is read. False means a number out
// of range or a sensor already there.
bool AccettaNumSensore(RecordPeriferica& p, int tipo, int n) {
    if (n < 1 || n > MaxSensorePrompt(tipo)) return false;
    if (p.NumSensori < n) NewSensore(n, p);
    return p.Sensori[n].NTipo == -1;
}

bool AccettaNumSensoreModulo(RecordModulo& m, int n) {
    if (n < 1 || n > 99) return false;
    CresciModulo(m, n);
    return m.Sensori[n].NTipo == -1;
}

bool ZonaSenzaPosto(const RecordPeriferica& p, int z) {
    // Deleted zones keep their position and still count: with NumZone 654 there is no room even if
    // one of them is deleted.
    return ZonaViva(p, z) == 0 && p.NumZone + 1 > MaxZoneElenco;
}

bool AccettaElemento(RecordPeriferica& p, int z, int e, int& k) {
    if (z < 1 || z > MaxIdxAttuazione || e < 1 || e > 99) return false;
    k = ZonaViva(p, z);
    if (k == 0) {
        k = p.NumZone + 1;
        // Here k is already 655, which is no position, so a caller must not use k after this
        // refusal.
        if (k > MaxZoneElenco) return false;
        NewZona(k, p);
        p.Zone[k].NumZona = z;
    }
    // Marks the zone as live; without it the row builders and ZonaViva could skip it.
    p.Zone[k].IdxZona = k;
    RecordZonaElementi& zona = p.Zone[k];
    if (zona.NumElementi < e) NewElementoZona(k, e, p);
    // Read through p again instead of `zona`, so the test does not depend on that reference
    // surviving the growth. The zone stays in the list even when the element is refused.
    if (p.Zone[k].Elementi[e].NTipo != -1) return false;
    p.Zone[k].Elementi[e].Descrizione = Testo(696);
    return true;
}

bool AccettaAttuazione(RecordPeriferica& p, int a, int e, int& k) {
    if (e < 1 || e > 99 || a < 1 || a > MaxIdxAttuazione) return false;
    k = 0;
    for (int i = 1; i <= p.NumAttuazioni && i < p.Attuazioni.size(); ++i)
        if (p.Attuazioni[i].IdAttuazione == a) {
            k = i;
            break;
        }
    if (k == 0) {
        k = p.NumAttuazioni + 1;
        NewAttuazione(k, p);
        p.Attuazioni[k].IdAttuazione = a;
    }
    // Brings a deleted entry back to life, since -1 here is what hides it from RigheAttuazioni.
    p.Attuazioni[k].IdxAttuazione = k;
    if (p.Attuazioni[k].NumElementi < e) NewElementiAttuazioni(k, e, p);
    if (!p.Attuazioni[k].Elementi[e].Vuoto) return false;
    p.Attuazioni[k].Elementi[e].Descrizione = Testo(696) + QLatin1Char(' ') + QString::number(e);
    return true;
}

// A number outside the range is ignored, one in use is refused and a full list is reported apart,
// so the window can react differently to each. For an existing zone `posizione` must lie inside
// the list.
EsitoZona RegistraZona(RecordPeriferica& p, bool nuova, int posizione, int z, const QString& descrizione,
                       int tipoIcone) {
    if (z < 1 || z > MaxIdxAttuazione) return EsitoZona::Ignorato;
    int k = posizione;
    if (nuova) {
        if (ZonaViva(p, z) != 0) return EsitoZona::Rifiutato;
        if (ZonaSenzaPosto(p, z)) return EsitoZona::Pieno;
        k = p.NumZone + 1;
        NewZona(k, p);
    } else if (k < 1 || k > p.NumZone || k >= p.Zone.size()) {
        return EsitoZona::Rifiutato;
    }
    // Taken only after NewZona, because growing the list may move its entries.
    RecordZonaElementi& zona = p.Zone[k];
    zona.NumZona = z;
    zona.IdxZona = k;
    zona.Descrizione = descrizione.left(30);
    zona.TipoIcone = tipoIcone;
    return EsitoZona::Registrato;
}

} // namespace panels
