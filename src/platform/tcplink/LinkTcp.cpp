#include "platform/tcplink/LinkTcp.h"

#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "platform/tcplink/ChiaveLink.h"
#include "platform/tcplink/GestoreLinkTcp.h"
#include "platform/tcplink/MessaggiLink.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::tcplink {
namespace {
constexpr int kScadenzaStretta = 2000; // an incoming connection must authenticate this soon
// Connections the system queues until we take them: room for a flood and the peer behind it.
constexpr int kCodaAscolto = 1024;
constexpr int kAttesaChiusuraMs = 2000;    // an ended connection may flush this long
constexpr qint64 kBufferLettura = 1 << 20; // bytes a socket buffers before TCP pushes back
constexpr qint64 kBloccoLettura = 64 * 1024;
constexpr qint64 kRipetiChiaveRifiutataMs = 60000; // a refused key is said again this often
// A connection that waits from the peer's address is not made to give way before this: a TLS
// client sends its greeting as soon as it is connected, well within it.
constexpr qint64 kGraziaSalutoMs = 250;
// Connections taken from the system's queue per turn of the event loop: a flood is taken a bit at
// a time, the rest waiting in the system's queue, so that what else the station does (the peer's
// own greeting among it) comes in between.
constexpr int kAccettePerGiro = 16;

// Incoming connections go to the link object, which wraps them in TLS itself.
class ServerAscolto : public QTcpServer {
public:
    ServerAscolto(QObject* parent, std::function<void(qintptr)> nuova)
        : QTcpServer(parent), nuova_(std::move(nuova)) {}

protected:
    void incomingConnection(qintptr descrittore) override {
        if (++prese_ == kAccettePerGiro) {
            setMaxPendingConnections(0); // the system's accept loop stops after this one
            QTimer::singleShot(0, this, [this] {
                prese_ = 0;
                setMaxPendingConnections(30);
                resumeAccepting();
            });
        }
        nuova_(descrittore);
    }

private:
    std::function<void(qintptr)> nuova_;
    int prese_ = 0; // this turn
};

// The system hands over a connection only once its first bytes came (a TLS client speaks first),
// or after a SYN-ACK resent a second later: one that sends nothing waits in the system, taking no
// turn and no place here, and a flood that re-opens whatever is dropped comes at the pace of that
// wait, not thousands a second. The Terminal's own connection comes with its greeting, so it is
// told from idle ones from the peer's address the moment it is taken.
constexpr int kAttesaPrimiByteS = 2; // the system makes it one resent SYN-ACK

bool RimandaInattive(qintptr ascolto) {
    const int secondi = kAttesaPrimiByteS;
    return ::setsockopt(static_cast<int>(ascolto), IPPROTO_TCP, TCP_DEFER_ACCEPT, &secondi, sizeof secondi) ==
           0;
}

QHostAddress IndirizzoPeer(qintptr descrittore) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (::getpeername(static_cast<int>(descrittore), reinterpret_cast<sockaddr*>(&a), &n) != 0) return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&a));
}

// Bytes the peer of a connection not yet taken has sent.
int ByteInArrivo(qintptr descrittore) {
    int n = 0;
    return ::ioctl(static_cast<int>(descrittore), FIONREAD, &n) == 0 ? n : 0;
}

// Tells a peer whose key was not taken so, with the TLS alert its handshake reads (Qt drops the
// connection without the one the TLS library made), so that it names the key, not a closed
// connection. The handshake fails before this side's encryption starts: the alert goes in clear.
void AllarmeChiave(qintptr descrittore) {
    // Alert record, TLS 1.2, 2 bytes: fatal, decrypt_error.
    static const unsigned char alert[] = {0x15, 0x03, 0x03, 0x00, 0x02, 0x02, 0x33};
    if (descrittore >= 0)
        (void)::send(static_cast<int>(descrittore), alert, sizeof alert, MSG_NOSIGNAL | MSG_DONTWAIT);
}

const ParametriLinkTcp& P() {
    return GestoreLinkTcp::Istanza().Parametri();
}

} // namespace

LinkTcp::LinkTcp(QObject* parent) : QObject(parent) {
    tentativo_.setSingleShot(true);
    scadenza_.setSingleShot(true);
    connect(&tentativo_, &QTimer::timeout, this, [this] {
        if (lato_ == Lato::Server)
            Ascolta();
        else
            Connetti();
    });
    connect(&scadenza_, &QTimer::timeout, this, [this] { SuScadenza(); });
    connect(&vita_, &QTimer::timeout, this, [this] { SuVita(); });
    stretta_.setSingleShot(true);
    stretta_.setTimerType(Qt::PreciseTimer);
    rapporti_.setSingleShot(true);
    connect(&stretta_, &QTimer::timeout, this, [this] { SuScadenzaStretta(); });
    connect(&rapporti_, &QTimer::timeout, this, [this] { ScriviRapporti(); });
    orologio_.start();
    GestoreLinkTcp::Istanza().Registra(this);
}

