#pragma once
// The demo station made in a fresh folder and started in this process as the program starts it
// (the backdrop, the main window and every service the shell installs), with the scripted dialogs
// and the supervisor's password the demo wrote. A fixture derives from it, calls its SetUp and
// TearDown around its own steps, and logs the supervisor in with Accedi() where a test needs it.
#include "app/finestre/Bianco.h"
#include "app/finestre/frmbase.h"
#include "platform/DialoghiScriptati.h"
#include "support/TempDir.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class StazioneDemo : public ::testing::Test {
protected:
    // Skips when the demo program is not built; a derived SetUp returns when this one has not
    // ended (IsSkipped() or HasFatalFailure()).
    void SetUp() override;
    // Windows that outlive the test go first; one may take others with it.
    void TearDown() override;
    app::frmbase* principale() const { return bianco ? bianco->Principale() : nullptr; }
    // The start timer shows the login window; the supervisor logs in.
    void Accedi();

    TempDir dir;
    QString stazione, password;
    platform::DialoghiScriptati dialoghi;
    std::unique_ptr<app::Bianco> bianco;
};

} // namespace testsupport
