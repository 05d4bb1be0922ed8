#pragma once

#include "PointCalculationDlgTesting.h"

#include <QCoreApplication>

namespace qm::test {

// The job of the circle and curve dialogs' tests: besides the points of the point calculations,
// a circle of radius 10 about point 1 (0, 0) and an IP.
//   21 (0, 10)   22 (10, 0)   23 (0, -10)   24 IP (1000, 1000)   25 (0, 20)
class CurveDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        const struct {
            int number;
            double easting;
            double northing;
        } points[] = {{21, 0, 10}, {22, 10, 0}, {23, 0, -10}, {24, 1000, 1000}, {25, 0, 20}};
        for (const auto& point : points) {
            PointValues values;
            values.easting = point.easting;
            values.northing = point.northing;
            int number = point.number;
            ASSERT_NE(doc_.m_pointStore.AddPoint(values, number, true, false), kNotFound);
        }
        ui_.ClearRecords();
    }

    static std::vector<int> CurveJobNumbers() { return {1, 2, 3, 4, 5, 6, 10, 21, 22, 23, 24, 25, 100}; }

    void ExpectPointNear(int number, double easting, double northing, double tolerance)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        ASSERT_NE(record, kNotFound) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetEasting(record), easting, tolerance) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetNorthing(record), northing, tolerance) << "point " << number;
    }

    // The figures of the opcode the view was asked to draw and not asked to remove again, as the
    // number of requests left over (each request toggles its figure).
    int FiguresLeft(int opcode) const
    {
        int count = 0;
        for (const auto& request : view_.requests)
            if (request.opcode == opcode)
                ++count;
        return count % 2;
    }

    // Leaves the field with Tab and lets the dialog work out what follows from it.
    void Leave(const char* name)
    {
        ASSERT_EQ(FocusName(), name);
        Press(dialog_, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void TypeAndLeave(const char* name, const char* text)
    {
        Type(Field(name), QString::fromUtf8(text));
        Leave(name);
    }
};

}  // namespace qm::test