LinkTcp::~LinkTcp() {
    GestoreLinkTcp::Istanza().Rimuovi(this);
    Azzera();
}

void LinkTcp::Azzera() {
    tentativo_.stop();
    scadenza_.stop();
    vita_.stop();
    if (ascolto_) ascolto_->close();
    ScartaInStretta();
    for (QTcpSocket* s : std::exchange(chiudendo_, {}))
        Scarta(s);
    if (socket_) Scarta(std::exchange(socket_, nullptr));
    sessione_ = false;
    pronto_ = false;
    trattenuti_.clear();
    trattieni_ = false;
}

bool LinkTcp::Apri(const QString& tipo, int primaPorta, int secondaPorta, const QString& indirizzo, int nodo,
                   int servId, int termId, int timeOut, int livello, int confermaFirmata,
                   const QString& password) {
    Azzera();
    lato_ = Lato::Nessuno;
    tipo_ = tipo;
    tipoScheda_ = tipo;
    indirizzo_ = indirizzo.trimmed();
    nodo_ = nodo;
    servId_ = servId;
    termId_ = termId;
    timeOut_ = qMax(1, timeOut);
    livello_ = livello;
    confermaFirmata_ = confermaFirmata;
    attivo_ = fermo_ = terminato_ = false;
    ritardo_ = 0;
    tentativiFalliti_ = 0;

    Lato lato = Lato::Nessuno;
    if (tipo == QLatin1String("TER"))
        lato = Lato::Server;
    else if (tipo == QLatin1String("MON"))
        lato = Lato::Terminale;
    else if (QStringList{"TCP", "TTV", "TZN", "TVD", "TRF"}.contains(tipo))
        lato = Lato::Scheda;
    if (lato == Lato::Nessuno) {
        Log(QStringLiteral("TCP/IP link of node %1: unknown kind \"%2\"").arg(nodo).arg(tipo));
        return false;
    }
    const int offset = Settings::Value(QStringLiteral("tcp/portOffset"), 0).toInt();
    const int porta = (lato == Lato::Terminale ? secondaPorta : primaPorta) + offset;
    if (porta < 1 || porta > 65535) {
        Log(QStringLiteral("TCP/IP link of node %1 (%2): port %3 out of range")
                .arg(nodo)
                .arg(tipo)
                .arg(porta));
        return false;
    }
    if (lato == Lato::Server) {
        portaLocale_ = porta;
        portaRemota_ = 0;
    } else {
        portaLocale_ = 0;
        portaRemota_ = porta;
    }
    if (lato != Lato::Scheda) {
        // Never fall back to clear text: without TLS PSK the station link stays shut.
        if (!TlsPskDisponibile()) {
            Log(QStringLiteral("TCP/IP link of node %1 (%2 %3-%4): TLS with pre-shared keys is not available")
                    .arg(nodo)
                    .arg(tipo, CifreLeggibili(servId, 2), CifreLeggibili(termId, 2)));
            return false;
        }
        identita_ = IdentitaLink(servId, termId);
        if (identita_.isEmpty()) {
            // Two links must never share an identity, so the numbers are never cut to fit.
            Log(QStringLiteral("TCP/IP link of node %1 (%2 %3-%4): station numbers do not fit two digits")
                    .arg(nodo)
                    .arg(tipo, CifreLeggibili(servId, 2), CifreLeggibili(termId, 2)));
            return false;
        }
        chiave_ = ChiaveLink(password, identita_);
    }
    ammissione_.ImpostaPeer(QHostAddress(indirizzo_));
    lato_ = lato;
    if (lato_ == Lato::Server) Ascolta();
    return true;
}

void LinkTcp::Attiva(int codPeriferica, int numScheda) {
    if (lato_ == Lato::Nessuno || terminato_) return;
    codPeriferica_ = codPeriferica;
    numScheda_ = numScheda;
    attivo_ = true;
    fermo_ = false;
    if (lato_ == Lato::Server) {
        Ascolta();
        return;
    }
    if (sessione_) return;
    trattieni_ = true;
    erroreSegnalato_ = false;
    persiSegnalati_ = false;
    if (!socket_) {
        tentativo_.stop();
        ritardo_ = 0;
        Connetti();
    }
}

void LinkTcp::ImpostaTipo(const QString& tipo) {
    tipoScheda_ = tipo;
}

void LinkTcp::Ferma() {
    if (lato_ == Lato::Nessuno) return;
    attivo_ = false;
    fermo_ = true;
    tentativo_.stop();
    trattenuti_.clear();
    trattieni_ = false;
    erroreSegnalato_ = true;
    if (sessione_) {
        ChiudiSessione(lato_ == Lato::Server && !congedoInviato_);
    } else if (socket_) {
        scadenza_.stop();
        Scarta(std::exchange(socket_, nullptr));
    }
    ScartaInStretta();
    if (ascolto_) ascolto_->close();
}

