/*
 * Brings the global tables of links, panels and keys to a known state, fills them step by step,
 * and records as short texts what the code under test asks of its services. Linea makes the node,
 * Pannello then hangs panels and keys on it, and Interroga comes last because it builds the poll
 * list from those keys; it has to run again once keys change. TickFinche drives the node until a
 * condition on the records holds. The tables are process-wide, so each test resets them on entry
 * and exit.
 */
#pragma once
// Fixture of the RVX line tests: one RVX line node over a serial line of 31 slots, panels with
// online keys on it, the error log in a file, and the services of other subsystems recorded
// (raised and restored events keep the key's state as the event core would).
#include "app/FrmComm.h"
#include "archive/GlobaliArchivio.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panelcomm/StatoCentrale.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <initializer_list>

namespace testrvx {

struct ServiziRegistrati : panelcomm::ServiziRvx {
    QStringList Chiamate; // "A key code zone" raise, "R key code zone" restore, ...
    QVector<panelcomm::RigaRicezione> Righe;
    bool InvioRiesce = true;

    // Writes the flag only for a valid key and a code inside its StatoEvento. Code 0 and codes
    // past the end change nothing, but the caller has already recorded the call.
    static void Stato(int key, int codice, bool valore) {
        if (!panelcomm::IsKeyValida(key)) return;
        QVector<bool>& s = panelcomm::ListaCentraliOnLine[key].StatoEvento;
        if (codice >= 1 && codice < s.size()) s[codice] = valore;
    }
    // Sets the general flag of the code and, for codes 27, 28 and 24, a flag per zone as well.
    // Code 27 with zone 143 sets StatoEvento[27] and StatoEvento27[3]; code 24 with zone 2 sets
    // StatoEvento[24] and StatoEvento24[2].
    void EventoAllarme(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("A %1 %2 %3").arg(key).arg(codice).arg(zona);
        Stato(key, codice, true);
        panelcomm::RecordCentraleOnLine& k = panelcomm::ListaCentraliOnLine[key];
        if ((codice == 27 || codice == 28) && zona > 140 && zona <= 145)
            (codice == 27 ? k.StatoEvento27 : k.StatoEvento28)[zona - 140] = true;
        if (codice == 24 && zona >= 1 && zona <= 5) k.StatoEvento24[zona] = true;
    }
    // Clears either the zone flag or the general flag, not both. Restoring code 27 on zone 143
    // clears StatoEvento27[3] and leaves StatoEvento[27] set; a restore with zone 0 goes to the
    // last branch and clears StatoEvento[27].
    void EventoRipristino(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("R %1 %2 %3").arg(key).arg(codice).arg(zona);
        panelcomm::RecordCentraleOnLine& k = panelcomm::ListaCentraliOnLine[key];
        if ((codice == 27 || codice == 28) && zona > 140 && zona <= 145)
            (codice == 27 ? k.StatoEvento27 : k.StatoEvento28)[zona - 140] = false;
        else if (codice == 24 && zona >= 1 && zona <= 5)
            k.StatoEvento24[zona] = false;
        else
            Stato(key, codice, false);
    }
    void AttivaEventoPeriferica(const QString&, int key, int codice) override {
        Chiamate << QStringLiteral("P %1 %2").arg(key).arg(codice);
        Stato(key, codice, true);
    }
    QVector<panelcomm::RigaRicezione> RigheRicezione() override { return Righe; }
    void AccodaAggiornamentoZona(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("U %1 %2 %3").arg(key).arg(codice).arg(zona);
    }
    void InviaComando35(int key) override { Chiamate << QStringLiteral("C35 %1").arg(key); }
    void NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                            int origine) override {
        Chiamate << QStringLiteral("Q %1 %2 %3 %4 %5 %6")
                        .arg(key)
                        .arg(comando)
                        .arg(numero)
                        .arg(registra ? 1 : 0)
                        .arg(operatore)
                        .arg(origine);
    }
    void RegComandoInviato(int key, int comando, int numero, const QString& operatore, int origine) override {
        Chiamate << QStringLiteral("G %1 %2 %3 %4 %5")
                        .arg(key)
                        .arg(comando)
                        .arg(numero)
                        .arg(operatore)
                        .arg(origine);
    }
    // The call is recorded whatever InvioRiesce says, so a test can set it to false and still see
    // the attempt. The text is joined after the arg calls, so a percent sign in it stays as
    // written.
    bool InviaMessaggioLink(int nodo, int item, const QString& testo) override {
        Chiamate << QStringLiteral("T %1 %2 ").arg(nodo).arg(item) + testo;
        return InvioRiesce;
    }
    void MostraAvviso(const QString& riga1, const QString& riga2) override {
        Chiamate << QStringLiteral("M ") + riga1 + QLatin1Char('|') + riga2;
    }
    void UpdateShow() override {}
    void UpdateImgRicevitore(int nodo) override { Chiamate << QStringLiteral("I %1").arg(nodo); }
    void RiattivaTimerLinea(int nodo) override { Chiamate << QStringLiteral("L %1").arg(nodo); }
    QString OraData() override { return QStringLiteral("12:00:0001012026"); }

