#include "panelcomm/LineaSeriale.h"

#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/RisorseLinee.h"
#include "links/TipiLink.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ComandiRvx.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/LettoreFrameRvx.h"
#include "panelcomm/ServiziRvx.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/Timer.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace panelcomm {

namespace {

constexpr int StatoInvio = 1;
constexpr int StatoAttesa = 2;
constexpr int StatoFine = 3;
constexpr int TickAttesaMassima = 10;
constexpr int TickSenzaScambio = 720;
constexpr int RisposteMancantiAvviso = 7;
constexpr int ControlloComandi = 250;
constexpr int TestoAreaMancante = 514;
constexpr int TestoRispostaIlleggibile = 515;

// What the driver keeps per line beyond the line's run-time record.
struct StatoPortaRvx {
    LettoreFrameRvx Lettore; // the line's framing and what was read and not yet assembled
    bool InRiprova = false;
    int UltimoErrore = 0;
    // Noise dropped and not yet logged: bytes that were never read (past what the port and the
    // reader keep) and frames longer than any answer; logged at most once a PeriodoScarti.
    qint64 ByteScartati = 0;
    qint64 FrameLunghi = 0;
    qint64 UltimoRapporto = -1; // monotonic ms of the last line logged; -1: none yet
    // The poll frame of each poll-list entry as last composed, with what it was composed from: the
    // queue is refilled every cycle of the line, and an entry unchanged gives the same bytes.
    struct Interrogazione {
        int IdScheda = 0;
        int Settore = 0;
        QString Codice;
        FramingRvx Framing;
        QString Frame;
    };
    QVector<Interrogazione> Interrogazioni = {}; // by poll-list entry
    // Kept from one exchange to the next, so an answer needs no new text: the last frame read
    // (UltimoFrame shares it until the next frame is sent) and the bytes of the frame sent.
    QString Letto = {};
    QByteArray Uscita = {};
};
QVector<StatoPortaRvx> statoPorte;
platform::Timer* timerRiprova = nullptr;
QSet<qint64> indirizziSegnalati; // node x 65536 + panel address already reported out of range
// node x 65536 + panel address -> the status byte A of a short answer that changed it and waits
// for the next answer to say the same
QHash<qint64, int> breviDaConfermare;

using links::NodoValido;

void ElaboraRispostaLetta(int nodo, EsitoRisposta e, const RispostaRvx& r);

links::RecordStatoLink& S(int nodo) {
    return links::StatoLinks[nodo];
}

// The station's configured framing, which a line takes when its state is made.
FramingRvx FramingStazione() {
    return FramingRvx{core::CaratterePartenza, core::CarattereFine, core::FramingEsadecimale};
}

StatoPortaRvx& Porta(int nodo) {
    while (statoPorte.size() <= nodo)
        statoPorte.append(StatoPortaRvx{LettoreFrameRvx(FramingStazione())});
    return statoPorte[nodo];
}

platform::SerialPort& Comunicazione(int nodo) {
    return links::RisorseLinee::Istanza().Comunicazione(nodo);
}

FramingRvx Framing(int nodo) {
    return Porta(nodo).Lettore.Framing();
}

// The n characters at `c` are the text `t` (compared in place: asked for every area of every answer).
// The same characters in memory need no look at them.
bool Uguale(const QChar* c, qsizetype n, const QString& t) {
    return t.size() == n && (t.constData() == c || std::equal(c, c + n, t.constData()));
}

// The poll frame of entry `voce` as last composed, when it was composed from what the entry and
// the line's framing hold now; nullptr when it must be composed again. (An entry that has one
// had a panel address in range and an access code of four digits.)
const QString* InterrogazioneNota(const StatoPortaRvx& p, const links::RecordPolling& e, int voce) {
    if (voce < 0 || voce >= p.Interrogazioni.size()) return nullptr;
    const StatoPortaRvx::Interrogazione& nota = p.Interrogazioni[voce];
    const FramingRvx& framing = p.Lettore.Framing();
    const QString& codice = e.CodiceAccesso;
    if (nota.Frame.isEmpty() || nota.IdScheda != e.IdScheda || nota.Settore != e.Settore ||
        !Uguale(codice.constData(), codice.size(), nota.Codice) ||
        nota.Framing.Partenza != framing.Partenza || nota.Framing.Fine != framing.Fine ||
        nota.Framing.Esadecimale != framing.Esadecimale)
        return nullptr;
    return &nota.Frame;
}

// A status record into BufferLinea, in the room its slot kept (a record per area per exchange).
void ScriviRecord(core::BufferTesti& buffer, const RecordStato& r, const FramingRvx& framing) {
    QChar c[LunghezzaRecordStatoHex];
    core::ScriviBufferTesti(buffer, c, ComponiRecordStato(r, framing, c));
}

int PostiLiberi(const core::BufferTesti& b) {
    return b.Dimensione > 0 ? b.Dimensione - b.Conta : 0;
}

const links::RecordSeriale* LineaDelNodo(int nodo) {
    const int id = links::NodiLinks[nodo].Id;
    if (id < 1 || id > links::Links.NumSeriali || id >= links::Links.Seriali.size()) return nullptr;
    return &links::Links.Seriali[id];
}

QString TestoPorta(int nodo) {
    return QStringLiteral(" COM") + QString::number(Comunicazione(nodo).CommPort());
}

// Junk on a line is logged with its counts, the first at once, then at most once a PeriodoScarti:
// a noisy line must not flood the log nor spend its tick on it.
void RiportaRumore(int nodo, StatoPortaRvx& p) {
    if (p.ByteScartati == 0 && p.FrameLunghi == 0) return;
    const qint64 adesso = platform::Clock::Monotono();
    if (p.UltimoRapporto >= 0 && adesso - p.UltimoRapporto < PeriodoScarti) return;
    QStringList parti;
    if (p.ByteScartati > 0)
        parti << QStringLiteral("%1 bytes not read in time dropped (a line keeps %2 unread)")
                     .arg(p.ByteScartati)
                     .arg(platform::SerialPort::MaxNonLetti);
    if (p.FrameLunghi > 0)
        parti << QStringLiteral("frame longer than any answer dropped %1 times").arg(p.FrameLunghi);
    core::LogErrore(0, QStringLiteral("error LeggiPortaSeriale: noise: ") + parti.join(QStringLiteral(", ")) +
                           TestoPorta(nodo));
    p.ByteScartati = 0;
    p.FrameLunghi = 0;
    p.UltimoRapporto = adesso;
}

// A refused answer, logged as every refusal of an outside text is (core::LogRaro): by line and
// cause, the first at once, then at most once a PeriodoScarti with the count of those between.
template <typename F> void LogRisposta(int nodo, QStringView causa, F&& riga) {
    core::LogRaro(nodo, causa, [&] { return riga() + TestoPorta(nodo); });
}

// The lines whose device does not open, by node: "COM1 (/dev/ttyS0): No such file or directory".
QMap<int, QString>& LineeChiuse() {
    static QMap<int, QString> chiuse;
    return chiuse;
}

// The operator sees which line devices do not open, and why, until each opens.
void AvvisoLinea(int nodo, const QString& motivo) {
    if (motivo.isEmpty())
        LineeChiuse().remove(nodo);
    else
        LineeChiuse()[nodo] = motivo;
    QStringList testi;
    for (const QString& t : LineeChiuse())
        testi << t;
    core::ImpostaAvviso(core::Avviso::Linee, testi.isEmpty() ? QString()
                                                             : QStringLiteral("Line not open: ") +
                                                                   testi.join(QStringLiteral("; ")));
}

bool LineaVoluta(int nodo) {
    return NodoValido(nodo) && links::NodiLinks[nodo].Tipo == links::TipoLink::RVX &&
           S(nodo).ConPeriferiche && S(nodo).Abilitato;
}

void AzzeraIngresso(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    s.RispostaRicevuta = false;
    s.UltimoFrame.clear();
    Porta(nodo).Lettore.Svuota();
}

// ---- a port that cannot be opened ----------------------------------------------------------

// Every panel of the line is as unreachable as a silent one: the no-answer event, and the next
// real answer takes the changed-status run that restores it.
void SegnalaGuastoLinea(int nodo) {
    QString ora;
    for (int key = 1; key <= NumCentraliOnLine && key < ListaCentraliOnLine.size(); ++key) {
        if (!IsKeyValida(key) || ListaCentraliOnLine[key].NodoLink != nodo) continue;
        RecordCentraleOnLine& k = ListaCentraliOnLine[key];
        k.UltimaRisposta = QStringLiteral("xxxxx");
        k.UltimoStato = QStringLiteral("yyyyy");
        k.RisposteUguali = 0;
        k.PrimoStato = true;
        if (IsEventoAttivoKey(key, 21)) continue;
        if (ora.isEmpty()) ora = serviziRvx().OraData();
        serviziRvx().EventoAllarme(ora, key, 21, 0);
    }
}

void AvviaRiprova() {
    if (!timerRiprova) {
        // Kept to the end of the process, as the communication window's timers are.
        timerRiprova = new platform::Timer;
        timerRiprova->SetHandler([] { RiprovaPorteSeriali(); });
    }
    if (!timerRiprova->Enabled() || timerRiprova->Interval() != IntervalloRiapertura)
        timerRiprova->SetInterval(IntervalloRiapertura);
}

void FermaRiprovaSeInutile() {
    for (const StatoPortaRvx& p : statoPorte)
        if (p.InRiprova) return;
    if (timerRiprova) timerRiprova->SetInterval(0);
}

// Opens the port; `riprova` is a later attempt, logged only when its error changes.
bool Apri(int nodo, bool riprova) {
    AzzeraAttivitaLinea(nodo);
    platform::SerialPort& porta = Comunicazione(nodo);
    if (porta.PortOpen()) porta.SetPortOpen(false);
    const links::RecordSeriale* linea = LineaDelNodo(nodo);
    bool ok = linea != nullptr;
    if (ok) {
        porta.SetCommPort(linea->Porta);
        ok = porta.SetSettings(
            QStringList{linea->Baude, linea->Parita, linea->DataBit, linea->StopBit}.join(','));
        ok = ok && porta.SetPortOpen(true);
    }
    StatoPortaRvx& p = Porta(nodo);
    if (ok) {
        AzzeraIngresso(nodo);
        const bool eraInRiprova = p.InRiprova;
        p.InRiprova = false;
        p.UltimoErrore = 0;
        SetAttivitaLinea(nodo);
        if (eraInRiprova) FermaRiprovaSeInutile();
        AvvisoLinea(nodo, QString());
        return true;
    }
    const int numero = linea ? porta.LastErrorNumber() : platform::SerialPort::ErrInvalidPort;
    // The device's path and the cause, as the port reports them ("COM1 (/dev/ttyS0): No such file ...").
    const QString motivo = linea && !porta.LastErrorText().isEmpty()
                               ? porta.LastErrorText()
                               : TestoPorta(nodo).trimmed() + QStringLiteral(": no serial line configured");
    if (!riprova || numero != p.UltimoErrore) core::LogErrore(0, 28, numero, QLatin1Char(' ') + motivo);
    AvvisoLinea(nodo, motivo);
    p.UltimoErrore = numero;
    if (LineaVoluta(nodo)) {
        const bool primaVolta = !p.InRiprova;
        p.InRiprova = true;
        AvviaRiprova();
        if (primaVolta) SegnalaGuastoLinea(nodo);
    }
    return false;
}

void Riapri(int nodo) {
    S(nodo).FramePendente = false;
    S(nodo).Avviato = Apri(nodo, false);
    serviziRvx().UpdateImgRicevitore(nodo);
}

// ---- frames on the wire ---------------------------------------------------------------------------

// FrameCorrente as Latin-1 bytes (a character above 255 as '?'), in the port state's kept array.
void ScriviPortaSeriale(int nodo, platform::SerialPort& porta) {
    const QString& frame = S(nodo).FrameCorrente;
    QByteArray& bytes = Porta(nodo).Uscita;
    bytes.resize(frame.size());
    char* d = bytes.data();
    for (qsizetype i = 0; i < frame.size(); ++i) {
        const ushort u = frame.at(i).unicode();
        d[i] = u > 0xFF ? '?' : static_cast<char>(u);
    }
    if (porta.Output(bytes) != bytes.size())
        core::LogErrore(0, 25, porta.LastErrorNumber(), TestoPorta(nodo));
}

void InviaTrama(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    if (!s.FramePendente) return;
    // Whatever is waiting belongs to an earlier exchange: a late answer must not be taken for
    // this one.
    platform::SerialPort& porta = Comunicazione(nodo);
    if (porta.PortOpen()) porta.Input();
    AzzeraIngresso(nodo);
    s.StatoSeriale = StatoAttesa;
    ScriviPortaSeriale(nodo, porta);
}

// The answer of another panel than the one asked (a late one): dropped, the wait goes on.
bool RispostaDiAltroPannello(const links::RecordStatoLink& s, EsitoRisposta e, const RispostaRvx& r) {
    if (e != EsitoRisposta::Valida && e != EsitoRisposta::Breve) return false;
    return s.FrameCorrente.size() >= 2 && r.Indirizzo != CodiceA(s.FrameCorrente, 2);
}

// UltimoFrame read as an answer. The frame the line's reader gave last (UltimoFrame shares its
// text) was read by the reader already, which found it.
EsitoRisposta LeggiUltimoFrame(int nodo, RispostaRvx& r) {
    const QString& frame = S(nodo).UltimoFrame;
    const StatoPortaRvx& p = Porta(nodo);
    EsitoRisposta e = EsitoRisposta::NonValida;
    const RispostaRvx* letta = p.Lettore.Lettura(&e);
    if (letta && !frame.isEmpty() && frame.constData() == p.Letto.constData() &&
        frame.size() == p.Letto.size()) {
        r = *letta;
        return e;
    }
    return LeggiRispostaFrame(frame, p.Lettore.Framing(), r);
}

void AttendiRisposta(int nodo, bool tick) {
    links::RecordStatoLink& s = S(nodo);
    const int c = s.FrameCorrente.size() >= 9 ? CodiceA(s.FrameCorrente, 8) : 0;
    if (tick) s.TickAttesa += 1;
    if (s.RispostaRicevuta) {
        s.RispostaRicevuta = false;
        // Read once: the check for another panel's answer and its handling share the reading.
        RispostaRvx r;
        const EsitoRisposta e = LeggiUltimoFrame(nodo, r);
        if (!RispostaDiAltroPannello(s, e, r)) {
            s.StatoSeriale = StatoFine;
            ElaboraRispostaLetta(nodo, e, r);
            return;
        }
        LogRisposta(nodo, u"answer of another panel",
                    [] { return QStringLiteral("error AttendiRisposta: answer of another panel dropped"); });
    }
    if (c == 'A' || c == 'B' || c == 'D') {
        s.StatoSeriale = StatoFine; // these commands get no answer
    } else if (s.TickAttesa > TickAttesaMassima) {
        s.StatoSeriale = StatoFine;
        ComponiRispostaMancataLinea(nodo, AreaRispostaMancata);
    }
}

void ChiudiScambio(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    s.StatoSeriale = StatoInvio;
    s.TickAttesa = 0;
    s.FramePendente = false;
    ElaboraBufferLinea(nodo);
}

// Panels that left three frames in a row unanswered: the port is opened again before the next.
void RiapriDopoErrori(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    if (s.StatoSeriale != StatoInvio || s.ErroriInvio <= 2) return;
    s.ContaTick = 0;
    s.ErroriInvio = 0;
    Riapri(nodo);
}

void PassoStatoLinea(int nodo, bool tick) {
    switch (S(nodo).StatoSeriale) {
    case StatoInvio:
        InviaTrama(nodo);
        break;
    case StatoAttesa:
        AttendiRisposta(nodo, tick);
        break;
    case StatoFine:
        ChiudiScambio(nodo);
        break;
    default:
        S(nodo).StatoSeriale = StatoInvio;
        break;
    }
}

// ---- answers ----------------------------------------------------------------------------------

void Avviso(int testo, const QString& aggiunta, const QString& descrizione) {
    QString riga1 = platform::TestiLingua::Istanza().Testo(testo);
    if (!aggiunta.isEmpty()) riga1 += QLatin1Char(' ') + aggiunta;
    serviziRvx().MostraAvviso(riga1, descrizione);
}

void RispostaIlleggibile(int nodo, int indirizzo) {
    const int key = GetKeyQRM(nodo, indirizzo, AreaTutte);
    if (key == -1 || !IsKeyValida(key)) return;
    RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    k.AreeMancanti += 1;
    if (k.AreeMancanti >= RisposteMancantiAvviso) {
        k.AreeMancanti = 0;
        Avviso(TestoRispostaIlleggibile, QString(), k.Descrizione);
    }
}

// A real answer kept in UltimaRisposta (status byte A and the four area bytes).
bool RispostaReale(const QString& t) {
    return t.size() == 5 && t != QLatin1String("XXXXX") && t != QLatin1String("xxxxx");
}

// The areas of an answer. A short answer carries status byte A only: its areas keep the bytes of
// their last complete answer, and an area that never had one yields no record.
void LeggiAree(int nodo, const RispostaRvx& r, bool breve) {
    const FramingRvx framing = Framing(nodo);
    int keys[MaxAreeRisposta + 1];
    GetKeysQRM(nodo, r.Indirizzo, MaxAreeRisposta, keys);
    core::BufferTesti& buffer = S(nodo).BufferLinea;
    for (int i = 1; i <= r.Aree && i <= MaxAreeRisposta; ++i) {
        const int key = keys[i];
        if (key == -1 || !IsKeyValida(key)) continue;
        RecordCentraleOnLine& k = ListaCentraliOnLine[key];
        k.AreeMancanti = 0;
        QChar c[5] = {Byte(r.StatoA)};
        if (breve) {
            if (!RispostaReale(k.UltimaRisposta)) continue;
            for (int b = 1; b < 5; ++b)
                c[b] = k.UltimaRisposta.at(b);
        } else {
            for (int b = 0; b < 4; ++b)
                c[b + 1] = Byte(r.Area[i][b]);
        }
        // Compared where it stands: a panel at rest repeats its answer, which makes no new text.
        const bool uguale = Uguale(c, 5, k.UltimaRisposta);
        if (!uguale || k.RisposteUguali > 1 || k.Conta10 > 0 || events::HaSegnalazioniAttive(key)) {
            // No room: the status stays unread and its change is seen again on the next answer.
            if (PostiLiberi(buffer) < 1) continue;
            RecordStato rs;
            rs.Indirizzo = r.IndirizzoGrezzo;
            rs.StatoA = r.StatoA;
            rs.Area = i;
            rs.StatoB = c[1].unicode() & 0xFF;
            rs.StatoC = c[2].unicode() & 0xFF;
            rs.StatoD = c[3].unicode() & 0xFF;
            rs.Valore = c[4].unicode() & 0xFF;
            ScriviRecord(buffer, rs, framing);
            if (!uguale) k.UltimaRisposta = QString(c, 5);
            k.RisposteUguali = 0;
        } else {
            k.RisposteUguali += 1;
        }
    }
    if (r.Aree > MaxAreeRisposta - 1) return;
    for (int i = MaxAreeRisposta; i > r.Aree; --i) {
        const int key = keys[i];
        if (key == -1 || !IsKeyValida(key)) continue;
        const int idx = ListaCentraliOnLine[key].IdxPeriferica;
        if (idx < 1 || idx >= panels::ListaPeriferiche.size() ||
            !panels::ListaPeriferiche[idx].Settori[i].Attivo)
            continue;
        RecordCentraleOnLine& k = ListaCentraliOnLine[key];
        k.AreeMancanti += 1;
        if (k.AreeMancanti >= RisposteMancantiAvviso) {
            k.AreeMancanti = 0;
            Avviso(TestoAreaMancante, QString::number(i), k.Descrizione);
            break;
        }
    }
}

// A short answer has no check byte: one that changes status byte A of the panel's areas is taken
// only when the next answer of the panel says the same, so a burst of line noise that happens to
// look like one raises nothing. An unchanged A is taken at once; a long answer stands on its own.
bool BreveConfermata(int nodo, const RispostaRvx& r) {
    const qint64 chiave = static_cast<qint64>(nodo) * 65536 + r.Indirizzo;
    bool cambia = false;
    int keys[MaxAreeRisposta + 1];
    GetKeysQRM(nodo, r.Indirizzo, qMin(r.Aree, MaxAreeRisposta), keys);
    for (int i = 1; i <= r.Aree && i <= MaxAreeRisposta && !cambia; ++i) {
        const int key = keys[i];
        if (key == -1 || !IsKeyValida(key)) continue;
        const QString& ultima = ListaCentraliOnLine[key].UltimaRisposta;
        cambia = RispostaReale(ultima) && ultima.at(0) != Byte(r.StatoA);
    }
    const auto attesa = breviDaConfermare.constFind(chiave);
    const bool confermata = attesa != breviDaConfermare.constEnd() && *attesa == r.StatoA;
    if (!cambia || confermata) {
        breviDaConfermare.remove(chiave);
        return true;
    }
    breviDaConfermare.insert(chiave, r.StatoA);
    return false;
}

// ---- polling ----------------------------------------------------------------------------------

// The four access-code bytes of a poll entry, whether it holds them as values or as digits.
int ByteCodice(QChar c) {
    const ushort u = c.unicode();
    if (u <= 9) return u;
    if (u >= '0' && u <= '9') return u - '0';
    return 0;
}

// The frame's panel address (its second character; none in a shorter frame) is `indirizzo`.
bool IndirizzoDi(const QString& f, const QString& indirizzo) {
    if (f.size() < 2) return indirizzo.isEmpty();
    return indirizzo.size() == 1 && indirizzo.at(0) == f.at(1);
}

// `dove` takes the frame's panel address, in the room it has when it holds one already.
void PrendiIndirizzo(QString& dove, const QString& f) {
    if (f.size() < 2) {
        dove.clear();
        return;
    }
    if (IndirizzoDi(f, dove)) return;
    dove.resize(1);
    dove[0] = f.at(1);
}

QString PrendiTramaInterrogazione(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    while (s.CodaPolling.Conta > 0) {
        QString f = core::LeggiBufferTesti(s.CodaPolling);
        if (!IndirizzoDi(f, s.IndirizzoComando) && !IndirizzoDi(f, s.IndirizzoPolling)) return f;
    }
    return QString();
}

const QString& PiuVecchio(const core::BufferTesti& b) {
    return b.Testi[b.Testa - 1];
}

bool FrameCifre(const QString& f) {
    return f.size() >= 5 && f.size() <= 7;
}
bool FrameComando6(const QString& f) {
    return f.size() == 9 && CodiceA(f, 8) == 6;
}

QString PrendiTramaComando(int nodo) {
    links::RecordStatoLink& s = S(nodo);
    core::BufferTesti& coda = s.CodaFrame;
    const int presenti = coda.Conta;
    for (int esaminati = 0; esaminati < presenti && coda.Conta > 0;) {
        QString f = core::LeggiBufferTesti(coda);
        ++esaminati;
        if (!IndirizzoDi(f, s.IndirizzoComando) && !IndirizzoDi(f, s.IndirizzoPolling)) return f;
        // A held panel's frame goes to the back, a command 6 together with its digit frames.
        const bool comando6 = FrameComando6(f);
        core::ScriviBufferTesti(coda, f);
        if (!comando6) continue;
        while (esaminati < presenti && coda.Conta > 0 && FrameCifre(PiuVecchio(coda))) {
            core::ScriviBufferTesti(coda, core::LeggiBufferTesti(coda));
            ++esaminati;
        }
    }
    return QString();
}

} // namespace

