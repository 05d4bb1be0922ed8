/*
 * Starts the program: prepares Qt, connects the core's prompts and services to their Qt versions,
 * creates the application object and runs the event loop. The services and prompts are locals of
 * main, so they last as long as the loop does. The order of the declarations matters, because C++
 * destroys locals in reverse: the application object goes first, then each installation, then the
 * object it installed.
 */
#include "document/RelayMessage.h"
#include "edit/ui/AlterPointsDlg.h"
#include "edit/ui/ArcRadiusDlg.h"
#include "edit/ui/DeletePointsAsWellDlg.h"
#include "edit/ui/FolderChoiceDlg.h"
#include "edit/ui/JoinStringsDlg.h"
#include "edit/ui/ListingPrompts.h"
#include "edit/ui/PointPrompts.h"
#include "edit/ui/QaCheckPrompts.h"
#include "edit/ui/SelectionPrompts.h"
#include "platform/ProgramName.h"
#include "platform/SafeFileWriter.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/QtPrinterPaper.h"
#include "platform/ui/QtShellOpen.h"
#include "platform/ui/QtUiServices.h"
#include "shell/FirstRunDlg.h"
#include "shell/LineTypeServices.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"
#include "shell/QtJobClipboard.h"
#include "shell/QtToolLauncher.h"
#include "surface/ui/SurfaceSheetPages.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // A save beyond the file size limit fails and is reported like a full disk.
    qm::IgnoreFileSizeSignal();
    // Qt needs the application object before any widget is created, so it comes ahead of the
    // services, prompts and main frame.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(qm::kProgramTitle));
    qm::UseIconTheme();

    // The core's messages, questions and reports reach the user through these from now on.
    qm::QtUiServices uiServices;
    qm::QtShellOpen shellOpen;
    qm::QtPrinterPaper printerPaper;
    qm::QtFirstRunPrompt firstRunPrompt;
    // Each installation is declared directly after the prompt it refers to, so it ends before that
    // prompt is destroyed. Keep the two together, in this order, when adding another. The
    // installation needs a name as well: an unnamed temporary would end at its own semicolon.
    const qm::ScopedInstall<qm::FirstRunPrompt> firstRunInstall(firstRunPrompt);
    // Declared ahead of the application object because it must outlive it, and filled in further
    // down once the socket path is known.
    qm::QtToolLauncher toolLauncher;
    qm::QtAddPointPrompt addPointPrompt;
    const qm::ScopedInstall<qm::AddPointPrompt> addPointInstall(addPointPrompt);
    qm::QtDuplicateNumberPrompt duplicateNumberPrompt;
    const qm::ScopedInstall<qm::DuplicateNumberPrompt> duplicateNumberInstall(duplicateNumberPrompt);
    qm::QtSelectedPointsPrompt selectedPointsPrompt;
    const qm::ScopedInstall<qm::SelectedPointsPrompt> selectedPointsInstall(selectedPointsPrompt);
    qm::QtPointRangePrompt pointRangePrompt;
    const qm::ScopedInstall<qm::PointRangePrompt> pointRangeInstall(pointRangePrompt);
    qm::QtAlterPointsPrompt alterPointsPrompt;
    const qm::ScopedInstall<qm::AlterPointsPrompt> alterPointsInstall(alterPointsPrompt);
    qm::QtDeletePointsPrompt deletePointsPrompt;
    const qm::ScopedInstall<qm::DeletePointsPrompt> deletePointsInstall(deletePointsPrompt);
    qm::QtChangeStringFolderPrompt changeStringFolderPrompt;
    const qm::ScopedInstall<qm::ChangeStringFolderPrompt> changeStringFolderInstall(changeStringFolderPrompt);
    qm::QtStringFilePrompt stringFilePrompt;
    const qm::ScopedInstall<qm::StringFilePrompt> stringFileInstall(stringFilePrompt);
    qm::QtPointListingPrompt pointListingPrompt;
    const qm::ScopedInstall<qm::PointListingPrompt> pointListingInstall(pointListingPrompt);
    qm::QtStringListFormatPrompt stringListFormatPrompt;
    const qm::ScopedInstall<qm::StringListFormatPrompt> stringListFormatInstall(stringListFormatPrompt);
    qm::QtShortLineModePrompt shortLineModePrompt;
    const qm::ScopedInstall<qm::ShortLineModePrompt> shortLineModeInstall(shortLineModePrompt);
    qm::QtQaStepsPrompt qaStepsPrompt;
    const qm::ScopedInstall<qm::QaStepsPrompt> qaStepsInstall(qaStepsPrompt);
    qm::QtQaStringPointsPrompt qaStringPointsPrompt;
    const qm::ScopedInstall<qm::QaStringPointsPrompt> qaStringPointsInstall(qaStringPointsPrompt);
    qm::QtQaCodeLibraryPrompt qaCodeLibraryPrompt;
    const qm::ScopedInstall<qm::QaCodeLibraryPrompt> qaCodeLibraryInstall(qaCodeLibraryPrompt);
    qm::QtQaDuplicatesPrompt qaDuplicatesPrompt;
    const qm::ScopedInstall<qm::QaDuplicatesPrompt> qaDuplicatesInstall(qaDuplicatesPrompt);
    qm::QtQaDuplicatePairPrompt qaDuplicatePairPrompt;
    const qm::ScopedInstall<qm::QaDuplicatePairPrompt> qaDuplicatePairInstall(qaDuplicatePairPrompt);
    // Unlike the other prompts, this one is given the program's line types when it is made.
    qm::QtJoinStringsPrompt joinStringsPrompt(qm::LineTypeServices::Program());
    const qm::ScopedInstall<qm::JoinStringsPrompt> joinStringsInstall(joinStringsPrompt);
    qm::QtArcRadiusPrompt arcRadiusPrompt;
    const qm::ScopedInstall<qm::ArcRadiusPrompt> arcRadiusInstall(arcRadiusPrompt);
    // Not a question to the user but the surface pages for the mode sheet, installed by the same
    // mechanism.
    qm::SurfaceSheetPages surfaceSheetPages;
    const qm::ScopedInstall<qm::ModeSheetSurfacePages> surfaceSheetPagesInstall(surfaceSheetPages);
    qm::QtJobClipboard jobClipboard;
    const qm::ScopedInstall<qm::JobClipboard> jobClipboardInstall(jobClipboard);

    // Created after all the installations, so that start-up can already ask questions and show
    // messages.
    qm::CQm1App app;
    // On failure the program ends with exit code 1 without entering the event loop; the locals
    // above are still destroyed in order.
    if (!app.InitInstance(QApplication::arguments()))
        return 1;
    // The sibling tools report back to this program's socket.
    toolLauncher.SetEnvironmentEntry(qm::kRelaySocketVariable,
                                     app.MainFrame()->RelaySocketPath().toStdString());
    // Blocks until the program is told to quit; the loop's result becomes the exit code.
    return QApplication::exec();
}
