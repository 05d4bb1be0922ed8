/*
 * Gathers a choice of points, the kind of height to write and a surface into one request for
 * InterpolatePointHeights, and lists the lines that come back. The job path, point store and
 * preferred surface must be set before the dialog is shown, because the first showEvent fills the
 * fields from them. The job text decides which surfaces are offered: ListSurfaces reads it at the
 * opening and again after a new job is chosen. surfaces_ runs parallel to the combo's rows, so
 * OnCalculate can turn a row index back into a surface. changed_ gathers over all calculations and
 * becomes the result of InterpolateHeights.
 */
#include "surface/ui/InterpHeightsDlg.h"

#include "common/ProgressText.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobPath.h"
#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"
#include "platform/UiServices.h"
#include "surface/JobSurfaces.h"
#include "surface/ui/SurfaceCombo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>

namespace qm {

namespace {

// The upper bound is the largest 32-bit int. QString::toInt reports failure for anything larger,
// so OnCalculate tests only the lower bound itself.
constexpr const char* kRangeMessage = "Please enter an integer between 1 and 2147483647.";

// The progress texts of a calculation in the main frame's status bar.
class StatusBarText : public ProgressTextWindow {
public:
    void SetText(const std::string& text) override { UiServices::Current().Status(text); }
};

// The id is what checkedId() later returns, so it must be the value the reader of the group
// expects. The button starts without a parent; the group does not own it, and it gets its parent
// once the layout belongs to a widget.
QRadioButton* AddRadio(QButtonGroup* group, QLayout* layout, const char* text, int id, const char* name)
{
    auto* radio = new QRadioButton(QString::fromLatin1(text));
    radio->setObjectName(QString::fromLatin1(name));
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

QPushButton* Button(const char* text, const char* name)
{
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    // Enter never presses a button of this dialog.
    button->setAutoDefault(false);
    return button;
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().trimmed().toStdString();
}

}  // namespace

// Only builds the controls. The values that depend on the job are filled in at the first
// showEvent, after the setters have run.
CInterpHeightsDlg::CInterpHeightsDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document), store_(&document.m_pointStore)
{
    setWindowTitle(QStringLiteral("Interpolate Heights for Points Specified"));
    // Two exclusive groups keep the choice of points independent of the kind of height written.
    // Each gets one button checked below, so checkedId() always finds one.
    selection_ = new QButtonGroup(this);
    save_ = new QButtonGroup(this);

    auto* points = new QGroupBox(QStringLiteral("Points"));
    auto* pointsLayout = new QGridLayout(points);
    auto* radios = new QVBoxLayout;
    AddRadio(selection_, radios, "All points", static_cast<int>(HeightSelection::AllPoints), "allPoints")
        ->setChecked(true);
    AddRadio(selection_, radios, "All null heights", static_cast<int>(HeightSelection::NullHeights),
             "nullHeights");
    AddRadio(selection_, radios, "Range of Points", static_cast<int>(HeightSelection::NumberRange), "range");
    AddRadio(selection_, radios, "Code", static_cast<int>(HeightSelection::Code), "code");
    AddRadio(selection_, radios, "Layer", static_cast<int>(HeightSelection::Layer), "layer");
    // The radios span five grid rows so that the fields stand beside their own radio: the range in
    // row 2, the code in row 3 and the layer in row 4.
    pointsLayout->addLayout(radios, 0, 0, 5, 1);
    minimum_ = new QLineEdit;
    minimum_->setObjectName(QStringLiteral("min"));
    maximum_ = new QLineEdit;
    maximum_->setObjectName(QStringLiteral("max"));
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("codeText"));
    layer_ = new QComboBox;
    layer_->setObjectName(QStringLiteral("layerCombo"));
    pointsLayout->addWidget(new QLabel(QStringLiteral("Min")), 2, 1);
    pointsLayout->addWidget(minimum_, 2, 2);
    pointsLayout->addWidget(new QLabel(QStringLiteral("Max")), 2, 3);
    pointsLayout->addWidget(maximum_, 2, 4);
    pointsLayout->addWidget(code_, 3, 1, 1, 4);
    pointsLayout->addWidget(layer_, 4, 1, 1, 4);

    auto* saveBox = new QGroupBox(QStringLiteral("Save as"));
    auto* saveLayout = new QHBoxLayout(saveBox);
    // The ids 0 and 1 are read back in OnCalculate, where 1 means design heights.
    AddRadio(save_, saveLayout, "Natural Heights", 0, "naturalHeights")->setChecked(true);
    AddRadio(save_, saveLayout, "Design Heights", 1, "designHeights");

