#include "links/AccessoServer.h"

#include "core/BufferTesti.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/AvvisiLink.h"
#include "links/EventiLink.h"
#include "links/Links.h"
#include "links/ListaCentraliLink.h"
#include "links/ServiziLinks.h"
#include "links/TestiAccesso.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"

#include "operators/ServiziOperatori.h"

#include <map>
#include <set>
#include <utility>

namespace links {

namespace {

struct TentativiAccesso {
    int Rifiutati = 0;
    qint64 BloccatoFinoA = 0;
    // The challenge of the last access request, good for one answer from that operator.
    QByteArray Sfida;
    QString CodiceSfida;
    qint64 SfidaDel = 0;
};
constexpr qint64 DurataSfidaMs = 60000;
std::map<std::pair<int, int>, TentativiAccesso> tentativi;

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
}

// A line of localised text n, a blank and the link's pair of station numbers. A link that comes
// or goes in order is news, not an error.
void LogTesto(int n, int nodo, int foglia,
              platform::ErrorLog::Gravita gravita = platform::ErrorLog::Gravita::Informazione) {
    platform::ErrorLog::Write(gravita, 0, 0, 0,
                              platform::TestiLingua::Istanza().Testo(n) + QLatin1Char(' ') +
                                  Coppia(nodo, foglia));
}

constexpr auto Errore = platform::ErrorLog::Gravita::Errore;

void Evento(int codice, int forza, int nodo, int foglia) {
    RegEventoLink(nodo, foglia, codice, forza, GetCodOperatoreLink(nodo, foglia));
}

bool Abilitato(int nodo, int foglia) {
    return GetAbilitatoLink(nodo, foglia) != 0;
}

void Chiudi(int nodo, int foglia) {
    ChiudiSocketLink(nodo, foglia);
    ResetConnessioneLink(nodo, foglia);
}

// 104 and 111 on a link that may be served: a connecting one is left to go on.
void AvviaSeAbilitato(int nodo, int foglia) {
    if (!Abilitato(nodo, foglia))
        DisabilitaTerminale(nodo, foglia);
    else if (GetCollegamentoInCorso(nodo, foglia) != -1)
        IniziaConnessioneServer(nodo, foglia);
}

qint64 Adesso() {
    return platform::Clock::Now().toMSecsSinceEpoch();
}

// Refuses with `risposta` and counts the refusal; after the third in a row the connection's next
// requests wait, doubling per further refusal up to the limit. The log names the code, never the
// password.
void RifiutaAccesso(int risposta, int nodo, int foglia, const QString& codice, const QString& motivo) {
    TentativiAccesso& t = tentativi[{nodo, foglia}];
    ++t.Rifiutati;
    QString testo = QStringLiteral("server access refused to %1 %2 for operator \"%3\": %4 (%5 in a row)")
                        .arg(CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia), codice, motivo)
                        .arg(t.Rifiutati);
    if (t.Rifiutati >= TentativiAccessoPrimaDellAttesa) {
        const int oltre = std::min(t.Rifiutati - TentativiAccessoPrimaDellAttesa, 8);
        const qint64 attesa = std::min(AttesaAccessoInizialeMs << oltre, AttesaAccessoMassimaMs);
        t.BloccatoFinoA = Adesso() + attesa;
        testo += QStringLiteral(": its requests wait %1 s").arg(attesa / 1000);
    }
    core::LogErrore(0, testo);
    InviaCodiceServizio(risposta, nodo, foglia);
    SetAccessoConsentitoLink(nodo, foglia, 0);
}

std::set<std::pair<int, int>> chiaviDette;   // node, leaf: the missing link key logged
std::set<std::pair<int, int>> inChiaroDetti; // node, leaf: a password sent in clear logged

// Without operators, a link opened with the key every installation starts with does not prove
// who the peer is, and no operator's password can: the peer is refused with the cause, which both
// sides say, so that the installer sets the site's key rather than looks for an operator.
void ChiaveDaImpostare(int nodo, int foglia) {
    if (chiaviDette.insert({nodo, foglia}).second)
        core::LogErrore(0, TestoChiaveDaImpostare(nodo, foglia, true));
    SetAccessoConsentitoLink(nodo, foglia, 0);
    InviaCodiceServizio(144, nodo, foglia, CausaChiaveDaImpostare);
}

