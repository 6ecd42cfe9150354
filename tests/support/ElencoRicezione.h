#pragma once
// The station's reception list as text, one line an entry, for a failing test's message.
#include <string>

namespace testsupport {

// "text key K code C element E" of each entry, with " waits for ack" and " restored" where so.
std::string ElencoRicezione();

} // namespace testsupport
