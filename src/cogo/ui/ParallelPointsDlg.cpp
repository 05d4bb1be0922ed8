/*
 * Reads a chain of points and offsets from a table and turns it into the stored corners of a
 * parallel boundary. OnOk takes the next point number from its field, has ReadRows check the
 * table, then hands the calculated steps to CarryOut of the base class. Nothing is stored until
 * the whole chain has passed its checks, and a failed check leaves the dialog open for correction.
 */
#include "cogo/ui/ParallelPointsDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "common/NumberText.h"
#include "common/ValueExchange.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kColumnWidth = 60;
// The record value that means no such point; ReadRows also gives it to numbers below 1 without
// asking the store.
constexpr std::uint16_t kNoRecord = 0xFFFF;
constexpr char kPointMissing[] = "point %3d not in database";
constexpr char kEnterOffset[] = "Please enter a distance.";

// Text made up of spaces counts as empty, like no text at all, because the search finds no other
// character in either.
bool IsEmpty(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

CParallelPointsDlg::CParallelPointsDlg(const CalculationSetting& setting, QWidget* parent)
    : CPointStepsDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Parallel Points"));
    BuildControls();
    // Must come before the exchange below, which writes this number into its field.
    nextPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    table_->setFocus(Qt::OtherFocusReason);
}

void CParallelPointsDlg::BuildControls()
{
    nextPointField_ = Named<QLineEdit>(this, "nextPoint");
    firstOffset_ = Named<QCheckBox>(this, "firstOffset");
    firstOffset_->setText(QStringLiteral("Calc First Offset Point"));
    lastOffset_ = Named<QCheckBox>(this, "lastOffset");
    lastOffset_->setText(QStringLiteral("Calc Last Offset Point"));
    table_ = new CCalculationTableGrid({{"Points", kColumnWidth}, {"Offset", kColumnWidth}}, {kOffsetColumn},
                                       this);
    table_->setObjectName(QStringLiteral("table"));
    show_ = Button(this, "Show", "show");
    show_->setEnabled(false);
    cancel_ = Button(this, "Cancel", "cancel");
    ok_ = DefaultButton(this, "OK", "ok");
    connect(cancel_, &QPushButton::clicked, this, &CParallelPointsDlg::OnCancel);
    connect(ok_, &QPushButton::clicked, this, &CParallelPointsDlg::OnOk);
    WatchField(nextPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    fields->addWidget(table_, 0, 0, 1, 2);
    AddField(*fields, "Next Point", nextPointField_);
    fields->addWidget(firstOffset_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(lastOffset_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(show_, fields->rowCount(), 0);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({table_, nextPointField_, firstOffset_, lastOffset_, ok_, cancel_});
}

bool CParallelPointsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, nextPointField_, nextPoint_);
    return !dx.Failed();
}

std::optional<std::vector<BoundaryRow>> CParallelPointsDlg::ReadRows()
{
    // Ends the edit of a cell still open, so that what was typed last is in the table when the
    // cells are read.
    table_->EndEditing();
    CPointStore& store = Store();
    const int unit = Document().m_modes.distanceInputUnit;
    std::vector<BoundaryRow> rows;
    for (int row = 0; row < CCalculationTableGrid::kRows; ++row) {
        const std::string pointText = table_->Cell(kPointsColumn, row);
        // The first blank point cell ends the chain, so rows below a gap are not read: with points
        // in rows 0, 1 and 3 the chain has two points.
        if (IsEmpty(pointText))
            break;
        const int number = static_cast<int>(ReadLeadingLong(pointText));
        const std::uint16_t record = number > 0 ? store.FindByNumber(number) : kNoRecord;
        if (record == kNoRecord) {
            UiServices::Current().Message(FormatC(kPointMissing, number), MessageIcon::Warning);
            table_->GotoCell(kPointsColumn, row);
            return std::nullopt;
        }
        // The offset is a placeholder until the second pass. The last row keeps 0.0, as no leg
        // starts there.
        rows.push_back({number, {store.GetEasting(record), store.GetNorthing(record)}, 0.0});
    }
    // Every offset a leg takes must be a length: all rows but the last.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        // The chain is read from row 0 without gaps, so an index into rows is also the table row.
        // With three points, rows 0 and 1 need an offset. Writing the bound as k + 1 also copes
        // with an empty chain, where size() - 1 would wrap round to a huge value.
        const int row = static_cast<int>(k);
        const std::optional<double> offset =
            ReadRequiredDistanceField(table_->Cell(kOffsetColumn, row), unit);
        if (!offset) {
            UiServices::Current().Message(kEnterOffset, MessageIcon::Warning);
            table_->GotoCell(kOffsetColumn, row);
            return std::nullopt;
        }
        rows[k].offset = *offset;
    }
    return rows;
}

void CParallelPointsDlg::OnOk()
{
    if (!ExchangeData(true))
        return;
    const std::optional<std::vector<BoundaryRow>> rows = ReadRows();
    // A single point has no leg to run parallel to, so fewer than two rows end the run with
    // nothing stored and the dialog still open.
    if (!rows || rows->size() < 2)
        return;
    // CarryOut moves nextPoint_ past each point it stores, and the exchange that follows shows the
    // new number.
    CarryOut(ParallelBoundarySteps(*rows, firstOffset_->isChecked(), lastOffset_->isChecked()), nextPoint_);
    // An empty line closes the run in the audit trail.
    AuditLine("");
    ExchangeData(false);
    OnCancel();
}

// Answers 1 to whatever message comes and leaves the table and fields as they are.
int CParallelPointsDlg::OnCoordMsg(int /*code*/, const CoordMsgPayload& /*payload*/)
{
    return 1;
}

}  // namespace qm