// An access request while the connection's requests wait after refusals: not even read, so a
// guesser gains nothing by asking faster. Answered with the wait, so that the Terminal says access is
// held, not that the password is wrong (an older Terminal reads a refusal and asks again).
bool Trattenuto(int nodo, int foglia, const QString& codice) {
    const qint64 attesa = tentativi[{nodo, foglia}].BloccatoFinoA - Adesso();
    if (attesa <= 0) return false;
    core::LogErrore(0, QStringLiteral("server access request of %1 %2 for operator \"%3\" not checked: "
                                      "requests wait %4 s more after refusals")
                           .arg(CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia), codice)
                           .arg((attesa + 999) / 1000));
    InviaCodiceServizio(143, nodo, foglia, static_cast<int>(std::min<qint64>((attesa + 999) / 1000, 999)));
    SetAccessoConsentitoLink(nodo, foglia, 0);
    return true;
}

// The operator's answer was right: the link is his.
void Ammetti(int nodo, int foglia, const QString& codice, const operators::RecordOperatore& op) {
    ServiziLinks& s = serviziLinks();
    const bool nuovoOperatore = GetCodOperatoreLink(nodo, foglia).compare(codice, Qt::CaseInsensitive) != 0;
    // The record just read is the one the link applies, also for the same code after its password
    // or rights changed here; it is in place before the Terminal hears that it is admitted.
    CopiaOperatoreLink(nodo, foglia, op);
    SetCodOperatoreLink(nodo, foglia, op.CodOperatore.isEmpty() ? codice : op.CodOperatore);
    if (GetConnessoLink(nodo, foglia) != -1) {
        ConcediAccesso(nodo, foglia);
    } else {
        // A connected Terminal whose operator changed asked again: it is admitted again under the
        // new operator, with no lists (it holds them), and hears so. Nothing was forwarded to it
        // while it was not admitted: its panels' states go again when it asks (121), and until
        // then live records wait for them.
        if (RecordConnessione* c = ConnessioneLink(nodo, foglia))
            for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i)
                c->Periferiche[i].Allineata = 0;
        SetAccessoConsentitoLink(nodo, foglia, -1);
        InviaCodiceServizio(142, nodo, foglia);
    }
    if (nuovoOperatore) {
        platform::ErrorLog::Write(platform::ErrorLog::Gravita::Informazione, 0, 541, 0,
                                  Coppia(nodo, foglia) + QLatin1Char(' ') +
                                      platform::TestiLingua::Istanza().Testo(362) + QLatin1Char(' ') +
                                      op.NomeCompleto);
        Evento(EventoTerminaleConnesso, -1, nodo, foglia);
    }
    if (IsLinkRemoto(nodo, foglia) != 0) s.DownLoadOperatore(nodo, foglia, codice);
}

// 141, the access form that carried the password itself: refused, the password not even read.
void AccessoInChiaro(int nodo, int foglia) {
    if (!serviziLinks().OperatoriDefiniti() && !IsChiaveLinkPropria(nodo, foglia))
        return ChiaveDaImpostare(nodo, foglia);
    if (inChiaroDetti.insert({nodo, foglia}).second)
        core::LogErrore(0, TestoAccessoInChiaro(nodo, foglia, true));
    SetAccessoConsentitoLink(nodo, foglia, 0);
    InviaCodiceServizio(144, nodo, foglia, CausaAccessoInChiaro);
}

