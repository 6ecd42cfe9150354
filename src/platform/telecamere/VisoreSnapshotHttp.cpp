/*
 * Shows camera channels by asking for pictures over HTTP, as single snapshots or as an MJPEG
 * stream. An open channel has a timer that calls AggiornaImmagine, which starts a request when
 * none is running. The bytes go through Decodifica on a worker thread and return to the event loop
 * in Decodificato, which ends in Fotogramma, Assente or Rifiuta. Channel state is touched on the
 * event loop, not by the worker, and Generazione marks results that belong to an earlier opening.
 * The save and preset settings must be given before ApriCanale to take part in the opening.
 */
#include "platform/telecamere/VisoreSnapshotHttp.h"

#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/Timer.h"
#include "platform/telecamere/LettoreMjpeg.h"
#include "platform/telecamere/RichiestaHttp.h"
#include "platform/telecamere/VistaVisore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Shared by all viewers and null until set, so each use tests it. It is not owned: whoever sets it
// keeps it alive until it is replaced.
VistaVisore* vista = nullptr;

// The boundary of a multipart/x-mixed-replace answer, without the leading "--" some servers
// put into the header too; empty when the answer is not a stream.
QByteArray ConfineFlusso(const QByteArray& tipo) {
    if (!tipo.trimmed().toLower().startsWith("multipart/x-mixed-replace")) return {};
    const auto m = QRegularExpression(QStringLiteral("boundary\\s*=\\s*\"?([^\";]+)\"?"),
                                      QRegularExpression::CaseInsensitiveOption)
                       .match(QString::fromLatin1(tipo));
    QByteArray b = m.hasMatch() ? m.captured(1).trimmed().toLatin1() : QByteArray();
    // "--frame" and "frame" both give "frame", since LettoreMjpeg puts the dashes in front itself.
    while (b.startsWith("--"))
        b.remove(0, 2);
    // For a stream the result must not be empty, because Richiedi tells a stream from a snapshot
    // by that.
    return b.isEmpty() ? QByteArray("--") : b;
}

} // namespace

VistaVisore* vistaVisore() {
    return vista;
}
void ImpostaVistaVisore(VistaVisore* v) {
    vista = v;
}

VisoreSnapshotHttp::VisoreSnapshotHttp(int numero, QObject* parent)
    : QObject(parent), numero_(numero), decodifica_(new QThreadPool(this)) {
    decodifica_->setMaxThreadCount(1);
    // A decode still running when the program ends would outlive the image readers it uses.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, decodifica_, [p = decodifica_] { p->waitForDone(); });
}

VisoreSnapshotHttp::~VisoreSnapshotHttp() {
    // A result already queued for this object is dropped by Qt when the object is destroyed.
    decodifica_->waitForDone(); // no decode calls back into a viewer that is going
    for (Server& s : server_)
        for (auto& c : s.Canali)
            Lascia(c->InCorso);
}

void VisoreSnapshotHttp::Log(const QString& testo) const {
    ErrorLog::Write(0, 0, 0, QStringLiteral("camera viewer %1: %2").arg(numero_).arg(testo));
}

QString VisoreSnapshotHttp::UrlSnapshot(const QString& indirizzo, int canale) {
    QString a = indirizzo.trimmed();
    if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return a.replace(QLatin1String("{canale}"), QString::number(canale));
    return QStringLiteral("http://%1/snapshot.jpg?channel=%2").arg(a).arg(canale);
}

// A full address says nothing about how its camera takes presets, so the result is empty and
// Preset just logs the request.
QString VisoreSnapshotHttp::UrlPreset(const QString& indirizzo, int canale, int preset) {
    const QString a = indirizzo.trimmed();
    if (a.isEmpty() || a.contains(QLatin1String("://"))) return {};
    return QStringLiteral("http://%1/preset?channel=%2&preset=%3").arg(a).arg(canale).arg(preset);
}

// Makes the server entry and the channel when they are new. The channel lives behind a shared
// pointer, so the reference stays good when the containers move their entries.
VisoreSnapshotHttp::Canale& VisoreSnapshotHttp::CanaleDi(int chiave, int canale) {
    auto& c = server_[chiave].Canali[canale];
    if (!c) c = std::make_shared<Canale>();
    return *c;
}