// ---- the tick ---------------------------------------------------------------------------------

// The open exchange's step, then, when it has ended, its close and the next frame, all at once.
// `tick`: called by the line's tick (a wait counts one tick), or because bytes arrived.
void ServiScambio(int nodo, bool tick) {
    if (S(nodo).FramePendente) PassoStatoLinea(nodo, tick);
    // An exchange that ended in this tick (its answer read, or its wait run out) is closed,
    // and the next frame goes out, in the same tick: the line waits on its panels, not on
    // its own ticks.
    if (S(nodo).FramePendente && S(nodo).StatoSeriale == StatoFine) {
        ChiudiScambio(nodo);
        if (!NodoValido(nodo)) return;
        S(nodo).ContaTick = 0;
    }
    // The line's record is taken again after whatever may call into the event core (the close's
    // drain, a reopen), not in between.
    links::RecordStatoLink& s = S(nodo);
    if (s.CodaPolling.Conta <= 1) RiempiCodaInterrogazione(nodo);
    if (!s.FramePendente) SchedulaTrame(nodo);
    if (s.FramePendente && s.StatoSeriale != StatoAttesa) {
        s.StatoSeriale = StatoInvio;
        RiapriDopoErrori(nodo);
        if (S(nodo).FramePendente) InviaTrama(nodo);
    }
}

