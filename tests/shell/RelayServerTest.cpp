/*
 * Runs a CRelayServer on a real local socket in a temporary folder and checks what it reports
 * through its two signals. The tests start a server, reach it with raw sockets or
 * SendRelayMessage, and run the event loop until the signal spies hold the expected number of
 * messages or refusals. Clients and server live in the test's thread, so bytes a client has
 * written reach the server's signals once a later wait or processEvents runs that loop. The later
 * tests turn to the socket folder: its mode, its kind, sockets already in it and its place in the
 * environment.
 */
#include "shell/RelayServer.h"
#include "testing/RelayMessagePrinting.h"

#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

namespace {

// Upper limit for a wait on a condition. Such a wait ends as soon as the condition holds, so a
// passing test does not use up this time.
constexpr int kWaitMs = 5000;

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The mode bits of a path, not following a symbolic link.
mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    // When lstat fails, status stays zeroed and the mode returned is 0, so a check such as
    // S_ISSOCK on the result fails as well.
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// A socket file with nobody listening on it, as a program that crashed leaves it.
void MakeStaleSocket(const std::string& path)
{
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison leaves room for the terminating zero, which the copy below includes
    // through size() + 1.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int bound = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Closing the descriptor leaves the file that bind made in place. That is what makes the
    // socket stale: the path exists, but a connection to it is turned down.
    close(descriptor);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
    ASSERT_TRUE(S_ISSOCK(ModeOf(path)));
}

// A client that writes raw bytes, as a tool with a faulty sender would.
class RawClient {
public:
    // Success means the system has accepted the connection, which can happen before the server has
    // looked at it. A client the server refuses may therefore connect here and be closed
    // afterwards.
    bool Connect(const QString& path)
    {
        socket_.connectToServer(path);
        return socket_.waitForConnected(kWaitMs);
    }
    bool Write(const QByteArray& bytes)
    {
        if (socket_.write(bytes) != bytes.size())
            return false;
        // QLocalSocket buffers what it is given, so the bytes are pushed out here without the
        // event loop. A true result tells that they left this socket, not that the server has read
        // them.
        while (socket_.bytesToWrite() > 0) {
            if (!socket_.waitForBytesWritten(kWaitMs))
                return false;
        }
        return true;
    }
    void Disconnect() { socket_.disconnectFromServer(); }
    // The state follows a close by the server once this socket has processed it, so tests put this
    // inside qWaitFor rather than asking once.
    bool IsConnected() const { return socket_.state() == QLocalSocket::ConnectedState; }

private:
    QLocalSocket socket_;
};

// The spy keeps one argument list per emission: index picks the emission, at(0) its first
// argument. The emission must have been recorded, so tests check or wait for the count first.
RelayMessage ReceivedAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<RelayMessage>();
}

QString RefusedAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).toString();
}

// Gives a test its own socket folder path and, after StartServer, a listening server with a spy on
// each of its two signals. Tests that need another user id or a failing Listen build their own
// server instead.
class RelayServerTest : public testing::Test {
protected:
    // The socket folder, not yet made.
    std::string Folder() const { return temp_.Folder() + "sockets/"; }
    QString QFolder() const { return ToQString(Folder()); }
    void MakeFolder(mode_t mode)
    {
        // The mode given to mkdir is reduced by the umask, so chmod sets the wanted one: with a
        // umask of 022, mkdir alone would turn 0770 into 0750.
        ASSERT_EQ(mkdir(Folder().c_str(), 0700), 0);
        ASSERT_EQ(chmod(Folder().c_str(), mode), 0);
    }

    // A server listening in the socket folder for this user, with spies on its signals.
    void StartServer(std::chrono::milliseconds idleTimeout = CRelayServer::kIdleTimeout)
    {
        // The spies are attached before Listen, so no signal of a connection can be missed. A
        // fatal failure in here ends this method alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        server_ = std::make_unique<CRelayServer>(nullptr, idleTimeout);
        received_ = std::make_unique<QSignalSpy>(server_.get(), &CRelayServer::messageReceived);
        refused_ = std::make_unique<QSignalSpy>(server_.get(), &CRelayServer::messageRefused);
        ASSERT_TRUE(server_->Listen(QFolder(), getuid())) << server_->ErrorText().toStdString();
    }

