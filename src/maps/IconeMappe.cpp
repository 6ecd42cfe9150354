/*
 * Keeps the icons of the maps: three sets of records with file name and description, and a store
 * of the pixmaps made from them. Icons() makes the store on first use with built-in drawings;
 * LoadIcone then resets each set to those and lays over them the files named in the icone table of
 * cfgico.mdb. PixmapIcona turns the references made by IconaItem and LampeggiaIcone into pictures
 * from that store. Edited sets go through LeggiIconeDaForm into records and pictures, and
 * saveicone writes the records back. The store holds QPixmaps, so a Qt GUI application must exist
 * before the first use.
 */
#include "maps/IconeMappe.h"

#include "maps/IconeItem.h"

#include "core/GlobaliCore.h"
#include "core/Lingua.h"
#include "core/Utilita.h"
#include "platform/DisegniSvg.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QBitmap>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace maps {

using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

// The sizes are MaxIdIcone + 1 for each type and must change together with it, as the loops run up
// to and including that index: 14, 62 and 1.
std::array<RecordIcona, 15> IconeStato;
std::array<RecordIcona, 63> IconeSensori;
std::array<RecordIcona, 2> IconeRelay;

namespace {

constexpr int LatoIncorporate = 32;
const QString NomeDb = QStringLiteral("cfgico.mdb");

// The drawings of the state slots 0..14 (data/icone), by slot: each says its state by a sign and
// the colour an operator expects (red alarm, yellow fault, green disarmed ...).
const char* const DisegniStato[15] = {
    "stato-00-allarme.svg",
    "stato-01-guasto.svg",
    "stato-02-manomissione.svg",
    "stato-03-non-in-linea.svg",
    "stato-04-esclusione.svg",
    "stato-05-inserito.svg",
    "stato-06-linea-interrotta.svg",
    "stato-07-disinserito.svg",
    "stato-08-tacitato.svg",
    "stato-09-zona-aperta.svg",
    "stato-10-uscite-attive.svg",
    "stato-11-segnalazione.svg",
    "stato-12-mappe.svg",
    "stato-13-tutte-le-periferiche.svg",
    "stato-14-altri-eventi.svg",
};

// The drawings of a camera (built-in picture 17) and of a command (28, tape and shell commands).
const char* const DisegnoTelecameraSvg = "telecamera.svg";
const char* const DisegnoComandoSvg = "comando.svg";
const char* const DisegnoMacroSvg = "macro.svg";

// The state slot whose drawing built-in picture n (0..14) is: the pictures 11, 13 and 14 are the
// drawings of the slots that show them.
int SlotDellaIncorporata(int n) {
    // The inverse of IncorporataDelSlot: state slot 11 shows picture 14, and picture 14 is drawn
    // from DisegniStato[11]. A change in one mapping needs the matching change in the other, or a
    // state shows another state's sign.
    return n == 11 ? 13 : n == 13 ? 14 : n == 14 ? 11 : n;
}

QPixmap Lampada(bool accesa) {
    QPixmap p(LatoIncorporate, LatoIncorporate);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor c = accesa ? QColor(250, 210, 30) : QColor(150, 150, 150);
    g.setBrush(c);
    g.setPen(QPen(c.darker(170), 1.5));
    g.drawEllipse(QRectF(6, 2, 20, 20));
    g.setBrush(QColor(90, 90, 90));
    g.drawRect(QRectF(11, 22, 10, 7));
    return p;
}

// The picture of a slot without a file: a plain detector, so an element placed on a map is seen.
QPixmap Vuota() {
    QPixmap p(LatoIncorporate, LatoIncorporate);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(235, 235, 235));
    g.setPen(QPen(QColor(110, 110, 110), 2));
    // A margin of 3 pixels keeps the 2-pixel outline inside the picture: 32 - 6 leaves a circle of
    // 26.
    g.drawEllipse(QRectF(3, 3, LatoIncorporate - 6.0, LatoIncorporate - 6.0));
    g.setBrush(QColor(110, 110, 110));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(LatoIncorporate / 2.0 - 4, LatoIncorporate / 2.0 - 4, 8, 8));
    return p;
}

