/*
 * Passes the panel's buttons on as edits of surface_, then refills the lists from the surface, so
 * the surface holds the only record and a row index can serve as an entry index. TakeActiveSurface
 * looks the surface up by the sheet's number, both when the list is set and whenever the page is
 * shown. Handlers that keep the selection read it before the edit and set it again after the
 * refill.
 */
#include "surface/ui/SurfPointSelPge.h"

#include "document/ui/PointSelectionDialogs.h"
#include "document/ui/SelectionListsPanel.h"
#include "document/ui/SheetButtons.h"
#include "platform/UiServices.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/SurfacePointSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kOneLineToEdit = "Can only have 1 line selected when editing";

}  // namespace

CSurfPointSelPge::CSurfPointSelPge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("surfacePointSelectionPage"));
    BuildControls();
}

void CSurfPointSelPge::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("Surface"), this));
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("surfaceNumber"));
    top->addWidget(number_);
    top->addStretch(1);
    QPushButton* selected = MakeButton("Selected Points", QStringLiteral("selectedPoints"), this);
    connect(selected, &QPushButton::clicked, this, &CSurfPointSelPge::OnSelectedPoints);
    top->addWidget(selected);

    // The callbacks capture this page, which is the panel's parent and so outlives it.
    SelectionListsPanel::Actions actions;
    actions.add = [this] { OnAdd(); };
    actions.edit = [this] { OnEdit(); };
    actions.remove = [this] { OnRemove(); };
    // The status is 1 for include and 0 for exclude, the reverse of the dialogs' m_choice, where 0
    // is include.
    actions.include = [this] { SetSelectedStatus(1); };
    actions.exclude = [this] { SetSelectedStatus(0); };
    actions.reset = [this] { OnReset(); };
    lists_ = new SelectionListsPanel(actions, this);
    layout->addWidget(lists_, 1);
}

void CSurfPointSelPge::SetSurfaceList(CSurfaceList* surfaces, std::int16_t* activeNumber)
{
    surfaces_ = surfaces;
    activeNumber_ = activeNumber;
    TakeActiveSurface();
}

// A missing list, number or surface leaves surface_ null, which shows as empty lists. The label
// still gives the number when no surface has it.
void CSurfPointSelPge::TakeActiveSurface()
{
    surface_ =
        surfaces_ == nullptr || activeNumber_ == nullptr ? nullptr : surfaces_->FindByNumber(*activeNumber_);
    if (surface_ != nullptr)
        surfaces_->SetCurrentNumber(surface_->m_number);
    number_->setText(activeNumber_ == nullptr ? QString() : QString::number(*activeNumber_));
    FillLists();
    lists_->SelectRow(kPoints, 0);
}

void CSurfPointSelPge::showEvent(QShowEvent* event)
{
    // Another page may have changed the active number or deleted the surface while this one was
    // hidden; without a new lookup surface_ would keep the old pointer.
    TakeActiveSurface();
    QWidget::showEvent(event);
}

void CSurfPointSelPge::FillLists()
{
    // With no surface, an empty one lets the same row builders clear the lists. It has to live as
    // long as the reference below.
    const CSurface empty;
    const CSurface& shown = surface_ == nullptr ? empty : *surface_;
    lists_->Fill(kPoints, PointRangeRows(shown));
    lists_->Fill(kCodes, CodeRangeRows(shown));
    lists_->Fill(kLayers, LayerSelectionRows(shown));
}

SelectedSelectionRows CSurfPointSelPge::AllSelectedRows() const
{
    return {lists_->SelectedRows(kPoints), lists_->SelectedRows(kCodes), lists_->SelectedRows(kLayers)};
}

// Points, codes and layers are asked in that order, and the first list with a selected row, or
// that is the current one, takes the click. With a point range selected and the layers current, a
// point range is added. The null test comes first because AddRange uses surface_ unchecked.
void CSurfPointSelPge::OnAdd()
{
    if (surface_ == nullptr || AddRange(kPoints) || AddRange(kCodes))
        return;
    if (lists_->SelectedRows(kLayers).empty() && lists_->Current() != kLayers)
        return;
    CAddLayerSelDlg dialog(this);
    dialog.SetPointStore(store_);
    dialog.m_choice = 0;
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddLayerSelectionFromText(*surface_, dialog.m_layer, dialog.m_choice);
    lists_->Fill(kLayers, LayerSelectionRows(*surface_));
}