    bool WaitForReceived(int count)
    {
        // The loop stops at count or more, and the second test then demands exactly count. Waiting
        // for 2 when 3 arrive together gives false instead of hiding the extra message.
        return QTest::qWaitFor([&] { return received_->count() >= count; }, kWaitMs) &&
               received_->count() == count;
    }
    bool WaitForRefused(int count)
    {
        return QTest::qWaitFor([&] { return refused_->count() >= count; }, kWaitMs) &&
               refused_->count() == count;
    }

    // Members are destroyed in reverse order, so the spies go first, then the server, and the
    // folder last. The server can thus still remove its socket from an existing folder.
    TempFolder temp_;
    std::unique_ptr<CRelayServer> server_;
    std::unique_ptr<QSignalSpy> received_;
    std::unique_ptr<QSignalSpy> refused_;
};

TEST_F(RelayServerTest, DeliversTheMessagesOfTheToolsAndTheGpsProgram)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    const RelayMessage sent[] = {
        {RelayKind::Import, 0, 1, ""},
        {RelayKind::Road, 0, 1, ""},
        {RelayKind::GpsInput, 0, 0, "512345.678,6123456.789,12.5,0.02,0.03,4,FIX,ok,"},
        {RelayKind::Field, 15, 1234, ""},
    };
    // Each message is sent by a call of its own, and the loop below expects them in the order of
    // sending. The GPS text ends in a comma, which must survive the trip.
    for (const RelayMessage& message : sent)
        ASSERT_TRUE(CRelayServer::SendRelayMessage(server_->SocketPath(), message));

    ASSERT_TRUE(WaitForReceived(4)) << received_->count();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReceivedAt(*received_, i), sent[i]);
    EXPECT_EQ(refused_->count(), 0);
}

TEST_F(RelayServerTest, ReadsSeveralLinesOfAConnectionAndALineSplitOverTwoWrites)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    // The write ends within a word: two whole lines are delivered while "QMIM" has to be kept. The
    // next write completes it to "QMIMPORT 0 1".
    ASSERT_TRUE(client.Write("QMROAD 0 1\nQMFIELD 25 0\nQMIM"));
    ASSERT_TRUE(WaitForReceived(2)) << received_->count();
    ASSERT_TRUE(client.Write("PORT 0 1\ngps_input 1,2,3\n"));
    ASSERT_TRUE(WaitForReceived(4)) << received_->count();

    EXPECT_EQ(ReceivedAt(*received_, 0), (RelayMessage{RelayKind::Road, 0, 1, ""}));
    EXPECT_EQ(ReceivedAt(*received_, 1), (RelayMessage{RelayKind::Field, 25, 0, ""}));
    EXPECT_EQ(ReceivedAt(*received_, 2), (RelayMessage{RelayKind::Import, 0, 1, ""}));
    EXPECT_EQ(ReceivedAt(*received_, 3), (RelayMessage{RelayKind::GpsInput, 0, 0, "1,2,3"}));
    EXPECT_EQ(refused_->count(), 0);
}

