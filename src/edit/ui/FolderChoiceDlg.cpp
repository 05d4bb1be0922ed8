/*
 * Lets the user pick or type a string folder's name, in two dialogs on a common base and two
 * prompts that run them modally. The base creates the combo but leaves it out of the form; each
 * derived constructor adds its row and then sets the starting name. Text is UTF-8 on the widgets'
 * side and Windows-1252 in the names passed in and out. OK goes through Accept, so a prompt reads
 * a name from an accepted dialog only after the validity test.
 */
#include "edit/ui/FolderChoiceDlg.h"

#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CFolderChoiceDlg::CFolderChoiceDlg(const char* title, const StringFolderItems& folders, QWidget* parent)
    : QDialog(parent), fields_(new QFormLayout), combo_(new CFolderCombo(this))
{
    setWindowTitle(QLatin1String(title));
    combo_->setObjectName(QStringLiteral("folder"));
    combo_->setEditable(true);
    // Otherwise Enter in the edit field would add the typed text to the list, as if it were a
    // folder of the job.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->SetDocument(&folders);
    combo_->FillFolderNames();
    combo_->model()->sort(0);
    combo_->setMinimumWidth(200);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CFolderChoiceDlg::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_);
    layout->addWidget(buttons);
    // The dialog keeps to its layout's size hint, so the rows that derived constructors add later
    // still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    combo_->setFocus(Qt::OtherFocusReason);
}

std::string CFolderChoiceDlg::FolderName() const
{
    // Spaces around the name are dropped before the conversion, so " ROAD " gives "ROAD"; Accept
    // tests this same trimmed name.
    return Utf8ToCp1252(combo_->currentText().trimmed().toStdString());
}

void CFolderChoiceDlg::SetFolderName(const std::string& name)
{
    combo_->setEditText(QString::fromStdString(Cp1252ToUtf8(name)));
}

void CFolderChoiceDlg::Accept()
{
    const std::string name = FolderName();
    if (!CStringFolder::IsValidName(name)) {
        UiServices::Current().Message("\"" + Cp1252ToUtf8(name) + "\" cannot name a string folder.",
                                      MessageIcon::Warning);
        combo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

CChangeStringFolderDlg::CChangeStringFolderDlg(const StringFolderItems& folders,
                                               const std::string& fromFolder, QWidget* parent)
    : CFolderChoiceDlg("Change String Folder", folders, parent)
{
    auto* from = new QLabel(QString::fromStdString(Cp1252ToUtf8(fromFolder)), this);
    from->setObjectName(QStringLiteral("fromFolder"));
    from->setTextFormat(Qt::PlainText);
    Fields().addRow(QStringLiteral("From Folder"), from);
    Fields().addRow(QStringLiteral("To Folder"), &Combo());
    SetFolderName(fromFolder);
}

CStringFileDlg::CStringFileDlg(const StringFolderItems& folders, QWidget* parent)
    : CFolderChoiceDlg("Enter string file", folders, parent)
{
    Fields().addRow(QStringLiteral("Folder"), &Combo());
    SetFolderName("");
}

std::string QtChangeStringFolderPrompt::Ask(const StringFolderItems& folders, const std::string& fromFolder)
{
    CChangeStringFolderDlg dialog(folders, fromFolder, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return fromFolder;
    return dialog.FolderName();
}

std::optional<std::string> QtStringFilePrompt::Ask(const StringFolderItems& folders)
{
    CStringFileDlg dialog(folders, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.FolderName();
}

}  // namespace qm
