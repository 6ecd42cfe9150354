// The message box of the event consumer: shown without being modal, it closes by itself.
#include "core/VistaMessaggio.h"
#include "events/ElaborazioneEventi.h"

namespace events {

void MostraMessaggioEvento(const QString& label1, const QString& label2, int codice) {
    core::MostraMessaggio(label1, label2, codice);
}

} // namespace events
