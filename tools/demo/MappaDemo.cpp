/*
 * Draws the demo station's two pictures and lays out its maps. PreparaMappaDemo writes each
 * picture that is not there yet, stops if the workstation already has a map, and otherwise saves
 * two maps: the main one, filled by PosaStanza once for each room of Stanze, and the offices' one,
 * filled by a single call. PosaMacroDemo adds one icon to an existing main map, so it has to run
 * after the maps are made. Both work on the shared list maps::TabMappe and reload it after saving,
 * to see whether the icons were really stored.
 */
#include "MappaDemo.h"

#include "core/GlobaliCore.h"
#include "links/ModelloLinks.h"
#include "maps/DatabaseMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace demo {

namespace {

// The rectangles of Stanze and the fixed lines in DisegnaPiano are in these pixels, so another
// size needs new rectangles too.
constexpr int Larghezza = 1200, Altezza = 800;
// Icon positions are kept in twips, pictures are drawn in pixels: x = 60 is stored as 900.
constexpr float TwipPerPixel = 15;

// One room of the plan: the panel and sector whose sensors it holds, in pixels.
struct Stanza {
    // Settore 0 stands for the whole panel: PosaStanza then takes its sensors whatever their
    // sector.
    int Codice, Settore;
    QRect Area;
};

// Both the picture and the main map are made from this list, which keeps the icons inside their
// walls. A changed rectangle does not reach a station made before: its picture and maps are left
// as they are.
const std::vector<Stanza>& Stanze() {
    static const std::vector<Stanza> stanze{
        {1, 1, QRect(40, 60, 290, 700)},   // Warehouse, ground floor
        {1, 2, QRect(330, 60, 290, 700)},  // Warehouse, first floor
        {2, 1, QRect(680, 60, 480, 340)},  // Offices
        {3, 0, QRect(680, 440, 480, 320)}, // Shop
    };
    return stanze;
}

// Walls, doors and windows only: the captions come from the map's title and the icons' labels.
QImage DisegnaPiano() {
    QImage img(Larghezza, Altezza, QImage::Format_RGB32);
    img.fill(QColor(246, 244, 238));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The yard and the street between the buildings.
    p.fillRect(QRect(0, Altezza - 24, Larghezza, 24), QColor(200, 200, 196));
    p.fillRect(QRect(636, 0, 28, Altezza), QColor(214, 214, 208));
    for (const Stanza& s : Stanze()) {
        p.fillRect(s.Area, s.Codice == 1   ? QColor(232, 226, 210)
                           : s.Codice == 2 ? QColor(222, 232, 240)
                                           : QColor(236, 224, 228));
        p.setPen(QPen(QColor(60, 60, 60), 8));
        p.drawRect(s.Area);
        // A door on the lower wall, a window on the upper one.
        const QRect r = s.Area;
        // The door is a gap: the wall is 8 wide, so a 9 wide line in the background colour covers
        // it fully.
        p.setPen(QPen(QColor(246, 244, 238), 9));
        p.drawLine(r.left() + 40, r.bottom(), r.left() + 100, r.bottom());
        p.setPen(QPen(QColor(90, 90, 90), 2));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The box is
        // centred on the door's left end with radius 60, the width of the gap, so the quarter
        // circle runs from the gap's right end up into the room.
        p.drawArc(QRect(r.left() + 40 - 60, r.bottom() - 60, 120, 120), 0, 90 * 16);
        p.setPen(QPen(QColor(120, 170, 210), 6));
        p.drawLine(r.center().x() - 50, r.top(), r.center().x() + 50, r.top());
    }
    // The warehouse stairs between its floors.
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // Nine steps, from y = 380 to 500, across x = 330 where the two warehouse rooms meet.
    for (int y = 380; y <= 500; y += 15)
        p.drawLine(300, y, 360, y);
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}

// The offices as a drawing: walls and doors on a layer of their own, 800 x 500 units.
QByteArray DisegnoUffici() {
    // The outer wall is the same rectangle, 40,40 and 720 x 420, that PreparaMappaDemo passes to
    // PosaStanza for the drawing map; change both together or the icons leave the rooms.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\">\n"
        " <rect x=\"0\" y=\"0\" width=\"800\" height=\"500\" fill=\"#f6f4ee\"/>\n"
        " <g id=\"muri\" fill=\"none\" stroke=\"#3c3c3c\" stroke-width=\"8\">\n"
        "  <rect x=\"40\" y=\"40\" width=\"720\" height=\"420\"/>\n"
        "  <line x1=\"400\" y1=\"40\" x2=\"400\" y2=\"300\"/>\n"
        "  <line x1=\"40\" y1=\"300\" x2=\"340\" y2=\"300\"/>\n"
        "  <line x1=\"440\" y1=\"300\" x2=\"760\" y2=\"300\"/>\n"
        " </g>\n"
        " <g id=\"finestre\" stroke=\"#78aad2\" stroke-width=\"6\">\n"
        "  <line x1=\"160\" y1=\"40\" x2=\"280\" y2=\"40\"/>\n"
        "  <line x1=\"520\" y1=\"40\" x2=\"640\" y2=\"40\"/>\n"
        " </g>\n"
        "</svg>\n");
}

