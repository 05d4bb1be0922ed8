/*
 * Runs the linked GoogleTest tests without creating a Qt application.
 */
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qm::test::PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