// The terminal side's answer to the Server's challenge (147), from the password its operator
// typed (then forgotten: the hash made from it stays) or from the hash the link holds.
void RispondiSfidaServer(int nodo, int foglia, const QString& dati) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c) return;
    if (!std::exchange(c->AttesaSfida, false)) {
        core::LogErrore(0, QStringLiteral("Server %1: an access challenge this station did not ask for, not "
                                          "answered")
                               .arg(Coppia(nodo, foglia)));
        return;
    }
    SfidaAccesso sfida;
    if (!LeggiSfida(dati, sfida)) {
        core::LogErrore(0, QStringLiteral("Server %1: its access challenge is off its layout, not answered")
                               .arg(Coppia(nodo, foglia)));
        return;
    }
    const operators::SaleVerificatore sale{sfida.Iterazioni, sfida.Sale};
    QString verificatore;
    if (const QString digitata = GetPasswordLink(nodo, foglia); !digitata.isEmpty()) {
        SetPasswordLink(nodo, foglia, QString());
        verificatore = operators::VerificatoreConSale(digitata, sale);
        SetVerificatoreLink(nodo, foglia, verificatore);
        if (verificatore.isEmpty()) {
            core::LogErrore(0, QStringLiteral("Server %1: its access challenge asks for a hash of %2 rounds, "
                                              "more than this station works for; not answered")
                                   .arg(Coppia(nodo, foglia))
                                   .arg(sfida.Iterazioni));
            return;
        }
    } else {
        verificatore = GetVerificatoreLink(nodo, foglia);
        operators::SaleVerificatore tenuto;
        if (!operators::LeggiSaleVerificatore(verificatore, tenuto) || tenuto.Sale != sale.Sale ||
            tenuto.Iterazioni != sale.Iterazioni) {
            // Not the hash the link holds (the password changed at the Server): the operator types it.
            SetVerificatoreLink(nodo, foglia, QString());
            AccodaRichiestaAccesso(nodo, foglia, true);
            return;
        }
    }
    const QString codice = GetCodOperatoreLink(nodo, foglia);
    InviaCodiceServizioDati(
        CodiceRispostaSfida, nodo, foglia,
        DatiRispostaSfida(
            {codice, operators::RispostaSfidaAccesso(verificatore, ContestoSfida(codice, sfida.Sfida))}));
}

} // namespace

QString TestoAccessoInChiaro(int nodo, int foglia, bool latoServer) {
    if (latoServer)
        return QStringLiteral(
                   "%1 %2 not admitted: it sent its operator's password itself, the access form of an "
                   "older version, which this station no longer takes (the password was not read); "
                   "update that station: it then answers a challenge and sends no password")
            .arg(CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia));
    return QStringLiteral("Server %1 does not admit this station: it was sent an operator's password itself; "
                          "this station answers its challenge only")
        .arg(Coppia(nodo, foglia));
}

QString TestoAccessoTrattenuto(int nodo, int foglia, int secondi) {
    return QStringLiteral(
               "access to Server %1 is held for %2 s after failed tries: a password typed before then "
               "is not checked; the right one is taken once the wait is over")
        .arg(Coppia(nodo, foglia))
        .arg(secondi);
}

QString TestoChiaveDaImpostare(int nodo, int foglia, bool latoServer) {
    const QString dove = QStringLiteral("set the same link password at both stations (column MK of ConfigWks "
                                        "in Links.mdb, or links/passwordPredefinita in corvel.ini)");
    if (latoServer)
        return QStringLiteral(
                   "%1 %2 not admitted: this station has no operators and its link password is the "
                   "one every installation ships with, which proves nothing about the peer; %3, or "
                   "define operators here")
            .arg(CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia), dove);
    return QStringLiteral(
               "Server %1 does not admit this station: it has no operators and its link password is "
               "the one every installation ships with; %2, or define operators there")
        .arg(Coppia(nodo, foglia), dove);
}

void AzzeraTentativiAccesso() {
    tentativi.clear();
    chiaviDette.clear();
    inChiaroDetti.clear();
}

bool IsChiaveLinkPropria(int nodo, int foglia) {
    // Server-side links (TER, TLV) open with this station's own key.
    (void)nodo;
    (void)foglia;
    return WksLocale.DatiAccesso.Password != QLatin1String(PasswordPredefinitaIniziale);
}

