#pragma once
// The scrambling pair of the stored passwords (column MK of Links.mdb). It is kept because the
// stored form is part of the files, not because it protects anything: anyone who can read the
// file can unscramble it. What keeps the link password secret is that the station folder is
// readable by the station's user only.
//
// Each character, as its 8-bit code c, becomes ((~c << 4) & 0xFF) | ((c >> 4) ^ 15), the same
// transform both ways; the scrambled form ends with a NUL character.
//
// Operators' secrets are hashed, not scrambled: the operators use DecriptaTesto only to read an
// older operator.mdb once.
#include <QString>

namespace links {

// The text trimmed of blanks, scrambled, with a NUL appended: one character longer.
QString CriptaTesto(const QString& testo);
// The stored text trimmed of blanks, its last character (the NUL) dropped, the rest unscrambled.
QString DecriptaTesto(const QString& testo);

} // namespace links
