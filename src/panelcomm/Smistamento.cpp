/*
 * Turns decoded panel messages into raise and restore calls on the event core, made through a
 * service object that can be replaced. SmistaEvento is the main path: it checks the key, lets the
 * message end a lost-link event, raises or restores by type letter, and then brings event 1 into
 * line with the codes now active. Analog readings take a separate path, where a mark on the
 * addressed element decides whether the reading is also queued. RicaricaPeriferica swaps a panel's
 * record in place. All of these work on ListaCentraliOnLine and panels::ListaPeriferiche, both
 * indexed from 1.
 */
#include "panelcomm/Smistamento.h"

#include "archive/ServiziArchivio.h"
#include "commands/Macro.h"
#include "core/Utilita.h"
#include "events/AttivazioniRegistrate.h"
#include "events/GlobaliEventi.h"
#include "events/InoltroTerminali.h"
#include "events/ListeRicezione.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/StatiEvento.h"
#include "links/AccessiPeriferiche.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Simulazione.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/dao/Dao.h"

#include <optional>

namespace panelcomm {
namespace {

ServiziSmistamento serviziPredefiniti;
// Never null, because ImpostaServiziSmistamento puts the default back for a null argument. The
// calls below therefore use it without a check.
ServiziSmistamento* serviziCorrenti = &serviziPredefiniti;

constexpr int EventoLinkPerso = 21;

// The pointer leads into ListaPeriferiche itself: writing through it changes the live panel, and
// it must not be kept across a change of the list's size. The index is checked against both the
// panel count and the real size of the list, since the two can differ.
panels::RecordPeriferica* PerifericaDiKey(int key) {
    if (!IsKeyValida(key)) return nullptr;
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    if (idx < 1 || idx > panels::NumPeriferiche || idx >= panels::ListaPeriferiche.size()) return nullptr;
    return &panels::ListaPeriferiche[idx];
}

bool IsKeyZentar(int key) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    return p && panels::IsZentar(p->tipo);
}

bool IsKeyTipo12(int key) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    return p && panels::IsTipo12(p->tipo);
}

// The code's entry in the event code table when the decoders may raise it, else nullptr.
const events::RecordCodEvento* CodiceDiCentrale(int codice) {
    // The size check covers a table shorter than MaxCodEvento; a code past its end is refused
    // instead of read.
    if (codice < 1 || codice > events::MaxCodEvento || codice >= events::CodiciEvento.size()) return nullptr;
    const events::RecordCodEvento& r = events::CodiciEvento[codice];
    return r.EventodiCentrale ? &r : nullptr;
}

// Event 1 of one sector key: raised while none of the codes that hold it off is active.
void RegolaEvento1(const QString& oraData, int k) {
    // One active code of the list is enough to hold event 1 off. With only 57 active, event 1 is
    // restored; once 57 is gone too, the next pass restores event 2 and raises event 1.
    bool trattenuto = false;
    for (const int c : {3, 57, 58, 111, 113, 115})
        trattenuto = trattenuto || IsEventoAttivoKey(k, c);
    if (!trattenuto) {
        // An event 1 that already stands is left alone, so running the rule after each message
        // does not raise it again.
        if (!IsEventoAttivoKey(k, 1)) {
            serviziCorrenti->RipristinaEventoPeriferica(k, 2);
            serviziCorrenti->AttivaEventoPeriferica(oraData, k, 1);
        }
    } else {
        serviziCorrenti->RipristinaEventoPeriferica(k, 1);
    }
}

// The value-request mark of the element: kind 2, an element of the zone list; kind 7, a sensor
// of a module of a line of a slot. Anything else, or out of the panel's bounds: none.
panels::RecordSensore* SensoreRichiesta(int key, const IndirizzoElemento& a) {
    panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return nullptr;
    // Numbers start at 1 and are checked twice, against the configured count and against the
    // vector. Element 5 needs NumElementi of at least 5 and a vector of at least 6 entries.
    if (a.Tipo == 2) {
        if (a.ZonaLista < 1 || a.ZonaLista > p->NumZone || a.ZonaLista >= p->Zone.size()) return nullptr;
        panels::RecordZonaElementi& z = p->Zone[a.ZonaLista];
        if (a.ElementoZona < 1 || a.ElementoZona > z.NumElementi || a.ElementoZona >= z.Elementi.size())
            return nullptr;
        return &z.Elementi[a.ElementoZona];
    }
    if (a.Tipo == 7) {
        if (a.IndiceSlot < 1 || a.IndiceSlot >= p->Slot.size()) return nullptr;
        if (a.IndiceLinea < 1 || a.IndiceLinea > 2 || a.IndiceModulo < 1 || a.IndiceModulo > 2)
            return nullptr;
        panels::RecordModulo& m = p->Slot[a.IndiceSlot].Linee[a.IndiceLinea].Moduli[a.IndiceModulo];
        if (a.Punto < 1 || a.Punto > m.NumSensori || a.Punto >= m.Sensori.size()) return nullptr;
        return &m.Sensori[a.Punto];
    }
    return nullptr;
}

