/*
 * Reads and changes the run-time state of a link named by node and leaf, and runs the message
 * sequences that open, admit and drop a station connection. Nearly everything goes through
 * ConnessioneLink and SchedaLink, which turn the two indexes into a record of the shared Links
 * structure or nullptr, so callers need no range checks of their own. Service codes are composed
 * from the link's server and terminal numbers, then handed to the link object by
 * InviaMessaggioLink. The sequences combine such codes with the flag setters, and
 * SetCollegamentoInCorso keeps the banner and the poll timer in step with them. Screens, cameras
 * and device lists are reached through serviziLinks().
 */
#include "links/AccessiLink.h"

#include "actuators/ServiziAttuatori.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/AvvisiLink.h"
#include "links/EventiLink.h"
#include "links/Links.h"
#include "links/ListaCentraliLink.h"
#include "links/MessaggioServizio.h"
#include "links/TestiAccesso.h"
#include "links/TipiLink.h"
#include "operators/ServiziOperatori.h"
#include "panels/ServiziPeriferiche.h"

#include <QStringList>

namespace links {

// Remembers that the banner has been opened, so that SetCollegamentoInCorso asks for it to be
// closed once and not at each later call with 0.
bool ConnInCorsoAperta = false;

namespace {

using operators::OperatoreCorrente;

// The other connections of the link's kind lists that are still up.
bool AltroServerConnesso(const RecordConnessione* perso) {
    // Leaving out the lost record by address matters because ChiudiLink gets here before it clears
    // Connesso: without that test the link being closed would count as a server still up.
    for (const auto* lista : {&Links.Monitor, &Links.Slave}) {
        const int num = lista == &Links.Monitor ? Links.NumMonitor : Links.NumSlave;
        // The connection lists count from 1, element 0 being unused. The second bound guards
        // against a count larger than the list really is.
        for (int i = 1; i <= num && i < lista->size(); ++i)
            if (&(*lista)[i] != perso && (*lista)[i].Connesso) return true;
    }
    return false;
}

bool QualcunoInCollegamento() {
    for (const auto* lista : {&Links.Monitor, &Links.Slave, &Links.Terminali}) {
        const int num = lista == &Links.Monitor ? Links.NumMonitor
                        : lista == &Links.Slave ? Links.NumSlave
                                                : Links.NumTerminali;
        for (int i = 1; i <= num && i < lista->size(); ++i)
            if ((*lista)[i].CollegamentoInCorso) return true;
    }
    // The Master is a single record and not a list, so it is tested apart from the loop.
    return Links.Master.CollegamentoInCorso;
}

} // namespace

// ---- the record of a link ------------------------------------------------------------------------

TipoLink TipoNodo(int nodo) {
    return nodo >= 1 && nodo <= NumNodiLinks && nodo < NodiLinks.size() ? NodiLinks[nodo].Tipo
                                                                        : TipoLink::Sconosciuto;
}

// A TLV node has one connection, so the leaf is ignored and even 0 gives the Master. For the other
// station kinds the leaf picks the entry in the list of that kind. The pointer refers into Links
// and the caller does not own it: fetch it again rather than keep it.
RecordConnessione* ConnessioneLink(int nodo, int foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    if (tipo == TipoLink::TLV) return &Links.Master;
    if (const auto lista = ConnessioniDelTipo(Links, tipo)) return lista.Voce(foglia);
    return nullptr;
}

RecordSchedaETH* SchedaLink(int nodo, int foglia) {
    if (const auto lista = SchedeDelTipo(Links, TipoNodo(nodo))) return lista.Voce(foglia);
    return nullptr;
}

// ---- one field each ---------------------------------------------------------------------------------

int GetConnessoLink(int nodo, int foglia) {
    // A link is either a connection or a board, so the two lookups are tried in turn. Flags are
    // read as -1 or 0, while the setters take any non-zero value as set: writing 1 reads back as
    // -1.
    if (const RecordConnessione* c = ConnessioneLink(nodo, foglia)) return c->Connesso ? -1 : 0;
    if (const RecordSchedaETH* s = SchedaLink(nodo, foglia)) return s->Connesso ? -1 : 0;
    return 0;
}
void SetConnessoLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia))
        c->Connesso = v != 0;
    else if (RecordSchedaETH* s = SchedaLink(nodo, foglia))
        s->Connesso = v != 0;
}
int GetStatoLink(int nodo, int foglia) {
    if (const RecordConnessione* c = ConnessioneLink(nodo, foglia)) return c->Stato;
    if (const RecordSchedaETH* s = SchedaLink(nodo, foglia)) return s->Stato;
    return 0;
}
void SetStatoLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia))
        c->Stato = v;
    else if (RecordSchedaETH* s = SchedaLink(nodo, foglia))
        s->Stato = v;
}

