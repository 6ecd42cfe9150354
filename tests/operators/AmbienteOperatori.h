/*
 * Tests derive from the fixture and act on process-wide globals, so SetUp resets them, points the
 * paths at a temporary folder, creates the databases there and only then registers the recorders.
 * The logic under test calls those recorders through their interfaces, and they keep what arrives
 * as text lists, maps and counters for the test to compare. Helpers fill the same globals the
 * program uses: operators pass through OperatoreInModifica, panels through ListaPeriferiche.
 * TearDown puts the hash count back and resets the globals again for whatever runs next in the
 * process.
 */
#pragma once
// Fixture of the operator tests: a data folder with a new operator.mdb and eqarn.mdb (open), the
// error log in a file, the shipped language texts, printing captured, the clock stopped, cheap
// hashes, and the calls the operators make in the shell and the windows recorded.
#include "core/GlobaliCore.h"
#include "core/VistaPrincipale.h"
#include "events/DbEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/VistaOperatori.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/PrintingCapture.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/LogErrori.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace testoperatori {

// The main window's menus as ApplicaAccessi and the session leave them.
class VistaRegistrata : public core::VistaPrincipale {
public:
    // The maps hold the last state set for each menu entry. An entry that was never set is absent,
    // which a lookup with a default of false cannot tell from a hidden or disabled one.
    QMap<QString, bool> Abilitate, Visibili;
    QString TestoOra;
    int Disabilitazioni = 0, Abilitazioni = 0;
    void ImpostaVoceVisibile(const QString& v, bool s) override { Visibili[v] = s; }
    void ImpostaVoceAbilitata(const QString& v, bool s) override { Abilitate[v] = s; }
    void ImpostaTitolo(const QString&) override {}
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void AbilitaFinestra(bool a) override { ++(a ? Abilitazioni : Disabilitazioni); }
    void DaiFuoco() override {}
    void SalvaGeometria() override {}
    void ImpostaIntervalloTick(int) override {}
    void ImpostaTestoOra(const QString& t) override { TestoOra = t; }
};

// The test framework builds a new object for each test, so the recordings start empty; the globals
// do not, hence the reset in both SetUp and TearDown.
class AmbienteOperatori : public ::testing::Test {
protected:
    // Apart from GetElementoFinestra, each override appends one text with its name and arguments,
    // so comparing Chiamate checks the order of the calls as well as their content.
    class Servizi : public operators::ServiziOperatori {
    public:
        QStringList Chiamate;
        void ImpostaFinestraPrincipaleAttiva(bool a) override { Chiamate << (a ? "Attiva" : "NonAttiva"); }
        void PushFinestraAttiva(int c, int k) override {
            Chiamate << QStringLiteral("Push(%1,%2)").arg(c).arg(k);
        }
        void RiattivaFinestraSotto(int c) override { Chiamate << QStringLiteral("RiattivaSotto(%1)").arg(c); }
        int GetElementoFinestra() override { return Elemento; }
        void ChiudiFinestreComando() override { Chiamate << "ChiudiFinestreComando"; }
        // The two texts go in with one arg call, so a percent mark followed by a digit in the
        // message is not taken for the next placeholder. The parent widget is not recorded.
        void ChiediConferma(int a, const QString& m, const QString& c, QWidget*) override {
            Chiamate << QStringLiteral("ChiediConferma(%1,%2,%3)").arg(a).arg(m, c);
        }
        void EseguiComandoPeriferica(int c, int k) override {
            Chiamate << QStringLiteral("EseguiComandoPeriferica(%1,%2)").arg(c).arg(k);
        }
        void ApriFormComando(int c, const QString& op) override {
            Chiamate << QStringLiteral("ApriFormComando(%1,%2)").arg(c).arg(op);
        }
        void AttivaComandiMultipli() override { Chiamate << "AttivaComandiMultipli"; }
        void TerminaMultipli() override { Chiamate << "TerminaMultipli"; }
        void MostraFrmTelecomandi() override { Chiamate << "MostraFrmTelecomandi"; }
        void ComandoZonaCliccata(int a) override {
            Chiamate << QStringLiteral("ComandoZonaCliccata(%1)").arg(a);
        }
        void MostraTelecameraCliccata() override { Chiamate << "MostraTelecameraCliccata"; }
        void MostraFrmClickRele() override { Chiamate << "MostraFrmClickRele"; }
        void RiavviaLinkMonitor(int n, int f) override {
            Chiamate << QStringLiteral("Riavvia(%1,%2)").arg(n).arg(f);
        }
        void AccodaRichiestaAccesso(int n, int f) override {
            Chiamate << QStringLiteral("Accoda(%1,%2)").arg(n).arg(f);
        }
        // The answer GetElementoFinestra gives; a test sets it before running the code that asks.
        int Elemento = -1;
    };

