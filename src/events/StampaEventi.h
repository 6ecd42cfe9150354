#pragma once
// Printed event lines: the queued records of CodaStampa go to print channel 1, each as up to
// a few lines of 80 columns laid out by the print layout of core/GlobaliCore.h (OpzioneStampa1..4,
// ColonneStampa, PosColonneStampa).
#include "core/FormatoStampa.h"
#include "events/ServiziEventi.h"

#include <QString>
#include <QStringList>

namespace events {

constexpr int LarghezzaRigaEvento = 80;
constexpr int TentativiStampante = 5; // failed openings before the oldest record is dropped

// Prints every record of CodaStampa on channel 1. When the channel cannot be opened the records
// stay queued; on the sixth failure and on every fifth after that the oldest one is dropped and
// the failure logged, so a dead printer never holds the queue for ever.
void StampaCodaEventi();

// The lines of one queue entry (none for an unreadable one). Line 1 is always 80 characters;
// the lines after it carry, under their columns, the words that did not fit a column, then the
// event text when it goes on lines of its own (ColonneStampa(4) = 1).
QStringList GetPrintEvento(const QString& voce);

// The panel and sector columns.
void AggiungiColonneCentrale(core::RigaAColonne& riga, const QString& periferica, const QString& settore);
// The event column: in the width PosColonneStampa(2) of line 1, or, with ColonneStampa(4) = 1,
// on `righeEvento`, each led by `inizio` blanks (the width of the time and date columns).
void AggiungiColonnaEvento(core::RigaAColonne& riga, QStringList& righeEvento, const QString& evento,
                           int inizio);

// The texts of a panel sector for event lines: the panel's description (the two-digit ServId,
// "-" and the three-digit code when either is below 1; empty when no panel matches), the
// sector's description (sectors 1..32 of a panel with sectors) and the element's description.
QString GetDescrPer(int servId, int codPeriferica, int settore, int codice, int zona, QString& elemento,
                    QString& descrSettore);

} // namespace events
