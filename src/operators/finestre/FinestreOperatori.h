#pragma once
// The operators' windows for the logic: installs the view that opens and closes them.
namespace operators {

void InstallaFinestreOperatori();
void TogliFinestreOperatori(); // closes what is open and takes the view away

} // namespace operators
