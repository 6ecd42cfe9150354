/*
 * Turns a command for a table key into bytes and hands them to the key's line: as frames on the
 * queue of a serial node, or as character texts to a module or Server link. The builders take a
 * snapshot of the key with Di, form bodies from area, access code and command bytes, and pass them
 * to Accoda (serial) or InviaTesti (texts), which refuse a bad key before anything leaves.
 * Consegnato means that the queue or the link took the command, not that the panel answered.
 * ControllaRisposteComandi, called per node, works off the re-send counters in the key table and
 * asks for the commands again.
 */
#include "panelcomm/ComandiRvx.h"

#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/InstradamentoComandi.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

namespace {

constexpr int Comando6 = 6;
constexpr int Comando35 = 35;
constexpr int Comando64 = 64;
constexpr int Comando71 = 71;
constexpr int ByteComando35 = 10;
constexpr int ByteComando71 = 11;
constexpr int MaxByteTesto = 255 - 48; // a module text carries byte b as the character b + 48

// What a command builder needs of its key, taken once.
struct Destinatario {
    // Stays false for a key out of range or freed, and for an access code that is not four bytes;
    // the other fields may then be half filled, so the senders test it first.
    bool ok = false;
    int nodo = 0;
    int porta = 0;       // P: the panel's address on the line, or the module's number
    int area = 0;        // A
    QVector<int> codice; // C: four bytes 0..9
    bool conSettori = false;
    int tipo = 0;
    links::TipoLink tipoLinea = links::TipoLink::Sconosciuto;
    int slot = 0;
    int codPeriferica = 0;
};

// Sector numbers start at 1 but the panel's area byte at 0: sector 3 gives area 2. Sector 0, the
// whole panel, shares area 0 with sector 1.
Destinatario Di(int key) {
    Destinatario d;
    if (!IsKeyValida(key)) return d;
    const RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    d.nodo = k.NodoLink;
    d.porta = GetPortaCentrale(key);
    d.area = k.NumSettore > 0 ? k.NumSettore - 1 : 0;
    for (char b : GetCodiceAccessoCentrale(key))
        d.codice << static_cast<unsigned char>(b);
    const int idx = k.IdxPeriferica;
    // An index of 0 or beyond the panel list leaves tipo at 0, so the questions about sectors and
    // zone digits are then asked of type 0.
    if (idx >= 1 && idx < panels::ListaPeriferiche.size()) d.tipo = panels::ListaPeriferiche[idx].tipo;
    d.conSettori = panels::HaSettori(d.tipo);
    d.tipoLinea = k.TipoLinea;
    d.slot = k.SlotLink;
    d.codPeriferica = k.CodPeriferica;
    d.ok = d.codice.size() == 4;
    return d;
}

// Sector 3 with access code 0042 leads with 2, 0, 0, 4, 2. Builders call this without testing ok:
// for a refused key the lead may lack its code, but Accoda and InviaTesti take the key again and
// drop the body.
QVector<int> Testa(const Destinatario& d) { // A C
    return QVector<int>{d.area} + d.codice;
}

// Lets the log routines name a key that is free or out of range, where reading its entry would
// give a stale name or run off the table.
QString NomeKey(int key) {
    return IsKeyValida(key) ? ListaCentraliOnLine[key].Descrizione : QString::number(key);
}

EsitoInvio Rifiuta(const char* routine, int key, int comando, int zona) {
    core::LogErrore(0, QStringLiteral("error %1: command %2 zone %3 for %4 does not fit a frame, not sent")
                           .arg(QLatin1String(routine))
                           .arg(comando)
                           .arg(zona)
                           .arg(NomeKey(key)));
    return EsitoInvio::NonEntra;
}

// A key whose bytes cannot be led: one that names no sector, or a sector without an access code
// the panel takes (GetCodiceAccessoCentrale logs which code).
EsitoInvio RifiutaDestinatario(const char* routine, int key, int comando, int zona) {
    // Di fails for two reasons only, so a key that is still valid here must have failed on its
    // code.
    const bool chiave = IsKeyValida(key);
    core::LogErrore(0, QStringLiteral("error %1: command %2 zone %3 for %4 %5, not sent")
                           .arg(QLatin1String(routine))
                           .arg(comando)
                           .arg(zona)
                           .arg(NomeKey(key))
                           .arg(chiave ? QStringLiteral("has no access code of four digits")
                                       : QStringLiteral("names no sector")));
    return chiave ? EsitoInvio::CodiceAccesso : EsitoInvio::SenzaLinea;
}

// Serial frames S P <bytes> E; all or none.
bool Frames(const Destinatario& d, const QVector<QVector<int>>& corpi, QStringList& frames) {
    // A body that cannot be framed stops the loop with the earlier frames still in the list; the
    // caller must then discard the list, as Accoda does.
    for (const QVector<int>& c : corpi) {
        const QString f = ComponiFrame(QVector<int>{d.porta} + c, FramingLinea(d.nodo));
        if (f.isEmpty()) return false;
        frames << f;
    }
    return true;
}

// All frames are composed before the first is queued. A command of two frames is therefore either
// queued whole or not at all, and the panel is not left with a lead whose second half is missing.
EsitoInvio Accoda(const char* routine, int key, int comando, int zona, const QVector<QVector<int>>& corpi) {
    const Destinatario d = Di(key);
    if (!d.ok) return RifiutaDestinatario(routine, key, comando, zona);
    QStringList frames;
    if (!Frames(d, corpi, frames)) return Rifiuta(routine, key, comando, zona);
    return AccodaFrames(d.nodo, frames);
}

// The digits of a zone, or nothing when the zone has more digits than the panel reads.
bool CifreZona(int tipo, int zona, QVector<int>& cifre) {
    // Zone 47 becomes 0, 4, 7 for a type 2 panel and 4, 7 for the others; zone 305 fits only the
    // former. Negative zones pass the upper limits below, so the callers refuse them beforehand.
    cifre.clear();
    if (panels::IsTipo2(tipo)) {
        if (zona > 999) return false;
        cifre << zona / 100 << zona % 100 / 10 << zona % 10;
    } else {
        if (zona > 99) return false;
        cifre << zona / 10 << zona % 10;
    }
    return true;
}

// Command 6 of the maker's panels is recorded by its builder, whatever the string's operator flag:
// the exclusion window queues its zones (and zone 0 first) without one. Only a command handed
// over is recorded.
EsitoInvio Registra(EsitoInvio esito, int key, int zona, const QString& operatore, int origine) {
    // The outcome argument is already computed when this runs, so a command refused by a full
    // queue or a closed link leaves no record.
    if (esito == EsitoInvio::Consegnato)
        serviziRvx().RegComandoInviato(key, Comando6, zona, operatore, origine);
    return esito;
}

// ---- module texts ----------------------------------------------------------------------------

int NumeroTesto(const Destinatario& d) {
    // This number reaches the wire only on MON links, where it tells the Server which panel is
    // meant; the other links ignore it.
    return d.tipoLinea == links::TipoLink::MON ? d.codPeriferica : d.porta;
}

// numeroModulo makes the text carry the porta value even on a MON link, in place of the panel
// code. Command 71 asks for this.
EsitoInvio InviaTesti(const char* routine, int key, int comando, int zona, const QVector<QVector<int>>& testi,
                      bool numeroModulo = false) {
    const Destinatario d = Di(key);
    if (!d.ok) return RifiutaDestinatario(routine, key, comando, zona);
    // Every text is checked before the first is sent, so a byte that has no character cannot leave
    // half a command on the link.
    for (const QVector<int>& t : testi)
        if (CifreInTesto(t).isEmpty()) return Rifiuta(routine, key, comando, zona);
    // Every text is tried; the first refusal is the command's.
    EsitoInvio esito = EsitoInvio::Consegnato;
    for (const QVector<int>& t : testi) {
        const EsitoInvio e = InviaComandoSchedaTCP(key, d.nodo, t, numeroModulo ? d.porta : NumeroTesto(d));
        // Once a refusal is stored, later results no longer replace it: refused then delivered
        // still reports the refusal.
        if (esito == EsitoInvio::Consegnato) esito = e;
    }
    return esito;
}

} // namespace

