#include "shell/QmSuperView.h"

#include "document/Qm1Doc.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ui/QtDeviceContext.h"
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
    : QWidget(parent), document_(&document), className_(className)
{
    document.AddView(this);
}

CQmSuperView::~CQmSuperView()
{
    DetachFromDocument();
}

void CQmSuperView::DetachFromDocument()
{
    if (document_ != nullptr)
        document_->RemoveView(this);
    document_ = nullptr;
}

void CQmSuperView::OnInitialUpdate()
{
    if (document_ == nullptr)
        return;
    m_viewDrive = document_->GetJobDrive();
    m_viewFolder = document_->GetJobFolder();
    m_viewJob = document_->GetJobName();
    m_display.m_surfaceNumber = document_->GetActiveSurface();
    if (m_display.m_pointsFrom == -1)
        m_display.m_pointsFrom = document_->m_pointStore.GetLowestNumber();
    if (m_display.m_pointsTo == -1)
        m_display.m_pointsTo = document_->m_pointStore.GetHighestNumber();
    document_->GetStringClassDefs();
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
    RecordingDeviceSetup client;
    client.horzRes = client.physicalWidth = width();
    client.vertRes = client.physicalHeight = height();
    RecordingDeviceContext recorder(client);
    draw(recorder);
    overlay_.Draw(recorder.Records());
    update();
}

void CQmSuperView::Redraw()
{
    overlay_.Clear();
    OnOverlayCleared();
    sceneStale_ = true;
    ScheduleSceneDrawing();
}

void CQmSuperView::ScheduleSceneDrawing()
{
    if (sceneScheduled_)
        return;
    sceneScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        sceneScheduled_ = false;
        if (sceneStale_)
            DrawScene(true);
    });
}

void CQmSuperView::DrawScene(bool letEventsThrough)
{
    if (drawing_)
        return;
    // The scene is drawn in the view's own units, one image pixel to each, as the transforms count.
    QImage image(size(), QImage::Format_RGB32);
    sceneStale_ = false;
    {
        DrawingScope scope(drawing_, letEventsThrough_, letEventsThrough, document_);
        QPainter scenePainter(&image);
        QtDeviceContext dc(scenePainter);
        OnPrepareDC(dc);
        OnDraw(dc);
    }
    scene_ = std::move(image);
    // Input handed over during the drawing may have changed what it shows: draw it once more.
    if (sceneStale_)
        ScheduleSceneDrawing();
    update();
}

void CQmSuperView::PrintOn(QPrinter& printer)
{
    if (drawing_)
        return;
    DrawingScope scope(drawing_, letEventsThrough_, false, document_);
    QPainter painter(&printer);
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
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* page) { PrintOn(*page); });
    preview.exec();
}

void CQmSuperView::paintEvent(QPaintEvent*)
{
    if ((sceneStale_ || scene_.size() != size()) && !drawing_)
        DrawScene(false);
    QPainter painter(this);
    painter.drawImage(0, 0, scene_);
    QtDeviceContext dc(painter);
    overlay_.Paint(dc);
}

void CQmSuperView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window whose size changes is drawn again whole, as its class asks.
    Redraw();
}

void CQmSuperView::DrawInvertedPolyline(const std::vector<DcPoint>& points)
{
    DrawOnClient([&](DeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        dc.Polyline(points);
    });
}

}  // namespace qm