// True means the list took the click, even when the dialog is cancelled; otherwise OnAdd would go
// on and open a dialog for the next list.
bool CSurfPointSelPge::AddRange(List list)
{
    if (lists_->SelectedRows(list).empty() && lists_->Current() != list)
        return false;
    const bool points = list == kPoints;
    CAddRangeDlg dialog(this);
    dialog.SetTitle(points ? "Add a Point Range" : "Add a Code Range");
    dialog.m_choice = 0;
    if (dialog.exec() != QDialog::Accepted)
        return true;
    if (points) {
        AddPointRangeFromText(*surface_, dialog.m_min, dialog.m_max, dialog.m_choice);
        lists_->Fill(kPoints, PointRangeRows(*surface_));
    } else {
        AddCodeRangeFromText(*surface_, dialog.m_min, dialog.m_max, dialog.m_choice);
        lists_->Fill(kCodes, CodeRangeRows(*surface_));
    }
    return true;
}

// Only the two range lists can be edited; codes are tried when no point range is selected.
void CSurfPointSelPge::OnEdit()
{
    if (surface_ != nullptr && !EditRange(kPoints))
        EditRange(kCodes);
}

// Unlike AddRange, this needs a selected row: being the current list is not enough.
bool CSurfPointSelPge::EditRange(List list)
{
    const std::vector<int> rows = lists_->SelectedRows(list);
    if (rows.empty())
        return false;
    if (rows.size() > 1) {
        UiServices::Current().Message(kOneLineToEdit, MessageIcon::Warning);
        // The click counts as handled, so OnEdit does not turn to the codes after the message.
        return true;
    }
    const int row = rows.front();
    const bool points = list == kPoints;
    CAddRangeDlg dialog(this);
    dialog.SetTitle(points ? "Edit a Point Range" : "Edit a Code Range");
    if (points) {
        dialog.m_min = PointRangeText(surface_->GetPointRangeFrom(row));
        dialog.m_max = PointRangeText(surface_->GetPointRangeTo(row));
        // The stored flag is turned into the dialog's choice: a flag of 1 gives choice 0, a flag
        // of 0 gives choice 1.
        dialog.m_choice = surface_->GetPointRangeInclude(row) != 0 ? 0 : 1;
    } else {
        dialog.m_min = surface_->GetCodeRangeFrom(row);
        dialog.m_max = surface_->GetCodeRangeTo(row);
        dialog.m_choice = surface_->GetCodeRangeInclude(row) != 0 ? 0 : 1;
    }
    if (dialog.exec() != QDialog::Accepted)
        return true;
    if (points) {
        EditPointRangeFromText(*surface_, row, dialog.m_min, dialog.m_max, dialog.m_choice);
        lists_->Fill(kPoints, PointRangeRows(*surface_));
    } else {
        EditCodeRangeFromText(*surface_, row, dialog.m_min, dialog.m_max, dialog.m_choice);
        lists_->Fill(kCodes, CodeRangeRows(*surface_));
    }
    lists_->SelectRow(list, row);
    return true;
}

void CSurfPointSelPge::OnRemove()
{
    if (surface_ == nullptr)
        return;
    // The rows of all three lists are gathered before anything is removed, so they match the
    // entries as shown.
    RemoveSelectedEntries(*surface_, AllSelectedRows());
    FillLists();
}

void CSurfPointSelPge::SetSelectedStatus(std::int32_t include)
{
    if (surface_ == nullptr)
        return;
    // Kept from before the refill so the same rows can be selected again, which lets the user
    // switch the status back and forth. This relies on a status change leaving entries in their
    // places.
    const SelectedSelectionRows rows = AllSelectedRows();
    SetSelectedEntriesStatus(*surface_, rows, include);
    FillLists();
    for (int row : rows.points)
        lists_->SelectRow(kPoints, row);
    for (int row : rows.codes)
        lists_->SelectRow(kCodes, row);
    for (int row : rows.layers)
        lists_->SelectRow(kLayers, row);
}

void CSurfPointSelPge::OnReset()
{
    if (surface_ == nullptr || store_ == nullptr)
        return;
    CResetSelectionDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.m_choice < 0)
        return;
    // The choice is cast directly, so the dialog's numbers must match the SelectionReset values. A
    // negative choice, meaning none, has already returned.
    ResetSelections(*surface_, static_cast<SelectionReset>(dialog.m_choice), *store_);
    FillLists();
}

// Does nothing until there is a surface and SetSelection has supplied the point numbers.
void CSurfPointSelPge::OnSelectedPoints()
{
    if (surface_ == nullptr || selectedPoints_ == nullptr)
        return;
    SelectPointsAsRanges(*surface_, *selectedPoints_);
    FillLists();
}

}  // namespace qm
