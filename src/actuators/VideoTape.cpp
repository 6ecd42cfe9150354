/*
 * Keeps the list of serial tape devices with their commands and triggers, loads and saves them,
 * and sends commands to the devices. This station's devices and a linked station's share
 * ListaTape, addressed by positions 1 to NumTape; IsTapeLocale separates them and decides whether
 * a command goes to a serial port or over the link. A command for a local port joins that port's
 * queue: the first is written at once, and what the device does not take yet is continued by a
 * timer. The device list must be loaded before its commands, and the commands before their
 * triggers, because each step fills records the previous one prepared.
 */
#include "actuators/VideoTape.h"

#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/ListeAttuatori.h"
#include "actuators/PannelloIcone.h"
#include "actuators/ScritturaAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "maps/CollegamentoItem.h"
#include "panels/ColonneDao.h"
#include "platform/CampiFissi.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"
#include "platform/dao/DatabaseStazione.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace actuators {

using panels::Colonna;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

// Slot 0 is a placeholder, so that a position can be used directly as an index.
QVector<RecordVideoTape> ListaTape{RecordVideoTape{}};

namespace {

const QString NomeFile = QStringLiteral("VideoTape.MDB");
// Used both when a load finds the column absent and by the save of a command, so an older file can
// be brought up to date by either path.
const QString AggiungiTipo = QStringLiteral("ALTER TABLE VideoTapes ADD COLUMN Tipo SHORT");

QString FileProprio() {
    return platform::dao::PercorsoDatabase(core::PathBase, NomeFile);
}

void Log(const QString& riga) {
    platform::ErrorLog::Write(0, 0, 0, riga);
}

// Triggers are keyed by device and command number, the same pair that identifies a row of
// VideoTapes.
panels::TabellaAutomatici TabellaTrigger() {
    return TabellaTriggerDispositivo(FileProprio(), QStringLiteral("VideoTape"),
                                     {QStringLiteral("idTape"), QStringLiteral("NumVideoTape")});
}

} // namespace

// Declared ahead of its definition because TieniTape below passes it on.
bool IsTapeLocale(int pos);

namespace {

// Reduces the list according to the given predicate, with IsTapeLocale telling this station's
// devices from linked ones. Positions can shift, so callers relink the map items afterwards.
template <class F> void TieniTape(F&& tieni) {
    TieniPropriPrima(ListaTape, NumTape, IsTapeLocale, tieni);
}

} // namespace

// NumTape is the authority and the list follows it: with NumTape 3 and only the placeholder
// present, a valid request extends the list to four elements. Growth can move the elements, so a
// pointer obtained earlier must not be kept across a call that may extend the list.
RecordVideoTape* Tape(int pos) {
    if (pos < 1 || pos > NumTape) return nullptr;
    while (ListaTape.size() <= pos) {
        RecordVideoTape t;
        t.IdWks = links::WksLocale.IdWKS;
        ListaTape.append(t);
    }
    return &ListaTape[pos];
}

// Checks both the declared count and the real size, since NumComandi can be set before Comandi has
// been resized to match.
RecordComandoVideoTape* ComandoTape(int pos, int n) {
    RecordVideoTape* t = Tape(pos);
    if (!t || n < 1 || n > t->NumComandi || n >= t->Comandi.size()) return nullptr;
    return &t->Comandi[n];
}

// The station number alone is not enough: an entry reached through a link node is treated as
// remote as well. Saving, direct serial output and the list rows all depend on this test.
bool IsTapeLocale(int pos) {
    const RecordVideoTape* t = Tape(pos);
    return t && t->IdWks == links::WksLocale.IdWKS && t->NodoLink == 0;
}

QString GetPathVideoTapeDB(int idWks) {
    return PercorsoFileStazione(idWks, core::PathBase, NomeFile);
}

// Resets everything, triggers included, and leaves a numbered default text: command 7 becomes
// "VideoTape 007".
void ClearComandoVideoTape(RecordComandoVideoTape& c, int n) {
    c = RecordComandoVideoTape{};
    c.Descrizione = QStringLiteral("VideoTape %1").arg(n, 3, 10, QLatin1Char('0'));
}

