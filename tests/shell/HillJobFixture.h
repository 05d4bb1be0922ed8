/*
 * Writes a point file and a matching triangle model straight to disk before each test, so that
 * tests can open a job with a known surface without forming one.
 */
#pragma once

#include "AppTesting.h"

#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "testing/FixtureBytes.h"
#include "testing/PointStoreTesting.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace qm::test {

// Odd, so that a point falls on the centre: row and column 7, the 7.0 used for the distances
// below.
constexpr int kHillSide = 15;

// A round hill on a 10 m grid of kHillSide x kHillSide points, 30 m high at its centre, and its triangle
// model of surface 1 (two triangles a cell).
class HillJobTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        std::vector<CPointRecord> records;
        for (int row = 0; row < kHillSide; ++row)
            for (int column = 0; column < kHillSide; ++column) {
                const double dx = column - 7.0, dy = row - 7.0;
                // 30 at the centre, falling towards 20: a corner, 7 columns and 7 rows off, gets
                // 20 + 10 * exp(-98 / 18), about 20.04.
                const double height = 20.0 + 10.0 * std::exp(-(dx * dx + dy * dy) / 18.0);
                records.push_back(MakeRecord(row * kHillSide + column + 1, 5000.0 + 10.0 * column,
                                             8000.0 + 10.0 * row, static_cast<float>(height)));
            }
        pointFile_ = WriteJob(jobs_.Path(), "hill", records);
        FixtureBytes model;
        const int triangles = 2 * (kHillSide - 1) * (kHillSide - 1);
        model.U16(1).I32(triangles).I16(0).Zeros(248);
        const auto triangle = [&](int a, int b, int c) {
            // Each corner goes in twice, as point number and as zero-based index; number minus one
            // works because the points are written in number order.
            model.I32(a).I32(b).I32(c).I32(a - 1).I32(b - 1).I32(c - 1).Zeros(12);
        };
        for (int row = 0; row + 1 < kHillSide; ++row)
            for (int column = 0; column + 1 < kHillSide; ++column) {
                // In the first cell p is 1, giving the triangles (1, 2, 17) and (1, 17, 16).
                const int p = row * kHillSide + column + 1;
                triangle(p, p + 1, p + kHillSide + 1);
                triangle(p, p + kHillSide + 1, p + kHillSide);
            }
        WriteBytes(jobs_ / "hill.M01", model.Bytes());
    }

    CQm1View& Open()
    {
        CQm1View& view = OpenShownView(pointFile_);
        view.repaint();
        return view;
    }

    std::string pointFile_;
};

}  // namespace qm::test
