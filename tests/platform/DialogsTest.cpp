/*
 * Exercises the dialogs that answer from a script instead of asking an operator. Replies are
 * queued beforehand, each question takes the next one of its own kind, and the calls are recorded
 * for checking afterwards. The last test covers the object behind platform::dialoghi(), which the
 * whole process shares: a scripted one can be installed, taken out with a null pointer, and takes
 * itself out when destroyed.
 */
#include "platform/Dialogs.h"
#include "platform/finestre/DialoghiWidget.h"

#include <gtest/gtest.h>

using platform::DialoghiScriptati;
using platform::IconaMessaggio;
using Tipo = platform::DialoghiScriptati::Tipo;

TEST(DialoghiScriptatiTest, AnswersInOrderPerKindAndRecordsEveryCall) {
    DialoghiScriptati d;
    d.RispondiConferma(true);
    d.RispondiConferma(false);
    d.RispondiInput(QString("1234"));
    d.RispondiInput(std::nullopt); // the operator cancels

    // The calls mix inputs and confirmations in another order than the replies were queued, so
    // matching by overall order would fail.
    d.Messaggio("Periferica non trovata", "Corvel", IconaMessaggio::Avviso);
    EXPECT_EQ(d.Input("Codice", "Login", "0000"), std::optional<QString>("1234"));
    EXPECT_TRUE(d.Conferma("Cancellare?"));
    d.Beep();
    EXPECT_FALSE(d.Conferma("Uscire?", "Corvel"));
    EXPECT_EQ(d.Input("Password"), std::nullopt);
    d.Beep();

    EXPECT_EQ(d.RisposteRimaste(), 0);
    EXPECT_TRUE(d.SenzaRisposta().isEmpty());
    EXPECT_EQ(d.NumeroBeep(), 2);
    EXPECT_EQ(d.Messaggi(), QStringList{"Periferica non trovata"});
    const auto& c = d.Chiamate();
    // One message, two inputs, two confirmations and two beeps; the size is asserted because the
    // entries are indexed below.
    ASSERT_EQ(c.size(), 7);
    const Tipo attesi[] = {Tipo::Messaggio, Tipo::Input, Tipo::Conferma, Tipo::Beep,
                           Tipo::Conferma,  Tipo::Input, Tipo::Beep};
    for (int i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].tipo, attesi[i]) << i;
    EXPECT_EQ(c[0].titolo, "Corvel");
    EXPECT_EQ(c[0].icona, IconaMessaggio::Avviso);
    EXPECT_EQ(c[1].testo, "Codice");
    EXPECT_EQ(c[1].titolo, "Login");
    EXPECT_EQ(c[1].predefinito, "0000");
    EXPECT_EQ(c[4].testo, "Uscire?");
    EXPECT_EQ(d.Chiamate(Tipo::Conferma).size(), 2);
}

TEST(DialoghiScriptatiTest, UnansweredQuestionsGetTheSafeDefaultAndAreRecorded) {
    DialoghiScriptati d;
    // With nothing queued, a confirmation counts as refused and an input as cancelled, and the
    // text of each question is kept.
    EXPECT_FALSE(d.Conferma("Cancellare la periferica?"));
    EXPECT_EQ(d.Input("Codice operatore"), std::nullopt);
    EXPECT_EQ(d.SenzaRisposta(), (QStringList{"Cancellare la periferica?", "Codice operatore"}));

    d.Svuota();
    EXPECT_TRUE(d.SenzaRisposta().isEmpty());
    EXPECT_TRUE(d.Chiamate().isEmpty());
}

TEST(DialoghiTest, InstallRestoreAndSelfUninstall) {
    // The test main installs a scripted fallback in place of the widget dialogs.
    platform::Dialoghi* const base = &platform::dialoghi();
    auto widget = [base] { return &platform::dialoghi() == base; };
    EXPECT_TRUE(widget());
    {
        DialoghiScriptati d;
        platform::ImpostaDialoghi(&d);
        platform::dialoghi().Beep();
        EXPECT_EQ(d.NumeroBeep(), 1);
        platform::ImpostaDialoghi(nullptr);
        EXPECT_TRUE(widget());
        // Left installed on purpose, so that the end of the scope destroys the object in use.
        platform::ImpostaDialoghi(&d);
    } // a test that forgets to restore leaves no dangling dialogs behind
    EXPECT_TRUE(widget());
}
