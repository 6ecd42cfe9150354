/*
 * Builds the map lists and grid rows that are shown, and changes maps for the setup window. Lists
 * and rows are worked out from TabMappe and the panel and actuator lists at each call, so they
 * show the tables as they stand and nothing is cached. AggiungiItemMappa touches only the map it
 * is given; an edited copy reaches TabMappe when RegistraMappa copies it over, saves it and sends
 * the notice. Items carry list indexes, used here for display and comparison, beside the ids of
 * their targets, which are what CodificaDatiItem writes.
 */
#include "maps/ImpostaMappe.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/EditorAutomatico.h"
#include "links/AccessiLink.h"
#include "links/ModelloLinks.h"
#include "maps/CollegamentoItem.h"
#include "maps/DatabaseMappe.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace maps {

namespace {

const QString Sconosciuta = QStringLiteral("sconosciuta");

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QString Cifre(int v, int n) {
    return platform::CifreLeggibili(v, n);
}

int Proprio() {
    return links::WksLocale.IdWKS;
}

// The lists count from 1, so index 0 means no target. Both the count and the real size are checked
// because they are separate variables; a caller may index the list only after this returns true.
template <class V> bool In(int i, int n, const V& lista) {
    return i >= 1 && i <= n && i < lista.size();
}

// Ids are unique only within one workstation, so the station is compared as well. 0 can mean "not
// found" because entries start at 1.
int TrovaPropria(int idMappa) {
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
        if (TabMappe[m].IdWks == Proprio() && TabMappe[m].IdMappa == idMappa) return m;
    return 0;
}

} // namespace

QVector<VoceListaMappe> VociListaMappe() {
    QVector<VoceListaMappe> v;
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
        if (TabMappe[m].IdWks == Proprio()) v.push_back({TabMappe[m].Descrizione, m});
    // QString's < compares character codes, so capitals come first: "Zona" is listed before
    // "atrio". The second member still holds the index in TabMappe, so sorting does not lose the
    // way back to the map.
    std::stable_sort(v.begin(), v.end(),
                     [](const VoceListaMappe& a, const VoceListaMappe& b) { return a.Testo < b.Testo; });
    return v;
}

QVector<VoceListaMappe> VociComboMappeRicezione() {
    QVector<VoceListaMappe> v;
    for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m) {
        const RecordMappa& r = TabMappe[m];
        // Another station's map is offered only while GetIndiceServer finds that station. The
        // entries stay in table order, unlike those of VociListaMappe.
        if (r.Abilitato && (r.IdWks == Proprio() || links::GetIndiceServer(r.IdWks) != 0))
            v.push_back({r.Descrizione, m});
    }
    return v;
}

