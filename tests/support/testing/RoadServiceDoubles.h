/*
 * Stands in for the road parts of a job, so that a test can set switches and geometry and then
 * check which calls were made and in what order. ScopedRoadParts registers readers that hand its
 * two doubles to a job, while its references keep reaching the same objects for setting up and
 * checking. Queries answer from the public fields, and the chainage query is computed from the
 * polylines. Both doubles write to a log the test supplies; giving them the same vector yields one
 * sequence across parameters and objects.
 */
#pragma once

#include "common/WorldPoint.h"
#include "document/JobParts.h"
#include "document/RoadServices.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// The chainage along a polyline of the point of it nearest a position (a bare nearest-segment
// search: every segment, the nearest kept); false for a polyline of fewer than two vertices.
inline bool NearestChainageOnPolyline(const std::vector<WorldPoint>& vertices, double easting,
                                      double northing, double& chainage)
{
    // The output chainage is left untouched in this case.
    if (vertices.size() < 2)
        return false;
    double best = INFINITY;
    double along = 0.0;
    for (std::size_t v = 1; v < vertices.size(); ++v) {
        const WorldPoint& a = vertices[v - 1];
        const WorldPoint& b = vertices[v];
        const double de = b.easting - a.easting;
        const double dn = b.northing - a.northing;
        const double lengthSquared = de * de + dn * dn;
        // Repeated vertices give a segment of length zero; taking its start point avoids a
        // division by zero.
        double t = lengthSquared > 0.0
                       ? ((easting - a.easting) * de + (northing - a.northing) * dn) / lengthSquared
                       : 0.0;
        // Clamping keeps the foot of the perpendicular on the segment. For vertices (0,0), (10,0),
        // (10,10) and position (12,4), the first segment gives t = 1.2, cut to 1, with squared
        // distance 20 and chainage 10. The second gives t = 0.4 and squared distance 4, so the
        // result is 10 + 0.4 * 10 = 14.
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double offE = a.easting + t * de - easting;
        const double offN = a.northing + t * dn - northing;
        const double distanceSquared = offE * offE + offN * offN;
        const double length = std::sqrt(lengthSquared);
        // The strict comparison keeps the earlier segment on a tie, as when the nearest point is a
        // vertex shared by two segments.
        if (distanceSquared < best) {
            best = distanceSquared;
            chainage = along + t * length;
        }
        along += length;
    }
    return true;
}

// Road parameters whose switches a test sets; it logs each reading of the reference lines (the
// first line asked for) when given a log.
class FakeRoadParameters final : public JobPartData, public RoadParameterSwitches {
public:
    struct Line {
        bool on = false;
        int road = 0;
    };

    bool IsRefLineOn(int line) const override
    {
        // A caller that loops over the lines from 0 leaves one entry per pass, not one per line.
        if (line == 0 && log != nullptr)
            log->push_back("reference lines read");
        return referenceLines[static_cast<std::size_t>(line)].on;
    }
    int GetRefLineRoad(int line) const override
    {
        return referenceLines[static_cast<std::size_t>(line)].road;
    }
    bool IsCsRefLineOn(int line) const override
    {
        return csReferenceLines[static_cast<std::size_t>(line)].on;
    }
    int GetCsRefLineRoad(int line) const override
    {
        return csReferenceLines[static_cast<std::size_t>(line)].road;
    }
    bool IsProfileExtraChainagesOn() const override { return profileExtraChainages; }
    bool IsSectionAdjustChainagesOn() const override { return sectionAdjustChainages; }

    std::array<Line, kRoadLineCount> referenceLines{};
    std::array<Line, kRoadLineCount> csReferenceLines{};
    bool profileExtraChainages = false;
    bool sectionAdjustChainages = false;
    // Not owned: the vector must outlive the calls made on this object. Null turns logging off.
    std::vector<std::string>* log = nullptr;
};

