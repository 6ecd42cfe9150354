#pragma once
// The archive's windows as the logic opens them: one of each at a time; the list of analog
// values stays for the whole run once made.
class QWidget;

namespace archive {

// Installs the windows (VistaFinestreArchivio); `principale` is enabled again when a window the
// menus opened closes.
void InstallaFinestreArchivio(QWidget* principale);

} // namespace archive
