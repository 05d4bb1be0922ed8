/*
 * Computes a chain of new points from a table of legs and stores them in the job. The table file
 * is read into the grid at construction and written by Save and again by OK. OK then moves the
 * fields into the members through ExchangeData, turns the cells into legs, chains them from the
 * From point and stores one point per station. The members are the link between fields and
 * calculation, so ExchangeData has to run in the right direction before either side is used.
 */
#include "cogo/ui/BearingDistanceTableDlg.h"

#include "cogo/BearingDistanceTableFile.h"
#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "common/ui/BearingEdit.h"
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

constexpr int kFromField = 1;
constexpr char kFromMissing[] = "Error point %3d is not in the database";
constexpr int kColumnWidth = 75;

}  // namespace

CBearingDistanceTableDlg::CBearingDistanceTableDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Bearing Distance via Table"));
    BuildControls();
    azimuthField_->Attach(EditHost());
    SetActiveField(kFromField);
    // The number has to be in newPoint_ before ExchangeData(false), which writes the members into
    // the fields.
    newPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    // Two columns leave Grade hidden, in step with the unticked box. ShowColumns also sets the
    // grid up, which has to happen before LoadTable writes into its cells.
    table_->ShowColumns(2);
    LoadTable();
    ok_->setFocus(Qt::OtherFocusReason);
}

void CBearingDistanceTableDlg::BuildControls()
{
    grade_ = Named<QCheckBox>(this, "grade");
    grade_->setText(QStringLiteral("Grade"));
    fromField_ = Named<QLineEdit>(this, "from");
    // Distance and Grade copy down, Bearing does not: moving into an empty distance cell repeats
    // the distance above, while each bearing has to be entered.
    table_ = new CCalculationTableGrid(
        {{"Bearing", kColumnWidth}, {"Distance", kColumnWidth}, {"Grade", kColumnWidth}},
        {kDistanceColumn, kGradeColumn}, this);
    table_->setObjectName(QStringLiteral("table"));
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    clear_ = Button(this, "Clear", "clear");
    save_ = Button(this, "Save", "save");
    azimuthField_ = Named<CBearingEdit>(this, "azimuth");
    cancel_ = Button(this, "Cancel", "cancel");
    ok_ = DefaultButton(this, "OK", "ok");
    connect(grade_, &QCheckBox::clicked, this, &CBearingDistanceTableDlg::OnGradeClicked);
    connect(clear_, &QPushButton::clicked, this, &CBearingDistanceTableDlg::OnClear);
    connect(save_, &QPushButton::clicked, this, &CBearingDistanceTableDlg::SaveTable);
    connect(cancel_, &QPushButton::clicked, this, &CBearingDistanceTableDlg::OnCancel);
    connect(ok_, &QPushButton::clicked, this, &CBearingDistanceTableDlg::OnOk);
    WatchField(fromField_, std::nullopt, kPointPrompt);
    WatchField(newPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    fields->addWidget(grade_, 0, 0, 1, 2);
    AddField(*fields, "From", fromField_);
    fields->addWidget(table_, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "New Point", newPointField_);
    AddField(*fields, "Azimuth", azimuthField_);
    const int row = fields->rowCount();
    fields->addWidget(clear_, row, 0);
    fields->addWidget(save_, row, 1);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({ok_, cancel_, table_, fromField_, azimuthField_, clear_, save_, newPointField_, grade_});
}

// Works in both directions: true reads the fields into the members, false writes the members into
// the fields. The result is false when an entry could not be taken, and the caller then has to
// stop before using the members.
bool CBearingDistanceTableDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, fromField_, fromPoint_);
    ExchangeBearing(dx, azimuthField_, azimuthDms_);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    return !dx.Failed();
}

std::string CBearingDistanceTableDlg::TablePath() const
{
    return Document().GetJobDrive() + Document().GetJobFolder() + Document().GetJobName() + ".simpstad1";
}

void CBearingDistanceTableDlg::OnGradeClicked()
{
    if (grade_->isChecked()) {
        // The column is emptied before it is shown, so angles typed under an earlier tick do not
        // come back.
        table_->ClearColumn(kGradeColumn);
        table_->ShowColumns(3);
    } else {
        // Unticking only hides the column. Its text stays in the cells and TableCells still reads
        // it; whether the chaining uses grades is decided by the tick box in OnOk.
        table_->ShowColumns(2);
    }
}