void LinkTcp::Chiudi() {
    if (lato_ == Lato::Nessuno) return;
    trattenuti_.clear();
    trattieni_ = false;
    erroreSegnalato_ = true;
    // A connection newer than what the caller has read stays: the caller closes what it knows.
    if (sessione_ && generazione_ <= ultimoLetto_) {
        ChiudiSessione(lato_ == Lato::Server && !congedoInviato_);
        ProgrammaTentativo();
    }
}

void LinkTcp::Termina() {
    terminato_ = true;
    attivo_ = false;
    tentativo_.stop();
    trattenuti_.clear();
    trattieni_ = false;
    if (ascolto_) ascolto_->close();
    ScartaInStretta();
    if (!socket_) return;
    if (!sessione_) {
        scadenza_.stop();
        Scarta(std::exchange(socket_, nullptr));
        return;
    }
    if (lato_ == Lato::Server && !congedoInviato_) {
        // The terminal side hears 115 and confirms; its confirmation makes the caller close.
        Scrivi(CodificaFrame(TipoFrame::Congedo));
        congedoInviato_ = true;
        scadenza_.start(P().TimeoutConnessione);
        return;
    }
    // The terminal side says goodbye too, so that its Server takes the end as the Terminal leaving
    // (113), not as a lost link.
    if (!congedoInviato_) ChiudiSessione(lato_ == Lato::Terminale);
}

bool LinkTcp::Chiuso() const {
    return !socket_ && chiudendo_.isEmpty() && inStretta_.isEmpty() && !(ascolto_ && ascolto_->isListening());
}

bool LinkTcp::Invia(const QString& testo) {
    if (lato_ == Lato::Nessuno || testo.isEmpty()) return false;
    QByteArray dati;
    if (lato_ == Lato::Scheda) {
        dati = CodificaRiga(testo);
        if (dati.isNull()) {
            AccodaStato(CodiceLink::LogScartoScheda);
            return false;
        }
    } else {
        dati = CodificaFrame(TipoFrame::Testo, testo);
        if (dati.size() - 4 > MaxFrame) {
            AccodaStato(CodiceLink::LogPersiLink);
            return false;
        }
    }
    if (sessione_) {
        Scrivi(dati);
        return true;
    }
    if (!trattieni_) return false;
    if (trattenuti_.size() >= MaxTrattenuti) {
        trattenuti_.removeFirst();
        if (!std::exchange(persiSegnalati_, true))
            AccodaStato(lato_ == Lato::Scheda ? CodiceLink::LogPersiScheda : CodiceLink::LogPersiLink);
    }
    trattenuti_.append(dati);
    return true;
}

int LinkTcp::DatiPresenti() const {
    return static_cast<int>(ricevuti_.size());
}

QString LinkTcp::Leggi() {
    if (ricevuti_.isEmpty()) return {};
    const Ricevuto r = ricevuti_.dequeue();
    caratteriRicevuti_ -= r.Testo.size();
    ultimoLetto_ = qMax(ultimoLetto_, r.Generazione);
    if (letturaSospesa_ && ricevuti_.size() < MaxRicevuti / 2 &&
        caratteriRicevuti_ < MaxCaratteriRicevuti / 2) {
        letturaSospesa_ = false;
        ultimoRicevuto_.restart();
        QTimer::singleShot(0, this, [this] { SuDati(); });
    }
    return r.Testo;
}

void LinkTcp::IniziaLista() {
    InviaLista(CodiceLista::Azzera, servId_, 0, {});
}

void LinkTcp::AggiungiPeriferica(int idWks, int codPeriferica, const QString& modifica) {
    InviaLista(CodiceLista::Aggiungi, idWks, codPeriferica, modifica);
}

void LinkTcp::FineLista() {
    InviaLista(CodiceLista::Fine, servId_, 0, {});
}

void LinkTcp::InviaLista(int codice, int servId, int codPeriferica, const QString& modifica) {
    const QString testo = ComponiListaCentrali(codice, servId, codPeriferica, modifica);
    if (testo.isNull()) {
        Log(QStringLiteral("TCP/IP link of node %1: panel list text %2 for station %3 panel %4 does not fit "
                           "its fields, not sent")
                .arg(nodo_)
                .arg(codice)
                .arg(servId)
                .arg(codPeriferica));
        return;
    }
    Invia(testo);
}

void LinkTcp::CodiceSlot(int slot, const QString& codice) {
    if (slot < 1 || slot > 7) {
        Log(QStringLiteral("TCP/IP link of node %1: slot code for slot %2 ignored (slots are 1..7)")
                .arg(nodo_)
                .arg(slot));
        return;
    }
    codiciSlot_[slot] = codice;
}

QString LinkTcp::CodiceSlotScheda(int slot) const {
    return slot >= 1 && slot <= 7 ? codiciSlot_[slot] : QString();
}