// NumComandi must already be set, as it gives the new size; one extra element is made for the
// unused slot 0.
void ClearComandiVideoTape(int pos) {
    RecordVideoTape* t = Tape(pos);
    if (!t) return;
    t->Comandi.resize(t->NumComandi + 1);
    for (int n = 1; n <= t->NumComandi; ++n)
        ClearComandoVideoTape(t->Comandi[n], n);
}

void CopyComandoVideoTape(RecordComandoVideoTape& d, const RecordComandoVideoTape& s) {
    d.Abilitato = s.Abilitato;
    d.Comando = s.Comando;
    d.Comando2 = s.Comando2;
    d.Descrizione = s.Descrizione;
    d.DisAuto = s.DisAuto;
    d.Tipo = s.Tipo;
    CopiaAutomatici(d, s);
}

// Returns a detached copy, so editing it leaves the list alone. A position or number that does not
// exist gives the default record instead of an error.
RecordComandoVideoTape GetComandoVideoTape(int pos, int n) {
    RecordComandoVideoTape c;
    ClearComandoVideoTape(c, n);
    if (const RecordComandoVideoTape* s = ComandoTape(pos, n)) CopyComandoVideoTape(c, *s);
    return c;
}

// Appends to the list without clearing it, so the caller decides what stays before it. The link
// fields are not filled here; LoadVideoTapeRemoti sets them for the entries it adds.
void LoadListaVideoTape(int idWks) {
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(GetPathVideoTapeDB(idWks), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Tape"), {}, [idWks](const Recordset& rs, DaoError& err) {
                RecordVideoTape t;
                t.IdWks = idWks;
                t.idTape = Colonna(rs, QStringLiteral("idTape"), err).toInt();
                t.Tipo = Colonna(rs, QStringLiteral("Tipo"), err).toInt();
                // Only this type reads serial settings and is given the standard number of
                // commands; other types keep the record's defaults.
                if (t.Tipo == 1) {
                    t.NumComandi = ComandiVideoTape;
                    t.Porta = Colonna(rs, QStringLiteral("Porta"), err).toInt();
                    t.Baude = Colonna(rs, QStringLiteral("Baude"), err).toString().trimmed();
                    t.Parita = Colonna(rs, QStringLiteral("Parita"), err).toString().trimmed();
                    t.DataBit = Colonna(rs, QStringLiteral("DataBit"), err).toString().trimmed();
                    t.StopBit = Colonna(rs, QStringLiteral("StopBit"), err).toString().trimmed();
                }
                // Leaves before NumTape grows, so a row that could not be read takes no position.
                if (err) return;
                // The count must rise first: Tape refuses a position above NumTape and would
                // return null for the assignment below.
                const int pos = ++NumTape;
                *Tape(pos) = t;
                ClearComandiVideoTape(pos);
            });
    }));
    e.Riporta(QStringLiteral("Error loading VideoTape list"));
}

