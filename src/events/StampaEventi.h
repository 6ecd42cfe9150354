#pragma once
// Printed event lines: the queued records of CodaStampa go to print channel 1, each as up to
// three lines of 80 columns laid out by the print layout of core/GlobaliCore.h (OpzioneStampa1..4,
// ColonneStampa, PosColonneStampa).
#include <QString>

namespace events {

constexpr int LarghezzaRigaEvento = 80;
constexpr int TentativiStampante = 5; // failed openings before the oldest record is dropped

// Prints every record of CodaStampa on channel 1. When the channel cannot be opened the records
// stay queued; on the sixth failure and on every fifth after that the oldest one is dropped and
// the failure logged, so a dead printer never holds the queue for ever.
void StampaCodaEventi();

// The lines of one queue entry. Line 1 is always 80 characters; lines 2 and 3 are empty unless
// the event column goes on its own line (ColonneStampa(4) = 1).
void GetPrintEvento(const QString& voce, QString& riga1, QString& riga2, QString& riga3);

// The panel and sector columns.
void AggiungiColonneCentrale(QString& riga, const QString& periferica, const QString& settore);
// The event column in the width PosColonneStampa(2), when ColonneStampa(2) is 1: "PC->" for
// status 2 or 3, "AA->" for 4, the description, the acknowledged code's for 38 and 122, the
// element text.
void AggiungiColonnaEvento(QString& riga, int stato, int codice, int extra, const QString& elemento);

// Padded with blanks or cut to exactly `larghezza` characters.
QString AdattaColonna(const QString& testo, int larghezza);

// The texts of a panel sector for event lines: the panel's description (the two-digit ServId,
// "-" and the three-digit code when either is below 1; empty when no panel matches), the
// sector's description (sectors 1..32 of a panel with sectors) and the element's description.
QString GetDescrPer(int servId, int codPeriferica, int settore, int codice, int zona, QString& elemento,
                    QString& descrSettore);

} // namespace events