QString LinkTcp::Diagnostica() const {
    const char* lato = lato_ == Lato::Server      ? "server side"
                       : lato_ == Lato::Terminale ? "terminal side"
                       : lato_ == Lato::Scheda    ? "board"
                                                  : "not open";
    QString stato;
    if (sessione_)
        stato = QStringLiteral("connected (%1)").arg(pronto_ ? "ready" : "busy");
    else if (socket_)
        stato = QStringLiteral("connecting");
    else if (ascolto_ && ascolto_->isListening())
        stato = QStringLiteral("listening");
    else if (tentativo_.isActive())
        stato = QStringLiteral("retry in %1 ms").arg(tentativo_.remainingTime());
    else
        stato = fermo_       ? QStringLiteral("stopped")
                : terminato_ ? QStringLiteral("closed")
                             : QStringLiteral("idle");
    QString t =
        QStringLiteral("node %1 %2 %3 %4-%5")
            .arg(nodo_)
            .arg(tipoScheda_, QLatin1String(lato), CifreLeggibili(servId_, 2), CifreLeggibili(termId_, 2));
    if (lato_ == Lato::Server)
        t += QStringLiteral(" port %1").arg(portaLocale_);
    else
        t += QStringLiteral(" %1:%2").arg(indirizzo_).arg(portaRemota_);
    if (lato_ == Lato::Scheda) t += QStringLiteral(" board %1 panel %2").arg(numScheda_).arg(codPeriferica_);
    t +=
        QStringLiteral(": %1; %2 received, %3 held").arg(stato).arg(ricevuti_.size()).arg(trattenuti_.size());
    if (ConnessioniRifiutate() > 0 || StretteScadute() > 0)
        t += QStringLiteral("; %1 connections refused, %2 not authenticated in time")
                 .arg(ConnessioniRifiutate())
                 .arg(StretteScadute());
    return t;
}

// --- connections -------------------------------------------------------------------------

