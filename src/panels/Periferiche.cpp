/*
 * Keeps panel records well formed: it clears them, sizes their lists by panel type, copies them
 * deeply and maintains their entries in ListaPeriferiche. Lists are 1-based, so a list of n items
 * holds n + 1 entries, and copies clamp each count to what the list really contains.
 * CopyPeriferica is the central path: it clears the destination, sets its type, sizes it and then
 * fills it, and both GetPeriferica and UpdateListaTotalePeriferiche go through it. Run-time link
 * state is handled apart from the configuration, so replacing a list entry leaves its state alone.
 * Lookups match station and panel code together.
 */
#include "panels/Periferiche.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/ModelloLinks.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Sensori.h"
#include "panels/TestiPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

#include <QHash>

namespace panels {
namespace {

// A 1-based list resized to `quanti` entries and filled from the source by `copia`.
template <class T, class F> void CopiaLista(const QVector<T>& da, int quanti, QVector<T>& a, F copia) {
    // The count cannot pass the last real index: 5 asked of a source with 4 entries (0..3) copies
    // 3. An empty source gives -1, raised to 0, and the destination is emptied.
    quanti = qMax(0, qMin(quanti, int(da.size()) - 1));
    if (quanti == 0) {
        SvuotaLista(a);
        return;
    }
    DimensionaLista(a, quanti + 1);
    for (int i = 1; i <= quanti; ++i)
        copia(da[i], a[i]);
}

// Entries 0..voci-1; the new ones from `init` (entry and its number). With `soloCrescita` a
// longer list keeps its entries.
template <class T, class F> void Dimensiona(QVector<T>& lista, int voci, F init, bool soloCrescita = false) {
    // Only entries from the old size upward are initialised, so growing from 5 to 9 sets entries
    // 5..8 and leaves 0..4 as the operator had them.
    const int prima = int(lista.size());
    if (voci == prima || (soloCrescita && voci < prima)) return;
    if (voci <= 1) {
        SvuotaLista(lista);
        // Zero entries must mean a really empty list, which a panel type without slots relies on,
        // so the list is also cleared here.
        if (voci == 0) lista.clear();
        return;
    }
    lista.resize(voci);
    for (int i = prima; i < voci; ++i)
        init(lista[i], i);
}

// Entries 0..voci-1 of a list of outputs (testo 575) or devices (633) as a cleared panel has them:
// one list, made again when the language changes, that every panel shares until it writes to it.
const QVector<RecordRele>& PuntiIniziali(int testo, int voci) {
    // Base is the text the entries were made from; comparing it with the current one reveals a
    // language change.
    struct Lista {
        QString Base;
        QVector<RecordRele> Voci;
    };
    static QHash<qint64, Lista> fatte;
    const QString base = Testo(testo);
    // The key packs the text number in the high 32 bits and the entry count in the low 32, so
    // outputs and devices of equal count have separate lists. The returned reference points into
    // this hash, which a later call can rearrange: callers must copy the list at once, as
    // DimensionaPunti does.
    Lista& l = fatte[(qint64(testo) << 32) | quint32(voci)];
    if (l.Voci.size() != voci || l.Base != base) {
        l.Base = base;
        l.Voci = QVector<RecordRele>(voci);
        for (int i = 1; i < voci; ++i) {
            if (testo == 575)
                panels::InitRele(l.Voci[i], i);
            else
                panels::InitTrasmDevice(l.Voci[i], i);
        }
    }
    return l.Voci;
}

void DimensionaPunti(QVector<RecordRele>& lista, int testo, int voci, bool soloCrescita) {
    // A list with no real entry takes the shared initial list, which costs no per-entry
    // initialisation. A list that already has entries goes through Dimensiona instead, because
    // replacing it would lose them.
    if (lista.size() <= 1 && voci > 1) {
        lista = PuntiIniziali(testo, voci);
        return;
    }
    Dimensiona(
        lista, voci,
        [testo](RecordRele& r, int i) {
            if (i > 0 && testo == 575) panels::InitRele(r, i);
            if (i > 0 && testo != 575) panels::InitTrasmDevice(r, i);
        },
        soloCrescita);
}

void Dimensiona(RecordPeriferica& p, bool soloCrescita) {
    // One entry is added for the unused index 0: a type with 8 outputs gets 9 entries. The Max
    // limits cap what the type tables answer.
    DimensionaPunti(p.ListaRele, 575, qMin(NumTelecomandiTipo(p.tipo), MaxUscite) + 1, soloCrescita);
    DimensionaPunti(p.ListaTrasmDevice, 633, qMin(NumTrasmDeviceTipo(p.tipo), MaxTrasmDevice) + 1,
                    soloCrescita);
    // Unlike outputs and devices, a type without slots gets 0 entries, not 1.
    const int slot = qMin(NumSlotTipo(p.tipo), MaxSlotUsati);
    Dimensiona(
        p.Slot, slot > 0 ? slot + 1 : 0, [](RecordSlot& s, int i) { ClearSlot(i, s); }, soloCrescita);
}

} // namespace

void DimensionaPeriferica(RecordPeriferica& p) {
    Dimensiona(p, false);
}

void AmpliaPeriferica(RecordPeriferica& p) {
    Dimensiona(p, true);
}

// Resets the configuration for type 0. IndiceLista and the run-time state are not touched, so a
// caller that wants a wholly new panel must reset them too, as ClearPerEdit does.
void clearperiferica(int servId, int codPeriferica, RecordPeriferica& p) {
    p.PathDB = core::PathDati;
    p.Cancellata = false;
    p.CodPeriferica = codPeriferica;
    p.ServId = servId;
    p.descrizione = Testo(90) + QLatin1Char(' ') + QString::number(servId) + QLatin1Char('-') +
                    QString::number(codPeriferica);
    p.breve.clear();
    p.locazione.clear();
    p.note.clear();
    p.tipo = 0;
    p.coduso = QStringLiteral("1111");
    p.MappaTop = p.MappaLeft = 100;
    p.UltimaModifica = QStringLiteral("00:00:0000000000");
    p.AbilitaReleCentrale = p.AbilitaReleCentrale1 = p.AbilitaReleCentrale2 = p.Telecomandi = false;
    for (int i = 1; i <= MaxTelecomandi; ++i)
        panels::InitTelecomando(p.ListaTelecomandi[i], i);
    // Made again from nothing: no output, device or slot keeps what the record held.
    SvuotaLista(p.ListaRele);
    SvuotaLista(p.ListaTrasmDevice);
    p.Slot.clear();
    // Must follow the reset of tipo, since the sizes come from it; a caller that then sets another
    // type has to size the record again.
    DimensionaPeriferica(p);
    for (int i = 0; i <= MaxSettori; ++i) {
        RecordSettore& s = p.Settori[i];
        s.Descrizione = panels::TestoNumerato(132, i);
        s.CodiceUso = QStringLiteral("1111");
        s.Attivo = false;
        s.NoteSett.clear();
        s.MappaTop = s.MappaLeft = 100;
    }
    // Sector 0 stands for the panel itself, so it alone starts active.
    p.Settori[0].Attivo = true;
    p.IngressiAusiliari = false;
    for (int i = 1; i <= MaxAusiliari; ++i)
        p.Ausiliare[i] = RecordAusiliare{true, i, false, false};
    p.NumSlot = 0;
    p.NumSensori = p.NumZone = p.NumAttuazioni = 0;
    SvuotaLista(p.Sensori);
    SvuotaLista(p.Zone);
    SvuotaLista(p.Attuazioni);
}

void ClearPerEdit(int codPeriferica) {
    clearperiferica(links::WksLocale.IdWKS, codPeriferica, PerEdit);
    // A new panel: saving it must never replace the entry of the panel edited before.
    PerEdit.IndiceLista = 0;
    ResetStatoPeriferica(PerEdit);
}

void ClearSlot(int n, RecordSlot& s) {
    s.descrizione = panels::TestoNumerato(486, n);
    // The last letter follows the slot number: slot 1 gives "iaa", slot 2 gives "iab".
    s.CodEprom = QStringLiteral("ia") + QChar(QLatin1Char('a').unicode() + n - 1);
    s.Attivo = true;
    s.Tipo = 0;
    for (int l = 1; l <= 2; ++l) {
        RecordLinea& linea = s.Linee[l];
        linea.attiva = true;
        linea.descrizione.clear();
        linea.NumZone = QStringLiteral("0");
        SvuotaLista(linea.Zone);
        for (int m = 1; m <= 2; ++m) {
            linea.Moduli[m].NumSensori = 0;
            SvuotaLista(linea.Moduli[m].Sensori);
        }
    }
    for (int i = 1; i <= 8; ++i)
        clearsensore(i, s.Sensori[i]);
    s.Canale1.clear();
    s.Canale2.clear();
    s.DatoSlot = 8;
}

void ClearZona(int posizione, RecordZonaElementi& z) {
    z.NumZona = 0;
    z.IdxZona = posizione;
    z.Descrizione.clear();
    z.TipoIcone = 0;
    z.NumElementi = 0;
    SvuotaLista(z.Elementi);
}

void ClearAttuazione(int posizione, RecordAttuazione& a) {
    a.IdAttuazione = 0;
    a.IdxAttuazione = posizione;
    a.Descrizione.clear();
    a.NumElementi = 0;
    SvuotaLista(a.Elementi);
}

void CopyPeriferica(const RecordPeriferica& s, RecordPeriferica& d) {
    // Clearing the destination would wipe the source if both were the same record.
    if (&s == &d) return;
    clearperiferica(s.ServId, s.CodPeriferica, d);
    d.PathDB = s.PathDB;
    d.Cancellata = s.Cancellata;
    d.IndiceLista = s.IndiceLista;
    d.CodPeriferica = s.CodPeriferica;
    d.ServId = s.ServId;
    d.descrizione = s.descrizione;
    d.breve = s.breve;
    d.locazione = s.locazione;
    d.tipo = s.tipo;
    // The clear above sized the lists for type 0. They are sized again here, after tipo is set, or
    // the loops below would find no room for the outputs, devices and slots.
    DimensionaPeriferica(d);
    d.coduso = s.coduso;
    CopyStatoPeriferica(s, d);
    d.note = s.note;
    d.UltimaModifica = s.UltimaModifica;
    d.MappaTop = s.MappaTop;
    d.MappaLeft = s.MappaLeft;
    d.AbilitaReleCentrale = s.AbilitaReleCentrale;
    d.AbilitaReleCentrale1 = s.AbilitaReleCentrale1;
    d.AbilitaReleCentrale2 = s.AbilitaReleCentrale2;
    d.Telecomandi = s.Telecomandi;
    for (int i = 1; i <= MaxTelecomandi; ++i)
        panels::CopiaTelecomando(d.ListaTelecomandi[i], s.ListaTelecomandi[i]);
    // The source may be longer than its type needs, after AmpliaPeriferica: with 17 entries for a
    // type of 8 outputs, the destination has 9 and entries 1..8 are copied. A shorter source
    // leaves the remaining entries at their initial values.
    const int uscite = int(qMin(s.ListaRele.size(), d.ListaRele.size()));
    for (int i = 1; i < uscite; ++i)
        panels::CopiaRele(d.ListaRele[i], s.ListaRele[i]);
    const int dispositivi = int(qMin(s.ListaTrasmDevice.size(), d.ListaTrasmDevice.size()));
    for (int i = 1; i < dispositivi; ++i)
        panels::CopiaRele(d.ListaTrasmDevice[i], s.ListaTrasmDevice[i]);
    // Sector 0 mirrors the panel.
    RecordSettore& zero = d.Settori[0];
    zero.Descrizione = s.descrizione;
    zero.CodiceUso = s.coduso;
    zero.NoteSett = s.note;
    zero.MappaTop = s.MappaTop;
    zero.MappaLeft = s.MappaLeft;
    // The panel acts as its own single sector only when its type has no sectors.
    zero.Attivo = !HaSettori(s.tipo);
    // Sectors beyond the count of the type stay at the defaults set by clearperiferica, whatever
    // the source holds there.
    const int settori = qMin(NumSettoriTipo(s.tipo), MaxSettori);
    for (int i = 1; i <= settori; ++i)
        d.Settori[i] = s.Settori[i];
    d.IngressiAusiliari = s.IngressiAusiliari;
    for (int i = 1; i <= MaxAusiliari; ++i)
        d.Ausiliare[i] = s.Ausiliare[i];
    d.NumSlot = s.NumSlot;
    for (int i = 0; i < qMin(s.Slot.size(), d.Slot.size()); ++i)
        CopySlot(s.Slot[i], d.Slot[i]);
    // The stored count is clamped to the entries present, so the copy's count and list agree even
    // when the source's do not: 5 sensors with a list of 4 entries become 3. Zones and actuations
    // follow the same rule.
    d.NumSensori = qMax(0, qMin(s.NumSensori, int(s.Sensori.size()) - 1));
    CopiaLista(s.Sensori, d.NumSensori, d.Sensori, copysensore);
    d.NumZone = qMax(0, qMin(s.NumZone, int(s.Zone.size()) - 1));
    CopiaLista(s.Zone, d.NumZone, d.Zone, CopyZonaElementi);
    d.NumAttuazioni = qMax(0, qMin(s.NumAttuazioni, int(s.Attuazioni.size()) - 1));
    CopiaLista(s.Attuazioni, d.NumAttuazioni, d.Attuazioni, CopyAttuazione);
}

void CopySlot(const RecordSlot& s, RecordSlot& d) {
    d.descrizione = s.descrizione;
    d.CodEprom = s.CodEprom;
    d.Attivo = s.Attivo;
    d.Tipo = s.Tipo;
    for (int l = 1; l <= 2; ++l) {
        const RecordLinea& ls = s.Linee[l];
        RecordLinea& ld = d.Linee[l];
        ld.attiva = ls.attiva;
        ld.descrizione = ls.descrizione;
        ld.NumZone = ls.NumZone;
        // NumZone is text. One that is not a number reads as 0 and copies no zones, while the text
        // itself is carried over unchanged.
        const int zone = qMax(0, qMin(ls.NumZone.toInt(), int(ls.Zone.size()) - 1));
        DimensionaLista(ld.Zone, zone + 1);
        for (int z = 1; z <= zone; ++z)
            ld.Zone[z] = ls.Zone[z];
        for (int m = 1; m <= 2; ++m) {
            const RecordModulo& ms = ls.Moduli[m];
            RecordModulo& md = ld.Moduli[m];
            md.NumSensori = qMax(0, qMin(ms.NumSensori, int(ms.Sensori.size()) - 1));
            DimensionaLista(md.Sensori, md.NumSensori + 1);
            for (int i = 1; i <= md.NumSensori; ++i)
                copysensore(ms.Sensori[i], md.Sensori[i]);
        }
    }
    d.Canale1 = s.Canale1;
    d.Canale2 = s.Canale2;
    for (int i = 1; i <= 8; ++i)
        copysensore(s.Sensori[i], d.Sensori[i]);
}

void CopyZonaElementi(const RecordZonaElementi& s, RecordZonaElementi& d) {
    d.NumZona = s.NumZona;
    d.IdxZona = s.IdxZona;
    d.Descrizione = s.Descrizione;
    d.TipoIcone = s.TipoIcone;
    d.NumElementi = qMax(0, qMin(s.NumElementi, int(s.Elementi.size()) - 1));
    CopiaLista(s.Elementi, d.NumElementi, d.Elementi, copysensore);
}

void CopyAttuazione(const RecordAttuazione& s, RecordAttuazione& d) {
    d.IdAttuazione = s.IdAttuazione;
    d.IdxAttuazione = s.IdxAttuazione;
    d.Descrizione = s.Descrizione;
    d.NumElementi = qMax(0, qMin(s.NumElementi, int(s.Elementi.size()) - 1));
    CopiaLista(s.Elementi, d.NumElementi, d.Elementi,
               [](const panels::RecordRele& da, panels::RecordRele& a) { panels::CopiaRele(a, da); });
}

void ResetStatoPeriferica(RecordPeriferica& p) {
    p.NodoLink = p.IdLink = p.SlotLink = p.IdLink2 = 0;
    // Sector keys use -1, not 0, as their reset value.
    p.KeySettore.fill(-1);
    p.OnLine = false;
}

void CopyStatoPeriferica(const RecordPeriferica& s, RecordPeriferica& d) {
    d.NodoLink = s.NodoLink;
    d.IdLink = s.IdLink;
    d.SlotLink = s.SlotLink;
    d.IdLink2 = s.IdLink2;
    d.KeySettore = s.KeySettore;
    d.OnLine = s.OnLine;
}

// The characters are, in order: enabled, number, as zone, follows the panel, auxiliary inputs on.
// Input 3, enabled, used as zone, not following, on a panel with the inputs on, gives "13101". The
// last character belongs to the panel, so it is the same for each input.
QString GetAusiliare(const RecordPeriferica& p, int k) {
    if (k < 1 || k > MaxAusiliari) return QString();
    const RecordAusiliare& a = p.Ausiliare[k];
    const auto flag = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
    QString t(flag(a.Abilitato));
    if (!platform::ScriviCampo(t, a.Numero, 1)) return {};
    return t + flag(a.ComeZona) + flag(a.SegueCentrale) + flag(p.IngressiAusiliari);
}

void LeggiAusiliare(const QString& testo, int k, RecordPeriferica& p) {
    if (k < 1 || k > MaxAusiliari) return;
    // Positions here count from 1, while LeggiCampo below starts from 0. A text too short to have
    // a position reads that flag as false, so an empty text disables the input.
    const auto flag = [&](int posizione) {
        return testo.size() >= posizione && testo[posizione - 1] == QLatin1Char('1');
    };
    RecordAusiliare& a = p.Ausiliare[k];
    a.Abilitato = flag(1);
    a.Numero = platform::LeggiCampo(testo, 1, 1).value_or(0);
    a.ComeZona = flag(3);
    a.SegueCentrale = flag(4);
    if (k == 1) p.IngressiAusiliari = flag(5);
}

// Returns the first matching index, or 0 for none, which is free to mean that because real entries
// start at 1. The loop is bounded by both the counter and the list size.
int IndicePeriferica(int servId, int codPeriferica) {
    for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i)
        if (ListaPeriferiche[i].ServId == servId && ListaPeriferiche[i].CodPeriferica == codPeriferica)
            return i;
    return 0;
}

