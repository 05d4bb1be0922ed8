/*
 * Takes a route's settings and its table of intersection points, plans the centre line and stores
 * the result in the job. OnApply moves the fields into the members and runs ComputeRoute twice: a
 * trial that stops after planning, then a run that stores. Point numbers, curve files and an
 * optional string folder come out of the second run, after which the views are refreshed and the
 * dialog closes. ComputeRoute reads the members for everything but the table, so ExchangeData must
 * have succeeded before it.
 */
#include "cogo/ui/RouteCurveDlg.h"

#include "cogo/RouteStoring.h"
#include "cogo/ui/RouteCurveGrid.h"
#include "common/ui/DataExchange.h"
#include "document/JobView.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr char kMalaysianJkr[] = "Malaysian JKR";
constexpr char kClothoid[] = "Clothoid";
constexpr char kBadFolderName[] =
    "The String Folder must be a plain name: no folder separators, \"..\", \":\" or control characters";
constexpr char kCurveFileNotOpened[] = "Curve output file could not be opened";
constexpr int kLengthDecimals = 3;

void Say(const std::string& message)
{
    UiServices::Current().Message(message, MessageIcon::Warning);
}

}  // namespace

CRouteCurveDlg::CRouteCurveDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Route Curve Entry"));
    BuildControls();
    // Set ahead of the exchange, which puts it into the New Point field as the suggested number.
    newPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    // Called by hand because the connected signal, clicked, is sent for user clicks and not for
    // setChecked. It follows the exchange, as it reads the box that the exchange has just set.
    OnStoreCentreLine();
}

void CRouteCurveDlg::BuildControls()
{
    storeStringBox_ = new QCheckBox(QStringLiteral("Store C.L. String"), this);
    storeStringBox_->setObjectName(QStringLiteral("storeString"));
    folderField_ = Named<QLineEdit>(this, "stringFolder");
    stringIdField_ = Named<QLineEdit>(this, "stringId");
    roadField_ = Named<QLineEdit>(this, "road");
    startChainageField_ = Named<QLineEdit>(this, "startChainage");
    spiralTypeBox_ = Named<QComboBox>(this, "spiralType");
    // The box accepts typed text besides its two entries, and NoInsert keeps such text from
    // joining the list. OnApply decides whether the text is one of the known types.
    spiralTypeBox_->setEditable(true);
    spiralTypeBox_->setInsertPolicy(QComboBox::NoInsert);
    spiralTypeBox_->addItems({QString::fromLatin1(kClothoid), QString::fromLatin1(kMalaysianJkr)});
    straightIntervalField_ = Named<QLineEdit>(this, "straightInterval");
    spiralIntervalField_ = Named<QLineEdit>(this, "spiralInterval");
    curveIntervalField_ = Named<QLineEdit>(this, "curveInterval");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    grid_ = new CRouteCurveGrid(Document(), this);
    grid_->setObjectName(QStringLiteral("ipGrid"));
    grid_->SetUp();
    // Room for all six columns and a few rows.
    grid_->setMinimumSize(500, 260);
    show_ = Button(this, "Show", "show");
    show_->setEnabled(false);
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(storeStringBox_, &QCheckBox::clicked, this, &CRouteCurveDlg::OnStoreCentreLine);
    connect(apply_, &QPushButton::clicked, this, &CRouteCurveDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CRouteCurveDlg::OnCancel);

    auto* fields = new QGridLayout;
    fields->addWidget(storeStringBox_, 0, 0, 1, 2);
    AddField(*fields, "String Folder", folderField_);
    AddField(*fields, "String ID", stringIdField_);
    AddField(*fields, "Road #", roadField_);
    AddField(*fields, "Start Ch:", startChainageField_);
    AddField(*fields, "Spiral Type", spiralTypeBox_);
    AddField(*fields, "Straight Int", straightIntervalField_);
    AddField(*fields, "Spiral Int", spiralIntervalField_);
    AddField(*fields, "Crv Int", curveIntervalField_);
    AddField(*fields, "New Point", newPointField_);
    fields->addWidget(grid_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {show_, apply_, cancel_});
    SetWalkOrder({storeStringBox_, folderField_, stringIdField_, roadField_, startChainageField_,
                  spiralTypeBox_, straightIntervalField_, spiralIntervalField_, curveIntervalField_,
                  newPointField_, grid_, show_, apply_, cancel_});
}