// The lookup for the const queries: unlike CanaleDi it adds nothing, so asking about an unknown
// channel leaves no trace.
const VisoreSnapshotHttp::Canale* VisoreSnapshotHttp::TrovaCanale(int chiave, int canale) const {
    const auto s = server_.constFind(chiave);
    if (s == server_.constEnd()) return nullptr;
    const auto c = s->Canali.constFind(canale);
    return c == s->Canali.constEnd() ? nullptr : c->get();
}

bool VisoreSnapshotHttp::Aperto(int chiave, int canale) const {
    const Canale* c = TrovaCanale(chiave, canale);
    return c && c->Aperto;
}
bool VisoreSnapshotHttp::Flusso(int chiave, int canale) const {
    const Canale* c = TrovaCanale(chiave, canale);
    return c && c->Flusso;
}
QImage VisoreSnapshotHttp::Immagine(int chiave, int canale) const {
    const Canale* c = TrovaCanale(chiave, canale);
    return c ? c->Immagine : QImage();
}
QString VisoreSnapshotHttp::Causa(int chiave, int canale) const {
    const Canale* c = TrovaCanale(chiave, canale);
    return c ? c->Causa : QString();
}

int VisoreSnapshotHttp::Inizializza(const QString& pathDati, int, int) {
    // Scrivi puts the file name directly after this text, so the path has to end with its
    // separator.
    pathDati_ = pathDati;
    return 0;
}

int VisoreSnapshotHttp::DefinisciServer(int chiave, int, const QString& descrizione, const QString& indirizzo,
                                        const QString& userId, const QString& password, int, int) {
    // A negative key carries a server flag of the component; the server is the positive one.
    Server& s = server_[chiave < 0 ? -chiave : chiave];
    // Defining a known server again replaces its address and credentials but keeps its channels; a
    // request already running goes on with the old ones.
    s.Descrizione = descrizione;
    s.Indirizzo = indirizzo;
    s.UserId = userId;
    s.Password = password;
    return 0;
}

int VisoreSnapshotHttp::SalvataggioFrame(int chiave, int canale, bool flag, const QString& file,
                                         int secondi) {
    Canale& c = CanaleDi(chiave, canale);
    // The sign of secondi chooses what is set. Zero or more sets whether to save and the file
    // name; a negative value sets the repetition, so -30 with flag true means a frame every 30
    // seconds. The repeat timer itself is started by ApriCanale.
    if (secondi >= 0) {
        c.Salva = flag;
        c.File = file;
    } else {
        c.AutoSalva = flag;
        c.Secondi = -secondi;
    }
    return 0;
}

int VisoreSnapshotHttp::ImpostaPreset(int chiave, int canale, bool flag, int valore) {
    Canale& c = CanaleDi(chiave, canale);
    // Again the sign chooses: 4 makes preset 4 the channel's own and flag says whether closing
    // goes back to it, while -5 sets a return after 5 minutes. Zero changes nothing.
    if (valore > 0) {
        c.ChiudiPreset = flag;
        c.NumPreset = valore;
    } else if (valore < 0) {
        c.AutoPreset = flag;
        c.Minuti = -valore;
        // Switching the automatic return off also cancels one that is already pending.
        if (!(c.AutoPreset && c.Minuti > 0) && c.Ritorno) c.Ritorno->SetInterval(0);
    }
    return 0;
}

void VisoreSnapshotHttp::RitornoPreset(int chiave, int canale) {
    Canale& c = CanaleDi(chiave, canale);
    // The timer would repeat, so it is stopped first. The Preset call below does not start it
    // again, because it asks for the channel's own preset.
    if (c.Ritorno) c.Ritorno->SetInterval(0);
    if (!c.Aperto || !c.AutoPreset || c.NumPreset <= 0) return;
    Preset(chiave, canale, c.NumPreset);
}

