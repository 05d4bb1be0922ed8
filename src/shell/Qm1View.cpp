/*
 * Prepares the plan view for screen and paper, and ties it to its document, the frame and the
 * dialogs it keeps. OnPrepareDC sets the transforms, and OnDraw passes them with the plot
 * parameters from OnInitialUpdate to DrawPlan, so both must be in place before a plan appears.
 * World lines and the tracking cross go straight onto the client instead, and OnOverlayCleared
 * resets what is remembered of them. On focus the view fills the frame's shared panes from its own
 * document.
 */
#include "shell/Qm1View.h"

#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/UnitPanes.h"
#include "document/ui/CalculationDialog.h"
#include "draw/PlanDrawing.h"
#include "draw/PlanMetafileRecording.h"
#include "draw/PlanPaintContext.h"
#include "jobdb/CurrentLayer.h"
#include "platform/DeviceContext.h"
#include "plot/PlotControlParams.h"
#include "shell/LayerCombo.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1App.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>

#include <cmath>
#include <optional>
#include <utility>

namespace qm {

namespace {

// Half the length of each arm of the tracking cross, in pixels.
constexpr int kCrossArm = 50;
// World lines with an end further off the screen than this are not drawn.
constexpr double kScreenLimit = 32000.0;
// A printer that reports no paper size gets these (millimetres).
constexpr double kDefaultPaperWidthMm = 210.0;
// With the width above this is an A4 sheet in portrait.
constexpr double kDefaultPaperHeightMm = 297.0;

// The default printer's paper size in millimetres; none without a default printer.
std::optional<QSizeF> DefaultPaperSize()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info);
    // fullRect covers the whole sheet and ignores the margins, so the result is the paper size,
    // not the printable area.
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Each dimension falls back by itself: a printer reporting 0 by 420 gives 210 by 420.
    return QSizeF(size.width() == 0 ? kDefaultPaperWidthMm : size.width(),
                  size.height() == 0 ? kDefaultPaperHeightMm : size.height());
}

}  // namespace

CQm1View::CQm1View(CQm1Doc& document, QWidget* parent) : CQmSuperView(document, kPlanViewClass, parent)
{
    // Without tracking, Qt reports moves only while a button is held, and nothing could follow the
    // free mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the widget before a paint, so the drawing has to cover the whole client
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The dialogs the view keeps would otherwise go on using a view, a document and a store that are
// gone: they close first, and their closing messages find nothing kept.
CQm1View::~CQm1View()
{
    MarkGoing();
    // exchange empties each member before its dialog closes, so a DialogClosing call made from
    // within close() no longer matches that member.
    for (QPointer<QWidget>* kept : {&m_currentDialog, &m_dialogBeneath, &m_stringDialog})
        if (QWidget* dialog = std::exchange(*kept, nullptr))
            dialog->close();
}

// The store is a member of the document: the pointer is borrowed, must not outlive the document,
// and has to be tested for null.
CPointStore* CQm1View::Store() const
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || !document->m_pointStore.IsOpen())
        return nullptr;
    return &document->m_pointStore;
}

void CQm1View::OnPrepareDC(DeviceContext& dc)
{
    if (dc.IsPrinting()) {
        // Without a default printer the transforms keep the paper size they had.
        if (const std::optional<QSizeF> paper = DefaultPaperSize()) {
            m_transforms.m_paperWidthMm = paper->width();
            m_transforms.m_paperHeightMm = paper->height();
        }
        dc.SetMapMode(MapMode::LoMetric);
        // In LoMetric one unit is 0.1 mm and y grows upwards. With 3000 device rows, logical (0,
        // 0) falls on row 3000 and y = 100 lies 10 mm above it.
        dc.SetViewportOrigin({0, dc.GetDeviceCaps(DeviceCap::VertRes)});
        return;
    }
    // An unset window is filled first, since the next line fits that window to the client area.
    if (m_transforms.IsWindowUnset())
        ZoomToExtents();
    m_transforms.SetScaleForClient(width(), height());
}

void CQm1View::OnInitialUpdate()
{
    // The parameters are made before the base class runs, because OnDraw stops after the
    // background while m_plotParams is null.
    if (CQm1Doc* document = GetDocument())
        m_plotParams =
            std::make_unique<CPlotControlParams>(document->GetJobDrive(), document->GetJobFolder(),
                                                 document->GetJobName(), &document->m_pointStore, document);
    CQmSuperView::OnInitialUpdate();
}