    surface_ = new SurfaceCombo;
    surface_->setObjectName(QStringLiteral("surface"));
    jobText_ = new QLineEdit;
    jobText_->setObjectName(QStringLiteral("surfaceJob"));
    auto* change = Button("Change...", "change");
    auto* surfaceBox = new QGroupBox(QStringLiteral("Surface"));
    auto* surfaceLayout = new QGridLayout(surfaceBox);
    surfaceLayout->addWidget(surface_, 0, 0, 1, 2);
    surfaceLayout->addWidget(new QLabel(QStringLiteral("Job containing Surface")), 1, 0, 1, 2);
    surfaceLayout->addWidget(jobText_, 2, 0);
    surfaceLayout->addWidget(change, 2, 1);

    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("results"));
    // With uniform sizes the view need not measure each item, which matters when a large job gives
    // a long list.
    results_->setUniformItemSizes(true);
    auto* calculate = Button("Calculate", "calculate");
    auto* ok = Button("OK", "ok");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(calculate);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(points);
    layout->addWidget(saveBox);
    layout->addWidget(surfaceBox);
    layout->addWidget(results_, 1);
    layout->addLayout(buttons);

    // idClicked comes from a click and not from setChecked, so showEvent calls OnSelectionChanged
    // itself for the initial state.
    connect(selection_, &QButtonGroup::idClicked, this, [this] { OnSelectionChanged(); });
    connect(change, &QPushButton::clicked, this, &CInterpHeightsDlg::OnChangeJob);
    connect(calculate, &QPushButton::clicked, this, &CInterpHeightsDlg::OnCalculate);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The three parts are joined without separators for the job text, so the folder must bring its
// own, including the one at its end.
void CInterpHeightsDlg::SetJobPath(const std::string& drive, const std::string& folder,
                                   const std::string& job)
{
    drive_ = drive;
    folder_ = folder;
    job_ = job;
}

void CInterpHeightsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive further show events, for example when it is hidden and shown again.
    // Filling again would add the layers twice and overwrite what was typed. Without a store
    // opened_ stays false, so a later show can still fill the fields.
    if (opened_ || store_ == nullptr)
        return;
    opened_ = true;
    minimum_->setText(QString::number(store_->GetLowestNumber()));
    maximum_->setText(QString::number(store_->GetHighestNumber()));
    for (const std::string& name : JobLayerNames(*store_))
        layer_->addItem(QString::fromStdString(name));
    layer_->setCurrentIndex(0);
    // ListSurfaces below reads the job back from this text, so the text must be set first.
    jobText_->setText(QString::fromStdString(drive_ + folder_ + job_));
    OnSelectionChanged();
    ListSurfaces();
}

void CInterpHeightsDlg::OnSelectionChanged()
{
    const auto selection = static_cast<HeightSelection>(selection_->checkedId());
    minimum_->setEnabled(selection == HeightSelection::NumberRange);
    maximum_->setEnabled(selection == HeightSelection::NumberRange);
    code_->setEnabled(selection == HeightSelection::Code);
    layer_->setEnabled(selection == HeightSelection::Layer);
}

// All three parts must match, ignoring ASCII case, so "Survey" and "SURVEY" are the same job. A
// match makes ListSurfaces use the document's own surface list instead of opening one from the
// job's path.
bool CInterpHeightsDlg::IsCurrentJob(const std::string& drive, const std::string& folder,
                                     const std::string& job) const
{
    return EqualIgnoringAsciiCase(drive, drive_) && EqualIgnoringAsciiCase(folder, folder_) &&
           EqualIgnoringAsciiCase(job, job_);
}

// Both kinds of slash count, and the folder keeps its closing separator: "/jobs/a/survey" gives
// "/jobs/a/" and "survey". Text without a separator is all job name, with an empty folder.
void CInterpHeightsDlg::SplitJobText(std::string& folder, std::string& job) const
{
    const std::string text = jobText_->text().toStdString();
    const std::size_t separator = text.find_last_of("/\\");
    folder = separator == std::string::npos ? std::string() : text.substr(0, separator + 1);
    job = separator == std::string::npos ? text : text.substr(separator + 1);
}

void CInterpHeightsDlg::ListSurfaces()
{
    std::string folder;
    std::string job;
    SplitJobText(folder, job);
    // The records and the combo rows are cleared together, since row i of the combo must stay
    // entry i of surfaces_. When no list is found both stay empty, and OnCalculate then stops at
    // its row check.
    surfaces_.clear();
    surface_->clear();
    const bool current = IsCurrentJob(drive_, folder, job);
    CSurfaceList* own = current ? SurfacesOf(document_) : nullptr;
    // Another job's list is read-only; the job's store only builds a default surface when that
    // job has no surfaces file.
    std::unique_ptr<JobSurfaceList> other;
    if (!current && IsUsableJobName(job)) {
        other = std::make_unique<JobSurfaceList>(drive_, folder, job, *store_,
                                                 document_.m_modes.distanceOutputUnit);
        // own points into the list held by other, which therefore has to live until the combo is
        // filled.
        own = &**other;
    }
    if (own == nullptr)
        return;
    // The number, type and name are copied because another job's list is destroyed when this
    // function returns. FillSurfaces must add its rows in this same order.
    for (const auto& surface : own->GetSurfaces())
        surfaces_.push_back({surface->m_number, surface->m_type, surface->m_name});
    surface_->FillSurfaces(*own);
    // The preferred number belongs to the current job, so it is not looked for in another job's
    // list. Zero means no preference; in that case, or when the number is not found, the first row
    // is selected.
    if (!(current && preferredSurface_ > 0 && surface_->SelectSurface(preferredSurface_)))
        surface_->setCurrentIndex(0);
}

