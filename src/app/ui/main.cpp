#include "app/ui/ProgramWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(qm::kProgramTitle));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));

    auto window = qm::CreateProgramWindow();
    window->showMaximized();
    return QApplication::exec();
}