void GestioneLineaSeriale(int nodo) {
    if (!NodoValido(nodo)) return;
    if (!(S(nodo).LineaLibera && S(nodo).AttivitaLinea)) return;
    S(nodo).LineaLibera = false;
    try {
        // Records of closed exchanges a drain left when its time budget was spent (the open
        // exchange's answer is read below, after them).
        if (S(nodo).BufferLinea.Conta > 0) ElaboraBufferLinea(nodo);
        LeggiPortaSeriale(nodo);
        links::RecordStatoLink& s = S(nodo);
        s.ContaTick += 1;
        if (s.StatoSeriale == StatoFine) s.ContaTick = 0;
        if (s.ContaTick > TickSenzaScambio) {
            s.StatoSeriale = StatoInvio;
            s.ContaTick = 0;
            Riapri(nodo);
        }
        RiapriDopoErrori(nodo);
        ServiScambio(nodo, true);
        if (!NodoValido(nodo)) return;
        if (S(nodo).ContaControllo > 0) {
            S(nodo).ContaControllo -= 1;
            if (S(nodo).ContaControllo == 1) ControllaRisposteComandi(nodo);
        }
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error GestioneLineaSeriale"));
    }
    if (NodoValido(nodo)) S(nodo).LineaLibera = true;
}

void RispostaLineaSeriale(int nodo) {
    if (!NodoValido(nodo)) return;
    links::RecordStatoLink& s = S(nodo);
    if (!(s.LineaLibera && s.AttivitaLinea) || !s.FramePendente || s.StatoSeriale != StatoAttesa) return;
    s.LineaLibera = false;
    try {
        LeggiPortaSeriale(nodo);
        if (S(nodo).RispostaRicevuta) ServiScambio(nodo, false);
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error RispostaLineaSeriale"));
    }
    if (NodoValido(nodo)) S(nodo).LineaLibera = true;
}