void LoadComandiVideoTape(int idWks, int pos) {
    // Starts from defaults, so a command without a row in the file does not keep values from an
    // earlier load.
    ClearComandiVideoTape(pos);
    RecordVideoTape* t = Tape(pos);
    if (!t) return;
    const bool proprio = idWks == links::WksLocale.IdWKS;
    bool mancante = false;
    const DaoError err = platform::dao::LeggiDatabase(GetPathVideoTapeDB(idWks), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM VideoTapes WHERE idTape=?"), {t->idTape},
            [t, &mancante](const Recordset& rs, DaoError& e) {
                const int n = Colonna(rs, QStringLiteral("NumVideoTape"), e).toInt();
                // A row numbered outside 1 to NumComandi is skipped, because n indexes Comandi
                // directly just below.
                if (e || n < 1 || n > t->NumComandi) return;
                RecordComandoVideoTape& c = t->Comandi[n];
                c.Abilitato = Colonna(rs, QStringLiteral("Abilitato"), e).toInt() != 0;
                c.DisAuto = Colonna(rs, QStringLiteral("DisAuto"), e).toInt() != 0;
                const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), e);
                // A null description leaves the numbered default in place, while an empty text
                // replaces it.
                if (!d.isNull()) c.Descrizione = d.toString();
                c.Comando = Colonna(rs, QStringLiteral("Comando"), e).toString();
                c.Comando2 = Colonna(rs, QStringLiteral("Comando2"), e).toString();
                c.Tipo = panels::ColonnaFacoltativa(rs, QStringLiteral("Tipo"), e, mancante).toInt();
            });
    });
    // An older own file gets its column once; a linked station's file is only read.
    if (mancante && proprio) {
        // Done after the read has ended, on a database opened for this change alone. The commands
        // just loaded already have a value for Tipo, so no second read is needed.
        Database w = platform::dao::ApriDatabase(FileProprio(), false);
        w.Execute(AggiungiTipo);
        w.Close();
    }
    if (err) core::LogErrore(err.Number, QStringLiteral("Error loading VideoTape list"));
}

// Hands the loader pointers into each command's record, so Comandi must not be resized during the
// call. It has to run after LoadComandiVideoTape, which wipes the triggers along with the rest.
void LoadAutomaticoVideoTape(int pos) {
    RecordVideoTape* t = Tape(pos);
    if (!t) return;
    QVector<panels::PuntoAutomatici> punti;
    for (int n = 1; n <= t->NumComandi; ++n)
        punti.append({{n}, &t->Comandi[n].Automatici, &t->Comandi[n].NumAutomatici});
    panels::CaricaAutomatici(TabellaTrigger(), t->idTape, punti);
}

// Writes the command's own fields only; triggers are saved separately by RegVideoTape. Devices of
// a linked station are left out. The blank stored for an empty line disappears again when
// InvioComando trims it.
void SaveComandoVideoTape(int pos, int n) {
    const RecordVideoTape* t = Tape(pos);
    const RecordComandoVideoTape* c = ComandoTape(pos, n);
    if (!t || !c || !IsTapeLocale(pos)) return;
    // An empty line is stored as one blank.
    const auto riga = [](const QString& s) {
        const QString r = s.trimmed();
        return r.isEmpty() ? QStringLiteral(" ") : r;
    };
    ScriviRigaPunto(FileProprio(), {AggiungiTipo}, QStringLiteral("VideoTapes"),
                    QStringLiteral("idTape=? AND NumVideoTape=?"), {t->idTape, n},
                    {{QStringLiteral("idTape"), t->idTape},
                     {QStringLiteral("NumVideoTape"), n},
                     {QStringLiteral("Abilitato"), c->Abilitato ? -1 : 0},
                     {QStringLiteral("Descrizione"), c->Descrizione},
                     {QStringLiteral("Comando"), riga(c->Comando)},
                     {QStringLiteral("Comando2"), riga(c->Comando2)},
                     {QStringLiteral("DisAuto"), c->DisAuto},
                     {QStringLiteral("Tipo"), c->Tipo}},
                    QStringLiteral("Error save VideoTape "));
}

// Saves the command and its triggers as two steps of one registration, then publishes the file, so
// that peers are offered the state after both writes.
void RegVideoTape(int pos, int n) {
    RegPunto({[&] { SaveComandoVideoTape(pos, n); },
              [&] {
                  const RecordVideoTape* t = Tape(pos);
                  const RecordComandoVideoTape* c = ComandoTape(pos, n);
                  if (t && c && IsTapeLocale(pos))
                      panels::SalvaAutomatici(TabellaTrigger(), t->idTape,
                                              {{{n}, c->Automatici, c->NumAutomatici}}, true);
              }},
             QStringLiteral("Error reg. VideoTape "));
    PubblicaFileStazione(NomeFile);
}

