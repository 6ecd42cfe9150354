/*
 * Holds the shared map table and the rules for finding, copying and coding its records. Maps and
 * items are counted from 1, slot 0 being a filler, and lookups test both the count and the
 * vector's size. An item's target travels as one string of digits without separators: TipoItem
 * picks the fields, and CodificaDatiItem and DecodificaDatiItem walk the same field table, so
 * order and widths agree. TipoItem must therefore be set before either is called.
 * CaricaNomiTipiItem has to run before the kind names are of use, as they start empty.
 */
#include "maps/ModelloMappe.h"

#include "links/ModelloLinks.h"
#include "panelcomm/Indirizzi.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

#include <algorithm>

namespace maps {

QVector<RecordMappa> TabMappe{RecordMappa{}};
int NumMappe = 0;
int IdxMappaAperta = -1;
RecordMappa MappaInModifica;
std::array<QString, NumTipiItem + 1> NomiTipiItem{};
std::array<QString, 3> TitoliSceltaItem{};

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// One number field of "Dati": written with `cifre` digits, read from up to `letti` characters
// (0: as many as it is written with).
struct Campo {
    // A pointer to member lets one table serve both directions: the encoder reads the field
    // through it and the decoder writes it.
    int RecordItemMappa::*Membro;
    int Cifre;
    int Letti = 0;
};

// The fields of each kind after the panel ones (kinds with an element keep them apart).
QVector<Campo> CampiTipo(int tipo) {
    using R = RecordItemMappa;
    // The order of the fields is their order in the text, so swapping two or changing a width
    // makes texts already written decode wrongly.
    switch (tipo) {
    case 10:
        return {{&R::CodPeriferica, 3}, {&R::Settore, 2}};
    case 11:
        return {{&R::IdMappaLink, 3}};
    case 12:
        // the channel is written with two digits and read from positions 4 to 6
        return {{&R::IdCamera, 3}, {&R::Canale, 2, 3}};
    case 13:
        return {{&R::IdWksMappa, 3}, {&R::IdMappaLink, 3}};
    case 14:
        return {{&R::IdSchedaRelay, 3}, {&R::NumeroRelay, 3}};
    case 15:
        return {{&R::IdShell, 4}};
    case 16:
        return {{&R::IdTape, 3}, {&R::ComandoTape, 2}};
    case 18:
        return {{&R::IdMacro, 4}};
    default:
        return {};
    }
}

// The value of the leading digits of `testo` (blanks before them skipped), 0 when none; `ok`
// goes false when the text holds anything else or is shorter than `cifre`.
int ValoreCampo(const QString& testo, int cifre, bool& ok) {
    // A fault only clears ok and reading goes on, so one flag can gather the faults of several
    // fields: " 12" and "12A" both give 12 with ok false, and an empty text gives 0 with ok false.
    if (testo.size() < cifre) ok = false;
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == QLatin1Char(' '))
        ++i;
    if (i > 0) ok = false;
    qint64 v = 0;
    for (; i < testo.size() && testo[i] >= QLatin1Char('0') && testo[i] <= QLatin1Char('9'); ++i)
        v = v * 10 + (testo[i].unicode() - '0');
    if (i < testo.size()) ok = false;
    return int(v);
}

} // namespace

RecordMappa* Mappa(int indice) {
    // The pointer leads into the table and is good only until TabMappe is resized or replaced.
    return IsIndiceMappa(indice) ? &TabMappe[indice] : nullptr;
}

bool IsIndiceMappa(int indice) {
    return indice >= 1 && indice <= NumMappe && indice < TabMappe.size();
}

RecordItemMappa* ItemMappa(int indice, int item) {
    RecordMappa* m = Mappa(indice);
    if (!m || item < 1 || item > m->NumItem || item >= m->Items.size()) return nullptr;
    return &m->Items[item];
}

bool IsItemElemento(int tipo) {
    // These kinds carry a seven-digit element code after panel and sector, and are coded apart
    // from the CampiTipo table. Kind 10 has panel and sector but no element.
    return (tipo >= 1 && tipo <= 9) || tipo == 17 || tipo == 19;
}

bool IsItemPeriferica(int tipo) {
    return IsItemElemento(tipo) || tipo == 10;
}

void InitItemMappa(RecordItemMappa& item) {
    item = RecordItemMappa{};
}

void InitMappa(RecordMappa& m, int n) {
    m = RecordMappa{};
    m.Descrizione = Testo(122) + QLatin1Char(' ') + platform::CifreLeggibili(n, 3);
    m.IdWks = links::WksLocale.IdWKS;
    m.NomeFile = QStringLiteral("Map.bmp");
    m.Layout = QStringLiteral("Model");
}

