/*
 * Forwards what the RVX line code needs from the event core, the message dispatch and the link
 * runtime through one replaceable object. Callers reach it through serviziRvx(), so a test that
 * installs its own subclass catches their calls at this single point. The default methods shown
 * keep no state and add no checks; results go back to the caller unchanged.
 */
#include "panelcomm/ServiziRvx.h"

#include "core/Utilita.h"
#include "events/CodeComandi.h"
#include "events/ElaborazioneEventi.h"
#include "events/OraeData.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "panelcomm/ComandiRvx.h"
#include "panelcomm/Smistamento.h"

namespace panelcomm {

namespace {
ServiziRvx predefiniti;
// Starts at the default and is never set to null, which is why serviziRvx() dereferences it
// without a test.
ServiziRvx* correnti = &predefiniti;
} // namespace

ServiziRvx& serviziRvx() {
    return *correnti;
}

// The object is not owned: the caller must keep it alive until another one, or nullptr, is
// installed.
void ImpostaServiziRvx(ServiziRvx* s) {
    correnti = s ? s : &predefiniti;
}

void ServiziRvx::EventoAllarme(const QString& oraData, int key, int codice, int zona) {
    // The namespace qualifier is needed: the bare name would find this method itself and recurse
    // without end.
    panelcomm::EventoAllarme(oraData, key, codice, zona);
}

void ServiziRvx::EventoRipristino(const QString& oraData, int key, int codice, int zona) {
    panelcomm::EventoRipristino(oraData, key, codice, zona);
}

void ServiziRvx::AttivaEventoPeriferica(const QString& oraData, int key, int codice) {
    // Passes through the dispatch's own replaceable services, so a replacement installed there
    // also receives this call.
    serviziSmistamento().AttivaEventoPeriferica(oraData, key, codice);
}

QVector<RigaRicezione> ServiziRvx::RigheRicezione() {
    return serviziSmistamento().RigheRicezione();
}

void ServiziRvx::AccodaAggiornamentoZona(const QString& oraData, int key, int codice, int zona) {
    events::AccodaAggiornamentoZona(oraData, key, codice, zona);
}

void ServiziRvx::InviaComando35(int key) {
    panelcomm::InviaComando35(key);
}

void ServiziRvx::NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                                    int origine) {
    events::NuovoComandoInCoda(key, comando, numero, registra, operatore, origine);
}

void ServiziRvx::RegComandoInviato(int key, int comando, int numero, const QString& operatore, int origine) {
    events::RegComandoInviato(key, comando, numero, operatore, origine);
}

bool ServiziRvx::InviaMessaggioLink(int nodo, int item, const QString& testo) {
    return links::InviaMessaggioLink(nodo, item, testo);
}

void ServiziRvx::UpdateShow() {
    events::UpdateShow();
}

void ServiziRvx::UpdateImgRicevitore(int nodo) {
    links::UpdateImgRicevitore(nodo);
}

void ServiziRvx::RiattivaTimerLinea(int nodo) {
    links::SetTimerLink(nodo);
}

QString ServiziRvx::OraData() {
    return events::GetDataOraCorrente();
}

} // namespace panelcomm
