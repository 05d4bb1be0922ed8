#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // GUI tests run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