// The caller must pass an i inside m.Items, as it is not checked here. The targets are checked,
// since an index may no longer lead to an entry; such a target reads as unknown and its detail
// stays empty.
RigaGridItem RigaItem(const RecordMappa& m, int i) {
    const RecordItemMappa& it = m.Items[i];
    RigaGridItem r;
    r.Item = i;
    r.Tipo = it.TipoItem >= 1 && it.TipoItem <= NumTipiItem ? NomiTipiItem[size_t(it.TipoItem)] : QString();
    switch (it.TipoItem) {
    case 10:
        r.Obiettivo = commands::GetDescrPerifericaAutomatico(it.IdxPeriferica, it.CodPeriferica, it.Settore);
        break;
    case 11:
    case 13:
        r.Obiettivo = IsIndiceMappa(it.IdxMappaLink) ? TabMappe[it.IdxMappaLink].Descrizione : Sconosciuta;
        break;
    case 12:
        if (In(it.IdxCamera, actuators::NumCamere, actuators::ListaCamere)) {
            const actuators::RecordCamera& c = actuators::ListaCamere[it.IdxCamera];
            r.Obiettivo = c.Descrizione;
            // The channel is looked up in this camera's own list, so a known camera can still show
            // an unknown channel.
            r.Dettaglio =
                In(it.Canale, c.NumCanali, c.Canali) ? c.Canali[it.Canale].Descrizione : Sconosciuta;
        } else {
            r.Obiettivo = Sconosciuta;
        }
        break;
    case 14:
        if (In(it.IdxSchedaRelay, actuators::NumSchedeRelay, actuators::ListaSchedeRelay)) {
            const actuators::RecordSchedaRelay& s = actuators::ListaSchedeRelay[it.IdxSchedaRelay];
            r.Obiettivo =
                Cifre(it.IdSchedaRelay, 2) + QLatin1Char('-') + Cifre(it.NumeroRelay, 3) + QLatin1Char(' ') +
                (In(it.NumeroRelay, s.NumRelayScheda, s.Relays) ? s.Relays[it.NumeroRelay].Descrizione
                                                                : Sconosciuta);
        } else {
            r.Obiettivo = Sconosciuta;
        }
        break;
    case 15:
        r.Obiettivo = In(it.IdxCmdShell, actuators::NumCmdShell, actuators::ListaCmdShell)
                          ? Cifre(it.IdShell, 4) + QLatin1Char(' ') +
                                actuators::ListaCmdShell[it.IdxCmdShell].Descrizione
                          : Sconosciuta;
        break;
    case 16:
        // The index is tested first, so Tape is not called for 0; its null result then takes the
        // unknown branch as well.
        if (const actuators::RecordVideoTape* t = it.IdxTape > 0 ? actuators::Tape(it.IdxTape) : nullptr) {
            r.Obiettivo = Cifre(it.IdTape, 4);
            r.Dettaglio = In(it.ComandoTape, t->NumComandi, t->Comandi)
                              ? t->Comandi[it.ComandoTape].Descrizione
                              : Sconosciuta;
        } else {
            r.Obiettivo = Sconosciuta;
        }
        break;
    case 18:
        r.Obiettivo =
            it.IdxMacro >= 1 && it.IdxMacro <= serviziItemMappe().NumMacro()
                ? Cifre(it.IdMacro, 4) + QLatin1Char(' ') + serviziItemMappe().DescrizioneMacro(it.IdxMacro)
                : Sconosciuta;
        break;
    // The kinds tied to a panel element end here, and so would a kind without a case of its own.
    // They differ from kind 10 by the element shown as detail.
    default:
        r.Obiettivo = commands::GetDescrPerifericaAutomatico(it.IdxPeriferica, it.CodPeriferica, it.Settore);
        r.Dettaglio = commands::GetDescrElementoAutomatico(it.IdxPeriferica, it.Elemento);
        break;
    }
    return r;
}

QVector<RigaGridItem> RigheGridItem(const RecordMappa& m) {
    QVector<RigaGridItem> righe;
    // The row keeps the item's own number, so rows and items can drift apart: with item 2 of three
    // dropped, the second row carries number 3.
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
        if (m.Items[i].TipoItem != ItemScartato) righe.push_back(RigaItem(m, i));
    return righe;
}

bool ItemUguale(const RecordItemMappa& it, const NuovoItemMappa& n) {
    // The picker gives an element number while the item stores a code, so the number is coded for
    // the kind first and the codes are compared. Ids and the position on the map do not count: the
    // same target placed elsewhere is still a duplicate.
    panels::IndirizzoElemento e;
    panelcomm::IndirizzoElementoDaTipo(e, n.Tipo, n.NumeroElemento);
    return it.TipoItem == n.Tipo && it.IdxPeriferica == n.IdxPeriferica && it.Settore == n.Settore &&
           it.Elemento.Codice == e.Codice && it.IdxCamera == n.IdxCamera && it.Canale == n.Canale &&
           it.IdxMappaLink == n.IdxMappa && it.IdxSchedaRelay == n.IdxSchedaRelay &&
           it.NumeroRelay == n.NumeroRelay && it.IdWksMappa == n.IdWksMappa &&
           it.IdxCmdShell == n.IdxCmdShell && it.IdxTape == n.IdxTape && it.ComandoTape == n.ComandoTape &&
           it.IdxMacro == n.IdxMacro;
}

