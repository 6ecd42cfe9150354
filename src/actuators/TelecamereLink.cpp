/*
 * Converts camera servers between the station's own records and the form the link carries, in both
 * directions. When sending, own servers that are not deleted are copied by DaInviare, split into
 * texts and sent between the two service codes, stopping at the first text that fails. When
 * receiving, a record is matched by station and idCamera, so a repeated list refreshes entries
 * instead of doubling them. All the lists involved count from 1, with slot 0 unused.
 */
#include "actuators/ServiziAttuatori.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/Telecamere.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/MessaggioServizio.h"
#include "links/RicezioneTelecamere.h"

#include <algorithm>

namespace actuators {

namespace {

// The link tree's camera node, made when the station has none yet.
int NodoTelecamere() {
    for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
        if (links::NodiLinks[n].Tipo == links::TipoLink::TLC) return n;
    return links::AddNodoLinks(links::TipoLink::TLC);
}

// Channels beyond what c.Canali holds stay at their defaults, because the result is sized from
// NumCanali while the copy also stops at the end of the source list.
links::RecordCameraRicevuta DaInviare(const RecordCamera& c) {
    links::RecordCameraRicevuta r;
    r.IdWks = c.IdWks;
    r.idCamera = c.idCamera;
    r.Descrizione = c.Descrizione;
    r.Indirizzo = c.Indirizzo;
    r.UserId = c.UserId;
    r.Password = c.Password;
    r.TipoCamera = c.TipoCamera;
    r.Tipo = c.Tipo;
    r.NumCanali = c.NumCanali;
    r.Resolution = c.Resolution;
    r.Twip = c.Twip;
    r.Canali.resize(c.NumCanali + 1);
    for (int k = 1; k <= c.NumCanali && k < c.Canali.size(); ++k) {
        const RecordVideoCamera& v = c.Canali[k];
        links::CanaleCameraRicevuto& d = r.Canali[k];
        d.Descrizione = v.Descrizione;
        d.Abilitato = v.Abilitato ? -1 : 0;
        d.Tipo = v.Tipo;
        d.NumMappe = std::min(v.NumMappe, int(v.Mappe.size()) - 1);
        d.Mappe.resize(d.NumMappe + 1);
        for (int m = 1; m <= d.NumMappe; ++m)
            d.Mappe[m] = {v.Mappe[m].NomeFile, float(v.Mappe[m].Top), float(v.Mappe[m].Left)};
    }
    return r;
}

} // namespace

void AggiungiTelecameraRicevuta(const links::RecordCameraRicevuta& r) {
    // The range keeps the component number unique: idCamera 101 of station 2 would give 2 x 100 +
    // 101 = 301, which is camera 1 of station 3.
    if (r.IdWks == links::WksLocale.IdWKS || r.idCamera < 1 || r.idCamera > MaxIdCamera) return;
    int i = IndiceCamera(r.IdWks, r.idCamera);
    if (i == 0) {
        links::AddLinksItem(NodoTelecamere(), QStringLiteral("TLC"));
        // Relies on AddLinksItem having appended the new camera as the last entry.
        i = NumCamere;
    }
    RecordCamera* c = Camera(i);
    if (!c) return;
    c->IdWks = r.IdWks;
    c->idCamera = r.idCamera;
    c->Cancellato = false;
    c->disponibile = false;
    c->Descrizione = r.Descrizione;
    c->Indirizzo = r.Indirizzo;
    c->UserId = r.UserId;
    c->Password = r.Password;
    c->TipoCamera = r.TipoCamera;
    c->Tipo = r.Tipo;
    c->Resolution = r.Resolution;
    c->Twip = r.Twip;
    // The stated count is cut to the channels delivered: 16 stated with 10 elements gives 9, and
    // an empty list gives 0.
    c->NumCanali = std::max(0, std::min(r.NumCanali, int(r.Canali.size()) - 1));
    // Must follow the assignment of NumCanali, since the loop below indexes Canali up to that
    // count without another check.
    ClearCanaliCamera(i);
    for (int k = 1; k <= c->NumCanali; ++k) {
        const links::CanaleCameraRicevuto& d = r.Canali[k];
        RecordVideoCamera& v = c->Canali[k];
        v.Descrizione = d.Descrizione;
        v.Abilitato = d.Abilitato != 0;
        v.Tipo = d.Tipo;
        v.NumMappe = std::max(0, std::min(d.NumMappe, int(d.Mappe.size()) - 1));
        v.Mappe.resize(v.NumMappe + 1);
        for (int m = 1; m <= v.NumMappe; ++m)
            v.Mappe[m] = {d.Mappe[m].nomefile, d.Mappe[m].left, d.Mappe[m].top};
    }
}

void TrasmettiListaVideoCamere(int nodo, int foglia) {
    if (NumCamere <= 0) return;
    const links::RecordConnessione* conn = links::ConnessioneLink(nodo, foglia);
    if (!conn) return;
    bool inviato = links::InviaCodiceServizio(500, nodo, foglia);
    for (int i = 1; inviato && i <= NumCamere; ++i) {
        const RecordCamera* c = Camera(i);
        if (!c || c->Cancellato || !IsCameraLocale(i)) continue;
        for (const QString& t : links::TestiTelecamera(links::WksLocale.IdWKS, conn->TermId, DaInviare(*c)))
            if (!(inviato = links::InviaMessaggioLink(nodo, foglia, t))) break;
    }
    // The closing code goes out only after a whole list, so a broken transfer is never announced
    // as finished.
    if (inviato) inviato = links::InviaCodiceServizio(501, nodo, foglia);
    if (!inviato)
        core::LogErrore(0, QStringLiteral("error TrasmettiListaVideoCamere: the camera list did not reach "
                                          "link %1-%2")
                               .arg(nodo)
                               .arg(foglia));
}

} // namespace actuators
