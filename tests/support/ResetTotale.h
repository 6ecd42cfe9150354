#pragma once
// Every global of every subsystem back to the state the program starts in: lists and flags
// emptied, databases closed, timers stopped, every installed service, view, dialog, driver and
// link factory back to the default, settings, language texts, printing, clock and error log
// forgotten. Every fixture calls it in SetUp and TearDown, so no test sees what another left.
namespace testsupport {

void ResetTutto();

} // namespace testsupport
