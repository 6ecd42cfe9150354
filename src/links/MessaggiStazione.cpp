/*
 * Handles the text messages exchanged between stations and the operator's answers to server access
 * requests. Received messages wait in a queue as single strings with a fixed header, are split
 * into a record when taken, and can be put back to page through them. Outgoing ones get a header
 * built first and are sent only over a connected link. For access, PrendiRichiestaAccesso yields
 * the link to answer, VerificaAccessoServer acts on the code and password entered, and
 * ChiudiRichiestaAccesso ends the request.
 */
#include "links/MessaggiStazione.h"

#include "core/BufferTesti.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "operators/ServiziOperatori.h"

namespace links {

namespace {
// Must come to 19 to agree with the cuts in LeggiMessaggioStazione: 2 + 2 + 5 + 10 characters.
constexpr int LunghezzaTestataVoce = 4 + LunghezzaOraDataMessaggio; // node, leaf, time, date
} // namespace

// Splits by position: "0102" + "14:05" + "07-03-2024" + text gives node 1, leaf 2, then time, date
// and text. An entry shorter than the header becomes the text whole, with false returned; Voce
// keeps the raw entry in either case, so it can be queued again.
bool LeggiMessaggioStazione(const QString& voce, MessaggioStazione& m) {
    m = MessaggioStazione{};
    m.Voce = voce;
    if (voce.size() < LunghezzaTestataVoce) {
        m.Testo = voce;
        return false;
    }
    bool okNodo = false, okFoglia = false;
    m.Nodo = voce.mid(0, 2).toInt(&okNodo);
    m.Foglia = voce.mid(2, 2).toInt(&okFoglia);
    if (!okNodo || !okFoglia) m.Nodo = m.Foglia = 0; // no sender to answer
    m.Ora = voce.mid(4, 5);
    m.Data = voce.mid(9, 10);
    m.Testo = voce.mid(LunghezzaTestataVoce);
    return okNodo && okFoglia;
}

// An entry with a bad header is logged but still returned, so its text is not lost. An empty Voce
// means that nothing was waiting.
MessaggioStazione PrendiMessaggioStazione() {
    MessaggioStazione m;
    const QString voce = events::CodaMsgTerminali.Preleva();
    if (!voce.isEmpty() && !LeggiMessaggioStazione(voce, m))
        core::LogErrore(0, QStringLiteral("SetCurrentMsgTerminali: a station message without its header"));
    return m;
}

// The shown message is queued again before the next is taken, so a lone message comes back instead
// of an empty record.
MessaggioStazione SfogliaMessaggiStazione(const MessaggioStazione& mostrato) {
    if (!mostrato.Voce.isEmpty()) events::CodaMsgTerminali.Aggiungi(mostrato.Voce);
    return PrendiMessaggioStazione();
}

int MessaggiInAttesa() {
    return events::CodaMsgTerminali.Conta();
}

// Gives the 131 header plus 15 characters: "14:05:33" followed by "07032024" becomes "14:05" and
// "07-03-2024", the seconds dropped. The result is null when the service text cannot be built,
// which InviaMessaggioStazione then refuses.
QString TestataMessaggioStazione(int nodo, int foglia) {
    const QString testa = GetMessaggioServizio(131, nodo, foglia);
    if (testa.isNull()) return {};
    const QString adesso = events::GetDataOraCorrente(); // "hh:mm:ss" + ddmmyyyy
    return testa + adesso.left(5) + adesso.mid(8, 2) + QLatin1Char('-') + adesso.mid(10, 2) +
           QLatin1Char('-') + adesso.mid(12, 4);
}

bool InviaMessaggioStazione(int nodo, int foglia, const QString& testata, const QString& testo) {
    if (testo.isEmpty() || testata.isNull()) return false;
    if (testo.size() > MaxTestoMessaggio) {
        core::LogErrore(0, QStringLiteral("WriMsgTerminali: a message of %1 characters not sent (at most %2)")
                               .arg(testo.size())
                               .arg(MaxTestoMessaggio));
        return false;
    }
    // A running link is never activated again for a message: that would restart it.
    if (GetConnessoLink(nodo, foglia) == 0) {
        core::LogErrore(0,
                        QStringLiteral("WriMsgTerminali: message to %1 not sent: the link is not connected")
                            .arg(GetDescrFogliaLinks(nodo, foglia).trimmed()));
        return false;
    }
    return InviaMessaggioLink(nodo, foglia, testata + testo);
}

// Entries are six digits, "012003" being node 12, leaf 3. Those that do not parse or name no
// existing connection are logged and skipped until a usable one is found.
bool PrendiRichiestaAccesso(int& nodo, int& foglia) {
    nodo = foglia = 0;
    while (CodaRichiesteAccesso.Conta > 0) {
        const QString voce = core::LeggiBufferTesti(CodaRichiesteAccesso);
        bool okNodo = false, okFoglia = false;
        nodo = voce.left(3).toInt(&okNodo);
        foglia = voce.mid(3, 3).toInt(&okFoglia);
        if (voce.size() == 6 && okNodo && okFoglia && ConnessioneLink(nodo, foglia)) {
            PasswordServerOk = true;
            return true;
        }
        core::LogErrore(0, QStringLiteral("PasswordServer: an access request for no station link dropped"));
    }
    // The loop may have left the numbers of a dropped entry here.
    nodo = foglia = 0;
    PasswordServerOk = false;
    return false;
}

// On a remote link true means only that the request was started, since the credentials are not
// checked here. Otherwise the operator is loaded and the password verified first, and a failure
// returns false with the link's operator and password unchanged.
bool VerificaAccessoServer(int nodo, int foglia, const QString& codice, const QString& password) {
    if (codice.isEmpty() || password.isEmpty() || codice.size() != 4 || codice == QLatin1String("0000"))
        return false;
    if (!ConnessioneLink(nodo, foglia)) return false;
    const bool inCorso = GetCollegamentoInCorso(nodo, foglia) != 0;
    if (IsLinkRemoto(nodo, foglia) != 0) {
        SetCodOperatoreLink(nodo, foglia, codice);
        SetPasswordLink(nodo, foglia, password);
        if (inCorso)
            RichiediAccessoServer(nodo, foglia);
        else
            IniziaConnessioneTerminale(nodo, foglia);
        return true;
    }
    ServiziLinks& s = serviziLinks();
    operators::RecordOperatore op;
    if (!s.LoadOperatoreServer(nodo, foglia, codice, op) || !s.VerificaPasswordOperatore(op, password))
        return false;
    CopiaOperatoreLink(nodo, foglia, op);
    SetPasswordLink(nodo, foglia, password); // held until the Server's challenge (147), then its hash
    // A link already up or being made only needs the access request; starting the connection is
    // for an idle one.
    if (inCorso || GetConnessoLink(nodo, foglia) != 0)
        RichiediAccessoServer(nodo, foglia);
    else
        IniziaConnessioneTerminale(nodo, foglia);
    return true;
}

void ChiudiRichiestaAccesso(int nodo, int foglia, bool annullata) {
    if (annullata) {
        // The code goes out before ChiudiLink, while there is still a link to carry it.
        InviaCodiceServizio(113, nodo, foglia);
        ChiudiLink(nodo, foglia);
        // A Terminal with a single monitored link has no other Server to work with, so the current
        // operator is reset and the accesses applied again.
        if (WksLocale.TipoWKS == Terminal && Links.NumMonitor == 1) {
            operators::InitOperatoreCorrente();
            serviziLinks().ApplicaAccessi();
        }
    }
    SetAttesaPasswordLink(nodo, foglia, 0);
    PasswordServerAperta = false;
    PasswordServerOk = false; // a key inserted now has no request to answer
    operators::serviziOperatori().ImpostaFinestraPrincipaleAttiva(true);
}

} // namespace links
