#include "draw/DrawingAbortCheck.h"

#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qm {
namespace {

// A user interface whose pending input holds an Escape over the view: handing it over sets the
// drawing's abort flag, as the view's key handler does.
class EscapeWaitingUi final : public ScriptedUiServices {
public:
    explicit EscapeWaitingUi(int& abortFlag) : abortFlag_(abortFlag) {}
    void ProcessPendingEvents() override
    {
        ++handOvers;
        abortFlag_ = 1;
    }
    int handOvers = 0;

private:
    int& abortFlag_;
};

class DrawingAbortCheckTest : public ::testing::Test {
protected:
    void SetUp() override { UiServices::Install(&ui_); }
    void TearDown() override { UiServices::Install(nullptr); }

    // Polls as a drawing loop does until told to stop or two seconds have passed; the polls made.
    static long PollUntilStopped(DrawingAbortCheck& abort)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        long polls = 0;
        while (std::chrono::steady_clock::now() < end) {
            ++polls;
            if (abort.Poll())
                return polls;
        }
        return -1;
    }

    int abortFlag_ = 0;
    EscapeWaitingUi ui_{abortFlag_};
};

TEST_F(DrawingAbortCheckTest, ASetFlagStopsTheLoopOnceAndIsCleared)
{
    DrawingAbortCheck abort(abortFlag_, false);
    EXPECT_FALSE(abort.Poll());
    abortFlag_ = 1;
    EXPECT_TRUE(abort.Poll());
    EXPECT_EQ(abortFlag_, 0);
    EXPECT_FALSE(abort.Poll());
}

TEST_F(DrawingAbortCheckTest, ALongDrawingHandsPendingInputOverAndStopsAtTheEscapeInIt)
{
    DrawingAbortCheck abort(abortFlag_, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(PollUntilStopped(abort), 256);
    EXPECT_EQ(ui_.handOvers, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150))
        << "a short drawing hands nothing over";
    EXPECT_EQ(abortFlag_, 0);
}

TEST_F(DrawingAbortCheckTest, ADrawingInsideAPaintEventNeverHandsInputOver)
{
    DrawingAbortCheck abort(abortFlag_, false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end)
        ASSERT_FALSE(abort.Poll());
    EXPECT_EQ(ui_.handOvers, 0);
}

}  // namespace
}  // namespace qm