QPixmap Disegno(const char* nome) {
    return platform::PixmapDisegno(QString::fromLatin1(nome), LatoIncorporate);
}

// The built-in pictures have a see-through background on every map; Img(0..29): 0..14 the states, 15/16 relay
// on/off, 17 camera, 20 an element, 22 and 25..27 panels, 23/24 inputs and lines, 28 a command, 29 a macro;
// the others a plain element.
QPixmap DisegnaIncorporata(int n) {
    if (n >= 0 && n <= 14) return Disegno(DisegniStato[SlotDellaIncorporata(n)]);
    switch (n) {
    case 15:
        return Lampada(true);
    case 16:
        return Lampada(false);
    case 17:
        return Disegno(DisegnoTelecameraSvg);
    case 22:
    case 25:
    case 26:
    case 27:
        return Disegno("centrale.svg");
    case 23:
        return Disegno("ingresso.svg");
    case 24:
        return Disegno("linea.svg");
    case 28:
        return Disegno(DisegnoComandoSvg);
    case 29:
        return Disegno(DisegnoMacroSvg);
    default:
        return Disegno("elemento.svg");
    }
}

// Must not call Icons(), as the store does not exist yet. The slot pictures stay null here and are
// filled by CreaSlotIcone.
StoreIcone NuovoStore() {
    StoreIcone s;
    for (int n = 0; n < NumImmaginiIncorporate; ++n) {
        s.Img[size_t(n)] = DisegnaIncorporata(n);
        s.TImg[size_t(n)] = PixmapTrasparente(s.Img[size_t(n)]);
    }
    s.Default = Vuota();
    return s;
}

// Made by Icons() and deleted by ResetIconeMappe; references and slot pointers taken before a
// reset are invalid after it.
StoreIcone* store = nullptr;

// The slot's run-time pictures; nullptr outside the set.
QPixmap* Normale(int tipo, int slot) {
    // An unknown type has MaxIdIcone 0, so slot 0 passes this test; the null at the end turns it
    // away.
    if (slot < 0 || slot > MaxIdIcone(tipo)) return nullptr;
    StoreIcone& s = Icons();
    if (tipo == TipoIconeStato) return &s.iGenerale[size_t(slot)];
    if (tipo == TipoIconeSensori) return &s.iSensori[size_t(slot)];
    if (tipo == TipoIconeRelay) return &s.iRelay[size_t(slot)];
    return nullptr;
}

QPixmap* Trasparente(int tipo, int slot) {
    // Only the state set has see-through copies; null tells callers to leave it at the normal
    // picture.
    if (tipo != TipoIconeStato || slot < 0 || slot > MaxIdIcone(tipo)) return nullptr;
    return &Icons().iTGenerale[size_t(slot)];
}

// The built-in picture a slot shows without a file: -1 the Default picture.
int IncorporataDelSlot(int tipo, int slot) {
    if (tipo == TipoIconeStato) {
        switch (slot) {
        case 11:
            return 14;
        case 13:
            return 11;
        case 14:
            return 13;
        default:
            return slot;
        }
    }
    if (tipo == TipoIconeRelay) return slot == 0 ? 15 : 16;
    return -1;
}

// One set from the rows of `icone`; what fails in reading its rows is reported here.
void LoadIcons(Recordset& rs, bool righe, int tipo) {
    platform::PrimoErrore errore;
    const int alto = MaxIdIcone(tipo);
    RecordIcona* set = SetIcone(tipo);
    // clearicons leaves the plain Default in the slots, so the built-in pictures are put in after
    // it, and slots without a row keep them.
    clearicons(tipo);
    for (int slot = 0; slot <= alto; ++slot)
        loaddefaulticona(tipo, slot);
    if (!righe) return;
    const QString criterio = QStringLiteral("tipo=?");
    for (bool trovato = rs.FindFirst(criterio, {tipo}); trovato; trovato = rs.FindNext(criterio, {tipo})) {
        const QVariant id = rs.Field(QStringLiteral("idIcone"));
        // A null id counts as slot 0; ids outside the set are passed over.
        const int slot = id.isNull() ? 0 : id.toInt();
        if (slot < 0 || slot > alto) continue;
        const QVariant file = rs.Field(QStringLiteral("FileIcone"));
        if (file.isNull()) {
            loaddefaulticona(tipo, slot);
        } else {
            set[slot].FileIcone = file.toString().trimmed();
            CaricaFileIcona(tipo, slot);
        }
        const QVariant descrizione = rs.Field(QStringLiteral("Descrizione"));
        if (!descrizione.isNull()) set[slot].Descrizione = descrizione.toString().trimmed();
    }
    // A search that returns false does not tell a missing row from a failed read, so the error is
    // asked for after the loop.
    if (rs.LastError()) errore.Nota(rs.LastError());
    errore.Riporta(QStringLiteral("errore LoadIcons"));
}

