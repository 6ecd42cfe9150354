/*
 * The fixture starts each test from ResetTutto, sets the globals the window logic reads, and
 * installs its own members as the services and views that logic calls. A test then acts on a key
 * and reads the calls back from those members, or the queued text from Coda. Pannello adds a panel
 * and its on-line key together, and the returned key is what the other helpers take. The panel and
 * key lists are global and counted from 1, entry 0 being a filler, so list and counter must grow
 * together. Node numbers in Pannello depend on the order in which SetUp adds the lines.
 */
#pragma once
// Fixture of the manual command windows' logic: four line nodes (RVX, TVC, ZNT, VDS) with their
// command buffers, panels of every family with online keys on them, the operator's levels,
// password flags and selected entries, and every call the windows make elsewhere recorded.
#include "commands/ComandiManuali.h"
#include "commands/Esclusioni.h"
#include "commands/GlobaliComandi.h"
#include "core/BufferTesti.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/VistaOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/DialoghiScriptati.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "support/LogErrori.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace testcomandi {

class AmbienteComandiManuali : public ::testing::Test {
protected:
    // The shell's stack and main-window flag, and the password window, as the windows use them.
    struct Shell : operators::ServiziOperatori {
        QStringList Chiamate;
        // Holds just the last value set, while the calls below are kept in order in Chiamate.
        bool PrincipaleAttiva = true;
        void ImpostaFinestraPrincipaleAttiva(bool a) override { PrincipaleAttiva = a; }
        void PushFinestraAttiva(int c, int k) override {
            Chiamate << QStringLiteral("Push(%1,%2)").arg(c).arg(k);
        }
        void RiattivaFinestraSotto(int c) override { Chiamate << QStringLiteral("Sotto(%1)").arg(c); }
    };
    struct Password : operators::VistaOperatori {
        // Counts the requests for the password window; nothing is shown, so the test carries on at
        // once.
        int Mostrata = 0;
        bool MostraLogin() override { return true; }
        void ChiudiLogin() override {}
        bool MostraPassword() override {
            ++Mostrata;
            return true;
        }
        void ChiudiPassword() override {}
        void Beep() override {}
    };
    // The windows the logic opens and the catalogue executor.
    struct Finestre : commands::VistaComandi, commands::ServiziComandiManuali {
        // One list serves both interfaces, so a test can check the order between a window opened
        // and a command executed. Flags are written as numbers: MostraEsclusione(true) leaves
        // "Esclusione(1)".
        QStringList Chiamate;
        void MostraEsclusione(bool i) override { Chiamate << QStringLiteral("Esclusione(%1)").arg(i); }
        void MostraPEsclusione(bool i) override { Chiamate << QStringLiteral("PEsclusione(%1)").arg(i); }
        void MostraRelecomandi(int t) override { Chiamate << QStringLiteral("Relecomandi(%1)").arg(t); }
        void NascondiComandi() override { Chiamate << "Nascondi"; }
        void AggiornaComandi() override { Chiamate << "Aggiorna"; }
        void EseguiComandoPeriferica(int c, int k) override {
            Chiamate << QStringLiteral("Esegui(%1,%2)").arg(c).arg(k);
        }
    };
    struct Dialoghi : platform::DialoghiScriptati {
        int Beep_ = 0;
        void Beep() override { ++Beep_; }
    };
    // The reception window's rows that the inclusion of a Ruvex zone asks about.
    struct Righe : panelcomm::ServiziSmistamento {
        // Empty unless the test fills it; the logic receives a copy, so rows must be set before
        // the call under test.
        QVector<panelcomm::RigaRicezione> Lista;
        QVector<panelcomm::RigaRicezione> RigheRicezione() override { return Lista; }
    };

    void SetUp() override {
        testsupport::ResetTutto();
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // The order fixes the node numbers: RVX is 1, TVC 2, ZNT 3 and VDS 4, as the family choice
        // in Pannello expects.
        for (const char* tipo : {"RVX", "TVC", "ZNT", "VDS"})
            links::AddNodoLinks(QString::fromLatin1(tipo));
        links::InitStatoLinks();
        events::MaxCodEvento = 125;
        // Codes run from 0 to 125, hence 126 entries; StatoEvento in Pannello has the same size
        // and must change with it.
        events::CodiciEvento.resize(126);
        events::CodiciEvento[commands::EventoZonaEsclusa].EventodiZona = true;
        // Op spells this code out in "10042", the mark "1" followed by "0042", so the two must be
        // changed together.
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0042");
        operators::OperatoreCorrente.Livello.fill(1);
        // Zero in each category means no password is asked; a test that wants the password window
        // sets its category to a nonzero value.
        operators::OperatoreCorrente.SoloConPassword.fill(0);
        operators::ImpostaServiziOperatori(&shell);
        operators::ImpostaVistaOperatori(&password);
        // The same object is registered twice, once for each interface it implements.
        commands::ImpostaVistaComandi(&finestre);
        commands::ImpostaServiziComandiManuali(&finestre);
        platform::ImpostaDialoghi(&dialoghi);
        panelcomm::ImpostaServiziSmistamento(&righe);
    }
    void TearDown() override {
        // This runs while the members still exist, so the global pointer to dialoghi is dropped
        // before the object is destroyed.
        platform::ImpostaDialoghi(nullptr);
        testsupport::ResetTutto();
    }

