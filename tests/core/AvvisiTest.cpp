// The standing warnings of the main window: one text per source, in a fixed order, told to the
// view when it changes; the error log's availability is one of them.
#include "AmbienteCore.h"

#include "core/Utilita.h"
#include "core/VistaPrincipale.h"

namespace {

// Keeps each text passed to MostraAvvisi, in order, so a needless repeat shows up as an extra
// entry; the other calls do nothing.
class VistaAvvisi : public core::VistaPrincipale {
public:
    QStringList Mostrati;
    void MostraAvvisi(const QString& testo) override { Mostrati << testo; }
    void ImpostaVoceVisibile(const QString&, bool) override {}
    void ImpostaVoceAbilitata(const QString&, bool) override {}
    void ImpostaTitolo(const QString&) override {}
    void AbilitaFinestra(bool) override {}
    void DaiFuoco() override {}
    void SalvaGeometria() override {}
    void ImpostaIntervalloTick(int) override {}
};

class Avvisi : public testcore::AmbienteCore {
protected:
    // The view is a member of this fixture, so core must drop its pointer before the member is
    // destroyed.
    void TearDown() override {
        core::ImpostaVistaPrincipale(nullptr);
        platform::ErrorLog::ImpostaAvvisoDisponibilita(nullptr);
        AmbienteCore::TearDown();
    }
    VistaAvvisi vista;
};

} // namespace

TEST_F(Avvisi, EachSourceSetsAndClearsItsOwnTextAndTheViewHearsOfChangesOnly) {
    core::ImpostaAvviso(core::Avviso::Eventi, "No event is handled");
    core::ImpostaVistaPrincipale(&vista); // a new view sees what stands already
    core::ImpostaAvviso(core::Avviso::RigheEventi, "3 event rows held");
    core::ImpostaAvviso(core::Avviso::RigheEventi, "3 event rows held");
    core::ImpostaAvviso(core::Avviso::Eventi, QString());
    core::ImpostaAvviso(core::Avviso::RigheEventi, QString());
    // Six steps give four texts: the first comes before the view, and the repeated text changes
    // nothing. RigheEventi stands before Eventi although it was set later, so the order follows
    // the source and not the time.
    EXPECT_EQ(vista.Mostrati, (QStringList{"No event is handled", "3 event rows held | No event is handled",
                                           "3 event rows held", ""}));
}

TEST_F(Avvisi, AnErrorLogThatCannotBeWrittenIsShownUntilAReportReachesIt) {
    core::ImpostaVistaPrincipale(&vista);
    // The folder does not exist yet, so the log file cannot be created.
    const QString file = dir.File("manca/corvel.log");
    platform::ErrorLog::SetFile(file);
    core::LogErrore(0, "prima");
    core::LogErrore(0, "seconda");
    // Two failed reports give the view a single notice.
    ASSERT_EQ(vista.Mostrati.size(), 1);
    EXPECT_EQ(vista.Mostrati.last(),
              QString("The error log %1 cannot be written: reports go to standard error").arg(file));
    ASSERT_TRUE(QDir().mkpath(dir.File("manca")));
    // With the folder in place this report is written, which clears the warning; the view hears of
    // it as an empty text.
    core::LogErrore(0, "terza");
    EXPECT_EQ(vista.Mostrati, (QStringList{vista.Mostrati.first(), ""}));
}
