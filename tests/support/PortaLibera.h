#pragma once
// A TCP port for a test to give to the station, which listens on it later. Ports the system hands
// out for outgoing connections (its ephemeral range) are never used, so another test's client
// cannot be sitting on it by the time the station listens; each port handed out is also held by
// this process (a lock file in the temporary folder) until it ends, so two test processes never
// get the same one.
namespace testsupport {

// The first of `quante` consecutive ports, all free and held for this process.
int PortaLibera(int quante = 1);

} // namespace testsupport