void LinkTcp::Ascolta() {
    if (lato_ != Lato::Server || fermo_ || terminato_) return;
    if (!ascolto_) ascolto_ = new ServerAscolto(this, [this](qintptr d) { NuovaConnessione(d); });
    if (ascolto_->isListening()) return;
    ascolto_->setListenBacklogSize(kCodaAscolto);
    if (ascolto_->listen(QHostAddress::Any, static_cast<quint16>(portaLocale_))) {
        if (!RimandaInattive(ascolto_->socketDescriptor()))
            Log(QStringLiteral("TCP/IP link of node %1: port %2 takes idle connections at once: %3")
                    .arg(nodo_)
                    .arg(portaLocale_)
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        ascoltoSegnalato_ = false;
        ritardo_ = 0;
        return;
    }
    if (!std::exchange(ascoltoSegnalato_, true)) {
        Log(QStringLiteral("TCP/IP link of node %1: cannot listen on port %2: %3")
                .arg(nodo_)
                .arg(portaLocale_)
                .arg(ascolto_->errorString()));
        AccodaStato(CodiceLink::LogAscolto);
    }
    ritardo_ = ritardo_ == 0 ? P().RitardoIniziale : qMin(ritardo_ * 2, P().RitardoMassimo);
    tentativo_.start(ritardo_);
}

void LinkTcp::NuovaConnessione(qintptr descrittore) {
    // Refused before any object is made for it, so a flood costs a few system calls each.
    const QHostAddress da = IndirizzoPeer(descrittore);
    if (fermo_ || terminato_ || da.isNull()) { // a null address: the peer has gone already
        ::close(static_cast<int>(descrittore));
        return;
    }
    // From the peer's address with its places taken: it waits, so that whatever else comes from
    // there cannot keep the peer itself out. With the queue full the oldest connection that has
    // sent nothing gives way: the peer's own sends its greeting at once, idle ones never do.
    if (ammissione_.DalPeer(da) && (!codaPeer_.isEmpty() || ammissione_.Pieno(da))) {
        const qint64 adesso = orologio_.elapsed();
        if (codaPeer_.size() >= AmmissioneLink::MaxInCodaPeer) {
            // The oldest that has sent nothing in its time gives way; if none has had its time, a
            // newcomer that has sent nothing is refused, so that the peer's own connection, just
            // made, is not pushed out before its greeting comes.
            qsizetype cede = -1;
            for (qsizetype i = 0; i < codaPeer_.size() && cede < 0; ++i)
                if (ByteInArrivo(codaPeer_[i].Descrittore) == 0 &&
                    adesso - codaPeer_[i].Arrivo >= kGraziaSalutoMs)
                    cede = i;
            if (cede < 0 && ByteInArrivo(descrittore) == 0) {
                ::close(static_cast<int>(descrittore));
                return;
            }
            for (qsizetype i = 0; i < codaPeer_.size() && cede < 0; ++i)
                if (ByteInArrivo(codaPeer_[i].Descrittore) == 0) cede = i;
            ::close(static_cast<int>(TogliDaCoda(qMax<qsizetype>(0, cede))));
        }
        auto* saluto = new QSocketNotifier(descrittore, QSocketNotifier::Read, this);
        connect(saluto, &QSocketNotifier::activated, this, [this, saluto] {
            saluto->setEnabled(false);
            ServiCodaPeer();
        });
        codaPeer_.append({descrittore, adesso, saluto});
        ServiCodaPeer();
        return;
    }
    if (!ammissione_.Ammetti(da)) {
        ::close(static_cast<int>(descrittore));
        ScriviRapporti();
        return;
    }
    AvviaStretta(descrittore, da);
}

// Waiting connections from the peer's address take the places that are free, then those of
// its handshakes that have held theirs PrecedenzaPeer without being done.
void LinkTcp::ServiCodaPeer() {
    const QHostAddress peer = QHostAddress(indirizzo_);
    auto salutata = [&] {
        for (qsizetype i = 0; i < codaPeer_.size(); ++i)
            if (ByteInArrivo(codaPeer_[i].Descrittore) > 0) return i;
        return qsizetype(-1);
    };
    // The first that has sent its greeting goes first: the peer's own, not an idle one.
    auto prendi = [&] {
        while (!codaPeer_.isEmpty() && !ammissione_.Pieno(peer))
            AvviaStretta(TogliDaCoda(qMax<qsizetype>(0, salutata())), peer);
    };
    auto scarta = [&](const QList<const void*>& cedute) {
        for (const void* id : cedute)
            for (QSslSocket* s : inStretta_)
                if (s == id) {
                    inStretta_.removeOne(s);
                    avviate_.removeOne(s);
                    Scarta(s);
                    break;
                }
        if (!cedute.isEmpty()) ScriviRapporti();
    };
    prendi();
    // One that waits with its greeting sent takes at once the place of a handshake from the
    // peer's address in which the other side has not even named its key: an idle connection.
    if (!codaPeer_.isEmpty() && salutata() >= 0) {
        QList<const void*> mute;
        for (const QSslSocket* s : inStretta_)
            if (ammissione_.DalPeer(s->peerAddress()) && !avviate_.contains(s)) mute.append(s);
        scarta(ammissione_.Cedono(mute, 1));
        prendi();
    }
    if (!codaPeer_.isEmpty()) {
        scarta(ammissione_.CedonoIlPosto(orologio_.elapsed(), static_cast<int>(codaPeer_.size())));
        prendi();
    }
    ProgrammaStretta();
}

qintptr LinkTcp::TogliDaCoda(qsizetype i) {
    const InCoda c = codaPeer_.takeAt(i);
    c.Saluto->setEnabled(false);
    c.Saluto->deleteLater();
    return c.Descrittore;
}

void LinkTcp::AvviaStretta(qintptr descrittore, const QHostAddress& da) {
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descrittore)) {
        delete s;
        ::close(static_cast<int>(descrittore));
        return;
    }
    // Parameter 14 is for slow peers; a stranger's connection has the shorter of it and the short
    // deadline, so that a flood frees its places soon. The configured peer's own places are
    // outside the strangers' and keep the whole timeout: a busy or slow peer is not cut off.
    const int entro =
        ammissione_.DalPeer(da) ? P().TimeoutConnessione : qMin(kScadenzaStretta, P().TimeoutConnessione);
    ammissione_.Inizia(s, da, orologio_.elapsed(), orologio_.elapsed() + entro);
    s->setSslConfiguration(ConfigurazioneTlsLink());
    s->setReadBufferSize(kBufferLettura);
    connect(s, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            [this, s](QSslPreSharedKeyAuthenticator* a) {
                if (inStretta_.contains(s) && !avviate_.contains(s)) avviate_.append(s);
                // An unknown identity gets no key, so its handshake fails.
                if (a->identity() == identita_) a->setPreSharedKey(chiave_);
            });
    connect(s, &QSslSocket::encrypted, this, [this, s] {
        avviate_.removeOne(s);
        if (!inStretta_.removeOne(s)) return;
        ammissione_.Concludi(s);
        ServiCodaPeer();
        AvviaSessione(s);
    });
    Collega(s);
    inStretta_.append(s);
    ProgrammaStretta();
    s->startServerEncryption();
}

void LinkTcp::ScartaInStretta() {
    stretta_.stop();
    ammissione_.Svuota();
    while (!codaPeer_.isEmpty())
        ::close(static_cast<int>(TogliDaCoda(0)));
    avviate_.clear();
    for (QSslSocket* s : std::exchange(inStretta_, {}))
        Scarta(s);
}

void LinkTcp::SuScadenzaStretta() {
    const QList<const void*> scadute = ammissione_.Scadute(orologio_.elapsed());
    for (const void* id : scadute) {
        for (QSslSocket* s : inStretta_) {
            if (s != id) continue;
            inStretta_.removeOne(s);
            avviate_.removeOne(s);
            Scarta(s);
            break;
        }
    }
    if (!scadute.isEmpty()) ScriviRapporti();
    ServiCodaPeer();
}

