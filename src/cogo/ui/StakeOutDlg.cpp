#include "cogo/ui/StakeOutDlg.h"

#include "cogo/ui/CalculationTableGrid.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "common/ui/DataExchange.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr char kReportName[] = "lotlist.rtf";

struct Choice {
    const char* text;
    const char* name;
};

// A group box of radio buttons, their ids in order from 0.
QGroupBox* RadioGroup(QWidget* parent, const char* title, std::initializer_list<Choice> choices,
                      QButtonGroup*& group)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(parent);
    int id = 0;
    for (const Choice& choice : choices) {
        auto* radio = Named<QRadioButton>(box, choice.name);
        radio->setText(QString::fromLatin1(choice.text));
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return box;
}

// Which controls each selection kind uses.
struct KindControls {
    bool radial;
    bool road;
    bool setup;
    bool numberOrder;
    bool chainageOrder;
    bool selectedOrder;
};
constexpr KindControls kKindControls[] = {
    {true, false, true, true, true, false},      // radial distance
    {false, false, true, true, true, true},      // selected points
    {false, false, false, false, false, false},  // point range
    {false, true, false, false, false, false},   // chainage range
};

}  // namespace

CStakeOutDlg::CStakeOutDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Stake Out"));
    BuildControls();
    const std::vector<std::int32_t>& selection = Document().GetSelectedPoints();
    QString selected;
    for (const std::int32_t number : selection)
        selected += QString::number(number) + QLatin1Char(',');
    selectedText_->setText(selected);
    kinds_->button(static_cast<int>(StakeOutKind::SelectedPoints))->setEnabled(!selection.empty());
    kinds_
        ->button(
            static_cast<int>(selection.empty() ? StakeOutKind::PointRange : StakeOutKind::SelectedPoints))
        ->setChecked(true);
    formats_->button(static_cast<int>(StakeOutFormat::Coordinates))->setChecked(true);
    orders_->button(static_cast<int>(StakeOutOrder::PointNumber))->setChecked(true);
    ExchangeData(false);
    OnKindClicked();
}

void CStakeOutDlg::BuildControls()
{
    setupField_ = Named<QLineEdit>(this, "setup");
    radialField_ = Named<QLineEdit>(this, "radial");
    selectedText_ = Named<QLabel>(this, "selected");
    roadField_ = Named<QLineEdit>(this, "road");
    QGroupBox* kinds = RadioGroup(this, "Point Selection",
                                  {{"Radial Distance", "radialKind"},
                                   {"Selected Points", "selectedKind"},
                                   {"Point Range", "pointRangeKind"},
                                   {"Chainage Range", "chainageRangeKind"}},
                                  kinds_);
    QGroupBox* formats = RadioGroup(
        this, "Output Format",
        {{"Point Coordinates", "coordinates"}, {"Chainage and Offset", "chainageOffset"}}, formats_);
    QGroupBox* orders = RadioGroup(
        this, "Output Order",
        {{"Point Number", "numberOrder"}, {"Chainage", "chainageOrder"}, {"Selected", "selectedOrder"}},
        orders_);
    table_ = new CCalculationTableGrid({{"Setup Point", 90}, {"Range", 180}}, {}, this);
    table_->SetRows(kTableRows);
    table_->setObjectName(QStringLiteral("table"));
    cancel_ = Button(this, "Cancel", "cancel");
    ok_ = DefaultButton(this, "OK", "ok");
    connect(kinds_, &QButtonGroup::idClicked, this, &CStakeOutDlg::OnKindClicked);
    connect(cancel_, &QPushButton::clicked, this, &CStakeOutDlg::OnCancel);
    connect(ok_, &QPushButton::clicked, this, &CStakeOutDlg::OnOk);

    auto* fields = new QGridLayout;
    AddField(*fields, "Setup Point", setupField_);
    AddField(*fields, "Radial Distance", radialField_);
    AddField(*fields, "Rd", roadField_);
    fields->addWidget(kinds, fields->rowCount(), 0, 1, 2);
    fields->addWidget(selectedText_, fields->rowCount(), 0, 1, 2);
    const int row = fields->rowCount();
    fields->addWidget(formats, row, 0);
    fields->addWidget(orders, row, 1);
    fields->addWidget(table_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {ok_, cancel_});
}

bool CStakeOutDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Text(dx, setupField_, setupPoints_);
    DDX_Distance(dx, radialField_, radialDistance_, Document().m_modes.distanceOutputUnit, 3);
    return !dx.Failed();
}

StakeOutKind CStakeOutDlg::Kind() const
{
    return static_cast<StakeOutKind>(std::max(kinds_->checkedId(), 0));
}

void CStakeOutDlg::OnKindClicked()
{
    const KindControls& controls = kKindControls[static_cast<int>(Kind())];
    radialField_->setEnabled(controls.radial);
    roadField_->setEnabled(controls.road);
    setupField_->setEnabled(controls.setup);
    orders_->button(static_cast<int>(StakeOutOrder::PointNumber))->setEnabled(controls.numberOrder);
    orders_->button(static_cast<int>(StakeOutOrder::Chainage))->setEnabled(controls.chainageOrder);
    orders_->button(static_cast<int>(StakeOutOrder::Selected))->setEnabled(controls.selectedOrder);
}

std::string CStakeOutDlg::ReportPath() const
{
    return Document().GetJobDrive() + Document().GetJobFolder() + kReportName;
}

void CStakeOutDlg::OnOk()
{
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    table_->EndEditing();
    StakeOutRequest request;
    request.kind = Kind();
    request.format = static_cast<StakeOutFormat>(std::max(formats_->checkedId(), 0));
    request.order = static_cast<StakeOutOrder>(std::max(orders_->checkedId(), 0));
    request.setupPoints = setupPoints_;
    request.radialDistance = radialDistance_;
    for (int row = 0; row < kTableRows; ++row)
        request.rows.push_back({table_->Cell(kSetupColumn, row), table_->Cell(kRangeColumn, row)});
    CQm1Doc& document = Document();
    const StakeOutJob job{document.GetJobDrive() + document.GetJobFolder() + document.GetJobName(),
                          FormatToday('/'), document.m_modes.distanceOutputUnit,
                          document.m_modes.bearingOutputUnit,
                          ApplicationOptions::Current().coordinateOrder == 1};
    const StakeOutLines report = StakeOutReportLines(Store(), request, job, document.GetSelectedPoints());
    // The selection now lies sorted: its own order is gone.
    if (request.kind == StakeOutKind::SelectedPoints && request.order != StakeOutOrder::Selected)
        orders_->button(static_cast<int>(StakeOutOrder::Selected))->setEnabled(false);
    for (const std::string& message : report.messages)
        UiServices::Current().Message(message, MessageIcon::Warning);
    if (report.written)
        OpenRtfReport(report.lines, ReportPath(), false);
}

int CStakeOutDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const int* number = std::get_if<int>(&payload); number != nullptr && code == coord_msg::kPointNumber)
        setupField_->setText(QString::number(*number));
    return 1;
}

}  // namespace qm