void LeggiPortaSeriale(int nodo) {
    if (!NodoValido(nodo)) return;
    platform::SerialPort& porta = Comunicazione(nodo);
    StatoPortaRvx& p = Porta(nodo);
    LettoreFrameRvx& lettore = p.Lettore;
    if (porta.PortOpen()) {
        const QByteArray in = porta.Input();
        p.ByteScartati += porta.PrendiScartati();
        if (!in.isEmpty()) {
            const qsizetype prima = lettore.InAttesa();
            if (!lettore.Aggiungi(in)) p.ByteScartati += prima + in.size() - lettore.InAttesa();
        }
    }
    int scartati = 0;
    const bool preso = lettore.Prossimo(&p.Letto, &scartati); // one frame per tick; the rest waits
    p.FrameLunghi += scartati;
    RiportaRumore(nodo, p);
    if (!preso) return;
    links::RecordStatoLink& s = S(nodo);
    s.UltimoFrame = p.Letto;
    s.RispostaRicevuta = true;
}

void ElaboraRisposta(int nodo) {
    if (!NodoValido(nodo)) return;
    RispostaRvx r;
    const EsitoRisposta e = LeggiUltimoFrame(nodo, r);
    ElaboraRispostaLetta(nodo, e, r);
}

namespace {

// UltimoFrame as LeggiRispostaFrame read it (`e`, `r`).
void ElaboraRispostaLetta(int nodo, EsitoRisposta e, const RispostaRvx& r) {
    const int chiesto = CodiceA(S(nodo).FrameCorrente, 2);
    switch (e) {
    case EsitoRisposta::Valida:
        breviDaConfermare.remove(static_cast<qint64>(nodo) * 65536 + r.Indirizzo);
        LeggiAree(nodo, r, false);
        break;
    case EsitoRisposta::Breve:
        if (BreveConfermata(nodo, r)) LeggiAree(nodo, r, true);
        break;
    case EsitoRisposta::LunghezzaIgnorata:
        LogRisposta(nodo, u"answer length", [&] {
            return QStringLiteral("error ElaboraRisposta: answer of %1 characters ignored")
                .arg(S(nodo).UltimoFrame.size());
        });
        break;
    case EsitoRisposta::ControlloErrato:
    case EsitoRisposta::NonValida:
        // The address of a corrupt answer cannot be trusted: it counts against the panel asked.
        if (e == EsitoRisposta::ControlloErrato)
            LogRisposta(nodo, u"answer check byte", [&] {
                return QStringLiteral("error ElaboraRisposta: check byte wrong, answer of panel %1 dropped")
                    .arg(chiesto);
            });
        else
            LogRisposta(nodo, u"answer unreadable", [&] {
                return QStringLiteral("error ElaboraRisposta: unreadable answer of panel %1").arg(chiesto);
            });
        RispostaIlleggibile(nodo, chiesto);
        break;
    }
}

} // namespace

