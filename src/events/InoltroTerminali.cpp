#include "events/InoltroTerminali.h"

#include "core/Utilita.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/OraeData.h"
#include "events/RecordCodaEventi.h"
#include "events/ServiziEventi.h"
#include "events/StatiEvento.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"

#include <map>
#include <memory>
#include <utility>

namespace events {

namespace {

// n in exactly `cifre` digits, or a null text when it does not fit.
QString Cifre(int n, int cifre) {
    const QString t = QString::number(n).rightJustified(cifre, QLatin1Char('0'));
    return n < 0 || t.size() != cifre ? QString() : t;
}

// A code past the filter's stored length is forwarded: a connection whose filter was never edited
// (an empty text) must still get its alarms.
bool FiltroInoltra(const QString& filtro, int codice) {
    return codice >= 1 && (codice > filtro.size() || filtro.at(codice - 1) == QLatin1Char('1'));
}

void NonInoltrato(const QString& testo, int servId, int termId, const QString& motivo) {
    ++RecordTerminaliNonInoltrati;
    core::LogErrore(0,
                    QStringLiteral("InviaEventoTerminali: record %1 not delivered to station %2-%3: %4 (%5 "
                                   "since start-up)")
                        .arg(testo)
                        .arg(servId)
                        .arg(termId)
                        .arg(motivo)
                        .arg(RecordTerminaliNonInoltrati));
}

bool Ammesso(int nodo, int foglia) {
    return links::GetAbilitatoLink(nodo, foglia) != 0 && links::GetAccessoConsentitoLink(nodo, foglia) != 0;
}

// The first entry of the connection's panel list for panel `idx`: -1 none, 0 its current states
// not sent yet, 1 sent.
int StatoPannello(const links::RecordConnessione& c, int idx) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
        if (c.Periferiche[i].IdxPeriferica == idx) return c.Periferiche[i].Allineata != 0 ? 1 : 0;
    return -1;
}

bool PannelloAllineato(const links::RecordConnessione& c, int idx) {
    return StatoPannello(c, idx) == 1;
}

// Records held back from an admitted station whose states were not asked for yet, per link: the
// first is logged, the count when the states go out.
std::map<std::pair<int, int>, int> trattenuti;

void Trattenuto(int nodo, int foglia, const links::RecordConnessione& c, const QString& z) {
    ++RecordTerminaliTrattenuti;
    if (trattenuti[{nodo, foglia}]++ > 0) return;
    core::LogErrore(0,
                    QStringLiteral("InviaEventoTerminali: record %1 held back from station %2-%3: it has not "
                                   "asked for the current states of the panel yet (%4 since start-up)")
                        .arg(z)
                        .arg(c.ServId)
                        .arg(c.TermId)
                        .arg(RecordTerminaliTrattenuti));
}

// An admitted station gets the record once its states were sent; before, it is held back.
bool DaInoltrare(int nodo, int foglia, const links::RecordConnessione& c, int idx, const QString& z) {
    if (!Ammesso(nodo, foglia)) return false;
    const int stato = StatoPannello(c, idx);
    if (stato == 0) Trattenuto(nodo, foglia, c, z);
    return stato == 1;
}

void InviaATerminale(int nodo, int foglia, links::RecordConnessione& c, const QString& z, int codice) {
    if (links::IsLinkRemoto(nodo, foglia) == 0) {
        if (!links::InviaMessaggioLink(nodo, foglia, z))
            NonInoltrato(z, c.ServId, c.TermId, QStringLiteral("link down"));
        return;
    }
    if (!c.CodaInvio) c.CodaInvio = std::make_shared<platform::CodaStringhe>();
    platform::CodaStringhe& coda = *c.CodaInvio;
    coda.Aggiungi(z);
    if (c.ProntoInvio || coda.Conta() > MaxAttesaInoltro || FiltroInoltra(c.FiltroEventi, codice))
        links::SvuotaCodaInoltro(nodo, foglia);
    while (coda.Conta() > MaxCodaInoltro)
        NonInoltrato(coda.Preleva(), c.ServId, c.TermId,
                     QStringLiteral("too many records wait for its link"));
}

// Every Terminal connection of the TER nodes and the master connection of a TLV node.
template <class F> void PerOgniStazione(F&& f) {
    for (int nodo = 1; nodo <= links::NumNodiLinks; ++nodo) {
        const links::TipoLink tipo = links::TipoNodo(nodo);
        if (tipo == links::TipoLink::TER) {
            const auto terminali = links::ConnessioniDelTipo(links::Links, tipo);
            for (int foglia = 1; foglia <= terminali.Conta(); ++foglia)
                if (links::RecordConnessione* c = terminali.Voce(foglia)) f(nodo, foglia, *c);
        } else if (tipo == links::TipoLink::TLV) {
            f(nodo, 1, links::Links.Master);
        }
    }
}

bool HaPannello(const links::RecordConnessione& c, int codPeriferica) {
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
        if (c.Periferiche[i].IdxPeriferica > 0 &&
            (codPeriferica == 0 || c.Periferiche[i].CodPeriferica == codPeriferica))
            return true;
    return false;
}

} // namespace