// Road objects that log what the document asks of them: design lines given as polylines (their
// chainages run from the first vertex), sections at chainages with their points' numbers.
class RecordingRoadObjects final : public JobPartData,
                                   public RoadObjects,
                                   public RoadDesignLines,
                                   public RoadSuperelevationUsage,
                                   public RoadSectionSet {
public:
    struct Section {
        double chainage = 0.0;
        std::vector<int> points;
    };

    // One object serves all the road interfaces, so their calls land in the same log in the order
    // they were made.
    RoadDesignLines& DesignLines() override { return *this; }
    RoadSuperelevationUsage& SuperelevationUsage() override { return *this; }
    RoadSectionSet& Sections() override { return *this; }

    void Refresh(int mode) override { Log("refresh " + std::to_string(mode)); }
    void SaveVerticalDesign(int line) override { Log("save vertical design " + std::to_string(line)); }
    void LoadVerticalDesigns(int line) override { Log("load vertical designs " + std::to_string(line)); }
    // The line indexes the array unchecked and must lie in 0 to kRoadLineCount - 1. This query
    // leaves no log entry.
    bool NearestChainage(int line, double easting, double northing, double& chainage) const override
    {
        return NearestChainageOnPolyline(lines[static_cast<std::size_t>(line)], easting, northing, chainage);
    }

    void Load() override { Log("load superelevation usage"); }

    void BuildSectionIndex() override
    {
        Log("build section index");
        // The hook runs after the entry is logged and before the caller goes on, so a test can
        // change the sections or other state at exactly this point.
        if (afterBuildSectionIndex)
            afterBuildSectionIndex();
    }
    int GetSectionCount() const override { return static_cast<int>(sections.size()); }
    int GetCurrentSection() const override { return currentSection; }
    // Also makes the section found the current one. A tie keeps the lower index: with chainages 0,
    // 20 and 40, asking for 30 gives section 1. With no sections the result is still 0, which the
    // section getters must not be given.
    int FindNearestSection(double chainage) override
    {
        std::size_t nearest = 0;
        for (std::size_t s = 1; s < sections.size(); ++s)
            if (std::abs(sections[s].chainage - chainage) < std::abs(sections[nearest].chainage - chainage))
                nearest = s;
        currentSection = static_cast<int>(nearest);
        return currentSection;
    }
    double GetSectionChainage(int section) const override
    {
        return sections[static_cast<std::size_t>(section)].chainage;
    }
    std::vector<int> GetSectionPointNumbers(int section) const override
    {
        return sections[static_cast<std::size_t>(section)].points;
    }
    void SectionIntersectPoints(int section) override { Log("intersect points " + std::to_string(section)); }

    std::array<std::vector<WorldPoint>, kRoadLineCount> lines;
    std::vector<Section> sections;
    int currentSection = 0;
    std::function<void()> afterBuildSectionIndex;
    std::vector<std::string>* log = nullptr;

private:
    void Log(const std::string& entry)
    {
        if (log != nullptr)
            log->push_back(entry);
    }
};

// Registers the readers of the road parameters and road objects for the scope: the next job
// opened gets these two doubles (the document owns them then; the pointers stay for the test).
class ScopedRoadParts {
public:
    ScopedRoadParts()
    {
        // The reader moves the pointer out, so only its first call yields the double and a later
        // one yields null. It captures this object, which therefore must not be copied or moved.
        JobPartReaders::Register(JobPart::RoadParameters,
                                 [this](CQm1Doc&) { return std::move(ownedParameters_); });
        JobPartReaders::Register(JobPart::RoadObjects, [this](CQm1Doc&) { return std::move(ownedObjects_); });
    }
    // The readers refer to this object, so they have to be gone before its members are destroyed.
    ~ScopedRoadParts()
    {
        JobPartReaders::Unregister(JobPart::RoadParameters);
        JobPartReaders::Unregister(JobPart::RoadObjects);
    }
    ScopedRoadParts(const ScopedRoadParts&) = delete;
    ScopedRoadParts& operator=(const ScopedRoadParts&) = delete;

private:
    std::unique_ptr<FakeRoadParameters> ownedParameters_ = std::make_unique<FakeRoadParameters>();
    std::unique_ptr<RecordingRoadObjects> ownedObjects_ = std::make_unique<RecordingRoadObjects>();

public:
    // Declared after the owning pointers because members are initialised in declaration order. The
    // references bind to the objects themselves, so they survive the hand-over but dangle once the
    // new owner destroys them.
    FakeRoadParameters& parameters = *ownedParameters_;
    RecordingRoadObjects& objects = *ownedObjects_;
};

}  // namespace qm::test