void CDSdalTerminale(int codice, int nodo, int foglia) {
    switch (codice) {
    case 104:
        AvviaSeAbilitato(nodo, foglia);
        break;
    case 108:
        if (GetSconnessoLink(nodo, foglia) != -1) {
            LogTesto(443, nodo, foglia, Errore);
            Evento(EventoErroreLink, -1, nodo, foglia);
            ChiudiSocketLink(nodo, foglia);
            SetStatoLink(nodo, foglia, -1);
            ResetConnessioneLink(nodo, foglia);
        } else {
            Chiudi(nodo, foglia);
        }
        break;
    case 111:
        if (GetStatoLink(nodo, foglia) == 0) break;
        SetStatoLink(nodo, foglia, 0);
        AvviaSeAbilitato(nodo, foglia);
        break;
    case 113:
        if (GetConnessoLink(nodo, foglia) == 0 && GetCollegamentoInCorso(nodo, foglia) == 0) break;
        LogTesto(542, nodo, foglia);
        Evento(EventoTerminaleSconnesso, -1, nodo, foglia);
        ConfermaSconnessioneTerminale(nodo, foglia);
        SetSconnessoLink(nodo, foglia, -1);
        break;
    case 114:
        if (!Abilitato(nodo, foglia)) {
            DisabilitaTerminale(nodo, foglia);
        } else if (serviziLinks().OperatoriDefiniti()) {
            SetAccessoConsentitoLink(nodo, foglia, 0);
            InviaCodiceServizio(145, nodo, foglia);
            MostraStatoCollegamento(145, nodo, foglia);
        } else if (!IsChiaveLinkPropria(nodo, foglia)) {
            ChiaveDaImpostare(nodo, foglia);
        } else {
            if (GetAccessoConsentitoLink(nodo, foglia) != -1) {
                LogTesto(541, nodo, foglia);
                Evento(EventoTerminaleConnesso, -1, nodo, foglia);
            }
            ConcediAccesso(nodo, foglia);
        }
        break;
    case 118:
        if (GetConnessoLink(nodo, foglia) != 0) Evento(EventoTerminaleSconnesso, -1, nodo, foglia);
        Chiudi(nodo, foglia);
        break;
    case 119:
        Chiudi(nodo, foglia);
        break;
    default:
        break;
    }
    UpdateImgRicevitore(nodo);
}

void CDSdalServer(int codice, int nodo, int foglia) {
    switch (codice) {
    case 105:
        if (GetFlagMonitorLink(nodo, foglia) == 0) break;
        LogTesto(568, nodo, foglia, platform::ErrorLog::Gravita::Avviso);
        InviaCodiceServizio(119, nodo, foglia);
        Evento(EventoTerminaleDisabilitato, 0, nodo, foglia);
        SetFlagMonitorLink(nodo, foglia, 0);
        ChiudiLink(nodo, foglia);
        break;
    case 106:
        if (!Abilitato(nodo, foglia)) {
            TerminaConnessioneTerminale(nodo, foglia);
        } else {
            Evento(EventoTerminaleRiabilitato, 0, nodo, foglia);
            IniziaConnessioneTerminale(nodo, foglia);
        }
        break;
    case 107:
        if (GetSconnessoLink(nodo, foglia) == -1) {
            Chiudi(nodo, foglia);
        } else {
            LogTesto(442, nodo, foglia, Errore);
            Evento(EventoErroreLink, -1, nodo, foglia);
            ChiudiSocketLink(nodo, foglia);
            SetStatoLink(nodo, foglia, -1);
            ServerPerso(nodo, foglia);
        }
        break;
    case 110:
        if (GetStatoLink(nodo, foglia) == 0) break;
        SetStatoLink(nodo, foglia, 0);
        if (!Abilitato(nodo, foglia))
            TerminaConnessioneTerminale(nodo, foglia);
        else if (GetCollegamentoInCorso(nodo, foglia) != -1)
            IniziaCollegamentoTerminale(nodo, foglia);
        break;
    case 115:
        if (GetConnessoLink(nodo, foglia) == 0) break;
        LogTesto(544, nodo, foglia);
        Evento(EventoServerSconnesso, 0, nodo, foglia);
        InviaCodiceServizio(118, nodo, foglia);
        // A Server that stops in order (a restart, an update) comes back: as after a lost link its
        // panels stay with their alarms and show that they are no longer heard (event 21), the
        // link keeps its operator, and the link that comes back (110) starts the connection again,
        // so the Terminal is admitted by itself and the states the Server sends update its panels.
        ServerPerso(nodo, foglia);
        SetAccessoConsentitoLink(nodo, foglia, 0);
        SetSconnessoLink(nodo, foglia, 0);
        SetStatoLink(nodo, foglia, -1);
        break;
    case 116:
        if (!Abilitato(nodo, foglia))
            TerminaConnessioneTerminale(nodo, foglia);
        else
            IniziaConnessioneTerminale(nodo, foglia);
        break;
    case 117:
        ChiudiSocketLink(nodo, foglia);
        ChiudiLink(nodo, foglia);
        break;
    default:
        break;
    }
    UpdateImgRicevitore(nodo);
}

