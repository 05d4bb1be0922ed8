#pragma once

#include <vector>

namespace qm {

// What the job document asks of the road design subsystem. The subsystem's part data implement
// these: the road parameters part (JobPart::RoadParameters) the switches, the road objects part
// (JobPart::RoadObjects) the design lines, the superelevation usage and the cross sections. A job
// whose parts do not implement them has no roads: the document's road operations then do nothing
// of theirs.

// Reference lines, cross-section reference lines and design lines: ten of each, indexes 0 to 9.
inline constexpr int kRoadLineCount = 10;

// The road parameters' switches that the document reads.
class RoadParameterSwitches {
public:
    virtual ~RoadParameterSwitches() = default;
    virtual bool IsRefLineOn(int line) const = 0;
    // The road number of reference line line.
    virtual int GetRefLineRoad(int line) const = 0;
    virtual bool IsCsRefLineOn(int line) const = 0;
    virtual int GetCsRefLineRoad(int line) const = 0;
    // The profile plot's switch for extra chainages: chainages that an extra-chainage table lists
    // are never filtered out.
    virtual bool IsProfileExtraChainagesOn() const = 0;
    // The section plot's Adjust Chainages switch: the correction tables apply.
    virtual bool IsSectionAdjustChainagesOn() const = 0;
};

// How the profile plot annotates chainages, which the point listing prints the same way. The road
// parameters part implements it with the switches; a job without it prints plain chainages.
class RoadProfileStations {
public:
    virtual ~RoadProfileStations() = default;
    // Whether chainages are annotated as stations.
    virtual bool GetProfileUseStations() const = 0;
    // The station interval in metres.
    virtual double GetProfileStationInterval() const = 0;
};

// The job's ten design lines.
class RoadDesignLines {
public:
    virtual ~RoadDesignLines() = default;
    // Builds the lines again from the job's points and road parameters (0 on a road refresh).
    virtual void Refresh(int mode) = 0;
    // Writes the vertical design of line 0 to 9 to its file; reports its own failures.
    virtual void SaveVerticalDesign(int line) = 0;
    // Reads the vertical design of a line again, or of every line for -1.
    virtual void LoadVerticalDesigns(int line) = 0;
    // The chainage of the point of design line 0 to 9 nearest the position; false when the line
    // has none.
    virtual bool NearestChainage(int line, double easting, double northing, double& chainage) const = 0;
};

// The job's use of the superelevation tables.
class RoadSuperelevationUsage {
public:
    virtual ~RoadSuperelevationUsage() = default;
    // Reads the job's superelevation usage again.
    virtual void Load() = 0;
};

// The job's road cross sections, in chainage order, one of them current.
class RoadSectionSet {
public:
    virtual ~RoadSectionSet() = default;
    virtual void BuildSectionIndex() = 0;
    virtual int GetSectionCount() const = 0;
    virtual int GetCurrentSection() const = 0;
    // The index of the section nearest the chainage, which becomes the current section.
    virtual int FindNearestSection(double chainage) = 0;
    virtual double GetSectionChainage(int section) const = 0;
    // The numbers of the points of a section.
    virtual std::vector<int> GetSectionPointNumbers(int section) const = 0;
    // Stores a point where the lines of the overlay and base roads cross in the section.
    virtual void SectionIntersectPoints(int section) = 0;
};

// The road objects of a job.
class RoadObjects {
public:
    virtual ~RoadObjects() = default;
    virtual RoadDesignLines& DesignLines() = 0;
    virtual RoadSuperelevationUsage& SuperelevationUsage() = 0;
    virtual RoadSectionSet& Sections() = 0;
};

}  // namespace qm