void LinkTcp::ProgrammaStretta() {
    const qint64 t = ammissione_.ProssimaScadenza(static_cast<int>(codaPeer_.size()));
    if (t < 0) {
        stretta_.stop();
        return;
    }
    stretta_.start(static_cast<int>(qMax<qint64>(0, t - orologio_.elapsed())));
}

// One line per address and period, so a flood does not flood the log.
void LinkTcp::ScriviRapporti() {
    const qint64 adesso = orologio_.elapsed();
    for (const AmmissioneLink::Rapporto& r : ammissione_.Rapporti(adesso)) {
        const QString da = r.Indirizzo.isNull() ? QStringLiteral("other addresses") : r.Indirizzo.toString();
        Log(QStringLiteral("TCP/IP link of node %1 (%2 %3-%4) port %5: from %6, %7 connections refused (too "
                           "many handshakes pending), %8 not authenticated in time")
                .arg(nodo_)
                .arg(tipo_, CifreLeggibili(servId_, 2), CifreLeggibili(termId_, 2))
                .arg(portaLocale_)
                .arg(da)
                .arg(r.Rifiutate)
                .arg(r.Scadute));
    }
    const qint64 t = ammissione_.ProssimoRapporto();
    if (t < 0)
        rapporti_.stop();
    else if (!rapporti_.isActive())
        rapporti_.start(static_cast<int>(qMax<qint64>(1, t - adesso)));
}

void LinkTcp::Connetti() {
    if (socket_ || !attivo_ || fermo_ || terminato_ || lato_ == Lato::Server || lato_ == Lato::Nessuno)
        return;
    if (lato_ == Lato::Terminale) {
        auto* s = new QSslSocket(this);
        s->setSslConfiguration(ConfigurazioneTlsLink());
        s->setReadBufferSize(kBufferLettura);
        connect(s, &QSslSocket::preSharedKeyAuthenticationRequired, this,
                [this](QSslPreSharedKeyAuthenticator* a) {
                    a->setIdentity(identita_);
                    a->setPreSharedKey(chiave_);
                });
        connect(s, &QSslSocket::encrypted, this, [this, s] {
            if (s == socket_ && !sessione_) AvviaSessione(s);
        });
        // Reached, so a failure from now on is the handshake's.
        connect(s, &QAbstractSocket::connected, this, [this, s] {
            if (s == socket_) tcpConnesso_ = true;
        });
        tcpConnesso_ = false;
        Collega(s);
        socket_ = s;
        scadenza_.start(P().TimeoutConnessione);
        s->connectToHostEncrypted(indirizzo_, static_cast<quint16>(portaRemota_));
    } else {
        auto* s = new QTcpSocket(this);
        s->setReadBufferSize(kBufferLettura);
        connect(s, &QTcpSocket::connected, this, [this, s] {
            if (s == socket_ && !sessione_) {
                s->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
                AvviaSessione(s);
            }
        });
        Collega(s);
        socket_ = s;
        scadenza_.start(P().TimeoutConnessione);
        s->connectToHost(indirizzo_, static_cast<quint16>(portaRemota_));
    }
}

void LinkTcp::Collega(QTcpSocket* s) {
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] { SuErrore(s); });
    connect(s, &QAbstractSocket::disconnected, this, [this, s] { SuErrore(s); });
    connect(s, &QIODevice::readyRead, this, [this, s] {
        if (s == socket_) SuDati();
    });
    connect(s, &QIODevice::bytesWritten, this, [this, s] {
        if (s == socket_) SuScritto();
    });
    if (auto* ssl = qobject_cast<QSslSocket*>(s)) {
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, [this, s] {
            if (s == socket_) SuScritto();
        });
    }
}

void LinkTcp::AvviaSessione(QTcpSocket* s) {
    if (sessione_ && socket_ != s) // a newer connection of the terminal side replaces the old one
        PerdiSessione();
    tentativo_.stop();
    scadenza_.stop();
    socket_ = s;
    sessione_ = true;
    ++generazione_;
    congedoRicevuto_ = congedoInviato_ = false;
    letturaSospesa_ = false;
    frame_.Svuota();
    righe_.Svuota();
    ritardo_ = 0;
    tentativiFalliti_ = 0;
    erroreSegnalato_ = autenticazioneSegnalata_ = persiSegnalati_ = false;
    motivoSegnalato_ = -1; // once open, a lost link is reported as such (107) and its attempts are quiet
    AccodaStato(lato_ == Lato::Server      ? CodiceLink::RipristinoTerminale
                : lato_ == Lato::Terminale ? CodiceLink::RipristinoServer
                                           : CodiceLink::SchedaConnessa);
    pronto_ = true;
    AccodaStato(CodiceLink::PeerPronto);
    ultimoRicevuto_.start();
    ultimoInviato_.start();
    if (IsStazione()) vita_.start(qMax(1, P().KeepAlive / 2));
    if (trattieni_) {
        trattieni_ = false;
        for (const QByteArray& d : std::exchange(trattenuti_, {}))
            Scrivi(d);
    }
    SuDati();
}

