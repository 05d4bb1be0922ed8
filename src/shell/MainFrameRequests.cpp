/*
 * Serves requests that reach the main frame from other windows, from callers listing layers and
 * from sibling tools. BearMsg notes a window as the target of a pick or sends it the names of the
 * string folders. GetFirstLayerName and GetNextLayerName walk through the active document's layers
 * with one position kept in the frame, so the first must be called before the second and two walks
 * cannot overlap. StartRelayServer must succeed before messages of other processes arrive; each of
 * them then goes through OnRelayMessage, which chooses the handler by kind.
 */
#include "common/CoordMsg.h"
#include "document/MessageRelays.h"
#include "document/Qm1Doc.h"
#include "document/RelayMessage.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1App.h"
#include "shell/RelayServer.h"

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

namespace qm {

namespace {

constexpr const char* kSnapFirstPoint = "Snap first point";
constexpr const char* kSelectAndMove = "Select a point and move mouse to second point";
constexpr const char* kNoActiveDocument = "Can't supply strings as there is no active document";
constexpr const char* kInvalidLayerName = "Invalid name";

}  // namespace

// --- "BearMsg" --------------------------------------------------------------------------------------

int CMainFrame::BearMsg(int request, QObject* window)
{
    // The result is 1 on every path, also for an unknown request or a missing document, so a
    // caller learns nothing from it.
    switch (request) {
    case 1:
        BearMsgStatusText(kSnapFirstPoint);
        m_bearingSnap = 1;
        m_pickTarget = window;
        return 1;
    case 2:
        m_distanceSnap = 1;
        m_pickTarget = window;
        BearMsgStatusText(kSelectAndMove);
        return 1;
    case 3: {
        m_pickTarget = window;
        if (m_activeDocument == nullptr) {
            UiServices::Current().Message(kNoActiveDocument, MessageIcon::Warning);
            return 1;
        }
        // A null window or one that is not a CoordMsgReceiver ends the request here without a
        // message, though it is already stored as the pick target.
        auto* receiver = dynamic_cast<CoordMsgReceiver*>(window);
        if (receiver == nullptr)
            return 1;
        // The names are copied before the first is sent, so whatever a receiver does to the
        // folders cannot upset the loop over them. The pointer it gets refers to this local list
        // and is valid only until BearMsg returns.
        std::vector<std::string> names;
        for (const auto& item : m_activeDocument->GetStringFolders())
            names.push_back(item->GetName());
        for (const std::string& name : names)
            receiver->OnCoordMsg(coord_msg::kFolderName, &name);
        return 1;
    }
    default: return 1;
    }
}

QWidget* CMainFrame::BearMsgStatusWindow(int which) const
{
    switch (which) {
    case 0: return m_statusBar->MessageWindow();
    case 1: return m_statusBar->ProgressBar();
    default: return nullptr;
    }
}

int CMainFrame::BearMsgStatusText(const std::string& text)
{
    // ShowMessage with an empty text would leave an empty label on the bar, so an empty text hides
    // it.
    if (text.empty())
        m_statusBar->HideMessage();
    else
        m_statusBar->ShowMessage(QString::fromStdString(text));
    return 1;
}

// --- Layers -------------------------------------------------------------------------------------------

std::string CMainFrame::GetFirstLayerName()
{
    // Reset ahead of the document check, so even a call that fails restarts the walk.
    m_layerEnumPosition = 0;
    if (m_activeDocument == nullptr) {
        UiServices::Current().Message(kNoActiveDocument, MessageIcon::Warning);
        return {};
    }
    const CLayerRecord* layer = m_activeDocument->m_pointStore.GetLayerRecord(0);
    return layer != nullptr ? LayerRecordName(*layer) : std::string();
}

std::string CMainFrame::GetNextLayerName()
{
    if (m_activeDocument == nullptr) {
        UiServices::Current().Message(kNoActiveDocument, MessageIcon::Warning);
        return {};
    }
    CPointStore& store = m_activeDocument->m_pointStore;
    // Layer 0 was already given by GetFirstLayerName, so the position moves first. With 3 layers
    // the calls give layers 1 and 2; then position 3 reaches the count and the result is empty.
    ++m_layerEnumPosition;
    if (m_layerEnumPosition >= store.GetLayerCount())
        return {};
    const CLayerRecord* layer = store.GetLayerRecord(m_layerEnumPosition);
    const std::string name = layer != nullptr ? LayerRecordName(*layer) : std::string();
    // An empty result marks the end of the walk, so a layer without a record or a name must yield
    // some text here.
    return name.empty() ? std::string(kInvalidLayerName) : name;
}

// --- Messages of other processes ---------------------------------------------------------------------

void CMainFrame::StartRelayServer()
{
    m_relayServer = std::make_unique<CRelayServer>();
    if (!m_relayServer->Listen(CRelayServer::DefaultSocketFolder(), ::getuid())) {
        // The error text is read before the reset, which destroys the server that holds it.
        // Afterwards RelaySocketPath gives an empty string.
        qWarning("Messages from the sibling tools cannot be received: %s",
                 qPrintable(m_relayServer->ErrorText()));
        m_relayServer.reset();
        return;
    }
    connect(m_relayServer.get(), &CRelayServer::messageReceived, this, [this](const RelayMessage& message) {
        OnRelayMessage(message);
        // A job read again may have lost its selections.
        ScheduleCommandStateUpdate();
    });
    connect(m_relayServer.get(), &CRelayServer::messageRefused, this,
            [](const QString& reason) { qWarning("Relay socket: %s", qPrintable(reason)); });
}

QString CMainFrame::RelaySocketPath() const
{
    return m_relayServer != nullptr ? m_relayServer->SocketPath() : QString();
}

int CMainFrame::OnRelayMessage(const RelayMessage& message)
{
    // Road and import results are offered to all the documents; field and GPS messages go to the
    // active one alone.
    const std::vector<CQm1Doc*> documents = m_app.Documents();
    switch (message.kind) {
    case RelayKind::Road: return RelayRoadFinished(documents, message.first, message.second);
    case RelayKind::Import: return RelayImportFinished(documents, message.first, message.second);
    case RelayKind::Field: return RelayFieldFinished(ActiveChildDocument(), message.first, message.second);
    case RelayKind::GpsInput: return RelayGpsInput(ActiveChildDocument(), m_gpsStarted != 0, message.text);
    }
    return 0;
}

}  // namespace qm
