// The MJPEG stream reader on byte-exact streams: the parts as a camera sends them, whole or one
// byte at a time, with a Content-Length that is right, short or long, or none; and each limit.
#include "platform/telecamere/LettoreMjpeg.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using platform::LettoreMjpeg;

// The two lists run in parallel: index i of both belongs to the same part. An empty `Rifiuto`
// means the reader never refused the stream.
struct Letto {
    QList<QByteArray> Parti;
    QList<bool> Immagini;
    QString Rifiuto;
};

// Feeds `flusso` in pieces of `passo` bytes (0: whole) and takes every part that comes.
Letto Leggi(const QByteArray& flusso, qsizetype passo = 0) {
    // The reader takes the boundary without its leading dashes; the streams built by `Parte` carry
    // it as `--cornice`.
    LettoreMjpeg l("cornice");
    Letto esito;
    // A refusal ends the feeding too, so the rest of the stream is not given to a reader that has
    // already said no.
    for (qsizetype da = 0; da < flusso.size() && esito.Rifiuto.isEmpty();) {
        const qsizetype n = passo > 0 ? passo : flusso.size();
        // `mid` shortens the last piece by itself: 12 bytes in steps of 5 go in as 5, 5 and 2.
        l.Aggiungi(flusso.mid(da, n));
        da += n;
        // One piece can complete more than one part, as a stream fed whole does, so the reader is
        // asked until it answers `Attesa`. Asking once per piece would leave the later parts
        // inside it.
        for (;;) {
            QByteArray parte;
            bool immagine = false;
            QString causa;
            const LettoreMjpeg::Esito e = l.Prossima(parte, immagine, causa);
            if (e == LettoreMjpeg::Esito::Attesa) break;
            if (e == LettoreMjpeg::Esito::Rifiuto) {
                esito.Rifiuto = causa;
                break;
            }
            esito.Parti << parte;
            esito.Immagini << immagine;
        }
    }
    return esito;
}

// An empty `lunghezza` leaves the Content-Length header out altogether. The line end after the
// data belongs to the boundary that follows, so it must not come back as part of the picture.
QByteArray Parte(const QByteArray& dati, const QByteArray& lunghezza, const QByteArray& tipo = "image/jpeg") {
    QByteArray p = "--cornice\r\nContent-Type: " + tipo + "\r\n";
    if (!lunghezza.isEmpty()) p += "Content-Length: " + lunghezza + "\r\n";
    return p + "\r\n" + dati + "\r\n";
}

TEST(LettoreMjpeg, PartsComeTheSameWholeOrOneByteAtATimeWhateverTheirLengthSays) {
    // The pictures are 2+3+2 = 7 and 2+5+2 = 9 bytes, which are the lengths called right. The
    // second one is split into two literals because `d` is a hex digit and would be read into the
    // escape `\xd8`. Its two dashes check that dashes inside the data are not taken for a
    // boundary.
    const struct {
        const char* Nome;
        QByteArray Flusso;
    } casi[] = {
        {"right", Parte("\xff\xd8uno\xff\xd9", "7") + Parte("\xff\xd8"
                                                            "due--\xff\xd9",
                                                            "9")},
        {"none", Parte("\xff\xd8uno\xff\xd9", {}) + Parte("\xff\xd8"
                                                          "due--\xff\xd9",
                                                          {})},
        {"long", Parte("\xff\xd8uno\xff\xd9", "5000") + Parte("\xff\xd8"
                                                              "due--\xff\xd9",
                                                              "5000")},
        {"garbage before", "HTTP junk\r\n" + Parte("\xff\xd8uno\xff\xd9", "7") +
                               Parte("\xff\xd8"
                                     "due--\xff\xd9",
                                     {})},
    };
    for (const auto& c : casi) {
        // Whole, the parts arrive together; in single bytes every boundary, header and marker is
        // cut; in fives the cuts fall at shifting places. The result must not depend on it.
        for (qsizetype passo : {qsizetype(0), qsizetype(1), qsizetype(5)}) {
            SCOPED_TRACE(std::string(c.Nome) + " in pieces of " + std::to_string(passo));
            // What follows the last part tells where it ends.
            const Letto l = Leggi(c.Flusso + "--cornice\r\n", passo);
            EXPECT_TRUE(l.Rifiuto.isEmpty()) << l.Rifiuto.toStdString();
            // An assertion, because the lines below index both parts.
            ASSERT_EQ(l.Parti.size(), 2);
            EXPECT_EQ(l.Parti[0], QByteArray("\xff\xd8uno\xff\xd9"));
            EXPECT_EQ(l.Parti[1], QByteArray("\xff\xd8"
                                             "due--\xff\xd9"));
            EXPECT_EQ(l.Immagini, (QList<bool>{true, true}));
        }
    }
    // A length two bytes short, read whole: the part still runs to its boundary.
    const Letto corto = Leggi(Parte("\xff\xd8uno\xff\xd9", "5") + "--cornice\r\n");
    ASSERT_EQ(corto.Parti.size(), 1);
    EXPECT_EQ(corto.Parti[0], QByteArray("\xff\xd8uno\xff\xd9"));
}

