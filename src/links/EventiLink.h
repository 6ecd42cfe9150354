#pragma once
// Link events 43..49 (terminal connected, terminal disconnected, connected to the server, server
// disconnected, link error, terminal disabled, terminal re-enabled): the alert, the event row and
// the printed line, in one routine; and the communication-lost events of what a lost link served.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace links {

constexpr int EventoTerminaleConnesso = 43, EventoTerminaleSconnesso = 44, EventoServerConnesso = 45,
              EventoServerSconnesso = 46, EventoErroreLink = 47, EventoTerminaleDisabilitato = 48,
              EventoTerminaleRiabilitato = 49;
constexpr int LarghezzaRigaStampa = 80;

// Alerts as the event settings say, writes the row (a remote link, `forza` not 0, or a TER or TLV
// link) and prints the line on channel 1 when asked. A failing row is reported and the line is
// printed all the same.
void RegEventoLink(int nodo, int foglia, int codice, int forza, const QString& operatore);
// The printed lines of a link event: time, date, station name, event column, operator in 80
// columns, then the words that did not fit a column, under it.
QStringList GetPrintEventoRete(const QTime& ora, const QDate& data, int servId, int termId, int codice,
                               const QString& operatore);
// Event 21 for every panel of the lost server connection, decoded at once.
void PerifericheLinkPerse(int nodo, int connessione);
// Event 21 for the panel behind a lost board.
void SchedaPersa(int nodo, int foglia);

// The 17-character record that says every area of a panel of server servId lost its line; a null
// text when a number does not fit its field.
QString MessaggioComunicazionePersa(int servId, int codPeriferica);

} // namespace links