void SchedulaTrame(int nodo) {
    if (!NodoValido(nodo)) return;
    links::RecordStatoLink& s = S(nodo);
    // The decoders are held off (archive work) and the buffer is nearly full: nothing is asked
    // until there is room for a whole answer. The line is not silent, so no reopen either.
    if (PostiLiberi(s.BufferLinea) < PostiRispostaCompleta) {
        s.ContaTick = 0;
        return;
    }
    s.Alterna = !s.Alterna;
    if (!((s.CodaPolling.Conta > 0 || s.CodaFrame.Conta > 0) && s.AttivitaLinea)) return;
    if (s.CodaFrame.Conta == 0 || s.Alterna) {
        if (s.CodaPolling.Conta > 0) {
            if (s.CodaFrame.Conta == 0) s.Ripetizioni = 0;
            QString f = PrendiTramaInterrogazione(nodo);
            if (!f.isEmpty()) {
                s.FrameCorrente = std::move(f);
                s.FramePendente = true;
                PrendiIndirizzo(s.IndirizzoPolling, s.FrameCorrente);
                if (s.CodaFrame.Conta == 0) s.IndirizzoComando.clear();
            }
        }
    } else if (s.Ripetizioni >= 2) {
        s.Ripetizioni -= 1;
        s.IndirizzoPolling = s.IndirizzoComando; // the commanded panel stays held
    } else {
        if (s.Ripetizioni == 1) {
            s.IndirizzoComando.clear();
            s.IndirizzoPolling.clear();
            s.Ripetizioni = 0;
        }
        const QString f = PrendiTramaComando(nodo);
        if (!f.isEmpty()) {
            s.FrameCorrente = f;
            s.IndirizzoComando = f.mid(1, 1);
            if (FrameComando6(f) || FrameCifre(f)) {
                s.IndirizzoPolling = s.IndirizzoComando;
                s.Ripetizioni = core::Parametri[2] != 0 ? core::Parametri[2] : 10;
            }
            s.FramePendente = true;
            if (s.CodaFrame.Conta == 0 && s.CodaComandi.Conta == 0) s.ContaControllo = ControlloComandi;
        } else if (!s.IndirizzoComando.isEmpty()) {
            s.IndirizzoPolling = s.IndirizzoComando;
            s.IndirizzoComando.clear();
        }
    }
    if (s.Ripetizioni > 0 || s.FramePendente) {
        s.TickInattivi = 0;
        return;
    }
    s.TickInattivi += 1;
    if (s.TickInattivi < 7) return;
    if (!s.IndirizzoPolling.isEmpty())
        s.IndirizzoPolling.clear();
    else if (!s.IndirizzoComando.isEmpty())
        s.IndirizzoComando.clear();
    else
        return;
    s.Alterna = true;
}

