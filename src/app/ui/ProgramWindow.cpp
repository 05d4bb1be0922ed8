/*
 * Builds the titled start-up window at 1024 by 768 and hands its ownership to the caller.
 */
#include "app/ui/ProgramWindow.h"

namespace qm {

std::unique_ptr<QMainWindow> CreateProgramWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QString::fromLatin1(kProgramTitle));
    window->resize(1024, 768);
    return window;
}

}  // namespace qm
