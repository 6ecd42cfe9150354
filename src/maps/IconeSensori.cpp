#include "maps/IconeSensori.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "maps/ServiziMappe.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

#include <QPainter>

namespace maps {

using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

std::array<RecordIcona, MaxIdIconeSensori + 1> IconeSensori{};

namespace {

std::array<QImage, MaxIdIconeSensori + 1> immaginiSensori; // the pictures the types show

// A blank stored name is three blanks, so the column is never empty.
constexpr auto NomeVuoto = "   ";

QString PercorsoCfgIco() {
    return platform::dao::ResolveFileName(core::PathDati + QStringLiteral("cfgico.mdb"));
}

QImage DisegnaDefault() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    p.setBrush(QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 16), 6, 6);
    return img;
}

void Default(int slot) {
    immaginiSensori[slot] = ImmagineDefault();
}

} // namespace

const QImage& ImmagineDefault() {
    static const QImage immagine = DisegnaDefault();
    return immagine;
}

const QImage& ImmagineSensore(int tipo) {
    static const QImage nessuna;
    return tipo >= 0 && tipo <= MaxIdIconeSensori ? immaginiSensori[tipo] : nessuna;
}

QImage ImmagineDaFile(const QString& fileIcone) {
    if (fileIcone.isEmpty()) return ImmagineDefault();
    const QString percorso = core::GetPathImmagine(fileIcone);
    if (percorso.isEmpty()) return QImage();
    QImage img(percorso);
    return img.isNull() ? ImmagineDefault() : img;
}

void CaricaFileIcona(int tipoIcone, int slot) {
    // The state and relay sets have pictures of their own; only the sensor types are kept here.
    if (tipoIcone != TipoIconeSensori || slot < 0 || slot > MaxIdIconeSensori) return;
    RecordIcona& voce = IconeSensori[slot];
    if (voce.FileIcone.isEmpty()) {
        Default(slot);
        return;
    }
    const QString percorso = core::GetPathImmagine(voce.FileIcone);
    if (percorso.isEmpty()) {
        immaginiSensori[slot] = QImage(); // the name names no file: no picture, and no report
        return;
    }
    QImage img(percorso);
    if (img.isNull()) {
        core::LogErrore(0, QStringLiteral("File icon not found:") + voce.FileIcone);
        voce.FileIcone.clear();
        Default(slot);
        return;
    }
    immaginiSensori[slot] = img;
}

void ResetIconeSensori() {
    for (int slot = 0; slot <= MaxIdIconeSensori; ++slot) {
        IconeSensori[slot] = RecordIcona{};
        Default(slot);
    }
}

void LoadIcone() {
    ResetIconeSensori();
    platform::PrimoErrore errore(0);
    Database db = Database::Open(PercorsoCfgIco(), true);
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        errore.Riporta(QStringLiteral("errore LoadIcone"));
        return;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("icone"), RecordsetType::Snapshot);
    if (!rs.IsOpen()) {
        errore.Nota(rs.LastError().Number ? rs.LastError() : db.LastError());
    } else if (rs.RecordCount() > 0) {
        platform::PrimoErrore righe(0);
        const QString criterio = QStringLiteral("tipo=?");
        for (bool trovata = rs.FindFirst(criterio, {TipoIconeSensori}); trovata;
             trovata = rs.FindNext(criterio, {TipoIconeSensori})) {
            const QVariant id = rs.Field(QStringLiteral("idIcone"));
            const int slot = id.isNull() ? 0 : id.toInt();
            if (slot < 0 || slot > MaxIdIconeSensori) continue; // a slot the set does not have
            const QVariant file = rs.Field(QStringLiteral("FileIcone"));
            const QVariant descrizione = rs.Field(QStringLiteral("Descrizione"));
            if (rs.LastError()) righe.Nota(rs.LastError());
            IconeSensori[slot].FileIcone = file.isNull() ? QString() : file.toString().trimmed();
            CaricaFileIcona(TipoIconeSensori, slot);
            if (!descrizione.isNull()) IconeSensori[slot].Descrizione = descrizione.toString().trimmed();
        }
        if (rs.LastError()) righe.Nota(rs.LastError());
        righe.Riporta(QStringLiteral("errore LoadIcons"));
    }
    rs.Close();
    db.Close();
    errore.Riporta(QStringLiteral("errore LoadIcone"));
}

void saveicone(int tipoIcone) {
    if (tipoIcone != TipoIconeSensori) return;
    platform::PrimoErrore errore(0);
    Database db = Database::Open(PercorsoCfgIco());
    if (!db.IsOpen()) {
        errore.Nota(db.LastError());
        errore.Riporta(QStringLiteral("error saveicone"));
        return;
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("icone"), RecordsetType::Dynaset);
    if (!rs.IsOpen()) {
        errore.Nota(rs.LastError().Number ? rs.LastError() : db.LastError());
    } else {
        // One write of the whole set rather than 63 waits for the disk.
        const bool transazione = db.BeginTrans();
        const QString criterio = QStringLiteral("tipo=? AND idIcone=?");
        for (int slot = 0; slot <= MaxIdIconeSensori; ++slot) {
            const RecordIcona& voce = IconeSensori[slot];
            const bool esiste = rs.RecordCount() > 0 && rs.FindFirst(criterio, {tipoIcone, slot});
            if (rs.LastError()) errore.Nota(rs.LastError());
            if (!(esiste ? rs.Edit() : rs.AddNew())) {
                errore.Nota(rs.LastError());
                continue;
            }
            bool scritto =
                rs.SetField(QStringLiteral("tipo"), tipoIcone) &&
                rs.SetField(QStringLiteral("idIcone"), slot) &&
                rs.SetField(QStringLiteral("FileIcone"),
                            voce.FileIcone.isEmpty() ? QString::fromLatin1(NomeVuoto) : voce.FileIcone) &&
                rs.SetField(QStringLiteral("Descrizione"),
                            voce.Descrizione.isEmpty() ? QString::fromLatin1(NomeVuoto) : voce.Descrizione);
            if (!scritto) {
                errore.Nota(rs.LastError());
                rs.CancelUpdate();
                continue;
            }
            if (!core::UpdateRecordset(rs)) errore.Nota(rs.LastError());
        }
        if (transazione && !db.CommitTrans()) errore.Nota(db.LastError());
    }
    rs.Close();
    db.Close();
    errore.Riporta(QStringLiteral("error saveicone"));
}

platform::dao::Schema SchemaCfgIco() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("cfgico.mdb");
    s.Statements << QStringLiteral(
        "CREATE TABLE icone (tipo SHORT, idIcone SHORT, FileIcone TEXT(255), Descrizione TEXT(50))");
    return s;
}

} // namespace maps
