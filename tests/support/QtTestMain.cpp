/*
 * Runs the linked GoogleTest tests under one QApplication, which must exist before any widget is
 * made.
 */
#include "platform/ui/IconTheme.h"
#include "testing/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qm::test::PrepareTestEnvironment();
    QApplication application(argc, argv);
    qm::UseIconTheme();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
