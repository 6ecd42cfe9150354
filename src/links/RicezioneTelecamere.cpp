/*
 * Assembles camera records from the item texts of a monitored Server's link, and turns a record
 * back into the same sequence of texts for sending. A 502 opens a transfer for that link, the
 * items after it fill its record, and 503 moves the finished record to the received list and
 * announces it. 500 and 501 bracket the whole list: cameras are marked unavailable, then available
 * again. Open transfers and received cameras live in two variables shared by the functions here,
 * so a half-filled record never shows in the received list.
 */
#include "links/RicezioneTelecamere.h"

#include "archive/ServiziArchivio.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/DatoDownLoad.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/RicezioneConfigurazione.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"

#include <map>
#include <utility>

namespace links {

namespace {

constexpr int MaxMappeCanale = 999; // a map entry is three digits

// Open transfers by (nodo, foglia), at most one per link; an entry exists only between an accepted
// 502 and the 503, 500, 501 or next 502 that removes it.
std::map<std::pair<int, int>, RecordCameraRicevuta> trasferimenti;
// Completed cameras, one per IdWks and idCamera pair; only the reset empties it.
QVector<RecordCameraRicevuta> ricevute;

QString Coppia(int nodo, int foglia) {
    return platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2) + QLatin1Char('-') +
           platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2);
}

// The code and the camera the key names, never the value (it may be a user or a password); once a
// minute per link and cause, with the count of those between.
void Rifiuta(int nodo, int foglia, const CampiMessaggioServizio& m, const QString& motivo) {
    core::LogRaro(nodo, foglia, QStringLiteral("camera item ") + core::CausaRifiuto(motivo), [&] {
        return QStringLiteral("AggiornaTelecamereDaLink: item %1 of camera %2-%3 from %4 %5 refused: %6")
            .arg(platform::CifreLeggibili(m.Codice, 3), platform::CifreLeggibili(m.Numero2, 2),
                 platform::CifreLeggibili(m.Numero3, 3), CodiceTipoLink(TipoNodo(nodo)), Coppia(nodo, foglia),
                 motivo);
    });
}

// A field that could not be read has no value and counts as out of range.
bool Entro(const std::optional<int>& v, int da, int a) {
    return v && *v >= da && *v <= a;
}

// A camera sent again replaces its old record in place, so the list keeps its order and holds no
// duplicates.
void Conserva(const RecordCameraRicevuta& c) {
    for (RecordCameraRicevuta& r : ricevute)
        if (r.IdWks == c.IdWks && r.idCamera == c.idCamera) {
            r = c;
            return;
        }
    ricevute.append(c);
}

