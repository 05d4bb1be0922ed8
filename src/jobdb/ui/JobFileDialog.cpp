/*
 * Extends Qt's own file dialog with a panel that shows and edits the description of the job under
 * the cursor or typed by name. Each change of file runs through FillDescription, which turns the
 * path into a job path and loads the fields. OK goes through accept, which may refuse the job, and
 * then done, which compares the fields with the stored description and writes them if they differ.
 * Field text is Windows-1252 outside the edits and UTF-8 on its way into them, and the field
 * arrays share one index order.
 */
#include "jobdb/ui/JobFileDialog.h"

#include "common/NumberText.h"
#include "jobdb/JobPath.h"
#include "platform/Cp1252.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace qm {

namespace {

constexpr char kDescriptionTitle[] = "Job description";
constexpr char kFileNotFound[] = "File %s not found";
// Unlike "*.*", this pattern in Qt also matches names without a dot.
constexpr char kAllFiles[] = "*";
// The description edits show this many characters before they scroll.
constexpr int kShownCharacters = 32;
// The dialog is made this many characters wider than it needs, for the file list.
constexpr int kListCharacters = 20;
// The object names of the description edits, in the order of the fields.
constexpr std::array<const char*, kJobDescriptionFieldCount> kFieldObjectNames = {
    "jobId", "dateCreated", "description", "client", "fileNo", "location", "authority", "dp", "operator"};

// Tells a pattern such as "db.*" from a real name, so that it is neither appended as a suffix nor
// selected as a file.
bool HoldsWildcards(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) ||
           text.contains(QLatin1Char('['));
}

// The job functions take paths as byte strings in the file system's encoding, not as Qt text.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

CJobFileDialog::CJobFileDialog(bool openFileDialog, const QString& defaultExtension,
                               const QString& initialFileName, bool fileMustExist, const QString& filter,
                               QWidget* parent)
    : QFileDialog(parent), fileMustExist_(fileMustExist)
{
    // This must come first: only Qt's widget dialog has the grid that AddDescriptionPanel extends
    // and the name edit looked up below.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A typed job name ("smith") names a point file that does not exist as typed; accept() checks
    // the job's point file instead.
    setFileMode(QFileDialog::AnyFile);
    if (!HoldsWildcards(defaultExtension))
        setDefaultSuffix(defaultExtension);
    setNameFilters(NameFiltersOf(filter));
    AddDescriptionPanel();
    connect(this, &QFileDialog::currentChanged, this, &CJobFileDialog::FillDescription);
    // A typed name changes the job as a selection does, so that the fields OK writes are the named
    // job's.
    if (auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        // textEdited fires for the user's typing but not when the program sets the text, so a
        // selection in the list does not arrive here as well. A bare name is resolved against the
        // folder on show.
        connect(nameEdit, &QLineEdit::textEdited, this,
                [this](const QString& name) { FillDescription(directory().absoluteFilePath(name)); });
    }
    // Runs last, so that the fields and connections are in place for any change of file it causes.
    StartAt(initialFileName);
}

QStringList CJobFileDialog::NameFiltersOf(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs; a last part without a partner is left out. "Jobs (db.*)|db.*||"
    // splits into "Jobs (db.*)", "db.*" and two empty parts: the first pair gives "Jobs (db.*)",
    // and the empty text of the second ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        if (text.isEmpty())
            break;
        // Qt reads the patterns from the parentheses that end the text.
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        // Cuts the patterns shown in the text, since the real ones are added below: "Database
        // (db.*)" becomes "Database", not "Database (db.*) (db.*)".
        if (open >= 0 && text.endsWith(QLatin1Char(')')))
            text = text.left(open).trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns.isEmpty())
            patterns = QLatin1String(kAllFiles);
        filters.append(text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

std::string CJobFileDialog::GetJobPath() const
{
    const QStringList files = selectedFiles();
    // The qm:: prefix is needed because this method hides the free function of the same name.
    return files.isEmpty() ? std::string() : qm::GetJobPath(LocalPath(files.first()));
}

void CJobFileDialog::accept()
{
    const QStringList files = selectedFiles();
    // A folder skips the check, because the base class answers OK on a folder by entering it
    // rather than closing.
    if (fileMustExist_ && !files.isEmpty() && !QFileInfo(files.first()).isDir()) {
        const std::string jobPath = GetJobPath();
        const std::string folder = FolderOfPath(jobPath);
        // The cut relies on FolderOfPath returning a leading part of jobPath, so that the rest is
        // the file name.
        if (FindFileNoCase(folder, jobPath.substr(folder.size())).empty()) {
            UiServices::Current().Message(FormatC(kFileNotFound, jobPath.c_str()), MessageIcon::Warning);
            // Returning without the base call keeps the dialog open, and done is not reached, so
            // nothing is written for a refused job.
            return;
        }
    }
    QFileDialog::accept();
}

// The base accept ends here with Accepted once it agrees to the choice, while Cancel brings
// Rejected. The write comes before the base call closes the dialog.
void CJobFileDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        const std::string jobPath = GetJobPath();
        const std::string descriptionPath = DescriptionPath(jobPath);
        if (!descriptionPath.empty() && DescriptionEdited(jobPath))
            WriteJobDescriptionFile(descriptionPath, DescriptionFields());
    }
    QFileDialog::done(result);
}