    // The calls of one kind ("A", "R" ...), in order.
    QStringList Di(const QString& tipo) const {
        // Compares the whole first word, so asking for "C" does not bring back "C35" calls. The
        // texts are returned complete, kind included.
        QStringList r;
        for (const QString& c : Chiamate)
            if (c.section(QLatin1Char(' '), 0, 0) == tipo) r << c;
        return r;
    }
};

// Accepts each call and does nothing, so a test that checks calls looks at ServiziRegistrati
// alone.
struct CentraliMute : panelcomm::ServiziCentrali {
    void AccodaRipristinoPeriferica(int) override {}
    void AddPerifericaSeIcona(int, int) override {}
    void ScriviRigaCentrale(int, int, int, int) override {}
    void AggiornaViste() override {}
    void CollegaViste() override {}
    void AggiornaNodo(int) override {}
    void TrasmettiListeCentrali() override {}
};

// Bytes as a frame text (one character per byte).
inline QString F(std::initializer_list<int> bytes) {
    // Characters are appended one by one by their number, so a 0 in the middle does not end the
    // text and 200 stays character 200.
    QString t;
    for (int b : bytes)
        t += QChar(static_cast<ushort>(b));
    return t;
}
inline QByteArray B(std::initializer_list<int> bytes) {
    QByteArray t;
    for (int b : bytes)
        t += static_cast<char>(b);
    return t;
}
// The inverse of F: Codici(F({2, 200})) gives {2, 200}, which a failed comparison prints as
// numbers.
inline QVector<int> Codici(const QString& t) {
    QVector<int> v;
    for (QChar c : t)
        v << c.unicode();
    return v;
}

