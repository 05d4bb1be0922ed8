/*
 * Asks how the codes of points are to be split and, on OK, has the split done. The constructor
 * builds the controls, and OnModeChanged enables those of the chosen mode and disables the others.
 * OnOK gathers all of them into one CodeSplitting value, which SplitSelectedCodes hands to
 * SplitCodes once the dialog has closed, so the document stays as it is while the dialog is open.
 */
#include "edit/ui/CodeSplittingDlg.h"

#include "common/ui/WalkOrder.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/ui/CodeSplittingGrid.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Code Splitting";
constexpr int kGridHeight = 300;
constexpr int kGridWidth = 340;

// The entries stand in the order of kSplitAttributeNames, because OnOK turns the chosen index back
// into an attribute with SplitAttributeAt. A list the user leaves alone has index -1, and that
// value is passed on too.
QComboBox* AttributeList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (const char* attribute : kSplitAttributeNames)
        list->addItem(QLatin1String(attribute));
    list->setCurrentIndex(-1);
    return list;
}

}  // namespace

CCodeSplittingDlg::CCodeSplittingDlg(QWidget* parent) : CFieldWalkingDialog(parent)
{
    setWindowTitle(QLatin1String(kTitle));
    splitCharacterMode_ = new QRadioButton(QStringLiteral("Split Character"), this);
    splitCharacterMode_->setObjectName(QStringLiteral("splitCharacterMode"));
    fixedLengthMode_ = new QRadioButton(QStringLiteral("Fixed Length"), this);
    fixedLengthMode_->setObjectName(QStringLiteral("fixedLengthMode"));
    // Checked before the toggled signal is connected, so OnModeChanged cannot run while the other
    // controls are still null; the call at the end of the constructor sets their first state.
    splitCharacterMode_->setChecked(true);
    character_ = new QLineEdit(this);
    character_->setObjectName(QStringLiteral("splitCharacter"));
    character_->setMaxLength(1);
    prefix_ = AttributeList("prefix", this);
    suffix_ = AttributeList("suffix", this);
    grid_ = new CCodeSplittingGrid(this);
    grid_->setObjectName(QStringLiteral("layout"));
    grid_->setMinimumSize(kGridWidth, kGridHeight);
    grid_->SetUp();
    connect(splitCharacterMode_, &QRadioButton::toggled, this, &CCodeSplittingDlg::OnModeChanged);

    auto* characterRow = new QGridLayout;
    characterRow->addWidget(splitCharacterMode_, 0, 0);
    characterRow->addWidget(character_, 0, 1);
    characterRow->addWidget(new QLabel(QStringLiteral("Prefix"), this), 1, 0);
    characterRow->addWidget(prefix_, 1, 1);
    characterRow->addWidget(new QLabel(QStringLiteral("Suffix"), this), 2, 0);
    characterRow->addWidget(suffix_, 2, 1);
    characterRow->addWidget(fixedLengthMode_, 3, 0);
    QHBoxLayout* buttons = MakeOkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(characterRow);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    SetWalkOrder({splitCharacterMode_, character_, prefix_, suffix_, fixedLengthMode_, grid_, OkButton(),
                  CancelButton()});
    OnModeChanged();
}

// The two radio buttons share a parent and so exclude each other, which is why the toggled signal
// of one of them reports a change in either direction.
void CCodeSplittingDlg::OnModeChanged()
{
    const bool atCharacter = splitCharacterMode_->isChecked();
    character_->setEnabled(atCharacter);
    prefix_->setEnabled(atCharacter);
    suffix_->setEnabled(atCharacter);
    grid_->SetGreyed(atCharacter);
}

void CCodeSplittingDlg::OnOK()
{
    // A cell edit still open is ended before Blocks reads the cell texts below.
    grid_->EndEditing();
    splitting_.mode = splitCharacterMode_->isChecked() ? CodeSplitting::Mode::SplitCharacter
                                                       : CodeSplitting::Mode::FixedLength;
    // In Windows-1252 the one character allowed is a single byte: an e acute is two bytes in UTF-8
    // but 0xE9 here, so front() takes all of it. An empty field gives a zero character.
    const std::string character = Utf8ToCp1252(character_->text().toStdString());
    splitting_.splitCharacter = character.empty() ? '\0' : character.front();
    splitting_.prefix = SplitAttributeAt(prefix_->currentIndex());
    splitting_.suffix = SplitAttributeAt(suffix_->currentIndex());
    splitting_.blocks = grid_->Blocks();
    accept();
}

void SplitSelectedCodes(CQm1Doc& document)
{
    CCodeSplittingDlg dialog(QApplication::activeWindow());
    if (dialog.exec() == QDialog::Rejected)
        return;
    SplitCodes(document, dialog.Splitting());
    document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
