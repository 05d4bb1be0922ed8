/*
 * Runs the tabbed plot sheet dialog over the copies held by session_. The constructor hands each
 * page its part of the session's page values, and Exchange then moves data between those and the
 * page's controls. OK saves the pages in tab order and commits only when none refused a value.
 * Changing the plot number or saving defaults first takes the active page alone, while loading
 * defaults takes none. After the session's values change by number or defaults, ShowPages must run
 * so that the controls follow.
 */
#include "draw/ui/PlotSheetParameters.h"

#include "common/ui/DataExchange.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/PCContoursPge.h"
#include "draw/ui/PCPilingParams.h"
#include "draw/ui/PCPointParams.h"
#include "draw/ui/PCPointSelection.h"
#include "draw/ui/PCSheetDetailsPge.h"
#include "draw/ui/PCStringParams.h"
#include "plot/PlotClassSync.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kTitle = "View-Print-Export Control";

}  // namespace

CPlotSheetParameters::CPlotSheetParameters(CQm1Doc& document, CPlotControlParams& record,
                                           PlotSheetStart start, PlotSheetHost host, QWidget* parent)
    : QDialog(parent), document_(document),
      session_(record, document.GetStringClassDefs(), ClassNamesInUse(document)),
      visibleFlags_(document.GetStringFolders()), redraw_(std::move(host.redraw))
{
    setWindowTitle(QLatin1String(kTitle));
    setObjectName(QStringLiteral("plotSheet"));
    tabs_ = new QTabWidget(this);
    // A reference, not a copy: the pages must work on the session's own values for Commit to see
    // what they save.
    PlotSheetPageValues& values = session_.Pages();
    sheetDetails_ =
        new CPCSheetDetailsPge(values.sheet, document.m_modes.distanceOutputUnit,
                               ApplicationOptions::Current().coordinateOrder, std::move(host.printer));
    auto* pointParams = new CPCPointParams(values.point);
    auto* pointSelection = new CPCPointSelection(values.selectionMode, session_.Record(),
                                                 document.m_pointStore, document.GetSelectedPoints());
    auto* stringParams = new CPCStringParams(values.string, session_.Classes());
    // Ownership passes to the tab widget when addTab makes the page its child. The host must
    // supply a page, since the loops over pages_ call each entry without a null test.
    PlotSheetPage* stringSelection = host.stringSelection.release();
    auto* contours = new CPCContoursPge(values.contour);
    auto* piling = new CPCPilingParams(values.piling, start.pilingFocus);
    // This order has to match both the titles below and PlotSheetPageIndex, because start.page is
    // used directly as a tab index.
    pages_ = {sheetDetails_, pointParams, pointSelection, stringParams, stringSelection, contours, piling};
    const char* titles[] = {"Sheet Details",    "Point Param", "Point Selection", "String Param",
                            "String Selection", "Contours",    "Piling "};
    for (std::size_t page = 0; page < pages_.size(); ++page)
        tabs_->addTab(pages_[page], QLatin1String(titles[page]));
    // An index outside the tabs leaves the first page in front.
    if (start.page >= 0 && start.page < tabs_->count())
        tabs_->setCurrentIndex(start.page);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Plot#"), this));
    plotNumber_ = new QLineEdit(QString::number(session_.PlotNumber()), this);
    plotNumber_->setObjectName(QStringLiteral("plotNumber"));
    plotNumber_->setMaximumWidth(40);
    connect(plotNumber_, &QLineEdit::editingFinished, this, &CPlotSheetParameters::OnPlotNumberEdited);
    bottom->addWidget(plotNumber_);
    QPushButton* loadDefs = MakeButton("Load Defs", QStringLiteral("loadDefs"), this);
    QPushButton* saveDefs = MakeButton("Save Defs", QStringLiteral("saveDefs"), this);
    connect(loadDefs, &QPushButton::clicked, this, &CPlotSheetParameters::OnLoadDefs);
    connect(saveDefs, &QPushButton::clicked, this, &CPlotSheetParameters::OnSaveDefs);
    bottom->addWidget(loadDefs);
    bottom->addWidget(saveDefs);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPlotSheetParameters::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPlotSheetParameters::reject);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(bottom);
}

CPlotSheetParameters::~CPlotSheetParameters() = default;

bool CPlotSheetParameters::TakeActivePage()
{
    auto* page = dynamic_cast<PlotSheetPage*>(tabs_->currentWidget());
    if (page == nullptr)
        return true;
    // The exchange remembers a failure, so one refused value makes the whole call return false.
    DataExchange save(true);
    page->Exchange(save);
    return !save.Failed();
}

void CPlotSheetParameters::ShowPages()
{
    for (PlotSheetPage* page : pages_) {
        // Each page gets a fresh loading pass, so nothing carries over from one page to the next.
        DataExchange load(false);
        page->Exchange(load);
    }
}

void CPlotSheetParameters::OnPlotNumberEdited()
{
    const int number = PlotSheetSession::PlotNumberOf(plotNumber_->text().toStdString());
    // editingFinished also arrives when the field merely loses focus, so an unchanged number ends
    // here. Otherwise the active page is saved before the switch, and a refused value stops it.
    if (number == session_.PlotNumber() || !TakeActivePage())
        return;
    session_.SwitchPlotNumber(number);
    plotNumber_->setText(QString::number(number));
    ShowPages();
}

void CPlotSheetParameters::OnLoadDefs()
{
    // The active page is not taken first: what is typed in it is replaced when the pages are shown
    // again.
    session_.LoadDefaults();
    ShowPages();
}

void CPlotSheetParameters::OnSaveDefs()
{
    if (TakeActivePage())
        session_.SaveDefaults();
}

void CPlotSheetParameters::accept()
{
    // The first refusal brings its page to the front and keeps the sheet open. If page 2 refuses,
    // pages 0 and 1 have already saved into the session and 3 to 6 are not tried; nothing is
    // committed yet.
    for (PlotSheetPage* page : pages_) {
        DataExchange save(true);
        page->Exchange(save);
        if (save.Failed()) {
            tabs_->setCurrentWidget(page);
            return;
        }
    }
    // Committing comes before the redraw so that the view is drawn with the new values.
    session_.Commit();
    document_.m_plotParamsChanged = true;
    if (redraw_)
        redraw_();
    QDialog::accept();
}

void CPlotSheetParameters::reject()
{
    for (PlotSheetPage* page : pages_)
        page->Cancel();
    // The visible flags belong to the document's string folders, not to the session's copies, so
    // dropping the session would not undo them.
    visibleFlags_.Restore();
    QDialog::reject();
}

}  // namespace qm