class AmbienteRvx : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        panelcomm::ImpostaServiziRvx(&servizi);
        panelcomm::ImpostaServiziCentrali(&centrali);
    }
    void TearDown() override {
        // The services are members of the fixture and die with it, so the global pointers are
        // cleared here before they would dangle. The log file lies in the fixture's temporary
        // directory and is let go for the same reason.
        panelcomm::ImpostaServiziRvx(nullptr);
        panelcomm::ImpostaServiziCentrali(nullptr);
        Azzera();
        platform::ErrorLog::SetFile(QString());
    }
    static void Azzera() {
        testsupport::ResetTutto();
        events::MaxCodEvento = 125;
    }
    // The node's line in hex-text framing ('{' ... '}').
    static void Esadecimale(int nodo) { panelcomm::ImpostaFramingLinea(nodo, panelcomm::FramingHex); }

    // An RVX line of 31 slots on port `porta`, its node started and its buffers made.
    static int Linea(int porta = 1) {
        links::RecordSeriale l;
        links::InitSeriale(l);
        l.Tipo = QStringLiteral("RVX");
        l.IdSeriale = links::Links.NumSeriali + 1;
        l.Porta = porta;
        l.Baude = QStringLiteral("9600");
        for (int i = 1; i <= links::NumSlotRvx; ++i) {
            links::RecordPerifericaSeriale s;
            links::InitPerifericaSeriale(s, l.IdSeriale, i);
            links::AggiungiVoce(l.Slot, l.NumSlot, s);
        }
        // The returned list index goes into the node's Id; Pannello and Interroga use it to find
        // the line, so it must not be swapped for IdSeriale.
        const int indice = links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
        links::RecordNodoLinks n;
        n.Tipo = links::TipoLink::RVX;
        n.Id = indice;
        // Entry 0 is filler and anything past the count is dropped, so the append lands exactly on
        // the next number: with no nodes the list is brought to one entry, the new node is entry 1
        // and 1 is returned.
        links::NodiLinks.resize(links::NumNodiLinks + 1);
        links::NodiLinks.append(n);
        const int nodo = ++links::NumNodiLinks;
        links::InitStatoLinks();
        for (int i = 1; i <= links::NumNodiLinks; ++i) {
            links::StatoLinks[i].Avviato = true;
            links::StatoLinks[i].AttivitaLinea = true;
        }
        app::FrmComm::Istanza().CreaTimerNodi(links::NumNodiLinks);
        return nodo;
    }

    // A panel of code `codice` in slot `slot` of the node's line with the given sectors enabled
    // and keyed (sector 0 alone for a type without sectors); returns its list index.
    static int Pannello(int nodo, int slot, int tipo, std::initializer_list<int> settori = {},
                        const QString& codiceUso = QStringLiteral("1234"), int codice = 0) {
        panels::RecordPeriferica p;
        if (codice == 0) codice = 100 + slot;
        panels::clearperiferica(1, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        for (int k = 0; k <= panels::MaxSettori; ++k) {
            p.Settori[k].Attivo = false;
            p.Settori[k].CodiceUso = codiceUso;
        }
        QList<int> chiavi = settori;
        // A type without sectors ignores the list given; a type with sectors and an empty list
        // gets a panel in the slot with no key.
        if (!panels::HaSettori(tipo)) chiavi = {0};
        for (int k : chiavi)
            p.Settori[k].Attivo = true;
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        links::RecordPerifericaSeriale& s = links::Links.Seriali[links::NodiLinks[nodo].Id].Slot[slot];
        s.CodPeriferica = codice;
        s.IdxPeriferica = idx;
        // Keys come last, once the panel is in the list and its slot points to it, since NewKey is
        // given only their indexes.
        for (int k : chiavi)
            panelcomm::NewKey(idx, nodo, slot, links::NodiLinks[nodo].Id, k, false);
        return idx;
    }
    static int Key(int idx, int settore) { return panels::ListaPeriferiche[idx].KeySettore[settore]; }
    static panelcomm::RecordCentraleOnLine& K(int key) { return panelcomm::ListaCentraliOnLine[key]; }
    static links::RecordStatoLink& S(int nodo) { return links::StatoLinks[nodo]; }

    // The poll list of the line as the link runtime makes it: the first keyed sector of each slot.
    static void Interroga(int nodo) {
        links::RecordStatoLink& s = S(nodo);
        // Entry 0 is filler, so the polled panels are entries 1 to NumPolling.
        s.ListaPolling = QVector<links::RecordPolling>(1);
        s.NumPolling = 0;
        const links::RecordSeriale& l = links::Links.Seriali[links::NodiLinks[nodo].Id];
        for (int j = 1; j <= l.NumSlot; ++j) {
            const int idx = l.Slot[j].IdxPeriferica;
            if (idx < 1) continue;
            // Stops at the first sector with a key, so a slot is polled once however many sectors
            // it has: with keys on sectors 2 and 4 the one entry carries Settore 2. A panel
            // without keys is not polled.
            for (int k = 0; k <= panels::MaxSettori; ++k) {
                const int key = panels::ListaPeriferiche[idx].KeySettore[k];
                if (key <= 0) continue;
                links::RecordPolling p;
                p.Settore = k;
                p.IdScheda = l.Slot[j].IdScheda;
                p.CodiceAccesso = QString::fromLatin1(panelcomm::GetCodiceAccessoCentrale(key));
                s.ListaPolling << p;
                ++s.NumPolling;
                break;
            }
        }
        s.ConPeriferiche = s.NumPolling > 0;
        core::InitBufferTesti(s.CodaPolling, s.NumPolling + 1);
    }

    // The texts of the node's line buffer, oldest first, left in place.
    static QStringList Buffer(int nodo) {
        const core::BufferTesti& b = S(nodo).BufferLinea;
        QStringList r;
        // The buffer is circular and Testa counts from 1: with Testa 4, Conta 3 and Dimensione 5
        // the indexes read are 3, 4 and 0. An empty buffer skips the loop, so the remainder is not
        // computed on a size of 0.
        for (int i = 0; i < b.Conta; ++i)
            r << b.Testi[(b.Testa - 1 + i) % b.Dimensione];
        return r;
    }
    static QStringList CodaFrame(int nodo) {
        const core::BufferTesti& b = S(nodo).CodaFrame;
        QStringList r;
        for (int i = 0; i < b.Conta; ++i)
            r << b.Testi[(b.Testa - 1 + i) % b.Dimensione];
        return r;
    }

    QString Log() const {
        QFile f(dir.File("corvel.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    ServiziRegistrati servizi;
    CentraliMute centrali;
};

// Runs the node's poll tick every `periodoMs` until `fatto` holds, for at most `attesaMs`.
template <class F> bool TickFinche(int nodo, F fatto, int attesaMs, int periodoMs = 10) {
    const QDeadlineTimer fine(attesaMs);
    // Each round ticks first and then checks, so the condition can see the effect of the tick just
    // made. With attesaMs 0 the deadline has already passed and no tick is made.
    while (!fine.hasExpired()) {
        app::FrmComm::Istanza().TickLinea(nodo);
        if (fatto()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, periodoMs);
        QThread::msleep(periodoMs);
    }
    return false;
}

// Sends one instruction to the panel simulator: true once it answers "OK", false on "ERR" or
// after `attesaMs`. What it wrote is left in `uscita` when given.
inline bool IstruzioneSimulatore(QProcess& simulatore, const char* testo, int attesaMs,
                                 QString* uscita = nullptr) {
    QString letto;
    simulatore.write(QByteArray(testo) + '\n');
    const QDeadlineTimer fine(attesaMs);
    bool ok = false;
    while (!fine.hasExpired()) {
        // Waits on the process directly, so no event loop is needed, and in steps of 50 ms so that
        // the deadline is checked between them.
        simulatore.waitForReadyRead(50);
        letto += QString::fromUtf8(simulatore.readAllStandardOutput());
        // ERR counts anywhere in the text and is looked for first; OK has to be a whole line, so
        // the word inside a longer line does not end the wait.
        if (letto.contains(QStringLiteral("ERR"))) break;
        if (letto.split('\n').contains(QStringLiteral("OK"))) {
            ok = true;
            break;
        }
    }
    if (uscita) *uscita = letto;
    return ok;
}

} // namespace testrvx
