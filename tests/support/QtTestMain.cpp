#include "TestEnvironment.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qm::test::PrepareTestEnvironment();
    QApplication application(argc, argv);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