TEST_F(RelayServerTest, RefusesABadLineAndGoesOnWithTheNext)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    // Three bad lines and a good one in a single write: a field value of 4096, a keyword in lower
    // case and a control character. The good line must still arrive after them.
    ASSERT_TRUE(client.Write("QMFIELD 1 4096\nqmroad 0 1\ngps_input \x1b[2J\nQMROAD 0 1\n"));

    ASSERT_TRUE(WaitForRefused(3)) << refused_->count();
    ASSERT_TRUE(WaitForReceived(1)) << received_->count();
    EXPECT_EQ(ReceivedAt(*received_, 0), (RelayMessage{RelayKind::Road, 0, 1, ""}));
    EXPECT_EQ(RefusedAt(*refused_, 0), "refused line \"QMFIELD 1 4096\"");
    EXPECT_EQ(RefusedAt(*refused_, 1), "refused line \"qmroad 0 1\"");
    // The report shows the escape character as a question mark and keeps the printable rest, so
    // printing a refusal does not send control codes to a terminal.
    EXPECT_EQ(RefusedAt(*refused_, 2), "refused line \"gps_input ?[2J\"");
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(RelayServerTest, ALineOverTheLimitClosesTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    // 511 bytes and the line end fill the limit: the line is refused for its text, the connection stays.
    const QByteArray fullLine = "gps_input " + QByteArray(501, 'x') + "\n";
    // The keyword with its blank takes 10 bytes, the text 501 and the line end 1, together 512.
    ASSERT_EQ(fullLine.size(), 512);
    ASSERT_TRUE(client.Write(fullLine + "QMROAD 0 1\n"));
    ASSERT_TRUE(WaitForReceived(1));
    // No wait is needed here: the long line stood before the road line in the same write, so it
    // was refused before that message arrived.
    ASSERT_EQ(refused_->count(), 1);
    EXPECT_TRUE(RefusedAt(*refused_, 0).startsWith("refused line \"gps_input xxx"));

    // 512 bytes without a line end can no longer be a line.
    ASSERT_TRUE(client.Write("QMROAD 0 1" + QByteArray(502, ' ')));
    ASSERT_TRUE(WaitForRefused(2));
    EXPECT_TRUE(RefusedAt(*refused_, 1).startsWith("line longer than 512 bytes refused: \"QMROAD 0 1   "))
        << RefusedAt(*refused_, 1).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsConnected(); }, kWaitMs));
    EXPECT_EQ(received_->count(), 1);
}

TEST_F(RelayServerTest, RefusesALineCutOffByTheEndOfTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    // The first line is whole and must be delivered. The second would be valid but for its line
    // end, and the server cannot know whether "QMROAD 0 1" was to go on, as in "QMROAD 0 12".
    ASSERT_TRUE(client.Write("QMIMPORT 0 1\nQMROAD 0 1"));
    client.Disconnect();

    ASSERT_TRUE(WaitForRefused(1));
    EXPECT_EQ(RefusedAt(*refused_, 0), "line without an end refused: \"QMROAD 0 1\"");
    ASSERT_EQ(received_->count(), 1);
    EXPECT_EQ(ReceivedAt(*received_, 0), (RelayMessage{RelayKind::Import, 0, 1, ""}));
}

// Connects count clients one after the other, letting the server take each.
std::vector<std::unique_ptr<RawClient>> ConnectClients(const QString& path, int count)
{
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<RawClient>());
        EXPECT_TRUE(clients.back()->Connect(path)) << i;
        // Without this the clients would pile up in the listen queue, as Connect does not run the
        // event loop in which the server takes them.
        QCoreApplication::processEvents();
    }
    return clients;
}

int ConnectedCount(const std::vector<std::unique_ptr<RawClient>>& clients)
{
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(),
                      [](const std::unique_ptr<RawClient>& c) { return c->IsConnected(); }));
}

