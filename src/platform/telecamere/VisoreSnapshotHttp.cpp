#include "platform/telecamere/VisoreSnapshotHttp.h"

#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/Timer.h"
#include "platform/telecamere/VistaVisore.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>

namespace platform {

namespace {

VistaVisore* vista = nullptr;

// The boundary of a multipart/x-mixed-replace answer, without the leading "--" some servers
// put into the header too; empty when the answer is not a stream.
QByteArray ConfineFlusso(const QByteArray& tipo) {
    if (!tipo.trimmed().toLower().startsWith("multipart/x-mixed-replace")) return {};
    const auto m = QRegularExpression(QStringLiteral("boundary\\s*=\\s*\"?([^\";]+)\"?"),
                                      QRegularExpression::CaseInsensitiveOption)
                       .match(QString::fromLatin1(tipo));
    QByteArray b = m.hasMatch() ? m.captured(1).trimmed().toLatin1() : QByteArray();
    while (b.startsWith("--"))
        b.remove(0, 2);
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
    : QObject(parent), numero_(numero), rete_(new QNetworkAccessManager(this)) {}

VisoreSnapshotHttp::~VisoreSnapshotHttp() {
    for (Server& s : server_)
        for (auto& c : s.Canali)
            if (c->InCorso) {
                QNetworkReply* r = c->InCorso;
                c->InCorso = nullptr;
                r->abort();
            }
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

QString VisoreSnapshotHttp::UrlPreset(const QString& indirizzo, int canale, int preset) {
    const QString a = indirizzo.trimmed();
    if (a.isEmpty() || a.contains(QLatin1String("://"))) return {};
    return QStringLiteral("http://%1/preset?channel=%2&preset=%3").arg(a).arg(canale).arg(preset);
}

VisoreSnapshotHttp::Canale& VisoreSnapshotHttp::CanaleDi(int chiave, int canale) {
    auto& c = server_[chiave].Canali[canale];
    if (!c) c = std::make_shared<Canale>();
    return *c;
}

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
    pathDati_ = pathDati;
    return 0;
}

int VisoreSnapshotHttp::DefinisciServer(int chiave, int, const QString&, const QString& indirizzo,
                                        const QString& userId, const QString& password, int, int) {
    // A negative key carries a server flag of the component; the server is the positive one.
    Server& s = server_[chiave < 0 ? -chiave : chiave];
    s.Indirizzo = indirizzo;
    s.UserId = userId;
    s.Password = password;
    return 0;
}

int VisoreSnapshotHttp::SalvataggioFrame(int chiave, int canale, bool flag, const QString& file,
                                         int secondi) {
    Canale& c = CanaleDi(chiave, canale);
    if (secondi >= 0) {
        c.Salva = flag;
        c.File = file;
    } else {
        c.AutoSalva = flag;
        c.Secondi = -secondi;
    }
    return 0;
}

int VisoreSnapshotHttp::ImpostaPreset(int, int, bool, int) {
    return 0;
}

int VisoreSnapshotHttp::ApriCanale(int chiave, int canale, int modo) {
    Canale& c = CanaleDi(chiave, canale);
    const bool giaAperto = c.Aperto;
    c.Aperto = true;
    ErrorLog::Write(ErrorLog::Gravita::Informazione, 0, 0, 0,
                    QStringLiteral("camera viewer %1: server %2 channel %3 opened (%4)")
                        .arg(numero_)
                        .arg(chiave)
                        .arg(canale)
                        .arg(modo == 2 ? QStringLiteral("automatic") : QStringLiteral("operator")));
    if (!giaAperto) {
        c.Da = Clock::Monotono();
        c.Immagine = QImage();
        c.Assente = false;
        c.Causa.clear();
    }
    if (c.Salva) {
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
    if (Clock::Monotono() - c.Da >= TimeoutImmagine) {
        // A server that keeps the connection open and sends nothing is given up and asked again.
        if (!c.Assente)
            Assente(chiave, canale, c, QStringLiteral("no frame for %1 s").arg(TimeoutImmagine / 1000));
        if (c.InCorso) {
            QNetworkReply* r = c.InCorso;
            c.InCorso = nullptr;
            r->abort();
        }
        c.Da = Clock::Monotono();
    }
    if (!c.InCorso) Richiedi(chiave, canale, c, *s);
}

void VisoreSnapshotHttp::Richiedi(int chiave, int canale, Canale& c, const Server& s) {
    QNetworkRequest richiesta{QUrl(UrlSnapshot(s.Indirizzo, canale))};
    if (!s.UserId.isEmpty())
        richiesta.setRawHeader("Authorization",
                               "Basic " + (s.UserId + QLatin1Char(':') + s.Password).toUtf8().toBase64());
    richiesta.setTransferTimeout(TimeoutImmagine);
    QNetworkReply* r = rete_->get(richiesta);
    c.InCorso = r;
    c.Flusso = false;
    c.Buffer.clear();
    const std::weak_ptr<Canale> debole = server_[chiave].Canali.value(canale);
    connect(r, &QNetworkReply::metaDataChanged, this, [this, r, debole, chiave, canale] {
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        c->Confine = ConfineFlusso(r->header(QNetworkRequest::ContentTypeHeader).toByteArray());
        c->Flusso = !c->Confine.isEmpty();
    });
    connect(r, &QNetworkReply::readyRead, this, [this, r, debole, chiave, canale] {
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        if (c->Flusso) {
            c->Buffer += r->readAll();
            LeggiFlusso(chiave, canale, *c);
        } else if (r->bytesAvailable() > MaxFotogramma) {
            c->InCorso = nullptr;
            r->abort();
            Assente(chiave, canale, *c,
                    QStringLiteral("the picture is larger than %1 bytes").arg(MaxFotogramma));
        }
    });
    connect(r, &QNetworkReply::finished, this, [this, r, debole, chiave, canale] {
        r->deleteLater();
        const auto c = debole.lock();
        if (!c || c->InCorso != r) return;
        c->InCorso = nullptr;
        if (r->error() != QNetworkReply::NoError) {
            Assente(chiave, canale, *c, r->errorString());
            return;
        }
        if (c->Flusso) {
            Assente(chiave, canale, *c, QStringLiteral("the server ended the stream"));
            return;
        }
        Fotogramma(chiave, canale, *c, r->readAll());
    });
}

// The parts of an MJPEG stream: "--boundary", the part's headers, an empty line, the picture
// (Content-Length bytes, or up to the next boundary).
void VisoreSnapshotHttp::LeggiFlusso(int chiave, int canale, Canale& c) {
    const QByteArray confine = "--" + c.Confine;
    for (;;) {
        const qsizetype inizio = c.Buffer.indexOf(confine);
        if (inizio < 0) break;
        const qsizetype intestazioni = c.Buffer.indexOf("\r\n\r\n", inizio + confine.size());
        if (intestazioni < 0) break;
        const qsizetype corpo = intestazioni + 4;
        qsizetype fine = -1, dopo = -1;
        const auto lunghezza = QRegularExpression(QStringLiteral("content-length\\s*:\\s*(\\d{1,9})"),
                                                  QRegularExpression::CaseInsensitiveOption)
                                   .match(QString::fromLatin1(c.Buffer.mid(inizio, corpo - inizio)));
        if (lunghezza.hasMatch()) {
            const qsizetype n = lunghezza.captured(1).toLongLong();
            if (n > MaxFotogramma) {
                c.Buffer.clear();
                Assente(chiave, canale, c,
                        QStringLiteral("a frame is larger than %1 bytes").arg(MaxFotogramma));
                return;
            }
            if (c.Buffer.size() < corpo + n) break;
            fine = dopo = corpo + n;
        } else {
            fine = c.Buffer.indexOf(confine, corpo);
            if (fine < 0) break;
            dopo = fine;
            if (fine >= 2 && c.Buffer.mid(fine - 2, 2) == "\r\n") fine -= 2;
        }
        const QByteArray dati = c.Buffer.mid(corpo, fine - corpo);
        c.Buffer.remove(0, dopo);
        Fotogramma(chiave, canale, c, dati);
        if (!c.Aperto) return;
    }
    if (c.Buffer.size() > MaxFotogramma) {
        c.Buffer.clear();
        Assente(chiave, canale, c, QStringLiteral("a frame is larger than %1 bytes").arg(MaxFotogramma));
    }
}

void VisoreSnapshotHttp::Fotogramma(int chiave, int canale, Canale& c, const QByteArray& dati) {
    QImage immagine = QImage::fromData(dati);
    if (immagine.isNull()) {
        Assente(chiave, canale, c, QStringLiteral("the server's answer is not a picture"));
        return;
    }
    c.Immagine = std::move(immagine);
    c.Ultimo = dati;
    c.Assente = false;
    c.Causa.clear();
    c.Da = Clock::Monotono();
    if (VistaVisore* v = vistaVisore()) v->Fotogramma(numero_, chiave, canale, c.Immagine, Clock::Now());
    emit NuovaImmagine(chiave, canale);
    if (c.DaSalvare) {
        c.DaSalvare = false;
        Scrivi(chiave, canale, c);
    }
}

void VisoreSnapshotHttp::Assente(int chiave, int canale, Canale& c, const QString& causa) {
    c.Immagine = QImage();
    c.Ultimo.clear();
    if (c.Assente && c.Causa == causa) return;
    if (!c.Assente)
        Log(QStringLiteral("server %1 channel %2: no picture (%3)").arg(chiave).arg(canale).arg(causa));
    c.Assente = true;
    c.Causa = causa;
    if (VistaVisore* v = vistaVisore()) v->NessunaImmagine(numero_, chiave, canale, causa);
    emit ImmagineAssente(chiave, canale, causa);
}

int VisoreSnapshotHttp::Preset(int chiave, int canale, int valore) {
    if (valore < 0) {
        Log(QStringLiteral("server %1 channel %2: recorded video of %3 s asked")
                .arg(chiave)
                .arg(canale)
                .arg(-valore));
        return 0;
    }
    const auto s = server_.constFind(chiave);
    const QString url = s == server_.constEnd() ? QString() : UrlPreset(s->Indirizzo, canale, valore);
    if (url.isEmpty()) {
        Log(QStringLiteral("server %1 channel %2: preset %3 asked").arg(chiave).arg(canale).arg(valore));
        return 0;
    }
    QNetworkRequest richiesta{QUrl(url)};
    if (!s->UserId.isEmpty())
        richiesta.setRawHeader("Authorization",
                               "Basic " + (s->UserId + QLatin1Char(':') + s->Password).toUtf8().toBase64());
    richiesta.setTransferTimeout(TimeoutImmagine);
    QNetworkReply* r = rete_->get(richiesta);
    connect(r, &QNetworkReply::finished, this, [this, r, chiave, canale, valore] {
        r->deleteLater();
        if (r->error() != QNetworkReply::NoError)
            Log(QStringLiteral("server %1 channel %2: preset %3 not taken (%4)")
                    .arg(chiave)
                    .arg(canale)
                    .arg(valore)
                    .arg(r->errorString()));
    });
    return 0;
}

void VisoreSnapshotHttp::Chiudi(int chiave, int canale, Canale& c) {
    const bool aperto = c.Aperto;
    c.Aperto = false;
    c.DaSalvare = false;
    if (c.Ripeti) c.Ripeti->SetInterval(0);
    if (c.Aggiorna) c.Aggiorna->SetInterval(0);
    if (c.InCorso) {
        QNetworkReply* r = c.InCorso;
        c.InCorso = nullptr;
        r->abort();
    }
    c.Immagine = QImage();
    c.Ultimo.clear();
    c.Buffer.clear();
    if (aperto)
        if (VistaVisore* v = vistaVisore()) v->CanaleChiuso(numero_, chiave, canale);
}

int VisoreSnapshotHttp::ChiudiCanale(int chiave, int canale) {
    Chiudi(chiave, canale, CanaleDi(chiave, canale));
    return 0;
}

int VisoreSnapshotHttp::MostraDiagnostica() {
    Log(QStringLiteral("%1 servers defined").arg(server_.size()));
    return 0;
}

// The operator texts: "302" starts an operator, "303" ends it; the rights in between are the
// station's to check, so the viewer only says who is on shift once the operator is complete.
int VisoreSnapshotHttp::ImpostaOperatore(const QString& codice) {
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
    return 0;
}

void VisoreSnapshotHttp::SalvaFrame(int chiave, int canale) {
    Canale& c = CanaleDi(chiave, canale);
    if (!c.Aperto || c.File.trimmed().isEmpty()) return;
    if (c.Ultimo.isEmpty()) {
        c.DaSalvare = true; // the next frame that comes
        return;
    }
    Scrivi(chiave, canale, c);
}

void VisoreSnapshotHttp::Scrivi(int chiave, int canale, const Canale& c) {
    const QString file = QFileInfo(c.File).isAbsolute() ? c.File : pathDati_ + c.File;
    QDir().mkpath(QFileInfo(file).absolutePath());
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

VisoreTelecamere* installati[4] = {};

} // namespace

VisoreTelecamere& visoreTelecamere(int visore) {
    static VisoreSnapshotHttp* predefiniti[4] = {};
    const int v = visore >= 1 && visore <= 3 ? visore : VisorePLUX;
    if (installati[v]) return *installati[v];
    if (!predefiniti[v]) predefiniti[v] = new VisoreSnapshotHttp(v);
    return *predefiniti[v];
}

void ImpostaVisoreTelecamere(int visore, VisoreTelecamere* v) {
    if (visore >= 1 && visore <= 3) installati[visore] = v;
}

} // namespace platform