QString TreSpazi(const QString& s) {
    // An empty text is stored as three spaces; LoadIcons trims them away, so it comes back empty.
    return s.isEmpty() ? QStringLiteral("   ") : s;
}

// Every slot of the set into its row of `icone` (the first row found for it, else a new one);
// what fails in writing them is reported here.
void SaveIcons(Recordset& rs, int tipo, const RecordIcona* set) {
    platform::PrimoErrore errore;
    const QString criterio = QStringLiteral("tipo=? AND idicone=?");
    for (int slot = 0; slot <= MaxIdIcone(tipo); ++slot) {
        // At Eof the search is skipped and the slot becomes a new row.
        const bool trovato = !rs.Eof() && rs.FindFirst(criterio, {tipo, slot});
        if (trovato ? !rs.Edit() : !rs.AddNew()) {
            errore.Nota(rs.LastError());
            continue;
        }
        const bool ok = rs.SetField(QStringLiteral("tipo"), tipo) &&
                        rs.SetField(QStringLiteral("idIcone"), slot) &&
                        rs.SetField(QStringLiteral("FileIcone"), TreSpazi(set[slot].FileIcone)) &&
                        rs.SetField(QStringLiteral("Descrizione"), TreSpazi(set[slot].Descrizione));
        if (!ok) {
            errore.Nota(rs.LastError());
            // Drops the half-filled row, so the next slot can start its own edit.
            rs.CancelUpdate();
            continue;
        }
        if (!core::UpdateRecordset(rs)) errore.Nota(rs.LastError());
    }
    errore.Riporta(QStringLiteral("errore SaveIcons"));
}

} // namespace

// The highest slot number, not the count, so loops run up to and including it. The 0 for an
// unknown type does not mark it as unknown; the null from SetIcone does.
int MaxIdIcone(int tipo) {
    switch (tipo) {
    case TipoIconeSensori:
        return 62;
    case TipoIconeStato:
        return 14;
    case TipoIconeRelay:
        return 1;
    default:
        return 0;
    }
}

RecordIcona* SetIcone(int tipo) {
    switch (tipo) {
    case TipoIconeSensori:
        return IconeSensori.data();
    case TipoIconeStato:
        return IconeStato.data();
    case TipoIconeRelay:
        return IconeRelay.data();
    default:
        return nullptr;
    }
}

StoreIcone& Icons() {
    if (!store) {
        // The pointer is set before CreaSlotIcone runs, because loaddefaulticona calls Icons()
        // again; with store still null that call would recurse without end.
        store = new StoreIcone(NuovoStore());
        CreaSlotIcone();
    }
    return *store;
}

