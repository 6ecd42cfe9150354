// The alarm sound by slot priority, repeat and silence through a player that records its calls,
// and the per-event settings as the settings window edits them.
#include "events/Sirena.h"
#include "core/SchemiCore.h"
#include "events/AmbienteEventi.h"
#include "events/ImpostazioniEventi.h"
#include "platform/Suoni.h"

using namespace testeventi;

namespace {

// Stands in for the platform player without making a sound. Each call adds one entry to chiamate,
// so a test can check both which calls were made and in what order.
class LettoreFinto : public platform::LettoreSuoni {
public:
    bool Apri(const QString& file) override {
        // Only the file name is recorded, so the expected strings do not depend on the test
        // directory.
        chiamate << "Apri " + QFileInfo(file).fileName();
        // Refusing this one name drives the cannot-play branch; SetUp gives it to slot 7.
        return !file.endsWith("rotto.wav");
    }
    void Suona() override {
        chiamate << "Suona";
        suona = true;
    }
    void Ferma() override {
        chiamate << "Ferma";
        suona = false;
    }
    bool InRiproduzione() const override { return suona; }
    // Ends the sound as the test decides. The flag drops before Finito runs, because a repeat
    // calls Suona from there and must leave suona true.
    void Fine(bool ok) {
        suona = false;
        Finito(ok);
    }
    QStringList chiamate;
    bool suona = false;
};

class Sirena : public AmbienteEventi {
protected:
    void SetUp() override {
        AmbienteEventi::SetUp();
        platform::ImpostaLettoreSuoni(&lettore);
        // Slots 2, 5 and 9 get playable names such as s5.wav. Slots 3 and 4 get none here, and the
        // beep test relies on that.
        for (int s : {2, 5, 9})
            core::FileSuono[s] = dir.Path() + QStringLiteral("s%1.wav").arg(s);
        core::FileSuono[7] = dir.Path() + "rotto.wav";
    }
    LettoreFinto lettore;
};

} // namespace

TEST_F(Sirena, TheHighestSlotKeepsSoundingUntilSilenced) {
    events::GestisciSirena(5, 5, false);
    EXPECT_EQ(lettore.chiamate, (QStringList{"Apri s5.wav", "Suona"}));
    EXPECT_EQ(events::SlotSuonoCorrente, 5);
    lettore.chiamate.clear();
    // Neither call may reach the player, not even to restart slot 5, which is still sounding.
    events::GestisciSirena(2, 2, false); // lower
    events::GestisciSirena(5, 5, false); // equal
    EXPECT_TRUE(lettore.chiamate.isEmpty());
    events::GestisciSirena(9, 9, true); // higher: replaces it
    EXPECT_EQ(lettore.chiamate, (QStringList{"Ferma", "Apri s9.wav", "Suona"}));
    EXPECT_EQ(events::SlotSuonoCorrente, 9);
    events::TacitaAllarme();
    // -1 means nothing is sounding. It is below slot 0, the beep, so slot 2 can sound next
    // although 9 was the last one.
    EXPECT_EQ(events::SlotSuonoCorrente, -1);
    EXPECT_FALSE(lettore.suona);
    lettore.chiamate.clear();
    events::GestisciSirena(2, 2, false); // after the silence any slot sounds
    EXPECT_EQ(lettore.chiamate, (QStringList{"Apri s2.wav", "Suona"}));
}

TEST_F(Sirena, ASlotWithoutAFileOrWithAnUnplayableOneBeepsUntilSilenced) {
    events::GestisciSirena(3, 3, false); // no file
    // The beep counts as slot 0 whatever slot asked for it, so a later slot with a file still
    // outranks it.
    EXPECT_EQ(events::SlotSuonoCorrente, 0);
    EXPECT_TRUE(events::SirenaAttiva);
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    events::GestisciSirena(4, 4, false); // nothing: 0 already sounding and 4 has no file either
    EXPECT_EQ(dialoghi.NumeroBeep(), 1);
    // 7 is above 0, so its file is tried; Apri returns false and the siren falls back to slot 0
    // with a second beep.
    events::GestisciSirena(7, 7, false); // a file that cannot be played
    EXPECT_EQ(events::SlotSuonoCorrente, 0);
    EXPECT_TRUE(events::SirenaAttiva);
    EXPECT_EQ(dialoghi.NumeroBeep(), 2);
    EXPECT_TRUE(LogContiene("GestisciSirena: cannot play"));
    events::TacitaAllarme();
    EXPECT_FALSE(events::SirenaAttiva);
}