int VisoreSnapshotHttp::ApriCanale(int chiave, int canale, int modo) {
    Canale& c = CanaleDi(chiave, canale);
    // Opening an open channel keeps its picture and its running request; it applies the save
    // settings again and tells the view once more.
    const bool giaAperto = c.Aperto;
    c.Aperto = true;
    ErrorLog::Write(ErrorLog::Gravita::Informazione, 0, 0, 0,
                    QStringLiteral("camera viewer %1: server %2 channel %3 opened (%4)")
                        .arg(numero_)
                        .arg(chiave)
                        .arg(canale)
                        .arg(modo == 2 ? QStringLiteral("automatic") : QStringLiteral("operator")));
    if (!giaAperto) {
        // A decode from before the last closing carries an older number and is ignored. Riprova at
        // 0 lifts any wait left by a refusal, and Da makes the timeout count from this opening.
        ++c.Generazione;
        c.Riprova = 0;
        c.Da = Clock::Monotono();
        c.Immagine = QImage();
        c.Assente = false;
        c.Causa.clear();
    }
    if (c.Salva) {
        // A newly opened channel has no frame yet, so this marks the first one that comes to be
        // written.
        SalvaFrame(chiave, canale);
        if (c.AutoSalva && c.Secondi > 0) {
            if (!c.Ripeti) c.Ripeti = std::make_unique<Timer>();
            c.Ripeti->SetHandler([this, chiave, canale] { SalvaFrame(chiave, canale); });
            c.Ripeti->SetInterval(c.Secondi * 1000);
        }
    }
    if (VistaVisore* v = vistaVisore()) v->CanaleAperto(numero_, chiave, canale);
    if (!c.Aggiorna) {
        c.Aggiorna = std::make_unique<Timer>();
        c.Aggiorna->SetHandler([this, chiave, canale] { AggiornaImmagine(chiave, canale); });
    }
    c.Aggiorna->SetInterval(PeriodoImmagini);
    // Asked at once, without waiting for the first period of the timer.
    AggiornaImmagine(chiave, canale);
    return 0;
}

void VisoreSnapshotHttp::AggiornaImmagine(int chiave, int canale) {
    const auto s = server_.constFind(chiave);
    if (s == server_.constEnd()) {
        Canale& c = CanaleDi(chiave, canale);
        if (c.Aperto) Assente(chiave, canale, c, QStringLiteral("server %1 not defined").arg(chiave));
        return;
    }
    Canale& c = CanaleDi(chiave, canale);
    if (!c.Aperto) return;
    // Da is the time of the last frame, of the opening or of the last time a request was given up.
    // Resetting it below gives the new request a full timeout of its own.
    if (Clock::Monotono() - c.Da >= TimeoutImmagine) {
        // A server that keeps the connection open and sends nothing is given up and asked again.
        if (!c.Assente)
            Assente(chiave, canale, c, QStringLiteral("no frame for %1 s").arg(TimeoutImmagine / 1000));
        Lascia(c.InCorso);
        c.Da = Clock::Monotono();
    }
    // One request at a time for each channel: a slow snapshot is not asked for twice, and a
    // running stream keeps InCorso set, so the ticks pass it by. Riprova holds back a channel
    // whose answer was refused.
    if (!c.InCorso && Clock::Monotono() >= c.Riprova) Richiedi(chiave, canale, c, *s);
}

// Clears the caller's pointer before stopping the request, so a handler comparing InCorso with its
// own request no longer matches. Deletion is deferred because this is often called from one of the
// request's own signals.
void VisoreSnapshotHttp::Lascia(QPointer<RichiestaHttp>& r) {
    if (RichiestaHttp* q = r) {
        r = nullptr;
        q->Interrompi();
        q->deleteLater();
    }
}

// Only prepares the request: the caller connects the signals, calls Avvia and deletes it when it
// finishes. Without a user name no Authorization header is sent.
RichiestaHttp* VisoreSnapshotHttp::Chiedi(const QString& url, const Server& s) {
    const QByteArray autorizzazione =
        s.UserId.isEmpty() ? QByteArray()
                           : "Basic " + (s.UserId + QLatin1Char(':') + s.Password).toUtf8().toBase64();
    auto* r = new RichiestaHttp(QUrl(url), autorizzazione, MaxIntestazioni, TimeoutImmagine, this);
    return r;
}

