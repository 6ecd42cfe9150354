#pragma once
// The fixed-width lines of every listed or printed archive row: up to three lines of 80 columns
// laid out by the print layout (OpzioneStampa1..4, ColonneStampa, PosColonneStampa).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace archive {

constexpr int LarghezzaRigaArchivio = 80;

// One row of table "eventi" as the archive reads it, by column name.
struct RigaArchivio {
    QDate DataEvento;
    QString OraEvento; // "hh:mm:ss" or "hh:mm"
    int ServId = 0;
    int CodPeriferica = 0;
    int NumSettore = 0;
    int NumZona = 0;
    int TipoEvento = 0;
    int EvAck = 0;
    int Stato = 0;
    QString OperatoreEvento = QStringLiteral("0000");
    QVariant Jolly; // Null: two zero halves
};

// The text padded with blanks or cut to the width (at most 80); empty for a negative width.
QString FormattaColonna(const QString& testo, int larghezza);
// Appends the column separator: OpzioneStampa4 when OpzioneStampa3 is non-zero, else one blank.
void StampaRiga(QString& riga);
// The event column: "PC->" (status 2, 3) or "AA->" (4), the description, the acknowledged
// code's for 38 and 122, the element text; in `larghezza` characters on riga2 and what follows
// on riga3 (both led by `inizio`). Nothing when ColonneStampa(2) is not 1.
void GetColonnaEvento(const QString& inizio, QString& riga2, QString& riga3, int stato, int codice, int evAck,
                      const QString& elemento, int larghezza);
// The operator's name of a search window's operator entries ("cccc Cognome Nome"): the text
// from the sixth character of the last entry whose first four characters are the code.
QString NomeOperatore(const QStringList& vociOperatori, const QString& codice);
// Up to three lines of one row; riga1 is always 80 characters, riga2 and riga3 may be empty.
void FormattaRigheArchivio(const RigaArchivio& r, const QStringList& vociOperatori, QString& riga1,
                           QString& riga2, QString& riga3);

} // namespace archive