QString ComponiMessaggioEvento(const QString& oraeData, int key, QChar er, int codice,
                               const QString& elemento) {
    const panelcomm::RecordCentraleOnLine* k = KeyOnLine(key);
    if (!k || oraeData.size() != 16 || elemento.size() != 7) return {};
    int tipo = -1;
    if (k->IdxPeriferica >= 1 && k->IdxPeriferica < panels::ListaPeriferiche.size())
        tipo = panels::ListaPeriferiche[k->IdxPeriferica].tipo;
    const bool tutti = codice >= 1 && codice < CodiciEvento.size() && CodiciEvento[codice].EventoTuttiSettori;
    const bool senzaSettori = tipo == 3 || tipo == 5 || tipo == 6 || tipo == 11;
    const QString servId = Cifre(k->ServId, 2), cod = Cifre(k->CodPeriferica, 3),
                  codEvento = Cifre(codice, 3);
    const QString settore = senzaSettori || tutti ? QStringLiteral("99") : Cifre(k->NumSettore, 2);
    if (servId.isNull() || cod.isNull() || codEvento.isNull() || settore.isNull()) return {};
    return QLatin1Char('Z') + servId + cod + settore + er + codEvento + elemento + oraeData;
}

void InviaEventoTerminali(const QString& oraeData, int key, QChar er, int codice, const QString& elemento) {
    const QString z = ComponiMessaggioEvento(oraeData, key, er, codice, elemento);
    if (z.isNull()) {
        NonInoltrato(QStringLiteral("of key %1 code %2").arg(key).arg(codice), 0, 0,
                     QStringLiteral("its sector is gone or a field does not fit"));
        return;
    }
    const int idx = KeyOnLine(key)->IdxPeriferica;
    for (int nodo = 1; nodo <= links::NumNodiLinks; ++nodo) {
        const links::TipoLink tipo = links::TipoNodo(nodo);
        if (tipo == links::TipoLink::TER) {
            const auto terminali = links::ConnessioniDelTipo(links::Links, tipo);
            for (int foglia = 1; foglia <= terminali.Conta(); ++foglia) {
                links::RecordConnessione* c = terminali.Voce(foglia);
                if (c && DaInoltrare(nodo, foglia, *c, idx, z)) InviaATerminale(nodo, foglia, *c, z, codice);
            }
        } else if (tipo == links::TipoLink::TLV) {
            links::RecordConnessione& m = links::Links.Master;
            if (!DaInoltrare(nodo, 1, m, idx, z)) continue;
            if (links::IsLinkRemoto(nodo, 1) != 0 &&
                !FiltroInoltra(links::GetFiltroEventiLink(nodo, 1), codice))
                continue;
            if (!links::InviaMessaggioLink(nodo, 1, z))
                NonInoltrato(z, m.ServId, m.TermId, QStringLiteral("link down"));
        }
    }
}

