#pragma once
// The fixed-width lines of every listed or printed archive row: lines of 80 columns laid out by
// the print layout (OpzioneStampa1..4, ColonneStampa, PosColonneStampa).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace archive {

constexpr int LarghezzaRigaArchivio = 80;
// The operator column takes what is left of the line, never less than this.
constexpr int LarghezzaMinimaOperatore = 9;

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
// The operator's name of a search window's operator entries ("cccc Cognome Nome"): the text
// from the sixth character of the last entry whose first four characters are the code.
QString NomeOperatore(const QStringList& vociOperatori, const QString& codice);
// The lines of one row: the first always 80 characters, then, under their columns, the words
// that did not fit a column, then the event text when it goes on lines of its own
// (ColonneStampa(4) = 1). No text of a column is dropped.
QStringList FormattaRigheArchivio(const RigaArchivio& r, const QStringList& vociOperatori);

// The columns of the listing on screen: time and date, then those of the print layout
// (ColonneStampa 0..3), each a cell of its own.
enum class ColonnaArchivio { Ora, Data, Periferica, Settore, Evento, Operatore };
QVector<ColonnaArchivio> ColonneElencoArchivio();
// The cells of one row in the order of ColonneElencoArchivio: each column's text whole, as the
// printed line holds it before it is cut or wrapped to the column's width.
QStringList CelleRigaArchivio(const RigaArchivio& r, const QStringList& vociOperatori);
// Widths of columns that fill `disponibile`: each column at least `minime` (its longest word),
// at most what its whole text needs (`intere`), the rest to column `elastica`; when even the
// longest words do not fit, the minimum widths (the list scrolls, no word is broken).
QVector<int> LarghezzeColonne(const QVector<int>& minime, const QVector<int>& intere, int disponibile,
                              int elastica);

} // namespace archive
