/*
 * Gives the job's views their common drawing, printing and document ties. Redraw only marks the
 * scene stale and schedules it; DrawScene later renders it into m_scene, and paintEvent copies
 * that image to the screen with the overlay on top. Derived views supply OnPrepareDC and OnDraw,
 * which serve screen and printer alike. The m_drawing flag keeps screen and print drawings from
 * nesting, and m_sceneStale carries a request made during a drawing over to the next one.
 */
#include "shell/QmSuperView.h"

#include "document/Qm1Doc.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ui/QtDeviceContext.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"
#include "shell/RememberedPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QTimer>

namespace qm {

namespace {

// Marks a view as drawing for the length of one drawing. Its document counts the views that draw,
// so that it is not closed under them by input a long drawing hands over.
class DrawingScope {
public:
    // The flags are held by reference and reset by the destructor, so an early return from a
    // drawing restores them too. Scopes must not nest on one view: the inner one would clear the
    // flags while the outer drawing still runs.
    DrawingScope(bool& drawing, bool& letEventsThrough, bool letThrough, CQm1Doc* document)
        : drawing_(drawing), letEventsThrough_(letEventsThrough), document_(document)
    {
        drawing_ = true;
        letEventsThrough_ = letThrough;
        if (document_ != nullptr)
            ++document_->m_viewsDrawing;
    }
    ~DrawingScope()
    {
        if (document_ != nullptr)
            --document_->m_viewsDrawing;
        letEventsThrough_ = false;
        drawing_ = false;
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    bool& drawing_;
    bool& letEventsThrough_;
    CQm1Doc* document_;
};

}  // namespace

CQmSuperView::CQmSuperView(CQm1Doc& document, const char* className, QWidget* parent)
    : QWidget(parent), m_document(&document), m_className(className), m_kind(ViewKindOfClass(className))
{
    // The derived view is not built yet, so a virtual call made on the view during AddView would
    // reach this class's version.
    document.AddView(this);
}

CQmSuperView::~CQmSuperView()
{
    // Does nothing for a view that was detached earlier, as m_document is null by then.
    DetachFromDocument();
}

CMainFrame* CQmSuperView::Frame() const
{
    CQm1App* app = m_going ? nullptr : CQm1App::Instance();
    return app == nullptr ? nullptr : app->MainFrame();
}

bool CQmSuperView::RouteKey(std::span<const KeyCommand> table, int key)
{
    for (const KeyCommand& entry : table) {
        if (entry.key == key) {
            if (CMainFrame* frame = Frame())
                frame->RouteCommandFor(this, entry.command);
            // The key counts as handled even when there is no frame to take the command, so the
            // caller does not pass it on to the base class.
            return true;
        }
    }
    return false;
}

void CQmSuperView::DetachFromDocument()
{
    if (m_document != nullptr)
        m_document->RemoveView(this);
    m_document = nullptr;
}

void CQmSuperView::OnInitialUpdate()
{
    if (m_document == nullptr)
        return;
    m_viewDrive = m_document->GetJobDrive();
    m_viewFolder = m_document->GetJobFolder();
    m_viewJob = m_document->GetJobName();
    m_display.m_surfaceNumber = m_document->GetActiveSurface();
    // A limit of -1 means not chosen yet and becomes the lowest or highest point number of the
    // job; a limit already set is kept.
    if (m_display.m_pointsFrom == -1)
        m_display.m_pointsFrom = m_document->m_pointStore.GetLowestNumber();
    if (m_display.m_pointsTo == -1)
        m_display.m_pointsTo = m_document->m_pointStore.GetHighestNumber();
    // Called for its effect on the document; the result is not needed here.
    m_document->GetStringClassDefs();
    Redraw();
}

void CQmSuperView::OnDocumentUpdate(int)
{
    Redraw();
}

int CQmSuperView::OnCalcMsg(int, int)
{
    return 1;
}

int CQmSuperView::OnGpsInput(const std::string&)
{
    return 1;
}

void CQmSuperView::OnPrepareDC(DeviceContext&) {}

void CQmSuperView::OnDraw(DeviceContext&) {}

void CQmSuperView::DrawOnClient(const std::function<void(DeviceContext& dc)>& draw)
{
    // The recorder gets the widget's size as both resolution and physical size, so one device unit
    // is one pixel. The figures are recorded first and kept by the overlay, which paintEvent
    // paints again over each copy of the scene.
    RecordingDeviceSetup client;
    client.horzRes = client.physicalWidth = width();
    client.vertRes = client.physicalHeight = height();
    RecordingDeviceContext recorder(client);
    draw(recorder);
    m_overlay.Draw(recorder.Records());
    update();
}

void CQmSuperView::Redraw()
{
    m_overlay.Clear();
    OnOverlayCleared();
    m_sceneStale = true;
    ScheduleSceneDrawing();
}

void CQmSuperView::ScheduleSceneDrawing()
{
    // Several requests made before the timer fires share one drawing: three Redraw calls in one
    // handler start one timer.
    if (m_sceneScheduled)
        return;
    m_sceneScheduled = true;
    // A zero timer fires once control is back in the event loop. With this as its context object,
    // it is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_sceneScheduled = false;
        // A paint event may have drawn the scene in the meantime, and then nothing is left to do.
        if (m_sceneStale)
            DrawScene(true);
    });
}