bool EsistePeriferica(int servId, int codPeriferica) {
    return IndicePeriferica(servId, codPeriferica) > 0;
}

// The caller gets a deep copy, run-time state included; changes to it reach the list only through
// UpdateListaTotalePeriferiche.
bool GetPeriferica(int servId, int codPeriferica, RecordPeriferica& p) {
    const int i = IndicePeriferica(servId, codPeriferica);
    if (i == 0) return false;
    CopyPeriferica(ListaPeriferiche[i], p);
    return true;
}

void MarcaPerifericaCancellata(int servId, int codPeriferica) {
    // The entry stays in place with zeroed numbers, so the indices that other panels hold in
    // IndiceLista remain valid. Lookups by the old numbers no longer find it, which frees the
    // code. The loop goes on after a match, so duplicates are marked too.
    for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i) {
        RecordPeriferica& p = ListaPeriferiche[i];
        if (p.ServId == servId && p.CodPeriferica == codPeriferica) {
            p.CodPeriferica = 0;
            p.ServId = 0;
            p.Cancellata = true;
        }
    }
}

// Gaps are filled first: with codes 1, 2 and 4 in use the answer is 3.
int NuovoNumPeriferica() {
    const int proprio = links::WksLocale.IdWKS;
    for (int codice = 1; codice <= 999; ++codice)
        if (!EsistePeriferica(proprio, codice)) return codice;
    return 1;
}

