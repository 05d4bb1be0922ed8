/*
 * Holds what the job views share: joining and leaving the document, the first fill of the display
 * settings, and a table of commands. The constructor registers the view, OnInitialUpdate copies
 * the job's data, and later document updates just repaint. document_ turns null on leaving and
 * must be tested before use.
 */
#include "app/ui/QmSuperView.h"

#include "app/Commands.h"
#include "app/Qm1Doc.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kExportEmfMessage = "export enhanced metafile";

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
    // Clearing the pointer makes a second call do nothing, as when the destructor follows an
    // explicit detach.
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
    // -1 marks an end of the range that is not set; only those are filled in. With -1 to 50 and a
    // lowest point 3 the range becomes 3 to 50.
    if (m_display.m_pointsFrom == -1)
        m_display.m_pointsFrom = document_->m_pointStore.GetLowestNumber();
    if (m_display.m_pointsTo == -1)
        m_display.m_pointsTo = document_->m_pointStore.GetHighestNumber();
    document_->GetStringClassDefs();
    update();
}

void CQmSuperView::OnDocumentUpdate(int)
{
    update();
}

int CQmSuperView::OnCalcMsg(int, int)
{
    return 1;
}

int CQmSuperView::OnGpsInput(const std::string&)
{
    return 1;
}

std::span<const AlwaysEnabledCommand<CQmSuperView>> CQmSuperView::Commands()
{
    using View = CQmSuperView;
    // Static, so the span returned stays valid after the call.
    static constexpr AlwaysEnabledCommand<View> kCommands[] = {
        {command::kPan, [](View& view) { view.OnPan(); }},
        {command::kZoomWindow, [](View& view) { view.OnZoomWindow(); }},
        {command::kExportEmf, [](View&) { UiServices::Current().Message(kExportEmfMessage); }},
    };
    return kCommands;
}

std::optional<bool> CQmSuperView::CommandState(int id)
{
    return TableCommandState(Commands(), id);
}

bool CQmSuperView::OnCommand(int id)
{
    return RunTableCommand(Commands(), *this, id);
}

// The left button's press starts the pan or the box and Qt keeps the mouse for the widget until the
// release, so nothing is captured here.
void CQmSuperView::OnPan()
{
    m_panState = 1;
    setCursor(Qt::OpenHandCursor);
}

void CQmSuperView::OnZoomWindow()
{
    m_zoomWindow = 1;
    m_zoomState = 1;
    setCursor(Qt::CrossCursor);
}

}  // namespace qm