// ---- the frame queue ------------------------------------------------------------------------------

EsitoInvio AccodaFrame(int nodo, const QString& frame) {
    return AccodaFrames(nodo, QStringList{frame});
}

// Takes the frames of one command as a unit, in the order given, and only for a node of the RVX
// kind.
EsitoInvio AccodaFrames(int nodo, const QStringList& frames) {
    if (!links::NodoValido(nodo) || links::NodiLinks[nodo].Tipo != links::TipoLink::RVX) {
        core::LogErrore(0, QStringLiteral("error AccodaFrame: node %1 is not a serial line of the maker's "
                                          "panels, command not sent")
                               .arg(nodo));
        return EsitoInvio::SenzaLinea;
    }
    core::BufferTesti& coda = links::StatoLinks[nodo].CodaFrame;
    // A queue without a size counts as full. With size 10 and 9 frames waiting, one place is free,
    // so a two-frame command is refused rather than cut in half.
    const int liberi = coda.Dimensione > 0 ? coda.Dimensione - coda.Conta : 0;
    if (liberi < frames.size()) {
        core::LogErrore(
            0, QStringLiteral("error AccodaFrame: frame queue of node %1 full, command not sent").arg(nodo));
        return EsitoInvio::CodaPiena;
    }
    for (const QString& f : frames)
        core::ScriviBufferTesti(coda, f);
    return EsitoInvio::Consegnato;
}