QPixmap PixmapTrasparente(const QPixmap& p) {
    if (p.isNull()) return p;
    QPixmap t = p;
    // Only pure white turns see-through: a pixel of 254, 254, 254 stays opaque. White areas inside
    // the picture go as well as the background.
    t.setMask(p.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return t;
}

// Each slot starts with its built-in picture, so a window drawn before the sets load shows them.
void CreaSlotIcone() {
    for (const int tipo : {TipoIconeRelay, TipoIconeSensori, TipoIconeStato})
        for (int slot = 0; slot <= MaxIdIcone(tipo); ++slot)
            loaddefaulticona(tipo, slot);
}

void clearicons(int tipo) {
    RecordIcona* set = SetIcone(tipo);
    if (!set) return;
    for (int slot = 0; slot <= MaxIdIcone(tipo); ++slot) {
        set[slot] = RecordIcona{};
        if (QPixmap* n = Normale(tipo, slot)) *n = Icons().Default;
        if (QPixmap* t = Trasparente(tipo, slot)) *t = PixmapTrasparente(Icons().Default);
    }
}

// Only the pictures change; the record keeps its file name and description.
void loaddefaulticona(int tipo, int slot) {
    QPixmap* n = Normale(tipo, slot);
    if (!n) return;
    const int k = IncorporataDelSlot(tipo, slot);
    const StoreIcone& s = Icons();
    *n = k < 0 ? s.Default : s.Img[size_t(k)];
    if (QPixmap* t = Trasparente(tipo, slot)) *t = k < 0 ? PixmapTrasparente(s.Default) : s.TImg[size_t(k)];
}

// Three outcomes besides a good load: no name gives the built-in picture; a name for which
// GetPathImmagine returns no path gives null pixmaps and keeps the name; a file that does not load
// is logged, loses its name and gives the built-in picture. After that last case a save writes the
// slot without a file.
void CaricaFileIcona(int tipo, int slot) {
    RecordIcona* set = SetIcone(tipo);
    QPixmap* n = Normale(tipo, slot);
    if (!set || !n) return;
    RecordIcona& r = set[slot];
    if (r.FileIcone.isEmpty()) {
        loaddefaulticona(tipo, slot);
        return;
    }
    const QString percorso = core::GetPathImmagine(r.FileIcone);
    if (percorso.isEmpty()) {
        *n = QPixmap();
        if (QPixmap* t = Trasparente(tipo, slot)) *t = QPixmap();
        return;
    }
    QPixmap p;
    if (!p.load(percorso)) {
        core::LogErrore(0, QStringLiteral("File icon not found:") + r.FileIcone);
        r.FileIcone.clear();
        loaddefaulticona(tipo, slot);
        return;
    }
    *n = p;
    if (QPixmap* t = Trasparente(tipo, slot)) *t = PixmapTrasparente(p);
}

// Takes the drawing directly by slot, not by built-in picture number, and is not affected by a
// file set for the slot.
QPixmap DisegnoStato(int slot, int lato) {
    if (slot < 0 || slot > MaxIdIcone(TipoIconeStato)) return QPixmap();
    return platform::PixmapDisegno(QString::fromLatin1(DisegniStato[slot]), lato);
}

QPixmap DisegnoTelecamera(int lato) {
    return platform::PixmapDisegno(QString::fromLatin1(DisegnoTelecameraSvg), lato);
}

QPixmap DisegnoComando(int lato) {
    return platform::PixmapDisegno(QString::fromLatin1(DisegnoComandoSvg), lato);
}

QPixmap DisegnoMacro(int lato) {
    return platform::PixmapDisegno(QString::fromLatin1(DisegnoMacroSvg), lato);
}

QImage ImmagineSensore(int tipo) {
    return IconaSlot(TipoIconeSensori, tipo).toImage();
}

QImage ImmagineDefault() {
    return Icons().Default.toImage();
}

// Follows the outcomes of CaricaFileIcona without touching a slot, but with the plain Default
// where that takes the built-in picture.
QImage ImmagineDaFile(const QString& fileIcone) {
    if (fileIcone.isEmpty()) return ImmagineDefault();
    const QString percorso = core::GetPathImmagine(fileIcone);
    if (percorso.isEmpty()) return QImage();
    const QImage img(percorso);
    return img.isNull() ? ImmagineDefault() : img;
}

QPixmap IconaSlot(int tipo, int slot, bool trasparente) {
    if (trasparente)
        if (QPixmap* t = Trasparente(tipo, slot)) return *t;
    QPixmap* n = Normale(tipo, slot);
    return n ? *n : QPixmap();
}

QPixmap PixmapIcona(const RifIcona& r) {
    const StoreIcone& s = Icons();
    auto da = [&r](const auto& a) {
        // An index outside the chosen set gives a null pixmap.
        return r.Indice >= 0 && r.Indice < int(a.size()) ? a[size_t(r.Indice)] : QPixmap();
    };
    switch (r.Insieme) {
    case InsiemeIcone::Generale:
        return da(s.iGenerale);
    case InsiemeIcone::TGenerale:
        return da(s.iTGenerale);
    case InsiemeIcone::Sensori:
        return da(s.iSensori);
    case InsiemeIcone::Relay:
        return da(s.iRelay);
    case InsiemeIcone::Img:
        return da(s.Img);
    case InsiemeIcone::TImg:
        return da(s.TImg);
    case InsiemeIcone::ImmaginiPrincipale:
        // the panel families' pictures: 32 the maker's panels, 15 slot-based, 29 the others
        switch (r.Indice) {
        case 32:
            return s.Img[25];
        case 15:
            return s.Img[27];
        case 29:
            return s.Img[26];
        default:
            return s.Img[22];
        }
    case InsiemeIcone::Nessuno:
        break;
    }
    return QPixmap();
}

void LoadIcone() {
    platform::PrimoErrore errore;
    Database db = Database::Open(platform::dao::ResolveFileName(core::PathDati + NomeDb), true);
    errore.Nota(db.LastError());
    Recordset rs;
    bool righe = false;
    if (db.IsOpen()) {
        rs = db.OpenRecordset(QStringLiteral("icone"), RecordsetType::Snapshot);
        errore.Nota(rs.LastError());
        // Stays false when the database or the table does not open, so LoadIcons does not search a
        // closed recordset.
        righe = rs.IsOpen() && !rs.Eof();
    }
    // every set is put to its defaults whether or not the table answers
    for (const int tipo : {TipoIconeRelay, TipoIconeSensori, TipoIconeStato})
        LoadIcons(rs, righe, tipo);
    rs.Close();
    db.Close();
    // Covers the errors of opening; those of reading rows are reported by LoadIcons for each set.
    errore.Riporta(QStringLiteral("errore LoadIcone"));
}

void LeggiIconeDaForm(int tipo, const QStringList& file, const QStringList& descrizioni) {
    RecordIcona* set = SetIcone(tipo);
    if (!set) return;
    for (int slot = 0; slot <= MaxIdIcone(tipo); ++slot) {
        // Lists shorter than the set leave the remaining slots' texts as they are; their pictures
        // are loaded again all the same. File names are trimmed, descriptions taken as given.
        if (slot < file.size()) set[slot].FileIcone = file[slot].trimmed();
        if (slot < descrizioni.size()) set[slot].Descrizione = descrizioni[slot];
        CaricaFileIcona(tipo, slot);
    }
}

void saveicone(int tipo) {
    RecordIcona* set = SetIcone(tipo);
    if (!set) return;
    platform::PrimoErrore errore;
    Database db = Database::Open(platform::dao::ResolveFileName(core::PathDati + NomeDb));
    errore.Nota(db.LastError());
    if (db.IsOpen()) {
        Recordset rs = db.OpenRecordset(QStringLiteral("icone"), RecordsetType::Dynaset);
        errore.Nota(rs.LastError());
        if (rs.IsOpen()) {
            // One write of the whole set rather than a wait for the disk per slot.
            const bool transazione = db.BeginTrans();
            SaveIcons(rs, tipo, set);
            if (transazione && !db.CommitTrans()) errore.Nota(db.LastError());
            rs.Close();
        }
        db.Close();
    }
    errore.Riporta(QStringLiteral("error saveicone"));
    // Done even if the write failed, as the reception window draws from the store and not from the
    // database.
    if (tipo == TipoIconeStato) ImpostaIconeRicezione();
}

// The reception window draws its images from the state icons of the store when it is made; one
// already made takes the pictures again.
void ImpostaIconeRicezione() {
    if (core::VistaRicezione* v = core::vistaRicezione()) v->ImpostaIconeRicezione();
}

void ResetIconeMappe() {
    // Records and pictures go together: a store made anew starts with built-in drawings, which
    // file names left in the records would not match.
    IconeStato.fill({});
    IconeSensori.fill({});
    IconeRelay.fill({});
    delete store;
    store = nullptr;
}

} // namespace maps