TEST_F(RelayServerTest, ServesThirtyTwoConnectionsAtOnceAndReportsTheRefusedOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    std::vector<std::unique_ptr<RawClient>> clients = ConnectClients(server_->SocketPath(), 100);
    // Clients beyond the limit may look connected at first, so the test waits until the closes
    // have come through. 100 clients less 32 served leaves 68 refused, yet one report is expected
    // for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ConnectedCount(clients) == 32; }, kWaitMs))
        << ConnectedCount(clients);
    EXPECT_EQ(server_->ConnectionCount(), 32);
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_EQ(clients[i]->IsConnected(), i < 32) << i;
    ASSERT_EQ(refused_->count(), 1);
    EXPECT_EQ(RefusedAt(*refused_, 0), "connection refused: 32 connections are served already");

    // The connections served go on serving.
    ASSERT_TRUE(clients[31]->Write("QMROAD 0 1\n"));
    ASSERT_TRUE(WaitForReceived(1));

    // When one ends, the next is served; one more beyond it is refused and reported anew.
    clients[0]->Disconnect();
    // The server must have noticed the end before new clients come, or the first of them could
    // still meet 32 connections. Of the two that follow, one brings the count from 31 back to 32
    // and the other is refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_->ConnectionCount() == 31; }, kWaitMs));
    std::vector<std::unique_ptr<RawClient>> later = ConnectClients(server_->SocketPath(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !later[1]->IsConnected(); }, kWaitMs));
    EXPECT_TRUE(later[0]->IsConnected());
    ASSERT_TRUE(later[0]->Write("QMIMPORT 0 1\n"));
    ASSERT_TRUE(WaitForReceived(2));
    EXPECT_EQ(ReceivedAt(*received_, 1), (RelayMessage{RelayKind::Import, 0, 1, ""}));
    EXPECT_EQ(refused_->count(), 2);
    EXPECT_EQ(server_->ConnectionCount(), 32);
}

TEST_F(RelayServerTest, AConnectionWithoutAWholeLineForTheIdleTimeIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(std::chrono::milliseconds(100)));
    // Three cases share one server: a client that sends nothing, one that sends a whole line and
    // then falls silent, and one that stops within a line. All three must be closed.
    std::vector<std::unique_ptr<RawClient>> clients = ConnectClients(server_->SocketPath(), 3);
    ASSERT_TRUE(clients[1]->Write("QMROAD 0 1\n"));
    ASSERT_TRUE(clients[2]->Write("QMROAD 0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ConnectedCount(clients) == 0; }, kWaitMs));
    ASSERT_TRUE(WaitForRefused(3));
    QStringList reasons;
    for (int i = 0; i < 3; ++i)
        reasons << RefusedAt(*refused_, i);
    // The three idle times end close together and their order is not fixed, so the reports are
    // compared sorted. The longer text sorts behind the two equal ones, since it begins with them.
    reasons.sort();
    EXPECT_EQ(reasons,
              (QStringList{"connection without a line for 100 ms closed",
                           "connection without a line for 100 ms closed",
                           "connection without a line for 100 ms closed, its unfinished line refused: "
                           "\"QMROAD 0\""}));
    EXPECT_EQ(received_->count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_->ConnectionCount() == 0; }, kWaitMs));
}

TEST_F(RelayServerTest, EveryWholeLineKeepsTheConnectionForAnotherIdleTime)
{
    // Five waits of 150 ms add up to 750 ms, more than the 600 ms allowed without a line, while a
    // single gap stays well below it. The connection survives only if a line starts the time
    // afresh.
    ASSERT_NO_FATAL_FAILURE(StartServer(std::chrono::milliseconds(600)));
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    // Five lines 150 ms apart outlast the idle time.
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(client.Write("QMROAD 0 1\n"));
        ASSERT_TRUE(WaitForReceived(i));
        QTest::qWait(150);
    }
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(refused_->count(), 0);
    // Once the lines stop, the idle time must run out after all, which shows that it was postponed
    // and not switched off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsConnected(); }, kWaitMs));
}

// The first message a server receives is handled as a message box does it, running the event loop
// for a while; what else happens meanwhile is told by during.
void HandleTheFirstMessageSlowly(CRelayServer& server, const std::function<void()>& during)
{
    // The flag is shared because the lambda outlives this function and cannot change a plain
    // captured copy without being mutable.
    auto handled = std::make_shared<bool>(false);
    QObject::connect(&server, &CRelayServer::messageReceived, &server, [handled, during] {
        if (*handled)
            return;
        *handled = true;
        // The flag is set before this point, as the wait below runs the event loop and may deliver
        // another message, which must not start a second slow handling. The spies were connected
        // earlier, so they have already recorded the message.
        during();
        QTest::qWait(300);
    });
}

