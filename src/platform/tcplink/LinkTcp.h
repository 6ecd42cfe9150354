#pragma once
// One TCP/IP link: a station connection or an Ethernet interface board (the `Socket` of its
// record). Texts pass whole: one Invia is one text at the peer, one Leggi returns one text.
//
// Sides, by the kind code passed to Apri:
//   "TER"  server side (TER and TLV links): listens on the first port, any address; the
//          terminal side connects to it. A newer authenticated connection replaces the old one.
//   "MON"  terminal side (MON and SLV links): connects to the peer address, second port.
//   "TCP", "TTV", "TZN", "TVD", "TRF"  a board: connects to the board's address, first port.
// Every port gets the setting "tcp/portOffset" (default 0) added.
// Station links run TLS with a key derived from the link password (ChiaveLink.h); a peer that
// does not know the password fails the handshake and never delivers a text. The server side
// lets few handshakes run at a time, with a short deadline, keeping places for the address
// given to Apri (AmmissioneLink.h); what it refuses or drops is counted and logged sparingly.
//
// Status reported to the caller as "Q" texts among the received ones (MessaggiLink.h):
//   a connection (re-)established     110 terminal side, 111 server side, 112 board; then 701
//   a connection lost, or the first
//   attempt after Attiva failing      702 (when 701 was the last), then 107 / 108 / 109
//   the server side ends the link     115 at the terminal side (the server sent its goodbye)
//   sending backlog above the limit   702; back below a quarter of it: 701
//   403 password refused, 402 port busy, 405 bad frame, 401 bad board text, 404/406 texts lost
// A loss is reported once; the reconnection attempts that follow (terminal side and boards,
// with a doubling delay) stay quiet until a connection is up again.
//
// Texts sent while no connection is up are dropped (Invia returns false), except those sent
// between Attiva and the first connection, which are held and sent in order once it is up.
// Chiudi drops the connection the caller knows of (not one whose 110/111/112 it has not read
// yet) and keeps the link ready: the server side keeps listening, the others reconnect.
// Ferma drops the connection and stays down until the next Attiva. Both keep received texts.
#include "platform/tcplink/AmmissioneLink.h"
#include "platform/tcplink/FramingLink.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QTcpSocket;
class QTcpServer;
class QSslSocket;
class QSocketNotifier;

namespace platform::tcplink {

class LinkTcp : public QObject {
    Q_OBJECT
public:
    enum class Lato { Nessuno, Server, Terminale, Scheda };

    explicit LinkTcp(QObject* parent = nullptr);
    ~LinkTcp() override;

    // False (and a line in the error log) for an unknown kind, a bad port, or TLS without PSK.
    bool Apri(const QString& tipo, int primaPorta, int secondaPorta, const QString& indirizzo, int nodo,
              int servId, int termId, int timeOut, int livello, int confermaFirmata, const QString& password);
    void Attiva(int codPeriferica, int numScheda);
    void ImpostaTipo(const QString& tipo); // the board's kind code, given after Attiva
    void Ferma();
    void Chiudi();
    bool Invia(const QString& testo);
    int DatiPresenti() const; // texts waiting
    QString Leggi();          // the oldest text, empty when none
    void IniziaLista();
    void AggiungiPeriferica(int idWks, int codPeriferica, const QString& modifica);
    void FineLista();
    void CodiceSlot(int slot, const QString& codice); // slots 1..7 of a TTV board's panel

    // For the shared object, diagnostics and tests.
    void Termina();
    bool Chiuso() const;
    bool Connesso() const { return sessione_; }
    // Connection attempts failed since the last connection was up (or since Apri).
    int TentativiFalliti() const { return tentativiFalliti_; }
    Lato LatoLink() const { return lato_; }
    QString Tipo() const { return tipo_; }
    int Nodo() const { return nodo_; }
    int PortaRemota() const { return portaRemota_; }
    QString CodiceSlotScheda(int slot) const;
    QString Diagnostica() const;
    qint64 ConnessioniRifiutate() const { return ammissione_.TotaleRifiutate(); }
    qint64 StretteScadute() const { return ammissione_.TotaleScadute(); }

    static constexpr int MaxRicevuti = 100000; // received texts kept before reading pauses
    // Characters of the received texts kept before reading pauses: a peer's long texts (a frame
    // holds up to 1 MiB) wait in TCP, not in this station's memory.
    static constexpr qsizetype MaxCaratteriRicevuti = 4 * 1024 * 1024;
    static constexpr int MaxTrattenuti = 10000; // texts held until the first connection

private:
    struct Ricevuto {
        QString Testo;
        quint64 Generazione;
    };

