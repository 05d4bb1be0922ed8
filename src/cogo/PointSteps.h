#pragma once

#include "common/WorldPoint.h"

#include <string>
#include <vector>

namespace qm {

// One step of a calculation that writes audit-trail lines and stores new points in turn, for the
// dialog to carry out in order (it numbers each stored point and records it in the trail).
struct PointStep {
    enum class Kind {
        AuditLine,       // text goes to the audit trail
        NewPoint,        // point is stored under the next number
        NoIntersection,  // the user is told, and text goes to the audit trail
    };
    Kind kind = Kind::AuditLine;
    std::string text;
    WorldPoint point{};

    static PointStep Line(std::string line) { return {Kind::AuditLine, std::move(line), {}}; }
    static PointStep Store(const WorldPoint& position) { return {Kind::NewPoint, {}, position}; }
};

using PointSteps = std::vector<PointStep>;

// The audit line that records a stored point.
std::string NewPointAuditLine(int number, const WorldPoint& point);

}  // namespace qm
