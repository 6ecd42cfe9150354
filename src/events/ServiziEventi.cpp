#include "events/ServiziEventi.h"

#include "commands/GlobaliComandi.h"
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "platform/Clock.h"

namespace events {

namespace {
bool pescaEventoInCorso = false;
}

void LoadCodEventi() {
    // The table and its database come with the event handling; until then no code is known.
    CodiciEvento = QVector<RecordCodEvento>(1);
    MaxCodEvento = 0;
}

void InitFiltraEvento() {}

void InitRicezione() {
    SchedaAperta = false;
    commands::ComandiAperta = false;
    commands::TelecomandiAperta = false;
    commands::RelecomandiAperta = false;
    commands::MultipliAperta = false;
    // The active-event lists come with the reception window.
}

void TacitaAllarme() {
    SirenaAttiva = false;
}

void PescaEvento() {
    if (pescaEventoInCorso) return;
    pescaEventoInCorso = true;
    if (CodaEventi.Conta() > 0) CodaEventi.Preleva();
    pescaEventoInCorso = false;
}

void UpdateShow() {
    MappaDaAggiornare = false;
}

void StampaCodaEventi() {}

void InviaCodaTerminali() {
    // No Terminal is served yet: the records have nowhere to go.
    while (CodaTerminali.Conta() > 0)
        CodaTerminali.Preleva();
}

bool MostraFrmAck() {
    return false;
}

void GestisciSirena(int, int, bool) {}

// The family senders come with the panel communication; until then a command is taken off
// its queue and goes nowhere (nothing queues commands yet).
void PescaComando(int nodo) {
    if (nodo < 1 || nodo > links::NumNodiLinks) return;
    core::LeggiBufferTesti(links::StatoLinks[nodo].CodaComandi);
}

void PescaComandoRitardato(int nodo) {
    if (nodo < 1 || nodo > links::NumNodiLinks) return;
    core::LeggiBufferTesti(links::StatoLinks[nodo].CodaComandiRitardati);
}

QString GetDataOraCorrente() {
    const QDateTime adesso = platform::Clock::Now();
    return adesso.time().toString(QStringLiteral("hh:mm:ss")) +
           adesso.date().toString(QStringLiteral("ddMMyyyy"));
}

QString GetDescrEvento(int codice) {
    // The localised descriptions come with the event code table.
    return QStringLiteral("Evento %1").arg(codice, 3, 10, QLatin1Char('0'));
}

void AggiornaLedMsgTerminali() {}

bool MostraFrmRicezione() {
    return false;
}
bool MostraFrmEventi() {
    return false;
}

} // namespace events
