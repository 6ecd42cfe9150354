/*
 * Builds the text items that carry an operator record over a link or to the camera viewers, and
 * rebuilds a record from items that arrive on a link. DownLoadOperatore loads a record and sends
 * the list made by TestiOperatoreLink; RiceviOperatore checks an incoming text, then stores its
 * value through Applica in a partial record kept per link. Item 302 opens that partial record and
 * item 303 hands it to the link and drops it, and the count in 307 has to arrive before the entry
 * items. InviaLoginSlave and the viewer routines work from OperatoreCorrente instead.
 */
#include "operators/TrasferimentoOperatori.h"

#include "archive/ServiziArchivio.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/AccessoServer.h"
#include "links/DatoDownLoad.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/TipiLink.h"
#include "operators/ArchivioOperatori.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/telecamere/VisoreTelecamere.h"

#include <map>
#include <utility>

namespace operators {

using links::FormatoIntero;

namespace {

constexpr int MaxAlcuneRicevute = 999; // an entry number is three digits

QString Flag(bool v) {
    return FormatoIntero(v ? -1 : 0, 2);
}

QString Indice(int i, int cifre) {
    return links::IndiceDownLoad(i, cifre);
}

// Iniziata is false in the entry the map creates on a link's first item, which is how an item
// arriving before 302 is recognised and refused.
struct Ricezione {
    RecordOperatore Operatore;
    bool Iniziata = false;
};
// Keyed by (nodo, foglia), so transfers interleaved on different links do not mix; an entry lasts
// until its 303 or ResetTrasferimentoOperatori.
std::map<std::pair<int, int>, Ricezione> ricezioni;

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(links::GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(links::GetTermIdLink(nodo, foglia), 2);
}

// Once a minute per link and cause, with the count of those between.
void Rifiuta(int nodo, int foglia, int codice, const QString& motivo) {
    core::LogRaro(nodo, foglia, QStringLiteral("operator item ") + core::CausaRifiuto(motivo), [&] {
        return QStringLiteral("RiceviOperatore: item %1 from %2 %3 refused: %4")
            .arg(platform::CifreLeggibili(codice, 3), links::CodiceTipoLink(links::TipoNodo(nodo)),
                 Coppia(nodo, foglia), motivo);
    });
}

// Both bounds are inclusive and an empty optional counts as out of range, so callers may
// dereference v once this returns true.
bool Entro(const std::optional<int>& v, int da, int a) {
    return v && *v >= da && *v <= a;
}

// Applies one item to the record being received; the reason when it is refused.
QString Applica(int codice, const QString& dati, RecordOperatore& op) {
    // Each branch checks before it assigns, so a refused item leaves the record as it was. An
    // empty result means the item was applied.
    const QString fuori = QStringLiteral("index out of range");
    const QString valore = QStringLiteral("value out of range");
    if (codice == 304) {
        op.NomeCompleto = dati;
        return {};
    }
    if (codice == 307) {
        // The count sizes Alcune here, so the entry items only fill entries that already exist; a
        // second 307 with a smaller count drops the entries past it.
        const std::optional<int> n = links::LeggiIntero(dati);
        if (!Entro(n, 0, MaxAlcuneRicevute)) return valore;
        op.Alcune.resize(*n);
        return {};
    }
    if (codice == 305 || codice == 306 || codice == 324) {
        // Two digits of index, then the value: for code 305, "052" sets level 2 in category 5. The
        // qMin keeps the start of the value inside a text shorter than two characters.
        const std::optional<int> i = platform::LeggiCampo(dati, 0, 2);
        const std::optional<int> v =
            links::LeggiIntero(QStringView(dati).mid(qMin<qsizetype>(2, dati.size())));
        // Code 324 indexes Accessi while 305 and 306 index the categories, so the upper bound
        // depends on the code.
        if (!Entro(i, 0, codice == 324 ? NumAccessi - 1 : NumCategorie - 1)) return fuori;
        if (!v) return valore;
        if (codice == 305) {
            if (!Entro(v, 0, 2)) return valore;
            op.Livello[static_cast<size_t>(*i)] = *v;
        } else if (codice == 306) {
            op.SoloConPassword[static_cast<size_t>(*i)] = *v != 0 ? -1 : 0;
        } else {
            op.Accessi[static_cast<size_t>(*i)] = *v != 0 ? -1 : 0;
        }
        return {};
    }
    if ((codice >= 308 && codice <= 323) || codice == 325) {
        const std::optional<int> j = platform::LeggiCampo(dati, 0, 3);
        const std::optional<int> v =
            links::LeggiIntero(QStringView(dati).mid(qMin<qsizetype>(3, dati.size())));
        // Entries are numbered from 1 in the items and from 0 in Alcune: with a count of 2,
        // indexes 1 and 2 pass and 3 is refused.
        if (!Entro(j, 1, op.NumAlcune())) return QStringLiteral("entry beyond the announced count");
        if (!v) return valore;
        RecordAlcune& a = op.Alcune[*j - 1];
        if (codice == 308) {
            if (!Entro(v, 0, 999)) return valore;
            a.CodPeriferica = *v;
        } else if (codice == 309) {
            if (!Entro(v, 0, 99)) return valore;
            a.ServId = *v;
        } else if (codice == 325) {
            if (!Entro(v, 0, links::MaxSettore)) return valore;
            a.Settore = *v;
        } else {
            // Only 310 to 323 reach this branch, since 324 was handled above. Code 316 lands in
            // Flag[6], which the sender fills from GetFlagAlcune(7).
            a.Flag[static_cast<size_t>(codice - 310)] = *v != 0;
        }
        return {};
    }
    return QStringLiteral("unknown operator item");
}

} // namespace

QStringList TestiOperatoreLink(const QString& chiave, const RecordOperatore& op) {
    QStringList t;
    if (chiave.size() != links::LunghezzaTestataServizio) return t;
    const auto item = [&](int codice, const QString& resto) {
        QString testo = chiave;
        // The code overwrites characters 5 to 7 of the key: with key Q010200000000, item 305 for
        // category 5 at level 2 becomes Q010230500000052.
        testo.replace(5, 3, Indice(codice, 3));
        t << testo + resto;
    };
    item(302, {});
    item(304, op.NomeCompleto);
    for (int i = 0; i < NumCategorie; ++i) {
        item(305, Indice(i, 2) + FormatoIntero(op.Livello[static_cast<size_t>(i)], 1));
        item(306, Indice(i, 2) + Flag(op.SoloConPassword[static_cast<size_t>(i)] != 0));
    }
    item(307, FormatoIntero(op.NumAlcune(), 3));
    for (int j = 1; j <= op.NumAlcune(); ++j) {
        const RecordAlcune& a = op.Alcune[j - 1];
        const QString e = Indice(j, 3);
        item(308, e + FormatoIntero(a.CodPeriferica, 3));
        item(309, e + FormatoIntero(a.ServId, 2));
        item(325, e + FormatoIntero(a.Settore, 2));
        for (int codice = 310; codice <= 323; ++codice)
            item(codice, e + Flag(GetFlagAlcune(codice - 309, a)));
    }
    for (int n = 0; n < NumAccessi; ++n)
        item(324, Indice(n, 2) + Flag(op.Accessi[static_cast<size_t>(n)] != 0));
    item(303, {});
    return t;
}

void DownLoadOperatore(int nodo, int foglia, const QString& codice) {
    RecordOperatore op;
    if (!LoadOperatore(codice, op, true)) {
        core::LogErrore(
            0, QStringLiteral("errore DownLoadOperatore: operator \"%1\" has no record, not sent to %2")
                   .arg(codice, Coppia(nodo, foglia)));
        return;
    }
    const QString chiave = links::ChiaveDownLoadLink(nodo, foglia, 0, 0);
    int persi = 0;
    // A text that is not taken does not stop the loop; losses are counted and reported in one log
    // line.
    for (const QString& t : TestiOperatoreLink(chiave, op))
        if (!links::InviaMessaggioLink(nodo, foglia, t)) ++persi;
    // A null key yields an empty list and so leaves persi at 0, which is why it is tested on its
    // own; the log then says "the items" in place of a number.
    if (chiave.isNull() || persi > 0)
        core::LogErrore(
            0, QStringLiteral("errore DownLoadOperatore: %1 items of operator \"%2\" not taken by %3")
                   .arg(chiave.isNull() ? QStringLiteral("the") : QString::number(persi), codice,
                        Coppia(nodo, foglia)));
}

void RiceviOperatore(int nodo, int foglia, const QString& testo) {
    // Tested before the text is parsed, so a misshapen one is dropped before a code is read from
    // it and its log line names none.
    if (platform::FuoriSagoma(testo, u"Q999999999999*") != 0) {
        core::LogRaro(nodo, foglia, u"operator item layout", [&] {
            return QStringLiteral("RiceviOperatore: a text of %1 does not fit the item layout, dropped")
                .arg(Coppia(nodo, foglia));
        });
        return;
    }
    const links::CampiMessaggioServizio m = links::LeggiMessaggioServizio(testo);
    if (links::TipoNodo(nodo) != links::TipoLink::MON || !links::ConnessioneLink(nodo, foglia))
        return Rifiuta(nodo, foglia, m.Codice, QStringLiteral("operators come only from a monitored Server"));
    if (links::IsLinkRemoto(nodo, foglia) == 0)
        return Rifiuta(nodo, foglia, m.Codice,
                       QStringLiteral("the link reads the Server's operators, they are not sent"));
    // Codes below 300 are not caught here; once a transfer is open they fall through to Applica,
    // which refuses them as unknown.
    if (m.Codice == 300 || m.Codice == 301 || m.Codice > 325)
        return Rifiuta(nodo, foglia, m.Codice, QStringLiteral("unknown operator item"));
    Ricezione& r = ricezioni[{nodo, foglia}];
    if (m.Codice == 302) {
        // A fresh Ricezione discards whatever an interrupted transfer left, so values from two
        // transfers do not end up in one record.
        r = Ricezione{};
        r.Iniziata = true;
        r.Operatore.CodOperatore = links::GetCodOperatoreLink(nodo, foglia);
        r.Operatore.HashPassword = links::GetVerificatoreLink(nodo, foglia); // the command password's check
        archive::MostraStato(platform::TestiLingua::Istanza().Testo(548));
        return;
    }
    if (!r.Iniziata)
        return Rifiuta(nodo, foglia, m.Codice, QStringLiteral("no operator transfer on this link"));
    if (m.Codice == 303) {
        // r refers into the map, so the copy has to come before the erase and r must not be used
        // after it.
        links::CopiaOperatoreLink(nodo, foglia, r.Operatore);
        ricezioni.erase({nodo, foglia});
        archive::AvanzaStato(100);
        archive::NascondiStato();
        return;
    }
    // A refused item does not end the transfer: the record stays open, and 303 hands over what was
    // accepted.
    if (const QString motivo = Applica(m.Codice, m.Dati, r.Operatore); !motivo.isEmpty())
        return Rifiuta(nodo, foglia, m.Codice, motivo);
    if (m.Codice == 304)
        archive::MostraStato(platform::TestiLingua::Istanza().Testo(548) + QLatin1Char(' ') + m.Dati);
    // Of the items of one entry only 308 moves the bar; 309 to 323 and 325 pass 0.
    archive::AvanzaStato(
        m.Codice == 304 || m.Codice == 305 || m.Codice == 306 || m.Codice == 307 || m.Codice == 324 ? 2
        : m.Codice == 308                                                                           ? 1
                                                                                                    : 0);
}

void InviaLoginSlave() {
    int nodo = 0;
    // There is no break, so the last node of type SLV is used. With none, nodo stays 0 and
    // connesso is false without the link being queried.
    for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
        if (links::NodiLinks[n].Tipo == links::TipoLink::SLV) nodo = n;
    for (int i = 1; i <= links::Links.NumSlave && i < links::Links.Slave.size(); ++i) {
        const bool connesso =
            nodo > 0 && links::GetFlagMonitorLink(nodo, i) != 0 && links::GetConnessoLink(nodo, i) != 0;
        // Copied before the connection test, so links that are down receive the record too.
        CopiaOperatore(OperatoreCorrente, links::Links.Slave[i].Operatore);
        if (!connesso) continue;
        if (OperatoreCorrente.Password.isEmpty()) {
            // A key login leaves no password to pass on: an empty one would only be refused (and
            // counted against the access attempts); the operator is asked for the Slave's access.
            links::AccodaRichiestaAccesso(nodo, i, true);
            continue;
        }
        // RichiediAccessoServer is given only the link, so the code and password have to be stored
        // on it first.
        links::SetCodOperatoreLink(nodo, i, OperatoreCorrente.CodOperatore);
        links::SetPasswordLink(nodo, i, OperatoreCorrente.Password);
        links::RichiediAccessoServer(nodo, i);
    }
}

QStringList TestiOperatoreVideo(const RecordOperatore& op) {
    QStringList t{QStringLiteral("302"), QStringLiteral("301") + op.HashPassword};
    // The category is one digit here, not two as in the link items: level 2 in category 7 gives
    // "30572".
    for (int c = 6; c <= 8; ++c) {
        t << QStringLiteral("305") + QString::number(c) +
                 FormatoIntero(op.Livello[static_cast<size_t>(c)], 1);
        t << QStringLiteral("306") + QString::number(c) +
                 Flag(op.SoloConPassword[static_cast<size_t>(c)] != 0);
    }
    t << QStringLiteral("307") + FormatoIntero(op.NumAlcune(), 3);
    for (int j = 1; j <= op.NumAlcune(); ++j) {
        const RecordAlcune& a = op.Alcune[j - 1];
        const QString e = FormatoIntero(j, 3);
        // The codes are the reverse of the link items: here 309 carries CodPeriferica and 308
        // carries ServId.
        t << QStringLiteral("309") + e + FormatoIntero(a.CodPeriferica, 3);
        t << QStringLiteral("308") + e + FormatoIntero(a.ServId, 2);
        // A clear flag produces no text; k of 7 to 9 gives codes 316 to 318.
        for (int k = 7; k <= 9; ++k)
            if (GetFlagAlcune(k, a)) t << QString::number(309 + k) + e + Flag(true);
    }
    t << QStringLiteral("303");
    return t;
}

namespace {

void DownLoadOperatoreVideo(int visore) {
    platform::PrimoErrore e(0);
    platform::VisoreTelecamere& v = platform::visoreTelecamere(visore);
    // A nonzero result is noted and the loop goes on, so one failed text does not keep the rest,
    // including the closing 303, from being passed on.
    for (const QString& t : TestiOperatoreVideo(OperatoreCorrente))
        if (const int r = v.ImpostaOperatore(t)) e.Nota(r);
    e.Riporta(QStringLiteral("errore DownLoadOperatore"));
}

} // namespace

void DownLoadOperatoreKVR() {
    DownLoadOperatoreVideo(platform::VisoreKVR);
}
void DownLoadOperatoreNewKVR() {
    DownLoadOperatoreVideo(platform::VisoreNewKVR);
}
void DownLoadOperatorePLUX() {
    DownLoadOperatoreVideo(platform::VisorePLUX);
}
void InviaOperatoreVideo() {
    DownLoadOperatoreKVR();
    DownLoadOperatoreNewKVR();
    DownLoadOperatorePLUX();
}

void ResetTrasferimentoOperatori() {
    ricezioni.clear();
}

} // namespace operators