// ---- serial frames ---------------------------------------------------------------------------------

EsitoInvio ComponiComandoSeriale(int key, int comando, int zona, bool registra, const QString& operatore,
                                 int origine) {
    EsitoInvio esito = EsitoInvio::Consegnato;
    if (comando == Comando6) {
        esito = ComponiComando6Seriale(key, zona, registra, operatore, origine);
    } else if (comando == Comando35) {
        esito = ComponiComando35Seriale(key);
    } else {
        const Destinatario d = Di(key);
        const QVector<int> t = Testa(d);
        // Command 71 travels as command 6 followed by byte 11. A panel with sectors takes it in
        // two frames, A C 6 and then A 11; one without sectors takes the single frame A C 6 11.
        if (comando == Comando71) {
            if (d.conSettori)
                esito = Accoda("ComponiComandoSeriale", key, comando, zona,
                               {t + QVector<int>{Comando6}, {d.area, ByteComando71}});
            else
                esito = Accoda("ComponiComandoSeriale", key, comando, zona,
                               {t + QVector<int>{Comando6, ByteComando71}});
        } else if (comando == Comando64) {
            esito = ComponiComando64Seriale(key);
        } else {
            esito = Accoda("ComponiComandoSeriale", key, comando, zona, {t + QVector<int>{comando}});
        }
    }
    // The count is zeroed after a refused command too. The key is tested again because the
    // builders report a bad key only by their result, and indexing the table with it would go out
    // of range.
    if (IsKeyValida(key)) {
        const int nodo = ListaCentraliOnLine[key].NodoLink;
        if (nodo >= 1 && nodo < links::StatoLinks.size()) links::StatoLinks[nodo].ContaControllo = 0;
    }
    return esito;
}

EsitoInvio ComponiComando6Seriale(int key, int zona, bool registra, const QString& operatore, int origine) {
    const Destinatario d = Di(key);
    // Must come before the digits are split: -5 would give a tens digit of 0 and a units digit of
    // -5.
    if (zona < 0) return Rifiuta("ComponiComando6Seriale", key, Comando6, zona);
    if (d.conSettori) {
        // On a panel with sectors, zone 0 sends only the opening A C 6 and is not recorded as an
        // exclusion. The digits carry neither code nor command, so the zones must be sent after
        // it.
        if (zona == 0)
            return Accoda("ComponiComando6Seriale", key, Comando6, zona, {Testa(d) + QVector<int>{Comando6}});
        return ComponiCifreZona(key, zona, registra, operatore, origine);
    }
    // Two digits travel in one frame: a zone of 100 or more would corrupt the tens byte.
    if (zona > 99) return Rifiuta("ComponiComando6Seriale", key, Comando6, zona);
    // Zone 47 goes out as A C 6 4 7. Here zone 0 is no special case: it sends the digits 0 0 and
    // is recorded.
    return Registra(Accoda("ComponiComando6Seriale", key, Comando6, zona,
                           {Testa(d) + QVector<int>{Comando6, zona / 10, zona % 10}}),
                    key, zona, operatore, origine);
}

