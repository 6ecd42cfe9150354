/*
 * Keeps one window per open camera channel, filed under a key packed from viewer, server key and
 * channel. The viewer component drives it through the installed view: CanaleAperto makes or shows
 * the window, Fotogramma and NessunaImmagine fill it, CanaleChiuso drops it. A close can start
 * from the operator or from the component, and the chiudendo flag keeps the first from being
 * reported back to the second. Images for a channel without a window are ignored.
 */
#include "actuators/finestre/FinestreVisori.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "events/finestre/MostraDiscreta.h"
#include "operators/GlobaliOperatori.h"
#include "platform/finestre/FrmDiagnostica.h"
#include "platform/finestre/FrmVisoreTelecamera.h"
#include "platform/telecamere/VisoreTelecamere.h"

#include <QGuiApplication>
#include <QScreen>

namespace actuators {

namespace {

FinestreVisori* installate = nullptr;

class FinestraCanale : public platform::FrmVisoreTelecamera {
public:
    FinestraCanale(int visore, int chiave, int canale) : visore_(visore), chiave_(chiave), canale_(canale) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    bool chiudendo = false; // the component closed the channel

protected:
    // The operator's close is the channel's: the viewer stops fetching it.
    void closeEvent(QCloseEvent* e) override {
        if (!chiudendo) {
            // Set before the call, so a CanaleChiuso arriving while the component closes the
            // channel does not lead to a second ChiudiCanale.
            chiudendo = true;
            platform::visoreTelecamere(visore_).ChiudiCanale(chiave_, canale_);
        }
        platform::FrmVisoreTelecamera::closeEvent(e);
    }

private:
    int visore_, chiave_, canale_;
};

} // namespace

// The first camera with that key gives the label, followed by the description if the channel has a
// record. With no such camera the numbers stand in: key 201, channel 3 gives "01-03".
QString DidascaliaCanale(int chiave, int canale) {
    for (int i = 1; i <= NumCamere; ++i) {
        if (ChiaveCamera(i) != chiave) continue;
        const RecordVideoCamera* v = CanaleCamera(i, canale);
        return EtichettaCanale(i, canale) + (v ? QLatin1Char(' ') + v->Descrizione : QString());
    }
    return QStringLiteral("%1-%2")
        .arg(chiave % 100, 2, 10, QLatin1Char('0'))
        .arg(canale, 2, 10, QLatin1Char('0'));
}

FinestreVisori::~FinestreVisori() {
    for (const auto& f : std::as_const(finestre_))
        if (f) {
            // The cast holds because CanaleAperto stores nothing but FinestraCanale objects in the
            // map.
            static_cast<FinestraCanale*>(f.data())->chiudendo = true;
            delete f.data();
        }
}

platform::FrmVisoreTelecamera* FinestreVisori::Finestra(int visore, int chiave, int canale) const {
    return finestre_.value(Chiave(visore, chiave, canale));
}

// Cascades from the top right, 32 pixels down per window already open, then one step left when the
// column is full. In a 1024x768 area at 0,0 a 320x240 window has 17 rows: the first goes to 704,0
// and the eighteenth to 672,0. The left edge is the limit.
void FinestreVisori::Posiziona(platform::FrmVisoreTelecamera* f) const {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize s = f->size().boundedTo(area.size());
    f->resize(s);
    int aperte = 0;
    // Windows already destroyed leave null pointers in the map, and f itself is there too; neither
    // counts.
    for (const auto& g : finestre_)
        if (g && g != f) ++aperte;
    const int passo = 32, righe = std::max(1, (area.height() - s.height()) / passo + 1);
    const int x = area.right() + 1 - s.width() - (aperte / righe) * passo;
    const int y = area.top() + (aperte % righe) * passo;
    f->move(std::max(area.left(), x), y);
}

void FinestreVisori::CanaleAperto(int visore, int chiave, int canale) {
    // The entry is null for a new channel and also after the operator's close has destroyed the
    // window; both cases build a new one.
    QPointer<platform::FrmVisoreTelecamera>& f = finestre_[Chiave(visore, chiave, canale)];
    if (!f) {
        f = new FinestraCanale(visore, chiave, canale);
        f->ImpostaDidascalia(DidascaliaCanale(chiave, canale));
        f->ImpostaOperatore(operatore_.value(visore));
        Posiziona(f);
    }
    events::MostraDiscreta(f);
}

void FinestreVisori::Fotogramma(int visore, int chiave, int canale, const QImage& immagine,
                                const QDateTime& ora) {
    if (platform::FrmVisoreTelecamera* f = Finestra(visore, chiave, canale)) f->MostraImmagine(immagine, ora);
}

void FinestreVisori::NessunaImmagine(int visore, int chiave, int canale, const QString& causa) {
    if (platform::FrmVisoreTelecamera* f = Finestra(visore, chiave, canale)) f->MostraNessunaImmagine(causa);
}

void FinestreVisori::CanaleChiuso(int visore, int chiave, int canale) {
    // Taken out of the map first, so later images for this channel find no window. The flag then
    // makes closeEvent skip ChiudiCanale, as the component already knows.
    const QPointer<platform::FrmVisoreTelecamera> f = finestre_.take(Chiave(visore, chiave, canale));
    if (!f) return;
    static_cast<FinestraCanale*>(f.data())->chiudendo = true;
    f->close();
}

// The components have just been given the operator on shift: his name goes on their windows.
void FinestreVisori::OperatoreCambiato(int visore) {
    const operators::RecordOperatore& op = operators::OperatoreCorrente;
    const QString nome = op.NomeCompleto.trimmed().isEmpty() ? op.CodOperatore : op.NomeCompleto.trimmed();
    // Remembered even with no window open, because CanaleAperto puts it on windows made later.
    operatore_[visore] = nome;
    // Shifting the key right by 40 bits gives back the viewer number, as long as the server key
    // plus 2^20 fits in 24 bits.
    for (auto i = finestre_.cbegin(); i != finestre_.cend(); ++i)
        if (i.value() && (i.key() >> 40) == visore) i.value()->ImpostaOperatore(nome);
}

// Titled after the component, as the debug menu names it.
void FinestreVisori::Diagnostica(int visore, std::function<QString()> testo) {
    static const char* const nomi[] = {"", "KVR", "NewKVR", "PLUX"};
    platform::FrmDiagnostica::Mostra(
        QString::fromLatin1(visore >= 1 && visore <= 3 ? nomi[visore] : "camera"), std::move(testo));
}

void InstallaVisoriTelecamere() {
    // A repeated call keeps the existing object and its windows, and only sets the view again.
    if (!installate) installate = new FinestreVisori;
    platform::ImpostaVistaVisore(installate);
}

void TogliVisoriTelecamere() {
    // The view is cleared before the delete so that it never points to a destroyed object; a view
    // set by someone else stays.
    if (platform::vistaVisore() == installate) platform::ImpostaVistaVisore(nullptr);
    delete installate;
    installate = nullptr;
}

} // namespace actuators
