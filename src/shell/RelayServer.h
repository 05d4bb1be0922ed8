#pragma once

#include "document/RelayMessage.h"

#include <QByteArray>
#include <QLocalServer>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QLocalSocket;

namespace qm {

// The main frame's local socket, on which the sibling tools and the GPS program send it their
// messages (RelayMessage). The socket lives in a folder only the user can enter, every connection's
// peer must be the allowed user, and every line is checked before it becomes a message; whatever is
// dropped is reported through messageRefused, never shown to the user.
class CRelayServer : public QObject {
    Q_OBJECT

public:
    explicit CRelayServer(QObject* parent = nullptr);
    // Closes the server and removes its socket file.
    ~CRelayServer() override;
    CRelayServer(const CRelayServer&) = delete;
    CRelayServer& operator=(const CRelayServer&) = delete;

    // The folder of the socket, with a trailing '/': "$XDG_RUNTIME_DIR/quillmark/" when
    // XDG_RUNTIME_DIR names an existing folder of the user's, else "/tmp/quillmark-<uid>/".
    static QString DefaultSocketFolder();

    // Listens on "<folder>relay", creating the folder with mode 0700 when it is missing. An existing
    // folder must be a real folder (not a symbolic link) of the user's with no permission for group
    // or others. When another live server holds "relay", this one takes "relay-<pid>"; a socket file
    // that nobody answers on is left over from a crash and is replaced. Only connections from
    // allowedUser are served. False with ErrorText() when it cannot listen.
    bool Listen(const QString& folder, uid_t allowedUser);

    // The socket's path while listening; empty before.
    QString SocketPath() const { return socketPath_; }
    // Why the last Listen failed.
    QString ErrorText() const { return errorText_; }

    // Connects to the socket at socketPath, writes the message as one line and disconnects, waiting
    // at most 2 seconds for each step: the client side, for the tools and for tests. False when the
    // message has no line form (FormatRelayMessage) or a step fails.
    static bool SendRelayMessage(const QString& socketPath, const RelayMessage& message);

signals:
    void messageReceived(const qm::RelayMessage& message);
    // A connection or a line was dropped; reason says why, for the log.
    void messageRefused(const QString& reason);

private:
    bool Fail(const QString& text);
    bool ListenOn(const QString& path);
    void AcceptConnections();
    void ReadLines(QLocalSocket& socket, QByteArray& pending);
    void EndConnection(QLocalSocket& socket, QByteArray& pending);

    QLocalServer server_;
    uid_t allowedUser_ = 0;
    QString socketPath_;
    QString errorText_;
};

}  // namespace qm

Q_DECLARE_METATYPE(qm::RelayMessage)
