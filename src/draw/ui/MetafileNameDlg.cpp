/*
 * Asks for the path of a metafile, typed into a field or picked through a save dialog. OnFileName
 * only fills the field, so a picked path can still be edited; accept copies the field into
 * m_fileName, and Cancel leaves that member as it was. A name preset in m_fileName is not shown.
 */
#include "draw/ui/MetafileNameDlg.h"

#include "platform/ProgramFolders.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Enter Metafile name";
constexpr char kScaleNote[] = "The enhanced metafile at present is created at a fixed scale of 1:1000";
constexpr char kFileNameButton[] = "File Name";
// Added by the save dialog to a name typed without an extension: "plan" becomes "plan.emf", while
// "plan.wmf" stays as it is.
constexpr char kDefaultSuffix[] = "emf";
constexpr char kStartName[] = "*.emf";
// The filter of the file dialog: Windows metafiles, then enhanced metafiles.
constexpr char kFilter[] = "metafiles (*.wmf);;enhanced metafiles ( *.emf)";

}  // namespace

CMetafileNameDlg::CMetafileNameDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* note = new QLabel(QString::fromUtf8(kScaleNote), this);
    note->setWordWrap(true);
    auto* fileNameButton = new QPushButton(QString::fromUtf8(kFileNameButton), this);
    fileNameButton->setObjectName(QStringLiteral("fileNameButton"));
    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName(QStringLiteral("fileNameEdit"));
    fileNameEdit_->setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fileNameButton);
    nameRow->addWidget(fileNameEdit_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(nameRow);
    layout->addWidget(buttons);

    connect(fileNameButton, &QPushButton::clicked, this, &CMetafileNameDlg::OnFileName);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMetafileNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMetafileNameDlg::reject);
}

void CMetafileNameDlg::OnFileName()
{
    QFileDialog dialog(this, QString(), QString::fromStdString(VariableFolder()), QString::fromUtf8(kFilter));
    dialog.setObjectName(QStringLiteral("metafileFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromUtf8(kDefaultSuffix));
    dialog.selectFile(QString::fromUtf8(kStartName));
    // A cancelled dialog leaves the text already in the field untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    fileNameEdit_->setText(dialog.selectedFiles().front());
}

void CMetafileNameDlg::accept()
{
    // Stored before the base call ends exec, so the caller finds the name as soon as exec returns.
    // The text is taken as typed; an empty field gives an empty name.
    m_fileName = fileNameEdit_->text().toStdString();
    QDialog::accept();
}

}  // namespace qm