    // The login and password windows as the logic opens and closes them.
    class Finestre : public operators::VistaOperatori {
    public:
        QStringList Chiamate;
        int Beeps = 0;
        // True comes back at once with no window behind it, so the test itself must go on with
        // what a user would do next.
        bool MostraLogin() override {
            Chiamate << "MostraLogin";
            return true;
        }
        void ChiudiLogin() override { Chiamate << "ChiudiLogin"; }
        bool MostraPassword() override {
            Chiamate << "MostraPassword";
            return true;
        }
        void ChiudiPassword() override { Chiamate << "ChiudiPassword"; }
        void Beep() override { ++Beeps; }
    };

    // The reset comes first because it would otherwise undo the settings below. A failed ASSERT
    // here ends SetUp and the test body does not run.
    void SetUp() override {
        testsupport::ResetTutto();
        // The data folder is made by plain concatenation, so Path() has to end with a separator.
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        // The folder must exist before the two databases are created in it.
        QDir().mkpath(core::PathDati);
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        // The language decides the texts that tests compare literally, such as the English heading
        // of the printed operator list.
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        stampa = &platform::BackendCattura::Installa();
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        operators::IterazioniHash = 1000; // a stored hash keeps its own count: nothing else changes
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(operators::PercorsoOperatori(), operators::SchemaOperatori()));
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        // ApriDbEventi returns true on failure, hence ASSERT_FALSE; it needs the eqarn.mdb created
        // just above.
        ASSERT_FALSE(events::ApriDbEventi());
        // The three registrations receive addresses of fixture members, which are valid only while
        // this test object lives.
        operators::ImpostaServiziOperatori(&servizi);
        operators::ImpostaVistaOperatori(&finestre);
        core::ImpostaVistaPrincipale(&vista);
    }
    // The hash count is a global that must return to its default: a test outside this fixture
    // asserts that value before hashing.
    void TearDown() override {
        operators::IterazioniHash = operators::IterazioniPredefinite;
        testsupport::ResetTutto();
    }

    // An operator stored through SaveOperatore, as the settings window would.
    static void Salva(const QString& codice, const QString& password, const QString& cognome = "Rossi",
                      const QString& nome = "Anna", std::int32_t chiave = 0) {
        // Starting from an initialised record keeps fields of a previously saved operator from
        // leaking into this one.
        operators::InitOperatore(operators::OperatoreInModifica);
        auto& op = operators::OperatoreInModifica;
        op.CodOperatore = codice;
        op.Cognome = cognome;
        op.Nome = nome;
        op.Password = password;
        op.SerialKey = chiave;
        // Marks the save as an insertion. SaveOperatore clears the flag again, so it has to be set
        // for each operator.
        operators::NuovoOperatore = true;
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(operators::SaveOperatore());
    }

    // A panel of ListaPeriferiche with the given sectors defined; its index.
    static int AggiungiPeriferica(int servId, int cod, int tipo, const QString& descrizione,
                                  std::initializer_list<std::pair<int, const char*>> settori = {}) {
        panels::RecordPeriferica p;
        p.ServId = servId;
        p.CodPeriferica = cod;
        p.tipo = tipo;
        p.descrizione = descrizione;
        for (const auto& [n, testo] : settori) {
            // The sector number is used directly as an index, so it must lie within Settori.
            p.Settori[static_cast<size_t>(n)].Attivo = true;
            p.Settori[static_cast<size_t>(n)].Descrizione = QString::fromUtf8(testo);
        }
        // The list counts from 1 and slot 0 stays unused. With no panels the list is resized to 1,
        // the append lands at index 1 and 1 is returned; the next panel gets 2.
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }

    // An empty list means that nothing was logged since SetUp directed the log to this file.
    QStringList Log() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }

    // Rows of table eventi: "TipoEvento/OperatoreEvento/oraEvento/Jolly".
    static QStringList RigheEventi() {
        events::AttendiRigheEventi();
        QStringList out;
        platform::dao::Recordset rs = events::DbEventi.Db.OpenRecordset(
            "SELECT TipoEvento, OperatoreEvento, oraEvento, Jolly FROM eventi",
            platform::dao::RecordsetType::Snapshot);
        // A recordset that failed to open yields an empty list, not a crash, so a test expecting
        // rows fails on the comparison.
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(rs.Field("TipoEvento").toInt())
                       .arg(rs.Field("OperatoreEvento").toString(), rs.Field("oraEvento").toString())
                       .arg(rs.Field("Jolly").toInt());
        return out;
    }

    // Declared first, so it is destroyed last, after the recorders.
    testsupport::TempDir dir;
    // Not owned: it points to the backend that SetUp installed and is null before that.
    platform::BackendCattura* stampa = nullptr;
    Servizi servizi;
    Finestre finestre;
    VistaRegistrata vista;
};

} // namespace testoperatori
