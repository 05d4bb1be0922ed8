#pragma once

#include "document/JobView.h"
#include "document/ViewDisplaySettings.h"

#include <array>
#include <string>
#include <vector>

namespace qm::test {

// A view of one kind that records the tracking cursors the document has it draw, the updates
// (logged too when given a log) and whole redraws it gets and, for a section view, where the document moved
// it. A section view starts at section 7 with its zoom set, so that a move shows.
class FakeTrackingView final : public JobView {
public:
    explicit FakeTrackingView(ViewKind kind, bool visible = true) : kind_(kind), visible_(visible)
    {
        place.currentSection = 7;
        place.zoomExtents = {1.0, 2.0, 3.0, 4.0};
    }

    void OnDocumentUpdate(int hint) override
    {
        hints.push_back(hint);
        if (log != nullptr)
            log->push_back("update " + std::to_string(hint));
    }
    void OnStringFoldersReleasing() override {}
    ViewDisplaySettings& DisplaySettings() override { return settings_; }
    bool IsViewVisible() const override { return visible_; }
    const char* ViewClassName() const override { return ViewClassOfKind(kind_); }
    std::optional<ViewKind> GetViewKind() const override { return kind_; }
    int OnCalcMsg(int, int) override { return 0; }
    int OnGpsInput(const std::string&) override { return 0; }

    void DrawTrackingCross(double easting, double northing) override
    {
        ++crossCount;
        lastCross = {easting, northing};
    }
    void TrackChainage(double chainage) override
    {
        ++chainageCursorCount;
        lastChainage = chainage;
    }
    void TrackPoint(double chainage, double easting, double northing) override
    {
        ++pointCursorCount;
        lastPoint = {chainage, easting, northing};
    }
    SectionViewPlace* GetSectionPlace() override { return kind_ == ViewKind::Section ? &place : nullptr; }
    void InvalidateView() override { ++invalidations; }

    // Whether the document had the view draw or redraw anything.
    bool Untouched() const
    {
        return crossCount == 0 && chainageCursorCount == 0 && pointCursorCount == 0 && invalidations == 0 &&
               hints.empty();
    }

    int crossCount = 0;
    std::array<double, 2> lastCross{};
    int chainageCursorCount = 0;
    double lastChainage = 0.0;
    int pointCursorCount = 0;
    std::array<double, 3> lastPoint{};
    SectionViewPlace place;
    int invalidations = 0;
    std::vector<int> hints;
    // Where the updates are logged as well, when given.
    std::vector<std::string>* log = nullptr;

private:
    ViewKind kind_;
    bool visible_;
    ViewDisplaySettings settings_;
};

}  // namespace qm::test