// The reception rows hold `codice` for `key` with the zone's element code (uguale) or another one.
bool CercaEventoZona(int key, int codice, int zona, bool uguale = true) {
    // The zone is first turned into an element code according to the panel type, and rows are
    // compared by that code. With rows for zones 3 and 4 under the same code, asking about zone 3
    // gives true both for the equal and for the different search, since one fitting row is enough.
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return false;
    IndirizzoElemento a;
    panelcomm::IndirizzoElementoDaEvento(a, p->tipo, codice, zona);
    const QVector<RigaRicezione> righe = serviziCorrenti->RigheRicezione();
    // The direction of the scan does not change the answer, only how soon a matching row is found.
    for (auto r = righe.crbegin(); r != righe.crend(); ++r) {
        if (r->Key != key || r->Codice != codice) continue;
        if ((r->CodiceElemento == a.Codice) == uguale) return true;
    }
    return false;
}

} // namespace

// ---- services --------------------------------------------------------------------------------
void ServiziSmistamento::AttivaEventoZona(const QString& oraData, int key, int codice, int zona) {
    events::AttivaEventoZona(oraData, key, codice, zona);
}
void ServiziSmistamento::AttivaEventoPeriferica(const QString& oraData, int key, int codice) {
    events::AttivaEventoPeriferica(oraData, key, codice);
}
void ServiziSmistamento::RipristinaEventoZona(int key, int codice, int zona) {
    events::RipristinaEventoZona(key, codice, zona);
}
void ServiziSmistamento::RipristinaEventoPeriferica(int key, int codice) {
    events::RipristinaEventoPeriferica(key, codice);
}
QVector<RigaRicezione> ServiziSmistamento::RigheRicezione() {
    QVector<RigaRicezione> righe;
    // A restored entry that only waits for acknowledgement is no longer an active event: a new
    // alarm of its element must be raised anew.
    events::PerOgniRiga([&](const events::RigaListaEventi& r) {
        if (!r.Ripristinata) righe.append({r.Key, r.Codice, r.CodiceElemento});
    });
    return righe;
}

void ServiziSmistamento::RegEventoRicevuto(const QString& oraData, int key, int codice, int zona) {
    events::RegEventoRicevuto(oraData, key, codice, zona);
}

void ServiziSmistamento::AggiungiVA(const QString& testo) {
    archive::AggiungiVA(testo);
}

void ServiziSmistamento::InviaValoreAnalogicoTerminali(int key, const QString& record) {
    events::InviaValoreAnalogicoTerminali(key, record);
}
// RicaricaPeriferica calls this last, when the new record is in the list and its keys are aligned,
// so what is rebuilt here meets the new panel and not the old one.
void ServiziSmistamento::AggiornaVisteRicarica() {
    events::CaricaListaPeriferiche(events::PerifericaRicezione);
    events::serviziRicezione().AggiornaViste();
    maps::serviziItemMappe().CaricaComboMappeRicezione();
    maps::CollegaItemMappe();
    commands::CollegaTutteMacroStati();
}

bool ServiziSmistamento::LoadPeriferica(int nodo, int item, int servId, int codPeriferica,
                                        panels::RecordPeriferica& periferica) {
    // The panel model's reader does not say whether it found the panel: look for its row first,
    // so a missing row or an unreadable database never stands for an empty panel.
    const QString file = links::GetDBPerifericheLink(nodo, item);
    if (file.isEmpty()) return false;
    platform::dao::Database db = platform::dao::Database::Open(file, true);
    if (!db.IsOpen()) return false;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT codperiferica FROM Periferiche WHERE codperiferica=?"),
                         platform::dao::RecordsetType::Snapshot, {codPeriferica});
    // A recordset that opened but carries an error counts as not found, so the caller keeps the
    // panel it has.
    const bool trovata = rs.IsOpen() && !rs.LastError() && rs.RecordCount() > 0;
    rs.Close();
    db.Close();
    if (!trovata) return false;
    panels::LoadPeriferica(nodo, item, servId, codPeriferica, periferica);
    // The reader returns no result, so the identity it left in the record is compared with the one
    // asked for as a second check.
    return periferica.CodPeriferica == codPeriferica && periferica.ServId == servId;
}

ServiziSmistamento& serviziSmistamento() {
    return *serviziCorrenti;
}
// Only the pointer is kept. The object passed must outlive its use here, or be replaced with
// nullptr before it is destroyed.
void ImpostaServiziSmistamento(ServiziSmistamento* s) {
    serviziCorrenti = s ? s : &serviziPredefiniti;
}

