#pragma once
// The event printer's day on one PDF file, as a line printer fills its paper: lines go onto A4
// pages one after another, a page after another as they fill. Each write appends only what
// changed (the last page's text, new pages, the page list) and a new cross-reference section
// that points back to the one before (a PDF incremental update), so after every write the file
// on disk is a complete PDF that a reader can open while the day goes on. The text is Courier,
// one of the fonts every PDF reader has, so nothing is embedded; page texts are Flate-compressed.
//
// A station started again on the same day goes on in the same file, on a new page. A file whose
// end was cut short (a write stopped half way) goes back to its last complete update first.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class GiornalePdf {
public:
    static constexpr int RighePerPagina = 66;
    static constexpr int ColonnePerRiga = 96; // a longer line goes on in the next one

    explicit GiornalePdf(const QString& percorso);
    // Appends the lines (a form feed, code 12, in a line starts a new page there unless the page
    // is still blank). False, with the reason, when the file cannot be read or written; the file
    // then stays as it was before the call.
    bool Aggiungi(const QStringList& righe, QString& errore);

    QString Percorso() const { return percorso_; }
    int Pagine() const { return int(pagine_.size()); }

private:
    bool Prepara(QString& errore);  // the state of the file on disk, read once
    bool Riprendi(QString& errore); // the state of a file an earlier run made

    QString percorso_;
    bool pronto_ = false;
    qint64 dimensione_ = 0;      // where the next update goes
    qint64 xrefPrecedente_ = -1; // of the last update, -1 for a file not made yet
    int prossimoOggetto_ = 4;    // 1 catalogue, 2 page list, 3 font
    QList<int> pagine_;          // page objects, in order
    int contenutoUltima_ = 0;    // content object of the last page, 0 when it cannot go on
    QStringList righeUltima_;    // the lines of the last page
    bool saltoPagina_ = false;   // a form feed: the next line starts a new page
};

} // namespace platform
