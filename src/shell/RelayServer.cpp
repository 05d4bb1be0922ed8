#include "shell/RelayServer.h"

#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

namespace {

constexpr const char* kFolderName = "quillmark";
constexpr const char* kSocketName = "relay";
constexpr int kClientTimeoutMs = 2000;
constexpr qsizetype kLineLimit = static_cast<qsizetype>(kRelayLineLimit);
// How much of a refused line the reason quotes.
constexpr qsizetype kQuotedBytes = 64;

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The path without the trailing '/' that would make lstat follow a symbolic link to a folder.
QByteArray WithoutTrailingSlash(const QString& folder)
{
    QByteArray path = QFile::encodeName(folder);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// Creates the socket folder with mode 0700 when it is missing and checks that only the user can
// enter it: a real folder of the user's without group or other permissions. Empty when it is fit,
// else why not.
QString PrepareSocketFolder(const QString& folder)
{
    const QByteArray path = WithoutTrailingSlash(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot create the socket folder %1: %2").arg(folder, SystemText(errno));
    struct stat status {};
    if (lstat(path.constData(), &status) != 0)
        return QStringLiteral("cannot read the socket folder %1: %2").arg(folder, SystemText(errno));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("the socket folder %1 is a symbolic link").arg(folder);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("the socket folder %1 is not a folder").arg(folder);
    if (status.st_uid != geteuid())
        return QStringLiteral("the socket folder %1 belongs to user id %2").arg(folder).arg(status.st_uid);
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("the socket folder %1 has mode %2; other users may enter it")
            .arg(folder)
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

enum class SocketClaim { Free, Busy, Failed };

// Whether a server may listen at path: nothing is there, or a socket file that nobody answers on
// (left by a program that crashed), which is removed. Busy when a live server answers.
SocketClaim ClaimSocketPath(const QString& path, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            return SocketClaim::Free;
        why = QStringLiteral("cannot read %1: %2").arg(path, SystemText(errno));
        return SocketClaim::Failed;
    }
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kClientTimeoutMs)) {
        probe.abort();
        return SocketClaim::Busy;
    }
    if (unlink(name.constData()) != 0) {
        why = QStringLiteral("cannot remove the stale socket %1: %2").arg(path, SystemText(errno));
        return SocketClaim::Failed;
    }
    return SocketClaim::Free;
}

// The user id of the process at the other end of a local connection.
std::optional<uid_t> PeerUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

// The start of a refused line for the reason text, with every byte that is not printable ASCII as '?'.
QString QuotedLine(const QByteArray& line)
{
    QByteArray shown = line.left(kQuotedBytes);
    for (char& c : shown) {
        if (c < 0x20 || c > 0x7E)
            c = '?';
    }
    return QLatin1Char('"') + QString::fromLatin1(shown) + (line.size() > kQuotedBytes ? "...\"" : "\"");
}

}  // namespace

// What the server keeps of one connection it serves, for as long as the connection lives.
struct CRelayServer::Connection {
    // The bytes of a line not yet ended.
    QByteArray pending;
    // Fires when no whole line has come for the idle timeout; a child of the socket.
    QTimer* idle = nullptr;
};

CRelayServer::CRelayServer(QObject* parent, std::chrono::milliseconds idleTimeout)
    : QObject(parent), idleTimeout_(idleTimeout)
{
    qRegisterMetaType<RelayMessage>();
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &CRelayServer::AcceptConnections);
}

CRelayServer::~CRelayServer()
{
    // The connections go first and silently: none of them may call into this object while it goes.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->disconnect(this);
        delete socket;
    }
    server_.close();
}

QString CRelayServer::DefaultSocketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime.startsWith('/') && stat(runtime.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == geteuid()) {
        QString folder = QFile::decodeName(runtime);
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder + QLatin1Char('/') + QLatin1String(kFolderName) + QLatin1Char('/');
    }
    return QStringLiteral("/tmp/%1-%2/").arg(QLatin1String(kFolderName)).arg(getuid());
}

bool CRelayServer::Listen(const QString& folder, uid_t allowedUser)
{
    errorText_.clear();
    if (server_.isListening())
        return Fail(QStringLiteral("the relay server already listens on %1").arg(socketPath_));
    const QString folderPath = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (const QString unfit = PrepareSocketFolder(folderPath); !unfit.isEmpty())
        return Fail(unfit);
    allowedUser_ = allowedUser;

    // The shared name first; a second instance of the program takes a name of its own.
    const QString shared = folderPath + QLatin1String(kSocketName);
    const QString own = shared + QLatin1Char('-') + QString::number(getpid());
    for (const QString& path : {shared, own}) {
        QString why;
        const SocketClaim claim = ClaimSocketPath(path, why);
        if (claim == SocketClaim::Failed)
            return Fail(why);
        if (claim == SocketClaim::Busy)
            continue;
        if (ListenOn(path))
            return true;
        // Another instance may have taken the name since it was found free.
        if (server_.serverError() != QAbstractSocket::AddressInUseError)
            return Fail(QStringLiteral("cannot listen on %1: %2").arg(path, server_.errorString()));
    }
    return Fail(QStringLiteral("the relay sockets %1 and %2 are both in use").arg(shared, own));
}