// Adds p to the list or replaces its entry, and leaves the index used in p.IndiceLista. p must be
// a record outside the list, because the resize can move the entries.
void UpdateListaTotalePeriferiche(RecordPeriferica& p, bool nuova) {
    int indice = p.IndiceLista;
    // The remembered index is only a hint: it is used when the entry there still has the same
    // station and code, otherwise the panel is searched for.
    const bool valido = indice >= 1 && indice <= NumPeriferiche && indice < ListaPeriferiche.size() &&
                        ListaPeriferiche[indice].ServId == p.ServId &&
                        ListaPeriferiche[indice].CodPeriferica == p.CodPeriferica;
    if (!nuova && !valido) indice = IndicePeriferica(p.ServId, p.CodPeriferica);
    // With nuova set, an entry is appended without looking for one with the same numbers. With 3
    // panels the counter becomes 4, the list gets 5 entries and the panel goes to index 4, with
    // its run-time state reset.
    if (nuova || indice == 0) {
        ++NumPeriferiche;
        ListaPeriferiche.resize(NumPeriferiche + 1);
        ResetStatoPeriferica(p);
        p.IndiceLista = NumPeriferiche;
        CopyPeriferica(p, ListaPeriferiche[NumPeriferiche]);
        return;
    }
    RecordPeriferica& voce = ListaPeriferiche[indice];
    RecordPeriferica stato;
    // The entry's live state is set aside and put back, because CopyPeriferica would overwrite it
    // with the possibly older state carried by p.
    CopyStatoPeriferica(voce, stato);
    CopyPeriferica(p, voce);
    CopyStatoPeriferica(stato, voce);
    // CopyPeriferica also copied p's index, which may be stale, so both records are given the one
    // really used.
    voce.IndiceLista = indice;
    p.IndiceLista = indice;
}