void CQmSuperView::DrawScene(bool letEventsThrough)
{
    // Reached when input handed over during a drawing leads to another one. The stale flag stays
    // set, so the outer drawing finds it at its end and schedules a fresh one.
    if (m_drawing)
        return;
    // The scene is drawn in the view's own units, one image pixel to each, as the transforms count.
    QImage image(size(), QImage::Format_RGB32);
    // Cleared before the drawing, not after it: a Redraw that arrives while OnDraw runs sets it
    // again and is noticed below.
    m_sceneStale = false;
    {
        // The block ends the painter before the image is moved into m_scene, since a painter must
        // not outlive the image it paints on. Until then m_scene still holds the last finished
        // picture.
        DrawingScope scope(m_drawing, m_letEventsThrough, letEventsThrough, m_document);
        QPainter scenePainter(&image);
        QtDeviceContext dc(scenePainter);
        OnPrepareDC(dc);
        OnDraw(dc);
    }
    m_scene = std::move(image);
    // Input handed over during the drawing may have changed what it shows: draw it once more.
    if (m_sceneStale)
        ScheduleSceneDrawing();
    update();
}

void CQmSuperView::PrintOn(QPrinter& printer)
{
    if (m_drawing)
        return;
    // Events are not let through while a page is printed, so input cannot change the view halfway
    // down the paper.
    DrawingScope scope(m_drawing, m_letEventsThrough, false, m_document);
    QPainter painter(&printer);
    // The painter is inactive when the printer could not be started; the scope still resets the
    // flags on this return.
    if (!painter.isActive())
        return;
    QtDeviceContext dc(painter);
    OnPrepareDC(dc);
    OnDraw(dc);
}

void CQmSuperView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    UseRememberedPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

void CQmSuperView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    UseRememberedPrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    // The preview may ask for the page more than once, and each request draws it anew. PrintOn is
    // virtual, so a view with its own way of printing is previewed that way too.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* page) { PrintOn(*page); });
    preview.exec();
}

void CQmSuperView::paintEvent(QPaintEvent*)
{
    // A stale or wrongly sized image is drawn here at once, without letting events through. If a
    // drawing is already under way, the last finished image is shown instead.
    if ((m_sceneStale || m_scene.size() != size()) && !m_drawing)
        DrawScene(false);
    QPainter painter(this);
    painter.drawImage(0, 0, m_scene);
    QtDeviceContext dc(painter);
    m_overlay.Paint(dc);
}

void CQmSuperView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window whose size changes is drawn again whole, as its class asks.
    Redraw();
}

void CQmSuperView::DrawInvertedPolyline(const std::vector<DcPoint>& points)
{
    // Capturing by reference is enough because DrawOnClient calls the function before it returns.
    DrawOnClient([&](DeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        dc.Polyline(points);
    });
}

}  // namespace qm