TEST_F(Sirena, ASoundPlayedToItsEndRepeatsWhenAsked) {
    events::GestisciSirena(5, 5, true);
    lettore.chiamate.clear();
    lettore.Fine(true);
    // The repeat plays the file already open: Suona alone, with no second Apri.
    EXPECT_EQ(lettore.chiamate, QStringList{"Suona"});
    lettore.Fine(false); // an error: no repeat, a later alarm may sound
    EXPECT_EQ(events::SlotSuonoCorrente, -1);
    events::GestisciSirena(2, 2, false);
    lettore.chiamate.clear();
    // Started with false as third argument, the sound ends normally without a repeat and frees the
    // slot.
    lettore.Fine(true);
    EXPECT_TRUE(lettore.chiamate.isEmpty());
    EXPECT_EQ(events::SlotSuonoCorrente, -1);
}

TEST_F(Sirena, PerEventSettingsWriteEverySelectedCodeOnlyOnConfirm) {
    Tabella({{12, 111, "ZCF"}, {14, 111, "ZCF"}, {20, 0, "C"}});
    for (const platform::dao::Schema& schema : core::SchemiCore()) {
        if (schema.FileName == "cfg.MDB") {
            ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathBase + schema.FileName, schema));
        }
    }
    // All start false, so a true after the confirmation can only come from the edit.
    core::FiltriEventi.MessEv[12] = core::FiltriEventi.MessEv[14] = core::FiltriEventi.MessEv[20] = false;
    EXPECT_EQ(events::CodiciImpostabili(), (QVector<int>{12, 14}));
    // Loads the working copy that ScriviSelezione changes and ValoriSelezione reads;
    // core::FiltriEventi stays as it was until ConfermaFiltri.
    events::CaricaFiltriModifica();
    const QVector<int> due{12, 14};
    const events::ValoriFiltro neutri = events::ValoriSelezione(due);
    EXPECT_FALSE(neutri.Mess);
    EXPECT_TRUE(neutri.Ripeti);
    EXPECT_EQ(neutri.Attiva, 0);
    EXPECT_TRUE(neutri.Titolo.isEmpty());
    events::ScriviSelezione(due, events::CampoFiltro::Mess, 1);
    events::ScriviSelezione(due, events::CampoFiltro::Attiva, 3);
    EXPECT_TRUE(events::ValoriSelezione({14}).Mess);
    EXPECT_FALSE(core::FiltriEventi.MessEv[12]); // nothing until confirmed
    // the beep always repeats
    events::ScriviSelezione({12}, events::CampoFiltro::Ripeti, 0);
    // Sound 0 is the beep: the 0 just written to Ripeti does not hold, and the choice stays locked
    // until another sound, here 4, is set.
    events::ScriviSelezione({12}, events::CampoFiltro::Suono, 0);
    EXPECT_TRUE(events::FiltriEventiModifica.RipetiSuono[12]);
    EXPECT_TRUE(events::RipetiBloccato({12}));
    events::ScriviSelezione({12}, events::CampoFiltro::Suono, 4);
    EXPECT_FALSE(events::RipetiBloccato({12}));
    ASSERT_TRUE(events::ConfermaFiltri());
    EXPECT_TRUE(core::FiltriEventi.MessEv[12]);
    EXPECT_TRUE(core::FiltriEventi.MessEv[14]);
    EXPECT_EQ(core::FiltriEventi.AttivaEv[14], 3);
    // Code 20 was never in a selection, so confirming must leave it alone.
    EXPECT_FALSE(core::FiltriEventi.MessEv[20]);
}