int GetCollegamentoInCorso(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->CollegamentoInCorso ? -1 : 0;
}

// While any connection is being made the banner stays up; a node's timer goes back to its normal
// period as soon as none of its own connections is being made, whatever the others do.
void SetCollegamentoInCorso(int nodo, int foglia, int v) {
    // The flag has to be stored before anything else here: QualcunoInCollegamento reads it to
    // decide on closing the banner, and MostraStatoCollegamento stays silent for a link that is
    // not marked as connecting.
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->CollegamentoInCorso = v != 0;
    if (v != 0) {
        SetTimerLink(nodo);
        serviziLinks().MostraConnInCorso();
        ConnInCorsoAperta = true;
        MostraStatoCollegamento(0, nodo, foglia);
        return;
    }
    SetTimerLink(nodo);
    // With two links connecting, the first to finish leaves the banner open because the other's
    // flag is still set; the second finds none left and closes it.
    if (ConnInCorsoAperta && !QualcunoInCollegamento()) {
        serviziLinks().ChiudiConnInCorso();
        ConnInCorsoAperta = false;
    }
}

int GetSconnessoLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->Sconnesso ? -1 : 0;
}
void SetSconnessoLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->Sconnesso = v != 0;
}
int GetAccessoConsentitoLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->AccessoConsentito ? -1 : 0;
}
void SetAccessoConsentitoLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->AccessoConsentito = v != 0;
}
int GetAttesaPasswordLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->AttesaPassword ? -1 : 0;
}
void SetAttesaPasswordLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->AttesaPassword = v != 0;
}
int GetPerifericaInTrasferimento(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->PerifericaInTrasferimento : 0;
}
void SetPerifericaInTrasferimento(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->PerifericaInTrasferimento = v;
}
int GetMappeLocaliLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->MappeLocali : 0;
}
int GetTermIdLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->TermId : 0;
}

// Outside the monitor kind this station is itself the server of the link, hence its own number. A
// monitor leaf without a record gives 0, which GetDBPerifericheLink then refuses.
int GetServIdLink(int nodo, int foglia) {
    if (TipoNodo(nodo) != TipoLink::MON) return WksLocale.IdWKS;
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->ServId : 0;
}

// Each MON node walks the same Links list, so with two such nodes every server would turn up
// twice. The contains test keeps the first occurrence and with it the order.
QList<int> StazioniMonitorate() {
    QList<int> stazioni;
    for (int nodo = 1; nodo <= NumNodiLinks; ++nodo) {
        if (TipoNodo(nodo) != TipoLink::MON) continue;
        const int n = ConnessioniDelTipo(Links, TipoLink::MON).Conta();
        for (int foglia = 1; foglia <= n; ++foglia) {
            const int servId = GetServIdLink(nodo, foglia);
            if (servId != WksLocale.IdWKS && !stazioni.contains(servId)) stazioni << servId;
        }
    }
    return stazioni;
}

// nodo and foglia are written only on a match; after false they still hold what the caller put
// there.
bool LinkStazione(int idWks, int& nodo, int& foglia) {
    for (int n = 1; n <= NumNodiLinks; ++n) {
        if (TipoNodo(n) != TipoLink::MON) continue;
        const auto lista = ConnessioniDelTipo(Links, TipoLink::MON);
        for (int f = 1; f <= lista.Conta(); ++f)
            if (const RecordConnessione* c = lista.Voce(f); c && c->ServId == idWks) {
                nodo = n;
                foglia = f;
                return true;
            }
        // Further monitor nodes would search the same list again, so nothing is lost by stopping
        // here.
        return false; // the first monitor node only
    }
    return false;
}

QString GetFiltroEventiLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->FiltroEventi : QString();
}