int AggiungiItemMappa(RecordMappa& m, const NuovoItemMappa& n) {
    // The search comes before any change, so a refused item leaves the map untouched. Dropped
    // items are skipped, which lets a removed target be added again.
    for (int i = 1; i <= m.NumItem && i < m.Items.size(); ++i)
        if (m.Items[i].TipoItem != ItemScartato && ItemUguale(m.Items[i], n)) return 0;
    RecordItemMappa it;
    it.TipoItem = n.Tipo;
    it.IdxPeriferica = n.IdxPeriferica;
    // The id is taken only when the index leads to an entry; otherwise it keeps the record's
    // default. The same holds for the other targets below. Fields the kind does not use are copied
    // too, so the picker must leave them at 0 for the duplicate check to work.
    if (In(n.IdxPeriferica, panels::NumPeriferiche, panels::ListaPeriferiche))
        it.CodPeriferica = panels::ListaPeriferiche[n.IdxPeriferica].CodPeriferica;
    it.Settore = n.Settore;
    panelcomm::IndirizzoElementoDaTipo(it.Elemento, n.Tipo, n.NumeroElemento);
    it.IdxCamera = n.IdxCamera;
    if (In(n.IdxCamera, actuators::NumCamere, actuators::ListaCamere))
        it.IdCamera = actuators::ListaCamere[n.IdxCamera].idCamera;
    it.Canale = n.Canale;
    it.IdxSchedaRelay = n.IdxSchedaRelay;
    if (In(n.IdxSchedaRelay, actuators::NumSchedeRelay, actuators::ListaSchedeRelay))
        it.IdSchedaRelay = actuators::ListaSchedeRelay[n.IdxSchedaRelay].iddulvo;
    it.NumeroRelay = n.NumeroRelay;
    it.IdxCmdShell = n.IdxCmdShell;
    if (In(n.IdxCmdShell, actuators::NumCmdShell, actuators::ListaCmdShell))
        it.IdShell = actuators::ListaCmdShell[n.IdxCmdShell].IdShell;
    it.IdxMacro = n.IdxMacro;
    // the macro's id is not kept in a list here; the item is relinked by its id when loaded
    it.IdxTape = n.IdxTape;
    if (const actuators::RecordVideoTape* t = n.IdxTape > 0 ? actuators::Tape(n.IdxTape) : nullptr)
        it.IdTape = t->idTape;
    it.ComandoTape = n.ComandoTape;
    it.IdWksMappa = n.IdWksMappa;
    it.IdxMappaLink = n.IdxMappa;
    if (IsIndiceMappa(n.IdxMappa)) it.IdMappaLink = TabMappe[n.IdxMappa].IdMappa;
    it.Left = it.Top = 100;
    AppendiItem(m, it);
    // AppendiItem has just raised NumItem, so this is the new item's number, at least 1 and
    // distinct from the 0 of a refusal.
    return m.NumItem;
}

QStringList TestiLivelli() {
    // The position in the list is the level itself, so the order must stay 0 to 4.
    QStringList t{Testo(703)};
    for (int l = 1; l <= 4; ++l)
        t << Testo(532) + QLatin1Char(' ') + QString::number(l);
    return t;
}

RisultatoRegistra RegistraMappa(RecordMappa& inModifica, bool nuova) {
    RisultatoRegistra r;
    // The copy is changed before the check for a second main map, so after a refusal it still
    // carries the new station, Main flag and possibly a new id.
    inModifica.IdWks = Proprio();
    inModifica.Main = inModifica.Livello == 0;
    int indice = TrovaPropria(inModifica.IdMappa);
    if (nuova && indice != 0) {
        inModifica.IdMappa = NuovoIdMappa();
        // The entry found belongs to another map that has the same id; clearing the index makes
        // the save append instead of overwriting it.
        indice = 0;
    }
    if (inModifica.Main)
        for (int m = 1; m <= NumMappe && m < TabMappe.size(); ++m)
            if (m != indice && TabMappe[m].IdWks == Proprio() && TabMappe[m].Livello == 0) {
                r.Esito = EsitoRegistra::SecondaMain;
                r.MainEsistente = TabMappe[m].Descrizione;
                return r;
            }
    if (indice == 0) {
        ++NumMappe;
        // One more than the count, because slot 0 is not a map. Resizing may move the table, so
        // pointers from Mappa taken earlier are no longer valid.
        TabMappe.resize(NumMappe + 1);
        InitMappa(TabMappe[NumMappe], inModifica.IdMappa);
        indice = NumMappe;
    }
    CopiaMappa(TabMappe[indice], inModifica);
    // SaveMappa works from the table entry, so the copy has to be made first; the notice follows
    // once the save has been called.
    SaveMappa(indice);
    NotificaMappeModificate();
    r.Indice = indice;
    return r;
}

} // namespace maps
