#pragma once
// The window of one opened camera channel: its caption, its live picture, the time of the last
// frame and, when the server does not answer, "no picture" with the cause instead of a picture
// (never the last frame, which would look live); below them the operator on shift.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {

class FrmVisoreTelecamera : public QWidget {
    Q_OBJECT
public:
    explicit FrmVisoreTelecamera(QWidget* parent = nullptr);

    void ImpostaDidascalia(const QString& testo);
    void MostraImmagine(const QImage& immagine, const QDateTime& ora);
    void MostraNessunaImmagine(const QString& causa);
    void ImpostaOperatore(const QString& nome);
    void RefreshLingua();

    bool Viva() const { return !immagine_.isNull(); }
    QString Didascalia() const;
    QString Stato() const;     // the line under the picture
    QString Operatore() const; // the operator line

private:
    QLabel *didascalia_, *stato_, *operatore_;
    QWidget* quadro_;
    QImage immagine_;
    QDateTime ora_;
    QString causa_, nome_;
    bool attesa_ = true; // no frame yet since the channel opened
    friend class QuadroVisore;
};

} // namespace platform
