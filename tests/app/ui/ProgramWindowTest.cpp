#include "app/ui/ProgramWindow.h"

#include "support/Screenshots.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ProgramWindow, StartsUnderTheOffscreenPlatformAndClosesCleanly)
{
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));

    auto window = qm::CreateProgramWindow();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark"));
    EXPECT_FALSE(qm::test::SaveScreenshot(*window, "program-window-at-start").empty());

    // The event loop ends once the last window closes, as it does when the user closes the program.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
