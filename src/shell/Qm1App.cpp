/*
 * Owns the open jobs and the main window, and takes a job from its file path to a window and back
 * to closed. OpenDocumentFile stores a new document and shows it through CreateViewFrame; on the
 * way out CloseViewFrame lets all but the last view simply leave, and the last one goes through
 * CloseJob to ReleaseDocument, which destroys the document. Which windows belong to a document is
 * not stored but found by FramesOf among the main frame's windows. InitInstance has to run before
 * a job is opened, because the views are placed in the main frame.
 */
#include "shell/Qm1App.h"

#include "document/ApplicationOptions.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "draw/DrawingParts.h"
#include "platform/ProgramFolders.h"
#include "platform/ui/QtUiServices.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/PlaceholderView.h"
#include "shell/Qm13DView.h"
#include "shell/Qm1View.h"
#include "shell/SplashWindow.h"
#include "shell/SurfacePainters.h"
#include "surface/SurfaceParts.h"

#include <QDialog>
#include <QMdiArea>

#include <algorithm>

namespace qm {

namespace {

// Set by the constructor and cleared at the end of the destructor; it does not own the object.
CQm1App* theApp = nullptr;

// The maker keeps className as a bare pointer, so the text must outlive the template; the title is
// copied.
DocumentTemplate PlaceholderTemplate(ViewKind kind, const char* className, const char* title)
{
    const QString viewTitle = QString::fromUtf8(title);
    return {kind, viewTitle, [className, viewTitle](CQm1Doc& document) -> CQmSuperView* {
                return new CPlaceholderView(document, className, viewTitle);
            }};
}

// The dialogs a view keeps (calculation and string dialogs) work on its job: they close, and may
// ask their own questions, before the view leaves the job. False when one of them stays open.
bool CloseDialogsOf(CQmSuperView& view)
{
    // Stops at the first dialog that refuses. Dialogs closed before it stay closed, even though
    // the view then remains.
    for (QDialog* dialog : view.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (!dialog->close())
            return false;
    return true;
}

bool SplashSwitchedOff(const QStringList& arguments)
{
    // Case does not matter, so "/NoSplash" counts too.
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument.compare(QStringLiteral("-nosplash"), Qt::CaseInsensitive) == 0 ||
               argument.compare(QStringLiteral("/nosplash"), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

// Template and SetTemplate use the kind's value as the index, so the entries must stand in the
// order of the ViewKind values.
CQm1App::CQm1App()
    : m_templates{
          DocumentTemplate{ViewKind::Plan, QStringLiteral("Plan view"),
                           [](CQm1Doc& document) -> CQmSuperView* { return new CQm1View(document); }},
          DocumentTemplate{ViewKind::ThreeD, QStringLiteral("3D view"),
                           [](CQm1Doc& document) -> CQmSuperView* { return new CQm13DView(document); }},
          PlaceholderTemplate(ViewKind::Profile, kProfileViewClass, "Profile view"),
          PlaceholderTemplate(ViewKind::Section, kSectionViewClass, "Section view")}
{
    theApp = this;
    RegisterDrawingParts();
    RegisterSurfaceParts();
    RegisterSurfacePainters();
}

CQm1App::~CQm1App()
{
    // The windows go first: a view leaves its document when it goes.
    m_mainFrame.reset();
    m_documents.clear();
    // Cleared last, so that Instance still answers while the windows and documents are being
    // destroyed.
    theApp = nullptr;
}

CQm1App* CQm1App::Instance()
{
    return theApp;
}

bool CQm1App::InitInstance(const QStringList& arguments)
{
    // Has to be decided before ShowSplashScreen is called below.
    CSplashWindow::EnableSplashScreen(!SplashSwitchedOff(arguments));
    m_recentFiles.ReadList();
    ApplicationOptions& options = ApplicationOptions::Current();
    options.ReadFromProfile();
    // Set after the profile is read, so that each run starts with 0 whatever the profile gave.
    options.coordinateOrder = 0;
    m_helpPath = HelpFilePath();

    m_mainFrame = std::make_unique<CMainFrame>(*this);
    if (auto* services = dynamic_cast<QtUiServices*>(&UiServices::Current()))
        m_mainFrame->ConnectUiServices(*services);
    m_mainFrame->showMaximized();
    CSplashWindow::ShowSplashScreen(m_mainFrame.get());
    return true;
}

// --- Documents and views ---------------------------------------------------------------------------

const DocumentTemplate& CQm1App::Template(ViewKind kind) const
{
    return m_templates[static_cast<std::size_t>(kind)];
}

void CQm1App::SetTemplate(DocumentTemplate documentTemplate)
{
    // Read before the move, since the kind is part of the object moved from.
    const auto index = static_cast<std::size_t>(documentTemplate.kind);
    m_templates[index] = std::move(documentTemplate);
}

// The pointers are borrowed: each is good only until ReleaseDocument drops its document.
std::vector<CQm1Doc*> CQm1App::Documents() const
{
    std::vector<CQm1Doc*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

std::vector<CChildFrame*> CQm1App::FramesOf(const CQm1Doc& document) const
{
    std::vector<CChildFrame*> frames;
    // Holds before InitInstance and while the destructor takes the main frame down; a document
    // then has no windows.
    if (m_mainFrame == nullptr)
        return frames;
    for (QMdiSubWindow* window : m_mainFrame->MdiArea()->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        if (frame != nullptr && frame->View() != nullptr && frame->View()->GetDocument() == &document)
            frames.push_back(frame);
    }
    return frames;
}

CQm1Doc* CQm1App::OpenDocumentFile(const std::string& path)
{
    // Keeps a job from being opened in two documents. This way out leaves the recent files as they
    // are.
    if (CQm1Doc* open = CQm1Doc::FindOpenJob(path)) {
        const std::vector<CChildFrame*> frames = FramesOf(*open);
        if (!frames.empty())
            m_mainFrame->MdiArea()->setActiveSubWindow(frames.front());
        return open;
    }
    auto document = std::make_unique<CQm1Doc>();
    if (!document->OnOpenDocument(path))
        return nullptr;
    // The reference stays good after the move, because only the pointer changes hands and not the
    // document.
    CQm1Doc& opened = *document;
    m_documents.push_back(std::move(document));
    if (CreateViewFrame(opened, Template(ViewKind::Plan)) == nullptr) {
        // The document is already in the list but has no window, so CloseDocument goes straight to
        // CloseJob without a view.
        CloseDocument(opened);
        return nullptr;
    }
    AddRecentFile(path);
    return &opened;
}

CQmSuperView* CQm1App::OpenView(CQm1Doc& document, ViewKind kind)
{
    CChildFrame* frame = CreateViewFrame(document, Template(kind));
    return frame != nullptr ? frame->View() : nullptr;
}

CChildFrame* CQm1App::CreateViewFrame(CQm1Doc& document, const DocumentTemplate& documentTemplate)
{
    CQmSuperView* view = documentTemplate.createView(document);
    if (view == nullptr)
        return nullptr;
    auto* frame = new CChildFrame(*this, view);
    // A job named Hill gives "db.Hill - Plan view". Both texts are put in by one call, so a "%2"
    // within a job name is not replaced.
    frame->setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromStdString("db." + document.GetJobName()),
                                                        documentTemplate.title));
    m_mainFrame->MdiArea()->addSubWindow(frame);
    frame->setWindowIcon(m_mainFrame->windowIcon());
    // The view is set up once it sits in its frame and the frame in the main window, but before it
    // is shown.
    view->OnInitialUpdate();
    frame->show();
    m_mainFrame->PlaceNewViewWindow(*frame);
    m_mainFrame->MdiArea()->setActiveSubWindow(frame);
    return frame;
}

// Works on a list taken beforehand, since closing changes the windows. Of three views the first
// two just leave and the third closes the job; if that one refuses, the other two are already
// gone. Once the last window has closed, the document is destroyed and must not be touched, which
// is why CloseJob is called only when there were no windows.
bool CQm1App::CloseDocument(CQm1Doc& document)
{
    const std::vector<CChildFrame*> frames = FramesOf(document);
    for (CChildFrame* frame : frames) {
        if (!frame->close())
            return false;
    }
    // A document whose views could not be made has no window to close.
    return !frames.empty() || CloseJob(document, nullptr);
}

bool CQm1App::CloseViewFrame(CChildFrame& frame)
{
    CQmSuperView* view = frame.View();
    CQm1Doc* document = view != nullptr ? view->GetDocument() : nullptr;
    if (document == nullptr)
        return true;
    // The count includes this frame, so more than one means the job stays open in another window
    // and need not be saved now.
    if (FramesOf(*document).size() > 1) {
        if (!CloseDialogsOf(*view))
            return false;
        view->DetachFromDocument();
        return true;
    }
    return CloseJob(*document, view);
}

bool CQm1App::CloseJob(CQm1Doc& document, CQmSuperView* lastView)
{
    // A long drawing hands input over while it runs, and this close may be part of it: the job is
    // not closed under the drawing, which stops; the user closes again once it has.
    if (document.m_viewsDrawing > 0) {
        for (JobView* view : document.GetViews())
            view->StopDrawing();
        return false;
    }
    if (lastView != nullptr && !CloseDialogsOf(*lastView))
        return false;
    // Edits are saved while the view is still attached; whether the job really closes is decided
    // by the next call.
    document.SaveModified();
    if (!document.OnCloseDocument())
        return false;
    // The view must leave before the document is destroyed, or it would keep a link to a dead
    // object. After ReleaseDocument the reference is no longer valid for the callers either.
    if (lastView != nullptr)
        lastView->DetachFromDocument();
    ReleaseDocument(document);
    return true;
}

void CQm1App::ReleaseDocument(CQm1Doc& document)
{
    // The main frame is told while the document still exists; the erase below destroys it.
    if (m_mainFrame != nullptr)
        m_mainFrame->DocumentClosing(document);
    std::erase_if(m_documents, [&](const std::unique_ptr<CQm1Doc>& open) { return open.get() == &document; });
}

// --- Recent files ------------------------------------------------------------------------------------

void CQm1App::AddRecentFile(const std::string& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.WriteList();
    emit RecentFilesChanged();
}

void CQm1App::OpenRecentFile(std::size_t index)
{
    if (index >= m_recentFiles.Entries().size())
        return;
    // A copy, because a successful opening changes the list the text comes from. After a failed
    // one the list is unchanged, so the index still names the same entry.
    const std::string path = m_recentFiles.Entries()[index];
    if (OpenDocumentFile(path) == nullptr) {
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList();
        emit RecentFilesChanged();
    }
}

}  // namespace qm