// Puts one item into the open record and returns the refusal reason, or an empty text when the
// item is accepted or deliberately ignored.
QString Applica(int codice, const QString& dati, RecordCameraRicevuta& c) {
    const QString numero = QStringLiteral("number out of range");
    switch (codice) {
    case 504:
        c.Descrizione = dati;
        return {};
    case 505:
        c.Indirizzo = dati;
        return {};
    case 506:
        c.UserId = dati;
        return {};
    case 507:
        c.Password = dati;
        return {};
    case 508: {
        const auto v = LeggiIntero(dati);
        if (!v) return numero;
        c.Tipo = *v;
        // The channel items depend on this size, so 508 must precede them, and a repeated 508
        // clears the channels already filled. Channels count from 1 and slot 0 is unused: type 1
        // gives 9 channels and 10 slots.
        c.NumCanali = NumCanaliTipoCamera(*v);
        c.Canali = QVector<CanaleCameraRicevuto>(c.NumCanali + 1); // every channel to its defaults
        if (c.NumCanali == 0)
            return QStringLiteral("camera type %1 is not 1, 2 or 3: no channels kept").arg(*v);
        return {};
    }
    case 509:
    case 510:
    case 531: {
        const auto v = LeggiIntero(dati);
        if (!v) return numero;
        (codice == 509 ? c.Resolution : codice == 510 ? c.Twip : c.TipoCamera) = *v;
        return {};
    }
    default:
        break;
    }
    // These codes are accepted without effect or log line. The test must stay ahead of the next
    // one, whose 511..523 range would let 515..520 through to the channel code.
    if ((codice >= 515 && codice <= 520) || (codice >= 524 && codice <= 530)) return {};
    if (codice < 511 || codice > 523) return QStringLiteral("unknown camera item");
    if (c.NumCanali == 0) return {}; // a camera of no known type: its refusal was said once
    // Channel items start with a three-digit channel: in 513 with "002005", channel 2 gets five
    // map entries.
    const std::optional<int> k = platform::LeggiCampo(dati, 0, 3);
    if (!Entro(k, 1, c.NumCanali) || *k >= c.Canali.size()) return QStringLiteral("no such channel");
    CanaleCameraRicevuto& canale = c.Canali[*k];
    const QString resto = dati.mid(3);
    if (codice == 511) {
        canale.Descrizione = resto;
        return {};
    }
    if (codice >= 512 && codice <= 514) {
        const auto v = LeggiIntero(resto);
        if (!v) return numero;
        if (codice == 513) {
            if (*v < 0 || *v > MaxMappeCanale) return numero;
            canale.NumMappe = *v;
            // Entries count from 1, hence the extra slot. A repeated 513 keeps the entries that
            // still fit and cuts those beyond the new count.
            canale.Mappe.resize(*v + 1);
        } else {
            (codice == 512 ? canale.Abilitato : canale.Tipo) = *v;
        }
        return {};
    }
    // Only 521, 522 and 523 get here, with a second three-digit index for the map. Until 513 has
    // set a count, NumMappe admits no index and the item is refused.
    const std::optional<int> i = platform::LeggiCampo(resto, 0, 3);
    if (!Entro(i, 1, canale.NumMappe) || *i >= canale.Mappe.size())
        return QStringLiteral("no such map entry");
    MappaCameraRicevuta& mappa = canale.Mappe[*i];
    const QString valore = resto.mid(3);
    if (codice == 521) {
        mappa.nomefile = NomeMappaRicevuto(valore);
        if (mappa.nomefile != valore)
            core::LogErrore(
                0, QStringLiteral("AggiornaTelecamereDaLink: a map file name of camera %1-%2 channel %3 "
                                  "named a folder; only its base name is kept")
                       .arg(platform::CifreLeggibili(c.IdWks, 2), platform::CifreLeggibili(c.idCamera, 3))
                       .arg(*k));
        return {};
    }
    // Parsed before anything is assigned, so an unreadable position leaves the earlier one in
    // place.
    const std::optional<float> f = LeggiSingolo(valore);
    if (!f) return QStringLiteral("unreadable position");
    (codice == 522 ? mappa.top : mappa.left) = *f;
    return {};
}

} // namespace

// Any other type gives 0, which makes Applica skip the channel items and TestiTelecamera send
// none.
int NumCanaliTipoCamera(int tipo) {
    return tipo == 1 ? 9 : tipo == 2 ? 16 : tipo == 3 ? 4 : 0;
}