void LinkTcp::PerdiSessione() {
    QTcpSocket* s = std::exchange(socket_, nullptr);
    sessione_ = false;
    vita_.stop();
    scadenza_.stop();
    if (s) Scarta(s);
    if (std::exchange(pronto_, false)) AccodaStato(CodiceLink::PeerOccupato);
    // After a goodbye either way the end is expected, and 115 has told the terminal side.
    if (!congedoRicevuto_ && !congedoInviato_)
        AccodaStato(lato_ == Lato::Server      ? CodiceLink::ErroreTerminale
                    : lato_ == Lato::Terminale ? CodiceLink::ErroreServer
                                               : CodiceLink::ErroreScheda);
    erroreSegnalato_ = true;
    trattenuti_.clear();
    trattieni_ = false;
    ProgrammaTentativo();
}

void LinkTcp::TentativoFallito(bool autenticazione) {
    scadenza_.stop();
    // The key is named only when the handshake failed (the Server's alert of a key it does not take);
    // a connection closed after the port was reached without one is a connection closed (a Server
    // that stops, a relay or firewall in between, a Server busy with a flood).
    int motivo = MotivoApertura::NessunaRisposta;
    if (autenticazione)
        motivo = MotivoApertura::ChiaveRifiutata;
    else if (tcpConnesso_ && socket_ && socket_->error() == QAbstractSocket::RemoteHostClosedError)
        motivo = MotivoApertura::ConnessioneChiusa;
    else if (socket_ && socket_->error() == QAbstractSocket::ConnectionRefusedError)
        motivo = MotivoApertura::NessunoInAscolto;
    if (socket_) Scarta(std::exchange(socket_, nullptr));
    if (autenticazione && !std::exchange(autenticazioneSegnalata_, true))
        AccodaStato(CodiceLink::LogAutenticazione);
    // Why, once per cause until the link opens. A lost link's attempts are quiet, but a refused
    // key is no lost link: the Server will not take this station until someone acts, so it is
    // said however the link was before, and again once a minute while it lasts.
    if (lato_ == Lato::Terminale) {
        const qint64 adesso = Clock::Monotono();
        if (motivo == MotivoApertura::ChiaveRifiutata) {
            if (std::exchange(motivoSegnalato_, motivo) != motivo ||
                adesso - chiaveSegnalataA_ >= kRipetiChiaveRifiutataMs) {
                chiaveSegnalataA_ = adesso;
                AccodaStato(CodiceLink::LogApertura, motivo);
            }
        } else if (motivoSegnalato_ >= 0 && std::exchange(motivoSegnalato_, motivo) != motivo) {
            AccodaStato(CodiceLink::LogApertura, motivo);
        }
    }
    if (!std::exchange(erroreSegnalato_, true))
        AccodaStato(lato_ == Lato::Terminale ? CodiceLink::ErroreServer : CodiceLink::ErroreScheda);
    trattenuti_.clear();
    trattieni_ = false;
    ++tentativiFalliti_; // last: what the attempt reports is queued before it counts
    ProgrammaTentativo();
}

void LinkTcp::ChiudiSessione(bool congedo) {
    QTcpSocket* s = std::exchange(socket_, nullptr);
    sessione_ = false;
    vita_.stop();
    scadenza_.stop();
    if (std::exchange(pronto_, false)) AccodaStato(CodiceLink::PeerOccupato);
    if (s) Congeda(s, congedo);
}

void LinkTcp::ProgrammaTentativo() {
    if (lato_ == Lato::Server || lato_ == Lato::Nessuno || !attivo_ || fermo_ || terminato_ || socket_)
        return;
    ritardo_ = ritardo_ == 0 ? P().RitardoIniziale : qMin(ritardo_ * 2, P().RitardoMassimo);
    tentativo_.start(ritardo_);
}

void LinkTcp::SuErrore(QTcpSocket* s) {
    if (auto* ssl = qobject_cast<QSslSocket*>(s); ssl && inStretta_.removeOne(ssl)) {
        const bool chiaveNominata = avviate_.removeOne(ssl);
        ammissione_.Concludi(ssl);
        ServiCodaPeer();
        if (s->error() == QAbstractSocket::SslHandshakeFailedError) {
            if (chiaveNominata) AllarmeChiave(ssl->socketDescriptor());
            if (!std::exchange(autenticazioneSegnalata_, true)) AccodaStato(CodiceLink::LogAutenticazione);
        }
        Scarta(s);
        return;
    }
    if (s != socket_) return;
    if (sessione_)
        PerdiSessione();
    else
        TentativoFallito(s->error() == QAbstractSocket::SslHandshakeFailedError);
}

void LinkTcp::SuScadenza() {
    if (sessione_ && congedoInviato_)
        ChiudiSessione(false);
    else if (!sessione_ && socket_)
        TentativoFallito(false);
}

