#include "jobdb/PointBatch.h"

#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using PointBatchTest = test::PointStoreTest;

// A batch opened inside a running one leaves it running: the number order waits for the outer
// batch's end and is then sorted once.
TEST_F(PointBatchTest, ABatchInsideARunningOneLeavesItToTheOuterEnd)
{
    {
        const PointBatch outer(store_);
        {
            const PointBatch inner(store_);
            Append(30, 3.0, 3.0);
        }
        EXPECT_TRUE(store_.m_batchMode);
        Append(10, 1.0, 1.0);
        Append(20, 2.0, 2.0);
        EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{30, 10, 20}));
        EXPECT_NE(store_.FindByNumber(10), kNotFound);
    }
    EXPECT_FALSE(store_.m_batchMode);
    EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{10, 20, 30}));
}

// Ended early, a batch sorts the orders then and leaves a batch begun after it alone.
TEST_F(PointBatchTest, AnEarlyEndSortsTheOrdersAndIsTheOnlyEnd)
{
    {
        PointBatch batch(store_);
        Append(20, 2.0, 2.0);
        Append(10, 1.0, 1.0);
        batch.End();
        EXPECT_FALSE(store_.m_batchMode);
        EXPECT_EQ(NumbersInNumberOrder(), (std::vector<int>{10, 20}));
        store_.BeginBatch();
    }
    EXPECT_TRUE(store_.m_batchMode);
    store_.EndBatch();
}

}  // namespace
}  // namespace qm
