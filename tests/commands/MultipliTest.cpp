// The multiple-panel command window: which panels each command lists, the passwords asked one
// operator after another before anything is sent, the codes per family and the pending-command
// counters.
#include "commands/Multipli.h"

#include "commands/GlobaliComandi.h"
#include "core/BufferTesti.h"
#include "events/CodeComandi.h"
#include "events/GlobaliEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/DirittiOperatore.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/VistaOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "support/ResetTotale.h"

#include <gtest/gtest.h>

namespace {

using namespace commands;

struct VistaPassword : operators::VistaOperatori {
    QStringList Chieste; // the link of every ask: "local" or "node/connection"
    bool MostraLogin() override { return false; }
    void ChiudiLogin() override {}
    bool MostraPassword() override {
        Chieste
            << (operators::NodoPassword == -1
                    ? QStringLiteral("local")
                    : QStringLiteral("%1/%2").arg(operators::NodoPassword).arg(operators::FogliaPassword));
        operators::CaricaFPassword();
        return true;
    }
    void ChiudiPassword() override {}
    void Beep() override {}
};

// The shell's answers to the password window, as the station installs them.
struct Servizi : operators::ServiziOperatori {
    void AttivaComandiMultipli() override { commands::AttivaComandiMultipli(); }
    void TerminaMultipli() override { commands::TerminaMultipli(); }
};

struct Vista : VistaMultipli {
    int Nascosta = 0;
    void Nascondi() override { ++Nascosta; }
};

class Multipli : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        operators::IterazioniHash = 1;
        platform::ImpostaDialoghi(&dialoghi);
        operators::ImpostaVistaOperatori(&password);
        operators::ImpostaServiziOperatori(&servizi);
        // the reception window's status icons 5 (panels at rest) and 8 (armed)
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        events::MaxCodEvento = 125;
        for (int c = 1; c <= 125; ++c) {
            events::CodiciEvento[c].CodEvento = c;
            events::CodiciEvento[c].IconaRicezione = c == 1 ? 5 : c == 115 ? 8 : -1;
        }
        ImpostaVistaMultipli(&vista);
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0012");
        operators::OperatoreCorrente.Livello.fill(1);
        operators::OperatoreCorrente.HashPassword = operators::HashPassword("locale");
        // Node 1 this station's line, node 2 MON with the connections of two servers.
        links::AddNodoLinks("RVX");
        for (int s : {5, 6}) {
            links::RecordConnessione c;
            links::InitConnessione(c, links::ConnMonitor);
            c.ServId = s;
            c.Connessione = 2; // remote
            c.Operatore.CodOperatore = QStringLiteral("00%1").arg(s * 10);
            c.Operatore.Livello.fill(1);
            c.Operatore.HashPassword = operators::HashPassword(QStringLiteral("server%1").arg(s));
            links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
        }
        const int mon = links::AddNodoLinks("MON");
        links::AddFoglia(mon);
        links::AddFoglia(mon);
        links::InitStatoLinks();
    }
    void TearDown() override { testsupport::ResetTutto(); }

    static links::RecordConnessione& Server(int foglia) { return links::Links.Monitor[foglia]; }
    static int Key(int tipo, int nodo, int foglia, int codice = 1) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, panels::NumPeriferiche + 1, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        const int idx = ++panels::NumPeriferiche;
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = nodo;
        c.SlotLink = foglia;
        c.IdxPeriferica = idx;
        c.ServId = 1;
        c.CodPeriferica = panels::ListaPeriferiche[idx].CodPeriferica;
        c.Descrizione = QStringLiteral("Centrale %1").arg(idx);
        c.StatoEvento = QVector<bool>(126, false);
        c.StatoEvento[codice] = true;
        panelcomm::ListaCentraliOnLine.append(c);
        return ++panelcomm::NumCentraliOnLine;
    }
    static int& Contatore(int key, int comando) {
        return panelcomm::ListaCentraliOnLine[key].*panelcomm::ContatoreDelComando(comando)->Contatore;
    }
    static QStringList Coda(int nodo) {
        core::BufferTesti b = links::StatoLinks[nodo].CodaComandi;
        QStringList out;
        while (b.Conta > 0) {
            const auto c = events::LeggiStringaComando(core::LeggiBufferTesti(b));
            out << (c ? QStringLiteral("%1%2 %3").arg(c->Lettera).arg(c->Comando).arg(c->Key) : "?");
        }
        return out;
    }
    // The password window's Enter with `testo`: true when the window stays for the next ask.
    static bool Conferma(const QString& testo) {
        bool resta = false;
        EXPECT_TRUE(operators::ConfermaFPassword(testo, resta)) << testo.toStdString();
        return resta;
    }

    platform::DialoghiScriptati dialoghi;
    Servizi servizi;
    VistaPassword password;
    Vista vista;
};