    // A panel of this station of `tipo` with sensors 1..n (type 0, sector 1) and its key on the
    // line of its family; returns the key.
    int Pannello(int tipo, int codice = 5, int settore = 1, int sensori = 0) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = tipo;
        p.descrizione = QStringLiteral("Panel %1").arg(codice);
        panels::DimensionaPeriferica(p);
        // Resized after DimensionaPeriferica so that the requested count decides. With sensori = 3
        // there are four entries, and 1 to 3 are filled in.
        p.Sensori.resize(sensori + 1);
        for (int n = 1; n <= sensori; ++n) {
            p.Sensori[n].NTipo = 0;
            // The zones belong to the same sector as the key made below, whatever settore is
            // passed.
            p.Sensori[n].Settore = settore;
            p.Sensori[n].Descrizione = QStringLiteral("Zone %1").arg(n);
        }
        p.NumSensori = sensori;
        // The filler at 0 makes the first panel land at index 1, equal to the counter after its
        // increment.
        if (panels::ListaPeriferiche.isEmpty()) panels::ListaPeriferiche.resize(1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        // The list takes a copy, so the record must be complete by now; later changes go through
        // PerKey.
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        panelcomm::RecordCentraleOnLine k;
        // A type in none of the three named families falls to node 1, the RVX line.
        k.NodoLink = panels::IsTarvesco(tipo)    ? 2
                     : panels::IsZentar(tipo)    ? 3
                     : panels::IsVendrasol(tipo) ? 4
                                                 : 1;
        k.TipoLinea = links::NodiLinks[k.NodoLink].Tipo;
        // The link from key to panel is this list index, not the panel code. The panel's own
        // KeySettore is not written here.
        k.IdxPeriferica = idx;
        k.ServId = 1;
        k.CodPeriferica = codice;
        k.NumSettore = settore;
        k.Descrizione = p.descrizione;
        k.StatoEvento = QVector<bool>(126, false);
        if (panelcomm::ListaCentraliOnLine.isEmpty()) panelcomm::ListaCentraliOnLine.resize(1);
        panelcomm::ListaCentraliOnLine.append(k);
        return ++panelcomm::NumCentraliOnLine;
    }
    // The reference points into the list, and adding a panel can move the records, so fetch it
    // again after another Pannello call.
    static panels::RecordPeriferica& PerKey(int key) {
        return panels::ListaPeriferiche[panelcomm::ListaCentraliOnLine[key].IdxPeriferica];
    }
    // Only switches events on; codes already active stay so, and each code must lie within 0 to
    // 125.
    static void Attiva(int key, std::initializer_list<int> codici) {
        for (int c : codici)
            panelcomm::ListaCentraliOnLine[key].StatoEvento[c] = true;
    }
    // What the key's line holds, oldest first, taken off the buffer.
    static QStringList Coda(int key) {
        // The buffer belongs to the line, so commands for other panels on the same node come out
        // too. Reading empties it: a second call straight after returns an empty list.
        core::BufferTesti& b = links::StatoLinks[panelcomm::ListaCentraliOnLine[key].NodoLink].CodaComandi;
        QStringList t;
        while (b.Conta > 0)
            t << core::LeggiBufferTesti(b);
        return t;
    }
    // Pads to three digits, so key 7 becomes "007".
    static QString K(int key) { return QStringLiteral("%1").arg(key, 3, 10, QChar('0')); }
    // Pads the origin to four digits: an origin of 1 gives "0001", and Op then yields "100420001".
    static QString O(int key) {
        return QStringLiteral("%1").arg(links::GetOrigineComando(key), 4, 10, QChar('0'));
    }
    // The tail of a string with the operator mark: "1", the operator, the origin.
    static QString Op(int key) { return "10042" + O(key); }
    QStringList Log() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }

    testsupport::TempDir dir;
    Shell shell;
    Password password;
    Finestre finestre;
    Dialoghi dialoghi;
    Righe righe;
};

} // namespace testcomandi
