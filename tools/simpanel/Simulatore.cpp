/*
 * Connects a set of simulated panels to a byte stream and to a text control channel. Ricevi() cuts
 * the stream into frames, Gestisci() passes each one to the panel it addresses, and the answers go
 * back to the caller, which does the actual sending. Istruzione() splits a text line into words
 * and Esegui() checks them fully before it touches a panel, so a refused instruction changes
 * nothing. Both paths share the same panels, so an instruction shows up in the next answer. Long
 * noise is only recorded by its instruction and then fetched piece by piece with PezzoDisturbo().
 */
#include "Simulatore.h"

#include <QRegularExpression>

namespace simpanel {
namespace {
// The limits also stand as plain numbers in the text of Grammatica(), so a change here has to be
// made there too.
constexpr int kMaxDisturbo = 4096;               // noise sent at once
constexpr qint64 kMaxDisturboLungo = 1000000000; // noise sent in pieces
constexpr int kMaxPezzo = 65536;

// The 64-bit twin of Numero(), for noise lengths. On failure *out keeps its value.
bool NumeroLungo(const QString& s, qint64* out) {
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

EsitoIstruzione Ok() {
    return {{QStringLiteral("OK")}, {}, false};
}

// The "ERR " prefix is what tells a refusal from "OK" for the reader of the control channel.
EsitoIstruzione Errore(const QString& perche) {
    return {{QStringLiteral("ERR ") + perche}, {}, false};
}

// Accepts the whole word or nothing: "12x" and "3000000000", which does not fit an int, are both
// refused. Negative numbers pass, so each caller checks its own range.
bool Numero(const QString& s, int* out) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

// "on" / "off"; anything else is refused.
bool Interruttore(const QString& s, bool* out) {
    // Case is ignored. For any other word *out is left alone, so callers must look at the return
    // value first.
    if (s.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (s.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    return false;
}

// The keys are in lower case, so the command has to be lowered before the lookup. A new
// instruction needs an entry here as well as in Grammatica().
QString Uso(const QString& comando) {
    static const QMap<QString, QString> uso{
        {QStringLiteral("alarm"), QStringLiteral("alarm <panel> <zone>")},
        {QStringLiteral("restore"), QStringLiteral("restore <panel> <zone>")},
        {QStringLiteral("tamper"), QStringLiteral("tamper <panel> <zone> on|off")},
        {QStringLiteral("open"), QStringLiteral("open <panel> <zone> on|off")},
        {QStringLiteral("trouble"), QStringLiteral("trouble <panel> a1|a2|a3|b4|c7 on|off [<area>]")},
        {QStringLiteral("input"), QStringLiteral("input <panel> <1..5> on|off")},
        {QStringLiteral("arm"), QStringLiteral("arm <panel> <area> [2|3|4|7]")},
        {QStringLiteral("disarm"), QStringLiteral("disarm <panel> <area>")},
        {QStringLiteral("mute"), QStringLiteral("mute <panel>")},
        {QStringLiteral("unmute"), QStringLiteral("unmute <panel>")},
        {QStringLiteral("garbage"), QStringLiteral("garbage <n> [<piece> [raw]]")},
        {QStringLiteral("badcheck"), QStringLiteral("badcheck <panel>")},
        {QStringLiteral("status"), QStringLiteral("status")},
        {QStringLiteral("scenario"), QStringLiteral("scenario [pause|resume]")},
        {QStringLiteral("quit"), QStringLiteral("quit")},
    };
    return QStringLiteral("usage: ") + uso.value(comando);
}
} // namespace

// The reader gets the same framing that is later used for answers and noise; the two directions of
// the line must agree.
Simulatore::Simulatore(Framing f, const QList<ConfigPannello>& pannelli) : framing_(f), lettore_(f) {
    for (const ConfigPannello& c : pannelli)
        pannelli_.emplace(c.Slot, PannelloSimulato(c));
}

// Gives a pointer into the container, or null for an address without a panel. The panel stays
// owned by the simulator.
PannelloSimulato* Simulatore::Pannello(int slot) {
    const auto it = pannelli_.find(slot);
    return it == pannelli_.end() ? nullptr : &it->second;
}

// Logging is optional: without a log function the text is dropped.
void Simulatore::Log(const QString& s) const {
    if (log_) log_(s);
}

QByteArray Simulatore::Ricevi(const QByteArray& bytes) {
    QByteArray out;
    const QList<QByteArray> trame = lettore_.Aggiungi(bytes);
    // Scartati() is treated as a running total, so only its growth since the last note is logged:
    // from 3 to 10 reports 7 bytes.
    if (lettore_.Scartati() != scartatiNotati_) {
        Log(QStringLiteral("rx %1 bytes dropped outside frames").arg(lettore_.Scartati() - scartatiNotati_));
        scartatiNotati_ = lettore_.Scartati();
    }
    // Several frames may arrive in one call. Their answers are joined in the order of the frames,
    // and a frame without an answer adds nothing.
    for (const QByteArray& t : trame)
        out.append(Gestisci(t));
    return out;
}

// Each check that fails ends in silence on the line and a reason in the log. All of them come
// before the panel's Esegui(), so an ignored frame leaves the panel's state as it was.
QByteArray Simulatore::Gestisci(const QByteArray& grezza) {
    const QString dump = DescriviTrama(grezza);
    const Trama t = LeggiTrama(grezza);
    if (t.Tipo == TipoTrama::Sconosciuta) {
        Log(QStringLiteral("rx %1: not a frame of the protocol, ignored").arg(dump));
        return {};
    }
    PannelloSimulato* p = Pannello(t.Slot);
    if (!p) {
        Log(QStringLiteral("rx %1: no panel %2 here").arg(dump).arg(t.Slot));
        return {};
    }
    // A muted panel does not act on commands either; it is not just its answer that is held back.
    if (p->Muto()) {
        Log(QStringLiteral("rx %1: panel %2 is muted").arg(dump).arg(t.Slot));
        return {};
    }
    // Frames that carry no code skip this check and go on to the panel.
    if (t.HaCodice && !p->CodiceValido(t.Codice)) {
        Log(QStringLiteral("rx %1: wrong access code for panel %2, ignored").arg(dump).arg(t.Slot));
        return {};
    }
    int secondi = 0, generazione = 0;
    const QString effetto = p->Esegui(t, &secondi, &generazione);
    Log(QStringLiteral("rx %1: panel %2 %3").arg(dump).arg(t.Slot).arg(effetto));
    // The pulse length is in seconds and the scheduler is given milliseconds: 5 becomes 5000.
    // Without a scheduler the output stays in its pulse state until another output frame changes
    // it.
    if (secondi > 0 && pianifica_) {
        const int slot = t.Slot, uscita = t.Uscita;
        // The callback captures the address and looks the panel up again when it runs. It also
        // holds this, so the simulator must outlive the calls it has planned. The generation lets
        // the panel ignore an end that a later order has overtaken.
        pianifica_(secondi * 1000, [this, slot, uscita, generazione] {
            if (PannelloSimulato* q = Pannello(slot)) q->FineImpulso(uscita, generazione);
        });
    }
    // The command has taken effect by now. Leaving before Risposta() also keeps the zone counters
    // still and saves a pending wrong check byte for the next real answer.
    if (t.SenzaRisposta) return {};
    const QByteArray risposta = p->Risposta(framing_);
    Log(QStringLiteral("tx %1").arg(DescriviTrama(risposta, false)));
    return risposta;
}

EsitoIstruzione Simulatore::Istruzione(const QString& riga) {
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    const QStringList p = riga.trimmed().split(spazi, Qt::SkipEmptyParts);
    // A blank line gives a result without lines, so it gets neither "OK" nor "ERR", and it is not
    // logged.
    if (p.isEmpty()) return {};
    EsitoIstruzione e = Esegui(p);
    // Reads the last line of the result, so each path through Esegui() has to return at least one.
    // For "status" this logs the closing "OK" and not the whole report.
    Log(QStringLiteral("instruction \"%1\": %2").arg(p.join(QLatin1Char(' ')), e.Righe.last()));
    return e;
}

// Expects at least one word. The instructions without a panel are handled first, then the shared
// panel lookup, then the branches that use it.
EsitoIstruzione Simulatore::Esegui(const QStringList& p) {
    const QString cmd = p[0].toLower();
    const int n = static_cast<int>(p.size());

    if (cmd == QLatin1String("status")) {
        if (n != 1) return Errore(Uso(cmd));
        EsitoIstruzione e;
        for (const auto& [slot, pannello] : pannelli_)
            e.Righe.append(pannello.Descrizione());
        e.Righe.append(QStringLiteral("OK"));
        return e;
    }
    if (cmd == QLatin1String("scenario")) {
        // With the word missing, the flag is only reported and not changed.
        const QString a = n == 2 ? p[1].toLower() : QString();
        if (n > 2 || (n == 2 && a != QLatin1String("pause") && a != QLatin1String("resume")))
            return Errore(Uso(cmd));
        if (n == 2) scenarioInPausa_ = a == QLatin1String("pause");
        EsitoIstruzione e;
        e.Righe = {scenarioInPausa_ ? QStringLiteral("scenario paused") : QStringLiteral("scenario running"),
                   QStringLiteral("OK")};
        return e;
    }
    if (cmd == QLatin1String("quit")) {
        if (n != 1) return Errore(Uso(cmd));
        // Ends nothing itself: the caller sees Esci together with the "OK" line and can send the
        // reply before it stops.
        EsitoIstruzione e = Ok();
        e.Esci = true;
        return e;
    }
    if (cmd == QLatin1String("garbage")) {
        // The short form makes all its bytes now and hands them over in the result; the form with
        // a piece size only stores a plan for PezzoDisturbo().
        if (n == 2) {
            int quanti = 0;
            if (!Numero(p[1], &quanti)) return Errore(Uso(cmd));
            if (quanti < 1 || quanti > kMaxDisturbo)
                return Errore(QStringLiteral("garbage takes 1..%1 bytes").arg(kMaxDisturbo));
            EsitoIstruzione e = Ok();
            e.DaInviare = ByteDisturbo(quanti, &semeDisturbo_, framing_);
            Log(QStringLiteral("tx %1 bytes of garbage").arg(quanti));
            return e;
        }
        qint64 quanti = 0;
        int pezzo = 0;
        // The word count is tested first, so p[1] and p[2] are read only when they exist.
        if (n < 3 || n > 4 || !NumeroLungo(p[1], &quanti) || !Numero(p[2], &pezzo) ||
            (n == 4 && p[3].toLower() != QLatin1String("raw")))
            return Errore(Uso(cmd));
        if (quanti < 1 || quanti > kMaxDisturboLungo || pezzo < 1 || pezzo > kMaxPezzo)
            return Errore(QStringLiteral("garbage in pieces takes 1..%1 bytes in pieces of 1..%2")
                              .arg(kMaxDisturboLungo)
                              .arg(kMaxPezzo));
        // There is one set of counters, so a second order would overwrite the remainder of the
        // first.
        if (DisturboInCorso()) return Errore(QStringLiteral("garbage is still being sent"));
        disturboRestante_ = disturboTotale_ = quanti;
        pezzoDisturbo_ = pezzo;
        disturboGrezzo_ = n == 4;
        Log(QStringLiteral("tx %1 bytes of %2garbage in pieces of %3")
                .arg(quanti)
                .arg(disturboGrezzo_ ? QStringLiteral("raw ") : QString())
                .arg(pezzo));
        return Ok();
    }

    static const QStringList conPannello{
        QStringLiteral("alarm"),  QStringLiteral("restore"), QStringLiteral("tamper"),
        QStringLiteral("open"),   QStringLiteral("trouble"), QStringLiteral("input"),
        QStringLiteral("arm"),    QStringLiteral("disarm"),  QStringLiteral("mute"),
        QStringLiteral("unmute"), QStringLiteral("badcheck")};
    // Tested before the word count, so that a misspelt instruction is reported as unknown and not
    // with an empty usage text.
    if (!conPannello.contains(cmd)) return Errore(QStringLiteral("unknown instruction \"%1\"").arg(p[0]));
    int slot = 0;
    if (n < 2 || !Numero(p[1], &slot)) return Errore(Uso(cmd));
    PannelloSimulato* pan = Pannello(slot);
    if (!pan) return Errore(QStringLiteral("no panel %1").arg(p[1]));

    if (cmd == QLatin1String("mute") || cmd == QLatin1String("unmute") || cmd == QLatin1String("badcheck")) {
        if (n != 2) return Errore(Uso(cmd));
        if (cmd == QLatin1String("badcheck"))
            pan->RispostaConControlloErrato();
        else
            pan->ImpostaMuto(cmd == QLatin1String("mute"));
        return Ok();
    }

    // Zone instructions.
    if (cmd == QLatin1String("alarm") || cmd == QLatin1String("restore") || cmd == QLatin1String("tamper") ||
        cmd == QLatin1String("open")) {
        // "alarm" and "restore" carry their direction in the name and take three words. "tamper"
        // and "open" take a fourth word, which replaces the starting value of on.
        const bool conInterruttore = cmd == QLatin1String("tamper") || cmd == QLatin1String("open");
        int zona = 0;
        bool on = cmd == QLatin1String("alarm");
        if (n != (conInterruttore ? 4 : 3) || !Numero(p[2], &zona)) return Errore(Uso(cmd));
        if (conInterruttore && !Interruttore(p[3], &on)) return Errore(Uso(cmd));
        if (!pan->ZonaValida(zona))
            return Errore(QStringLiteral("zone %1 outside 1..%2").arg(p[2]).arg(pan->Config().Zone));
        if (cmd == QLatin1String("tamper"))
            pan->ImpostaManomissione(zona, on);
        else if (cmd == QLatin1String("open"))
            pan->ImpostaAperta(zona, on);
        else
            pan->ImpostaAllarme(zona, on);
        return Ok();
    }

    if (cmd == QLatin1String("arm") || cmd == QLatin1String("disarm")) {
        int area = 0, modo = 2;
        const bool arma = cmd == QLatin1String("arm");
        // The area is parsed before the count is tested, hence p.value(2), which may go past the
        // end of the list where p[2] may not.
        if (!Numero(p.value(2), &area) || n < 3 || n > (arma ? 4 : 3)) return Errore(Uso(cmd));
        // The mode is optional and stays 2 if not given. "disarm" never gets here with four words,
        // because the line above has refused them.
        if (n == 4 && (!Numero(p[3], &modo) || !ModoInserimentoValido(modo))) return Errore(Uso(cmd));
        if (!pan->AreaInUso(area))
            return Errore(QStringLiteral("area %1 not in use on panel %2").arg(p[2]).arg(slot));
        if (arma)
            pan->Inserisci(area, modo);
        else
            pan->Disinserisci(area);
        return Ok();
    }

    if (cmd == QLatin1String("input")) {
        int ingresso = 0;
        bool on = false;
        if (n != 4 || !Numero(p[2], &ingresso) || !Interruttore(p[3], &on)) return Errore(Uso(cmd));
        if (ingresso < 1 || ingresso > NumIngressi)
            return Errore(QStringLiteral("input %1 outside 1..%2").arg(p[2]).arg(NumIngressi));
        // The panel is asked what byte A would become before anything is set. In byte framing a
        // status byte equal to the end character would cut the answer short; the other framing
        // skips this test.
        if (framing_ == Framing::Byte && pan->StatoAConIngresso(ingresso, on) == CarattereFine(framing_))
            return Errore(QStringLiteral("status byte A would be 255, which ends a byte frame"));
        pan->ImpostaIngresso(ingresso, on);
        return Ok();
    }

    // trouble
    bool on = false;
    // Whatever is still unhandled is taken for "trouble". An instruction added to conPannello
    // without a branch of its own above would land here.
    if (n < 4 || n > 5 || !Interruttore(p[3], &on)) return Errore(Uso(cmd));
    const QString tipo = p[2].toLower();
    if (tipo == QLatin1String("a1") || tipo == QLatin1String("a2") || tipo == QLatin1String("a3")) {
        if (n != 4) return Errore(QStringLiteral("trouble %1 belongs to the whole panel: no area").arg(tipo));
        // The digit in the name is the bit: "a2" gives 2.
        const int bit = tipo.at(1).digitValue();
        if (framing_ == Framing::Byte && pan->StatoAConGuasto(bit, on) == CarattereFine(framing_))
            return Errore(QStringLiteral("status byte A would be 255, which ends a byte frame"));
        pan->ImpostaGuastoPannello(bit, on);
        return Ok();
    }
    if (tipo != QLatin1String("b4") && tipo != QLatin1String("c7"))
        return Errore(QStringLiteral("unknown trouble \"%1\": a1, a2, a3, b4 or c7").arg(p[2]));
    // Area 0 stands for all areas in use and is reached by leaving the word out. A written area
    // must be one in use.
    int area = 0;
    if (n == 5) {
        if (!Numero(p[4], &area)) return Errore(Uso(cmd));
        if (!pan->AreaInUso(area))
            return Errore(QStringLiteral("area %1 not in use on panel %2").arg(p[4]).arg(slot));
    }
    if (tipo == QLatin1String("b4"))
        pan->ImpostaGuastoB4(area, on);
    else
        pan->ImpostaGuastoC7(area, on);
    return Ok();
}

// Meant to be called again and again: an order of 10 bytes in pieces of 4 gives 4, 4 and 2 bytes,
// then an empty array. The closing log line is written along with the last piece.
QByteArray Simulatore::PezzoDisturbo() {
    if (disturboRestante_ <= 0) return {};
    // The minimum is taken in 64 bits, since the remainder may be large; the result is no more
    // than the piece size, so it fits an int.
    const int n = static_cast<int>(qMin<qint64>(pezzoDisturbo_, disturboRestante_));
    disturboRestante_ -= n;
    QByteArray b = ByteDisturbo(n, &semeDisturbo_, framing_, disturboGrezzo_);
    if (disturboRestante_ == 0) Log(QStringLiteral("garbage sent: %1 bytes").arg(disturboTotale_));
    return b;
}

QString Simulatore::Grammatica() {
    return QStringLiteral(
        "Instructions, one a line on stdin or the control socket; each is answered \"OK\" or \"ERR <why>\":\n"
        "  alarm <panel> <zone>               the zone goes into alarm\n"
        "  restore <panel> <zone>             the zone comes back from alarm\n"
        "  tamper <panel> <zone> on|off       the zone is tampered / no longer\n"
        "  open <panel> <zone> on|off         the zone is not at rest (reported while its area is disarmed)\n"
        "  trouble <panel> a1|a2|a3 on|off    a trouble of the whole panel (status byte A)\n"
        "  trouble <panel> b4|c7 on|off [<area>]\n"
        "                                     a trouble of an area (of every area in use when none is "
        "given)\n"
        "  input <panel> <1..5> on|off        an auxiliary input\n"
        "  arm <panel> <area> [2|3|4|7]       arms the area as arming command 2 (the default), 3, 4 or 7 "
        "does\n"
        "  disarm <panel> <area>              disarms the area\n"
        "  mute <panel>                       the panel stops answering\n"
        "  unmute <panel>                     the panel answers again\n"
        "  garbage <n>                        sends n bytes of noise (1..4096, never a delimiter) on the "
        "line\n"
        "  garbage <n> <piece> [raw]          n bytes of noise (up to 10^9) in writes of <piece> bytes "
        "(1..65536)\n"
        "                                     between the answers; raw: any byte, delimiters too\n"
        "  badcheck <panel>                   the panel's next answer carries a wrong check byte\n"
        "  status                             one line per panel and per area in use, then OK\n"
        "  scenario [pause|resume]            pauses or resumes a script that asks before each round; tells\n"
        "                                     \"scenario paused\" or \"scenario running\", then OK\n"
        "  quit                               answers OK and ends the simulator\n"
        "<panel> is the panel's address (slot 1..31); areas are 1..8.\n");
}

} // namespace simpanel
