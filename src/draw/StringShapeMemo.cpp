/*
 * Remembers results by an exact key of a string's geometry. Find builds the key from the current
 * points and returns the Shape stored under it, whose methods ask the folder on first use and
 * answer from their optionals afterwards. A moved point gives a different key, so nothing has to
 * be invalidated; outdated shapes simply stay until Restart empties the map. FindLabelPoints fills
 * in many label points at once and relies on the map keeping its elements in place while it grows.
 */
#include "draw/StringShapeMemo.h"

#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <bit>
#include <thread>

namespace qm {

namespace {

// A shape's key: the first point's stored chainage, then three words a vertex (its arc direction
// and whether its point exists; its easting and northing, or nothing for a missing point).
constexpr std::size_t kHeaderWords = 1;
// Vertex i starts at word 1 + 3 * i, so vertex 2 takes words 7, 8 and 9.
constexpr std::size_t kVertexWords = 3;

}  // namespace

// Reads the position back from the key without asking the folder. With two vertices the key has 7
// words: i = 1 starts at 4 and just fits, i = 2 would need 10 and gives false. On false, point is
// left untouched.
bool StringShapeMemo::Shape::Position(int i, WorldPoint& point) const
{
    const std::size_t at = kHeaderWords + kVertexWords * static_cast<std::size_t>(i);
    if (i < 0 || at + kVertexWords > key_->size() || ((*key_)[at] & 1) == 0)
        return false;
    point = {std::bit_cast<double>((*key_)[at + 1]), std::bit_cast<double>((*key_)[at + 2])};
    return true;
}

std::pair<bool, WorldPoint> StringShapeMemo::Shape::LabelPointOf(CStringFolder& folder, int s)
{
    WorldPoint found;
    const bool any = folder.FindLabelPoint(s, found.easting, found.northing) != 0;
    return {any, found};
}

bool StringShapeMemo::Shape::AllPointsFound() const
{
    for (std::size_t at = kHeaderWords; at < key_->size(); at += kVertexWords) {
        if (((*key_)[at] & 1) == 0)
            return false;
    }
    return true;
}

// The folder and s count only on the first call, so s must be a string of this very shape. A
// failed search is remembered too, and point is written even when the result is false.
bool StringShapeMemo::Shape::LabelPoint(CStringFolder& folder, int s, WorldPoint& point)
{
    if (!labelPoint_)
        labelPoint_ = LabelPointOf(folder, s);
    point = labelPoint_->second;
    return labelPoint_->first;
}

int StringShapeMemo::Shape::Area(CStringFolder& folder, int s, double& area)
{
    if (!area_) {
        double value = 0.0;
        const int result = folder.GetArea(s, value);
        area_.emplace(result, value);
    }
    area = area_->second;
    return area_->first;
}

int StringShapeMemo::Shape::RotationSense(CStringFolder& folder, int s)
{
    if (!rotationSense_)
        rotationSense_ = folder.GetRotationSense(s);
    return *rotationSense_;
}

// Only one set of settings is remembered: a change drops the texts of the whole shape. The
// returned reference lasts until a later call clears the texts or enlarges the vector, and j must
// not be negative.
const StringShapeMemo::SegmentTexts&
StringShapeMemo::Shape::Texts(int j, const TextSettings& settings,
                              const std::function<void(SegmentTexts&)>& make)
{
    if (!(settings == textSettings_)) {
        texts_.clear();
        textSettings_ = settings;
    }
    const auto at = static_cast<std::size_t>(j);
    if (texts_.size() <= at)
        texts_.resize(at + 1);
    if (!texts_[at]) {
        SegmentTexts& made = texts_[at].emplace();
        make(made);
    }
    return *texts_[at];
}

StringShapeMemo& StringShapeMemo::OfThisThread()
{
    thread_local StringShapeMemo memo;
    return memo;
}

// Builds the key in the member key_, whose storage is reused from call to call. Strings without
// vertices share the key of a single 0 word.
StringShapeMemo::Shape& StringShapeMemo::Find(CStringFolder& folder, int s)
{
    const CStringStore& strings = folder.GetStore();
    CPointStore* points = folder.GetPointStore();
    const int count = strings.GetVertexCount(s);
    key_.clear();
    key_.reserve(kHeaderWords + kVertexWords * static_cast<std::size_t>(count));
    const std::uint16_t first = count > 0 ? folder.GetVertexRecord(s, 0) : kNotFound;
    key_.push_back(first != kNotFound && points != nullptr
                       ? std::bit_cast<std::uint64_t>(points->GetChainage(first))
                       : 0);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t record = folder.GetVertexRecord(s, i);
        const bool resolved = record != kNotFound && points != nullptr;
        // The lowest bit says whether the point exists and the direction sits above it: direction
        // 1 with a point gives 3, direction 2 without one gives 4.
        key_.push_back(static_cast<std::uint64_t>(strings.GetArcDirection(s, i) * 2 + (resolved ? 1 : 0)));
        key_.push_back(resolved ? std::bit_cast<std::uint64_t>(points->GetEasting(record)) : 0);
        key_.push_back(resolved ? std::bit_cast<std::uint64_t>(points->GetNorthing(record)) : 0);
    }
    if (const auto known = shapes_.find(key_); known != shapes_.end())
        return known->second;
    // Emptying comes before the insertion so that the new shape survives it; references handed out
    // earlier end here.
    if (shapes_.size() >= kMaxRemembered)
        Restart();
    const auto made = shapes_.emplace(key_, Shape{}).first;
    // Points at the key inside the map, whose address holds while the element exists; the member
    // key_ is overwritten by the next Find.
    made->second.key_ = &made->first;
    return made->second;
}