// The columns named here must stay in step with those LoadListaVideoTape reads.
void SaveCfgTape() {
    SalvaDispositiviPropri(
        FileProprio(), NomeFile, QStringLiteral("Tape"), QStringLiteral("Error Saving CfgTape "), NumTape,
        Tape, IsTapeLocale, [](const RecordVideoTape& t) {
            return ValoriRiga{{QStringLiteral("idTape"), t.idTape},  {QStringLiteral("Tipo"), t.Tipo},
                              {QStringLiteral("Porta"), t.Porta},    {QStringLiteral("Baude"), t.Baude},
                              {QStringLiteral("Parita"), t.Parita},  {QStringLiteral("DataBit"), t.DataBit},
                              {QStringLiteral("StopBit"), t.StopBit}};
        });
}

// The four texts are put in by a single arg call, so a percent sign inside one of the settings is
// not taken for another placeholder.
QString GetDescrVideoTape(int pos) {
    const RecordVideoTape* t = Tape(pos);
    if (!t) return {};
    return QStringLiteral("COM%1 %2,%3,%4 %5 ")
               .arg(t->Porta)
               .arg(t->Baude, t->Parita, t->DataBit, platform::CifreLeggibili(t->idTape, 3)) +
           (t->Tipo == 1 ? QStringLiteral(" Video Tape") : QString());
}

// Expects the own device list to be loaded already, and completes it with commands and triggers.
// Without LinkCmdPresente the count drops to 0, which makes every position invalid for Tape.
void AvvioVideoTape() {
    if (links::LinkCmdPresente) {
        for (int pos = 1; pos <= NumTape; ++pos) {
            LoadComandiVideoTape(links::WksLocale.IdWKS, pos);
            LoadAutomaticoVideoTape(pos);
        }
        if (NumTape > 0) {
            if (core::VistaPrincipale* v = core::vistaPrincipale())
                v->ImpostaVoceVisibile(QStringLiteral("VideoTapeMnu"), true);
            PubblicaFileStazione(NomeFile); // the devices this station announces to its peers
        }
    } else {
        NumTape = 0;
    }
    // Taken before any linked station's devices are added, so it counts only those present at
    // start-up.
    NumTapeLocali = NumTape;
}

// Replaces the linked devices in the list with those of the given station; their triggers are not
// loaded. The station's own number is refused, since its devices would be listed a second time.
void LoadVideoTapeRemoti(int idWks, int nodo, int foglia) {
    if (idWks == links::WksLocale.IdWKS) {
        core::LogErrore(
            0, QStringLiteral("LoadVideoTapeRemoti: a link names this station's own number, ignored"));
        return;
    }
    TieniTape([](const RecordVideoTape&) { return false; });
    // Must be computed after the reduction above, when NumTape no longer counts the dropped
    // entries. If nothing is loaded, the loop below has nothing to visit.
    const int primo = NumTape + 1;
    if (!SenzaCartellaCondivisa(idWks, nodo, foglia, NomeFile,
                                QStringLiteral("its tape devices are not listed here")))
        LoadListaVideoTape(idWks);
    for (int pos = primo; pos <= NumTape; ++pos) {
        // From here on the entry is remote for IsTapeLocale, and InviaComandoTape has the node and
        // item to send through.
        Tape(pos)->NodoLink = nodo;
        Tape(pos)->ItemLink = foglia;
        LoadComandiVideoTape(idWks, pos);
    }
    if (NumTape > 0)
        if (core::VistaPrincipale* v = core::vistaPrincipale())
            v->ImpostaVoceVisibile(QStringLiteral("VideoTapeMnu"), true);
    maps::RicollegaItemDispositivi();
}

void TogliVideoTapeRemoti(int idWks) {
    TieniTape([idWks](const RecordVideoTape& t) { return t.IdWks != idWks; });
    maps::RicollegaItemDispositivi();
}

// Builds a nine-character text: the letter at 0, the station at 1 (two places), the device at 3
// and the command at 6 (three places each). A number that does not fit its field gives a null
// string, which InviaComandoTape tests before sending.
QString ComponiMessaggioVideoTape(int idWks, int idTape, int n) {
    QString k = QStringLiteral("K");
    if (!platform::ScriviCampo(k, idWks, 2) || !platform::ScriviCampo(k, idTape, 3) ||
        !platform::ScriviCampo(k, n, 3))
        return {};
    return k;
}