// The icons of the panel's sensors of that sector in a grid inside the room, the sector's own
// icon in its upper left corner.
void PosaStanza(maps::RecordMappa& m, const panels::RecordPeriferica& p, const Stanza& s) {
    const auto posa = [&](maps::RecordItemMappa& item, int x, int y) {
        item.Left = x * TwipPerPixel;
        item.Top = y * TwipPerPixel;
        maps::AppendiItem(m, item);
    };
    maps::RecordItemMappa centrale;
    centrale.TipoItem = 10;
    centrale.CodPeriferica = p.CodPeriferica;
    centrale.Settore = s.Settore;
    posa(centrale, s.Area.left() + 20, s.Area.top() + 20);
    // Counts the icons placed, not the sensor numbers, so the grid has no holes: sensors 5 to 8 of
    // the warehouse's first floor take places 0 to 3.
    int n = 0;
    for (int i = 1; i <= p.NumSensori && i < p.Sensori.size(); ++i) {
        const panels::RecordSensore& r = p.Sensori[i];
        if (r.NTipo == -1 || (s.Settore != 0 && r.Settore != s.Settore)) continue;
        maps::RecordItemMappa item;
        item.TipoItem = 9;
        item.CodPeriferica = p.CodPeriferica;
        item.Settore = s.Settore == 0 ? 0 : r.Settore;
        panelcomm::IndirizzoElementoDaTipo(item.Elemento, 9, i);
        // Two columns, filled row by row. In the ground floor room (40,60, 290 x 700) the columns
        // fall at x = 110 and 260 and the rows 180 apart from y = 170. Low rooms keep at least 60
        // between rows: the shop's 320 would give only 53.
        const int colonna = n % 2, riga = n / 2;
        posa(item, s.Area.left() + 70 + colonna * (s.Area.width() - 140),
             s.Area.top() + 110 + riga * std::max(60, (s.Area.height() - 160) / 3));
        ++n;
    }
}

} // namespace

