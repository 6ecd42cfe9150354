#include "platform/telecamere/VisoreSnapshotHttp.h"

#include "platform/ErrorLog.h"
#include "platform/Timer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace platform {

VisoreSnapshotHttp::VisoreSnapshotHttp(int numero, QObject* parent)
    : QObject(parent), numero_(numero), rete_(new QNetworkAccessManager(this)) {}

VisoreSnapshotHttp::~VisoreSnapshotHttp() = default;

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

VisoreSnapshotHttp::Canale& VisoreSnapshotHttp::CanaleDi(int chiave, int canale) {
    auto& c = server_[chiave].Canali[canale];
    if (!c) c = std::make_shared<Canale>();
    return *c;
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
    c.Aperto = true;
    Log(QStringLiteral("server %1 channel %2 opened (%3)")
            .arg(chiave)
            .arg(canale)
            .arg(modo == 2 ? QStringLiteral("automatic") : QStringLiteral("operator")));
    if (c.Salva) {
        SalvaFrame(chiave, canale);
        if (c.AutoSalva && c.Secondi > 0) {
            if (!c.Ripeti) c.Ripeti = std::make_unique<Timer>();
            c.Ripeti->SetHandler([this, chiave, canale] { SalvaFrame(chiave, canale); });
            c.Ripeti->SetInterval(c.Secondi * 1000);
        }
    }
    return 0;
}

int VisoreSnapshotHttp::Preset(int chiave, int canale, int valore) {
    Log(valore >= 0
            ? QStringLiteral("server %1 channel %2: preset %3 asked").arg(chiave).arg(canale).arg(valore)
            : QStringLiteral("server %1 channel %2: recorded video of %3 s asked")
                  .arg(chiave)
                  .arg(canale)
                  .arg(-valore));
    return 0;
}

int VisoreSnapshotHttp::ChiudiCanale(int chiave, int canale) {
    Canale& c = CanaleDi(chiave, canale);
    c.Aperto = false;
    if (c.Ripeti) c.Ripeti->SetInterval(0);
    return 0;
}

int VisoreSnapshotHttp::MostraDiagnostica() {
    Log(QStringLiteral("%1 servers defined").arg(server_.size()));
    return 0;
}

int VisoreSnapshotHttp::ImpostaOperatore(const QString&) {
    return 0;
}

int VisoreSnapshotHttp::ChiudiTutto() {
    for (Server& s : server_)
        for (auto& c : s.Canali) {
            c->Aperto = false;
            if (c->Ripeti) c->Ripeti->SetInterval(0);
        }
    return 0;
}

void VisoreSnapshotHttp::SalvaFrame(int chiave, int canale) {
    const auto s = server_.constFind(chiave);
    if (s == server_.constEnd()) return;
    const Canale& c = CanaleDi(chiave, canale);
    if (c.File.trimmed().isEmpty()) return;
    const QString file = QFileInfo(c.File).isAbsolute() ? c.File : pathDati_ + c.File;
    QNetworkRequest richiesta{QUrl(UrlSnapshot(s->Indirizzo, canale))};
    if (!s->UserId.isEmpty())
        richiesta.setRawHeader("Authorization",
                               "Basic " + (s->UserId + QLatin1Char(':') + s->Password).toUtf8().toBase64());
    richiesta.setTransferTimeout(10000);
    QNetworkReply* r = rete_->get(richiesta);
    connect(r, &QNetworkReply::finished, this, [this, r, file, chiave, canale] {
        r->deleteLater();
        if (r->error() != QNetworkReply::NoError) {
            Log(QStringLiteral("server %1 channel %2: no frame (%3)")
                    .arg(chiave)
                    .arg(canale)
                    .arg(r->errorString()));
            return;
        }
        QDir().mkpath(QFileInfo(file).absolutePath());
        QSaveFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(r->readAll()) < 0 ||
            !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !f.commit()) {
            Log(QStringLiteral("server %1 channel %2: frame not written to %3")
                    .arg(chiave)
                    .arg(canale)
                    .arg(file));
            return;
        }
        ++salvati_;
        emit FrameSalvato(file);
    });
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
