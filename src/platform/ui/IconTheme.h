#pragma once

namespace qm {

// Makes the desktop's icon themes available and Breeze the theme the program's icons come from
// when the desktop names none (as under the offscreen platform and on bare window managers), and
// the fallback for icons the desktop's theme lacks. Call once after the QApplication is made.
void UseIconTheme();

}  // namespace qm