void RiempiCodaInterrogazione(int nodo) {
    if (!NodoValido(nodo) || !S(nodo).ConPeriferiche) return;
    const int voci = S(nodo).NumPolling;
    for (int j = 1; j <= voci; ++j) {
        core::BufferTesti& coda = S(nodo).CodaPolling;
        if (PostiLiberi(coda) < 1) break; // never overwrite: a frame holds an access code
        // An entry unchanged since its frame was composed gives the kept frame (each cycle of a line at
        // rest).
        const QString f = ComponiInterrogazione(nodo, j);
        if (!f.isEmpty()) core::ScriviBufferTesti(coda, f);
    }
}

QString ComponiInterrogazione(int nodo, int voce) {
    if (!NodoValido(nodo) || voce < 1 || voce >= S(nodo).ListaPolling.size()) return QString();
    const links::RecordPolling& e = S(nodo).ListaPolling[voce];
    if (e.IdScheda < 1 || e.IdScheda > links::NumSlotRvx) {
        const qint64 chiave = static_cast<qint64>(nodo) * 65536 + (e.IdScheda & 0xFFFF);
        if (!indirizziSegnalati.contains(chiave)) {
            indirizziSegnalati.insert(chiave);
            core::LogErrore(0, QStringLiteral("error ComponiInterrogazione: panel address %1 out of 1..%2")
                                   .arg(e.IdScheda)
                                   .arg(links::NumSlotRvx));
        }
        return QString();
    }
    // A panel whose access code was refused is not asked: a frame with a wrong code only makes it
    // deaf. Its refusal was logged naming it when the poll list was made.
    if (e.CodiceAccesso.size() != 4) return QString();
    const QString& codice = e.CodiceAccesso;
    StatoPortaRvx& p = Porta(nodo);
    if (const QString* f = InterrogazioneNota(p, e, voce)) return *f;
    const FramingRvx framing = p.Lettore.Framing();
    if (p.Interrogazioni.size() <= voce) p.Interrogazioni.resize(voce + 1);
    StatoPortaRvx::Interrogazione& nota = p.Interrogazioni[voce];
    QVector<int> b;
    b.reserve(7);
    b << e.IdScheda << (e.Settore > 0 ? e.Settore - 1 : 0);
    for (QChar c : codice)
        b << ByteCodice(c);
    b << '?';
    nota = {e.IdScheda, e.Settore, codice, framing, ComponiFrame(b, framing)};
    return nota.Frame;
}