void CQm1View::OnDraw(DeviceContext& dc)
{
    const ApplicationOptions& options = ApplicationOptions::Current();
    // Filled ahead of the checks below, so a view without a document, an open store or plot
    // parameters still gets its background. Paper is left unfilled.
    if (!dc.IsPrinting())
        dc.FillRect({0, 0, dc.GetDeviceCaps(DeviceCap::HorzRes), dc.GetDeviceCaps(DeviceCap::VertRes)},
                    Rgb::FromColorRef(options.backgroundColour));
    CQm1Doc* document = GetDocument();
    if (document == nullptr || Store() == nullptr || m_plotParams == nullptr)
        return;
    // An Escape released before this drawing began does not stop it.
    m_drawState.m_abort = 0;
    // Receives the flag that StopDrawing sets to 1, so the reset above has to come first.
    DrawingAbortCheck abort(m_drawState.m_abort, MayLetEventsThrough());
    PlanPaintContext context{&dc,       *document,     m_transforms, m_drawState,
                             m_display, *m_plotParams, options,      ViewClientSize{width(), height()},
                             abort,     std::nullopt};
    // In all other cases, and without a default printer, defaultPaperMm stays empty. Fractions are
    // cut off: 215.9 by 279.4 mm becomes 215 by 279.
    if (document->m_plotSheetConfirmed != 0 && !dc.IsPrinting())
        if (const std::optional<QSizeF> paper = DefaultPaperSize())
            context.defaultPaperMm =
                DcSize{static_cast<int>(paper->width()), static_cast<int>(paper->height())};
    // The metafile is recorded from the same context before the screen is drawn, and its frame
    // comes from the print extent, not from the client area.
    if (m_transforms.m_emfExport == 1 && !dc.IsPrinting()) {
        m_transforms.m_emfScale = 1.0;
        DcRect frame;
        ComputePrintExtent(frame);
        RecordPlanMetafile(context, frame, m_emfFileName);
    }
    DrawPlan(context);
    if (!dc.IsPrinting() && document->GetShortLineTable().m_mode == CShortLineTable::kTag)
        m_shortLineWindows.Show(document->GetShortLineTable());
}

void CQm1View::DrawWorldLine(double e1, double n1, double e2, double n2, Rgb colour)
{
    const WorldLine line{e1, n1, e2, n2, colour};
    DrawWorldLines({&line, 1});
}

void CQm1View::DrawWorldLines(std::span<const WorldLine> lines)
{
    DrawOnClient([&](DeviceContext& dc) {
        std::optional<Rgb> penColour;
        for (const WorldLine& line : lines) {
            const double x1 = m_transforms.WorldToScreenX(line.e1);
            const double y1 = m_transforms.WorldToScreenY(line.n1);
            const double x2 = m_transforms.WorldToScreenX(line.e2);
            const double y2 = m_transforms.WorldToScreenY(line.n2);
            // The test is written as a negation so that a NaN coordinate, which fails every
            // comparison, is skipped too. A line is not clipped: one end at 32001 drops all of it,
            // even if it crosses the screen.
            if (!(std::abs(x1) <= kScreenLimit && std::abs(y1) <= kScreenLimit &&
                  std::abs(x2) <= kScreenLimit && std::abs(y2) <= kScreenLimit))
                continue;
            // penColour starts empty, so the first line drawn selects a pen. After that only a
            // change does: red, red, blue takes two selections.
            if (penColour != line.colour) {
                dc.SelectPen(Pen{PenStyle::Solid, 1, line.colour});
                penColour = line.colour;
            }
            dc.MoveTo({static_cast<int>(x1), static_cast<int>(y1)});
            dc.LineTo({static_cast<int>(x2), static_cast<int>(y2)});
        }
    });
}

