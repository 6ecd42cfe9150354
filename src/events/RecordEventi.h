#pragma once
// The records of the event handling: an entry of the event code table, and a row of table
// "eventi" of the live event database.
#include <QDate>
#include <QString>

#include <optional>

namespace events {

// One entry of the event code table, indexed by event code 1..MaxCodEvento. A code below the
// highest that has no row keeps an all-zero entry. Flags are true/false here; the table stores
// them as -1/0.
struct RecordCodEvento {
    int CodEvento = 0;
    int NumLang = 0;             // language text of its description
    int IconaEvento = 0;         // state icon of the general icon set; negative: its group's
    int IconaRicezione = 0;      // reception status icon under which its panels are listed; negative: none
    bool GruppodiEventi = false; // a group code: reset only when none of its members is active
    int EventodiGruppo = 0;      // its group code; 0 or beyond MaxCodEvento: none
    bool EventodiZona = false;   // concerns one element and carries its number
    bool EventoinAttivazione = false; // may trigger automatic actions
    bool EventoinRicezione = false;   // listed in the reception window's active-event lists
    bool EventoaiTerminali = false;   // forwarded to Terminals
    bool EventodiCentrale = false;    // the decoders' alarm and restore entry points accept it
    bool EventoTuttiSettori = false;  // its state is copied to every sector key of the panel
    bool EventoinArchivio = false;    // a received activation is written as an event row
    bool EventoinFiltro = false;      // the operator's per-event settings apply to it
    bool AttesaTacitazione = false;   // a zone activation marks the key as waiting for silence
    int Priorita = 0;
    bool Morla = false;      // enabled with a Ruvex serial line or a TCP board
    bool Tarvesco = false;   // with a TVC line or a TTV board
    bool Vendrasol = false;  // with a VDS line or a TVD board
    bool Zentar = false;     // with a ZNT line or a TZN board
    bool EventoRete = false; // with station links or boards, on a Terminal, or with Terminal links
    bool EventoRF = false;   // with an RFT line or a TRF board
};

// One row of table "eventi" (RigheEventi.h).
struct RigaEvento {
    int CodPeriferica = 0;
    int ServId = 0;
    int NumSettore = 0;
    int TipoEvento = 0;
    int NumZona = 0;
    QString OraEvento; // "hh:mm:ss" or "hh:mm"
    QDate DataEvento;
    int Stato = 1; // 1 received, 2 command, 3 remote command of the operator, 4 of the automation
    int EvAck = 0;
    QString OperatoreEvento = QStringLiteral("0000");
    std::optional<int> Jolly; // the origin of a command; left Null by the other writers
    quint64 Numero = 0;       // given when handed over to the writer
};

} // namespace events
