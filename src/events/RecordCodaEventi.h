#pragma once
// RecordCodaEventi, the 34-character record of the event queue, built and read here only:
//   1      kind: "N" new occurrence, "R" restore, "U" update of an event listed for that element
//   2-4    event code        5-7  key (index in the online table)
//   8-14   element code      15-17 extra number (the acknowledged code of codes 38 and 122)
//   18-33  time and date, 16 characters      34  "1"
//
// The queues of the event core (CodaEventi, CodaAck, CodaStampa, CodaTerminali) carry the record
// followed by the identity of its sector when it was queued, "#" + ServId (2 digits) +
// CodPeriferica (3) + NumSettore (2), so that a record still names the right sector after the
// online table is rebuilt and a key number passes to another panel. A bare 34-character record
// is accepted too: its key is taken as it is.
#include <QString>

namespace events {

constexpr int LunghezzaRecordCodaEventi = 34;
constexpr int MaxNumeroRecord = 999; // code, key and extra have three digits

struct RecordCodaEventi {
    QChar Tipo = QLatin1Char('N');
    int Codice = 0;
    int Key = 0;
    QString CodiceElemento = QStringLiteral("0000000");
    int Extra = 0;
    QString OraeData; // 16 characters
    QChar Stato = QLatin1Char('1');
    // The sector the key named when the record was queued.
    bool HaIdentita = false;
    int ServId = 0;
    int CodPeriferica = 0;
    int NumSettore = 0;
};

// The record followed by its sector's identity when it has one. False, and nothing built, when
// the kind is not N, R or U, a number (of the identity too) does not fit its digits, or the
// element code or the time is not of its width: the caller reports it.
bool ComponiRecordCodaEventi(const RecordCodaEventi& r, QString& testo);
// Reads a queue entry. False for a text shorter than 34 characters; a number that cannot be
// read reads as 0 and makes the result false too (the fields read are kept).
bool LeggiRecordCodaEventi(const QString& testo, RecordCodaEventi& r);
// The record alone, its first 34 characters (what station texts and printouts are built from).
QString TestoRecord(const QString& voce);

// The identity of a live key, for a new record.
void ImpostaIdentita(RecordCodaEventi& r, int key);
// The key that names the record's sector now: its own key while that still names the sector,
// else the sector's current key; its own key when that entry is free and the sector has none
// (its list entries are still filed under it); -1 when that number now names another sector.
int KeyAttuale(const RecordCodaEventi& r);

} // namespace events