std::vector<StringShapeMemo::Shape*> StringShapeMemo::FindLabelPoints(CStringFolder& folder,
                                                                      const std::vector<int>& strings)
{
    // The shapes stay where they are while the threads fill them in: the memo does not start again
    // meanwhile.
    if (strings.size() > kMaxRemembered)
        return {};
    // Makes room for the worst case, in which no string is known yet. With 65000 shapes kept and
    // 1000 strings asked for, 66000 exceeds 65536, so the memo empties now and not inside the
    // loop, where it would leave dangling pointers in shapes.
    if (shapes_.size() + strings.size() > kMaxRemembered)
        Restart();
    std::vector<Shape*> shapes;
    shapes.reserve(strings.size());
    // Each shape once (strings of the same shape share one), its label point marked as known
    // until it is. A string with a missing point looks its number up again: it is done here, so
    // that the threads only read records.
    std::vector<std::pair<int, Shape*>> unknown;
    for (const int s : strings) {
        Shape& shape = Find(folder, s);
        shapes.push_back(&shape);
        if (shape.labelPoint_)
            continue;
        if (!shape.AllPointsFound()) {
            shape.labelPoint_ = Shape::LabelPointOf(folder, s);
            continue;
        }
        // The placeholder makes a second string of this shape skip the list, so no two threads
        // write to the same Shape.
        shape.labelPoint_.emplace();
        unknown.emplace_back(s, &shape);
    }
    // Takes every step-th entry: with 4 threads the caller does 0, 4, 8 and the first helper 1, 5,
    // 9.
    const auto findEvery = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < unknown.size(); i += step)
            unknown[i].second->labelPoint_ = Shape::LabelPointOf(folder, unknown[i].first);
    };
    // hardware_concurrency may return 0 when the number is not known; the clamp turns that into 1.
    const std::size_t threads =
        unknown.size() < kLabelPointsWorthThreads
            ? 1
            : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxLabelPointThreads);
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(findEvery, t, threads);
    findEvery(0, threads);
    // The helpers use unknown and findEvery by reference, so they must end before this function
    // returns.
    for (std::thread& helper : helpers)
        helper.join();
    return shapes;
}

void StringShapeMemo::Restart()
{
    shapes_.clear();
    ++restarts_;
}

std::size_t StringShapeMemo::KeyHash::operator()(const std::vector<std::uint64_t>& key) const
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint64_t bits : key)
        hash = (hash ^ bits) * 0x100000001b3ULL;
    // Multiplying carries bits only upwards, and round coordinates such as 100.0 have zeros in
    // their low 32 bits, so the high half is folded down to tell them apart there. A collision
    // only costs time, since the map compares whole keys.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace qm
