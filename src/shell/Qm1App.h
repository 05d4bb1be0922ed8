#pragma once

#include "document/RecentFileList.h"
#include "shell/DocumentTemplate.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CChildFrame;
class CMainFrame;
class CQm1Doc;
class CQmSuperView;

// The application: the profile settings every view shares, the list of recent files, the four
// document templates (plan, 3D, profile and section views of a job), the open job documents and the
// main frame. It serves the program-wide commands (their rows: shell/commands/ProgramCommands.cpp):
// About, File New and File Open without a job, Print Setup, Screen Text, Background Color, Delete a
// job, help, the recent files and Exit.
class CQm1App final : public QObject {
    Q_OBJECT

public:
    CQm1App();
    ~CQm1App() override;

    // The one application object, or none.
    static CQm1App* Instance();

    // Start-up: reads the settings and the recent files, makes the templates, then creates and shows
    // the main frame maximised (with the splash window unless the arguments hold "-nosplash" or
    // "/nosplash"). No job is opened. False when the main frame cannot be made.
    bool InitInstance(const QStringList& arguments);
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }

    // Opens the job of a point file (db.<job> or <job>.tnw) in a new document shown in a plan view,
    // and adds it to the recent files. A job that is open already has its view brought forward.
    // None when the job could not be opened (the reason was shown).
    CQm1Doc* OpenDocumentFile(const std::string& path);
    // Opens another view of an open job; none when the view could not be made.
    CQmSuperView* OpenView(CQm1Doc& document, ViewKind kind);
    const DocumentTemplate& Template(ViewKind kind) const;
    // Replaces how one kind of view is made (the views of later subsystems, and tests).
    void SetTemplate(DocumentTemplate documentTemplate);

    // The open documents, in the order they were opened.
    std::vector<CQm1Doc*> Documents() const;
    // The windows of a document's views.
    std::vector<CChildFrame*> FramesOf(const CQm1Doc& document) const;
    // Closes every view of the document and with the last the job; false when the job stays open.
    bool CloseDocument(CQm1Doc& document);
    // Called by a view's window when it is asked to close: the dialogs the view keeps close first
    // (and may ask their questions), then the last view of a job saves and closes the job. False
    // when a dialog stayed open or the job could not be closed (the window stays).
    bool CloseViewFrame(CChildFrame& frame);

    RecentFileList& RecentFiles() { return m_recentFiles; }
    // Opens the recent file at that position; a file that cannot be opened leaves the list.
    void OpenRecentFile(std::size_t index);

    // The application's File New and File Open (also the document's, from its job folder).
    void FileNew(const QString& initialFileName);
    void FileOpen(const QString& initialFileName);
    // Where the application's File Open starts: the folder of the newest recent file, else the
    // base folder's Tutor folder.
    QString InitialJobFileName() const;
    // The job file dialogs' starting name: every point file in the folder (ending with '/'), or in
    // the user's home folder when the folder is empty.
    static QString PointFilesIn(const std::string& folder);

    // --- Commands -------------------------------------------------------------------------------

    void OnAbout();
    void OnPrintSetup();
    void OnScreenText();
    void OnBackgroundColour();
    void OnDeleteJob();
    // The help file, opened with the desktop's viewer.
    void OnHelp();
    // Exit: the main window closes, and with it every job.
    void OnExit();

    // The firm name that reports print as their heading.
    const std::string m_reportHeading = "Survey and Civil Design Office";
    const std::string m_productName = "Quillmark";
    const std::string m_shortName = "QMK";
    std::string m_helpPath;

signals:
    // The list of recent files changed.
    void RecentFilesChanged();

private:
    CChildFrame* CreateViewFrame(CQm1Doc& document, const DocumentTemplate& documentTemplate);
    void AddRecentFile(const std::string& path);
    // Saves and closes the job; its last view (if any) then leaves it and the document goes. False
    // when the job stays open.
    bool CloseJob(CQm1Doc& document, CQmSuperView* lastView);
    // Forgets a closed document: the main frame's active document and the document itself.
    void ReleaseDocument(CQm1Doc& document);

    std::array<DocumentTemplate, 4> m_templates;
    RecentFileList m_recentFiles{4};
    std::vector<std::unique_ptr<CQm1Doc>> m_documents;
    std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace qm