QString GetCodOperatoreLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->Operatore.CodOperatore : QString();
}
void SetCodOperatoreLink(int nodo, int foglia, const QString& codice) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->Operatore.CodOperatore = codice;
}
QString GetPasswordLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->Operatore.Password : OperatoreCorrente.Password;
}
void SetPasswordLink(int nodo, int foglia, const QString& password) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->Operatore.Password = password;
}
QString GetVerificatoreLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c ? c->Operatore.HashPassword : QString();
}
void SetVerificatoreLink(int nodo, int foglia, const QString& verificatore) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->Operatore.HashPassword = verificatore;
}
// "0000" is the code ResetConnessioneLink writes for no operator, so a link that has been reset
// has no credentials whatever else it holds. A code of any other length than 4 is refused as well,
// and RichiediAccessoServer could not send it.
bool HaCredenzialiLink(int nodo, int foglia) {
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->Operatore.CodOperatore.size() == 4 && c->Operatore.CodOperatore != QLatin1String("0000") &&
           (!c->Operatore.Password.isEmpty() || !c->Operatore.HashPassword.isEmpty());
}

int GetFlagMonitorLink(int nodo, int foglia) {
    if (!IsLatoTerminale(TipoNodo(nodo))) return 0;
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    return c && c->FlagMonitor ? -1 : 0;
}
void SetFlagMonitorLink(int nodo, int foglia, int v) {
    if (!IsLatoTerminale(TipoNodo(nodo))) return;
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->FlagMonitor = v != 0;
}

// Kept here until the operator record has it.
int MarcaMultipliCorrente = 0;

int GetLivelloOperatoreLink(int nodo, int foglia) {
    if (IsLatoTerminale(TipoNodo(nodo)))
        if (const RecordConnessione* c = ConnessioneLink(nodo, foglia)) return c->MarcaMultipli;
    return MarcaMultipliCorrente;
}
void SetLivelloOperatoreLink(int nodo, int foglia, int v) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia))
        c->MarcaMultipli = v;
    else
        MarcaMultipliCorrente = v;
}

// A TLV node is enabled as a whole, by its own flag; for the other kinds the flag belongs to the
// leaf. Leaves count from 1 and must lie within both NumFoglie and the stored list. A kind with
// neither a connection list nor a board list reads 0 even when its leaves are flagged.
int GetAbilitatoLink(int nodo, int foglia) {
    if (!NodoValido(nodo)) return 0;
    const TipoLink tipo = NodiLinks[nodo].Tipo;
    const RecordStatoLink& stato = StatoLinks[nodo];
    if (tipo == TipoLink::TLV) return stato.Abilitato ? -1 : 0;
    if (!ConnessioniDelTipo(Links, tipo) && !SchedeDelTipo(Links, tipo)) return 0;
    return foglia >= 1 && foglia <= stato.NumFoglie && foglia < stato.Foglie.size() &&
                   stato.Foglie[foglia].Abilitato
               ? -1
               : 0;
}

// ---- the operator and the panel list of a link ------------------------------------------------------

void SetOperatoreLink(int nodo, int foglia, int key, std::array<bool, 14>& permessi) {
    // The size 14 is written out in the signature, also in the header, so this stops the build if
    // the number of categories changes without it.
    static_assert(operators::NumCategorie == 14, "one flag per command category");
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    operators::GetPermessiPeriferica(key, permessi, c ? c->Operatore : OperatoreCorrente);
}

void CopiaOperatoreLink(int nodo, int foglia, const operators::RecordOperatore& op) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c) return;
    operators::CopiaOperatore(op, c->Operatore);
    // A Terminal of a single server takes that server's operator as its own, and its camera
    // windows name him.
    if (TipoNodo(nodo) == TipoLink::MON && WksLocale.TipoWKS == Terminal && Links.NumMonitor == 1) {
        // Only with exactly one monitored server is there no doubt whose operator to take; with
        // two or more the local operator stays as it is, and only the link's copy changes.
        operators::CopiaOperatore(op, OperatoreCorrente);
        serviziLinks().ApplicaAccessi();
        serviziLinks().InviaOperatoreVideo();
    }
}

// Only the count goes to 0 and the entries stay in the list, so code that walks Periferiche must
// stop at NumPeriferiche, as TrasmettiListaCodPeriferiche does.
void AzzeraListaPerifericheLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->NumPeriferiche = 0;
}

// Appends without looking for the same panel code, so adding a code twice gives two entries. A
// rebuilt list needs AzzeraListaPerifericheLink first.
void AggiungiPerifericaLink(int nodo, int foglia, int codPeriferica, const QString& modifica) {
    if (!IsLatoTerminale(TipoNodo(nodo))) return;
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c) return;
    // The record is initialised before the two known fields are set, so the new entry carries
    // nothing over from an earlier one.
    RecordPerifericaTerminale p;
    InitPerifericaTerminale(p);
    p.CodPeriferica = codPeriferica;
    p.UltimaModifica = modifica;
    AggiungiVoce(c->Periferiche, c->NumPeriferiche, p);
}

