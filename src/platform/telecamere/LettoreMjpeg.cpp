/*
 * Cuts a growing byte buffer into parts with three phases: find a boundary, wait for the end of
 * the headers, wait for the end of the body. One call of Prossima runs through as many phases as
 * the buffer allows. When bytes are lacking it returns Attesa and keeps phase and search position,
 * so the next call goes on after more Aggiungi. The caller repeats Prossima while it returns
 * Parte, since one read may hold several parts.
 */
#include "platform/telecamere/LettoreMjpeg.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform {

LettoreMjpeg::LettoreMjpeg(const QByteArray& confine) : confine_("--" + confine) {}

LettoreMjpeg::Esito LettoreMjpeg::Prossima(QByteArray& parte, bool& immagine, QString& causa) {
    if (fase_ == Fase::Confine) {
        const qsizetype i = b_.indexOf(confine_, cercato_);
        if (i < 0) {
            // The tail may be the start of a boundary cut by the read: for "--abc" (5 bytes) the
            // last 4 are kept.
            const qsizetype tieni = std::min<qsizetype>(b_.size(), confine_.size() - 1);
            scartati_ += b_.size() - tieni;
            b_.remove(0, b_.size() - tieni);
            cercato_ = 0;
            if (scartati_ <= MaxParte) return Esito::Attesa;
            causa = QStringLiteral("no part boundary in %1 bytes").arg(scartati_);
            return Esito::Rifiuto;
        }
        b_.remove(0, i);
        scartati_ = 0;
        fase_ = Fase::Intestazioni;
        cercato_ = confine_.size();
    }
    if (fase_ == Fase::Intestazioni) {
        const qsizetype j = b_.indexOf("\r\n\r\n", cercato_);
        if (j < 0 || j > MaxIntestazioni) {
            if (j < 0 && b_.size() <= MaxIntestazioni) {
                // Three of the four bytes of the empty line may already be here, so the next
                // search steps back by 3.
                cercato_ = std::max<qsizetype>(confine_.size(), b_.size() - 3);
                return Esito::Attesa;
            }
            causa = QStringLiteral("the headers of a part are longer than %1 bytes").arg(MaxIntestazioni);
            return Esito::Rifiuto;
        }
        const QString intestazioni = QString::fromLatin1(b_.mid(confine_.size(), j - confine_.size()));
        static const QRegularExpression reLunghezza(
            QStringLiteral("(?:^|\\n)\\s*content-length\\s*:\\s*(\\d+)"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression reTipo(
            QStringLiteral("(?:^|\\n)\\s*content-type\\s*:\\s*([^\\r\\n]*)"),
            QRegularExpression::CaseInsensitiveOption);
        const auto lunghezza = reLunghezza.match(intestazioni);
        lunghezza_ = -1;
        if (lunghezza.hasMatch()) {
            const QString n = lunghezza.captured(1);
            // The digit count is tested first, so an absurdly long number is refused without being
            // converted; MaxParte itself has 7 digits.
            if (n.size() > 9 || n.toLongLong() > MaxParte) {
                causa = QStringLiteral("a picture is larger than %1 bytes").arg(MaxParte);
                return Esito::Rifiuto;
            }
            lunghezza_ = n.toLongLong();
        }
        const auto tipo = reTipo.match(intestazioni);
        immagine_ = !tipo.hasMatch() ||
                    tipo.captured(1).trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
        b_.remove(0, j + 4);
        fase_ = Fase::Corpo;
        cercato_ = 0;
    }
    const qsizetype k = b_.indexOf(confine_, cercato_);
    qsizetype fine = -1;
    // A boundary found before the declared length wins: with length 1000 and a boundary at 800 the
    // part ends at 800. With length 500 and the boundary at 800, the bytes at 500 do not begin a
    // boundary, so the part again ends at 800.
    if (k >= 0 && (lunghezza_ < 0 || k < lunghezza_)) {
        fine = k;
    } else if (lunghezza_ >= 0 && b_.size() >= lunghezza_) {
        // What follows may be cut short or still empty, and an empty text matches too, so a
        // picture is handed out as soon as its declared bytes are in.
        const QByteArray seguito = b_.mid(lunghezza_, confine_.size() + 2);
        if (QByteArray("\r\n" + confine_).startsWith(seguito) || confine_.startsWith(seguito))
            fine = lunghezza_;
        else if (k >= 0)
            fine = k;
    } else if (k >= 0) {
        fine = k;
    }
    if (fine < 0) {
        if (b_.size() > MaxParte) {
            causa = QStringLiteral("a picture is larger than %1 bytes").arg(MaxParte);
            return Esito::Rifiuto;
        }
        cercato_ = std::max<qsizetype>(0, b_.size() - confine_.size() + 1);
        return Esito::Attesa;
    }
    const qsizetype dopo = fine;
    // The line break before a boundary belongs to the boundary, not to the picture. dopo keeps the
    // uncut position, so the boundary stays in the buffer for the next part.
    if (fine == k && fine >= 2 && b_.at(fine - 2) == '\r' && b_.at(fine - 1) == '\n') fine -= 2;
    parte = b_.left(fine);
    b_.remove(0, dopo);
    immagine = immagine_;
    fase_ = Fase::Confine;
    cercato_ = 0;
    lunghezza_ = -1;
    immagine_ = true;
    return Esito::Parte;
}

} // namespace platform
