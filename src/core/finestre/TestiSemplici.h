#pragma once
// Stored and received texts (descriptions, sensor actions, names, a peer's messages) are shown as
// the characters they are. A label left to Qt's detection of rich text would render one that looks
// like HTML: large coloured letters, a table over the window, or a picture read from any path the
// station's user can read. So every QLabel of the program, the windows' own and those Qt makes for
// message boxes, input dialogs and tool tips, is plain text from its first polish, before it is
// ever drawn, whoever made it and whatever it will show. No label of the program shows rich text;
// a tool tip is therefore given as plain text too, never escaped.
namespace core {

// Once, on the application, before the first window; calling it again does nothing.
void InstallaTestiSemplici();

} // namespace core