void SetDescrizionePerifericaLink(int nodo, int foglia, int codPeriferica, const QString& modifica) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c) return;
    SetTestoPerifericaLink(*c, codPeriferica, modifica);
}

// ---- the link object ------------------------------------------------------------------------------

namespace {

// The record keeps the ownership of the link object; the pointer is for immediate use. It is null
// when the link has no record or no object has been made for it yet.
OggettoLink* OggettoDelLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) return c->Socket.get();
    if (RecordSchedaETH* s = SchedaLink(nodo, foglia)) return s->Socket.get();
    return nullptr;
}

} // namespace

// False covers both a missing link object and a text the object did not take. SvuotaCodaInoltro
// and AvviaLatoServer base their next step on this result.
bool InviaMessaggioLink(int nodo, int foglia, const QString& testo) {
    OggettoLink* o = OggettoDelLink(nodo, foglia);
    return o && o->Invia(testo);
}

void IniziaListaPerifericheLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia); c && c->Socket) c->Socket->IniziaLista();
}

void FineListaPerifericheLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia); c && c->Socket) c->Socket->FineLista();
}

// The list is opened and closed even when no panel qualifies, so the peer then gets an empty list
// rather than none.
void TrasmettiListaCodPeriferiche(int nodo, int foglia) {
    const TipoLink tipo = TipoNodo(nodo);
    if (tipo != TipoLink::TER && tipo != TipoLink::TLV) return;
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c || !c->Socket) return;
    const bool inCorso = GetCollegamentoInCorso(nodo, foglia) != 0;
    c->Socket->IniziaLista();
    for (int i = 1; i <= c->NumPeriferiche && i < c->Periferiche.size(); ++i) {
        RecordPerifericaTerminale& e = c->Periferiche[i];
        // Done before the checks below, so entries that are not sent, such as those of offline
        // panels, are marked as not aligned too.
        if (inCorso) e.Allineata = 0;
        // IdxPeriferica is the position in the station's panel list, from 1; 0 or less means the
        // entry is tied to no panel there. It is checked against both the count and the list size
        // before use, since the entry may be older than the list.
        const int idx = e.IdxPeriferica;
        if (e.CodPeriferica <= 0 || idx <= 0 || idx > panels::NumPeriferiche ||
            idx >= panels::ListaPeriferiche.size())
            continue;
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        if (p.OnLine) c->Socket->AggiungiPeriferica(WksLocale.IdWKS, e.CodPeriferica, p.UltimaModifica);
    }
    c->Socket->FineLista();
}

void ChiudiSocketLink(int nodo, int foglia) {
    if (OggettoLink* o = OggettoDelLink(nodo, foglia)) o->Chiudi();
}

// Stations start with two zeros, as they have no panel or board to name. A board passes its panel
// code and board id; every board kind but TCP is closed before it is started again, and its type
// code is set only after activation.
void AttivaSocketLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) {
        if (c->Socket) c->Socket->Attiva(0, 0);
        return;
    }
    RecordSchedaETH* s = SchedaLink(nodo, foglia);
    if (!s || !s->Socket) return;
    const TipoLink tipo = TipoNodo(nodo);
    if (tipo != TipoLink::TCP) s->Socket->Chiudi();
    s->Socket->Attiva(s->CodPeriferica, s->IdScheda);
    s->Socket->ImpostaTipo(CodiceTipoLink(tipo));
}

// ---- service codes ----------------------------------------------------------------------------------

QString GetMessaggioServizio(int codice, int nodo, int foglia) {
    return ComponiMessaggioServizio(codice, GetServIdLink(nodo, foglia), GetTermIdLink(nodo, foglia), 0, 0,
                                    {});
}

namespace {

// The bare message of `codice`, or a null text (logged) when a number does not fit its field.
QString MessaggioServizioDaInviare(int codice, int nodo, int foglia) {
    const QString testo = GetMessaggioServizio(codice, nodo, foglia);
    if (testo.isNull())
        core::LogErrore(0, QStringLiteral("error InviaCodiceServizio: code %1 of link %2-%3 does not fit its "
                                          "fields, not sent")
                               .arg(codice)
                               .arg(GetServIdLink(nodo, foglia))
                               .arg(GetTermIdLink(nodo, foglia)));
    return testo;
}

} // namespace

bool InviaCodiceServizio(int codice, int nodo, int foglia) {
    const QString testo = MessaggioServizioDaInviare(codice, nodo, foglia);
    return !testo.isNull() && InviaMessaggioLink(nodo, foglia, testo);
}

