/*
 * Carries out the commands that need no open job: making, opening and deleting jobs, screen text
 * and background settings, printer choice, help and exit. OnCommand dispatches each id, and
 * CommandState must accept the same ids. FileNew and FileOpen take the starting file name from the
 * caller, so a document's route can pass its own job folder while this one passes
 * InitialJobFileName. The settings methods change the shared ApplicationOptions only after a
 * dialog is accepted and then write them to the profile.
 */
#include "app/ApplicationOptions.h"
#include "app/Commands.h"
#include "app/Qm1Doc.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Qm1App.h"
#include "jobdb/JobCreation.h"
#include "jobdb/ui/DeleteJobDlg.h"
#include "jobdb/ui/JobFileDialog.h"
#include "platform/Profile.h"
#include "platform/ProgramFolders.h"
#include "platform/ShellOpen.h"
#include "platform/UiServices.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWhatsThis>

namespace qm {

namespace {

// Label and pattern pairs separated by bars, with a double bar at the end.
constexpr const char* kOpenFilter = "Database (db.*) |db.*| Tarnwick (*.tnw) |*.tnw||";
constexpr const char* kNewFilterFormat = "%1 Jobs||";
constexpr const char* kPointFilePattern = "db.*";
constexpr const char* kTutorFolder = "Tutor/";
constexpr const char* kNoPrinterFound = "No printer found";
constexpr const char* kPrinterDefaultsSection = "PrinterDefaults";

// Windows colour values are 0x00BBGGRR.
QColor FromColourRef(std::uint32_t colour)
{
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t ToColourRef(const QColor& colour)
{
    // The inverse of FromColourRef; alpha is dropped, leaving the top byte 0.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

}  // namespace

std::optional<bool> CQm1App::CommandState(int id)
{
    switch (id) {
    case command::kAbout:
    case command::kFileNew:
    case command::kFileOpen:
    case command::kPrintSetup:
    case command::kScreenText:
    case command::kDeleteJob:
    case command::kBackgroundColour:
    case command::kHelpIndex:
    case command::kHelpTopics:
    case command::kUsingHelp:
    case command::kContextHelp:
    case command::kExit: return true;
    default: return std::nullopt;
    }
}

// True means the command belongs here, not that it succeeded: a cancelled dialog still returns
// true, so the command does not travel on to another target.
bool CQm1App::OnCommand(int id)
{
    switch (id) {
    case command::kAbout: OnAbout(); return true;
    case command::kFileNew: FileNew(InitialJobFileName()); return true;
    case command::kFileOpen: FileOpen(InitialJobFileName()); return true;
    case command::kPrintSetup: OnPrintSetup(); return true;
    case command::kScreenText: OnScreenText(); return true;
    case command::kDeleteJob: OnDeleteJob(); return true;
    case command::kBackgroundColour: OnBackgroundColour(); return true;
    case command::kHelpIndex:
    case command::kHelpTopics:
    case command::kUsingHelp: ShellOpen::Current().Open(m_helpPath); return true;
    case command::kContextHelp: QWhatsThis::enterWhatsThisMode(); return true;
    // Closing the frame rather than quitting outright lets its close handling run and, if need be,
    // refuse.
    case command::kExit: mainFrame_->close(); return true;
    default: return false;
    }
}

QString CQm1App::InitialJobFileName() const
{
    // The first recent entry gives the folder: /jobs/road/db.p leads to /jobs/road/db.*.
    // absolutePath drops the file name and the slash before it, so the slash is put back.
    if (!recentFiles_.Entries().empty()) {
        const QFileInfo newest(QString::fromStdString(recentFiles_.Entries().front()));
        return newest.absolutePath() + QLatin1Char('/') + QLatin1String(kPointFilePattern);
    }
    // Without a recent job the Tutor folder below the base folder is used; the base must end in a
    // separator, as none is added before Tutor.
    const std::string base = BaseFolder();
    if (base.empty())
        return QDir::homePath() + QLatin1Char('/') + QLatin1String(kPointFilePattern);
    return QString::fromStdString(base + kTutorFolder + kPointFilePattern);
}

void CQm1App::FileOpen(const QString& initialFileName)
{
    CJobFileDialog dialog(true, QLatin1String(kPointFilePattern), initialFileName, true,
                          QLatin1String(kOpenFilter), mainFrame_.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    OpenDocumentFile(dialog.GetJobPath());
}

void CQm1App::FileNew(const QString& initialFileName)
{
    const QString filter = QString::fromLatin1(kNewFilterFormat).arg(QString::fromStdString(m_productName));
    CJobFileDialog dialog(false, QLatin1String(kPointFilePattern), initialFileName, false, filter,
                          mainFrame_.get());
    // An existing job is refused below with its own message; an existing empty point file is used.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string path = dialog.GetJobPath();
    // The job must exist before it can be opened; when CreateNewJob returns false, nothing is
    // opened.
    if (CreateNewJob(path))
        OpenDocumentFile(path);
}

void CQm1App::OnAbout()
{
    const CQm1Doc* document = mainFrame_->ActiveChildDocument();
    const QString folder =
        document != nullptr ? QString::fromStdString(document->GetJobFolder()) : QDir::homePath();
    CAboutDlg dialog(folder, mainFrame_.get());
    dialog.exec();
}

void CQm1App::OnDeleteJob()
{
    CDeleteJobDlg dialog(mainFrame_.get());
    dialog.exec();
}

// A font dialog for the face and size, then a colour dialog for the colour; cancelling the font
// changes nothing, cancelling the colour keeps the colour.
void CQm1App::OnScreenText()
{
    ApplicationOptions& options = ApplicationOptions::Current();
    bool accepted = false;
    const QFont font = QFontDialog::getFont(
        &accepted, QFont(QString::fromLatin1(options.screenTextFont.c_str()), options.screenTextHeight),
        mainFrame_.get(), QStringLiteral("Screen Text"));
    if (!accepted)
        return;
    const QColor colour = QColorDialog::getColor(FromColourRef(options.screenTextColour), mainFrame_.get(),
                                                 QStringLiteral("Screen Text Colour"));
    // getColor reports a cancel through an invalid colour, where getFont uses the accepted flag.
    if (colour.isValid())
        options.screenTextColour = ToColourRef(colour);
    options.screenTextFont = font.family().toLatin1().toStdString();
    options.screenTextHeight = font.pointSize();
    // Saved even when the colour was cancelled, as face and size may have changed.
    options.WriteScreenTextToProfile();
}

void CQm1App::OnBackgroundColour()
{
    ApplicationOptions& options = ApplicationOptions::Current();
    const QColor colour = QColorDialog::getColor(FromColourRef(options.backgroundColour), mainFrame_.get(),
                                                 QStringLiteral("Background Color"));
    if (!colour.isValid())
        return;
    options.backgroundColour = ToColourRef(colour);
    options.WriteBackgroundToProfile();
}

// The printer the program prints on next, kept in the profile: its name, paper and physical size.
void CQm1App::OnPrintSetup()
{
    // Tested before the dialog opens: without a printer the user gets a warning and the stored
    // defaults stay.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        UiServices::Current().Message(kNoPrinterFound, MessageIcon::Warning);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, mainFrame_.get());
    // Nothing is printed here, so the choices that concern a single print job are switched off.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The full sheet with margins included, turned with the orientation: A4 upright is 210 by 297,
    // on its side 297 by 210.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    Profile& profile = Profile::Instance();
    profile.WriteProfileString(kPrinterDefaultsSection, "Printername", printer.printerName().toStdString());
    profile.WriteProfileInt(kPrinterDefaultsSection, "Printerpaper",
                            printer.pageLayout().pageSize().windowsId());
    // The cast cuts off fractions of a millimetre, so a Letter sheet of 215.9 by 279.4 is kept as
    // 215 by 279.
    profile.WriteProfileInt(kPrinterDefaultsSection, "Printerwidth", static_cast<int>(paper.width()));
    profile.WriteProfileInt(kPrinterDefaultsSection, "Printerheight", static_cast<int>(paper.height()));
}

}  // namespace qm
