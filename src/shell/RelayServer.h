#pragma once

#include "document/RelayMessage.h"

#include <QByteArray>
#include <QLocalServer>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <chrono>

class QLocalSocket;

namespace qm {

// The main frame's local socket, on which the sibling tools and the GPS program send it their
// messages (RelayMessage). The socket lives in a folder only the user can enter, every connection's
// peer must be the allowed user, and every line is checked before it becomes a message; whatever is
// dropped is reported through messageRefused, never shown to the user. At most kMaxConnections
// connections are served at once, and one that brings no whole line for the idle timeout is closed,
// so that no sender can hold the program's file descriptors.
class CRelayServer : public QObject {
    Q_OBJECT

public:
    // The connections served at once: a connection beyond them is closed as soon as it arrives.
    static constexpr int kMaxConnections = 32;
    // How long a connection stays open without bringing a whole line.
    static constexpr std::chrono::milliseconds kIdleTimeout{5000};

    explicit CRelayServer(QObject* parent = nullptr, std::chrono::milliseconds idleTimeout = kIdleTimeout);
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
    // The connections being served.
    int ConnectionCount() const { return connections_; }
    // Why the last Listen failed.
    QString ErrorText() const { return errorText_; }

    // Connects to the socket at socketPath, writes the message as one line and disconnects, waiting
    // at most 2 seconds for each step: the client side, for the tools and for tests. False when the
    // message has no line form (FormatRelayMessage) or a step fails.
    static bool SendRelayMessage(const QString& socketPath, const RelayMessage& message);

signals:
    void messageReceived(const qm::RelayMessage& message);
    // A connection or a line was dropped; reason says why, for the log. Connections refused while
    // all kMaxConnections are served are reported once, until one of those ends.
    void messageRefused(const QString& reason);

private:
    bool Fail(const QString& text);
    bool ListenOn(const QString& path);
    struct Connection;

    void AcceptConnections();
    // Closes a connection beyond kMaxConnections.
    void RefuseOverLimit(QLocalSocket& socket);
    void Serve(QLocalSocket& socket);
    void ReadLines(QLocalSocket& socket, Connection& connection);
    void EndConnection(QLocalSocket& socket, Connection& connection);
    // Closes the connection at once, its unfinished line dropped, and reports why.
    void Drop(QLocalSocket& socket, Connection& connection, const QString& reason);

    QLocalServer server_;
    std::chrono::milliseconds idleTimeout_;
    int connections_ = 0;
    // Whether a connection was refused since the connections last fell below kMaxConnections.
    bool overLimitReported_ = false;
    uid_t allowedUser_ = 0;
    QString socketPath_;
    QString errorText_;
};

}  // namespace qm

Q_DECLARE_METATYPE(qm::RelayMessage)
