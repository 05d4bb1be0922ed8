#include "draw/ui/PlotSheetParameters.h"

#include "common/ui/DataExchange.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/PCPointParams.h"
#include "draw/ui/PCPointSelection.h"
#include "draw/ui/PCSheetDetailsPge.h"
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

CPlotSheetParameters::CPlotSheetParameters(CQm1Doc& document, CPlotControlParams& record, int startPage,
                                           std::function<void()> redraw, QWidget* parent)
    : QDialog(parent), document_(document),
      session_(record, document.GetStringClassDefs(), ClassNamesInUse(document)), redraw_(std::move(redraw))
{
    setWindowTitle(QLatin1String(kTitle));
    setObjectName(QStringLiteral("plotSheet"));
    tabs_ = new QTabWidget(this);
    sheetDetails_ = new CPCSheetDetailsPge(session_.Pages().sheet, document.m_modes.distanceOutputUnit,
                                           ApplicationOptions::Current().coordinateOrder);
    auto* pointParams = new CPCPointParams(session_.Pages().point);
    auto* pointSelection = new CPCPointSelection(session_.Pages().selectionMode, session_.Record(),
                                                 document.m_pointStore, document.GetSelectedPoints());
    tabs_->addTab(sheetDetails_, QStringLiteral("Sheet Details"));
    tabs_->addTab(pointParams, QStringLiteral("Point Param"));
    tabs_->addTab(pointSelection, QStringLiteral("Point Selection"));
    pages_ = {sheetDetails_, pointParams, pointSelection};
    if (startPage >= 0 && startPage < tabs_->count())
        tabs_->setCurrentIndex(startPage);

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
    DataExchange save(true);
    page->Exchange(save);
    return !save.Failed();
}

void CPlotSheetParameters::ShowPages()
{
    for (PlotSheetPage* page : pages_) {
        DataExchange load(false);
        page->Exchange(load);
    }
}

void CPlotSheetParameters::OnPlotNumberEdited()
{
    const int number = PlotSheetSession::PlotNumberOf(plotNumber_->text().toStdString());
    if (number == session_.PlotNumber() || !TakeActivePage())
        return;
    session_.SwitchPlotNumber(number);
    plotNumber_->setText(QString::number(number));
    ShowPages();
}

void CPlotSheetParameters::OnLoadDefs()
{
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
    for (PlotSheetPage* page : pages_) {
        DataExchange save(true);
        page->Exchange(save);
        if (save.Failed()) {
            tabs_->setCurrentWidget(page);
            return;
        }
    }
    session_.Commit();
    document_.m_plotParamsChanged = true;
    if (redraw_)
        redraw_();
    QDialog::accept();
}

}  // namespace qm