    void Azzera();
    void Ascolta();
    void Connetti();
    void NuovaConnessione(qintptr descrittore);
    void AvviaStretta(qintptr descrittore, const QHostAddress& da);
    void ServiCodaPeer();
    void ScartaInStretta();
    void SuScadenzaStretta();
    void ProgrammaStretta();
    void ScriviRapporti();
    void AvviaSessione(QTcpSocket* s);
    void PerdiSessione();
    void TentativoFallito(bool autenticazione);
    void ChiudiSessione(bool congedo);
    void ProgrammaTentativo();
    void SuDati();
    void SuErrore(QTcpSocket* s);
    void SuScritto();
    void SuVita();
    void SuScadenza();
    void Scrivi(const QByteArray& dati);
    qint64 DaScrivere() const;
    void Collega(QTcpSocket* s);
    void Scarta(QTcpSocket* s);
    void Congeda(QTcpSocket* s, bool congedo);
    // A status that does not fit its fields is logged, not queued; `numero` is its 3-digit number
    // (a board link's own number whatever it is given).
    void AccodaStato(int codice, int numero = 0);
    void InviaLista(int codice, int servId, int codPeriferica, const QString& modifica);
    void Accoda(const QString& testo);
    void Log(const QString& testo) const;
    bool IsStazione() const { return lato_ == Lato::Server || lato_ == Lato::Terminale; }

    QString tipo_;
    QString tipoScheda_;
    Lato lato_ = Lato::Nessuno;
    int portaLocale_ = 0, portaRemota_ = 0;
    QString indirizzo_;
    int nodo_ = 0, servId_ = 0, termId_ = 0, timeOut_ = 1, livello_ = 0, confermaFirmata_ = 0;
    QByteArray identita_, chiave_;
    int codPeriferica_ = 0, numScheda_ = 0;
    QString codiciSlot_[8];

    bool attivo_ = false, fermo_ = false, terminato_ = false;
    QTcpServer* ascolto_ = nullptr;
    QList<QSslSocket*> inStretta_; // incoming connections still in their handshake
    struct InCoda {
        qintptr Descrittore;
        qint64 Arrivo;           // on the admission's clock
        QSocketNotifier* Saluto; // tells when it has sent something
    };
    qintptr TogliDaCoda(qsizetype i);
    QList<InCoda> codaPeer_;           // connections from the peer's address waiting for a place
    QList<const QSslSocket*> avviate_; // handshakes in which the peer has shown its key identity
    AmmissioneLink ammissione_;        // the rule that lets incoming connections in
    QElapsedTimer orologio_;           // the admission's clock
    QTimer stretta_, rapporti_;        // next handshake deadline, next count due for the log
    QList<QTcpSocket*> chiudendo_;     // connections ended, flushing their last bytes
    QTcpSocket* socket_ = nullptr;     // the connection, or the attempt of the terminal side or board
    bool sessione_ = false;
    quint64 generazione_ = 0; // number of the newest connection
    quint64 ultimoLetto_ = 0; // connection number of the last text the caller read
    QQueue<Ricevuto> ricevuti_;
    qsizetype caratteriRicevuti_ = 0; // of the texts in ricevuti_
    QList<QByteArray> trattenuti_;
    bool trattieni_ = false;
    bool pronto_ = false;
    bool erroreSegnalato_ = false, autenticazioneSegnalata_ = false, ascoltoSegnalato_ = false,
         persiSegnalati_ = false;
    bool congedoRicevuto_ = false, congedoInviato_ = false;
    bool tcpConnesso_ = false;    // the attempt reached the Server's port
    int motivoSegnalato_ = 0;     // the last cause reported with LogApertura; -1 once the link was open
    qint64 chiaveSegnalataA_ = 0; // when a refused key was last reported (Clock::Monotono)
    bool letturaSospesa_ = false;
    int ritardo_ = 0;
    int tentativiFalliti_ = 0;
    QTimer tentativo_, scadenza_, vita_;
    QElapsedTimer ultimoRicevuto_, ultimoInviato_;
    LettoreFrame frame_;
    LettoreRighe righe_;
};

} // namespace platform::tcplink
