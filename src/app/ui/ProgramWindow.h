#pragma once

#include "platform/ProgramName.h"

#include <QMainWindow>

#include <memory>

namespace qm {

// The program's main window as it opens at start-up: empty, with no job open.
std::unique_ptr<QMainWindow> CreateProgramWindow();

}  // namespace qm