// An empty code passes. The explicit range admits ASCII digits only, where QChar::isDigit would
// also accept digits of other scripts.
bool CodiceUsoValido(const QString& codice) {
    if (codice.size() > 4) return false;
    for (QChar c : codice)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Stricter than CodiceUsoValido: "123" is valid but not complete.
bool CodiceUsoCompleto(const QString& codice) {
    return codice.size() == 4 && CodiceUsoValido(codice);
}

int ControllaCodiciUso(const RecordPeriferica& p, const QString& dove) {
    // Only the maker's own panels take an access code on their lines.
    if (!IsRuvex(p.tipo)) return 0;
    int errati = 0;
    // Sector 0 in the message means the panel's own code. The code itself is left out of the log.
    const auto segnala = [&](int settore) {
        ++errati;
        core::LogErrore(
            0, QStringLiteral("error %1: the access code of panel %2 %3 sector %4 is not four digits: "
                              "refused, nothing is sent to the panel with it until it is typed again")
                   .arg(dove)
                   .arg(p.CodPeriferica, 3, 10, QLatin1Char('0'))
                   .arg(p.descrizione)
                   .arg(settore));
    };
    if (!CodiceUsoValido(p.coduso)) segnala(0);
    // Codes of sectors the type does not have are not checked, so leftovers there raise no
    // message.
    for (int n = 1; n <= NumSettoriTipo(p.tipo) && n < static_cast<int>(p.Settori.size()); ++n)
        if (!CodiceUsoValido(p.Settori[n].CodiceUso)) segnala(n);
    return errati;
}

} // namespace panels
