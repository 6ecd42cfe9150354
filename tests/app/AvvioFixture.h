/*
 * Gives start-up tests a fixture in which the program logic talks to recorders instead of real
 * subsystems, window and dialogs. Before a test body runs, the fixture resets the globals,
 * prepares a temporary data folder and registers its recorders through the global setters. The
 * logic under test then calls back into them, and each test compares the recorded strings or
 * changes the public fields that script the answers. Those fields must be set before the start-up
 * step that reads them.
 */
#pragma once
// Shared by the start-up tests: every global reset, a station folder in a temp dir, and
// recorders standing in for the other subsystems and for the main window.
#include "app/Avvio.h"
#include "archive/GlobaliArchivio.h"
#include "core/GlobaliCore.h"
#include "events/SchemaEventi.h"
#include "links/Links.h"
#include "maps/GlobaliMappe.h"
#include "operators/GlobaliOperatori.h"
#include "platform/Dialogs.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace testavvio {

// Records every call of the start-up, start timer and shutdown in order; touches nothing real.
class ServiziRegistrati : public app::ServiziAvvio {
public:
    QStringList Chiamate;
    int Ruolo = links::StandAlone; // what InitLinks "reads"
    bool Telecamere = false;       // LinkTlcPresente after InitLinks
    bool Shell = false;            // ComandiShellAttivati after InitLinks
    int Operatori = 0;
    int LivelloLog = 0;          // parameter 19, as LoadParametri reads it inside InitLinks
    bool Inattive = false;       // answer of LineeInattive
    bool InattiveLancia = false; // LineeInattive throws
    QString PathDati;

