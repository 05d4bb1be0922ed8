/*
 * Turns the program-wide commands into dialogs and passes on what the user accepts. A chosen job
 * file goes to OpenDocumentFile; a chosen font or colour goes into the shared ApplicationOptions,
 * then to the profile, and then all views are redrawn; a chosen printer is remembered for the next
 * print. Where a command has a choice to store, cancelling its first dialog ends it with nothing
 * stored. The dialogs take the main frame as parent, so InitInstance must have made it.
 */
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobCreation.h"
#include "jobdb/ui/DeleteJobDlg.h"
#include "jobdb/ui/JobFileDialog.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolders.h"
#include "platform/ShellOpen.h"
#include "platform/ui/QtColour.h"
#include "shell/AboutDlg.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/PageSetupDlg.h"
#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"
#include "shell/RememberedPrinter.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>

namespace qm {

namespace {

// Pairs of label and pattern parted by "|" and closed by "||".
constexpr const char* kOpenFilter = "Database (db.*) |db.*| Tarnwick (*.tnw) |*.tnw||";
// FileNew puts m_productName in place of %1. Unlike the open filter, this one has a label and no
// pattern.
constexpr const char* kNewFilterFormat = "%1 Jobs||";
constexpr const char* kPointFilePattern = "db.*";
constexpr const char* kTutorFolder = "Tutor/";

// Every view of every job drawn again at once, after a setting that all views draw with changed.
void RedrawAllViews(QMdiArea& area)
{
    // Windows that are not view frames, and frames without a view, are passed over.
    for (QMdiSubWindow* window : area.subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window); frame != nullptr && frame->View() != nullptr)
            frame->View()->Redraw();
}

}  // namespace

void CQm1App::OnHelp()
{
    // The path was worked out once, in InitInstance.
    ShellOpen::Current().Open(m_helpPath);
}

void CQm1App::OnExit()
{
    m_mainFrame->close();
}

QString CQm1App::InitialJobFileName() const
{
    if (!m_recentFiles.Entries().empty()) {
        // The newest file stands first. With /jobs/hill/db.hill at the front, the folder is
        // /jobs/hill, the slash is added, and the result is /jobs/hill/db.*.
        const QFileInfo newest(QString::fromStdString(m_recentFiles.Entries().front()));
        return PointFilesIn(newest.absolutePath().toStdString() + "/");
    }
    const std::string base = BaseFolder();
    // An empty base is passed on as it is, so that PointFilesIn falls back to the home folder;
    // adding the subfolder would make a relative path of it. The two are joined without a
    // separator, so a base that is not empty has to end with one.
    return PointFilesIn(base.empty() ? base : base + kTutorFolder);
}

QString CQm1App::PointFilesIn(const std::string& folder)
{
    const std::string start = folder.empty() ? QDir::homePath().toStdString() + "/" : folder;
    return QString::fromStdString(start + kPointFilePattern);
}

void CQm1App::FileOpen(const QString& initialFileName)
{
    CJobFileDialog dialog(true, QLatin1String(kPointFilePattern), initialFileName, true,
                          QLatin1String(kOpenFilter), m_mainFrame.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The result is not needed: on failure the reason has already been shown.
    OpenDocumentFile(dialog.GetJobPath());
}

void CQm1App::FileNew(const QString& initialFileName)
{
    const QString filter = QString::fromUtf8(kNewFilterFormat).arg(QString::fromStdString(m_productName));
    CJobFileDialog dialog(false, QLatin1String(kPointFilePattern), initialFileName, false, filter,
                          m_mainFrame.get());
    // An existing job is refused below with its own message; an existing empty point file is used.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string path = dialog.GetJobPath();
    // The new job is opened the same way as an existing one, so it too gets a plan view and a
    // place in the recent files. When creation fails, nothing is opened.
    if (CreateNewJob(path))
        OpenDocumentFile(path);
}

void CQm1App::OnAbout()
{
    const CQm1Doc* document = m_mainFrame->ActiveChildDocument();
    // Without an active job the dialog is given the home folder instead.
    const QString folder =
        document != nullptr ? QString::fromStdString(document->GetJobFolder()) : QDir::homePath();
    CAboutDlg dialog(folder, m_mainFrame.get());
    dialog.exec();
}

void CQm1App::OnDeleteJob()
{
    CDeleteJobDlg dialog(m_mainFrame.get());
    dialog.exec();
}

// A font dialog for the face and size, then a colour dialog for the colour; cancelling the font
// changes nothing, cancelling the colour keeps the colour.
void CQm1App::OnScreenText()
{
    ApplicationOptions& options = ApplicationOptions::Current();
    bool accepted = false;
    // The options keep the font name in code page 1252 while Qt works with Unicode, so it is
    // converted here and back again when stored.
    const QFont font = QFontDialog::getFont(
        &accepted,
        QFont(QString::fromStdString(Cp1252ToUtf8(options.screenTextFont)), options.screenTextHeight),
        m_mainFrame.get(), QStringLiteral("Screen Text"));
    if (!accepted)
        return;
    const QColor colour = QColorDialog::getColor(ColorRefToQColor(options.screenTextColour),
                                                 m_mainFrame.get(), QStringLiteral("Screen Text Colour"));
    // A cancelled colour dialog returns an invalid colour, and the old one then stays.
    if (colour.isValid())
        options.screenTextColour = QColorToColorRef(colour);
    // Stored only after the second dialog, and also when that one was cancelled, because the font
    // was accepted by then.
    options.screenTextFont = Utf8ToCp1252(font.family().toStdString());
    options.screenTextHeight = font.pointSize();
    options.WriteScreenTextToProfile();
    RedrawAllViews(*m_mainFrame->MdiArea());
}

void CQm1App::OnBackgroundColour()
{
    ApplicationOptions& options = ApplicationOptions::Current();
    const QColor colour = QColorDialog::getColor(ColorRefToQColor(options.backgroundColour),
                                                 m_mainFrame.get(), QStringLiteral("Background Color"));
    if (!colour.isValid())
        return;
    options.backgroundColour = QColorToColorRef(colour);
    options.WriteBackgroundToProfile();
    // Comes after the option is set, since the views draw with the shared options.
    RedrawAllViews(*m_mainFrame->MdiArea());
}

// The printer and page the program prints on next, kept in the profile. Without a printer the page
// is still set up, for printing to a PDF file.
void CQm1App::OnPrintSetup()
{
    QPrinter printer;
    // Loads the earlier choice first, so that either dialog starts from it.
    UseRememberedPrinter(printer);
    if (InstalledPrinters::Current().Names().isEmpty()) {
        CPageSetupDlg dialog(printer.pageLayout(), m_mainFrame.get());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The page dialog works on a layout of its own, which has to be copied back; the print
        // dialog below changes the printer directly.
        printer.setPageLayout(dialog.Layout());
    } else {
        QPrintDialog dialog(&printer, m_mainFrame.get());
        // These three choices concern a single print run, whereas this command keeps only the
        // printer and its page.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Reached only after an accepted dialog, so cancelling keeps the earlier choice.
    RememberPrinter(printer);
}

}  // namespace qm