TEST_F(RelayServerTest, TheIdleTimeDoesNotRunWhileAMessageIsHandled)
{
    // Handling takes 300 ms against an idle time of 50 ms. If the time ran on meanwhile, the
    // connection would be closed with the second line still to be delivered.
    ASSERT_NO_FATAL_FAILURE(StartServer(std::chrono::milliseconds(50)));
    HandleTheFirstMessageSlowly(*server_, [] {});
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    ASSERT_TRUE(client.Write("QMROAD 0 1\nQMIMPORT 0 1\n"));
    ASSERT_TRUE(WaitForReceived(2));
    EXPECT_EQ(ReceivedAt(*received_, 1), (RelayMessage{RelayKind::Import, 0, 1, ""}));
    EXPECT_EQ(refused_->count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsConnected(); }, kWaitMs));
}

TEST_F(RelayServerTest, AConnectionEndingWhileItsMessageIsHandledIsReadToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RawClient client;
    // The client leaves while its first line is being handled and the second may still be unread.
    // Both must be delivered, and the connection dropped afterwards without a refusal.
    HandleTheFirstMessageSlowly(*server_, [&] { client.Disconnect(); });
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    ASSERT_TRUE(client.Write("QMROAD 0 1\nQMIMPORT 0 1\n"));
    ASSERT_TRUE(WaitForReceived(2));
    EXPECT_EQ(ReceivedAt(*received_, 1), (RelayMessage{RelayKind::Import, 0, 1, ""}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_->ConnectionCount() == 0; }, kWaitMs));
    EXPECT_EQ(refused_->count(), 0);
}

