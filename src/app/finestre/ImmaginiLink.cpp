/*
 * Draws the link icons in code and keeps each finished picture by its index. ImmagineLink looks in
 * the cache and calls Crea on a miss; Crea picks colour, letters and cross, and Disegna paints
 * them. StatoDiImmagineLink answers from the same table without drawing, so both must treat an
 * index alike.
 */
#include "app/finestre/ImmaginiLink.h"

#include "links/IconeLink.h"

#include <QHash>
#include <QPainter>

namespace app {

namespace {

// One row of the table: an index, the letters painted on its picture and the state that decides
// its colour.
struct VoceImmagine {
    int Indice;
    const char* Sigla; // what kind of link it is, at a glance
    StatoImmagineLink Stato;
};
// Indexes of links/IconeLink.cpp's table: normal and partial pictures of each kind.
constexpr VoceImmagine Voci[] = {
    {12, "IP", StatoImmagineLink::Attivo},  {20, "IP", StatoImmagineLink::Parziale},
    {13, "TER", StatoImmagineLink::Attivo}, {14, "ST", StatoImmagineLink::Attivo},
    {19, "SRV", StatoImmagineLink::Attivo}, {21, "ST", StatoImmagineLink::Parziale},
    {23, "IP", StatoImmagineLink::Attivo},  {24, "IP", StatoImmagineLink::Parziale},
    {30, "IPZ", StatoImmagineLink::Attivo}, {31, "IPZ", StatoImmagineLink::Parziale},
    {16, "RS", StatoImmagineLink::Attivo},  {15, "RS", StatoImmagineLink::Attivo},
    {29, "RSZ", StatoImmagineLink::Attivo}, {18, "RF", StatoImmagineLink::Attivo},
    {27, "CAM", StatoImmagineLink::Attivo}, {28, "VCR", StatoImmagineLink::Attivo},
    {33, "SH", StatoImmagineLink::Attivo},
};

// nullptr means the index is not in the table; both callers then fall back to an active link.
const VoceImmagine* Voce(int indice) {
    for (const VoceImmagine& v : Voci)
        if (v.Indice == indice) return &v;
    return nullptr;
}

QPixmap Disegna(const QColor& fondo, const QString& sigla, bool croce) {
    QPixmap p(LatoImmagineLink, LatoImmagineLink);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(fondo);
    g.setPen(QPen(fondo.darker(160), 1.5));
    // The rectangle runs from 1.5 to 30.5 and the 1.5 wide pen adds 0.75 on each side, so the
    // border ends at 0.75 and 31.25, inside the 32 pixel square.
    g.drawRoundedRect(QRectF(1.5, 1.5, LatoImmagineLink - 3.0, LatoImmagineLink - 3.0), 5, 5);
    g.setPen(croce ? QColor(60, 60, 60) : Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // Three letters such as "CAM" need the smaller size to fit the square; one or two take 13
    // pixels.
    f.setPixelSize(sigla.size() > 2 ? 10 : 13);
    g.setFont(f);
    g.drawText(QRect(0, 0, LatoImmagineLink, LatoImmagineLink), Qt::AlignCenter, sigla);
    if (croce) {
        // Drawn after the letters so the cross lies over them.
        g.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(7, 7), QPointF(LatoImmagineLink - 7, LatoImmagineLink - 7));
        g.drawLine(QPointF(LatoImmagineLink - 7, 7), QPointF(7, LatoImmagineLink - 7));
    }
    return p;
}

QPixmap Crea(int indice) {
    // The two indexes of a link that is down are settled before the table is read; these are the
    // only crossed pictures.
    if (indice == links::IconaSpenta) return Disegna(QColor(150, 150, 150), QString(), true);
    if (indice == links::IconaTelecamereAssenti)
        return Disegna(QColor(150, 150, 150), QStringLiteral("CAM"), true);
    const VoceImmagine* v = Voce(indice);
    // Index 12 gives a green "IP" and 20 an amber one; an index without a row gives a green "ST".
    const QString sigla = v ? QString::fromLatin1(v->Sigla) : QStringLiteral("ST");
    const bool parziale = v && v->Stato == StatoImmagineLink::Parziale;
    return Disegna(parziale ? QColor(235, 150, 20) : QColor(30, 150, 60), sigla, false);
}

} // namespace

QPixmap ImmagineLink(int indice) {
    // Each index is drawn once and kept until the program ends. Like QPixmap itself, the cache
    // belongs to the GUI thread.
    static QHash<int, QPixmap> fatte;
    auto it = fatte.find(indice);
    if (it == fatte.end()) it = fatte.insert(indice, Crea(indice));
    return *it;
}

StatoImmagineLink StatoDiImmagineLink(int indice) {
    // Same tests and same fallback as Crea: a change in one must be made in the other, or the
    // state would contradict the picture.
    if (indice == links::IconaSpenta || indice == links::IconaTelecamereAssenti)
        return StatoImmagineLink::Spento;
    const VoceImmagine* v = Voce(indice);
    return v ? v->Stato : StatoImmagineLink::Attivo;
}

} // namespace app