QString ComponiMessaggioValore(int key, const QString& valore) {
    const panelcomm::RecordCentraleOnLine* k = KeyOnLine(key);
    if (!k) return {};
    const QString servId = Cifre(k->ServId, 2), cod = Cifre(k->CodPeriferica, 3);
    if (servId.isNull() || cod.isNull()) return {};
    return QLatin1Char('V') + servId + cod + QStringLiteral("99") + valore;
}

void InviaValoreAnalogicoTerminali(int key, const QString& valore) {
    const QString v = ComponiMessaggioValore(key, valore);
    if (v.isNull()) {
        NonInoltrato(QStringLiteral("of an analog value of key %1").arg(key), 0, 0,
                     QStringLiteral("its sector is gone or a field does not fit"));
        return;
    }
    const int idx = KeyOnLine(key)->IdxPeriferica;
    PerOgniStazione([&](int nodo, int foglia, links::RecordConnessione& c) {
        if (!Ammesso(nodo, foglia) || !PannelloAllineato(c, idx)) return;
        if (!links::InviaMessaggioLink(nodo, foglia, v))
            NonInoltrato(v, c.ServId, c.TermId, QStringLiteral("link down"));
    });
}

QString ComponiMessaggioAutomatico(QChar azione, int servId, int camera, int canale) {
    const QString s = Cifre(servId, 2), cam = Cifre(camera, 3), can = Cifre(canale, 3);
    if (s.isNull() || cam.isNull() || can.isNull()) return {};
    return QLatin1Char('W') + azione + s + cam + can;
}

void InviaAutomaticoTerminali(QChar azione, int camera, int canale, int codPeriferica) {
    PerOgniStazione([&](int nodo, int foglia, links::RecordConnessione& c) {
        if (links::GetConnessoLink(nodo, foglia) == 0 || !HaPannello(c, codPeriferica)) return;
        const QString w =
            ComponiMessaggioAutomatico(azione, links::GetServIdLink(nodo, foglia), camera, canale);
        if (w.isNull())
            NonInoltrato(QStringLiteral("of camera %1 channel %2").arg(camera).arg(canale), c.ServId,
                         c.TermId, QStringLiteral("a field does not fit"));
        else if (!links::InviaMessaggioLink(nodo, foglia, w))
            NonInoltrato(w, c.ServId, c.TermId, QStringLiteral("link down"));
    });
}

namespace {

// One record of the current states to one station: restores, and everything on a link that shares
// the database, always; an activation on a remote link only when its filter forwards the code.
void InviaEventoAlTerminale(int nodo, int foglia, links::RecordConnessione& c, const QString& ora, int key,
                            QChar er, int codice, const QString& elemento) {
    if (er == QLatin1Char('E') && links::IsLinkRemoto(nodo, foglia) != 0 &&
        !FiltroInoltra(c.FiltroEventi, codice))
        return;
    const QString z = ComponiMessaggioEvento(ora, key, er, codice, elemento);
    if (z.isNull()) {
        core::LogErrore(0,
                        QStringLiteral("error InviaEventoAlTerminale: key %1 code %2 does not fit its record")
                            .arg(key)
                            .arg(codice));
        return;
    }
    if (!links::InviaMessaggioLink(nodo, foglia, z))
        NonInoltrato(z, c.ServId, c.TermId, QStringLiteral("link down"));
}

// The reception lists' entries of the key, and of the panel's other keys for codes of every sector,
// newest first, as activations under this key. An entry listed only for its acknowledgement (its
// event already restored) is no activation: the Terminal would keep an alarm that is gone.
void InviaEventiListaATerminale(int nodo, int foglia, links::RecordConnessione& c, int key, int idx) {
    const QVector<RigaListaEventi> righe = ListaEventiRicezione();
    for (auto r = righe.crbegin(); r != righe.crend(); ++r) {
        if (r->Ripristinata) continue;
        if (r->Codice < 1 || r->Codice > MaxCodEvento || r->Codice >= CodiciEvento.size() ||
            !CodiciEvento[r->Codice].EventoaiTerminali)
            continue;
        const panelcomm::RecordCentraleOnLine* k = KeyOnLine(r->Key);
        const bool stessa = r->Key == key;
        const bool tutti = k && k->IdxPeriferica == idx && CodiciEvento[r->Codice].EventoTuttiSettori;
        if (stessa || tutti)
            InviaEventoAlTerminale(nodo, foglia, c, r->OraeData, key, QLatin1Char('E'), r->Codice,
                                   r->CodiceElemento);
    }
}

} // namespace