TEST_F(RelayServerTest, RefusesAConnectionFromAnotherUser)
{
    CRelayServer server;
    QSignalSpy received(&server, &CRelayServer::messageReceived);
    QSignalSpy refused(&server, &CRelayServer::messageRefused);
    // Instead of connecting as a second user, the test tells the server to expect another id, so
    // that its own connection is the foreign one.
    const uid_t otherUser = getuid() + 1;
    ASSERT_TRUE(server.Listen(QFolder(), otherUser)) << server.ErrorText().toStdString();

    RawClient client;
    ASSERT_TRUE(client.Connect(server.SocketPath()));
    ASSERT_TRUE(client.Write("QMROAD 0 1\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.count() >= 1; }, kWaitMs));
    EXPECT_EQ(RefusedAt(refused, 0), QStringLiteral("connection from user id %1 refused").arg(getuid()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsConnected(); }, kWaitMs));
    EXPECT_EQ(received.count(), 0);
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(RelayServerTest, CreatesAMissingFolderForTheUserAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // The mask 07777 takes in the set-id and sticky bits too, so none of them may be set beside
    // 0700.
    EXPECT_EQ(ModeOf(Folder()) & 07777, 0700u);
    EXPECT_EQ(server_->SocketPath(), QFolder() + "relay");
    EXPECT_TRUE(S_ISSOCK(ModeOf(Folder() + "relay")));
    EXPECT_EQ(server_->ErrorText(), "");
}

TEST_F(RelayServerTest, TakesAFolderWithoutTheTrailingSlash)
{
    CRelayServer server;
    const QString folder = QFolder().chopped(1);
    ASSERT_TRUE(server.Listen(folder, getuid())) << server.ErrorText().toStdString();
    EXPECT_EQ(server.SocketPath(), QFolder() + "relay");
}

TEST_F(RelayServerTest, RefusesAFolderOthersMayEnter)
{
    // The modes differ in what group and others get. 0701 shows that the right to enter, without
    // reading or writing, is enough for a refusal.
    for (const mode_t mode : std::initializer_list<mode_t>{0755, 0750, 0701, 0770, 0707}) {
        ASSERT_NO_FATAL_FAILURE(MakeFolder(mode));
        CRelayServer server;
        EXPECT_FALSE(server.Listen(QFolder(), getuid())) << std::oct << mode;
        EXPECT_EQ(server.ErrorText(),
                  QStringLiteral("the socket folder %1 has mode 0%2; other users may enter it")
                      .arg(QFolder())
                      .arg(mode, 0, 8));
        EXPECT_EQ(server.SocketPath(), "");
        EXPECT_FALSE(std::filesystem::exists(Folder() + "relay"));
        // rmdir succeeds on an empty folder alone, so this also checks that the refused server
        // left nothing behind, and it clears the way for the next mode.
        ASSERT_EQ(rmdir(Folder().c_str()), 0);
    }
}

TEST_F(RelayServerTest, RefusesASymbolicLinkToAFolder)
{
    // The target has mode 0700 and belongs to this user, so the link itself is what is left to
    // refuse. QFolder() ends in a slash, with which lstat would follow the link, so it has to be
    // found by the path without it.
    const std::string real = temp_.Folder() + "real";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    ASSERT_EQ(symlink(real.c_str(), (temp_.Folder() + "sockets").c_str()), 0);

    CRelayServer server;
    EXPECT_FALSE(server.Listen(QFolder(), getuid()));
    EXPECT_EQ(server.ErrorText(), QStringLiteral("the socket folder %1 is a symbolic link").arg(QFolder()));
    EXPECT_FALSE(std::filesystem::exists(real + "/relay"));
}

TEST_F(RelayServerTest, RefusesAFileInPlaceOfTheFolder)
{
    std::ofstream(temp_ / "sockets") << "not a folder";
    CRelayServer server;
    EXPECT_FALSE(server.Listen(QFolder(), getuid()));
    EXPECT_EQ(server.ErrorText(), QStringLiteral("the socket folder %1 is not a folder").arg(QFolder()));
}

TEST_F(RelayServerTest, RefusesASecondListen)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // The failed call sets an error text but must leave the running server as it was, still with
    // its socket path.
    EXPECT_FALSE(server_->Listen(QFolder(), getuid()));
    EXPECT_EQ(server_->ErrorText(), "the relay server already listens on " + QFolder() + "relay");
    EXPECT_EQ(server_->SocketPath(), QFolder() + "relay");
}

TEST_F(RelayServerTest, ASecondServerTakesASocketOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    auto second = std::make_unique<CRelayServer>();
    QSignalSpy secondReceived(second.get(), &CRelayServer::messageReceived);
    ASSERT_TRUE(second->Listen(QFolder(), getuid())) << second->ErrorText().toStdString();
    // The plain name is taken by a live server, so the second one adds its process id. The
    // messages below differ in kind and number, so one reaching the wrong server would show.
    const QString ownPath = QFolder() + "relay-" + QString::number(getpid());
    EXPECT_EQ(second->SocketPath(), ownPath);
    EXPECT_EQ(server_->SocketPath(), QFolder() + "relay");

    ASSERT_TRUE(CRelayServer::SendRelayMessage(server_->SocketPath(), {RelayKind::Road, 0, 1, ""}));
    ASSERT_TRUE(CRelayServer::SendRelayMessage(second->SocketPath(), {RelayKind::Import, 0, 2, ""}));
    ASSERT_TRUE(WaitForReceived(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondReceived.count() == 1; }, kWaitMs));
    EXPECT_EQ(ReceivedAt(*received_, 0), (RelayMessage{RelayKind::Road, 0, 1, ""}));
    EXPECT_EQ(ReceivedAt(secondReceived, 0), (RelayMessage{RelayKind::Import, 0, 2, ""}));
    // The probe of the first server's socket is no message and no refusal.
    EXPECT_EQ(refused_->count(), 0);

    // The second server must remove its own socket and leave the first one's alone.
    second.reset();
    EXPECT_FALSE(std::filesystem::exists(ownPath.toStdString()));
    EXPECT_TRUE(S_ISSOCK(ModeOf(Folder() + "relay")));
}

