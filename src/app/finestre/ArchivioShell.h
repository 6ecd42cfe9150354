#pragma once
// What the archive's windows need of the shell: the archive picker, the progress window, and
// the main window enabled again when they close.
class QWidget;

namespace app {

void InstallaArchivio(QWidget* principale);

} // namespace app