// ---- opening and closing ------------------------------------------------------------------------

bool ApriPortaSeriale(int nodo) {
    if (!NodoValido(nodo)) return false;
    return Apri(nodo, false);
}

void ChiudiPortaSeriale(int nodo) {
    if (!NodoValido(nodo)) return;
    platform::SerialPort& porta = Comunicazione(nodo);
    if (porta.PortOpen()) porta.SetPortOpen(false);
    porta.SetDTREnable(false);
    StatoPortaRvx& p = Porta(nodo);
    p.Lettore.Svuota();
    if (p.InRiprova) {
        p.InRiprova = false;
        FermaRiprovaSeInutile();
    }
}

void RiprovaPorteSeriali() {
    try {
        for (int nodo = 1; nodo < statoPorte.size(); ++nodo) {
            if (!statoPorte[nodo].InRiprova) continue;
            if (!LineaVoluta(nodo)) {
                statoPorte[nodo].InRiprova = false;
                continue;
            }
            if (!Apri(nodo, true)) continue;
            links::RecordStatoLink& s = S(nodo);
            s.Avviato = true;
            s.StatoSeriale = StatoInvio;
            s.FramePendente = false;
            s.TickAttesa = 0;
            s.ContaTick = 0;
            s.ErroriInvio = 0;
            serviziRvx().UpdateImgRicevitore(nodo);
            serviziRvx().RiattivaTimerLinea(nodo);
        }
        FermaRiprovaSeInutile();
    } catch (...) {
        core::LogErrore(0, QStringLiteral("error RiprovaPorteSeriali"));
    }
}

