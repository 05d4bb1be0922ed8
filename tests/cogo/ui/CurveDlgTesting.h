#pragma once

#include "testing/PointCalculationDlgTesting.h"

#include <QCoreApplication>

#include <algorithm>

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

    // How many figures of the opcode the view shows after all its requests: each request draws
    // its record, or removes it when it is shown.
    int FiguresLeft(int opcode) const
    {
        std::vector<std::vector<double>> shown;
        for (const auto& request : view_.requests) {
            if (request.opcode != opcode)
                continue;
            const std::vector<double> key = FigureKey(request.figure);
            const auto found = std::find(shown.begin(), shown.end(), key);
            if (found != shown.end())
                shown.erase(found);
            else
                shown.push_back(key);
        }
        return static_cast<int>(shown.size());
    }

    static std::vector<double> FigureKey(const CalcMsgPayload& figure)
    {
        if (const auto* ray = std::get_if<CalcRay>(&figure))
            return {double(ray->pointNumber), ray->easting, ray->northing, ray->bearingDms};
        if (const auto* circle = std::get_if<CalcCircle>(&figure))
            return {circle->centreEasting, circle->centreNorthing, circle->radius};
        if (const auto* line = std::get_if<CalcLine>(&figure))
            return {line->easting1, line->northing1, line->easting2, line->northing2};
        if (const auto* arc = std::get_if<CalcArc>(&figure))
            return {arc->startEasting, arc->startNorthing, arc->centreEasting,    arc->centreNorthing,
                    arc->endEasting,   arc->endNorthing,   double(arc->direction)};
        ADD_FAILURE() << "not a figure";
        return {};
    }

    // Leaves the field with Tab and lets the dialog work out what follows from it.
    void Leave(const char* name)
    {
        ASSERT_EQ(FocusName(), name);
        Press(dialog_, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Clicks into the field, lets the field left work out what follows from it, and types.
    void TypeAndLeave(const char* name, const char* text)
    {
        Field(name)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        Type(Field(name), QString::fromUtf8(text));
        Leave(name);
    }
};

}  // namespace qm::test
