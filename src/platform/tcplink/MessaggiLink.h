#pragma once
// The texts the link component writes for its callers: the "Q" status messages it reports on a
// link and the "L" panel-list messages it sends for a Server. Built here only, with fixed widths.
//
//   "Q" SS TT CCC NN NNN [data]   SS, TT stations (2 digits), CCC code, NN and NNN numbers
//   "L" CCC SS PPP [stamp]        CCC 091..094, SS station, PPP panel code
#include <QString>

namespace platform::tcplink {

// Codes of the "Q" texts the component produces.
namespace CodiceLink {
constexpr int ErroreServer = 107;        // terminal side: the link to the Server failed or was lost
constexpr int ErroreTerminale = 108;     // server side: the link to the Terminal was lost
constexpr int ErroreScheda = 109;        // board link failed or lost; NNN = board number
constexpr int RipristinoServer = 110;    // terminal side: link to the Server (re-)established
constexpr int RipristinoTerminale = 111; // server side: link to the Terminal (re-)established
constexpr int SchedaConnessa = 112;      // board connected; NNN = board number
constexpr int TerminaleTermina = 113;    // server side: the Terminal ended its connection in order
constexpr int ServerTermina = 115;       // terminal side: the Server is ending the connection
constexpr int LogScartoScheda = 401;     // board NNN: a text from or to the board was discarded
constexpr int LogAscolto = 402;          // station SS: the listening port cannot be opened
constexpr int LogAutenticazione = 403;   // link SS-TT: the peer does not know the link password
constexpr int LogPersiScheda = 404;      // board NNN: texts to send were lost (queue full)
constexpr int LogFrame = 405;            // station SS: the peer sent a malformed frame; link dropped
constexpr int LogPersiLink = 406;        // link SS-TT: texts to send were lost (queue full)
constexpr int LogApertura = 407;         // terminal side, link SS-TT: not opened; NNN = MotivoApertura
constexpr int PeerPronto = 701;          // the peer accepts texts again
constexpr int PeerOccupato = 702;        // the peer is busy or gone: hold texts back
} // namespace CodiceLink

// Why a terminal-side link could not be opened, as far as its attempt tells.
namespace MotivoApertura {
constexpr int ChiaveRifiutata = 1;   // the TLS handshake failed (the Server's alert): the link key
constexpr int NessunoInAscolto = 2;  // the connection was refused: nothing listens at the Server's port
constexpr int NessunaRisposta = 3;   // no answer in time, or the address cannot be reached
constexpr int ConnessioneChiusa = 4; // reached, then closed by the other end before any handshake answer
} // namespace MotivoApertura

// Codes of the "L" texts.
namespace CodiceLista {
constexpr int Azzera = 91, Aggiungi = 92, Fine = 93, Modificata = 94;
}

// The texts, every number at its width (platform/CampiFissi); a null text when a number does not
// fit its field: the caller reports it and sends nothing.
QString ComponiMessaggioStato(int codice, int servId, int termId, int numero2 = 0, int numero3 = 0,
                              const QString& dati = {});
QString ComponiListaCentrali(int codice, int servId, int codPeriferica, const QString& modifica = {});

} // namespace platform::tcplink
