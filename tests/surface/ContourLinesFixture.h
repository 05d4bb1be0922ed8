#pragma once

#include "surface/ContourSet.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace qm::test {

// A contour line record with its labels and vertices, written field by field.
inline void ContourLineRecord(FixtureBytes& bytes, int closed, double level, bool major,
                              const std::vector<double>& labels,
                              const std::vector<std::pair<double, double>>& vertices)
{
    bytes.U16(static_cast<std::uint16_t>(closed)).F64(level).U16(major ? 1 : 0);
    bytes.U16(static_cast<std::uint16_t>(labels.size()));
    for (double label : labels)
        bytes.F64(label).F64(1e15);
    bytes.U16(static_cast<std::uint16_t>(vertices.size()));
    for (const auto& [e, n] : vertices)
        bytes.F64(e).F64(n);
}

// The start of a contour file: major interval 5, interval 1, levels -5 to 20.
inline FixtureBytes ContourFileStart()
{
    FixtureBytes bytes;
    bytes.U16(1).F64(5.0).F64(1.0).F64(-5.0).F64(20.0).Zeros(222);
    return bytes;
}

// A contour set of surface 1 of job "job" in a folder of its own, with no surface list: what the
// drawing and the labels need of it.
class ContourLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        contours_.m_surfaceNumber = 1;
        contours_.SetJobPath("", folder_.Folder(), "job", nullptr);
    }
    void WriteContourFile(const FixtureBytes& bytes) { WriteBytes(folder_ / "job.C01", bytes.Bytes()); }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CContourSet contours_;
};

}  // namespace qm::test