// Cancelling, or choosing a file that is refused, leaves the job text and the listed surfaces as
// they were.
void CInterpHeightsDlg::OnChangeJob()
{
    std::string folder;
    std::string job;
    SplitJobText(folder, job);
    QFileDialog files(this, QStringLiteral("Surface Job"), QString::fromStdString(drive_ + folder),
                      QStringLiteral("Databases (db.*)"));
    files.setObjectName(QStringLiteral("surfaceJobDialog"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    // A job's file is named "db." followed by the job name, so the job "survey" preselects
    // "db.survey", which the filter "db.*" lets through.
    files.selectFile(QString::fromStdString("db." + job));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const std::string chosen = files.selectedFiles().front().toStdString();
    const auto parts = SplitJobPath(chosen);
    if (!parts || parts->collector) {
        UiServices::Current().Message(NotAJobPathMessage(chosen), MessageIcon::Warning);
        return;
    }
    if (!IsUsableJobName(parts->job)) {
        UiServices::Current().Message(UnusableJobNameMessage(parts->job), MessageIcon::Warning);
        return;
    }
    // The text is replaced only after both checks, and the new list is then built from it.
    jobText_->setText(QString::fromStdString(parts->drive + parts->folder + parts->job));
    ListSurfaces();
}

void CInterpHeightsDlg::OnCalculate()
{
    // Clearing first means that a calculation refused below leaves an empty list, not the results
    // of an earlier one.
    results_->clear();
    PointHeightsRequest request;
    request.selection = static_cast<HeightSelection>(selection_->checkedId());
    bool minimumRead = false;
    bool maximumRead = false;
    request.minNumber = minimum_->text().trimmed().toInt(&minimumRead);
    request.maxNumber = maximum_->text().trimmed().toInt(&maximumRead);
    if (!minimumRead || !maximumRead || request.minNumber < 1 || request.maxNumber < 1) {
        // The focus goes to the field at fault, the minimum first. With "5" and "abc" the minimum
        // is good and the maximum gets the focus; with two bad fields the minimum gets it.
        UiServices::Current().Message(kRangeMessage, MessageIcon::Warning);
        (minimumRead && request.minNumber >= 1 ? maximum_ : minimum_)->setFocus();
        return;
    }
    request.code = Text(code_);
    request.layer = layer_->currentText().toStdString();
    request.designHeights = save_->checkedId() == 1;
    const int row = surface_->currentIndex();
    // An empty combo reports row -1, so without a surface nothing is calculated.
    if (row < 0 || row >= static_cast<int>(surfaces_.size()))
        return;
    request.surfaceNumber = surfaces_[static_cast<std::size_t>(row)].number;
    request.surfaceType = surfaces_[static_cast<std::size_t>(row)].type;
    request.surfaceName = surfaces_[static_cast<std::size_t>(row)].name;
    request.drive = drive_;
    SplitJobText(request.folder, request.job);

    // status is declared before windows so that it is destroyed after it; windows holds its
    // address until the function ends.
    StatusBarText status;
    const ProgressTextWindows windows(&status, &status);
    const PointHeightsResult result = InterpolatePointHeights(*store_, request);
    // Heights are written by each calculation, so a later one that changes nothing must not reset
    // the flag set by an earlier one.
    changed_ = changed_ || result.changed;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(result.lines.size()));
    for (const std::string& line : result.lines)
        lines.push_back(QString::fromStdString(line));
    results_->addItems(lines);
}

// The setters must run before exec, whose showEvent reads their values. The result of exec is
// ignored, because closing the dialog in any way does not take back heights already written; only
// changed_ tells whether the view is out of date.
bool InterpolateHeights(CQm1Doc& document, int viewSurface, QWidget* parent)
{
    CInterpHeightsDlg dialog(document, parent);
    dialog.SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    dialog.SetPointStore(&document.m_pointStore);
    dialog.SetPreferredSurface(viewSurface);
    dialog.exec();
    return dialog.HeightsChanged();
}

}  // namespace qm