// Sends the digits alone, led by the area byte; the access code and command 6 are expected to have
// gone before, through zone 0.
EsitoInvio ComponiCifreZona(int key, int zona, bool, const QString& operatore, int origine) {
    if (zona == 0) return EsitoInvio::Consegnato; // no digits to send
    const Destinatario d = Di(key);
    QVector<int> cifre;
    if (zona < 0 || !CifreZona(d.tipo, zona, cifre)) return Rifiuta("ComponiCifreZona", key, Comando6, zona);
    QVector<QVector<int>> corpi;
    // The parameter chooses how the digits are framed. For area 2 and zone 47 of a type 2 panel, 0
    // gives three frames, 2 0, 2 4 and 2 7; any other value gives one frame, 2 0 4 7. Both go
    // through a single Accoda call, so a nearly full queue cannot take part of the number.
    if (core::Parametri[3] == 0) {
        for (int c : cifre)
            corpi << QVector<int>{d.area, c};
    } else {
        corpi << QVector<int>{d.area} + cifre;
    }
    return Registra(Accoda("ComponiCifreZona", key, Comando6, zona, corpi), key, zona, operatore, origine);
}

// Number 35 itself is not sent: the panel gets command 6 followed by byte 10, split in two frames
// for panels with sectors, just as command 71 is with byte 11.
EsitoInvio ComponiComando35Seriale(int key) {
    const Destinatario d = Di(key);
    if (d.conSettori)
        return Accoda("ComponiComando35Seriale", key, Comando35, 0,
                      {Testa(d) + QVector<int>{Comando6}, {d.area, ByteComando35}});
    return Accoda("ComponiComando35Seriale", key, Comando35, 0,
                  {Testa(d) + QVector<int>{Comando6, ByteComando35}});
}

EsitoInvio ComponiComando64Seriale(int key) {
    const Destinatario d = Di(key);
    // The character '@' has the value 64, so the byte sent equals the command number.
    return Accoda("ComponiComando64Seriale", key, Comando64, 0, {Testa(d) + QVector<int>{'@'}});
}

// The area byte is fixed at 0 whatever the key's sector. u and v go as plain bytes but w as its
// digit character, so w = 1 is sent as 49. In a refusal's log line u and v appear as command and
// zone.
EsitoInvio ComponiUscitaSeriale(int key, int u, int v, int w) {
    const Destinatario d = Di(key);
    return Accoda("ComponiUscitaSeriale", key, u, v,
                  {QVector<int>{0} + d.codice + QVector<int>{u, v, w + '0'}});
}

// ---- module texts ------------------------------------------------------------------------------------

QString CifreInTesto(const QVector<int>& bytes) {
    // Bytes 0 to 9 become the digits, 10 becomes ':' and 11 becomes ';'. The highest byte, 207,
    // gives character 255. One byte out of range voids the whole text, and an empty list also
    // gives an empty text, so callers treat empty as unsendable.
    QString t;
    t.reserve(bytes.size());
    for (int b : bytes) {
        if (b < 0 || b > MaxByteTesto) return QString();
        t += QChar(static_cast<ushort>(b + '0'));
    }
    return t;
}

namespace {

// A module text to a Server leads with its three-digit number; null when that does not fit.
QString NumeroTestoMonitor(int numero, const QString& testo) {
    QString t;
    return platform::ScriviCampo(t, numero, 3) ? t + testo : QString();
}

} // namespace

// Sends one text on the link of the node given, using the slot of the key. The node's own kind
// decides the form: MON gets the number in front, TER and the module kinds get the bare text, and
// other kinds are refused.
EsitoInvio InviaComandoSchedaTCP(int key, int nodo, const QVector<int>& bytes, int numero) {
    if (!IsKeyValida(key) || nodo < 1 || nodo >= links::NodiLinks.size()) return EsitoInvio::SenzaLinea;
    QString testo = CifreInTesto(bytes);
    if (testo.isEmpty()) return EsitoInvio::NonEntra;
    const links::TipoLink tipo = links::NodiLinks[nodo].Tipo;
    if (tipo == links::TipoLink::MON)
        testo = NumeroTestoMonitor(numero, testo);
    else if (!links::IsScheda(tipo) && tipo != links::TipoLink::TER)
        return EsitoInvio::SenzaLinea;
    // Only the MON branch can make the text null, since an empty one has already returned; hence
    // the message can blame the number.
    if (testo.isNull()) {
        core::LogErrore(
            0, QStringLiteral("error InviaComandoSchedaTCP: module text number %1 for %2 does not fit "
                              "three digits, not sent")
                   .arg(numero)
                   .arg(ListaCentraliOnLine[key].Descrizione));
        return EsitoInvio::NonEntra;
    }
    if (serviziRvx().InviaMessaggioLink(nodo, ListaCentraliOnLine[key].SlotLink, testo))
        return EsitoInvio::Consegnato;
    core::LogErrore(0, QStringLiteral("error InviaComandoSchedaTCP: the link of %1 did not take the module "
                                      "text, not sent")
                           .arg(ListaCentraliOnLine[key].Descrizione));
    return EsitoInvio::LinkNonPronto;
}