void InviaEventiAttiviATerminale(int nodo, int foglia) {
    links::RecordConnessione* c = links::ConnessioneLink(nodo, foglia);
    if (!c) return;
    // Records still waiting from before are older than the states: they go first, never after.
    if (c->CodaInvio && c->CodaInvio->Conta() > 0) links::SvuotaCodaInoltro(nodo, foglia);
    // So do the events already taken but not yet handled or forwarded: sent after the states, an
    // old "at rest" would end the alarms the states have just listed. This station is not aligned
    // yet, so they are held back from it; the states carry what is still active.
    for (int prima = CodaEventi.Conta(); prima > 0 && !PescaEventoInCorso;) {
        PescaEvento();
        const int dopo = CodaEventi.Conta();
        if (dopo >= prima) break;
        prima = dopo;
    }
    InviaCodaTerminali();
    if (const auto t = trattenuti.find({nodo, foglia}); t != trattenuti.end()) {
        core::LogErrore(0,
                        QStringLiteral("InviaEventiAttiviATerminale: %1 records were held back from station "
                                       "%2-%3 before it asked for the current states; the states carry "
                                       "what is still active")
                            .arg(t->second)
                            .arg(c->ServId)
                            .arg(c->TermId));
        trattenuti.erase(t);
    }
    const QString ora = GetDataOraCorrente();
    const QString nessuno = QStringLiteral("0000000");
    for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i) {
        links::RecordPerifericaTerminale& e = c->Periferiche[i];
        const int idx = e.IdxPeriferica;
        if (idx <= 0 || idx >= panels::ListaPeriferiche.size() || e.Allineata != 0) continue;
        for (const int key : panels::ListaPeriferiche[idx].KeySettore) {
            if (key <= 0 || !KeyOnLine(key)) continue;
            const bool attivo1 = IsEventoAttivo(key, 1);
            InviaEventoAlTerminale(nodo, foglia, *c, ora, key, attivo1 ? QLatin1Char('E') : QLatin1Char('R'),
                                   1, nessuno);
            if (IsEventoAttivo(key, 2))
                InviaEventoAlTerminale(nodo, foglia, *c, ora, key, QLatin1Char('E'), 2, nessuno);
            InviaEventiListaATerminale(nodo, foglia, *c, key, idx);
        }
        e.Allineata = -1; // from now on its live events are forwarded
    }
}

int RecordTerminaliNonInoltrati = 0;
int RecordTerminaliTrattenuti = 0;

void AzzeraRecordTrattenuti() {
    trattenuti.clear();
    RecordTerminaliTrattenuti = 0;
}

void InviaCodaTerminali() {
    while (CodaTerminali.Conta() > 0) {
        const QString voce = CodaTerminali.Preleva();
        RecordCodaEventi r;
        if (!LeggiRecordCodaEventi(voce, r)) {
            NonInoltrato(voce, 0, 0, QStringLiteral("the record cannot be read"));
            continue;
        }
        const int key = KeyAttuale(r);
        if (key <= 0) {
            NonInoltrato(TestoRecord(voce), 0, 0, QStringLiteral("its sector is no longer online"));
            continue;
        }
        InviaEventoTerminali(r.OraeData, key,
                             r.Tipo == QLatin1Char('N') ? QLatin1Char('E') : QLatin1Char('R'), r.Codice,
                             r.CodiceElemento);
    }
}

} // namespace events