void CopiaMappa(RecordMappa& d, const RecordMappa& s) {
    // Without this test a map copied onto itself would lose its items, which are moved out below.
    if (&d == &s) return;
    QVector<RecordItemMappa> vecchi = std::move(d.Items);
    d = s;
    // The run-time state belongs to the destination, so it is put back after the assignment. It is
    // matched by position: with 2 old items and 3 copied ones, items 1 and 2 keep their state and
    // item 3 starts from the defaults.
    for (int i = 1; i < d.Items.size(); ++i) {
        RecordItemMappa& item = d.Items[i];
        if (i < vecchi.size()) {
            item.StatiAttivi = vecchi[i].StatiAttivi;
            item.FaseLampeggio = vecchi[i].FaseLampeggio;
            item.TipoIconaElemento = vecchi[i].TipoIconaElemento;
        } else {
            const RecordItemMappa nuovo;
            item.StatiAttivi = nuovo.StatiAttivi;
            item.FaseLampeggio = nuovo.FaseLampeggio;
            item.TipoIconaElemento = nuovo.TipoIconaElemento;
        }
    }
}

void AppendiItem(RecordMappa& m, const RecordItemMappa& item) {
    ++m.NumItem;
    // Slot 0 stays unused, so the first item lands in Items[1]. The item passed in must not be an
    // element of this same vector, since resizing may move its contents.
    m.Items.resize(m.NumItem + 1);
    m.Items[m.NumItem] = item;
}

std::optional<QString> CodificaDatiItem(const RecordItemMappa& item) {
    QString dati;
    if (IsItemElemento(item.TipoItem)) {
        // A value that cannot be written fails the whole item, so no partial text is handed out.
        if (!platform::ScriviCampo(dati, item.CodPeriferica, 3) ||
            !platform::ScriviCampo(dati, item.Settore, 2))
            return std::nullopt;
        QString codice = item.Elemento.Codice;
        // A code of the wrong length or shape does not fail the item; zeros take its place and
        // keep the text at its fixed width.
        if (codice.size() != panelcomm::LunghezzaCodiceElemento ||
            platform::FuoriSagoma(codice, u"9999999") != 0)
            codice = QStringLiteral("0000000");
        return dati + codice;
    }
    for (const Campo& c : CampiTipo(item.TipoItem))
        if (!platform::ScriviCampo(dati, item.*c.Membro, c.Cifre)) return std::nullopt;
    return dati;
}

bool DecodificaDatiItem(RecordItemMappa& item, const QString& dati) {
    bool ok = true;
    qsizetype da = 0;
    const auto leggi = [&](int& campo, int cifre, int letti = 0) {
        // The position moves by the wider of the two widths. For kind 12, "00702" gives camera 7
        // from the first three characters, then channel 2 from the remaining "02", which is enough
        // as only two digits are required. Past the end of the text a field reads as 0 and clears
        // ok.
        campo = ValoreCampo(dati.mid(da, std::max(cifre, letti)), cifre, ok);
        da += std::max(cifre, letti);
    };
    if (IsItemElemento(item.TipoItem)) {
        leggi(item.CodPeriferica, 3);
        leggi(item.Settore, 2);
        if (!panelcomm::DecodificaIndirizzoElemento(dati.mid(da, panelcomm::LunghezzaCodiceElemento),
                                                    item.Elemento))
            ok = false;
        return ok;
    }
    // Fields are filled even when the result is false, so the caller has to look at the result
    // before using them. A kind without fields succeeds whatever the text holds.
    for (const Campo& c : CampiTipo(item.TipoItem))
        leggi(item.*c.Membro, c.Cifre, c.Letti);
    return ok;
}

int NuovoIdMappa() {
    const int proprio = links::WksLocale.IdWKS;
    int id = 1;
    // The table is not sorted by id, so each clash restarts the scan. With ids 1, 3, 2 the
    // candidate goes 1, 2, 3 and ends at 4; a gap is filled first, and ids of other stations do
    // not count.
    for (bool usato = true; usato;) {
        usato = false;
        for (int i = 1; i <= NumMappe && i < TabMappe.size(); ++i)
            if (TabMappe[i].IdWks == proprio && TabMappe[i].IdMappa == id) {
                usato = true;
                ++id;
                break;
            }
    }
    return id;
}

void CaricaNomiTipiItem() {
    // The position is the kind number, so the order is fixed: text 429 is kind 10 and text 635 is
    // kind 19. The texts are copied, so a change of language shows only after another call.
    NomiTipiItem = {QString(),  Testo(636), Testo(705), Testo(633),
                    Testo(634), Testo(575), Testo(405), Testo(118) + QLatin1Char('/') + Testo(485),
                    Testo(487), Testo(118), Testo(429), Testo(122),
                    Testo(574), Testo(710), Testo(711), Testo(712),
                    Testo(576), Testo(418), Testo(735), Testo(635)};
    TitoliSceltaItem[1] = Testo(438);
    TitoliSceltaItem[2] = Testo(700);
}

void ResetModelloMappe() {
    // The filler in slot 0 is put back, since the 1-based indexing relies on it.
    TabMappe = {RecordMappa{}};
    NumMappe = 0;
    IdxMappaAperta = -1;
    MappaInModifica = RecordMappa{};
    NomiTipiItem = {};
    TitoliSceltaItem = {};
}

} // namespace maps