bool CRelayServer::ListenOn(const QString& path)
{
    if (!server_.listen(path))
        return false;
    socketPath_ = path;
    return true;
}

bool CRelayServer::Fail(const QString& text)
{
    errorText_ = text;
    return false;
}

void CRelayServer::AcceptConnections()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        const std::optional<uid_t> peer = PeerUser(socket->socketDescriptor());
        if (!peer || *peer != allowedUser_) {
            socket->abort();
            socket->deleteLater();
            emit messageRefused(peer ? QStringLiteral("connection from user id %1 refused").arg(*peer)
                                     : QStringLiteral("connection from an unknown user refused"));
            continue;
        }
        if (connections_ >= kMaxConnections)
            RefuseOverLimit(*socket);
        else
            Serve(*socket);
    }
}

void CRelayServer::RefuseOverLimit(QLocalSocket& socket)
{
    socket.abort();
    socket.deleteLater();
    if (overLimitReported_)
        return;
    overLimitReported_ = true;
    emit messageRefused(
        QStringLiteral("connection refused: %1 connections are served already").arg(kMaxConnections));
}

void CRelayServer::Serve(QLocalSocket& socket)
{
    ++connections_;
    connect(&socket, &QObject::destroyed, this, [this] {
        --connections_;
        overLimitReported_ = false;
    });
    const auto connection = std::make_shared<Connection>();
    connection->idle = new QTimer(&socket);
    connection->idle->setSingleShot(true);
    connect(connection->idle, &QTimer::timeout, this, [this, socket = &socket, connection] {
        QString reason =
            QStringLiteral("connection without a line for %1 ms closed").arg(idleTimeout_.count());
        if (!connection->pending.isEmpty())
            reason +=
                QStringLiteral(", its unfinished line refused: %1").arg(QuotedLine(connection->pending));
        Drop(*socket, *connection, reason);
    });
    connect(&socket, &QLocalSocket::readyRead, this,
            [this, socket = &socket, connection] { ReadLines(*socket, *connection); });
    connect(&socket, &QLocalSocket::disconnected, this,
            [this, socket = &socket, connection] { EndConnection(*socket, *connection); });
    connection->idle->start(idleTimeout_);
    ReadLines(socket, *connection);
}

void CRelayServer::ReadLines(QLocalSocket& socket, Connection& connection)
{
    QByteArray& pending = connection.pending;
    // A receiver of the signals may run the event loop, in which the connection can end and go.
    const QPointer<QLocalSocket> alive(&socket);
    // Reads at most up to the line limit ahead, so a sender cannot make the buffer grow.
    for (;;) {
        const qsizetype lineEnd = pending.indexOf('\n');
        if (lineEnd >= 0) {
            // Taken out before it is reported.
            const QByteArray line = pending.left(lineEnd);
            pending.remove(0, lineEnd + 1);
            // The idle time is the sender's: it does not run while the line is handled.
            connection.idle->stop();
            if (std::optional<RelayMessage> message = ParseRelayMessage(
                    std::string_view(line.constData(), static_cast<std::size_t>(line.size()))))
                emit messageReceived(*message);
            else
                emit messageRefused(QStringLiteral("refused line %1").arg(QuotedLine(line)));
            if (!alive)
                return;
            connection.idle->start(idleTimeout_);
            continue;
        }
        if (pending.size() >= kLineLimit) {
            Drop(socket, connection,
                 QStringLiteral("line longer than %1 bytes refused: %2")
                     .arg(kLineLimit)
                     .arg(QuotedLine(pending)));
            return;
        }
        if (socket.bytesAvailable() <= 0)
            return;
        pending += socket.read(kLineLimit - pending.size());
    }
}

void CRelayServer::EndConnection(QLocalSocket& socket, Connection& connection)
{
    ReadLines(socket, connection);
    connection.idle->stop();
    QByteArray& pending = connection.pending;
    if (!pending.isEmpty()) {
        const QString reason = QStringLiteral("line without an end refused: %1").arg(QuotedLine(pending));
        pending.clear();
        emit messageRefused(reason);
    }
    socket.deleteLater();
}

void CRelayServer::Drop(QLocalSocket& socket, Connection& connection, const QString& reason)
{
    // Cleared first: closing may report the end of the connection at once.
    connection.pending.clear();
    connection.idle->stop();
    socket.abort();
    socket.deleteLater();
    emit messageRefused(reason);
}

bool CRelayServer::SendRelayMessage(const QString& socketPath, const RelayMessage& message)
{
    const std::string line = FormatRelayMessage(message);
    if (line.empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kClientTimeoutMs))
        return false;
    const QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kClientTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(kClientTimeoutMs);
}

}  // namespace qm