// Two selected panels on the links of two servers whose operators both ask for the password, and
// one of this station whose operator does too: the local operator is asked first, then each
// link's in link order, and only after the last right password are the commands queued.
TEST_F(Multipli, PasswordsAreAskedInOrderBeforeAnythingIsSent) {
    operators::OperatoreCorrente.SoloConPassword[2] = -1;
    Server(1).Operatore.SoloConPassword[2] = -1;
    Server(2).Operatore.SoloConPassword[2] = -1;
    const int locale = Key(0, 1, 1), nord = Key(0, 2, 1), sud = Key(0, 2, 2);
    CaricaMultipli();
    EXPECT_EQ(ScegliComandoMultipli(1), (QVector<int>{locale, nord, sud}));
    EXPECT_TRUE(InviaMultipli({sud, nord, locale}));
    EXPECT_EQ(operators::AzioneComando, 11);
    EXPECT_EQ(password.Chieste, QStringList{"local"});
    EXPECT_TRUE(Conferma("LOCALE")) << "the window stays for the next operator";
    EXPECT_EQ(password.Chieste, (QStringList{"local", "2/1"}));
    EXPECT_TRUE(Coda(1).isEmpty() && Coda(2).isEmpty());
    EXPECT_TRUE(Conferma("server5"));
    EXPECT_EQ(password.Chieste, (QStringList{"local", "2/1", "2/2"}));
    EXPECT_TRUE(Coda(1).isEmpty() && Coda(2).isEmpty());
    EXPECT_FALSE(Conferma("server6")) << "the last one closes the window";
    EXPECT_EQ(Coda(1), QStringList{QStringLiteral("C2 %1").arg(locale)});
    EXPECT_EQ(Coda(2), (QStringList{QStringLiteral("C2 %1").arg(sud), QStringLiteral("C2 %1").arg(nord)}));
    EXPECT_FALSE(MultipliAperta);
    EXPECT_EQ(vista.Nascosta, 1);
}

// Marks do not outlive their run: neither one a cancelled run left on the link asked first, nor
// one on a link of this site (not remote) that is not asked in this run.
TEST_F(Multipli, MarksOfEarlierRunsAreNotAskedAgain) {
    Server(1).Operatore.SoloConPassword[2] = -1;
    Server(2).Operatore.SoloConPassword[2] = -1;
    const int nord = Key(0, 2, 1), sud = Key(0, 2, 2);
    CaricaMultipli();
    ScegliComandoMultipli(2);
    InviaMultipli({nord, sud});
    EXPECT_EQ(password.Chieste, QStringList{"2/1"});
    operators::AnnullaFPassword(); // the window's cancel ends the run
    EXPECT_FALSE(MultipliAperta);
    EXPECT_TRUE(Coda(2).isEmpty());

    Server(1).Operatore.SoloConPassword[2] = 0;
    Server(2).Operatore.SoloConPassword[2] = 0;
    Server(1).Connessione = 1;
    links::SetLivelloOperatoreLink(2, 1, -1);
    password.Chieste.clear();
    CaricaMultipli();
    ScegliComandoMultipli(2);
    InviaMultipli({sud});
    EXPECT_TRUE(password.Chieste.isEmpty());
    EXPECT_EQ(Coda(2), QStringList{QStringLiteral("C3 %1").arg(sud)});
}