void PreparaMappaDemo(const QString& base, QStringList& modifiche, QStringList& problemi) {
    const QString file = base + QStringLiteral("dati/map/") + QLatin1String(NomeFileMappaDemo);
    if (!QFileInfo::exists(file)) {
        if (DisegnaPiano().save(file, "PNG") &&
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            modifiche << file + QStringLiteral(" written");
        else
            problemi << QStringLiteral("cannot write %1").arg(file);
    }
    const QString disegno = base + QStringLiteral("dati/map/") + QLatin1String(NomeFileDisegnoDemo);
    if (!QFileInfo::exists(disegno)) {
        QFile f(disegno);
        if (f.open(QIODevice::WriteOnly) && f.write(DisegnoUffici()) > 0 &&
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            modifiche << disegno + QStringLiteral(" written");
        else
            problemi << QStringLiteral("cannot write %1").arg(disegno);
    }
    maps::ResetGlobaliMappe();
    maps::LoadListaTotaleMappe();
    // The check comes after the pictures, so a deleted picture is made again even when the maps
    // exist.
    for (int i = 1; i <= maps::NumMappe; ++i)
        if (maps::TabMappe[i].IdWks == links::WksLocale.IdWKS) return; // the station has its maps
    maps::RecordMappa m;
    maps::InitMappa(m, 1);
    m.IdMappa = maps::NuovoIdMappa();
    m.Descrizione = QStringLiteral("Demo site");
    m.Abilitato = true;
    m.Livello = 0;
    m.Main = true;
    m.NomeFile = QLatin1String(NomeFileMappaDemo);
    for (const Stanza& s : Stanze()) {
        const int idx = panels::IndicePeriferica(links::WksLocale.IdWKS, s.Codice);
        // A missing panel costs only its own icons; the map is still saved, and the problem
        // reported.
        if (idx <= 0) {
            problemi << QStringLiteral("the map has no panel %1").arg(s.Codice);
            continue;
        }
        PosaStanza(m, panels::ListaPeriferiche[idx], s);
    }
    // The list counts from 1 and entry 0 is unused, hence one element more than NumMappe.
    ++maps::NumMappe;
    maps::TabMappe.resize(maps::NumMappe + 1);
    maps::TabMappe[maps::NumMappe] = m;
    maps::SaveMappa(maps::NumMappe);

    maps::RecordMappa d;
    maps::InitMappa(d, 1);
    d.IdMappa = maps::NuovoIdMappa();
    d.Descrizione = QStringLiteral("Offices");
    d.Abilitato = true;
    d.Livello = 1;
    d.Bmp = false;
    d.NomeFile = QLatin1String(NomeFileDisegnoDemo);
    // Without panel 2 this map is saved empty; the loop above has already reported the panel.
    if (const int idx = panels::IndicePeriferica(links::WksLocale.IdWKS, 2); idx > 0)
        PosaStanza(d, panels::ListaPeriferiche[idx], Stanza{2, 1, QRect(40, 40, 720, 420)});
    ++maps::NumMappe;
    maps::TabMappe.resize(maps::NumMappe + 1);
    maps::TabMappe[maps::NumMappe] = d;
    maps::SaveMappa(maps::NumMappe);
    // m and d are copies of their own, so their counts can be compared with what comes back from
    // the database.
    maps::LoadListaTotaleMappe();
    if (maps::NumMappe >= 2 && maps::TabMappe[1].NumItem == m.NumItem &&
        maps::TabMappe[2].NumItem == d.NumItem)
        modifiche << QStringLiteral("maps \"%1\" with %2 icons and \"%3\" with %4 in Mappe.mdb")
                         .arg(m.Descrizione)
                         .arg(m.NumItem)
                         .arg(d.Descrizione)
                         .arg(d.NumItem);
    else
        problemi << QStringLiteral("cannot write the maps into %1dati/Mappe.mdb").arg(base);
}

void PosaMacroDemo(int idMacro, QStringList& modifiche, QStringList& problemi) {
    maps::LoadListaTotaleMappe();
    for (int i = 1; i <= maps::NumMappe; ++i) {
        maps::RecordMappa& m = maps::TabMappe[i];
        if (m.IdWks != links::WksLocale.IdWKS || !m.Main) continue;
        // One icon of this type is enough to stop, which lets PreparaMacro call this on every run.
        for (int k = 1; k <= m.NumItem && k < m.Items.size(); ++k)
            if (m.Items[k].TipoItem == 18) return;
        maps::RecordItemMappa item;
        item.TipoItem = 18;
        item.IdMacro = idMacro;
        // x = 634 lies in the gap between the warehouse, which ends at 620, and the offices, which
        // begin at 680.
        item.Left = 634 * TwipPerPixel;
        item.Top = 404 * TwipPerPixel;
        maps::AppendiItem(m, item);
        // Copied now because m refers into TabMappe, which the reload below fills again.
        const int voci = m.NumItem;
        const QString nome = m.Descrizione;
        maps::SaveMappa(i);
        maps::LoadListaTotaleMappe();
        if (i <= maps::NumMappe && maps::TabMappe[i].NumItem == voci)
            modifiche << QStringLiteral("a macro icon on map \"%1\"").arg(nome);
        else
            problemi << QStringLiteral("cannot add the macro icon to map \"%1\"").arg(nome);
        return;
    }
}

} // namespace demo
