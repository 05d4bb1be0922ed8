/*
 * Gathers the table of lot rows, together with the folder, numbering, class and pen they share,
 * and hands them to RunLotArrays in one call. ExchangeData keeps the text fields and the members
 * in step, while the grid, the radios and the two style buttons are read straight from their
 * controls when OK is pressed. The run gives back the first ID and point number to go on from, and
 * the dialog keeps both so that a table can be put right and run again. BuildControls has to come
 * before the other set-up steps, as they use the pointers it sets.
 */
#include "cogo/ui/LotArrayDlg.h"

#include "cogo/LotArray.h"
#include "cogo/ui/LotArrayGrid.h"
#include "common/ui/DataExchange.h"
#include "document/JobFolders.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/StringFoldersFile.h"
#include "document/ui/CalculationLayout.h"
#include "document/ui/StringStyleButtons.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <vector>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kHighestFirstId = 99999999;

// The name of the job's folder flagged current (the last of several), else "lots".
std::string CurrentFolderName(const CQm1Doc& document)
{
    // The loop does not stop at the first match, and an entry flagged current but without a folder
    // is passed over. With A and C current and B not, the result is C's name.
    std::string name = "lots";
    for (const auto& item : document.GetStringFolders()) {
        if (item->IsCurrent() && item->GetFolder() != nullptr)
            name = item->GetFolder()->GetName();
    }
    return name;
}

}  // namespace

CLotArrayDlg::CLotArrayDlg(const CalculationSetting& setting, LineStyleServices& lineStyles, QWidget* parent)
    : CCalculationDialog(setting, parent), folderName_(CurrentFolderName(setting.document))
{
    setWindowTitle(QStringLiteral("Lot Array"));
    BuildControls(lineStyles);
    // The width below is summed from the table's own headers, so the table is set up before it is
    // measured.
    grid_->SetUp();
    // Every column in view, beside the row headings and the scroll bar.
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() + grid_->verticalHeader()->sizeHint().width() +
                           grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    // The first transfer goes from the members to the fields, which then open with the folder's
    // name, first ID 1, class "0" and DP number 0.
    ExchangeData(false);
    folderField_->setFocus(Qt::OtherFocusReason);
}

void CLotArrayDlg::BuildControls(LineStyleServices& lineStyles)
{
    folderField_ = Named<QLineEdit>(this, "folder");
    firstIdField_ = Named<QLineEdit>(this, "firstId");
    staggered_ = Captioned<QRadioButton>(this, "Staggered", "staggered");
    straight_ = Captioned<QRadioButton>(this, "Straight", "straight");
    // The group lets one of the two radios be checked at a time, and Straight starts checked. OnOK
    // can therefore ask staggered_ alone and take unchecked to mean Straight.
    auto* numbering = new QButtonGroup(this);
    numbering->addButton(staggered_);
    numbering->addButton(straight_);
    straight_->setChecked(true);
    classField_ = Named<QLineEdit>(this, "class");
    dpField_ = Named<QLineEdit>(this, "dpNumber");
    colour_ = new StringColourButton("Colour", this);
    line_ = new StringLineButton("Line", lineStyles, this);
    grid_ = Named<CLotArrayGrid>(this, "lots");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CLotArrayDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CLotArrayDlg::OnCancel);

    auto* fields = new QGridLayout;
    AddField(*fields, "Folder", folderField_);
    AddField(*fields, "First ID", firstIdField_);
    auto* numberingRow = new QHBoxLayout;
    numberingRow->addWidget(staggered_);
    numberingRow->addWidget(straight_);
    // rowCount() is the row after the last one in use, so the order of these calls is the order
    // from top to bottom. The radios, the style buttons and the table each span both columns.
    fields->addLayout(numberingRow, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "Class", classField_);
    AddField(*fields, "DP #", dpField_);
    fields->addWidget(colour_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(line_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(grid_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({folderField_, firstIdField_, staggered_, straight_, classField_, dpField_, colour_, line_,
                  grid_, ok_, cancel_});
}

// One routine serves both directions: true reads the fields into the members, false writes the
// members out. The range check follows the transfer of the first ID because it tests the value
// just read. On false OnOK returns before it touches the job.
bool CLotArrayDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Text(dx, folderField_, folderName_);
    DDX_Int(dx, firstIdField_, firstId_);
    DDV_MinMaxInt(dx, firstIdField_, firstId_, 1, kHighestFirstId);
    DDX_Text(dx, classField_, stringClass_);
    DDX_Int(dx, dpField_, dpNumber_);
    return !dx.Failed();
}

void CLotArrayDlg::OnOK()
{
    // The focus test comes first, so when it refuses the press the fields are not read at all.
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    // Ended before the rows are read below, so that a cell still open for typing is not left out.
    grid_->EndEditing();
    const WaitCursorScope wait;
    CStringFolder* folder = FindOrAddJobFolder(Document(), folderName_);
    if (folder == nullptr) {
        UiServices::Current().Message(kFolderNameMessage, MessageIcon::Warning);
        folderField_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole table is passed on, blank rows included; finding the last row to run is left to
    // RunLotArrays.
    std::vector<LotArrayCells> rows;
    rows.reserve(CCalculationTableGrid::kRows);
    for (int row = 0; row < grid_->Rows(); ++row)
        rows.push_back(grid_->Row(row));
    LotStyle style;
    style.numbering = staggered_->isChecked() ? LotNumbering::Staggered : LotNumbering::Straight;
    style.stringClass = stringClass_;
    style.pen = colour_->Colour();
    style.lineType = line_->LineType();
    style.lineWidth = line_->LineWidth();
    const LotArrayStart start{firstId_, nextPoint_, Document().m_modes.bearingInputUnit,
                              Document().m_modes.distanceInputUnit};
    const LotArrayRun run = RunLotArrays(Document(), *folder, rows, style, start,
                                         [this](int number) { MarkStoredPoint(number); });
    // Taken over before the failure is looked at, because the rows before a failing one stay in
    // the job and their numbers are used up. The views are told in either case for the same
    // reason.
    firstId_ = run.firstId;
    nextPoint_ = run.nextPoint;
    Document().UpdateAllViews(kHintJobData);
    if (!run.failure.empty()) {
        // Shows the ID to go on from. Without this the field would keep the old ID, and the next
        // OK would read it back over firstId_.
        ExchangeData(false);
        UiServices::Current().Message(run.failure, MessageIcon::Warning);
        return;
    }
    OnCancel();
}

int CLotArrayDlg::OnCoordMsg(int, const CoordMsgPayload&)
{
    // The lots are laid out from the table alone: picks are not taken.
    return 0;
}

}  // namespace qm
