// The main of every test program: a QApplication on the offscreen platform,
// so windows can be created and shown without a display.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "support/ResetTotale.h"

namespace {

// Every test, with a fixture or a plain TEST, starts and ends with every global reset; the
// fixtures reset in SetUp and TearDown as well, around what they set up themselves.
class ResetAttornoAiTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::ResetTutto(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::ResetTutto(); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A modal message box would wait for ever with nobody to answer it: tests that
    // do not install dialogs of their own get scripted ones that answer "no".
    platform::DialoghiScriptati fallback;
    platform::ImpostaDialoghiPredefiniti(&fallback);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAttornoAiTest);
    const int rc = RUN_ALL_TESTS();
    testsupport::ResetTutto();
    platform::ImpostaDialoghiPredefiniti(nullptr);
    return rc;
}
