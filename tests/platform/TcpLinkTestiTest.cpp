// The texts and the wire framing of the link component, byte for byte.
#include "platform/tcplink/ChiaveLink.h"
#include "platform/tcplink/FramingLink.h"
#include "platform/tcplink/MessaggiLink.h"

#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>

using namespace platform::tcplink;

namespace {

// Checks the link component against literal expected bytes, working from the text layer down to
// the wire. Status and list messages are composed as fixed-width text, the frame tests wrap text
// in length-prefixed packets and read them back, and the board tests do the same with CR LF lines.
// Both readers are used alike: append whatever bytes arrived, then ask for the next item until
// none is complete, since unfinished input stays inside the reader between calls. The last test
// pins the key derived from a link's identity. Expected bytes carry an explicit length because
// they contain NULs, which would otherwise end the literal.
QByteArray Bytes(const char* s, int n) {
    return QByteArray(s, n);
}

TEST(TcpLinkTesti, ANumberThatDoesNotFitItsFieldIsRefusedNeverClamped) {
    // Each of these used to go out with the number clamped, naming another board, station or panel.
    EXPECT_TRUE(ComponiMessaggioStato(CodiceLink::SchedaConnessa, 15, 0, 0, 1234).isNull()); // "...999"
    EXPECT_TRUE(ComponiMessaggioStato(CodiceLink::ErroreServer, 100, 3).isNull());
    EXPECT_TRUE(ComponiMessaggioStato(CodiceLink::ErroreServer, -5, 3).isNull()); // "00"
    // The code field is three digits wide, so 1000 is refused just as 100 is for the two-digit
    // server number.
    EXPECT_TRUE(ComponiMessaggioStato(1000, 5, 3).isNull());
    EXPECT_TRUE(ComponiListaCentrali(CodiceLista::Aggiungi, 5, 1000, "12:34:5601022024").isNull());
    EXPECT_TRUE(ComponiListaCentrali(CodiceLista::Aggiungi, 123, 7).isNull());
    // Two links must never share an identity ("corvel 99-03").
    EXPECT_TRUE(IdentitaLink(100, 3).isEmpty());
    EXPECT_TRUE(IdentitaLink(5, -1).isEmpty());
    EXPECT_EQ(IdentitaLink(99, 0), "corvel 99-00");
}

TEST(TcpLinkTesti, StatusMessagesFollowTheServiceLayout) {
    // Fields are Q, server (2 digits), terminal (2), code (3), a further number (2) and numero3
    // (3), all zero-padded. Server 12, terminal 34, code 111 gives Q 12 34 111 00 000.
    struct Caso {
        int codice, servId, termId, numero3;
        const char* atteso;
    } casi[] = {
        {CodiceLink::ErroreServer, 5, 3, 0, "Q050310700000"},
        {CodiceLink::ErroreTerminale, 5, 3, 0, "Q050310800000"},
        {CodiceLink::ErroreScheda, 15, 0, 7, "Q150010900007"},
        {CodiceLink::RipristinoServer, 5, 3, 0, "Q050311000000"},
        {CodiceLink::RipristinoTerminale, 12, 34, 0, "Q123411100000"},
        {CodiceLink::SchedaConnessa, 1, 0, 123, "Q010011200123"},
        {CodiceLink::ServerTermina, 5, 3, 0, "Q050311500000"},
        {CodiceLink::LogScartoScheda, 15, 0, 7, "Q150040100007"},
        {CodiceLink::LogAutenticazione, 5, 3, 0, "Q050340300000"},
        {CodiceLink::PeerPronto, 5, 3, 0, "Q050370100000"},
        {CodiceLink::PeerOccupato, 5, 3, 0, "Q050370200000"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ComponiMessaggioStato(c.codice, c.servId, c.termId, 0, c.numero3), QLatin1String(c.atteso))
            << c.codice;
    // The one case where every field is nonzero, so swapped fields would show: 01, 02, 131, 03,
    // 004, then the free text appended unpadded.
    EXPECT_EQ(ComponiMessaggioStato(131, 1, 2, 3, 4, "xy"), "Q010213103004xy");
}

TEST(TcpLinkTesti, PanelListMessages) {
    // L09 is followed by one operation digit, the station in two digits and the panel in three: 1,
    // 05, 000.
    EXPECT_EQ(ComponiListaCentrali(CodiceLista::Azzera, 5, 0), "L09105000");
    EXPECT_EQ(ComponiListaCentrali(CodiceLista::Aggiungi, 5, 12, "12:34:5601022024"),
              "L0920501212:34:5601022024");
    EXPECT_EQ(ComponiListaCentrali(CodiceLista::Fine, 5, 0), "L09305000");
    EXPECT_EQ(ComponiListaCentrali(CodiceLista::Modificata, 7, 999, "x"), "L09407999x");
}

TEST(TcpLinkTesti, FramesAreLengthPrefixed) {
    // The prefix is four bytes, most significant first, and counts the type byte plus the payload
    // but not itself: T, A and B make 3.
    EXPECT_EQ(CodificaFrame(TipoFrame::Testo, "AB"), Bytes("\0\0\0\x03TAB", 7));
    EXPECT_EQ(CodificaFrame(TipoFrame::KeepAlive), Bytes("\0\0\0\x01K", 5));
    // The literal is split because B is a hex digit: written together, \x01B would be read as a
    // single escape.
    EXPECT_EQ(CodificaFrame(TipoFrame::Congedo), Bytes("\0\0\0\x01"
                                                       "B",
                                                       5));
    // UTF-8 payload; line ends and NULs travel as they are.
    EXPECT_EQ(CodificaFrame(TipoFrame::Testo, QString::fromUtf8("\xc3\xa8\r\n") + QChar(0)),
              Bytes("\0\0\0\x06T\xc3\xa8\r\n\0", 10));
}

TEST(TcpLinkTesti, FrameReaderReassemblesChunks) {
    // The samples hold multi-byte characters that small chunks cut in half, line ends and a NUL
    // that must not end a text, and a body of 70001 bytes, which spans many 4096-byte chunks and
    // needs more than two length bytes.
    const QString testi[] = {"Q050310400000", QString::fromUtf8("\xc3\xa8\xe2\x82\xac\r\nriga"),
                             QString(QChar(0)) + QChar(254) + QChar(255), QString(70000, QLatin1Char('x'))};
    QByteArray flusso;
    for (const QString& t : testi)
        flusso += CodificaFrame(TipoFrame::Testo, t) + CodificaFrame(TipoFrame::KeepAlive);
    for (int pezzo : {1, 3, 7, 4096, int(flusso.size())}) {
        LettoreFrame l;
        QStringList letti;
        int keepAlive = 0;
        for (qsizetype i = 0; i < flusso.size(); i += pezzo) {
            l.Aggiungi(flusso.mid(i, pezzo));
            TipoFrame tipo;
            QString t;
            LettoreFrame::Esito e;
            // One chunk can complete several frames, so the reader is drained after each append;
            // the last chunk size delivers all eight at once.
            while ((e = l.Prossimo(&tipo, &t)) == LettoreFrame::Esito::Frame) {
                if (tipo == TipoFrame::Testo)
                    letti << t;
                else
                    ++keepAlive;
            }
            // The loop also ends on an error, so this tells "needs more bytes" apart from a
            // rejected stream.
            ASSERT_EQ(e, LettoreFrame::Esito::Nessuno);
        }
        EXPECT_EQ(letti, QStringList(std::begin(testi), std::end(testi))) << "chunk " << pezzo;
        EXPECT_EQ(keepAlive, 4);
        EXPECT_EQ(l.InAttesa(), 0);
    }
}

TEST(TcpLinkTesti, FrameReaderRejectsBadFrames) {
    // The second entry announces 0x100001 bytes but supplies one, so it must be refused from its
    // header, without waiting for the body.
    const QByteArray cattivi[] = {
        Bytes("\0\0\0\0", 4),          // empty body
        Bytes("\x00\x10\x00\x01T", 5), // longer than MaxFrame
        Bytes("\0\0\0\x01X", 5),       // unknown type
        Bytes("\0\0\0\x02Kx", 6),      // keep-alive with a payload
    };
    for (const QByteArray& b : cattivi) {
        LettoreFrame l;
        l.Aggiungi(b);
        TipoFrame tipo;
        QString t;
        EXPECT_EQ(l.Prossimo(&tipo, &t), LettoreFrame::Esito::Errore) << b.toHex().constData();
    }
}

TEST(TcpLinkTesti, BoardLines) {
    EXPECT_EQ(CodificaRiga("HT012"), "HT012\r\n");
    EXPECT_EQ(CodificaRiga(QString::fromUtf8("\xc3\xa9")), "\xe9\r\n"); // Latin-1 on the wire
    // An embedded CR or LF would be confused with the line's own ending, so the text is refused
    // and a null array returned.
    EXPECT_TRUE(CodificaRiga("a\rb").isNull());
    EXPECT_TRUE(CodificaRiga("a\nb").isNull());
    EXPECT_TRUE(CodificaRiga(QString::fromUtf8("\xe2\x82\xac")).isNull()); // not in Latin-1

    LettoreRighe l;
    QString riga;
    bool scartata = false;
    QStringList letti;
    // Blank lines yield nothing, and the final CR alone does not complete "last": it stays pending
    // until the LF is added below.
    const QByteArray flusso = "T012E1\r\n\r\n\nZ005" + QByteArray("\xe9") + "\nlast\r";
    for (char c : flusso) {
        l.Aggiungi(QByteArray(1, c));
        while (l.Prossima(&riga, &scartata))
            letti << riga;
        EXPECT_FALSE(scartata);
    }
    EXPECT_EQ(letti, QStringList({"T012E1", QString::fromUtf8("Z005\xc3\xa9")}));
    l.Aggiungi("\n");
    ASSERT_TRUE(l.Prossima(&riga, &scartata));
    EXPECT_EQ(riga, "last");
}

TEST(TcpLinkTesti, OverlongBoardLineIsDroppedAndReported) {
    LettoreRighe l;
    QString riga;
    bool scartata = false;
    // Without its end, in pieces: dropped as soon as it is too long, then skipped to its end.
    for (int i = 0; i < 3; ++i)
        l.Aggiungi(QByteArray(MaxRigaScheda, 'x'));
    // The discard is reported through the flag even though no line is returned, so a caller has to
    // look at it after a false result too.
    EXPECT_FALSE(l.Prossima(&riga, &scartata));
    EXPECT_TRUE(scartata);
    // These 100 bytes still belong to the dropped line and vanish with it. The flag is then false,
    // as that loss was already reported.
    l.Aggiungi(QByteArray(100, 'x') + "\nok\r\n");
    ASSERT_TRUE(l.Prossima(&riga, &scartata));
    EXPECT_FALSE(scartata);
    EXPECT_EQ(riga, "ok");
    // Whole but too long.
    l.Aggiungi(QByteArray(MaxRigaScheda + 1, 'y') + "\r\nnext\r\n");
    ASSERT_TRUE(l.Prossima(&riga, &scartata));
    EXPECT_TRUE(scartata);
    EXPECT_EQ(riga, "next");
}

// Inputs the fuzzer found (fuzz/FramingLink.cpp), each read in the reads that broke it: a line
// read whole and a line read as the socket cut it are the same line.
TEST(TcpLinkTesti, LongestBoardLineIsTakenHoweverTheReadsCutIt) {
    // The limit applies to the text without its ending. With the CR buffered the reader holds
    // MaxRigaScheda + 1 bytes, which must not count as too long while an LF may still follow.
    const QByteArray lunga(MaxRigaScheda, 'x');
    struct Caso {
        const char* nome;
        QVector<QByteArray> letture;
        QStringList righe;
    };
    const Caso casi[] = {
        {"CR and LF in separate reads", {lunga + "\r", "\nok\r\n"}, {QString::fromLatin1(lunga), "ok"}},
        {"one byte at a time up to the CR", {lunga, "\r", "\n"}, {QString::fromLatin1(lunga)}},
        {"one byte more is too long", {lunga + "y\r", "\nok\n"}, {"ok"}},
    };
    for (const Caso& c : casi) {
        LettoreRighe l;
        QStringList letti;
        for (const QByteArray& b : c.letture) {
            l.Aggiungi(b);
            QString riga;
            bool scartata = false;
            while (l.Prossima(&riga, &scartata))
                letti << riga;
        }
        EXPECT_TRUE(letti == c.righe) << c.nome << ": " << letti.size() << " lines";
    }
}

TEST(TcpLinkTesti, KeyDerivation) {
    EXPECT_EQ(IdentitaLink(5, 3), "corvel 05-03");
    // PBKDF2-HMAC-SHA256("90902468", "corvel station link", 100000, 32), then HMAC with the identity.
    EXPECT_EQ(ChiaveLink("90902468", IdentitaLink(5, 3)).toHex(),
              "2aeb832e0d7c2feefb96cc444a8b5fa3d2a704ed0c379693178633456e213a55");
    // Changing either the identity or the secret by one digit must change the key, so links
    // sharing a secret still get different keys.
    EXPECT_NE(ChiaveLink("90902468", IdentitaLink(5, 4)), ChiaveLink("90902468", IdentitaLink(5, 3)));
    EXPECT_NE(ChiaveLink("90902469", IdentitaLink(5, 3)), ChiaveLink("90902468", IdentitaLink(5, 3)));
    EXPECT_TRUE(TlsPskDisponibile());
}

} // namespace
