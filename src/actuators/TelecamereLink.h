#pragma once
// Camera servers between linked stations: a Server describes its own servers to each Terminal it
// admits (items 500..531 over the station link), and a monitoring station keeps those of its
// Server in its camera list, under the Server's number, as servers of another station (never
// written back, never saving frames or moving presets).
namespace links {
struct RecordCameraRicevuta;
}

namespace actuators {

// A camera a monitored Server described, complete at its end item: added under a "TLC" node, or
// its entry refreshed. It stays unavailable until the list ends and its station's cameras are
// reloaded into the viewers.
void AggiungiTelecameraRicevuta(const links::RecordCameraRicevuta& r);
// This station's own camera servers to a Terminal: 500, each server's items 502..503, 501.
void TrasmettiListaVideoCamere(int nodo, int foglia);

} // namespace actuators
