#pragma once
// Loading the panels of this station and of the monitored servers.
namespace panels {

void LoadListaTotalePeriferiche();

} // namespace panels