void CDSdaSchedino(int codice, int nodo, int foglia, int numero) {
    RecordSchedaETH* s = SchedaLink(nodo, foglia);
    if (codice == 109) {
        platform::ErrorLog::Write(
            0, 0, 0, platform::TestiLingua::Istanza().Testo(444) + platform::CifreLeggibili(numero, 3));
        ChiudiSocketLink(nodo, foglia);
        if (s) {
            s->Connesso = false;
            s->Stato = -1;
        }
        SchedaPersa(nodo, foglia);
    } else if (codice == 112 && s) {
        s->Connesso = true;
        s->Stato = 0;
    }
    UpdateImgRicevitore(nodo);
}

void GestisciAccessoServer(int codice, int nodo, int foglia, const QString& dati, int numero) {
    ServiziLinks& s = serviziLinks();
    switch (codice) {
    case 141:
        AccessoInChiaro(nodo, foglia);
        break;
    case CodiceRichiestaSfida:
        RichiestaAccessoAServer(nodo, foglia, dati);
        break;
    case CodiceSfida:
        RispondiSfidaServer(nodo, foglia, dati);
        break;
    case CodiceRispostaSfida:
        RispostaAccessoAServer(nodo, foglia, dati);
        break;
    case 142: {
        // Admitted again on a link that stayed connected (its operator changed): its panels are in
        // place; the states are asked again for what came while it was not admitted, and those it
        // holds already change nothing.
        const bool giaConnesso =
            GetConnessoLink(nodo, foglia) != 0 && GetCollegamentoInCorso(nodo, foglia) == 0;
        SetAccessoConsentitoLink(nodo, foglia, -1);
        SetConnessoLink(nodo, foglia, -1);
        if (!giaConnesso) s.ReLoadListaCentraliOnLine();
        if (RecordConnessione* c = ConnessioneLink(nodo, foglia); c && IsLatoTerminale(TipoNodo(nodo)))
            AllineaDopoAccesso(*c, nodo, foglia);
        break;
    }
    case 143:
        if (numero > 0) {
            // Held after failed tries: the password was not even checked. The operator reads how long,
            // and is asked again; the right password is taken once the wait is over.
            const QString testo = TestoAccessoTrattenuto(nodo, foglia, numero);
            platform::ErrorLog::Write(platform::ErrorLog::Gravita::Avviso, 0, 0, 0, testo);
            ImpostaAvvisoLink(nodo, foglia, testo);
        } else {
            platform::ErrorLog::Write(platform::ErrorLog::Gravita::Avviso, 0, 0, 0,
                                      platform::TestiLingua::Istanza().Testo(545));
        }
        SetAccessoConsentitoLink(nodo, foglia, 0);
        SetVerificatoreLink(nodo, foglia, QString()); // the hash of a refused password
        AccodaRichiestaAccesso(nodo, foglia, true);
        break;
    case 144:
        SetAccessoConsentitoLink(nodo, foglia, 0);
        SetVerificatoreLink(nodo, foglia, QString());
        if (numero == CausaAccessoInChiaro) {
            const QString testo = TestoAccessoInChiaro(nodo, foglia, false);
            core::LogErrore(0, testo);
            ImpostaAvvisoLink(nodo, foglia, testo);
            break;
        }
        if (numero == CausaChiaveDaImpostare) {
            // No operator can be given there: asking this one for a password helps nobody.
            const QString testo = TestoChiaveDaImpostare(nodo, foglia, false);
            core::LogErrore(0, testo);
            ImpostaAvvisoLink(nodo, foglia, testo);
            break;
        }
        platform::ErrorLog::Write(platform::ErrorLog::Gravita::Avviso, 0, 0, 0,
                                  platform::TestiLingua::Istanza().Testo(546));
        AccodaRichiestaAccesso(nodo, foglia, true);
        break;
    case 145:
        if (HaCredenzialiLink(nodo, foglia))
            RichiediAccessoServer(nodo, foglia);
        else
            AccodaRichiestaAccesso(nodo, foglia, true);
        break;
    default:
        break;
    }
    UpdateImgRicevitore(nodo);
}

