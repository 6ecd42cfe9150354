#pragma once
// A first-in first-out queue of texts (the station's text queue component).
#include <QQueue>
#include <QString>

namespace platform {

class CodaStringhe {
public:
    void Aggiungi(const QString& t);
    QString Preleva(); // the oldest text, removed; an empty text when the queue is empty
    int Conta() const;
    void Svuota();

private:
    QQueue<QString> testi_;
};

} // namespace platform