// Checks the layout, then the link, then handles the items that open or close something; whatever
// remains needs an open transfer for the same camera.
void AggiornaTelecamereDaLink(int nodo, int foglia, const QString& testo) {
    if (platform::FuoriSagoma(testo, u"Q999999999999*") != 0) {
        core::LogRaro(nodo, foglia, u"camera item layout", [&] {
            return QStringLiteral(
                       "AggiornaTelecamereDaLink: a text of %1 does not fit the item layout, dropped")
                .arg(Coppia(nodo, foglia));
        });
        return;
    }
    const CampiMessaggioServizio m = LeggiMessaggioServizio(testo);
    const int server = GetServIdLink(nodo, foglia);
    if (TipoNodo(nodo) != TipoLink::MON || !ConnessioneLink(nodo, foglia))
        return Rifiuta(nodo, foglia, m, QStringLiteral("cameras come only from a monitored Server"));
    ServiziLinks& s = serviziLinks();
    switch (m.Codice) {
    case 500:
        trasferimenti.erase({nodo, foglia});
        s.ChiudiFinestreAttive();
        s.ImpostaTelecamereDisponibili(server, false);
        return;
    case 501:
        // A camera cut short by its list's end leaves no gauge behind.
        if (trasferimenti.erase({nodo, foglia}) > 0) archive::NascondiStato();
        s.ImpostaTelecamereDisponibili(server, true);
        return;
    case 502: {
        // Dropped before the checks, so that after a refused 502 the following items find no
        // transfer instead of filling the previous camera.
        trasferimenti.erase({nodo, foglia});
        if (m.Numero2 != server || server == WksLocale.IdWKS)
            return Rifiuta(nodo, foglia, m, QStringLiteral("a Server sends only its own cameras"));
        if (m.Numero3 < 1) return Rifiuta(nodo, foglia, m, QStringLiteral("no camera number"));
        // The entry was just erased, so this creates a fresh record with nothing left from an
        // earlier camera.
        RecordCameraRicevuta& c = trasferimenti[{nodo, foglia}];
        c.IdWks = m.Numero2;
        c.idCamera = m.Numero3;
        archive::MostraStato(platform::TestiLingua::Istanza().Testo(547));
        return;
    }
    default:
        break;
    }
    // Uses find because operator[] would open a transfer for a stray item.
    const auto voce = trasferimenti.find({nodo, foglia});
    if (voce == trasferimenti.end())
        return Rifiuta(nodo, foglia, m, QStringLiteral("no camera transfer on this link"));
    RecordCameraRicevuta& c = voce->second;
    // An item for another camera is refused, but the open transfer stays and can still be
    // completed.
    if (m.Numero2 != c.IdWks || m.Numero3 != c.idCamera)
        return Rifiuta(
            nodo, foglia, m,
            QStringLiteral("the transfer is of camera %1-%2")
                .arg(platform::CifreLeggibili(c.IdWks, 2), platform::CifreLeggibili(c.idCamera, 3)));
    if (m.Codice == 503) {
        // Stored before the announcement, so a listener reading TelecamereRicevute already finds
        // it. The erase comes after both because c refers to the map entry.
        Conserva(c);
        s.TelecameraRicevuta(c);
        trasferimenti.erase(voce);
        archive::AvanzaStato(100);
        archive::NascondiStato();
        return;
    }
    // A refused item does not end the transfer: 503 still stores the record, without that item's
    // value.
    if (const QString motivo = Applica(m.Codice, m.Dati, c); !motivo.isEmpty())
        Rifiuta(nodo, foglia, m, motivo);
}

// Writes the items in the order the receiver needs: 502 first, 508 before the channels, each 513
// before its maps, 503 last. A null key gives an empty list.
QStringList TestiTelecamera(int servIdLink, int termIdLink, const RecordCameraRicevuta& c) {
    QStringList t;
    const QString chiave = ChiaveDownLoad(servIdLink, termIdLink, c.IdWks, c.idCamera);
    if (chiave.isNull()) return t;
    const auto item = [&](int codice, const QString& resto) {
        QString testo = chiave;
        // The key is shared by all the items; only the three code digits at positions 5 to 7
        // change.
        testo.replace(5, 3, IndiceDownLoad(codice, 3));
        t << testo + resto;
    };
    const auto indice = [](int i) { return IndiceDownLoad(i, 3); };
    item(502, {});
    item(504, c.Descrizione);
    item(505, c.Indirizzo);
    item(506, c.UserId);
    item(507, c.Password);
    item(531, FormatoIntero(c.TipoCamera, 2));
    item(508, FormatoIntero(c.Tipo, 2));
    item(509, FormatoIntero(c.Resolution, 5));
    item(510, FormatoIntero(c.Twip, 5));
    // Bounded by both the count and the vector, since the record may declare more channels than it
    // holds; slot 0 is skipped.
    for (int k = 1; k <= c.NumCanali && k < c.Canali.size(); ++k) {
        const CanaleCameraRicevuto& canale = c.Canali[k];
        item(511, indice(k) + canale.Descrizione);
        item(512, indice(k) + FormatoIntero(canale.Abilitato, 3));
        item(513, indice(k) + FormatoIntero(canale.NumMappe, 3));
        item(514, indice(k) + FormatoIntero(canale.Tipo, 3));
        for (int i = 1; i <= canale.NumMappe && i < canale.Mappe.size(); ++i) {
            const MappaCameraRicevuta& m = canale.Mappe[i];
            item(521, indice(k) + indice(i) + m.nomefile);
            item(522, indice(k) + indice(i) + FormatoSingolo(m.top));
            item(523, indice(k) + indice(i) + FormatoSingolo(m.left));
        }
    }
    item(503, {});
    return t;
}

// Refers to the live list, which later 503 items change; copy it to keep a fixed view.
const QVector<RecordCameraRicevuta>& TelecamereRicevute() {
    return ricevute;
}

void ResetRicezioneTelecamere() {
    trasferimenti.clear();
    ricevute.clear();
}

} // namespace links