// ---- routing ---------------------------------------------------------------------------------

void SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona,
                  const QString& codiceElemento) {
    // Checked before anything else, because the link restore and the event 1 rules below also work
    // on this key.
    if (!IsKeyValida(key)) {
        core::LogErrore(0,
                        QStringLiteral("errore SmistaEvento: key %1 not online, event %2 %3 zone %4 dropped")
                            .arg(key)
                            .arg(tipo)
                            .arg(codice)
                            .arg(zona));
        return;
    }
    std::optional<ElementoRicevuto> ricevuto;
    // Nothing reads this object by name; its lifetime is what counts. It exists until the function
    // returns and so spans the raise or restore and the event 1 rules. Moving it into an inner
    // block would end it too early.
    if (!codiceElemento.isEmpty()) ricevuto.emplace(codice, zona, codiceElemento);
    // Type "X" leaves here, so it neither restores the lost-link event nor runs the event 1 rules.
    if (tipo == QLatin1String("X")) {
        EventoAllarme(oraData, key, codice, zona);
        return;
    }
    // Any other event of a panel shows its link is alive again.
    if (codice != EventoLinkPerso) serviziCorrenti->RipristinaEventoPeriferica(key, EventoLinkPerso);
    if (tipo == QLatin1String("E") || tipo == QLatin1String("P")) {
        EventoAllarme(oraData, key, codice, zona);
    } else if (tipo == QLatin1String("R")) {
        EventoRipristino(oraData, key, codice, zona);
    }
    // These rules read which codes are active, so they must follow the raise or restore. Run
    // earlier, they would judge event 1 by the state before this message.
    if (IsKeyZentar(key)) AggiornaEventoSettori(oraData, key);
    if (IsKeyTipo12(key)) AggiornaEventoCentrale(oraData, key);
}

void EventoAllarme(const QString& oraData, int key, int codice, int zona) {
    const events::RecordCodEvento* r = CodiceDiCentrale(codice);
    // A code the decoders may not raise is dropped silently, while a bad key is logged.
    if (!r) return;
    if (!IsKeyValida(key)) {
        core::LogErrore(0, QStringLiteral("errore EventoAllarme: key %1 not online, event %2 zone %3 dropped")
                               .arg(key)
                               .arg(codice)
                               .arg(zona));
        return;
    }
    // Zone 5 with a zone code is raised for the zone. The same zone with a code lacking
    // EventodiZona is raised for the panel, yet the zone number still goes into the received row
    // below.
    if (zona != 0 && r->EventodiZona) {
        serviziCorrenti->AttivaEventoZona(oraData, key, codice, zona);
    } else {
        serviziCorrenti->AttivaEventoPeriferica(oraData, key, codice);
    }
    // A replayed event never reaches the live archive, nor one whose row it holds already.
    if (r->EventoinArchivio && !panelcomm::EventoSimulatoInCorso() &&
        events::RipresaCorrente() == events::Ripresa::Nuova)
        serviziCorrenti->RegEventoRicevuto(oraData, key, codice, zona);
}

// The time is unnamed because the restore calls take none. The choice between zone and panel level
// must stay the same as in EventoAllarme, or a restore would address another level than the one
// raised.
void EventoRipristino(const QString&, int key, int codice, int zona) {
    const events::RecordCodEvento* r = CodiceDiCentrale(codice);
    if (!r || !IsKeyValida(key)) return;
    if (zona != 0 && r->EventodiZona) {
        serviziCorrenti->RipristinaEventoZona(key, codice, zona);
    } else {
        serviziCorrenti->RipristinaEventoPeriferica(key, codice);
    }
}

void AggiornaEventoSettori(const QString& oraData, int key) {
    const panels::RecordPeriferica* p = PerifericaDiKey(key);
    if (!p) return;
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    const int settori = panels::NumSettoriTipo(p->tipo);
    // A panel with sectors: its sector keys read in place (GetKeySettore, sector by sector, looks
    // the panel up again for each of them, at every event).
    const bool inPlace = panels::HaSettori(p->tipo) && settori <= panels::MaxSettori;
    // When the keys are read in place, the limit of MaxSettori has already been checked, so the
    // index stays within KeySettore. A sector without a valid key yields -1 and is skipped.
    for (int i = 1; i <= settori; ++i) {
        const int k =
            inPlace ? (IsKeyValida(p->KeySettore[i]) ? p->KeySettore[i] : -1) : GetKeySettore(idx, i);
        if (k > 0) RegolaEvento1(oraData, k);
    }
    // The key of the message gets the rule as well, after its sectors. If it is itself one of
    // them, the rule simply runs again on the state the first pass left.
    RegolaEvento1(oraData, key);
}