// Composes the message itself because MessaggioServizioDaInviare has no place for the extra
// number, and logs that number too when the message does not fit. Nothing is sent in that case.
bool InviaCodiceServizio(int codice, int nodo, int foglia, int numero3) {
    const QString testo = ComponiMessaggioServizio(codice, GetServIdLink(nodo, foglia),
                                                   GetTermIdLink(nodo, foglia), 0, numero3, {});
    if (testo.isNull()) {
        core::LogErrore(
            0, QStringLiteral("error InviaCodiceServizio: code %1 number %2 of link %3-%4 does not fit "
                              "its fields, not sent")
                   .arg(codice)
                   .arg(numero3)
                   .arg(GetServIdLink(nodo, foglia))
                   .arg(GetTermIdLink(nodo, foglia)));
        return false;
    }
    return InviaMessaggioLink(nodo, foglia, testo);
}

// Null data means that the caller could not compose it, and is refused; an empty but non-null text
// passes and sends the header alone.
bool InviaCodiceServizioDati(int codice, int nodo, int foglia, const QString& dati) {
    if (!IsStazione(TipoNodo(nodo)) || !ConnessioneLink(nodo, foglia) || dati.isNull()) return false;
    const QString testa = MessaggioServizioDaInviare(codice, nodo, foglia);
    return !testa.isNull() && InviaMessaggioLink(nodo, foglia, testa + dati);
}

// The operator code must be on the connection before this is called, since it is the only data in
// the request.
void RichiediAccessoServer(int nodo, int foglia) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c || !IsStazione(TipoNodo(nodo))) return;
    const QString dati = DatiRichiestaSfida(c->Operatore.CodOperatore);
    if (dati.isNull()) {
        core::LogErrore(0,
                        QStringLiteral("RichiediAccessoServer: operator code \"%1\" of link %2-%3 is not 4 "
                                       "characters, no access asked")
                            .arg(c->Operatore.CodOperatore)
                            .arg(GetServIdLink(nodo, foglia))
                            .arg(GetTermIdLink(nodo, foglia)));
        return;
    }
    // The link waits for a challenge only if the request really went out; after a failed send the
    // flag is false. ResetConnessioneLink clears it as well.
    c->AttesaSfida = InviaCodiceServizioDati(CodiceRichiestaSfida, nodo, foglia, dati);
}

// The ready flag is raised for connections and boards alike, but only a remote Terminal that is
// already admitted has its queue sent from here.
void RiprendiInvioLink(int nodo, int foglia) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (c)
        c->ProntoInvio = true;
    else if (RecordSchedaETH* s = SchedaLink(nodo, foglia))
        s->ProntoInvio = true;
    // A connection made again is ready before its Terminal is admitted again: what waits from
    // before goes out once it is, ahead of its current states (InviaEventiAttiviATerminale).
    if (c && TipoNodo(nodo) == TipoLink::TER && IsLinkRemoto(nodo, foglia) != 0 &&
        GetAccessoConsentitoLink(nodo, foglia) != 0)
        SvuotaCodaInoltro(nodo, foglia);
}

// Takes the whole queue out, then puts back what was not sent. With A, B and C waiting and B
// refused, A goes out, B and C return to the queue in that order, and the result is 1.
int SvuotaCodaInoltro(int nodo, int foglia) {
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c || !c->CodaInvio) return 0;
    platform::CodaStringhe& coda = *c->CodaInvio;
    // A text the link does not take stays first in the queue, the rest behind it in order.
    int inviati = 0;
    // Unsent texts are set aside here and not returned to the queue inside the loop: put straight
    // back, they would keep Conta above 0 and the loop would never end.
    QStringList resto;
    while (coda.Conta() > 0) {
        const QString testo = coda.Preleva();
        // After the first refusal resto is no longer empty, so the later texts are not even tried.
        // Otherwise one of them could overtake the refused text if the link came back in between.
        if (!resto.isEmpty() || !InviaMessaggioLink(nodo, foglia, testo))
            resto << testo;
        else
            ++inviati;
    }
    for (const QString& t : resto)
        coda.Aggiungi(t);
    return inviati;
}

void SospendiInvioLink(int nodo, int foglia) {
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia))
        c->ProntoInvio = false;
    else if (RecordSchedaETH* s = SchedaLink(nodo, foglia))
        s->ProntoInvio = false;
}

// ---- origin codes and lookups --------------------------------------------------------------------