// Takes apart the layout made by ComponiMessaggioVideoTape. The device is looked up by station and
// idTape, not by position, because positions differ between stations.
void RiceviMessaggioVideoTape(const QString& testo) {
    const auto idWks = platform::LeggiCampo(testo, 1, 2), idTape = platform::LeggiCampo(testo, 3, 3),
               n = platform::LeggiCampo(testo, 6, 3);
    if (testo.size() != 9 || !idWks || !idTape || !n) {
        Log(QStringLiteral("RiceviMessaggioVideoTape: a tape text out of its layout, ignored"));
        return;
    }
    for (int pos = 1; pos <= NumTape; ++pos) {
        const RecordVideoTape* t = Tape(pos);
        if (t->IdWks != *idWks || t->idTape != *idTape || !IsTapeLocale(pos)) continue;
        if (*n < 1 || *n > t->NumComandi) {
            Log(QStringLiteral("RiceviMessaggioVideoTape: device %1 has no command %2, ignored")
                    .arg(*idTape)
                    .arg(*n));
            return;
        }
        FrmVTCom::InvioComando(pos, *n);
        return;
    }
    Log(QStringLiteral(
            "RiceviMessaggioVideoTape: device %1 of station %2 is not one of this station's, ignored")
            .arg(*idTape)
            .arg(*idWks));
}

// For a local device, true means written or queued; for a linked one, that the link accepted the
// message. Neither says the device carried out the command.
bool InviaComandoTape(int pos, int n) {
    const RecordVideoTape* t = Tape(pos);
    if (!t || !ComandoTape(pos, n)) return false;
    if (IsTapeLocale(pos)) return FrmVTCom::InvioComando(pos, n);
    const QString k = ComponiMessaggioVideoTape(t->IdWks, t->idTape, n);
    return !k.isNull() && links::InviaMessaggioLink(t->NodoLink, t->ItemLink, k);
}

