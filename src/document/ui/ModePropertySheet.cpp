/*
 * Assembles the tabs in the order the caller asks for and carries the values through OK and
 * Cancel. OK reads the display page, then the input page, then lets the surface pages apply, and
 * copies the results into the sheet's values only when all of them have succeeded. The surface
 * pages are optional, so each use of them is guarded by a null test.
 */
#include "document/ui/ModePropertySheet.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/LayersPage.h"
#include "document/ui/ModeDisplayPage.h"
#include "document/ui/ModeInputPage.h"
#include "document/ui/ModeSheetSurfacePages.h"
#include "platform/UiServices.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace qm {

namespace {

constexpr const char* kTitle = "Layers, Modes, Surface Parameters";
constexpr const char* kSaveSurfaceChanges = "Save Changes Made to \nSurface Parameters/Point Selection";

}  // namespace

CModePropertySheet::CModePropertySheet(CQm1Doc& document, JobView& view, const ModeSheetValues& values,
                                       ModeSheetOrder order, QWidget* parent)
    : QDialog(parent), document_(document), values_(values), surfaceNumber_(values.surfaceNumber)
{
    setWindowTitle(QLatin1String(kTitle));
    setObjectName(QStringLiteral("modeSheet"));
    const int distanceUnit = document.m_modes.distanceInputUnit;
    layersPage_ = new CLayersPage(document.m_pointStore);
    displayPage_ = new CModeDisplayPage(values.display, document.m_pointStore, distanceUnit);
    inputPage_ = new CModeInputPage(values.modes, distanceUnit);
    // The pages get a reference to the sheet's own number, not a copy, and accept reads it back.
    // The member is declared before surfacePages_, so it is destroyed after the page set.
    surfacePages_ = ModeSheetSurfacePages::Current().MakePages(document, view, surfaceNumber_);

    using Page = std::pair<QWidget*, const char*>;
    const Page layers{layersPage_, "Layers"};
    const Page display{displayPage_, "Modes - Display"};
    const Page input{inputPage_, "Modes - Input"};
    std::vector<Page> pages;
    if (order == ModeSheetOrder::LayersFirst)
        pages = {layers, display, input};
    else if (order == ModeSheetOrder::ModesFirst)
        pages = {display, input, layers};
    // The surfaces-first order is settled here because it depends on whether there are surface
    // pages; without them it becomes the same order as ModesFirst.
    if (surfacePages_) {
        const Page parameters{surfacePages_->ParametersPage(), "Surface Parameters"};
        const Page pointSelection{surfacePages_->PointSelectionPage(), "Surface Point Selection"};
        const Page colours{surfacePages_->ColoursPage(), "Surface Colors"};
        if (order == ModeSheetOrder::SurfacesFirst)
            pages = {parameters, pointSelection, display, input, layers, colours};
        else
            pages.insert(pages.end(), {parameters, pointSelection, colours});
    } else if (order == ModeSheetOrder::SurfacesFirst) {
        pages = {display, input, layers};
    }

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("modeSheetPages"));
    // The pages were made without a parent; addTab hands them to the tab widget, which deletes
    // them. The first one added is the tab shown on opening.
    for (const auto& [page, title] : pages)
        tabs_->addTab(page, QLatin1String(title));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CModePropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModePropertySheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

// Defined here because the unique_ptr needs the complete page set type to delete it, and the
// header only declares that type.
CModePropertySheet::~CModePropertySheet() = default;

bool CModePropertySheet::LayersChanged() const
{
    return layersPage_->TableChanged();
}

void CModePropertySheet::accept()
{
    DataExchange dx(true);
    if (!displayPage_->SaveValues(dx)) {
        ShowRefusedValue(*displayPage_, dx);
        return;
    }
    if (!inputPage_->SaveValues(dx)) {
        ShowRefusedValue(*inputPage_, dx);
        return;
    }
    // Apply comes last because it acts on the surface at once: a refused field on the pages above
    // returns before any surface is touched.
    if (surfacePages_ && !surfacePages_->Apply())
        return;
    values_.display = displayPage_->Values();
    values_.modes = inputPage_->Values();
    values_.surfaceNumber = surfaceNumber_;
    if (surfacePages_)
        values_.interpolateFromContours = surfacePages_->InterpolateFromContours();
    QDialog::accept();
}

void CModePropertySheet::ShowRefusedValue(QWidget& page, const DataExchange& dx)
{
    // The page is brought to the front first, so that the field is visible when it takes the
    // focus.
    tabs_->setCurrentWidget(&page);
    if (QWidget* refused = dx.FailedControl())
        refused->setFocus(Qt::OtherFocusReason);
}

void CModePropertySheet::reject()
{
    // The question is asked only when there are unsaved changes. Either answer closes the sheet;
    // "Yes" just leaves the changes mark set. Escape and the window's close button also come
    // through here.
    if (surfacePages_ && surfacePages_->HasUnsavedChanges() &&
        UiServices::Current().Ask(kSaveSurfaceChanges, AskButtons::YesNo, MessageIcon::Question) ==
            Answer::No)
        surfacePages_->ClearChanges();
    CancelModeSheet(document_);
    QDialog::reject();
}

}  // namespace qm