int GetOrigineComando(int key) {
    int nodo = 0, connessione = 0;
    if (!serviziLinks().LinkDellaKey(key, nodo, connessione)) return WksLocale.IdWKS * 100;
    return GetServIdLink(nodo, connessione) * 100 + GetTermIdLink(nodo, connessione);
}

// This station and a connected server both give -1, so a caller cannot tell them apart by the
// result; likewise 0 stands for a known server that is down and for an unknown one.
int GetIndiceServer(int servId) {
    if (servId == WksLocale.IdWKS) return -1;
    int r = 0;
    for (int n = 1; n <= NumNodiLinks && n < NodiLinks.size(); ++n) {
        if (NodiLinks[n].Tipo != TipoLink::MON) continue;
        for (int i = 1; i <= Links.NumMonitor && i < Links.Monitor.size(); ++i)
            if (Links.Monitor[i].ServId == servId) r = GetConnessoLink(n, i);
    }
    return r;
}

// Connessione 1 is the local kind. A link without a connection record, a board for instance,
// counts as not remote.
int IsLinkRemoto(int nodo, int connessione) {
    const RecordConnessione* c = ConnessioneLink(nodo, connessione);
    return c && c->Connessione != 1 ? -1 : 0;
}

// The connection's own path is used only for a local connection with a path set; in the other
// cases the station's data folder serves. The closing slash is added when missing, so that a file
// name can follow directly: "/dati/a" becomes "/dati/a/".
QString GetDBPathLink(int nodo, int foglia) {
    if (TipoNodo(nodo) != TipoLink::MON) return core::PathDati;
    const RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c || c->Connessione != 1 || c->DBPath.isEmpty()) return core::PathDati;
    return c->DBPath.endsWith(QLatin1Char('/')) ? c->DBPath : c->DBPath + QLatin1Char('/');
}

// Callers must check for an empty result, which means that there is no database to open.
QString GetDBPerifericheLink(int nodo, int foglia) {
    const int servId = GetServIdLink(nodo, foglia);
    if (!panels::IsServerValido(servId)) {
        // Never another server's file: a panel read or saved there would land on the wrong server.
        core::LogErrore(0,
                        QStringLiteral("Error GetDBPerifericheLink: server %1 has no panel database (1..98)")
                            .arg(servId));
        return {};
    }
    return panels::DbPerifericheServer(servId, GetDBPathLink(nodo, foglia), true);
}

// ---- cameras of a peer ---------------------------------------------------------------------------

void SetTelecamereNonDisponibili(int nodo, int foglia) {
    serviziLinks().ImpostaTelecamereDisponibili(GetServIdLink(nodo, foglia), false);
}

// The TLV node counts as one leaf because its record does not depend on the leaf. A link that is
// connected but not yet admitted is passed over, so nothing is announced to a Terminal whose
// access is still being checked.
void InviaCodiceServizioTerminali(int codice) {
    for (int nodo = 1; nodo <= NumNodiLinks; ++nodo) {
        const TipoLink tipo = TipoNodo(nodo);
        const int foglie = tipo == TipoLink::TER   ? ConnessioniDelTipo(Links, tipo).Conta()
                           : tipo == TipoLink::TLV ? 1
                                                   : 0;
        for (int foglia = 1; foglia <= foglie; ++foglia)
            if (GetConnessoLink(nodo, foglia) != 0 && GetAccessoConsentitoLink(nodo, foglia) != 0)
                InviaCodiceServizio(codice, nodo, foglia);
    }
}

// ---- connection sequences ---------------------------------------------------------------------------

void IniziaConnessioneTerminale(int nodo, int foglia) {
    // Starts over a link already active: unlike IniziaCollegamentoTerminale it does not activate
    // the socket, and it marks the link as connecting, which opens the banner.
    SetFlagMonitorLink(nodo, foglia, -1);
    SetConnessoLink(nodo, foglia, 0);
    SetCollegamentoInCorso(nodo, foglia, -1);
    InviaCodiceServizio(114, nodo, foglia);
}

void IniziaCollegamentoTerminale(int nodo, int foglia) {
    SetFlagMonitorLink(nodo, foglia, -1);
    SetConnessoLink(nodo, foglia, 0);
    SetCollegamentoInCorso(nodo, foglia, 0);
    // The socket has to be active before the 104 is handed to it. The connecting flag was cleared
    // above, so no banner is opened for this attempt.
    AttivaSocketLink(nodo, foglia);
    InviaCodiceServizio(104, nodo, foglia);
}