void CBearingDistanceTableDlg::OnClear()
{
    // -1 stands for every column, the hidden Grade column included. The file keeps its old
    // contents until the table is next saved.
    table_->ClearColumn(-1);
}

std::vector<BearingDistanceCells> CBearingDistanceTableDlg::TableCells() const
{
    // One entry per table row, blank rows included, so that an index in the vector is also the row
    // number.
    std::vector<BearingDistanceCells> cells(CCalculationTableGrid::kRows);
    for (int row = 0; row < CCalculationTableGrid::kRows; ++row)
        cells[static_cast<std::size_t>(row)] = {table_->Cell(kBearingColumn, row),
                                                table_->Cell(kDistanceColumn, row),
                                                table_->Cell(kGradeColumn, row)};
    return cells;
}

bool CBearingDistanceTableDlg::SaveTable()
{
    // Closes an open cell editor first, so that text still being typed is in the cells when they
    // are read. OnOk relies on this too: it reads the cells again after SaveTable without ending
    // the edit itself.
    table_->EndEditing();
    std::string error;
    if (WriteBearingDistanceTable(TablePath(), LegsOfCells(TableCells()), &error))
        return true;
    UiServices::Current().Message(error, MessageIcon::Warning);
    return false;
}

void CBearingDistanceTableDlg::LoadTable()
{
    const std::vector<BearingDistanceLeg> legs = ReadBearingDistanceTable(TablePath());
    // Leg k goes into row k, so the table fills from the top without gaps. Rows after the last leg
    // are not touched.
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const BearingDistanceCells cells = CellsOfLeg(legs[k]);
        const int row = static_cast<int>(k);
        table_->SetCell(kBearingColumn, row, cells.bearing);
        table_->SetCell(kDistanceColumn, row, cells.distance);
        table_->SetCell(kGradeColumn, row, cells.grade);
    }
}

void CBearingDistanceTableDlg::OnOk()
{
    if (!ExchangeData(true))
        return;
    // The result is not needed here: a failed write has shown its message, and the calculation
    // goes on from the cells, not from the file.
    SaveTable();
    const std::uint16_t from = Store().FindByNumber(fromPoint_);
    // The record number found above is used only once FindPoint has confirmed that the point
    // exists.
    if (!FindPoint(fromPoint_, kFromMissing, fromField_))
        return;
    const TraverseStation start{{Store().GetEasting(from), Store().GetNorthing(from)},
                                Store().GetHeight(from),
                                Store().GetDesignHeight(from)};
    const LegChaining chaining{azimuthDms_, grade_->isChecked(), Document().m_modes.designHeightByGrade != 0};
    const Calculated<std::vector<TraverseStation>> stations =
        ChainLegs(start, LegsOfCells(TableCells()), chaining);
    // The whole chain is computed before anything is stored. A failure therefore adds no points
    // and leaves the dialog open with its entries.
    if (!stations.value) {
        UiServices::Current().Message(stations.failure, MessageIcon::Warning);
        return;
    }
    // newPoint_ moves on only after a successful store. With New Point 101 and each number kept as
    // given, three stations take 101, 102 and 103, and newPoint_ ends at 104.
    for (const TraverseStation& station : *stations.value) {
        int number = newPoint_;
        const std::uint16_t record =
            StorePoint(number, station.position.easting, station.position.northing,
                       static_cast<float>(station.height), static_cast<float>(station.designHeight));
        // The first station without a record ends the run, because the later ones continue from
        // it. Points stored before it stay, and the dialog still refreshes the plan and closes.
        if (record == kNotFound)
            break;
        MarkStoredPoint(number);
        newPoint_ = number + 1;
        ExchangeData(false);
    }
    SendCalcMsg(calc_msg::kRefresh, {});
    OnCancel();
}

int CBearingDistanceTableDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // Every pick goes into From; the focus stays where it is.
    if (const int* number = std::get_if<int>(&payload); number != nullptr && code == coord_msg::kPointNumber)
        fromField_->setText(QString::number(*number));
    return 1;
}

}  // namespace qm