// The module counterpart of ComponiComandoSeriale, with the extra commands 11, 31 and 32, whose
// bodies are longer than a plain command byte.
EsitoInvio ComponiComandoSchedaTCP(int key, int comando, int zona, bool registra, const QString& operatore,
                                   int origine) {
    const Destinatario d = Di(key);
    const QVector<int> t = Testa(d);
    switch (comando) {
    case Comando6:
        return ComponiComando6TCP(key, zona, registra, operatore, origine);
    case Comando35:
        return ComponiComando35TCP(key);
    case 11:
        // The zone travels as one byte, not as digits. It needs no range test here because
        // InviaTesti refuses a negative value or one above 207.
        return InviaTesti("ComponiComandoSchedaTCP", key, comando, zona, {t + QVector<int>{11, 7, zona}});
    case 31:
    case 32:
        if (zona < 0 || zona > 99) // two digits of the output number
            return Rifiuta("ComponiComandoSchedaTCP", key, comando, zona);
        // Commands 31 and 32 differ in a single byte, 1 or 0, after the output number. Output 23
        // with command 31 gives A C 11 7 0 2 3 1 10 0 0.
        return InviaTesti(
            "ComponiComandoSchedaTCP", key, comando, zona,
            {t + QVector<int>{11, 7, 0, zona / 10, zona % 10, comando == 31 ? 1 : 0, 10, 0, 0}});
    case Comando71:
        if (d.conSettori)
            return InviaTesti("ComponiComandoSchedaTCP", key, comando, zona,
                              {t + QVector<int>{Comando6}, {d.area, ByteComando71}}, true);
        return InviaTesti("ComponiComandoSchedaTCP", key, comando, zona,
                          {t + QVector<int>{Comando6, ByteComando71}}, true);
    case Comando64:
        return ComponiComando64TCP(key);
    default:
        return InviaTesti("ComponiComandoSchedaTCP", key, comando, zona, {t + QVector<int>{comando}});
    }
}

// Follows the same rules as ComponiComando6Seriale: with sectors, zone 0 opens and later zones
// send only digits; without sectors, the lead, the command and two digits share one text.
EsitoInvio ComponiComando6TCP(int key, int zona, bool registra, const QString& operatore, int origine) {
    const Destinatario d = Di(key);
    if (zona < 0) return Rifiuta("ComponiComando6TCP", key, Comando6, zona);
    if (d.conSettori) {
        if (zona == 0)
            return InviaTesti("ComponiComando6TCP", key, Comando6, zona, {Testa(d) + QVector<int>{Comando6}});
        return ComponiCifreZonaTCP(key, zona, registra, operatore, origine);
    }
    if (zona > 99) return Rifiuta("ComponiComando6TCP", key, Comando6, zona); // two digits in one text
    return Registra(InviaTesti("ComponiComando6TCP", key, Comando6, zona,
                               {Testa(d) + QVector<int>{Comando6, zona / 10, zona % 10}}),
                    key, zona, operatore, origine);
}

// Unlike the serial form, the digits share one text whatever Parametri[3] holds: area 2 and zone
// 47 of a type 2 panel give 2 0 4 7.
EsitoInvio ComponiCifreZonaTCP(int key, int zona, bool, const QString& operatore, int origine) {
    if (zona == 0) return EsitoInvio::Consegnato; // no digits to send
    const Destinatario d = Di(key);
    QVector<int> cifre;
    if (zona < 0 || !CifreZona(d.tipo, zona, cifre))
        return Rifiuta("ComponiCifreZonaTCP", key, Comando6, zona);
    return Registra(InviaTesti("ComponiCifreZonaTCP", key, Comando6, zona, {QVector<int>{d.area} + cifre}),
                    key, zona, operatore, origine);
}

