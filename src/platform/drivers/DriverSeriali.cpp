/*
 * Drives panels of four families over serial lines, exchanging one text per line. A line object
 * keeps its panel and settings, sends a change at once when the port is open, and on Avvia opens
 * the port if needed and sends what it keeps again. Receiving is by polling: LeggiTesto, Chiuso
 * and Ferma pull bytes through PortaLinea into LettoreTestiDriver, and the accepted texts wait in
 * the line's queue. The shared objects find a line through their registry, by node for reading and
 * by panel number for commands. Tvc(), Znt(), Vds() and Rft() hand out these objects unless
 * another driver is installed.
 */
#include "platform/drivers/DriverSeriali.h"

#include "platform/ErrorLog.h"

namespace platform::drivers {
namespace {
constexpr int kBaudPredefinito = 9600;

// A node with no line reads the same as a line with no text: both give a null string.
template <class R> QString LeggiDa(R& registro, int nodo) {
    auto* l = registro.PerNodo(nodo);
    return l ? l->Porta().Leggi() : QString();
}

template <class R> bool TuttoLetto(R& registro) {
    bool chiuso = true;
    // The poll stands before && so that it runs for every line. With the operands swapped, the
    // first line holding a text would stop the later ones from being polled.
    for (auto* l : registro.Vive())
        chiuso = l->Porta().NienteDaLeggere() && chiuso;
    return chiuso;
}

template <class R> QString Elenca(R& registro, Famiglia f) {
    const auto linee = registro.Vive();
    if (linee.empty()) return NomeFamiglia(f) + QStringLiteral(" driver: no lines");
    QStringList righe;
    for (auto* l : linee)
        righe << l->Porta().Descrizione() + QStringLiteral(", panel %1").arg(l->Periferica());
    return righe.join(QLatin1Char('\n'));
}

// A command for a panel goes to the line that serves it.
template <class R>
void InviaPerPeriferica(R& registro, Famiglia f, int cod, const QString& testo, const QString& cosa) {
    auto* l = registro.PerPeriferica(cod);
    if (!l) {
        ErrorLog::Write(
            0, 0, 0,
            NomeFamiglia(f) +
                QStringLiteral(" driver: %1 for panel %2 not sent: no line serves it").arg(cosa).arg(cod));
        return;
    }
    l->Porta().Invia(testo, cosa);
}
} // namespace

// --- LettoreTestiDriver -------------------------------------------------------------------

QStringList LettoreTestiDriver::Aggiungi(const QByteArray& bytes, QStringList* scarti) {
    // Cuts the byte stream into lines at LF and returns the texts that pass the family's layout
    // check, adding a reason to scarti for those refused. A read may end anywhere: after
    // "AB\r\nCD" the text AB is checked now, while CD stays in parziale_ until its LF comes with a
    // later call.
    const auto troppoLunga = [] {
        return QStringLiteral("line longer than %1 characters dropped").arg(MaxRiga);
    };
    QStringList testi;
    parziale_.append(bytes);
    for (;;) {
        const qsizetype fine = parziale_.indexOf('\n');
        if (fine < 0) {
            // The longest line and its CR wait for the LF.
            if (parziale_.size() > MaxRiga + 1) {
                // Reported when the overlong line is first noticed. More pieces of it may follow
                // without an LF; they are cleared here too, without a second report, which keeps
                // the buffer bounded.
                if (!scartando_) *scarti << troppoLunga();
                parziale_.clear();
                scartando_ = true;
            }
            return testi;
        }
        QByteArray r = parziale_.left(fine);
        parziale_.remove(0, fine + 1);
        // This LF ends a line whose start was already dropped, so what precedes it is a leftover
        // tail, not a text. Resetting the flag here lets the next line be read normally.
        if (std::exchange(scartando_, false)) continue;
        // One closing CR is not counted: MaxRiga characters plus CR LF pass, one character more is
        // dropped.
        if (r.size() > MaxRiga + (r.endsWith('\r') ? 1 : 0)) {
            *scarti << troppoLunga();
            continue;
        }
        while (r.endsWith('\r'))
            r.chop(1);
        // Blank lines are skipped without a report.
        if (r.isEmpty()) continue;
        const QString testo = QString::fromLatin1(r);
        if (!TestoEventoValido(famiglia_, testo)) {
            *scarti << QStringLiteral("text refused, not in the event layout: \"%1\"").arg(testo);
            continue;
        }
        testi << testo;
    }
}

void LettoreTestiDriver::Svuota() {
    parziale_.clear();
    scartando_ = false;
}

// --- PortaLinea ----------------------------------------------------------------------------

void PortaLinea::Apri(int porta, int nodo) {
    if (porta_.PortOpen()) porta_.SetPortOpen(false);
    numero_ = porta;
    nodo_ = nodo;
}

// On a port already open this sends just the configuration, and parametro7 has no effect. The
// result tells whether the port is open, not whether the settings went out: Invia logs its own
// failures.
bool PortaLinea::Avvia(int parametro7, const QStringList& configurazione) {
    if (!porta_.PortOpen()) {
        porta_.SetCommPort(numero_);
        // 0 or a negative value gives "9600,n,8,1"; 19200 gives "19200,n,8,1".
        const int baud = parametro7 > 0 ? parametro7 : kBaudPredefinito;
        if (!porta_.SetSettings(QStringLiteral("%1,n,8,1").arg(baud)) || !porta_.SetPortOpen(true)) {
            Log(QStringLiteral("cannot start: %1 %2")
                    .arg(porta_.LastErrorNumber())
                    .arg(porta_.LastErrorText()));
            return false;
        }
        // Half a line left from before the stop must not be joined to the first bytes of the new
        // session. Texts already queued are kept.
        lettore_.Svuota();
        erroreSegnalato_ = false;
    }
    for (const QString& riga : configurazione)
        Invia(riga, QStringLiteral("setting"));
    return true;
}

void PortaLinea::Ferma() {
    // Must come before the port is closed, since Raccogli does nothing on a closed port.
    Raccogli(); // what has arrived stays readable
    porta_.SetPortOpen(false);
}

void PortaLinea::Invia(const QString& riga, const QString& cosa) {
    // The text builders answer null for values they cannot express, and callers may pass that on
    // unchecked. It is tested before the port state, so the log gives this reason even on a
    // stopped line.
    if (riga.isNull()) {
        Log(cosa + QStringLiteral(" not sent: a value does not fit the driver's text"));
        return;
    }
    if (!porta_.PortOpen()) {
        Log(cosa + QStringLiteral(" not sent: the line is not started: ") + riga);
        return;
    }
    const QByteArray dati = riga.toLatin1() + "\r\n";
    if (porta_.Output(dati) != dati.size())
        Log(cosa + QStringLiteral(" not sent whole: %1").arg(porta_.LastErrorText()));
}

void PortaLinea::Raccogli() {
    if (!porta_.PortOpen()) return;
    const QByteArray bytes = porta_.Input();
    if (porta_.LastErrorNumber() != 0) {
        // A lasting fault would otherwise add a log entry at every poll. The flag drops at the
        // next good read or port opening, so a new fault is reported again.
        if (!std::exchange(erroreSegnalato_, true))
            Log(QStringLiteral("read error %1 %2").arg(porta_.LastErrorNumber()).arg(porta_.LastErrorText()));
        return;
    }
    erroreSegnalato_ = false;
    QStringList scarti;
    for (const QString& testo : lettore_.Aggiungi(bytes, &scarti))
        testi_.enqueue(testo);
    for (const QString& s : scarti)
        Log(s);
}

QString PortaLinea::Leggi() {
    // The port is polled when the queue has run out; queued texts go out first, in order of
    // arrival.
    if (testi_.isEmpty()) Raccogli();
    return testi_.isEmpty() ? QString() : testi_.dequeue();
}

bool PortaLinea::NienteDaLeggere() {
    // Without this poll, bytes waiting in the port would be missed and the line taken for read
    // out.
    Raccogli();
    return testi_.isEmpty();
}

QString PortaLinea::Descrizione() const {
    // The last two values go in through one arg call, so a percent sign in the device path is not
    // taken for a place marker.
    return NomeFamiglia(famiglia_) + QStringLiteral(" line COM%1 (node %2, %3): %4")
                                         .arg(numero_)
                                         .arg(nodo_)
                                         .arg(porta_.DevicePath(), porta_.PortOpen()
                                                                       ? QStringLiteral("started")
                                                                       : QStringLiteral("stopped"));
}

void PortaLinea::Log(const QString& testo) const {
    // testo is appended after the arg calls, so percent signs in received or refused text stay as
    // they are.
    ErrorLog::Write(0, 0, 0,
                    NomeFamiglia(famiglia_) +
                        QStringLiteral(" line COM%1 (node %2): ").arg(numero_).arg(nodo_) + testo);
}

// --- lines ---------------------------------------------------------------------------------

int LineaTvcSeriale::Avvia(int parametro7) {
    QStringList conf;
    // Without a panel number the port is opened and nothing is sent. Otherwise the panel text goes
    // first and the slot codes follow. The result is -1 for started, 0 for failed.
    if (periferica_ > 0) {
        conf << testi::TvcPeriferica(codEprom_, periferica_);
        for (const QString& t : slot_)
            conf << t;
    }
    return porta_.Avvia(parametro7, conf) ? -1 : 0;
}

void LineaTvcSeriale::ImpostaPeriferica(const QString& codEprom, int codPeriferica) {
    // Slot codes belong to one panel and codEprom, so a change of either drops them; repeating the
    // same pair keeps them. Codes for a new panel must therefore be given after this call.
    if (codPeriferica != periferica_ || codEprom != codEprom_) slot_.clear();
    codEprom_ = codEprom;
    periferica_ = codPeriferica;
    if (porta_.Avviata())
        porta_.Invia(testi::TvcPeriferica(codEprom, codPeriferica), QStringLiteral("set panel"));
}

void LineaTvcSeriale::CodiceSlot(const QString& codEprom, int slot, const QString& codiceSlot) {
    const QString t = testi::TvcCodiceSlot(codEprom, slot, codiceSlot);
    // A refused code is not stored, so an earlier one for the same slot stays in force and is what
    // the next start sends.
    if (t.isNull() || slot > 7) {
        porta_.Log(QStringLiteral("slot code for slot %1 refused: \"%2\"").arg(slot).arg(codiceSlot));
        return;
    }
    // Keyed by slot, so a later code replaces the earlier one. On a stopped line it waits here for
    // Avvia.
    slot_[slot] = t;
    if (porta_.Avviata()) porta_.Invia(t, QStringLiteral("slot code"));
}

int LineaZntSeriale::Avvia(int parametro7) {
    QStringList conf;
    if (periferica_ > 0) {
        conf << testi::ZntPeriferica(modello_, periferica_);
        // Panel first, then polarities, then enablings, so an output's polarity is sent before it
        // is enabled.
        for (auto it = polarita_.cbegin(); it != polarita_.cend(); ++it)
            conf << it.value();
        for (auto it = abilitazione_.cbegin(); it != abilitazione_.cend(); ++it)
            conf << it.value();
    }
    return porta_.Avvia(parametro7, conf) ? -1 : 0;
}

void LineaZntSeriale::ImpostaPeriferica(int modello, int codPeriferica) {
    // Output settings kept for the former panel must not be sent to the new one at the next start.
    if (codPeriferica != periferica_) {
        polarita_.clear();
        abilitazione_.clear();
    }
    modello_ = modello;
    periferica_ = codPeriferica;
    if (porta_.Avviata())
        porta_.Invia(testi::ZntPeriferica(modello, codPeriferica), QStringLiteral("set panel"));
}

void LineaZntSeriale::PolaritaUscita(int modello, int numero, int polarita) {
    const QString t = testi::ZntPolarita(modello, numero, polarita);
    if (t.isNull()) {
        porta_.Log(QStringLiteral("polarity of output %1 refused").arg(numero));
        return;
    }
    // Kept by output number, apart from the enablings, so setting one does not overwrite the
    // other.
    polarita_[numero] = t;
    if (porta_.Avviata()) porta_.Invia(t, QStringLiteral("output polarity"));
}

void LineaZntSeriale::AbilitaUscita(int modello, int numero, int abilitata) {
    const QString t = testi::ZntAbilitazione(modello, numero, abilitata);
    if (t.isNull()) {
        porta_.Log(QStringLiteral("enabling of output %1 refused").arg(numero));
        return;
    }
    abilitazione_[numero] = t;
    if (porta_.Avviata()) porta_.Invia(t, QStringLiteral("output enabled"));
}

int LineaVdsSeriale::Avvia(int parametro7) {
    QStringList conf;
    // The panel number is all this family keeps, so it is the whole configuration.
    if (periferica_ > 0) conf << testi::VdsPeriferica(periferica_);
    return porta_.Avvia(parametro7, conf) ? -1 : 0;
}

void LineaVdsSeriale::ImpostaPeriferica(int codPeriferica) {
    periferica_ = codPeriferica;
    if (porta_.Avviata()) porta_.Invia(testi::VdsPeriferica(codPeriferica), QStringLiteral("set panel"));
}

int LineaRftSeriale::Avvia(int parametro7) {
    QStringList conf;
    if (periferica_ > 0) {
        conf << testi::RftPeriferica(periferica_, codiceLinea_);
        for (const QString& t : sensori_)
            conf << t;
    }
    return porta_.Avvia(parametro7, conf) ? -1 : 0;
}

void LineaRftSeriale::ImpostaPeriferica(int codPeriferica, int codiceLinea) {
    // A new panel number drops the sensors; a change of codiceLinea alone keeps them.
    if (codPeriferica != periferica_) sensori_.clear();
    periferica_ = codPeriferica;
    codiceLinea_ = codiceLinea;
    if (porta_.Avviata())
        porta_.Invia(testi::RftPeriferica(codPeriferica, codiceLinea), QStringLiteral("set panel"));
}

void LineaRftSeriale::Sensore(int codPeriferica, int numSensore, const QString& numSeriale) {
    const QString t = testi::RftSensore(codPeriferica, numSensore, numSeriale);
    if (t.isNull()) {
        porta_.Log(QStringLiteral("sensor %1 refused: device id \"%2\"").arg(numSensore).arg(numSeriale));
        return;
    }
    // One text per sensor number: giving the number again replaces the device id.
    sensori_[numSensore] = t;
    if (porta_.Avviata()) porta_.Invia(t, QStringLiteral("sensor"));
}

// Goes straight to this line's port, without the registry. It is not kept: on a stopped line it is
// logged and dropped, and a later start does not send it.
void LineaRftSeriale::Comando(int codPeriferica) {
    porta_.Invia(testi::RftComando(codPeriferica), QStringLiteral("radio command"));
}

// --- shared objects ------------------------------------------------------------------------

QString DriverTvcSeriale::LeggiTesto(int nodo) {
    return LeggiDa(registro_, nodo);
}
bool DriverTvcSeriale::Chiuso() {
    return TuttoLetto(registro_);
}
QString DriverTvcSeriale::TestoDiagnostica() {
    return Elenca(registro_, Famiglia::Tvc);
}
void DriverTvcSeriale::Comando12(int cod) {
    InviaPerPeriferica(registro_, Famiglia::Tvc, cod, testi::TvcComando12(cod), QStringLiteral("command 12"));
}
void DriverTvcSeriale::Comando13(int cod) {
    InviaPerPeriferica(registro_, Famiglia::Tvc, cod, testi::TvcComando13(cod), QStringLiteral("command 13"));
}
void DriverTvcSeriale::ComandoZona(int cod, const QString& lettera, int slot, int linea, const QString& tipo,
                                   int punto) {
    InviaPerPeriferica(registro_, Famiglia::Tvc, cod,
                       testi::TvcComandoZona(cod, lettera, slot, linea, tipo, punto),
                       QStringLiteral("zone command"));
}

QString DriverZntSeriale::LeggiTesto(int nodo) {
    return LeggiDa(registro_, nodo);
}
bool DriverZntSeriale::Chiuso() {
    return TuttoLetto(registro_);
}
QString DriverZntSeriale::TestoDiagnostica() {
    return Elenca(registro_, Famiglia::Znt);
}
void DriverZntSeriale::Comando(int cod, int comando, int valore) {
    InviaPerPeriferica(registro_, Famiglia::Znt, cod, testi::ZntComando(cod, comando, valore),
                       QStringLiteral("command %1").arg(comando));
}

QString DriverVdsSeriale::LeggiTesto(int nodo) {
    return LeggiDa(registro_, nodo);
}
bool DriverVdsSeriale::Chiuso() {
    return TuttoLetto(registro_);
}
QString DriverVdsSeriale::TestoDiagnostica() {
    return Elenca(registro_, Famiglia::Vds);
}
void DriverVdsSeriale::Comando(int cod, int codiceDriver, int x, int y) {
    InviaPerPeriferica(registro_, Famiglia::Vds, cod, testi::VdsComando(cod, codiceDriver, x, y),
                       QStringLiteral("driver code %1").arg(codiceDriver));
}

QString DriverRftSeriale::LeggiTesto(int nodo) {
    return LeggiDa(registro_, nodo);
}
bool DriverRftSeriale::Chiuso() {
    return TuttoLetto(registro_);
}
QString DriverRftSeriale::TestoDiagnostica() {
    return Elenca(registro_, Famiglia::Rft);
}

// --- the drivers in use --------------------------------------------------------------------

namespace {
// Installed replacements; null means our own driver. They are not owned or deleted here, so
// whoever installs one must keep it alive until it is replaced or reset.
DriverTvc* tvc = nullptr;
DriverZnt* znt = nullptr;
DriverVds* vds = nullptr;
DriverRft* rft = nullptr;
} // namespace

DriverTvc& Tvc() {
    // Built at the first call, even when another driver is installed, and kept until the program
    // ends, so its lines are still there once ours is restored.
    static DriverTvcSeriale nostro;
    return tvc ? *tvc : nostro;
}
DriverZnt& Znt() {
    static DriverZntSeriale nostro;
    return znt ? *znt : nostro;
}
DriverVds& Vds() {
    static DriverVdsSeriale nostro;
    return vds ? *vds : nostro;
}
DriverRft& Rft() {
    static DriverRftSeriale nostro;
    return rft ? *rft : nostro;
}
// Takes effect from the next Tvc() call; a reference obtained earlier still points to the former
// driver.
void ImpostaTvc(DriverTvc* d) {
    tvc = d;
}
void ImpostaZnt(DriverZnt* d) {
    znt = d;
}
void ImpostaVds(DriverVds* d) {
    vds = d;
}
void ImpostaRft(DriverRft* d) {
    rft = d;
}

} // namespace platform::drivers
