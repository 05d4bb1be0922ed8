/*
 * Edits which points are plotted. The by-layer or by-selection mode goes through Exchange, whereas
 * the range and layer lists are changed directly in the record as soon as a button is used. The
 * panel's buttons call back into this class; each handler reads the selected rows, changes the
 * record by row number and then refreshes the panel. Row numbers serve as record indices, so after
 * entries are added or removed the list has to be refilled before its rows are used again.
 */
#include "draw/ui/PCPointSelection.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "document/SelectionRangeRows.h"
#include "document/ui/PointSelectionDialogs.h"
#include "document/ui/SelectionListsPanel.h"
#include "document/ui/SheetButtons.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "plot/PlotSheetSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace qm {

namespace {

constexpr const char* kOneLineToEdit = "Can only have 1 line selected when editing";

}  // namespace

// The record, store, mode and selected points are held by reference and must outlive the page. The
// first point row can be selected only after the load has filled the lists.
CPCPointSelection::CPCPointSelection(int& mode, CPlotControlParams& record, CPointStore& store,
                                     std::vector<std::int32_t>& selectedPoints, QWidget* parent)
    : PlotSheetPage(parent), mode_(mode), record_(record), store_(store), selectedPoints_(selectedPoints)
{
    setObjectName(QStringLiteral("pointSelectionPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
    lists_->SelectRow(kPoints, 0);
}

void CPCPointSelection::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* group = new QGroupBox(QStringLiteral("Select Points"), this);
    auto* radios = new QVBoxLayout(group);
    modeGroup_ = new QButtonGroup(this);
    AddRadio(*modeGroup_, *radios, "Bylayer", QStringLiteral("byLayer"), 0);
    AddRadio(*modeGroup_, *radios, "By Point Selection", QStringLiteral("bySelection"), 1);
    connect(modeGroup_, &QButtonGroup::idClicked, this, &CPCPointSelection::OnModeChange);
    top->addWidget(group);
    QPushButton* selected = MakeButton("Selected Points", QStringLiteral("selectedPoints"), this);
    connect(selected, &QPushButton::clicked, this, &CPCPointSelection::OnSelectedPoints);
    top->addWidget(selected);
    auto* stringPoints = new QCheckBox(QStringLiteral("String Points Only"), this);
    stringPoints->setObjectName(QStringLiteral("stringPointsOnly"));
    top->addWidget(stringPoints);
    top->addStretch(1);

    // The actions capture this, and the panel is a child of the page, so the panel does not
    // outlive the object its callbacks use.
    SelectionListsPanel::Actions actions;
    actions.add = [this] { AddOrEdit(false); };
    actions.edit = [this] { AddOrEdit(true); };
    actions.remove = [this] { OnRemove(); };
    actions.include = [this] { SetSelectedEntriesIncluded(1); };
    actions.exclude = [this] { SetSelectedEntriesIncluded(0); };
    actions.reset = [this] { OnReset(); };
    lists_ = new SelectionListsPanel(actions, this);
    layout->addWidget(lists_, 1);
}

void CPCPointSelection::Exchange(DataExchange& dx)
{
    if (!dx.Active())
        return;
    // Only the mode is left to save, because the lists already live in the record. Any button id
    // other than 0 is saved as 1, and a load likewise shows any non-zero mode as "By Point
    // Selection".
    if (dx.IsSaving()) {
        mode_ = modeGroup_->checkedId() == 0 ? 0 : 1;
        return;
    }
    CheckButton(*modeGroup_, mode_ == 0 ? 0 : 1);
    // idClicked answers a click, not a button checked by code, so the controls' enabled state has
    // to be set here as well.
    OnModeChange();
    FillPointRanges();
    FillCodeRanges();
    FillLayerSelections();
}

void CPCPointSelection::FillPointRanges()
{
    lists_->Fill(kPoints, SelectionRows(record_.m_pointRanges));
}

void CPCPointSelection::FillCodeRanges()
{
    lists_->Fill(kCodes, SelectionRows(record_.m_codeRanges));
}

void CPCPointSelection::FillLayerSelections()
{
    lists_->Fill(kLayers, SelectionRows(record_.m_layerSelections));
}

void CPCPointSelection::OnModeChange()
{
    lists_->SetControlsEnabled(modeGroup_->checkedId() != 0);
}

void CPCPointSelection::AddOrEdit(bool edit)
{
    // Points are tried first and codes only if points did not take the action, so a single click
    // opens at most one dialog. With lines selected in both lists, Add adds a point range. Layers
    // come last and only for Add, as a layer entry has no edit dialog.
    if (AddOrEditRange(kPoints, edit) || AddOrEditRange(kCodes, edit))
        return;
    if (!edit && (!lists_->SelectedRows(kLayers).empty() || lists_->Current() == kLayers))
        AddLayer();
}

// Returning true means the click has been dealt with, including by a warning or a cancelled
// dialog; otherwise cancelling a point range would go on to open the code range dialog.
bool CPCPointSelection::AddOrEditRange(List list, bool edit)
{
    const std::vector<int> lines = lists_->SelectedRows(list);
    const bool points = list == kPoints;
    if (edit && lines.size() > 1) {
        UiServices::Current().Message(kOneLineToEdit, MessageIcon::Warning);
        return true;
    }
    CAddRangeDlg dialog(this);
    if (edit && lines.size() == 1) {
        const int i = lines.front();
        dialog.SetTitle(points ? "Edit a Point Range" : "Edit a Code Range");
        if (points) {
            dialog.m_min = FormatC("%ld", static_cast<long>(record_.GetPointRangeFrom(i)));
            dialog.m_max = FormatC("%ld", static_cast<long>(record_.GetPointRangeTo(i)));
        } else {
            // Only the first eight characters of a code are put in the dialog: "ABCDEFGHIJ" would
            // appear as "ABCDEFGH".
            dialog.m_min = FormatC("%.8s", record_.GetCodeRangeFrom(i).c_str());
            dialog.m_max = FormatC("%.8s", record_.GetCodeRangeTo(i).c_str());
        }
        const int included = points ? record_.IsPointRangeIncluded(i) : record_.IsCodeRangeIncluded(i);
        // The dialog's choice runs opposite to the record's flag: choice 0 is include, stored as
        // 1, and choice 1 is exclude, stored as 0.
        dialog.m_choice = included != 0 ? 0 : 1;
        if (dialog.exec() != QDialog::Accepted)
            return true;
        const int include = dialog.m_choice == 0 ? 1 : 0;
        if (points) {
            // atoi turns text that does not start with a number into 0 instead of reporting an
            // error.
            record_.SetPointRangeFrom(i, std::atoi(dialog.m_min.c_str()));
            record_.SetPointRangeTo(i, std::atoi(dialog.m_max.c_str()));
            record_.SetPointRangeIncluded(i, include);
            FillPointRanges();
        } else {
            record_.SetCodeRangeFrom(i, dialog.m_min);
            record_.SetCodeRangeTo(i, dialog.m_max);
            record_.SetCodeRangeIncluded(i, include);
            FillCodeRanges();
        }
        // The list has just been refilled, so the edited line is selected again and a further Edit
        // acts on the same entry.
        lists_->SelectRow(list, i);
        return true;
    }
    // Edit gets here only when this list has no selected line. Add accepts the list if it has
    // selected lines or is the current one, so an empty list can still receive its first range.
    if (edit || (lines.empty() && lists_->Current() != list))
        return false;
    dialog.SetTitle(points ? "Add a Point Range" : "Add a Code Range");
    if (dialog.exec() != QDialog::Accepted)
        return true;
    const int include = dialog.m_choice == 1 ? 0 : 1;
    if (points) {
        record_.AddPointRange(std::atoi(dialog.m_min.c_str()), std::atoi(dialog.m_max.c_str()), include);
        FillPointRanges();
    } else {
        record_.AddCodeRange(dialog.m_min, dialog.m_max, include);
        FillCodeRanges();
    }
    return true;
}

void CPCPointSelection::AddLayer()
{
    CAddLayerSelDlg dialog(this);
    // The dialog is given the point store before it opens.
    dialog.SetPointStore(&store_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    record_.AddLayerSelection(dialog.m_layer, dialog.m_choice == 1 ? 0 : 1);
    FillLayerSelections();
}

void CPCPointSelection::OnRemove()
{
    // Entries are removed from the last selected row upwards so that the remaining indices stay
    // valid. With rows 1 and 3 selected, removing 1 first would move the old entry 3 to index 2.
    // The lists are refilled only after all three have been handled, because a refill would
    // disturb the selections still to be read.
    const std::vector<int> points = lists_->SelectedRows(kPoints);
    for (auto line = points.rbegin(); line != points.rend(); ++line)
        record_.RemovePointRange(*line);
    const std::vector<int> codes = lists_->SelectedRows(kCodes);
    for (auto line = codes.rbegin(); line != codes.rend(); ++line)
        record_.RemoveCodeRange(*line);
    const std::vector<int> layers = lists_->SelectedRows(kLayers);
    for (auto line = layers.rbegin(); line != layers.rend(); ++line)
        record_.RemoveLayerSelection(*line);
    FillPointRanges();
    FillCodeRanges();
    FillLayerSelections();
}

void CPCPointSelection::SetSelectedEntriesIncluded(int include)
{
    const std::vector<int> points = lists_->SelectedRows(kPoints);
    const std::vector<int> codes = lists_->SelectedRows(kCodes);
    const std::vector<int> layers = lists_->SelectedRows(kLayers);
    for (int i : points)
        record_.SetPointRangeIncluded(i, include);
    for (int i : codes)
        record_.SetCodeRangeIncluded(i, include);
    for (int i : layers)
        record_.SetLayerSelectionIncluded(i, include);
    // Only the status words are rewritten, so no refill is needed and the rows stay selected for
    // another click. The loop relies on the three list values being consecutive from kPoints to
    // kLayers.
    for (int list = kPoints; list <= kLayers; ++list)
        for (int i : lists_->SelectedRows(static_cast<List>(list)))
            lists_->SetStatus(static_cast<List>(list), i, SelectionStatusWord(include));
}

void CPCPointSelection::OnReset()
{
    CResetSelectionDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Choice 0 resets all three lists, and 1, 2 and 3 reset points, codes or layers alone. Points
    // and codes each get a single included range from lowest to highest: numbers 5 to 250 in the
    // store give the range 5 to 250. The layer list is left empty.
    const int choice = dialog.m_choice;
    if (choice == 0 || choice == 1) {
        record_.ClearPointRanges();
        record_.AddPointRange(store_.GetLowestNumber(), store_.GetHighestNumber(), 1);
        FillPointRanges();
    }
    if (choice == 0 || choice == 2) {
        record_.ClearCodeRanges();
        record_.AddCodeRange(store_.GetLowestCode(), store_.GetHighestCode(), 1);
        FillCodeRanges();
    }
    if (choice == 0 || choice == 3) {
        record_.ClearLayerSelections();
        FillLayerSelections();
    }
}

void CPCPointSelection::OnSelectedPoints()
{
    // The ranges built from the selected points replace the whole selection, so code ranges and
    // layers are cleared too. If there are no ranges to add, all three lists end up empty. The
    // mode buttons are not changed.
    record_.ClearPointRanges();
    record_.ClearCodeRanges();
    record_.ClearLayerSelections();
    for (const PointRange& range : RangesOfSelectedPoints(selectedPoints_))
        record_.AddPointRange(range.from, range.to, range.include);
    FillPointRanges();
    FillCodeRanges();
    FillLayerSelections();
}

}  // namespace qm