namespace {

// A command on its way to a device: the bytes of each output call still to write, in order.
struct InvioTape {
    // Port and settings are copied when the command is queued, so a later change of the device
    // list does not affect commands already waiting.
    int Porta = 0;
    QString Impostazioni;
    std::deque<QByteArray> Uscite;
};

// One port's commands, the first in flight on its open port. The device takes what it can at each
// turn of the writer's timer, so the station never waits for a device that stopped reading.
struct CodaPorta {
    std::deque<InvioTape> Invii;
    std::unique_ptr<platform::SerialPort> Comunicazione;
    qint64 UltimoProgresso = 0; // platform::Clock::Monotono of the last byte the device took
    bool Segnalata = false;     // its failure is logged; again only after a command went through
};

// Keyed by port number, so devices sharing a port also share one queue and their commands never
// interleave. Map elements do not move on insertion, which keeps references to a queue valid.
std::map<int, CodaPorta> CodeTape;
std::unique_ptr<platform::Timer> TimerTape;
constexpr int PeriodoTapeMs = 20;

// Logs the first failure and then stays quiet, so a disconnected device does not fill the log with
// one line per command.
void Fallito(int porta, CodaPorta& coda, int numero) {
    if (!coda.Segnalata) core::LogErrore(0, 25, numero, QStringLiteral(" COM %1").arg(porta));
    coda.Segnalata = true;
}

void ChiudiPorta(CodaPorta& coda) {
    if (coda.Comunicazione) coda.Comunicazione->SetPortOpen(false);
}

enum class Esito { InCorso, Inviato, Fallito };

// Writes what the device takes now of the port's first command.
Esito Scrivi(int porta, CodaPorta& coda) {
    // Needs a non-empty queue and an existing port object; callers ensure both.
    InvioTape& invio = coda.Invii.front();
    platform::SerialPort& p = *coda.Comunicazione;
    const qint64 adesso = platform::Clock::Monotono();
    // A closed port means this command is just starting. Each command ends by closing the port, so
    // the next one applies its own settings even when two devices share the port.
    if (!p.PortOpen()) {
        p.SetCommPort(invio.Porta);
        const bool impostata = p.SetSettings(invio.Impostazioni);
        if (!impostata || !p.SetPortOpen(true)) {
            // The error number is read before the port is closed, while it still describes this
            // failure.
            Fallito(porta, coda, p.LastErrorNumber());
            ChiudiPorta(coda);
            return Esito::Fallito;
        }
        coda.UltimoProgresso = adesso;
    }
    while (!invio.Uscite.empty()) {
        QByteArray& uscita = invio.Uscite.front();
        // The zero wait makes the call return at once with the number of bytes taken. If one byte
        // of "\r\n" is accepted, "\n" stays in the queue for the next turn.
        const qint64 n = p.Output(uscita, 0);
        if (n == uscita.size()) {
            invio.Uscite.pop_front();
            coda.UltimoProgresso = adesso;
            continue;
        }
        if (n > 0) {
            uscita.remove(0, n);
            coda.UltimoProgresso = adesso;
        }
        // A full device is given its time; anything else, or a device that took nothing for that
        // long, fails the command.
        if (p.LastErrorNumber() != platform::SerialPort::ErrTxFull ||
            adesso - coda.UltimoProgresso >= platform::SerialPort::AttesaOutputMs) {
            Fallito(porta, coda, p.LastErrorNumber());
            ChiudiPorta(coda);
            return Esito::Fallito;
        }
        // The port stays open and the remaining bytes stay queued, so the next turn resumes
        // exactly here.
        return Esito::InCorso;
    }
    // The device has taken every byte: closing now loses none.
    ChiudiPorta(coda);
    // A success re-arms the log, so the next failure on this port is reported again.
    coda.Segnalata = false;
    return Esito::Inviato;
}

// A port with nothing left to send holds no port object (none outlives the station's stop).
void Libera(CodaPorta& coda) {
    if (coda.Invii.empty()) coda.Comunicazione.reset();
}

// A failed command is dropped like a sent one, and the next is tried in the same turn, reopening
// the port. The loop ends when the queue is empty or the device cannot take more for now.
void ServiPorta(int porta, CodaPorta& coda) {
    while (!coda.Invii.empty() && Scrivi(porta, coda) != Esito::InCorso)
        coda.Invii.pop_front();
    Libera(coda);
}

// Creates the timer on first use and can be called again while it runs; ProseguiInvii switches it
// off once all queues are empty.
void AvviaTimerTape() {
    if (!TimerTape) {
        TimerTape = std::make_unique<platform::Timer>();
        TimerTape->SetHandler(&FrmVTCom::ProseguiInvii);
    }
    if (TimerTape->Interval() != PeriodoTapeMs) TimerTape->SetInterval(PeriodoTapeMs);
    TimerTape->SetEnabled(true);
}

} // namespace