// The 113 goes out before ChiudiLink drops the state of the link. The socket is a separate matter:
// closing it is the task of ChiudiSocketLink, which is not called here.
void TerminaConnessioneTerminale(int nodo, int foglia) {
    InviaCodiceServizio(113, nodo, foglia);
    ChiudiLink(nodo, foglia);
}

namespace {

void AvviaLatoServer(int codice, int nodo, int foglia) {
    AttivaSocketLink(nodo, foglia);
    // A listening link drops what it cannot send yet: without a peer no sequence runs, and the
    // peer's 104 starts it once the link is up.
    const bool inviato = InviaCodiceServizio(codice, nodo, foglia);
    SetCollegamentoInCorso(nodo, foglia, inviato ? -1 : 0);
    SetConnessoLink(nodo, foglia, 0);
    // The earlier admission, password and verifier go, so that a Terminal connecting again has to
    // be checked anew, and ConcediAccesso sends it the full lists once more.
    SetAccessoConsentitoLink(nodo, foglia, 0);
    SetPasswordLink(nodo, foglia, QString());
    SetVerificatoreLink(nodo, foglia, QString());
}

// Codes 500 and 501 go only when the station has cameras. Opening and closing the panel list with
// nothing between them leaves the peer an empty list, and the closing code follows once the lists
// are dealt with.
void SvuotaListe(int codice, int nodo, int foglia) {
    if (actuators::NumCamere > 0) {
        InviaCodiceServizio(500, nodo, foglia);
        InviaCodiceServizio(501, nodo, foglia);
    }
    IniziaListaPerifericheLink(nodo, foglia);
    FineListaPerifericheLink(nodo, foglia);
    InviaCodiceServizio(codice, nodo, foglia);
}

} // namespace

void IniziaConnessioneServer(int nodo, int foglia) {
    AvviaLatoServer(116, nodo, foglia);
}

void RiabilitaTerminale(int nodo, int foglia) {
    AvviaLatoServer(106, nodo, foglia);
}

void DisabilitaTerminale(int nodo, int foglia) {
    SvuotaListe(105, nodo, foglia);
}

void ConfermaSconnessioneTerminale(int nodo, int foglia) {
    SvuotaListe(117, nodo, foglia);
    // Comes after the messages: the reset ends the admission and the credentials of the link,
    // while SvuotaListe still has to speak to the peer.
    ResetConnessioneLink(nodo, foglia);
}

// The lists go out only on the first admission; for a Terminal already admitted just the 142 is
// repeated. AccessoConsentito is therefore raised after the lists, since setting it earlier would
// skip them.
void ConcediAccesso(int nodo, int foglia) {
    if (GetAccessoConsentitoLink(nodo, foglia) != -1) {
        ServiziLinks& s = serviziLinks();
        s.TrasmettiListaCodPeriferiche(nodo, foglia);
        if (actuators::NumCamere > 0) s.TrasmettiListaVideoCamere(nodo, foglia);
        if (actuators::NumSchedeRelay > 0 && LinkRelePresente) {
            InviaCodiceServizio(601, nodo, foglia);
            for (const QString& t : s.MessaggiRelay(WksLocale.IdWKS))
                InviaMessaggioLink(nodo, foglia, t);
        }
        if (actuators::NumTape > 0 && LinkCmdPresente) InviaCodiceServizio(602, nodo, foglia);
    }
    // The 142 follows the lists, so the peer has been sent them when it learns that it is
    // admitted.
    InviaCodiceServizio(142, nodo, foglia);
    SetAccessoConsentitoLink(nodo, foglia, -1);
    SetConnessoLink(nodo, foglia, -1);
    // Cleared last: TrasmettiListaCodPeriferiche marks the panels as not aligned only while this
    // flag is set.
    SetCollegamentoInCorso(nodo, foglia, 0);
}

// Brings the connection back to its state before any access: no operator, credentials, admission
// or pending challenge. The server and terminal numbers stay, so messages can still be composed
// for the link. Clearing the connecting flag may also close the banner.
void ResetConnessioneLink(int nodo, int foglia) {
    SetConnessoLink(nodo, foglia, 0);
    SetCodOperatoreLink(nodo, foglia, QStringLiteral("0000"));
    SetAccessoConsentitoLink(nodo, foglia, 0);
    SetPasswordLink(nodo, foglia, QString());
    SetVerificatoreLink(nodo, foglia, QString());
    if (RecordConnessione* c = ConnessioneLink(nodo, foglia)) c->AttesaSfida = false;
    SetCollegamentoInCorso(nodo, foglia, 0);
    SetSconnessoLink(nodo, foglia, 0);
}