    // Arguments become part of the recorded text, so lookups need the whole string: after
    // ImpostaLivelloLog(3), Conta("ImpostaLivelloLog") gives 0 and Conta("ImpostaLivelloLog(3)")
    // gives 1.
    void Nota(const QString& c) { Chiamate << c; }
    int Conta(const QString& c) const { return static_cast<int>(Chiamate.count(c)); }
    // Index of the first match, or -1 if the call was never made. An order check should also make
    // sure the call exists, because -1 compares as earlier than everything.
    int Posizione(const QString& c) const { return static_cast<int>(Chiamate.indexOf(c)); }

// Stringizes the method name, so LoadSuoni is recorded as "LoadSuoni". The override keyword makes
// the build fail if a name no longer matches a virtual method of the interface.
#define CORVEL_REGISTRA(nome)                                                                                \
    void nome() override {                                                                                   \
        Nota(QStringLiteral(#nome));                                                                         \
    }
    CORVEL_REGISTRA(SetSeparatori)
    CORVEL_REGISTRA(InitCodaGiroMappe)
    CORVEL_REGISTRA(InitFiltraEvento)
    CORVEL_REGISTRA(InitCodaRichiesteAccesso)
    CORVEL_REGISTRA(ControllaScritture)
    CORVEL_REGISTRA(InitArchiviazione)
    CORVEL_REGISTRA(LoadCodEventi)
    CORVEL_REGISTRA(TacitaAllarme)
    CORVEL_REGISTRA(LoadSuoni)
    CORVEL_REGISTRA(LoadFiltri)
    CORVEL_REGISTRA(LoadLayoutStampa)
    CORVEL_REGISTRA(LoadCfgDimIcone)
    CORVEL_REGISTRA(CreaSlotIcone)
    CORVEL_REGISTRA(LoadIcone)
    CORVEL_REGISTRA(ImpostaIconeRicezione)
    CORVEL_REGISTRA(LoadListaOperatori)
    CORVEL_REGISTRA(InitOperatoreCorrente)
    CORVEL_REGISTRA(ApplicaAccessi)
    CORVEL_REGISTRA(LoadListaTotalePeriferiche)
    CORVEL_REGISTRA(AvvioTelecamere)
    CORVEL_REGISTRA(AvvioVideoTape)
    CORVEL_REGISTRA(AvvioSchedeRelay)
    CORVEL_REGISTRA(LoadListaTotaleCmdShell)
    CORVEL_REGISTRA(LoadComandi)
    CORVEL_REGISTRA(LoadListaTotaleMacro)
    CORVEL_REGISTRA(CaricaNomiTipiItem)
    CORVEL_REGISTRA(LoadListaTotaleMappe)
    CORVEL_REGISTRA(LoadListaCentraliOnLine)
    CORVEL_REGISTRA(CaricaAlberoAutomatico)
    CORVEL_REGISTRA(SetIndiciPerifericheTerminali)
    CORVEL_REGISTRA(InitRicezione)
    CORVEL_REGISTRA(SetConnessioniLinks)
    CORVEL_REGISTRA(ScalaFinestre)
    CORVEL_REGISTRA(MostraLogin)
    CORVEL_REGISTRA(ControllaChiave)
    CORVEL_REGISTRA(ChiudiSessioneOperatore)
    CORVEL_REGISTRA(ChiudiLinkTCP)
    CORVEL_REGISTRA(ChiudiTelecamere)
#undef CORVEL_REGISTRA

    void PushFinestraAttiva(int codice, int contesto) override {
        Nota(QStringLiteral("PushFinestraAttiva(%1,%2)").arg(codice).arg(contesto));
    }
    // Publishes the scripted fields as globals, so changes made to them after this call have no
    // effect on those globals. With Ruolo equal to links::Terminal, WksTerminale becomes true as
    // well.
    void InitLinks() override {
        Nota(QStringLiteral("InitLinks"));
        links::WksLocale.TipoWKS = Ruolo;
        links::WksTerminale = Ruolo == links::Terminal;
        links::LinkTlcPresente = Telecamere;
        links::ComandiShellAttivati = Shell;
        core::Parametri[19] = LivelloLog;
        // The right-hand side is this class's own field. Leaving it empty would wipe the data path
        // that SetUp put in the global.
        core::PathDati = PathDati;
    }
    void ImpostaLivelloLog(int livello) override {
        Nota(QStringLiteral("ImpostaLivelloLog(%1)").arg(livello));
    }
    QString GetDescrWks() override {
        Nota(QStringLiteral("GetDescrWks"));
        return QStringLiteral("Stazione 01");
    }
    void ImpostaIntervalloAttivaComandi(int ms) override {
        Nota(QStringLiteral("ImpostaIntervalloAttivaComandi(%1)").arg(ms));
    }
    void ImpostaIntervalloTick(int ms) override {
        Nota(QStringLiteral("ImpostaIntervalloTick(%1)").arg(ms));
    }
    // Leaves no entry in Chiamate, unlike the other overrides here.
    int NumeroOperatori() override {
        return Operatori;
    }
    void MostraDebug(const QString& voce) override {
        Nota(QStringLiteral("MostraDebug(%1)").arg(voce));
    }
    bool LineeInattive() override {
        // Noted before the possible throw, so a failed query still shows up in the sequence.
        Nota(QStringLiteral("LineeInattive"));
        if (InattiveLancia) throw std::runtime_error("driver gone");
        return Inattive;
    }
    void AvviaTimerChiusura(int ms) override {
        Nota(QStringLiteral("AvviaTimerChiusura(%1)").arg(ms));
    }
    // Returns to the caller instead of ending the process, so code after it still runs in a test.
    void FineProgramma(int codice) override {
        Nota(QStringLiteral("FineProgramma(%1)").arg(codice));
        events::ChiudiDbEventi();
    }
};

// The main window as the logic sees it.
class VistaRegistrata : public core::VistaPrincipale {
public:
    // Names are only appended: an item hidden and later shown is in both lists, so neither list
    // alone gives its final state.
    QStringList Nascoste, Mostrate, Chiamate;
    QString Titolo;
    bool Abilitata = true;
    // Not owned. Pointing it at servizi.Chiamate lets Posizione compare the title's place with the
    // other calls.
    QStringList* Sequenza = nullptr; // when set, the title is noted there among the start-up's calls
    void ImpostaVoceVisibile(const QString& nome, bool visibile) override {
        (visibile ? Mostrate : Nascoste) << nome;
    }
    void ImpostaVoceAbilitata(const QString& nome, bool abilitata) override {
        Chiamate << QStringLiteral("Abilitata(%1,%2)").arg(nome).arg(abilitata);
    }
    void ImpostaTitolo(const QString& titolo) override {
        Titolo = titolo;
        if (Sequenza) *Sequenza << QStringLiteral("ImpostaTitolo");
    }
    void AbilitaFinestra(bool abilitata) override { Abilitata = abilitata; }
    void DaiFuoco() override { Chiamate << QStringLiteral("DaiFuoco"); }
    void SalvaGeometria() override { Chiamate << QStringLiteral("SalvaGeometria"); }
    void ImpostaIntervalloTick(int ms) override { Chiamate << QStringLiteral("Tick(%1)").arg(ms); }
};

class AvvioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that the paths and recorders installed below are not undone by the reset.
        testsupport::ResetTutto();
        // The folder name is appended without a separator, so Path() has to end with one for
        // "dati" to be a subfolder.
        QDir().mkpath(dir.Path() + "dati");
        // Set here as well as in core::PathDati because InitLinks copies this field over the
        // global.
        servizi.PathDati = dir.Path() + "dati/";
        core::PathBase = dir.Path();
        core::PathDati = servizi.PathDati;
        app::ImpostaServiziAvvio(&servizi);
        core::ImpostaVistaPrincipale(&vista);
        platform::ImpostaDialoghi(&dialoghi);
    }
    void TearDown() override {
        // Fails the test if a dialog appeared for which no answer was scripted.
        EXPECT_TRUE(dialoghi.SenzaRisposta().isEmpty());
        // Runs while the recorders are still alive, since the fixture's members are destroyed only
        // after TearDown.
        testsupport::ResetTutto();
    }
    QString Eqarn() const { return servizi.PathDati + "eqarn.mdb"; }
    // SetUp does not create this database, so tests that need it call this themselves. A failed
    // ASSERT_TRUE leaves only this function; the calling test goes on unless it checks
    // HasFatalFailure.
    void CreaEqarn() {
        platform::dao::DaoError e;
        ASSERT_TRUE(platform::dao::CreateFromSchema(Eqarn(), events::SchemaEqarn(), &e))
            << e.Description.toStdString();
    }

    // Declared first and therefore destroyed last, so the folder object outlives the recorders.
    testsupport::TempDir dir;
    ServiziRegistrati servizi;
    VistaRegistrata vista;
    platform::DialoghiScriptati dialoghi;
};

} // namespace testavvio
