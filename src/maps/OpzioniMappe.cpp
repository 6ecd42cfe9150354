/*
 * Keeps a few display settings as single characters of one options string in a database row.
 * Loading reads the string once and spreads it over DimIcone, EtichetteNumeriche and
 * core::LayoutPeriferiche. Each save goes the other way through ScriviPosizione, which reads the
 * stored string again and replaces one character, so the other positions keep what the row holds
 * at that moment. Both directions collect errors in a PrimoErrore and report at the end.
 */
#include "maps/OpzioniMappe.h"

#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/Dao.h"

namespace maps {

using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

int DimIcone = 0;
bool EtichetteNumeriche = false;

namespace {

Database ApriCfg(bool solaLettura) {
    return Database::Open(platform::dao::ResolveFileName(core::PathBase + QStringLiteral("cfg.MDB")),
                          solaLettura);
}

// A character that is not a digit reads as 0, the same as an unset position.
int ValoreCarattere(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

// The three writers share one shape; a table with no row is never given one.
void ScriviPosizione(int posizione, QChar valore) {
    platform::PrimoErrore errore;
    Database db = ApriCfg(false);
    errore.Nota(db.LastError());
    if (db.IsOpen()) {
        Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Dynaset);
        errore.Nota(rs.LastError());
        if (rs.IsOpen() && !rs.Eof()) {
            const QString vecchio = rs.Field(QStringLiteral("Options")).toString();
            if (!rs.Edit()) {
                errore.Nota(rs.LastError());
            } else if (!rs.SetField(QStringLiteral("Options"),
                                    ScriviPosizioneOpzioni(vecchio, posizione, valore))) {
                errore.Nota(rs.LastError());
                // The edit is dropped here, so the row is not left half changed when the recordset
                // closes.
                rs.CancelUpdate();
            } else if (!core::UpdateRecordset(rs)) {
                errore.Nota(rs.LastError());
            }
        }
        rs.Close();
        db.Close();
    }
    errore.Riporta(QStringLiteral("error SaveCfgDimIcone"));
}

} // namespace

QString ScriviPosizioneOpzioni(const QString& opzioni, int posizione, QChar valore) {
    if (posizione < 1) return opzioni;
    QString s = opzioni;
    // With "12", position 5 and value '1', the string first grows to "12000" and then becomes
    // "12001".
    if (s.size() < posizione) s = s.leftJustified(posizione, QLatin1Char('0'));
    s[posizione - 1] = valore;
    return s;
}

int LatoIconaTwips(int dim) {
    switch (dim) {
    case 0:
        return 480;
    case 1:
        return 400;
    case 2:
        return 320;
    case 3:
        return 240;
    default:
        return 0;
    }
}

int LatoIconaPixel(int dim) {
    // Integer division drops the fraction: 400 / 15 gives 26 and 320 / 15 gives 21.
    return LatoIconaTwips(dim) / 15;
}

void LoadCfgDimIcone() {
    platform::PrimoErrore errore;
    Database db = ApriCfg(true);
    errore.Nota(db.LastError());
    if (db.IsOpen()) {
        Recordset rs = db.OpenRecordset(QStringLiteral("config"), RecordsetType::Snapshot);
        errore.Nota(rs.LastError());
        // Reset once the database is open, so a null or short string means size 0. The other two
        // settings keep their current values in that case.
        DimIcone = 0;
        if (rs.IsOpen() && !rs.Eof()) {
            const QVariant campo = rs.Field(QStringLiteral("Options"));
            if (rs.LastError()) errore.Nota(rs.LastError());
            if (!campo.isNull()) {
                const QString o = campo.toString();
                if (o.size() > 12) DimIcone = ValoreCarattere(o[12]);
                if (o.size() > 3) core::LayoutPeriferiche = ValoreCarattere(o[3]) != 0 ? 1 : 0;
                if (o.size() > 4) EtichetteNumeriche = ValoreCarattere(o[4]) != 0;
            }
        }
        rs.Close();
        db.Close();
    }
    errore.Riporta(QStringLiteral("error LoadCfgDimIcone"));
}

void SaveCfgLayoutRicezione() {
    ScriviPosizione(4, core::LayoutPeriferiche != 0 ? QLatin1Char('1') : QLatin1Char('0'));
}

void SaveCfgEtichetteMappa() {
    ScriviPosizione(5, EtichetteNumeriche ? QLatin1Char('1') : QLatin1Char('0'));
}

void SaveCfgDimIcone() {
    // The size has only one character in the string, so a value outside 0..9 is stored as 0.
    const int d = DimIcone >= 0 && DimIcone <= 9 ? DimIcone : 0;
    ScriviPosizione(13, QChar(QLatin1Char('0').unicode() + d));
}

void ResetOpzioniMappe() {
    DimIcone = 0;
    EtichetteNumeriche = false;
}

} // namespace maps