bool PortaInRiprova(int nodo) {
    return nodo >= 1 && nodo < statoPorte.size() && statoPorte[nodo].InRiprova;
}

// ---- missing answers ------------------------------------------------------------------------------

namespace {

void RispostaMancata(int nodo, int codice, const FramingRvx& framing) {
    if (!NodoValido(nodo)) return;
    const QString& corrente = S(nodo).FrameCorrente;
    if (corrente.isEmpty()) return;
    const int indirizzo = CodiceA(corrente, 2);
    const int key = GetKeyQRM(nodo, indirizzo, AreaTutte);
    if (key == -1 || !IsKeyValida(key)) return;
    core::BufferTesti& buffer = S(nodo).BufferLinea;
    if (PostiLiberi(buffer) < 1) return; // held off with the rest; the panel is asked again later
    RecordStato r;
    r.Indirizzo = CodificaBCD(indirizzo);
    r.Area = codice;
    r.Valore = 9;
    ScriviRecord(buffer, r, framing);
    RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    k.UltimaRisposta = QStringLiteral("xxxxx");
    k.UltimoStato = QStringLiteral("yyyyy");
    k.RisposteUguali = 0;
    ElaboraBufferLinea(nodo);
}

} // namespace

void ComponiRispostaMancata(int nodo, int codice) {
    if (!NodoValido(nodo)) return;
    const FramingRvx f = Framing(nodo);
    RispostaMancata(nodo, codice, f.Esadecimale ? FramingByte : f);
}

void ComponiRispostaMancataHex(int nodo, int codice) {
    RispostaMancata(nodo, codice, FramingHex);
}

void ComponiRispostaMancataLinea(int nodo, int codice) {
    if (!NodoValido(nodo)) return;
    if (Framing(nodo).Esadecimale)
        ComponiRispostaMancataHex(nodo, codice);
    else
        ComponiRispostaMancata(nodo, codice);
}

FramingRvx FramingLinea(int nodo) {
    return NodoValido(nodo) ? Framing(nodo) : FramingStazione();
}

void ImpostaFramingLinea(int nodo, const FramingRvx& framing) {
    if (NodoValido(nodo)) Porta(nodo).Lettore = LettoreFrameRvx(framing);
}

const LettoreFrameRvx& LettoreLinea(int nodo) {
    static const LettoreFrameRvx nessuno;
    return NodoValido(nodo) ? Porta(nodo).Lettore : nessuno;
}

void ResetLineaSeriale() {
    statoPorte.clear();
    LineeChiuse().clear();
    if (timerRiprova) timerRiprova->SetInterval(0);
    indirizziSegnalati.clear();
    breviDaConfermare.clear();
}

} // namespace panelcomm