// The first parameter is a position in the list, despite its name, and not the idTape stored in
// the record. False means an unknown command, an unsendable character or a port that failed at
// once; a failure after queueing reaches only the log.
bool FrmVTCom::InvioComando(int idTape, int numVideoTape) {
    const RecordVideoTape* t = Tape(idTape);
    const RecordComandoVideoTape* c = ComandoTape(idTape, numVideoTape);
    if (!t || !c) return false;
    const QString uno = c->Comando.trimmed(), due = c->Comando2.trimmed();
    // The device takes one byte per character: a character outside Latin-1 has no byte, and a
    // command sent without it (or with a NUL in its place) would be another command.
    for (const QString& riga : {uno, due})
        for (QChar ch : riga)
            if (ch.unicode() > 0xFF || ch.unicode() == 0) {
                core::LogErrore(0,
                                QStringLiteral("InvioComando: command %1 of tape device %2 has the character "
                                               "U+%3, which the device cannot take; not sent")
                                    .arg(numVideoTape)
                                    .arg(t->idTape)
                                    .arg(ch.unicode(), 4, 16, QLatin1Char('0')));
                return false;
            }
    InvioTape invio;
    invio.Porta = t->Porta;
    // Joined in the order speed, parity, data bits, stop bits, for example "9600,N,8,1".
    invio.Impostazioni = QStringList{t->Baude, t->Parita, t->DataBit, t->StopBit}.join(QLatin1Char(','));
    // One output call per character, the line ends as one each.
    for (QChar ch : uno)
        invio.Uscite.push_back(QByteArray(1, char(ch.toLatin1())));
    // An empty line sends nothing, not even its terminator. "PL" and "ST" make six calls: P, L, CR
    // LF, S, T, CR. With both lines empty the port is only opened and closed, and the result is
    // true.
    if (!uno.isEmpty()) invio.Uscite.push_back(QByteArrayLiteral("\r\n"));
    for (QChar ch : due)
        invio.Uscite.push_back(QByteArray(1, char(ch.toLatin1())));
    if (!due.isEmpty()) invio.Uscite.push_back(QByteArrayLiteral("\r"));

    CodaPorta& coda = CodeTape[t->Porta];
    if (!coda.Comunicazione) coda.Comunicazione = std::make_unique<platform::SerialPort>();
    // Must be read before the new command is added, since afterwards the queue is never empty.
    const bool inAttesa = !coda.Invii.empty();
    coda.Invii.push_back(std::move(invio));
    if (inAttesa) return true; // behind the command in flight on that port
    // An idle port is opened and written at once: a port that does not open is told to the caller.
    const Esito esito = Scrivi(t->Porta, coda);
    // A partly written command counts as accepted: it stays first in the queue and the timer
    // finishes it.
    if (esito == Esito::InCorso) {
        AvviaTimerTape();
    } else {
        coda.Invii.pop_front();
        Libera(coda);
    }
    return esito != Esito::Fallito;
}

// Gives every port one turn, so a slow device on one port does not hold back the others.
void FrmVTCom::ProseguiInvii() {
    for (auto& [porta, coda] : CodeTape)
        ServiPorta(porta, coda);
    if (InviiInCorso() == 0 && TimerTape) TimerTape->SetEnabled(false);
}

// Counts the command being written as well as those waiting behind it, which is why 0 is the
// condition for stopping the timer.
int FrmVTCom::InviiInCorso() {
    int n = 0;
    for (const auto& [porta, coda] : CodeTape)
        n += int(coda.Invii.size());
    return n;
}

// Commands still queued are discarded unsent. Ports are closed before their objects are destroyed
// with the map.
void ResetVideoTape() {
    ListaTape = {RecordVideoTape{}};
    for (auto& [porta, coda] : CodeTape)
        ChiudiPorta(coda);
    CodeTape.clear();
    TimerTape.reset();
}

} // namespace actuators

namespace actuators {

// Command 3 of device 2 gives "02-03 " plus its description, with the value 2 x 100 + 3 = 203. The
// two-digit padding makes the text order follow the numeric order up to 99.
QVector<RigaLista> RigheListaVideoTape() {
    QVector<RigaLista> righe;
    for (int pos = 1; pos <= NumTape; ++pos) {
        if (!IsTapeLocale(pos)) continue;
        const RecordVideoTape* t = Tape(pos);
        for (int n = 1; n <= t->NumComandi && n < t->Comandi.size(); ++n)
            righe.append({QStringLiteral("%1-%2 %3")
                              .arg(t->idTape, 2, 10, QLatin1Char('0'))
                              .arg(n, 2, 10, QLatin1Char('0'))
                              .arg(t->Comandi[n].Descrizione),
                          t->idTape * 100 + n});
    }
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

// Turns a stored idTape into a position usable with Tape; 0 means no such local device, as
// positions start at 1.
int PosizioneTapeLocale(int idTape) {
    for (int pos = 1; pos <= NumTape; ++pos)
        if (IsTapeLocale(pos) && Tape(pos)->idTape == idTape) return pos;
    return 0;
}

} // namespace actuators