void RichiestaAccessoAServer(int nodo, int foglia, const QString& dati) {
    QString codice;
    if (!LeggiRichiestaSfida(dati, codice)) codice = QStringLiteral("?");
    if (Trattenuto(nodo, foglia, codice)) return;
    ServiziLinks& s = serviziLinks();
    if (!s.OperatoriDefiniti() && !IsChiaveLinkPropria(nodo, foglia)) return ChiaveDaImpostare(nodo, foglia);
    operators::RecordOperatore op;
    if (codice.size() != 4 || codice == QLatin1String("0000") ||
        !s.LoadOperatoreServer(nodo, foglia, codice, op)) {
        RifiutaAccesso(144, nodo, foglia, codice, QStringLiteral("no such operator"));
        return;
    }
    operators::SaleVerificatore sale;
    SfidaAccesso sfida;
    if (operators::LeggiSaleVerificatore(op.HashPassword, sale)) {
        sfida.Iterazioni = sale.Iterazioni;
        sfida.Sale = sale.Sale;
        sfida.Sfida = operators::NuovaSfidaAccesso();
    }
    const QString testo = DatiSfida(sfida);
    if (testo.isNull()) {
        RifiutaAccesso(143, nodo, foglia, codice, QStringLiteral("no password stored that a link can check"));
        return;
    }
    // A new request replaces the challenge before it: one answer, to the newest, is taken.
    TentativiAccesso& t = tentativi[{nodo, foglia}];
    t.Sfida = sfida.Sfida;
    t.CodiceSfida = codice;
    t.SfidaDel = Adesso();
    InviaCodiceServizioDati(CodiceSfida, nodo, foglia, testo);
}

void RispostaAccessoAServer(int nodo, int foglia, const QString& dati) {
    RispostaAccesso r;
    const bool leggibile = LeggiRispostaSfida(dati, r);
    const QString codice = leggibile ? r.Codice : QStringLiteral("?");
    // The challenge serves this one answer, whatever comes of it: an answer sent again is refused.
    TentativiAccesso& t = tentativi[{nodo, foglia}];
    const QByteArray sfida = std::exchange(t.Sfida, {});
    const QString codiceSfida = std::exchange(t.CodiceSfida, {});
    const bool inTempo = Adesso() - t.SfidaDel <= DurataSfidaMs;
    if (Trattenuto(nodo, foglia, codice)) return;
    ServiziLinks& s = serviziLinks();
    if (!s.OperatoriDefiniti() && !IsChiaveLinkPropria(nodo, foglia)) return ChiaveDaImpostare(nodo, foglia);
    if (!leggibile) {
        RifiutaAccesso(143, nodo, foglia, codice, QStringLiteral("an answer off its layout"));
        return;
    }
    if (sfida.isEmpty() || !inTempo || codiceSfida != codice) {
        RifiutaAccesso(143, nodo, foglia, codice,
                       QStringLiteral("an answer to no challenge given for it (sent again, or late)"));
        return;
    }
    operators::RecordOperatore op;
    if (codice == QLatin1String("0000") || !s.LoadOperatoreServer(nodo, foglia, codice, op)) {
        RifiutaAccesso(144, nodo, foglia, codice, QStringLiteral("no such operator"));
        return;
    }
    if (!operators::VerificaRispostaSfidaAccesso(op.HashPassword, ContestoSfida(codice, sfida), r.Risposta)) {
        RifiutaAccesso(143, nodo, foglia, codice, QStringLiteral("wrong password"));
        return;
    }
    t = {};
    Ammetti(nodo, foglia, codice, op);
}

void RinnovaAccessoServer(int nodo, int foglia) {
    if (GetConnessoLink(nodo, foglia) == 0 || GetCollegamentoInCorso(nodo, foglia) != 0) {
        AccodaRichiestaAccesso(nodo, foglia, true);
        return;
    }
    SetAccessoConsentitoLink(nodo, foglia, 0);
    InviaCodiceServizio(114, nodo, foglia);
}

void AccodaRichiestaAccesso(int nodo, int foglia, bool dimentica) {
    if (dimentica && GetAccessoConsentitoLink(nodo, foglia) != 0) {
        SetAccessoConsentitoLink(nodo, foglia, 0);
        SetCodOperatoreLink(nodo, foglia, QStringLiteral("0000"));
        SetPasswordLink(nodo, foglia, QString());
        SetVerificatoreLink(nodo, foglia, QString());
    }
    if (GetAttesaPasswordLink(nodo, foglia) == -1) return;
    core::ScriviBufferTesti(CodaRichiesteAccesso,
                            platform::CifreLeggibili(nodo, 3) + platform::CifreLeggibili(foglia, 3));
    SetAttesaPasswordLink(nodo, foglia, -1);
}

} // namespace links