// The part is still handed out, not refused: only the flag, drawn here from a `text/html` type,
// tells the caller not to treat it as a picture.
TEST(LettoreMjpeg, APartThatIsNoPictureSaysSo) {
    const Letto l = Leggi(Parte("<html>login</html>", {}, "text/html") + "--cornice\r\n");
    ASSERT_EQ(l.Parti.size(), 1);
    EXPECT_EQ(l.Immagini, QList<bool>{false});
}

TEST(LettoreMjpeg, EachLimitRefusesTheStreamAndNothingIsHeldBeyondIt) {
    const qsizetype oltre = LettoreMjpeg::MaxParte + 1;
    // The first two cases are refused for the header alone, since only one byte of data follows;
    // twelve digits are too many even when their value is 1. The third has no length, so the bytes
    // themselves must be counted. The last never sends the blank line that ends the headers.
    const struct {
        const char* Nome;
        QByteArray Flusso;
        const char* Causa;
    } casi[] = {
        {"1 GiB announced", Parte("x", "1073741824"), "a picture is larger than 8388608 bytes"},
        {"12 digits", Parte("x", "000000000001"), "a picture is larger than 8388608 bytes"},
        {"picture too long", "--cornice\r\n\r\n" + QByteArray(oltre, 'x'),
         "a picture is larger than 8388608 bytes"},
        {"no boundary", QByteArray(oltre + 16, 'y'), "no part boundary in"},
        {"endless headers", "--cornice\r\nX-Pad: " + QByteArray(LettoreMjpeg::MaxIntestazioni, 'a'),
         "the headers of a part are longer than 16384 bytes"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Nome);
        // Pieces of 65536 bytes make the reader meet the limit while the stream is still coming:
        // the picture that is too long takes 129 of them.
        const Letto l = Leggi(c.Flusso, 64 << 10);
        EXPECT_TRUE(l.Rifiuto.startsWith(QLatin1String(c.Causa))) << l.Rifiuto.toStdString();
        EXPECT_TRUE(l.Parti.isEmpty());
    }
    // Noise before a boundary is dropped as it comes, not kept.
    LettoreMjpeg l("cornice");
    // The 100 pieces add up to 6553600 bytes, less than the stream without a boundary refused
    // above, so each answer must still be `Attesa`.
    for (int i = 0; i < 100; ++i) {
        l.Aggiungi(QByteArray(64 << 10, 'z'));
        QByteArray parte;
        bool immagine = false;
        QString causa;
        ASSERT_EQ(l.Prossima(parte, immagine, causa), LettoreMjpeg::Esito::Attesa);
        // A short tail may stay, since a boundary can be cut between two pieces; `--cornice` is 9
        // bytes long.
        EXPECT_LT(l.InAttesa(), 16);
    }
}

} // namespace
