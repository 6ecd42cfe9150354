/*
 * Supplies the panel settings window with its data: which types can be offered, which controls a
 * type shows, the sorted rows of its lists, and the deletions. Deleting inside a panel only marks
 * entries in the record, so positions held by rows stay valid and the row builders skip what is
 * marked. Deleting a whole panel acts at once on the database, the links and the list. Row texts
 * begin with padded numbers because Ordinate sorts by text.
 */
#include "panels/ImpostaPeriferica.h"

#include "core/Utilita.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TestiPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/tcplink/GestoreLinkTcp.h"

#include <algorithm>

namespace panels {

// A family counts as reachable when either of its two link flags is set. LineaRvx looks at one
// flag alone, as GetLayoutTipo needs it for the auxiliary controls and a TCP link is not enough
// there.
FamiglieRaggiungibili FamiglieStazione() {
    using namespace links;
    FamiglieRaggiungibili f;
    f.Ruvex = LinkRvxPresente || LinkTcpPresente;
    f.Tarvesco = LinkTvcPresente || LinkTtvPresente;
    f.Zentar = LinkZntPresente || LinkTznPresente;
    f.Vendrasol = LinkVdsPresente || LinkTvdPresente;
    f.Radio = LinkRftPresente || LinkTrfPresente;
    f.LineaRvx = LinkRvxPresente;
    return f;
}

bool TipoOfferto(int tipo, const FamiglieRaggiungibili& f) {
    if (IsRuvex(tipo)) return f.Ruvex;
    if (IsTarvesco(tipo)) return f.Tarvesco;
    if (IsZentar(tipo)) return f.Zentar;
    if (IsVendrasol(tipo)) return f.Vendrasol;
    if (IsTipo12(tipo)) return f.Radio;
    // A type of no known family is not offered, whatever links are present.
    return false;
}

QString CaptionTipo(int tipo) {
    // Indexed by type: type 3 takes text 466. A 0 means there is no numbered text, and the fixed
    // caption is used.
    static constexpr int testi[NumTipiPeriferica] = {144, 143, 467, 466, 620, 590, 591,
                                                     616, 617, 618, 619, 632, 0};
    if (tipo < 0 || tipo >= NumTipiPeriferica) return QString();
    return testi[tipo] ? Testo(testi[tipo]) : QStringLiteral("Centrale RF");
}

// Sets only what differs from the defaults of LayoutTipo, so a field not named in a branch keeps
// its default. Types that match no branch are laid out like type 0.
LayoutTipo GetLayoutTipo(int tipo, bool lineaRvx) {
    LayoutTipo l;
    if (tipo == 1 || tipo == 2) {
        l.Settori = l.ReleCentrale = l.Sensori = true;
        l.ReleCentrale12 = Mostra::Visibile;
        l.TelecomandiAusiliari = lineaRvx;
    } else if (IsZentar(tipo)) {
        l.Settori = l.ReleCentrale = l.Sensori = true;
        l.ReleCentrale12 = Mostra::Nascosto;
    } else if (IsTarvesco(tipo)) {
        l.ListaSlot = true;
        l.Tab2 = false;
    } else if (tipo == 4) {
        l.ReleCentrale = true;
        l.TelecomandiAusiliari = lineaRvx;
    } else if (IsVendrasol(tipo)) {
        l.ReleCentrale = l.TrasmDevice = l.Sensori = l.TabZone = true;
        l.TestoRele = 634;
        l.ReleCentrale12 = Mostra::Nascosto;
    } else if (IsTipo12(tipo)) {
        l.Sensori = true;
    } else { // 0
        l.CodiceUso = l.ReleCentrale = l.Sensori = true;
        l.TelecomandiAusiliari = lineaRvx;
    }
    return l;
}

// The limit for listing, which can be wider than the limit for typing a new number in
// MaxSensorePrompt.
int MaxSensoreImp(int tipo) {
    return IsVendrasol(tipo) ? 999 : MaxSensorePrompt(tipo);
}

int MaxSensorePrompt(int tipo) {
    if (IsTipo12(tipo)) return 32;
    return MaxNumSensoreTipo(tipo); // 60 for 10, 128 for 2 and 9, 512 for 7 and 8, else 99
}

QVector<RigaLista> Ordinate(QVector<RigaLista> righe) {
    // Stable, so rows with equal text keep the order in which they were added. The comparison is
    // plain text: numbers come out in order only when padded to equal width.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

QVector<RigaLista> RigheSensori(const RecordPeriferica& p, int tipo, bool perSettore) {
    QVector<RigaLista> righe;
    const int h = MaxSensoreImp(tipo);
    // The smallest of the type's limit, the panel's count and the last array index, so neither a
    // large count nor a short array lets the loop run too far.
    const int fine = std::min({h, p.NumSensori, static_cast<int>(p.Sensori.size()) - 1});
    for (int n = 1; n <= fine; ++n) {
        const RecordSensore& s = p.Sensori[n];
        if (s.NTipo == -1) continue;
        // The width follows the type's limit, not the current sensor: with a limit of 99 sensor 7
        // is "07", with 128 it is "007".
        QString numero = QLatin1Char(' ') + Cifre(n, h < 100 ? 2 : 3);
        if (IsZentar(tipo))
            numero += QLatin1Char('-') + (tipo == 9 ? GetIndirizzoZona64(n) : GetIndirizzoZona(n));
        // Limits above 500 get a two-digit sector, so 512 and 999 do and 128 does not.
        const QString settore = QLatin1Char(' ') + Cifre(s.Settore, h <= 500 ? 1 : 2);
        QString testo;
        // Types without sectors show none. Otherwise the order of sector and number in the text is
        // what decides the sorting.
        if (!HaSettori(tipo))
            testo = numero + QLatin1Char(' ') + s.Descrizione;
        else if (perSettore)
            testo = settore + QStringLiteral(" -") + numero + QLatin1Char(' ') + s.Descrizione;
        else
            testo = numero + QStringLiteral(" -") + settore + QLatin1Char(' ') + s.Descrizione;
        righe.append({testo, n});
    }
    return Ordinate(righe);
}

QVector<RigaLista> RigheZone(const RecordPeriferica& p) {
    QVector<RigaLista> righe;
    for (int k = 1; k <= p.NumZone && k < p.Zone.size(); ++k)
        if (p.Zone[k].IdxZona != -1)
            righe.append({Cifre(p.Zone[k].NumZona, 4) + QLatin1Char(' ') + p.Zone[k].Descrizione, k});
    // Dato is the position k in the list, not the zone number shown in the text.
    return Ordinate(righe);
}

QVector<RigaLista> RigheElementi(const RecordPeriferica& p) {
    QVector<RigaLista> righe;
    for (int k = 1; k <= p.NumZone && k < p.Zone.size(); ++k) {
        const RecordZonaElementi& z = p.Zone[k];
        if (z.IdxZona == -1) continue;
        // Dato holds the zone's position only; the element number has to be read back from the
        // text by NumeroElementoRiga.
        for (int e = 1; e <= z.NumElementi && e < z.Elementi.size(); ++e)
            if (z.Elementi[e].NTipo != -1)
                righe.append({Cifre(z.NumZona, 4) + QStringLiteral(" - ") + Cifre(e, 3) + QLatin1Char(' ') +
                                  z.Elementi[e].Descrizione,
                              k});
    }
    return Ordinate(righe);
}

QVector<RigaLista> RigheAttuazioni(const RecordPeriferica& p) {
    QVector<RigaLista> righe;
    for (int k = 1; k <= p.NumAttuazioni && k < p.Attuazioni.size(); ++k) {
        const RecordAttuazione& a = p.Attuazioni[k];
        if (a.IdxAttuazione == -1) continue;
        for (int e = 1; e <= a.NumElementi && e < a.Elementi.size(); ++e)
            if (!a.Elementi[e].Vuoto)
                righe.append({Cifre(a.IdAttuazione, 4) + QStringLiteral(" - ") + Cifre(e, 2) +
                                  QLatin1Char(' ') + a.Elementi[e].Descrizione,
                              k});
    }
    return Ordinate(righe);
}

// Left unsorted so that row s - 1 is slot s.
QStringList RigheSlot(const RecordPeriferica& p) {
    QStringList righe;
    for (int s = 1; s <= p.NumSlot && s < p.Slot.size(); ++s) {
        const RecordSlot& slot = p.Slot[s];
        righe << (slot.descrizione.isEmpty() ? QStringLiteral("Slot %1").arg(s)
                                             : slot.CodEprom + QLatin1Char(' ') + slot.descrizione);
    }
    return righe;
}

int NumeroElementoRiga(const QString& riga) {
    // Four digits and " - " fill characters 0 to 6, so the number starts at 7. "0012 - 007 x"
    // gives 7, and so does "0012 - 07 x", where the third character is a space that the trim
    // removes. Changing either row format breaks this.
    return riga.mid(7, 3).trimmed().toInt();
}

// Proposes one above the last row, then the first free number, then h + 1 when none is free. With
// a limit of 60 and a last row 60, the 61 is too high, so entries 1..60 are searched. The result
// is also left in NumSensoreCorrente.
int NuovoNumSensore(const QVector<RigaLista>& righe, const RecordPeriferica& p, int tipo) {
    const int h = MaxSensorePrompt(tipo);
    int n = righe.isEmpty() ? 1 : righe.last().Dato + 1;
    if (n > h) {
        n = h + 1;
        for (int i = 1; i <= h; ++i)
            if (i > p.NumSensori || i >= p.Sensori.size() || p.Sensori[i].NTipo == -1) {
                n = i;
                break;
            }
    }
    NumSensoreCorrente = n;
    return n;
}

QString TagliaCodiceUso(const QString& testo) {
    return testo.left(4);
}

// The entry is emptied and marked but not removed, so the sensors after it keep their numbers.
void CancellaSensore(RecordPeriferica& p, int numero) {
    if (numero < 1 || numero >= p.Sensori.size()) return;
    clearsensore(numero, p.Sensori[numero]);
    // Set after clearsensore, so that the clearing cannot overwrite the marks.
    p.Sensori[numero].NTipo = -1;
    p.Sensori[numero].NumSensore = -1;
}

// `zona` is the position in the list, as in Dato, not the zone number. Only the marks change; the
// other fields keep their values.
void CancellaElementoZona(RecordPeriferica& p, int zona, int elemento) {
    if (zona < 1 || zona >= p.Zone.size()) return;
    RecordZonaElementi& z = p.Zone[zona];
    if (elemento < 1 || elemento >= z.Elementi.size()) return;
    z.Elementi[elemento].NTipo = -1;
    z.Elementi[elemento].NumSensore = -1;
}

void CancellaElementoAttuazione(RecordPeriferica& p, int attuazione, int elemento) {
    if (attuazione < 1 || attuazione >= p.Attuazioni.size()) return;
    RecordAttuazione& a = p.Attuazioni[attuazione];
    // Elements of this kind are marked with a flag instead of -1, and AccettaAttuazione reads the
    // same flag to find them free.
    if (elemento >= 1 && elemento < a.Elementi.size()) a.Elementi[elemento].Vuoto = true;
}

void CancellaZona(RecordPeriferica& p, int zona) {
    if (zona < 1 || zona >= p.Zone.size()) return;
    RecordZonaElementi& z = p.Zone[zona];
    // From here on ZonaViva no longer finds the zone, so its number is free for a new one.
    z.IdxZona = -1;
    // Every element marked deleted and the count kept, so saving removes their rows too.
    for (int e = 1; e <= z.NumElementi && e < z.Elementi.size(); ++e) {
        z.Elementi[e].NTipo = -1;
        z.Elementi[e].NumSensore = -1;
    }
}

// Sector 0 is a copy of the panel's own data, so it has to be made again after the panel changes.
// It is enabled only for types without sectors, where it stands for the whole panel.
void CompletaSettoreZero(RecordPeriferica& p) {
    RecordSettore& s = p.Settori[0];
    s.Descrizione = p.descrizione;
    s.CodiceUso = p.coduso;
    s.Attivo = !HaSettori(p.tipo);
    s.NoteSett = p.note;
    s.MappaTop = p.MappaTop;
    s.MappaLeft = p.MappaLeft;
}

// Sends the panel's stamp as it is in `p`, so UltimaModifica must be set before the call.
void AnnunciaPeriferica(const RecordPeriferica& p) {
    // The linked stations learn of the change from the station link (panel-changed notice with
    // ServId, CodPeriferica and UltimaModifica); a Terminal announces nothing.
    if (!links::LinkRetePresente || links::WksTerminale || !links::LinkTerminaliPresente) return;
    platform::tcplink::GestoreLinkTcp::Istanza().PerifericaModificata(p.ServId, p.CodPeriferica,
                                                                      p.UltimaModifica);
}

QString ServIdScelto;
QString CodPerifericaScelta;

void CancellaPerifericaScelta() {
    // The choice is kept as text. Text that is not a number becomes 0, and the existence check
    // below then decides whether anything is deleted.
    const int servId = ServIdScelto.toInt(), codice = CodPerifericaScelta.toInt();
    if (!EsistePeriferica(servId, codice)) return;
    DelPeriferica(servId, codice);
    links::DelPerifericaLinks(servId, codice);
    // Marks the panel instead of closing the gap, so indexes into ListaPeriferiche held elsewhere
    // do not shift; RighePeriferiche leaves out entries with Cancellata set.
    MarcaPerifericaCancellata(servId, codice);
}

QVector<RigaLista> RighePeriferiche() {
    QVector<RigaLista> righe;
    for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i) {
        const RecordPeriferica& p = ListaPeriferiche[i];
        // Only panels of this station's own server are listed. Dato is the index in
        // ListaPeriferiche, so it stays correct although rows are skipped and sorted.
        if (p.Cancellata || p.ServId != links::WksLocale.IdWKS) continue;
        righe.append({Cifre(p.CodPeriferica, 3) + QLatin1Char(' ') + p.descrizione, i});
    }
    return Ordinate(righe);
}

} // namespace panels