namespace {

// Relay cards and tape devices of the lost server go; those of servers still connected stay.
void TogliDispositiviDelServer(int nodo, int foglia) {
    if (AltroServerConnesso(ConnessioneLink(nodo, foglia))) {
        serviziLinks().TogliDispositiviRemoti(GetServIdLink(nodo, foglia));
        return;
    }
    actuators::NumSchedeRelay = actuators::NumSchedeRelayLocali;
    actuators::NumTape = actuators::NumTapeLocali;
}

} // namespace

// Removes the devices while the link may still be marked as connected, which AltroServerConnesso
// allows for. The panel count is zeroed before the list of online panels is reloaded, so the
// reload no longer finds the panels of this server in it.
void ChiudiLink(int nodo, int foglia) {
    ServiziLinks& s = serviziLinks();
    ImpostaAvvisoLink(nodo, foglia, QString());
    s.ChiudiFinestreAttive();
    SetTelecamereNonDisponibili(nodo, foglia);
    TogliDispositiviDelServer(nodo, foglia);
    AzzeraListaPerifericheLink(nodo, foglia);
    s.ReLoadListaCentraliOnLine();
    ResetConnessioneLink(nodo, foglia);
    s.CaricaComboMappeRicezione();
}

// Lighter than ChiudiLink: the operator code, the verifier and the panel list are kept, so the
// link can ask for access again with HaCredenzialiLink still true.
void ServerPerso(int nodo, int foglia) {
    // Only the notice about the list not being aligned is withdrawn, as it loses its sense without
    // the server. Any other notice, for instance one giving the reason of a refusal, stays
    // readable.
    if (AvvisoLink(nodo, foglia) == TestoListaNonAllineata(nodo, foglia))
        ImpostaAvvisoLink(nodo, foglia, QString());
    SetTelecamereNonDisponibili(nodo, foglia);
    TogliDispositiviDelServer(nodo, foglia);
    SetConnessoLink(nodo, foglia, 0);
    SetCollegamentoInCorso(nodo, foglia, 0);
    if (IsLatoTerminale(TipoNodo(nodo))) PerifericheLinkPerse(nodo, foglia);
}

// ---- the connecting banner --------------------------------------------------------------------------

QString TestoStatoCollegamento(int codice) {
    static const struct {
        int codice;
        const char* testo;
    } testi[] = {
        {0, "collegamento in corso ..."},
        {91, "azzera lista periferiche..."},
        {92, "aggiungi a lista periferiche ......"},
        {93, "fine comunicazione lista periferiche..."},
        {94, "ricarica dati periferica perche cambiati..."},
        {95, "togli periferica..."},
        {104, "inizio collegamento terminale..."},
        {105, "disabilitato terminale..."},
        {106, "riabilitato terminale..."},
        {107, "errore collegamento a Server..."},
        {108, "errore collegamento a Terminale..."},
        {110, "ricollegamento a Server..."},
        {111, "ricollegamento a Terminale..."},
        {113, "termine connessione terminale..."},
        {114, "inizio connessione terminale..."},
        {115, "termine connessione server..."},
        {116, "inizio connessione server..."},
        {117, "conferma sconnessione terminale..."},
        {118, "conferma disconnessione server..."},
        {119, "conferma disabilitato terminale..."},
        {121, "richiesta stato delle periferiche..."},
        {122, "allineamento stato delle periferiche concluso..."},
        {141, "richiesta accesso a server..."},
        {142, "accesso a server consentito..."},
        {143, "password errata collegamento non effettuato..."},
        {144, "operatore non riconosciuto..."},
        {145, "richiesta password a terminale..."},
        {146, "richiesta accesso a server..."},
        {147, "verifica operatore..."},
        {148, "risposta verifica operatore..."},
    };
    for (const auto& t : testi)
        if (t.codice == codice) return QLatin1String(t.testo);
    return {};
}

// Does nothing for a link that is not connecting, or for a code without a text: the banner then
// keeps its previous step. The leaf's description is appended to show which link the step belongs
// to when several connect together.
void MostraStatoCollegamento(int codice, int nodo, int foglia) {
    if (GetCollegamentoInCorso(nodo, foglia) == 0) return;
    const QString testo = TestoStatoCollegamento(codice);
    if (testo.isEmpty()) return;
    serviziLinks().TestoConnInCorso(testo + GetDescrFogliaLinks(nodo, foglia));
}

} // namespace links
