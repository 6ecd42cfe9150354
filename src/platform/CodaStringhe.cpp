/*
 * Keeps texts in order of arrival; Preleva tests for an empty queue first, because dequeue needs
 * an element.
 */
#include "platform/CodaStringhe.h"

namespace platform {

void CodaStringhe::Aggiungi(const QString& t) {
    testi_.enqueue(t);
}

QString CodaStringhe::Preleva() {
    return testi_.isEmpty() ? QString() : testi_.dequeue();
}

int CodaStringhe::Conta() const {
    return static_cast<int>(testi_.size());
}

void CodaStringhe::Svuota() {
    testi_.clear();
}

} // namespace platform
