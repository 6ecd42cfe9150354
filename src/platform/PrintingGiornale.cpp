/*
 * Appends printed lines to a single PDF that grows by incremental updates: each write adds the new
 * or changed objects, a cross-reference section for them and a trailer pointing back to the
 * previous section. Aggiungi lays the lines out on pages, builds the whole update in memory and
 * writes it in one go. Prepara runs before the first write and, for an existing file, has Riprendi
 * recover the page list, the next object number and the end of the last whole update. The members
 * describe the file as last written, and the offsets of the next update are computed from them.
 */
#include "platform/PrintingGiornale.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace platform {

namespace {

// These three numbers are the same in every file, and the catalog and trailer texts below spell 1
// and 2 out literally, so they must change together. Pages take pairs from 4 on: page 4 with
// content 5, page 6 with content 7.
constexpr int OggettoCatalogo = 1;
constexpr int OggettoPagine = 2;
constexpr int OggettoFont = 3;
// A4 in points; the first line's baseline is one line below the top margin.
constexpr int LarghezzaPagina = 595;
constexpr int AltezzaPagina = 842;
constexpr int Margine = 36;
constexpr double Interlinea = 11.5;
constexpr int CorpoFont = 9;

// A line as a PDF string of the Courier font's WinAnsi encoding: what the encoding lacks is "?".
QByteArray StringaPdf(const QString& riga) {
    QByteArray b;
    b.reserve(riga.size() + 2);
    b += '(';
    for (QChar c : riga) {
        const char16_t u = c.unicode();
        // Unescaped, a parenthesis or backslash in the text could end the PDF string early or
        // change its meaning.
        if (u == '(' || u == ')' || u == '\\') {
            b += '\\';
            b += char(u);
        } else if (u >= 0x20 && u < 0x7F) {
            b += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            // In this range the Unicode value and the WinAnsi byte are the same, so U+00E9 goes
            // out as byte E9.
            b += char(u);
        } else if (u < 0x20) {
            b += ' ';
        } else {
            b += '?';
        }
    }
    b += ')';
    return b;
}

QByteArray Contenuto(const QStringList& righe) {
    // Td sets the start at y = 842 - 36 = 806. The ' operator used for each line first moves down
    // by the TL leading, so the first baseline is at 794.5.
    QByteArray s = QByteArrayLiteral("BT\n/F1 ") + QByteArray::number(CorpoFont) + " Tf\n" +
                   QByteArray::number(Interlinea) + " TL\n" + QByteArray::number(Margine) + ' ' +
                   QByteArray::number(AltezzaPagina - Margine) + " Td\n";
    for (const QString& r : righe)
        s += StringaPdf(r) + " '\n";
    s += "ET\n";
    return s;
}

QByteArray Oggetto(int n, const QByteArray& corpo) {
    return QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
}

// Compressed: every update carries the whole last page, and text packs several times smaller.
QByteArray Flusso(int n, const QByteArray& testo) {
    const QByteArray dati = qCompress(testo).mid(4); // a zlib stream, less Qt's own size prefix
    return Oggetto(n, "<< /Length " + QByteArray::number(dati.size()) + " /Filter /FlateDecode >>\nstream\n" +
                          dati + "\nendstream");
}

QByteArray ListaPagine(const QList<int>& pagine) {
    QByteArray kids;
    for (int p : pagine)
        kids += QByteArray::number(p) + " 0 R ";
    return "<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(pagine.size()) + " >>";
}

QByteArray Pagina(int contenuto) {
    return "<< /Type /Page /Parent " + QByteArray::number(OggettoPagine) + " 0 R /MediaBox [0 0 " +
           QByteArray::number(LarghezzaPagina) + ' ' + QByteArray::number(AltezzaPagina) +
           "] /Resources << /Font << /F1 " + QByteArray::number(OggettoFont) + " 0 R >> >> /Contents " +
           QByteArray::number(contenuto) + " 0 R >>";
}

// The lines as the page sees them: a form feed is a page break of its own, a long line goes on
// in the next.
struct Riga {
    QString Testo;
    bool Salto = false; // a page break, no text
};
QList<Riga> RigheDaStampare(const QStringList& righe) {
    QList<Riga> out;
    for (const QString& riga : righe) {
        // "A\fB" gives A, a break, B, and "\fB" gives a break, then B. The empty parts around a
        // form feed add no blank row; an empty line without one does.
        const QStringList parti = riga.split(QChar(12));
        for (int k = 0; k < parti.size(); ++k) {
            if (k > 0) out.append({QString(), true});
            const QString& p = parti[k];
            if (p.isEmpty()) {
                if (parti.size() == 1) out.append({QString(), false}); // a blank line
                continue;
            }
            // A part one character longer than ColonnePerRiga gives two rows, the second with a
            // single character.
            for (qsizetype i = 0; i < p.size(); i += GiornalePdf::ColonnePerRiga)
                out.append({p.mid(i, GiornalePdf::ColonnePerRiga), false});
        }
    }
    return out;
}

// The number after `chiave` in a PDF dictionary, -1 when there is none.
qint64 Numero(const QByteArray& testo, const char* chiave) {
    const QRegularExpression re(QString::fromLatin1(chiave) + QStringLiteral("\\s+(\\d+)"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(testo));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

} // namespace

GiornalePdf::GiornalePdf(const QString& percorso) : percorso_(percorso) {}

bool GiornalePdf::Prepara(QString& errore) {
    if (QFileInfo::exists(percorso_)) {
        // An existing file that cannot be resumed is an error and is not overwritten. pronto_ is
        // not set on that path, so a later Aggiungi tries again.
        if (!Riprendi(errore)) return false;
    } else {
        dimensione_ = 0;
        // A negative value marks a file not yet written: Aggiungi then adds the header, catalog
        // and font, and leaves out /Prev.
        xrefPrecedente_ = -1;
        prossimoOggetto_ = OggettoFont + 1;
        pagine_.clear();
    }
    pronto_ = true;
    return true;
}

bool GiornalePdf::Riprendi(QString& errore) {
    QFile f(percorso_);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = f.errorString();
        return false;
    }
    const QByteArray tutto = f.readAll();
    f.close();
    // The last complete update ends with "startxref", its section's offset and "%%EOF"; whatever
    // follows it is an update cut short.
    const QByteArrayView vista(tutto);
    qsizetype ultimaFine = -1;
    qint64 xref = -1;
    // Searches backwards for an end marker with a readable offset before it. For
    // "startxref\n1234\n%%EOF\n" at position 0, eof is 15 and the slice is 4 characters from 10,
    // "1234"; the update ends at 15 + 6 = 21. A marker without such a number is passed over.
    for (qsizetype eof = tutto.lastIndexOf("%%EOF\n"); eof > 0 && ultimaFine < 0;
         eof = tutto.lastIndexOf("%%EOF\n", eof - 1)) {
        const qsizetype sx = tutto.lastIndexOf("startxref\n", eof);
        bool ok = false;
        if (sx >= 0 && sx + 10 < eof) xref = vista.sliced(sx + 10, eof - sx - 11).toLongLong(&ok);
        if (ok && tutto.at(eof - 1) == '\n') ultimaFine = eof + 6;
    }
    if (ultimaFine < 0 || !tutto.startsWith("%PDF-")) {
        errore = QStringLiteral("not a printout of this station");
        return false;
    }
    // Walks the sections from the newest back, until the one that last wrote the page list (the
    // newest offset of each object counts).
    QMap<int, qint64> posizioni;
    qint64 size = -1;
    // Stops as soon as the page list is located, or when a section has no /Prev and sezione
    // becomes -1.
    for (qint64 sezione = xref; sezione >= 0 && !posizioni.contains(OggettoPagine);) {
        if (sezione >= tutto.size() || !vista.sliced(sezione).startsWith("xref\n")) {
            errore = QStringLiteral("a cross-reference section is not where the file says");
            return false;
        }
        const qsizetype trailer = tutto.indexOf("trailer", sezione);
        if (trailer < 0) {
            errore = QStringLiteral("a section has no trailer");
            return false;
        }
        // The 5 skips "xref\n". What remains is groups of a header such as "5 1" (first object,
        // count) followed by that many entries.
        const QList<QByteArray> righe = tutto.mid(sezione + 5, trailer - sezione - 5).split('\n');
        for (int i = 0; i < righe.size(); ++i) {
            const QList<QByteArray> intestazione = righe[i].trimmed().split(' ');
            if (intestazione.size() != 2) continue;
            const int primo = intestazione[0].toInt();
            const int quanti = intestazione[1].toInt();
            for (int k = 0; k < quanti && i + 1 < righe.size(); ++k) {
                const QByteArray voce = righe[++i];
                // An entry is 10 digits, a blank, 5 digits, a blank and the type letter, hence
                // index 17. Free entries ("f") are skipped, and an object already found in a newer
                // section keeps that offset.
                if (voce.size() >= 18 && voce[17] == 'n' && !posizioni.contains(primo + k))
                    posizioni.insert(primo + k, voce.left(10).toLongLong());
            }
        }
        const qsizetype chiusa = tutto.indexOf(">>", trailer);
        const QByteArray dizionario = tutto.mid(trailer, chiusa - trailer);
        // Taken from the newest trailer, the first one visited; older ones may carry a smaller
        // number.
        if (size < 0) size = Numero(dizionario, "/Size");
        const qint64 precedente = Numero(dizionario, "/Prev");
        // Each step must go to a smaller offset, otherwise a damaged file could keep this loop
        // running forever.
        if (precedente >= sezione) {
            errore = QStringLiteral("the sections do not go back through the file");
            return false;
        }
        sezione = precedente;
    }
    const qint64 posPagine = posizioni.value(OggettoPagine, -1);
    const QByteArray inizio = QByteArray::number(OggettoPagine) + " 0 obj";
    // The offset must really lead to "2 0 obj"; a table that points elsewhere is rejected before
    // anything is read as page numbers.
    if (size <= OggettoFont || posPagine < 0 || posPagine >= tutto.size() ||
        !vista.sliced(posPagine).startsWith(inizio)) {
        errore = QStringLiteral("the page list cannot be found");
        return false;
    }
    const qsizetype fineLista = tutto.indexOf("endobj", posPagine);
    static const QRegularExpression rif(QStringLiteral("(\\d+) 0 R"));
    const QString lista = QString::fromLatin1(tutto.mid(posPagine, fineLista - posPagine));
    const qsizetype kids = lista.indexOf(QLatin1String("/Kids"));
    pagine_.clear();
    // Starts at /Kids and keeps the order found, which is the page order written back by the next
    // ListaPagine.
    for (QRegularExpressionMatchIterator it = rif.globalMatch(lista, kids); it.hasNext();)
        pagine_.append(it.next().captured(1).toInt());
    if (ultimaFine < tutto.size()) {
        // The tail of an update that was cut short: the file goes back to the last whole one.
        if (!QFile::resize(percorso_, ultimaFine)) {
            errore = QStringLiteral("cannot drop an unfinished update");
            return false;
        }
    }
    // Must equal the file's length after any cut, because the next update is appended there and
    // its offsets count from this value.
    dimensione_ = ultimaFine;
    xrefPrecedente_ = xref;
    // /Size is one more than the highest object number in use, so it is the next free number.
    prossimoOggetto_ = int(size);
    contenutoUltima_ = 0; // an earlier run's last page is left as it is: this run starts a new one
    righeUltima_.clear();
    saltoPagina_ = false;
    return true;
}

bool GiornalePdf::Aggiungi(const QStringList& righe, QString& errore) {
    if (!pronto_ && !Prepara(errore)) return false;
    const QList<Riga> daStampare = RigheDaStampare(righe);
    if (daStampare.isEmpty()) return true;

    struct PaginaToccata {
        int Oggetto = 0, Contenuto = 0;
        QStringList Righe;
        bool Nuova = false;
        bool Cambiata = false;
    };
    QList<PaginaToccata> toccate;
    // The last page is reopened so that new lines fill it up. It is not marked new, so its page
    // object stays and just its content stream is written again under the same number, where the
    // newer entry replaces the older.
    if (!pagine_.isEmpty() && contenutoUltima_ > 0)
        toccate.append({pagine_.last(), contenutoUltima_, righeUltima_, false, false});
    int prossimo = prossimoOggetto_;
    bool salto = saltoPagina_;
    for (const Riga& r : daStampare) {
        if (r.Salto) {
            salto = true; // taken by the next line, so a break at the end adds no blank page
            continue;
        }
        const bool piena = toccate.isEmpty() || toccate.last().Righe.size() >= RighePerPagina;
        // With no page yet, piena is true and last() is not reached. A pending break on a page
        // that is still empty needs no new page.
        if (piena || (salto && !toccate.last().Righe.isEmpty())) {
            // On a new file the first page takes 4 and 5 and leaves prossimo at 6, which becomes
            // the trailer's /Size.
            toccate.append({prossimo, prossimo + 1, {}, true, true});
            prossimo += 2;
        }
        salto = false;
        toccate.last().Righe.append(r.Testo);
        toccate.last().Cambiata = true;
    }
    if (toccate.isEmpty() || !toccate.last().Cambiata) {
        // Nothing is written and no object number is used up; the pending break is all that
        // carries over to the next call.
        saltoPagina_ = salto; // page breaks only: the paper moves on with the next line
        return true;
    }

    QByteArray blocco;
    const bool nuovoFile = xrefPrecedente_ < 0;
    QMap<int, qint64> scritti;
    // Notes the object's offset in the final file before appending it, so every object has to go
    // through here to get its cross-reference entry. With 1000 bytes on disk and 200 in the block,
    // the next object is at 1200.
    const auto scrivi = [&](int n, const QByteArray& oggetto) {
        scritti.insert(n, dimensione_ + blocco.size());
        blocco += oggetto;
    };
    if (nuovoFile) {
        // The four bytes above 127 in the second line are the customary sign to other programs
        // that the file holds binary data.
        blocco = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        scrivi(OggettoCatalogo, Oggetto(OggettoCatalogo, "<< /Type /Catalog /Pages 2 0 R >>"));
        scrivi(OggettoFont, Oggetto(OggettoFont, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier "
                                                 "/Encoding /WinAnsiEncoding >>"));
    }
    // A working copy, like prossimo and salto: the members stay as they are until the write has
    // succeeded.
    QList<int> pagine = pagine_;
    bool nuovePagine = false;
    for (const PaginaToccata& p : toccate) {
        if (p.Nuova) {
            pagine.append(p.Oggetto);
            nuovePagine = true;
            scrivi(p.Oggetto, Oggetto(p.Oggetto, Pagina(p.Contenuto)));
        }
        if (p.Cambiata) scrivi(p.Contenuto, Flusso(p.Contenuto, Contenuto(p.Righe)));
    }
    // Skipped when lines merely went onto the reopened page; the older list stays valid through
    // /Prev, which is why Riprendi may have to walk back several sections to find it.
    if (nuovePagine || nuovoFile) scrivi(OggettoPagine, Oggetto(OggettoPagine, ListaPagine(pagine)));

    const qint64 xref = dimensione_ + blocco.size();
    blocco += "xref\n";
    if (nuovoFile) blocco += "0 1\n0000000000 65535 f\r\n";
    // One group per object, since the numbers need not be consecutive: object 5 at offset 1234
    // gives "5 1" and "0000001234 00000 n". Readers rely on entries of exactly 20 bytes, so the
    // zero padding and the CR LF matter.
    for (auto it = scritti.cbegin(); it != scritti.cend(); ++it)
        blocco += QByteArray::number(it.key()) + " 1\n" +
                  QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n\r\n";
    blocco += "trailer\n<< /Size " + QByteArray::number(prossimo) + " /Root 1 0 R";
    if (!nuovoFile) blocco += " /Prev " + QByteArray::number(xrefPrecedente_);
    blocco += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    QFile f(percorso_);
    if (!f.open(nuovoFile ? QIODevice::WriteOnly | QIODevice::Truncate
                          : QIODevice::WriteOnly | QIODevice::Append)) {
        errore = f.errorString();
        return false;
    }
    // The flush pushes Qt's buffer out now, so that a full disk, for example, shows up here and
    // not after the members have changed.
    const bool ok = f.write(blocco) == blocco.size() && f.flush();
    if (!ok) errore = f.errorString();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        // Half an update would hide the pages already there from a reader.
        if (nuovoFile)
            QFile::remove(percorso_);
        else
            QFile::resize(percorso_, dimensione_);
        if (errore.isEmpty()) errore = QStringLiteral("the file cannot be written");
        // The members still describe the previous update, so the same lines can be passed again.
        return false;
    }
    // From here the update counts as written, and the members move on together; changing just some
    // of them would give the next update wrong offsets or reused object numbers.
    dimensione_ += blocco.size();
    xrefPrecedente_ = xref;
    prossimoOggetto_ = prossimo;
    pagine_ = pagine;
    contenutoUltima_ = toccate.last().Contenuto;
    // Kept in full because the next call rewrites this page's whole content, not just the added
    // lines.
    righeUltima_ = toccate.last().Righe;
    saltoPagina_ = salto;
    return true;
}

} // namespace platform