EsitoInvio ComponiComando35TCP(int key) {
    const Destinatario d = Di(key);
    if (d.conSettori)
        return InviaTesti("ComponiComando35TCP", key, Comando35, 0,
                          {Testa(d) + QVector<int>{Comando6}, {d.area, ByteComando35}});
    return InviaTesti("ComponiComando35TCP", key, Comando35, 0,
                      {Testa(d) + QVector<int>{Comando6, ByteComando35}});
}

EsitoInvio ComponiComando64TCP(int key) {
    const Destinatario d = Di(key);
    return InviaTesti("ComponiComando64TCP", key, Comando64, 0, {Testa(d) + QVector<int>{'@'}});
}

// ---- the answer check --------------------------------------------------------------------------------

void ControllaRisposteComandi(int nodo) {
    if (nodo < 1 || nodo >= links::StatoLinks.size()) return;
    // Each call starts again from key 1, so when the queue stops the scan early, lower keys are
    // looked at first next time.
    for (int key = 1; key <= NumCentraliOnLine && key < ListaCentraliOnLine.size(); ++key) {
        if (!IsKeyValida(key) || ListaCentraliOnLine[key].NodoLink != nodo) continue;
        for (const ContatoreRisposta& c : MappaContatoriRisposta()) {
            // Tested before every counter, not once per call: as soon as frames wait on the line
            // the scan ends, and the remaining counters keep their value for a later call.
            if (links::StatoLinks[nodo].CodaFrame.Conta != 0) return;
            const int conta = ListaCentraliOnLine[key].*c.Contatore;
            // Where the map asks for it, a counter is passed over while its answer event is active
            // on the key. It is not cleared here, so it would count on if the event ended.
            if (conta <= 0 || (c.RinvioSoloSenzaRisposta && IsEventoAttivoKey(key, c.EventoRisposta)))
                continue;
            // The last step gives up instead of sending: a counter of 3 re-sends at 3 and at 2,
            // then at 1 is zeroed and logged, which makes two re-sends. Command 1 has its own log
            // code.
            if (conta == 1) {
                ListaCentraliOnLine[key].*c.Contatore = 0;
                core::LogErrore(0, c.Comando == 1 ? 282 : 281, 0, ListaCentraliOnLine[key].Descrizione);
            } else {
                ListaCentraliOnLine[key].*c.Contatore = conta - 1;
                serviziRvx().NuovoComandoInCoda(key, c.Comando, 0, false, QString(), 0);
            }
        }
    }
}

// ---- routers -------------------------------------------------------------------------------------------

namespace {

// Chooses by the link kind stored in the key. The terminal side is tested first and passes on the
// command number instead of calling a builder, so the bytes are composed where the line is.
EsitoInvio Instrada(int key, int comando, EsitoInvio (*seriale)(int), EsitoInvio (*modulo)(int)) {
    if (!IsKeyValida(key)) return EsitoInvio::SenzaLinea;
    const links::TipoLink tipo = ListaCentraliOnLine[key].TipoLinea;
    // The Server that owns the line sends it: a "C" text, not frames nothing would send.
    if (links::IsLatoTerminale(tipo)) return InviaComandoCentrale(key, comando, 0, false, QString(), 0);
    if (tipo == links::TipoLink::TCP || tipo == links::TipoLink::TER) return modulo(key);
    if (tipo == links::TipoLink::RVX) return seriale(key);
    core::LogErrore(0, QStringLiteral("error InviaComando%1: %2 is not on a line of the maker's panels, "
                                      "not sent")
                           .arg(comando)
                           .arg(ListaCentraliOnLine[key].Descrizione));
    return EsitoInvio::SenzaLinea;
}

} // namespace

EsitoInvio InviaComando35(int key) {
    return Instrada(key, Comando35, ComponiComando35Seriale, ComponiComando35TCP);
}

// Both routes carry the same body, A C 64. The serial one wraps it in a frame led by the panel's
// address; the module one shifts each byte by 48, so 64 travels as the character 'p'.
EsitoInvio InviaComando64(int key) {
    return Instrada(key, Comando64, ComponiComando64Seriale, ComponiComando64TCP);
}

} // namespace panelcomm