// The listed panels: the state the command needs, never a Tarvesco panel, only those the
// operator of the panel's link may command; the buttons left enabled.
TEST_F(Multipli, ListsThePanelsInTheNeededStateThatMayBeCommanded) {
    const int riposo = Key(0, 1, 1, 1), inserita = Key(0, 1, 1, 115), tarvesco = Key(3, 1, 1, 1),
              zentar = Key(9, 1, 1, 115), remota = Key(0, 2, 1, 1);
    (void)tarvesco;
    CaricaMultipli();
    EXPECT_EQ(ScegliComandoMultipli(0), (QVector<int>{inserita, zentar}));
    EXPECT_EQ(ComandoMultipli, 1);
    EXPECT_TRUE(PulsantiMultipli.Invia && PulsantiMultipli.Annulla);
    for (int i = 1; i < NumPulsantiMultipli; ++i)
        EXPECT_FALSE(PulsantiMultipli.Comando[size_t(i)]) << i;
    Server(1).Operatore.Livello[2] = 0;
    EXPECT_EQ(ScegliComandoMultipli(6), (QVector<int>{riposo}));
    EXPECT_EQ(ComandoMultipli, 7);
    Server(1).Operatore.Livello[2] = 2; // selected panels only, and this one is not
    EXPECT_EQ(ScegliComandoMultipli(3), (QVector<int>{riposo}));
    Server(1).Operatore.Alcune = {
        operators::RecordAlcune{1, panels::ListaPeriferiche[5].CodPeriferica, 0, {}}};
    Server(1).Operatore.Alcune[0].Flag[2] = true;
    EXPECT_EQ(ScegliComandoMultipli(3), (QVector<int>{riposo, remota}));

    ResetComandoMultipli();
    EXPECT_EQ(ComandoMultipli, -1);
    EXPECT_FALSE(PulsantiMultipli.Invia || PulsantiMultipli.Annulla);
    EXPECT_EQ(PulsantiMultipli.Comando, (std::array<bool, 7>{true, true, true, true, false, false, true}));
    operators::OperatoreCorrente.Livello[1] = 0;
    ResetComandoMultipli();
    EXPECT_TRUE(PulsantiMultipli.Comando[0]) << "an operator of a link may still disarm";
    Server(1).Operatore.Livello[1] = 0;
    Server(2).Operatore.Livello[1] = 0;
    ResetComandoMultipli();
    EXPECT_EQ(PulsantiMultipli.Comando, (std::array<bool, 7>{false, true, true, true, false, false, true}));
    for (int key = 1; key <= panelcomm::NumCentraliOnLine; ++key)
        panelcomm::ListaCentraliOnLine[key].StatoEvento[1] = false;
    ResetComandoMultipli();
    EXPECT_EQ(PulsantiMultipli.Comando, (std::array<bool, 7>{}))
        << "no panel at rest: the arming buttons go too";
}

// Zentar panels take their own codes and nothing for commands 4 and 7, but every command leaves
// the panel's counter of that command at 5 and the other four at 0.
TEST_F(Multipli, CodesPerFamilyAndPendingCounters) {
    const int ruvex = Key(0, 1, 1), zentar = Key(9, 1, 1);
    struct Caso {
        int pulsante;
        QStringList coda;
    };
    const Caso casi[] = {
        {0, {QStringLiteral("C1 %1").arg(ruvex), QStringLiteral("G3 %1").arg(zentar)}},
        {1, {QStringLiteral("C2 %1").arg(ruvex), QStringLiteral("G1 %1").arg(zentar)}},
        {2, {QStringLiteral("C3 %1").arg(ruvex), QStringLiteral("G2 %1").arg(zentar)}},
        {3, {QStringLiteral("C4 %1").arg(ruvex)}},
        {6, {QStringLiteral("C7 %1").arg(ruvex)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pulsante);
        for (int key : {ruvex, zentar})
            for (int k : {1, 2, 3, 4, 7})
                Contatore(key, k) = 2;
        CaricaMultipli();
        ScegliComandoMultipli(c.pulsante); // lists nothing (the state), the selection is the operator's
        EXPECT_TRUE(InviaMultipli({ruvex, zentar}));
        EXPECT_EQ(Coda(1), c.coda);
        core::InitBufferTesti(links::StatoLinks[1].CodaComandi, 500);
        const int comando = ComandoDelPulsante(c.pulsante);
        for (int key : {ruvex, zentar})
            for (int k : {1, 2, 3, 4, 7})
                EXPECT_EQ(Contatore(key, k), k == comando ? 5 : 0) << key << " " << k;
    }
}

// Send with nothing selected only beeps.
TEST_F(Multipli, SendWithoutSelectionBeeps) {
    Key(0, 1, 1);
    CaricaMultipli();
    ScegliComandoMultipli(1);
    EXPECT_FALSE(InviaMultipli({}));
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    EXPECT_TRUE(Coda(1).isEmpty());
    EXPECT_TRUE(MultipliAperta);
    EXPECT_TRUE(password.Chieste.isEmpty());
}

} // namespace
