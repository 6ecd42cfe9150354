// The message window of the event consumer: shown without being modal, it closes by itself.
#include "core/frmMsg.h"
#include "events/ElaborazioneEventi.h"

namespace events {

void MostraMessaggioEvento(const QString& label1, const QString& label2, int codice) {
    core::frmMsg& msg = core::frmMsg::Istanza();
    msg.SetLabel1(label1);
    msg.SetLabel2(label2);
    msg.SetIconeAck(codice);
    msg.show();
}

} // namespace events
