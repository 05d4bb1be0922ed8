#pragma once

#include <QMainWindow>

#include <memory>

namespace qm {

// The program's title, shown in its main window's caption.
inline constexpr const char* kProgramTitle = "Quillmark";

// The program's main window as it opens at start-up: empty, with no job open.
std::unique_ptr<QMainWindow> CreateProgramWindow();

}  // namespace qm