void VisoreSnapshotHttp::Richiedi(int chiave, int canale, Canale& c, const Server& s) {
    RichiestaHttp* r = Chiedi(UrlSnapshot(s.Indirizzo, canale), s);
    c.InCorso = r;
    c.Flusso = false;
    c.Buffer.clear();
    c.Lettore = LettoreMjpeg();
    // The handlers hold the channel weakly instead of by reference, as they may run after it has
    // gone. Each one also checks that InCorso is still its own request, which drops signals from
    // one that was given up.
    const std::weak_ptr<Canale> debole = server_[chiave].Canali.value(canale);
    connect(r, &RichiestaHttp::Intestazioni, this, [this, r, debole, chiave, canale] {
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        const QByteArray tipo = r->Intestazione("content-type").trimmed();
        const QByteArray confine = ConfineFlusso(tipo);
        c->Flusso = !confine.isEmpty();
        if (c->Flusso) {
            c->Lettore = LettoreMjpeg(confine);
            return;
        }
        // A missing length converts to 0 and passes; the size is then watched as the bytes come
        // in. A missing type passes too, and the decoder decides.
        const QByteArray lunghezza = r->Intestazione("content-length");
        if (!tipo.isEmpty() && !tipo.toLower().startsWith("image/"))
            Rifiuta(chiave, canale, *c, QStringLiteral("the server's answer is not a picture"));
        else if (lunghezza.size() > 9 || lunghezza.toLongLong() > MaxFotogramma)
            Rifiuta(chiave, canale, *c,
                    QStringLiteral("the picture is larger than %1 bytes").arg(MaxFotogramma));
    });
    connect(r, &RichiestaHttp::Dati, this, [this, r, debole, chiave, canale] {
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        if (c->Flusso) {
            c->Lettore.Aggiungi(r->Leggi());
            // A refusal in here stops the request while it is emitting Dati; RichiestaHttp tests
            // for that as soon as the signal returns.
            LeggiFlusso(chiave, canale, *c);
        } else if ((c->Buffer += r->Leggi()).size() > MaxFotogramma)
            Rifiuta(chiave, canale, *c,
                    QStringLiteral("the picture is larger than %1 bytes").arg(MaxFotogramma));
    });
    connect(r, &RichiestaHttp::Finito, this, [this, r, debole, chiave, canale] {
        r->deleteLater();
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        // Cleared first, so the next tick of the timer can ask again.
        c->InCorso = nullptr;
        if (r->RinvioRifiutato()) {
            // Logged once until a frame arrives, as Fotogramma resets the flag; otherwise each
            // retry would write the same line.
            if (!c->RinvioRifiutato)
                Log(QStringLiteral(
                        "server %1 channel %2: redirect to %3 refused, the camera's credentials go "
                        "to its own address only")
                        .arg(chiave)
                        .arg(canale)
                        .arg(r->Url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
            c->RinvioRifiutato = true;
            c->Riprova = Clock::Monotono() + AttesaRiprova;
            Assente(chiave, canale, *c, r->Errore(), false);
            return;
        }
        if (!r->Errore().isEmpty()) {
            // Matched by the wording that RichiestaHttp::Testa gives, so both texts must change
            // together. Such an answer waits for AttesaRiprova, while other errors are tried again
            // at the next tick.
            if (r->Errore().startsWith(QLatin1String("the answer's header is longer")))
                Rifiuta(chiave, canale, *c, r->Errore());
            else
                Assente(chiave, canale, *c, r->Errore());
            return;
        }
        if (c->Flusso) {
            // InCorso is already empty, so the next tick opens the stream again.
            Assente(chiave, canale, *c, QStringLiteral("the server ended the stream"));
            return;
        }
        const QByteArray dati = std::exchange(c->Buffer, QByteArray());
        Decodifica(chiave, canale, *c, dati);
    });
    r->Avvia();
}

// The stream's parts, as the reader gives them: a part that is no picture closes the stream.
void VisoreSnapshotHttp::LeggiFlusso(int chiave, int canale, Canale& c) {
    // One read may complete several parts, so the loop runs until the reader needs more bytes.
    // After Rifiuta it has to stop: the request is gone and the reader has been replaced by an
    // empty one.
    for (;;) {
        QByteArray parte;
        QString causa;
        bool immagine = true;
        const LettoreMjpeg::Esito e = c.Lettore.Prossima(parte, immagine, causa);
        if (e == LettoreMjpeg::Esito::Attesa) return;
        if (e == LettoreMjpeg::Esito::Rifiuto) {
            Rifiuta(chiave, canale, c, causa);
            return;
        }
        if (!immagine) {
            Rifiuta(chiave, canale, c, QStringLiteral("the server's answer is not a picture"));
            return;
        }
        Decodifica(chiave, canale, c, parte);
    }
}

void VisoreSnapshotHttp::Rifiuta(int chiave, int canale, Canale& c, const QString& causa) {
    // Tested before Assente below overwrites the old cause, so the same refusal at each retry is
    // logged once. Assente is then told not to log it a second time.
    if (!c.Assente || c.Causa != causa)
        Log(QStringLiteral("server %1 channel %2: %3; connection closed, asked again in %4 s")
                .arg(chiave)
                .arg(canale)
                .arg(causa)
                .arg(AttesaRiprova / 1000));
    Lascia(c.InCorso);
    c.Buffer.clear();
    // Gives the memory back as well; the buffer may have grown to about MaxFotogramma bytes.
    c.Buffer.squeeze();
    c.Lettore = LettoreMjpeg();
    c.Riprova = Clock::Monotono() + AttesaRiprova;
    Assente(chiave, canale, c, causa, false);
}

// Decoding runs on the viewer's one worker; its result comes back through the event loop. The
// worker reads only the bytes it is given.
void VisoreSnapshotHttp::Decodifica(int chiave, int canale, Canale& c, const QByteArray& dati) {
    // Only the newest waiting picture is kept. If B and C arrive while A is being decoded, C
    // replaces B, so a slow decoder skips frames instead of falling behind.
    if (c.InDecodifica) {
        c.InAttesa = dati;
        return;
    }
    c.InDecodifica = true;
    const quint64 generazione = c.Generazione;
    // Everything is captured by value, since the channel may change or close while the worker
    // runs. The viewer itself is used just to post the result, and its destructor waits for the
    // worker.
    decodifica_->start([this, chiave, canale, generazione, dati] {
        QByteArray copia = dati;
        QBuffer b(&copia);
        b.open(QIODevice::ReadOnly);
        QImageReader lettore(&b);
        QImage immagine;
        QString errore;
        // Taken from the picture's header, before any pixels are decoded. When the format does not
        // tell its size both values are -1, neither limit applies and the read below decides.
        const QSize dimensione = lettore.size();
        if (dimensione.width() > MaxPixel || dimensione.height() > MaxPixel) {
            errore = QStringLiteral("the picture is larger than %1 x %1 pixels").arg(MaxPixel);
        } else if (dimensione.width() > LarghezzaMostrata || dimensione.height() > AltezzaMostrata) {
            // No window shows more: decoded to fit, so a large picture never costs its full size.
            lettore.setScaledSize(dimensione.scaled(LarghezzaMostrata, AltezzaMostrata, Qt::KeepAspectRatio));
        }
        if (errore.isEmpty() && !lettore.read(&immagine))
            errore = QStringLiteral("the server's answer is not a picture");
        QMetaObject::invokeMethod(
            this,
            [this, chiave, canale, generazione, dati, immagine, errore] {
                Decodificato(chiave, canale, generazione, dati, immagine, errore);
            },
            Qt::QueuedConnection);
    });
}

void VisoreSnapshotHttp::Decodificato(int chiave, int canale, quint64 generazione, const QByteArray& dati,
                                      const QImage& immagine, const QString& errore) {
    // Looked up again by key, because the server or channel may have gone while the worker was
    // busy.
    const auto s = server_.find(chiave);
    if (s == server_.end()) return;
    const auto p = s->Canali.value(canale);
    if (!p) return;
    Canale& c = *p;
    // Cleared even for an outdated result, or the channel would never decode again.
    c.InDecodifica = false;
    if (generazione == c.Generazione && c.Aperto) {
        // The prefix has to match the text set in Decodifica.
        if (immagine.isNull() && errore.startsWith(QLatin1String("the picture is larger")))
            Rifiuta(chiave, canale, c, errore); // it would come again as large: asked later
        else if (immagine.isNull())
            Assente(chiave, canale, c, errore);
        else
            Fotogramma(chiave, canale, c, dati, immagine);
    }
    // Chiudi empties InAttesa, so what waits here belongs to the present opening, even if the
    // result just received did not.
    if (!c.InAttesa.isEmpty() && c.Aperto)
        Decodifica(chiave, canale, c, std::exchange(c.InAttesa, QByteArray()));
}

void VisoreSnapshotHttp::Fotogramma(int chiave, int canale, Canale& c, const QByteArray& dati,
                                    const QImage& immagine) {
    c.Immagine = immagine;
    // These are the bytes as the camera sent them, so a saved file has the full size even when the
    // shown picture was scaled down.
    c.Ultimo = dati;
    c.Assente = false;
    c.RinvioRifiutato = false;
    c.Causa.clear();
    // Starts the timeout anew, which keeps a stream alive as long as its frames arrive.
    c.Da = Clock::Monotono();
    if (VistaVisore* v = vistaVisore()) v->Fotogramma(numero_, chiave, canale, c.Immagine, Clock::Now());
    emit NuovaImmagine(chiave, canale);
    // Tested after the signal: if a slot closed the channel, Chiudi has cleared the flag and
    // nothing is written.
    if (c.DaSalvare) {
        c.DaSalvare = false;
        Scrivi(chiave, canale, c);
    }
}

// Drops the picture and the bytes to save in any case, but reports a change only. The same cause
// again is silent; a different cause while already absent goes to the view and the signal, not to
// the log.
void VisoreSnapshotHttp::Assente(int chiave, int canale, Canale& c, const QString& causa, bool registra) {
    c.Immagine = QImage();
    c.Ultimo.clear();
    if (c.Assente && c.Causa == causa) return;
    if (!c.Assente && registra)
        Log(QStringLiteral("server %1 channel %2: no picture (%3)").arg(chiave).arg(canale).arg(causa));
    c.Assente = true;
    c.Causa = causa;
    if (VistaVisore* v = vistaVisore()) v->NessunaImmagine(numero_, chiave, canale, causa);
    emit ImmagineAssente(chiave, canale, causa);
}

int VisoreSnapshotHttp::Preset(int chiave, int canale, int valore) {
    // A negative value asks for recorded video, its amount being the seconds: -30 means 30 s.
    if (valore < 0) {
        // This viewer shows live pictures only, at every alarm that asks for the recorded ones: said
        // once per channel, as news.
        if (Canale& c = CanaleDi(chiave, canale); !std::exchange(c.RegistratoDetto, true))
            ErrorLog::Write(
                ErrorLog::Gravita::Informazione, 0, 0, 0,
                QStringLiteral("camera viewer %1: server %2 channel %3: recorded video of %4 s asked; "
                               "this viewer shows live pictures only")
                    .arg(numero_)
                    .arg(chiave)
                    .arg(canale)
                    .arg(-valore));
        return 0;
    }
    // Moved away from its own preset, an open channel goes back to it after its minutes.
    if (Canale& c = CanaleDi(chiave, canale);
        c.Aperto && c.AutoPreset && c.Minuti > 0 && c.NumPreset > 0 && valore != c.NumPreset) {
        if (!c.Ritorno) {
            c.Ritorno = std::make_unique<Timer>();
            c.Ritorno->SetHandler([this, chiave, canale] { RitornoPreset(chiave, canale); });
        }
        // Each further move starts the wait again; 5 minutes are 300000 ms.
        c.Ritorno->SetInterval(c.Minuti * 60 * 1000);
    }
    const auto s = server_.constFind(chiave);
    const QString url = s == server_.constEnd() ? QString() : UrlPreset(s->Indirizzo, canale, valore);
    // Empty for an unknown server and for one given by a full address; the call still counts as
    // done.
    if (url.isEmpty()) {
        Log(QStringLiteral("server %1 channel %2: preset %3 asked").arg(chiave).arg(canale).arg(valore));
        return 0;
    }
    // Kept apart from InCorso, so the pictures go on meanwhile and closing the channel does not
    // cancel the movement.
    RichiestaHttp* r = Chiedi(url, *s);
    emit PresetInviato(chiave, canale, valore);
    connect(r, &RichiestaHttp::Dati, r, [r] { r->Leggi(); }); // the answer is not kept
    connect(r, &RichiestaHttp::Finito, this, [this, r, chiave, canale, valore] {
        r->deleteLater();
        if (!r->Errore().isEmpty())
            Log(QStringLiteral("server %1 channel %2: preset %3 not taken (%4)")
                    .arg(chiave)
                    .arg(canale)
                    .arg(valore)
                    .arg(r->Errore()));
    });
    r->Avvia();
    return 0;
}

// Returns a channel to rest and may be called on a closed one, since the view and the preset are
// handled only if it was open. The save and preset settings stay for the next opening.
void VisoreSnapshotHttp::Chiudi(int chiave, int canale, Canale& c) {
    const bool aperto = c.Aperto;
    c.Aperto = false;
    c.DaSalvare = false;
    // A decode still running now finds a different number and its picture is discarded.
    ++c.Generazione;
    c.InAttesa.clear();
    if (c.Ripeti) c.Ripeti->SetInterval(0);
    if (c.Ritorno) c.Ritorno->SetInterval(0);
    if (c.Aggiorna) c.Aggiorna->SetInterval(0);
    Lascia(c.InCorso);
    c.Immagine = QImage();
    c.Ultimo.clear();
    c.Buffer.clear();
    c.Buffer.squeeze();
    c.Lettore = LettoreMjpeg();
    if (aperto) {
        if (VistaVisore* v = vistaVisore()) v->CanaleChiuso(numero_, chiave, canale);
        // Sent after Lascia, and as a request of its own, so it still goes out although the
        // channel is closed.
        if (c.ChiudiPreset && c.NumPreset > 0) Preset(chiave, canale, c.NumPreset);
    }
}

int VisoreSnapshotHttp::ChiudiCanale(int chiave, int canale) {
    Chiudi(chiave, canale, CanaleDi(chiave, canale));
    return 0;
}

int VisoreSnapshotHttp::MostraDiagnostica() {
    Log(QStringLiteral("%1 servers defined").arg(server_.size()));
    // The view gets a function to call whenever it wants fresh text. The guarded pointer makes
    // that function return an empty text once the viewer is gone.
    if (VistaVisore* v = vistaVisore())
        v->Diagnostica(numero_, [viva = QPointer<VisoreSnapshotHttp>(this)] {
            return viva ? viva->TestoDiagnostica() : QString();
        });
    return 0;
}

// The address without user or password, the channels with what each shows or why it does not.
QString VisoreSnapshotHttp::TestoDiagnostica() const {
    QStringList righe{
        QStringLiteral("camera viewer %1, servers defined: %2").arg(numero_).arg(server_.size())};
    QList<int> chiavi = server_.keys();
    std::sort(chiavi.begin(), chiavi.end());
    const qint64 ora = Clock::Monotono();
    for (int chiave : chiavi) {
        const Server& s = server_[chiave];
        // The last three texts go in with one arg call, so a percent sign in a description or
        // address is not taken for a marker.
        righe << QStringLiteral("server %1 %2: %3%4")
                     .arg(chiave)
                     .arg(
                         s.Descrizione,
                         QUrl(UrlSnapshot(s.Indirizzo, 0)).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                         s.UserId.isEmpty() ? QString() : QStringLiteral(" (with a user)"));
        QList<int> canali = s.Canali.keys();
        std::sort(canali.begin(), canali.end());
        for (int n : canali) {
            const Canale& c = *s.Canali[n];
            if (!c.Aperto) continue;
            QString stato;
            // With a picture present, Da is the time of that frame: when the timeout resets Da,
            // the picture has already been dropped.
            if (!c.Immagine.isNull())
                stato = QStringLiteral("%1 x %2, last frame %3 ms ago")
                            .arg(c.Immagine.width())
                            .arg(c.Immagine.height())
                            .arg(ora - c.Da);
            else
                stato = QStringLiteral("no picture%1")
                            .arg(c.Causa.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.Causa));
            righe << QStringLiteral("  channel %1 open, %2: %3")
                         .arg(n)
                         .arg(c.Flusso ? QStringLiteral("stream") : QStringLiteral("snapshots"), stato);
        }
    }
    return righe.join(QLatin1Char('\n'));
}

// The operator texts: "302" starts an operator, "303" ends it; the rights in between are the
// station's to check, so the viewer only says who is on shift once the operator is complete.
int VisoreSnapshotHttp::ImpostaOperatore(const QString& codice) {
    // A "303" without a "302" before it tells the view nothing, and other codes are accepted
    // without effect.
    if (codice.startsWith(QLatin1String("302"))) {
        inOperatore_ = true;
    } else if (codice.startsWith(QLatin1String("303")) && inOperatore_) {
        inOperatore_ = false;
        if (VistaVisore* v = vistaVisore()) v->OperatoreCambiato(numero_);
    }
    return 0;
}

int VisoreSnapshotHttp::ChiudiTutto() {
    for (auto s = server_.begin(); s != server_.end(); ++s)
        for (auto c = s->Canali.begin(); c != s->Canali.end(); ++c)
            Chiudi(s.key(), c.key(), **c);
    decodifica_->waitForDone(); // at most one picture: nothing of a closed channel is decoded after
    return 0;
}

void VisoreSnapshotHttp::SalvaFrame(int chiave, int canale) {
    Canale& c = CanaleDi(chiave, canale);
    if (!c.Aperto || c.File.trimmed().isEmpty()) return;
    // Without a current frame the request is remembered as one flag, so several timer ticks during
    // an absence lead to a single write.
    if (c.Ultimo.isEmpty()) {
        c.DaSalvare = true; // the next frame that comes
        return;
    }
    Scrivi(chiave, canale, c);
}

void VisoreSnapshotHttp::Scrivi(int chiave, int canale, const Canale& c) {
    // Only a file of the data folder itself: a name with a folder (absolute, "..", a subfolder)
    // could replace any file the station can write.
    const QString nome = c.File.trimmed();
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome == QLatin1String(".") ||
        nome == QLatin1String("..")) {
        Log(QStringLiteral("server %1 channel %2: frame not written, the file name %3 names a folder")
                .arg(chiave)
                .arg(canale)
                .arg(nome));
        return;
    }
    const QString file = pathDati_ + nome;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure leaves
    // the earlier frame in place. The permissions are narrowed to the owner before the file
    // appears under its name.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(c.Ultimo) < 0 ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !f.commit()) {
        Log(QStringLiteral("server %1 channel %2: frame not written to %3")
                .arg(chiave)
                .arg(canale)
                .arg(file));
        return;
    }
    ++salvati_;
    emit FrameSalvato(file);
}

namespace {

// Indexed directly by viewer number 1 to 3; slot 0 is not filled by ImpostaVisoreTelecamere. A
// null entry means the default viewer is used.
VisoreTelecamere* installati[4] = {};

} // namespace

// An installed viewer goes before the default, and a number outside 1 to 3 means VisorePLUX.
// Defaults are made at first use and not deleted, so references to them last; their destructor
// does not run at exit, which is why the constructor waits for the decoder at aboutToQuit.
VisoreTelecamere& visoreTelecamere(int visore) {
    static VisoreSnapshotHttp* predefiniti[4] = {};
    const int v = visore >= 1 && visore <= 3 ? visore : VisorePLUX;
    if (installati[v]) return *installati[v];
    if (!predefiniti[v]) predefiniti[v] = new VisoreSnapshotHttp(v);
    return *predefiniti[v];
}

void ImpostaVisoreTelecamere(int visore, VisoreTelecamere* v) {
    // Setting null brings the default back. The pointer is not owned, so it must outlive its use
    // here, and a number out of range is ignored rather than mapped to VisorePLUX.
    if (visore >= 1 && visore <= 3) installati[visore] = v;
}

} // namespace platform