TEST_F(RelayServerTest, ReplacesAStaleSocket)
{
    ASSERT_NO_FATAL_FAILURE(MakeFolder(0700));
    ASSERT_NO_FATAL_FAILURE(MakeStaleSocket(Folder() + "relay"));
    // Sending must fail here, which shows that the file exists but nobody answers. Otherwise the
    // server below would have to choose a name of its own instead of replacing it.
    ASSERT_FALSE(CRelayServer::SendRelayMessage(QFolder() + "relay", {RelayKind::Road, 0, 1, ""}));

    ASSERT_NO_FATAL_FAILURE(StartServer());
    EXPECT_EQ(server_->SocketPath(), QFolder() + "relay");
    ASSERT_TRUE(CRelayServer::SendRelayMessage(server_->SocketPath(), {RelayKind::Road, 0, 1, ""}));
    ASSERT_TRUE(WaitForReceived(1));
}

TEST_F(RelayServerTest, RemovesItsSocketWhenItGoes)
{
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // A connection still open, within a line, when the server goes is closed with it and not reported.
    RawClient client;
    ASSERT_TRUE(client.Connect(server_->SocketPath()));
    ASSERT_TRUE(client.Write("QMROAD 0 1\nQMROAD 0"));
    ASSERT_TRUE(WaitForReceived(1));

    // The spies outlive the server and keep what they recorded, so the counts can still be read
    // below. The unfinished "QMROAD 0" must not add a refusal.
    server_.reset();
    EXPECT_FALSE(std::filesystem::exists(Folder() + "relay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.IsConnected(); }, kWaitMs));
    EXPECT_EQ(received_->count(), 1);
    EXPECT_EQ(refused_->count(), 0);
}

TEST_F(RelayServerTest, SendFailsWithoutAServerOrALineForm)
{
    EXPECT_FALSE(CRelayServer::SendRelayMessage(QFolder() + "relay", {RelayKind::Road, 0, 1, ""}));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // Neither message can be written as one line: 4096 is no valid field value, and the line break
    // in the GPS text would make the receiver read a second line, "QMROAD 0 1".
    EXPECT_FALSE(CRelayServer::SendRelayMessage(server_->SocketPath(), {RelayKind::Field, 1, 4096, ""}));
    EXPECT_FALSE(
        CRelayServer::SendRelayMessage(server_->SocketPath(), {RelayKind::GpsInput, 0, 0, "1\nQMROAD 0 1"}));
    // There is no event to wait for when nothing should arrive, so the loop runs for a short while
    // to let a wrongly sent line show up.
    QTest::qWait(100);
    EXPECT_EQ(received_->count(), 0);
    EXPECT_EQ(refused_->count(), 0);
}

TEST(RelaySocketFolder, IsInTheUsersRuntimeFolder)
{
    TempFolder runtime;
    ScopedEnvironment variable("XDG_RUNTIME_DIR", runtime.Path().string());
    EXPECT_EQ(CRelayServer::DefaultSocketFolder(), ToQString(runtime.Folder() + "quillmark/"));
    // Set a second time, now with a trailing slash. The result must be the same, without a doubled
    // slash.
    ScopedEnvironment withSlash("XDG_RUNTIME_DIR", runtime.Folder());
    EXPECT_EQ(CRelayServer::DefaultSocketFolder(), ToQString(runtime.Folder() + "quillmark/"));
}

TEST(RelaySocketFolder, FallsBackToAFolderOfTheUserInTmp)
{
    TempFolder temp;
    std::ofstream(temp / "file") << "x";
    const QString fallback = QStringLiteral("/tmp/quillmark-%1/").arg(getuid());
    // Values that cannot serve as a runtime folder: the variable unset or empty, a path that does
    // not exist, a file, and a relative path.
    const std::optional<std::string> unfit[] = {std::nullopt, "", (temp / "missing").string(),
                                                (temp / "file").string(), "relative/folder"};
    for (const std::optional<std::string>& value : unfit) {
        ScopedEnvironment variable("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(CRelayServer::DefaultSocketFolder(), fallback) << value.value_or("(unset)");
    }
}

}  // namespace

}  // namespace qm::test