// Moves all the values one way, into the members when saving and into the fields otherwise. The
// check box and the spiral type are moved by hand, outside dx, so they have no part in whether the
// exchange fails.
bool CRouteCurveDlg::ExchangeData(bool saving)
{
    const int unit = Document().m_modes.distanceInputUnit;
    if (saving)
        storeString_ = storeStringBox_->isChecked() ? 1 : 0;
    else
        storeStringBox_->setChecked(storeString_ != 0);
    DataExchange dx(saving);
    DDX_Text(dx, folderField_, folderName_);
    DDX_Text(dx, stringIdField_, stringId_);
    DDX_Int(dx, roadField_, road_);
    DDX_Distance(dx, startChainageField_, startChainage_, unit, kLengthDecimals);
    if (saving)
        spiralType_ = spiralTypeBox_->currentText().toStdString();
    else
        spiralTypeBox_->setEditText(QString::fromStdString(spiralType_));
    DDX_Distance(dx, straightIntervalField_, straightInterval_, unit, kLengthDecimals);
    DDX_Distance(dx, spiralIntervalField_, spiralInterval_, unit, kLengthDecimals);
    DDX_Distance(dx, curveIntervalField_, curveInterval_, unit, kLengthDecimals);
    DDX_Int(dx, newPointField_, newPoint_);
    // Checks the value that the line above has just exchanged, so the two must stay in this order.
    // The limits are those of an unsigned 16-bit number without zero: 65535 passes and 65536 does
    // not.
    DDV_MinMaxInt(dx, newPointField_, newPoint_, 1, 65535);
    return !dx.Failed();
}

// The folder and ID matter only when a string is stored, so both fields follow the box. Disabling
// them leaves their text in place for when the box is ticked again.
void CRouteCurveDlg::OnStoreCentreLine()
{
    const bool store = storeStringBox_->isChecked();
    folderField_->setEnabled(store);
    stringIdField_->setEnabled(store);
}

void CRouteCurveDlg::OnApply()
{
    if (!ExchangeData(true))
        return;
    // The comparison is exact, so "clothoid" with a small c matches neither name, and the run ends
    // here with nothing planned or stored.
    if (spiralType_ != kMalaysianJkr && spiralType_ != kClothoid)
        return;
    // The trial returns 0 only when the folder name and the plan are both good, so nothing is
    // stored for a route that cannot be planned. The second call plans afresh from the same cells
    // and members.
    if (ComputeRoute(true) == 0)
        ComputeRoute(false);
}

// Returns 0 on success and -1 once the user has been told of a problem. With check set it stops
// before anything in the job is changed.
int CRouteCurveDlg::ComputeRoute(bool check)
{
    CQm1Doc& document = Document();
    // The name is tested only when it will be used, so a bad one does no harm while the box is
    // clear. It later becomes part of a path, which is why separators and ".." are refused.
    if (storeString_ != 0 && !CStringFolder::IsValidName(folderName_)) {
        Say(kBadFolderName);
        SelectField(folderField_);
        return -1;
    }
    RouteSettings settings;
    settings.startChainage = startChainage_;
    settings.straightInterval = straightInterval_;
    settings.spiralInterval = spiralInterval_;
    settings.curveInterval = curveInterval_;
    settings.road = road_;
    settings.distanceOutputUnit = document.m_modes.distanceOutputUnit;
    settings.bearingOutputUnit = document.m_modes.bearingOutputUnit;
    // Cell lengths are read in the input unit, while the settings carry the output units for the
    // results. The planner gets a lookup function in place of the point store, so it finds points
    // by number without depending on the document. The captured reference is good for the length
    // of this call.
    const RouteResult result =
        PlanRoute(RouteRowsOfCells(grid_->FilledCells(), document.m_modes.distanceInputUnit), settings,
                  [&document](int number) { return FindPointPosition(document.m_pointStore, number); });
    // A missing plan is the sign of failure, and only then is the message shown; past this point
    // the plan may be dereferenced.
    if (!result.plan) {
        Say(result.message);
        return -1;
    }
    if (check)
        return 0;

    RouteStoreRequest request{
        document.GetJobDrive(), document.GetJobFolder(), document.GetJobName(), {}, stringId_};
    // With no string to store, the folder path stays empty.
    if (storeString_ != 0)
        request.stringFolderPath =
            RouteStringFolderPath(request.jobDrive, request.jobFolder, folderName_, request.jobName);
    RouteStored stored = StoreRoute(document, *result.plan, newPoint_, request);
    // Numbering carries on after the last point the route used.
    newPoint_ = stored.nextPoint;
    // The message appears once for each file that could not be written, so two such files give it
    // twice. The points are already stored by then, and the run goes on.
    for (std::size_t i = 0; i < stored.unwrittenCurveFiles.size(); ++i)
        Say(kCurveFileNotOpened);
    document.UpdateAllViews(kHintJobData);
    if (stored.folder) {
        // Ownership of the folder passes through a raw pointer here. The address is kept first,
        // because release() empties the unique_ptr. An answer of 0 means that no receiver took the
        // folder, so it is wrapped in a new unique_ptr and given to the document. With any other
        // answer the receiver owns it, and handed must not be used again.
        CStringFolder* handed = stored.folder.get();
        if (SendCalcMsg(calc_msg::kAddFolder, stored.folder.release()) == 0)
            document.FindOrCreateStringFolder(std::unique_ptr<CStringFolder>(handed), 0, 0);
    }
    // Closes the dialog after a storing run; the trial has returned earlier and so leaves it open.
    OnCancel();
    return 0;
}

// Gives the same answer, 1, to every message and uses neither the code nor the payload.
int CRouteCurveDlg::OnCoordMsg(int /*code*/, const CoordMsgPayload& /*payload*/)
{
    return 1;
}

}  // namespace qm