void CQm1View::DrawTrackingCross(double easting, double northing)
{
    const int x = m_transforms.WorldToPixelX(easting);
    const int y = m_transforms.WorldToPixelY(northing);
    // The comparison is in pixels, so a move within the same pixel neither erases nor redraws the
    // cross.
    if (m_crossShown != 0 && m_crossX == x && m_crossY == y)
        return;
    const auto drawCross = [this](int atX, int atY) {
        DrawOnClient([atX, atY](DeviceContext& dc) {
            // Inverting the same pixels twice restores them. That is how the old cross is removed,
            // and why its exact position must be remembered.
            dc.SetRasterOp(RasterOp::Not);
            dc.MoveTo({atX, atY - kCrossArm});
            dc.LineTo({atX, atY + kCrossArm});
            dc.MoveTo({atX - kCrossArm, atY});
            dc.LineTo({atX + kCrossArm, atY});
        });
    };
    // A cross still shown is erased at its old place before the new one is drawn and recorded.
    if (m_crossShown != 0)
        drawCross(m_crossX, m_crossY);
    drawCross(x, y);
    m_crossX = x;
    m_crossY = y;
    m_crossShown = 1;
}

void CQm1View::OnOverlayCleared()
{
    // The cross has gone with the overlay, so it is only forgotten here; inverting it again would
    // draw it instead of erasing it.
    m_crossShown = 0;
    for (MouseTool* tool : m_tools)
        tool->OverlayCleared();
    // The calculation and string dialogs draw their figures again over the new drawing.
    for (QWidget* kept :
         {m_currentDialog.data(), m_dialogBeneath.data(), m_stringDialog.data(), m_joinDialog.data()})
        if (auto* calculation = qobject_cast<CCalculationDialog*>(kept))
            calculation->OverlayCleared();
}

void CQm1View::resizeEvent(QResizeEvent* event)
{
    CQmSuperView::resizeEvent(event);
    FitWindowToClient();
}

void CQm1View::KeepCalculationDialog(QWidget* dialog)
{
    QWidget* open = m_currentDialog.data();
    // With A open, keeping B leaves A beneath; keeping C then closes A and puts B beneath. Keeping
    // the dialog that already waits swaps the two and closes neither.
    if (open != nullptr && open != dialog) {
        // At most one dialog waits beneath the current one.
        if (QWidget* waiting = m_dialogBeneath.data(); waiting != nullptr && waiting != dialog)
            waiting->close();
        m_dialogBeneath = open;
    }
    m_currentDialog = dialog;
    WatchKeptDialog(dialog);
}

void CQm1View::OnStringFoldersReleasing()
{
    if (QWidget* strings = m_stringDialog.data())
        strings->close();
}

void CQm1View::KeepStringDialog(QWidget* dialog)
{
    // The old dialog closes while m_stringDialog still points to it, so its closing message can be
    // matched.
    if (QWidget* open = m_stringDialog.data(); open != nullptr && open != dialog)
        open->close();
    m_stringDialog = dialog;
    WatchKeptDialog(dialog);
}

void CQm1View::WatchKeptDialog(QWidget* dialog)
{
    if (CMainFrame* frame = Frame())
        frame->ScheduleCommandStateUpdate();
    // A dialog may go with the view or the program: the frame is asked for again when it does, and
    // is none once it is going.
    if (dialog != nullptr)
        connect(dialog, &QObject::destroyed, dialog, [] {
            // The lambda captures nothing of the view, which may be gone by the time the dialog is
            // destroyed.
            CQm1App* app = CQm1App::Instance();
            if (CMainFrame* frame = app != nullptr ? app->MainFrame() : nullptr)
                frame->ScheduleCommandStateUpdate();
        });
}

void CQm1View::focusInEvent(QFocusEvent* event)
{
    CQmSuperView::focusInEvent(event);
    OnSetFocus();
}

void CQm1View::OnSetFocus()
{
    CQm1Doc* document = GetDocument();
    CMainFrame* frame = Frame();
    if (document == nullptr || frame == nullptr)
        return;
    // The status bar, layer combo and unit panes belong to the frame, so they are refilled from
    // this document whenever the view gains focus.
    frame->StatusBar()->SetPointNumber(document->GetNextPointNumber());
    frame->SetActiveDocument(document);
    if (CLayerCombo* combo = frame->LayerCombo())
        combo->ShowOnly(CurrentLayerForNewPoints(document->m_pointStore));
    ShowUnitPanes(document->m_modes, UnitPaneFill::All);
}

}  // namespace qm
