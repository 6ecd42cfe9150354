/*
 * Checks the settings store with no file loaded, where a set value lasts until a reset, and with
 * an ini file loaded, where it must reach the file at once. The store is used through static
 * calls, so the fixture resets it before and after each test.
 */
#include "platform/Settings.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetTutto(); }
    void TearDown() override { testsupport::ResetTutto(); }
    testsupport::TempDir dir_;
};

TEST_F(SettingsTest, BeforeLoadDefaultsAndMemoryOnly) {
    EXPECT_EQ(platform::Settings::Value("serial/COM1", "/dev/ttyS0").toString(), "/dev/ttyS0");
    // With no default given, a missing key yields an invalid QVariant.
    EXPECT_FALSE(platform::Settings::Value("serial/COM1").isValid());
    platform::Settings::SetValue("serial/COM1", "/dev/ttyUSB0");
    EXPECT_EQ(platform::Settings::Value("serial/COM1", "/dev/ttyS0").toString(), "/dev/ttyUSB0");
    platform::Settings::Reset();
    EXPECT_EQ(platform::Settings::Value("serial/COM1", "/dev/ttyS0").toString(), "/dev/ttyS0");
}

TEST_F(SettingsTest, ReadsTheFileAndWritesThrough) {
    const QString ini = dir_.File("corvel.ini");
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("serial/COM2", "/dev/ttyUSB1");
    }
    platform::Settings::Load(ini);
    EXPECT_EQ(platform::Settings::File(), ini);
    EXPECT_EQ(platform::Settings::Value("serial/COM2").toString(), "/dev/ttyUSB1");
    EXPECT_EQ(platform::Settings::Value("serial/COM3", 7).toInt(), 7);

    platform::Settings::SetValue("serial/COM3", "/dev/pts/4");
    QSettings other(ini, QSettings::IniFormat); // what another reader of the file sees right away
    EXPECT_EQ(other.value("serial/COM3").toString(), "/dev/pts/4");
    // Setting COM3 must not lose the COM2 already in the file.
    EXPECT_EQ(other.value("serial/COM2").toString(), "/dev/ttyUSB1");
}

} // namespace
