/*
 * Asks for the path of a job and passes it to DeleteJob. The line edit holds the only state:
 * Browse starts the file dialog from its text and writes the choice back, and OK hands that text
 * over as it stands. Paths change between Qt's text and the file system's byte form through
 * QFile::encodeName and decodeName, at the edge of each call.
 */
#include "jobdb/ui/DeleteJobDlg.h"

#include "common/NumberText.h"
#include "jobdb/JobDeletion.h"
#include "jobdb/ui/JobFileDialog.h"
#include "platform/ProgramName.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

constexpr char kTitle[] = "Delete a Job";
constexpr char kSourceLabel[] = "Source";
constexpr char kBrowse[] = "Browse...";
// The placeholder takes the program title. The "||" at the end leaves two empty parts when the
// text is split, which is where CJobFileDialog::NameFiltersOf stops.
constexpr char kJobsFilter[] = "%s Jobs (db.*)|db.*||";
// The source shows this many characters of a path before it scrolls.
constexpr int kShownCharacters = 60;

}  // namespace

CDeleteJobDlg::CDeleteJobDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));

    source_ = new QLineEdit(this);
    source_->setObjectName(QStringLiteral("source"));
    source_->setMinimumWidth(QFontMetrics(source_->font()).horizontalAdvance(QLatin1Char('x')) *
                             kShownCharacters);
    auto* label = new QLabel(QString::fromUtf8(kSourceLabel), this);
    label->setBuddy(source_);

    auto* browse = new QPushButton(QString::fromUtf8(kBrowse), this);
    browse->setObjectName(QStringLiteral("browse"));
    // Push buttons in a QDialog are auto-default, so Enter would press Browse while it has the
    // focus. Switched off, Enter stays with OK.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CDeleteJobDlg::Browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDeleteJobDlg::Delete);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(source_, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(buttons, 1, 0, 1, 3);
}

void CDeleteJobDlg::Browse()
{
    // The third argument makes the text typed so far the starting folder or file; the fourth
    // refuses a job whose point file is missing.
    CJobFileDialog dialog(true, QString(), source_->text(), true,
                          QString::fromStdString(FormatC(kJobsFilter, kProgramTitle)), this);
    if (dialog.exec() == QDialog::Accepted)
        source_->setText(QFile::decodeName(QByteArray::fromStdString(dialog.GetJobPath())));
}

void CDeleteJobDlg::Delete()
{
    // A false result leaves the dialog open with the path still in the edit, so the user can
    // correct it or cancel.
    if (DeleteJob(QFile::encodeName(source_->text()).toStdString()))
        accept();
}

}  // namespace qm
