#include "app/ui/FirstRunDlg.h"
#include "app/ui/ProgramWindow.h"
#include "platform/ui/QtShellOpen.h"
#include "platform/ui/QtUiServices.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(qm::kProgramTitle));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));

    // The core's messages, questions and reports reach the user through these from now on.
    qm::QtUiServices uiServices;
    qm::QtShellOpen shellOpen;
    qm::QtFirstRunPrompt firstRunPrompt;
    qm::FirstRunPrompt::Install(&firstRunPrompt);

    auto window = qm::CreateProgramWindow();
    window->showMaximized();
    return QApplication::exec();
}