void AggiornaEventoCentrale(const QString& oraData, int key) {
    if (!IsKeyValida(key)) return;
    // Only 111 and 113 hold event 1 off here, a shorter list than in RegolaEvento1, and event 2 is
    // not touched.
    const bool trattenuto = IsEventoAttivoKey(key, 111) || IsEventoAttivoKey(key, 113);
    if (!trattenuto && !IsEventoAttivoKey(key, 1)) serviziCorrenti->AttivaEventoPeriferica(oraData, key, 1);
    if (trattenuto) serviziCorrenti->RipristinaEventoPeriferica(key, 1);
}

// ---- analog values ---------------------------------------------------------------------------

void RiceviValoreAnalogico(int key, const QString& record, bool inoltra) {
    if (!IsKeyValida(key)) {
        core::LogErrore(
            0, QStringLiteral("errore RiceviValoreAnalogico: key %1 not online, reading dropped").arg(key));
        return;
    }
    IndirizzoElemento a;
    if (!panelcomm::DecodificaIndirizzoElemento(record, a)) {
        core::LogErrore(
            0, QStringLiteral("errore RiceviValoreAnalogico: reading of key %1 without element code (%2 "
                              "characters)")
                   .arg(key)
                   .arg(record.size()));
        return;
    }
    const QString chiave = TestoKey(key);
    // TestoKey reports failure with a null string, hence isNull and not isEmpty.
    if (chiave.isNull()) {
        core::LogErrore(
            0, QStringLiteral("errore RiceviValoreAnalogico: key %1 does not fit its record, reading "
                              "dropped")
                   .arg(key));
        return;
    }
    const QString testo = chiave + record;
    // Reading the mark also clears it, so one request queues one reading. If two readings of a
    // marked element arrive, the first is queued and listed, the second only listed.
    if (TogliValoreRichiesto(key, a) == -1) events::CodaValoriAnalogici.Aggiungi(testo);
    serviziCorrenti->AggiungiVA(testo);
    // The Terminals get the record without the key text in front, because the key travels as its
    // own argument.
    if (inoltra) serviziCorrenti->InviaValoreAnalogicoTerminali(key, record);
}

// An element that cannot be found on the panel is ignored without a message.
void SetValoreRichiesto(int key, const IndirizzoElemento& a) {
    if (panels::RecordSensore* s = SensoreRichiesta(key, a)) s->FlagEvento = true;
}

// The result 0 covers both an element without a mark and one that does not exist; callers cannot
// tell them apart.
int TogliValoreRichiesto(int key, const IndirizzoElemento& a) {
    panels::RecordSensore* s = SensoreRichiesta(key, a);
    if (!s) return 0;
    const int marca = s->FlagEvento ? -1 : 0;
    s->FlagEvento = false;
    return marca;
}

bool IsEventoZonaUguale(int key, int codice, int zona) {
    return CercaEventoZona(key, codice, zona, true);
}

bool IsEventoZonaDiversa(int key, int codice, int zona) {
    return CercaEventoZona(key, codice, zona, false);
}

// ---- reload of a panel -----------------------------------------------------------------------

void RicaricaPeriferica(int nodo, int item, int key, int servId, int codPeriferica) {
    panels::RecordPeriferica* vecchia = PerifericaDiKey(key);
    if (!vecchia) return;
    // The key must be a sector of the panel the station reports, or another panel would be overwritten.
    if (vecchia->ServId != servId || vecchia->CodPeriferica != codPeriferica) {
        core::LogErrore(0, QStringLiteral("errore RicaricaPeriferica: key %1 is not panel %2 of server %3")
                               .arg(key)
                               .arg(codPeriferica)
                               .arg(servId));
        return;
    }
    panels::RecordPeriferica nuova;
    // The panel is read into a local record, so a failed read leaves the live one untouched.
    if (!serviziCorrenti->LoadPeriferica(nodo, item, servId, codPeriferica, nuova)) {
        core::LogErrore(
            0, QStringLiteral("errore RicaricaPeriferica: panel %1 of server %2 not read, kept as it was")
                   .arg(codPeriferica)
                   .arg(servId));
        return;
    }
    const int idx = ListaCentraliOnLine[key].IdxPeriferica;
    // The running state must be taken over before the copy below, because vecchia points to the
    // very element that the copy overwrites.
    panels::CopyStatoPeriferica(*vecchia, nuova);
    // The position belongs to this list, not to the panel's stored data, so it is set again by
    // hand.
    nuova.IndiceLista = idx;
    panels::CopyPeriferica(nuova, panels::ListaPeriferiche[idx]);
    // Has to follow the copy, since it works on the record now in the list.
    AllineaKeyCentrale(panels::ListaPeriferiche[idx], key);
    serviziCorrenti->AggiornaVisteRicarica();
}

} // namespace panelcomm
