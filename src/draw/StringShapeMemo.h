#pragma once

#include "common/WorldPoint.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class CStringFolder;

// What the painters and labels of a string work out from its shape alone (the positions of its
// vertices' points, which of them are missing, the arc directions and the stored chainage of its
// first point), remembered by that shape: a repaint of strings that have not moved takes their
// label points, areas, rotation senses and segment label texts without working them out again.
// Each thread keeps its own memo (the screen and a printing thread never share one); a job's worth
// of strings is kept, beyond which the memo starts again.
class StringShapeMemo {
public:
    // The label texts of a segment as CStringAnnotator::FormatSegmentLabels makes them.
    using SegmentTexts = std::pair<std::string, std::string>;
    // What the segment texts depend on besides the shape.
    struct TextSettings {
        bool distanceOn = false;
        bool bearingOn = false;
        bool forExport = false;
        bool quadrant = false;
        int distanceUnit = 0;
        double distanceStep = 0.0;
        double bearingStep = 0.0;
        friend bool operator==(const TextSettings&, const TextSettings&) = default;
    };

    // One shape, valid until the memo is next asked for a string.
    class Shape {
    public:
        // The position of vertex i; false when its point is missing.
        bool Position(int i, WorldPoint& point) const;

        // CStringFolder::FindLabelPoint: found, and where.
        bool LabelPoint(CStringFolder& folder, int s, WorldPoint& point);
        // CStringFolder::GetArea: its result, and the area.
        int Area(CStringFolder& folder, int s, double& area);
        // CStringFolder::GetRotationSense, the string's closed flag being fresh.
        int RotationSense(CStringFolder& folder, int s);
        // The texts of the segment ending at vertex j in those settings, made by make when not known.
        const SegmentTexts& Texts(int j, const TextSettings& settings,
                                  const std::function<void(SegmentTexts&)>& make);

    private:
        friend class StringShapeMemo;

        // CStringFolder::FindLabelPoint: found, and where.
        static std::pair<bool, WorldPoint> LabelPointOf(CStringFolder& folder, int s);
        // Whether the point of every vertex was found: its label point then only reads the
        // records the vertices already name.
        bool AllPointsFound() const;

        const std::vector<std::uint64_t>* key_ = nullptr;
        std::optional<std::pair<bool, WorldPoint>> labelPoint_;
        std::optional<std::pair<int, double>> area_;
        std::optional<int> rotationSense_;
        TextSettings textSettings_;
        std::vector<std::optional<SegmentTexts>> texts_;
    };

    // The memo of the calling thread.
    static StringShapeMemo& OfThisThread();

    // String s of the folder as its vertices lie now.
    Shape& Find(CStringFolder& folder, int s);
    // The shapes of the strings, in their order, with the label points of those that did not know
    // theirs yet worked out, on several threads when there are many: a first picture of thousands
    // of lots needs them all at once. The folder and its points are only read meanwhile. None when
    // there are more strings than the memo keeps: each is then found alone.
    std::vector<Shape*> FindLabelPoints(CStringFolder& folder, const std::vector<int>& strings);
    // How many times the memo started again: the shapes found stay where they are until it does.
    std::uint64_t Restarts() const { return restarts_; }

private:
    struct KeyHash {
        std::size_t operator()(const std::vector<std::uint64_t>& key) const;
    };
    static constexpr std::size_t kMaxRemembered = 65536;
    // Fewer label points than this are not worth the threads.
    static constexpr std::size_t kLabelPointsWorthThreads = 256;
    static constexpr std::size_t kMaxLabelPointThreads = 8;

    // Forgets every shape.
    void Restart();

    std::vector<std::uint64_t> key_;
    std::unordered_map<std::vector<std::uint64_t>, Shape, KeyHash> shapes_;
    std::uint64_t restarts_ = 0;
};

}  // namespace qm