void LinkTcp::SuDati() {
    if (!sessione_ || !socket_) return;
    QTcpSocket* s = socket_;
    while (s->bytesAvailable() > 0) {
        if (ricevuti_.size() >= MaxRicevuti || caratteriRicevuti_ >= MaxCaratteriRicevuti) {
            // The caller is behind: leave the bytes to TCP, which slows the peer down.
            letturaSospesa_ = true;
            return;
        }
        const QByteArray bytes = s->read(kBloccoLettura);
        if (bytes.isEmpty()) break;
        ultimoRicevuto_.restart();
        if (lato_ == Lato::Scheda) {
            righe_.Aggiungi(bytes);
            QString riga;
            bool scartata = false;
            for (;;) {
                const bool ok = righe_.Prossima(&riga, &scartata);
                if (scartata) AccodaStato(CodiceLink::LogScartoScheda);
                if (!ok) break;
                Accoda(riga);
            }
            continue;
        }
        frame_.Aggiungi(bytes);
        for (;;) {
            TipoFrame tipo;
            QString testo;
            const auto esito = frame_.Prossimo(&tipo, &testo);
            if (esito == LettoreFrame::Esito::Nessuno) break;
            if (esito == LettoreFrame::Esito::Errore) {
                AccodaStato(CodiceLink::LogFrame);
                PerdiSessione();
                return;
            }
            if (tipo == TipoFrame::Testo && !testo.isEmpty())
                Accoda(testo);
            else if (tipo == TipoFrame::Congedo && lato_ == Lato::Terminale &&
                     !std::exchange(congedoRicevuto_, true))
                AccodaStato(CodiceLink::ServerTermina);
            else if (tipo == TipoFrame::Congedo && lato_ == Lato::Server &&
                     !std::exchange(congedoRicevuto_, true))
                AccodaStato(CodiceLink::TerminaleTermina);
        }
    }
}

void LinkTcp::SuScritto() {
    if (sessione_ && !pronto_ && DaScrivere() < P().SogliaOccupato / 4) {
        pronto_ = true;
        AccodaStato(CodiceLink::PeerPronto);
    }
}

void LinkTcp::SuVita() {
    if (!sessione_) return;
    if (ultimoInviato_.elapsed() >= P().KeepAlive) Scrivi(CodificaFrame(TipoFrame::KeepAlive));
    const qint64 limite = qMax<qint64>(qint64(timeOut_) * 1000, qint64(P().KeepAlive) * 3);
    if (!letturaSospesa_ && ultimoRicevuto_.elapsed() > limite) PerdiSessione();
}

void LinkTcp::Scrivi(const QByteArray& dati) {
    if (!socket_) return;
    socket_->write(dati);
    ultimoInviato_.restart();
    if (pronto_ && DaScrivere() > P().SogliaOccupato) {
        pronto_ = false;
        AccodaStato(CodiceLink::PeerOccupato);
    }
}

qint64 LinkTcp::DaScrivere() const {
    if (!socket_) return 0;
    qint64 n = socket_->bytesToWrite();
    if (auto* ssl = qobject_cast<QSslSocket*>(socket_)) n += ssl->encryptedBytesToWrite();
    return n;
}

void LinkTcp::Scarta(QTcpSocket* s) {
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void LinkTcp::Congeda(QTcpSocket* s, bool congedo) {
    s->disconnect(this);
    if (congedo && IsStazione()) s->write(CodificaFrame(TipoFrame::Congedo));
    chiudendo_.append(s);
    const QPointer<QTcpSocket> p(s);
    auto fine = [this, p] {
        if (p && chiudendo_.removeOne(p.data())) {
            p->disconnect(this);
            p->abort();
            p->deleteLater();
        }
    };
    connect(s, &QAbstractSocket::disconnected, this, fine);
    QTimer::singleShot(kAttesaChiusuraMs, this, fine);
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState) fine();
}

void LinkTcp::AccodaStato(int codice, int numero) {
    const bool scheda = lato_ == Lato::Scheda;
    const int servId = servId_ != 0 ? servId_ : P().IdWks;
    const QString testo = ComponiMessaggioStato(codice, servId, termId_, 0, scheda ? numScheda_ : numero);
    if (testo.isNull()) {
        Log(QStringLiteral("TCP/IP link of node %1: status %2 of station %3-%4 board %5 does not fit its "
                           "fields, not reported")
                .arg(nodo_)
                .arg(codice)
                .arg(servId)
                .arg(termId_)
                .arg(scheda ? numScheda_ : 0));
        return;
    }
    Accoda(testo);
}

void LinkTcp::Accoda(const QString& testo) {
    ricevuti_.enqueue({testo, generazione_});
    caratteriRicevuti_ += testo.size();
}

void LinkTcp::Log(const QString& testo) const {
    ErrorLog::Write(0, 0, 0, testo);
}

} // namespace platform::tcplink