bool CJobFileDialog::DescriptionEdited(const std::string& jobPath) const
{
    const std::optional<JobDescriptionFields> described = DescribeJob(jobPath);
    // A job without a description counts as edited even when the fields are blank, so OK creates
    // its description file.
    if (!described)
        return true;
    const JobDescriptionFields edited = DescriptionFields();
    for (std::size_t field = 0; field < edited.size(); ++field) {
        // The edits hold at most kDescriptionFieldMaxLength characters, so a longer stored field
        // was cut when shown. Comparing only that much keeps an untouched field from looking
        // edited.
        if (edited[field].substr(0, kDescriptionFieldMaxLength) !=
            (*described)[field].substr(0, kDescriptionFieldMaxLength))
            return true;
    }
    return false;
}

void CJobFileDialog::AddDescriptionPanel()
{
    auto* panel = new QGroupBox(QString::fromUtf8(kDescriptionTitle), this);
    auto* form = new QFormLayout(panel);
    for (std::size_t field = 0; field < fields_.size(); ++field) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromUtf8(kFieldObjectNames[field]));
        edit->setMaxLength(static_cast<int>(kDescriptionFieldMaxLength));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kShownCharacters);
        form->addRow(QString::fromUtf8(kJobDescriptionFieldNames[field]), edit);
        // The panel owns the edit; this pointer only gives access to it by field index.
        fields_[field] = edit;
    }
    // The program's own file dialog lays its controls out in a grid: the panel takes a new column
    // beside them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    // The size hint is read after the panel has joined the grid, so the extra width goes on top of
    // the panel's.
    const int listWidth = fontMetrics().averageCharWidth() * kListCharacters;
    resize(sizeHint().width() + listWidth, sizeHint().height());
}

void CJobFileDialog::StartAt(const QString& initialFileName)
{
    if (initialFileName.isEmpty())
        return;
    const QFileInfo initial(initialFileName);
    if (initial.isDir()) {
        setDirectory(initial.absoluteFilePath());
        return;
    }
    // "/jobs/db.smith" opens /jobs and selects db.smith, while "/jobs/db.*" only opens /jobs.
    setDirectory(initial.absolutePath());
    if (!HoldsWildcards(initial.fileName()))
        selectFile(initial.fileName());
}

void CJobFileDialog::FillDescription(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    const std::optional<JobDescriptionFields> fields = DescribeJob(qm::GetJobPath(LocalPath(path)));
    // Fields keep their text when the job has no description, so details already entered survive
    // while the name of a new job is being typed.
    if (!fields)
        return;
    for (std::size_t field = 0; field < fields_.size(); ++field)
        fields_[field]->setText(QString::fromStdString(Cp1252ToUtf8((*fields)[field])));
}

// Converts back to the form DescribeJob delivers, so that DescriptionEdited can compare the two
// directly.
JobDescriptionFields CJobFileDialog::DescriptionFields() const
{
    JobDescriptionFields fields;
    for (std::size_t field = 0; field < fields_.size(); ++field)
        fields[field] = Utf8ToCp1252(fields_[field]->text().toStdString());
    return fields;
}

}  // namespace qm
