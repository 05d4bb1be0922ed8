#include "surface/SaveContoursJoining.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>

namespace qm {

namespace {

// --- The reorder ---------------------------------------------------------------------------------

// Sorts entries whose upper 32 bits are their key by that key, equal keys keeping their order: a
// least-significant-digit radix sort over the bits in which the keys differ from the lowest.
void SortByUpperHalf(std::vector<std::uint64_t>& entries)
{
    constexpr std::size_t kSmall = 256;
    if (entries.size() < kSmall) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](std::uint64_t a, std::uint64_t b) { return (a >> 32) < (b >> 32); });
        return;
    }
    std::uint32_t lowest = 0xFFFFFFFFu;
    std::uint32_t highest = 0;
    for (std::uint64_t entry : entries) {
        lowest = std::min(lowest, static_cast<std::uint32_t>(entry >> 32));
        highest = std::max(highest, static_cast<std::uint32_t>(entry >> 32));
    }
    constexpr int kMostDigitBits = 11;
    constexpr int kMostPasses = 3;
    const auto bits = static_cast<int>(std::bit_width(highest - lowest));
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    if (passes == 0)
        return;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint32_t mask = (std::uint32_t{1} << digitBits) - 1;
    const auto digit = [&](std::uint64_t entry, int pass) {
        return ((static_cast<std::uint32_t>(entry >> 32) - lowest) >> (pass * digitBits)) & mask;
    };
    // Every pass's digits are counted at once.
    std::array<std::array<std::uint32_t, std::size_t{1} << kMostDigitBits>, kMostPasses> starts{};
    for (std::uint64_t entry : entries)
        for (int pass = 0; pass < passes; ++pass)
            ++starts[static_cast<std::size_t>(pass)][digit(entry, pass)];
    std::vector<std::uint64_t> sorted(entries.size());
    for (int pass = 0; pass < passes; ++pass) {
        auto& at = starts[static_cast<std::size_t>(pass)];
        std::uint32_t start = 0;
        for (std::uint32_t d = 0; d <= mask; ++d)
            start += std::exchange(at[d], start);
        for (std::uint64_t entry : entries)
            sorted[at[digit(entry, pass)]++] = entry;
        entries.swap(sorted);
    }
}

// The cuts' positions in ascending order of one easting, equal eastings in position order: each
// entry the easting (offset to be unsigned) above the position.
std::vector<std::uint64_t> StableOrder(const std::vector<JoinCut>& group, std::int32_t JoinCut::*easting)
{
    std::vector<std::uint64_t> order(group.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        order[i] = (std::uint64_t{static_cast<std::uint32_t>(group[i].*easting) ^ 0x80000000u} << 32) | i;
    // The reorder sorts a group that is sorted already.
    if (!std::is_sorted(order.begin(), order.end()))
        SortByUpperHalf(order);
    return order;
}
std::size_t PositionOf(std::uint64_t entry)
{
    return static_cast<std::size_t>(entry & 0xFFFFFFFFu);
}
std::int32_t EastingOf(std::uint64_t entry)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(entry >> 32) ^ 0x80000000u);
}

// The positions of a group's cuts by one easting of theirs: each easting's positions ascending,
// with a cursor past the cuts already placed, so that the first cut not placed yet of an easting
// is found in constant time on average.
class EastingRuns {
public:
    EastingRuns(const std::vector<JoinCut>& group, std::int32_t JoinCut::*easting)
    {
        entries_.reserve(group.size());
        for (std::uint64_t entry : StableOrder(group, easting))
            entries_.push_back({EastingOf(entry), static_cast<std::int32_t>(PositionOf(entry))});
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (i == 0 || entries_[i].easting != entries_[i - 1].easting)
                runs_.push_back({entries_[i].easting, i, i, i});
        for (std::size_t r = 0; r < runs_.size(); ++r)
            runs_[r].end = r + 1 < runs_.size() ? runs_[r + 1].start : entries_.size();
    }

    // The first position not placed whose easting is within 1 of easting; -1 when there is none.
    std::int32_t FirstNear(std::int64_t easting, const std::vector<char>& placed)
    {
        std::int32_t best = -1;
        // The runs of the eastings easting - 1 to easting + 1 follow each other.
        for (auto run = runs_.begin() + static_cast<std::ptrdiff_t>(FirstRunFrom(easting - 1));
             run != runs_.end() && run->easting <= easting + 1; ++run) {
            while (run->cursor < run->end &&
                   placed[static_cast<std::size_t>(entries_[run->cursor].position)] != 0)
                ++run->cursor;
            if (run->cursor < run->end) {
                const std::int32_t position = entries_[run->cursor].position;
                if (best < 0 || position < best)
                    best = position;
            }
        }
        return best;
    }

private:
    // The first run of an easting at or above easting. The eastings asked for mostly grow by
    // little, so the search starts from the run found last and widens from there.
    std::size_t FirstRunFrom(std::int64_t easting)
    {
        const std::size_t count = runs_.size();
        const std::size_t at = std::min(lastFound_, count);
        // The run sought lies in [low, high].
        std::size_t low = 0;
        std::size_t high = count;
        if (at < count && runs_[at].easting < easting) {
            low = at + 1;
            for (std::size_t step = 1;; step *= 2) {
                const std::size_t probe = at + step;
                if (probe >= count)
                    break;
                if (runs_[probe].easting >= easting) {
                    high = probe;
                    break;
                }
                low = probe + 1;
            }
        } else {
            high = at;
            for (std::size_t step = 1; step <= at; step *= 2) {
                const std::size_t probe = at - step;
                if (runs_[probe].easting < easting) {
                    low = probe + 1;
                    break;
                }
                high = probe;
            }
        }
        const auto run = std::lower_bound(runs_.begin() + static_cast<std::ptrdiff_t>(low),
                                          runs_.begin() + static_cast<std::ptrdiff_t>(high), easting,
                                          [](const Run& r, std::int64_t k) { return r.easting < k; });
        lastFound_ = static_cast<std::size_t>(run - runs_.begin());
        return lastFound_;
    }

    struct Entry {
        std::int64_t easting;
        std::int32_t position;
    };
    struct Run {
        std::int64_t easting;
        std::size_t start;
        std::size_t end;
        std::size_t cursor;
    };
    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::size_t lastFound_ = 0;
};

void SwapEnds(JoinCut& cut)
{
    std::swap(cut.e1, cut.e2);
    std::swap(cut.n1, cut.n2);
}

bool Within1(std::int64_t a, std::int64_t b)
{
    return std::llabs(a - b) <= 1;
}

void SortBySecondEasting(std::vector<JoinCut>& group)
{
    const std::vector<std::uint64_t> order = StableOrder(group, &JoinCut::e2);
    std::vector<JoinCut> sorted;
    sorted.reserve(group.size());
    for (std::uint64_t entry : order)
        sorted.push_back(group[PositionOf(entry)]);
    group = std::move(sorted);
}

// --- The linking -----------------------------------------------------------------------------------

// The ends of a group's cuts by their cell of 2 by 2 mm, for finding the cuts whose end lies within
// 1 mm of a position (the four cells that hold the 3 by 3 mm around it): a chained hash table of
// (cell, cut) entries.
class EndCells {
public:
    explicit EndCells(const std::vector<JoinCut>& group)
    {
        std::size_t capacity = 16;
        while (capacity < group.size() * 4)
            capacity *= 2;
        mask_ = capacity - 1;
        heads_.assign(capacity, -1);
        entries_.reserve(group.size() * 2);
        // Inserted last cut first, so that every chain lists its cuts in ascending order.
        for (std::size_t i = group.size(); i-- > 0;) {
            Insert(group[i].e2, group[i].n2, static_cast<std::int32_t>(i));
            Insert(group[i].e1, group[i].n1, static_cast<std::int32_t>(i));
        }
    }

    // The cuts after `after` with an end near (e, n) (all within 1 mm and some others), ascending,
    // each once.
    void CutsNear(std::int32_t e, std::int32_t n, std::int32_t after, std::vector<std::int32_t>& cuts) const
    {
        cuts.clear();
        const std::int64_t lowE = CellOf(std::int64_t{e} - 1);
        const std::int64_t lowN = CellOf(std::int64_t{n} - 1);
        for (std::int64_t cellE = lowE; cellE <= lowE + 1; ++cellE)
            for (std::int64_t cellN = lowN; cellN <= lowN + 1; ++cellN) {
                const std::uint64_t key = Key(cellE, cellN);
                for (std::int32_t at = heads_[Slot(key)]; at >= 0;
                     at = entries_[static_cast<std::size_t>(at)].next) {
                    const Entry& entry = entries_[static_cast<std::size_t>(at)];
                    if (entry.key == key && entry.cut > after)
                        cuts.push_back(entry.cut);
                }
            }
        if (cuts.size() > 1) {
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        }
    }

private:
    struct Entry {
        std::uint64_t key;
        std::int32_t cut;
        std::int32_t next;
    };
    // The cell of a millimetre coordinate: its half, rounded down.
    static std::int64_t CellOf(std::int64_t millimetres) { return millimetres >> 1; }
    static std::uint64_t Key(std::int64_t e, std::int64_t n)
    {
        return (static_cast<std::uint64_t>(e) << 32) ^ (static_cast<std::uint64_t>(n) & 0xFFFFFFFFu);
    }
    std::size_t Slot(std::uint64_t key) const
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & mask_;
    }
    void Insert(std::int32_t e, std::int32_t n, std::int32_t cut)
    {
        const std::uint64_t key = Key(CellOf(e), CellOf(n));
        const std::size_t slot = Slot(key);
        entries_.push_back({key, cut, heads_[slot]});
        heads_[slot] = static_cast<std::int32_t>(entries_.size() - 1);
    }

    std::size_t mask_ = 0;
    std::vector<std::int32_t> heads_;
    std::vector<Entry> entries_;
};

struct End {
    std::int64_t e;
    std::int64_t n;
    std::int64_t s;
};
End FirstEnd(const JoinCut& cut)
{
    return {cut.e1, cut.n1, std::int64_t{cut.e1} + cut.n1};
}
End SecondEnd(const JoinCut& cut)
{
    return {cut.e2, cut.n2, std::int64_t{cut.e2} + cut.n2};
}
bool Meet(const End& a, const End& b)
{
    return Within1(a.e, b.e) && Within1(a.n, b.n) && Within1(a.s, b.s);
}

void MarkUsed(JoinCut& cut)
{
    cut.link1 = kUsedCut;
    cut.link2 = kUsedCut;
}

// The cuts that follow a cut in the group, tried in turn before the cells are searched: a group in
// the order of its lines has the partner of most ends among them.
constexpr std::int32_t kFollowersTried = 48;

// How trying a later cut p at end `end` (1 or 2) of cut r went.
enum class Tried { NoMeeting, Duplicate, Linked };

// Tries p as the partner of end `end` of cut r: linked when a free end of p (the same end as r's
// first, then the other) meets it; p is dropped as a duplicate when its other end meets r's other
// end too.
inline Tried TryPartner(std::vector<JoinCut>& group, std::int32_t r, int end, std::int32_t index)
{
    JoinCut& cut = group[static_cast<std::size_t>(r)];
    const End own = end == 1 ? FirstEnd(cut) : SecondEnd(cut);
    const End other = end == 1 ? SecondEnd(cut) : FirstEnd(cut);
    std::int32_t& ownLink = end == 1 ? cut.link1 : cut.link2;
    JoinCut& p = group[static_cast<std::size_t>(index)];
    std::int32_t& sameLink = end == 1 ? p.link1 : p.link2;
    std::int32_t& otherLink = end == 1 ? p.link2 : p.link1;
    const End pSame = end == 1 ? FirstEnd(p) : SecondEnd(p);
    const End pOther = end == 1 ? SecondEnd(p) : FirstEnd(p);
    if (sameLink == kFreeEnd && Meet(pSame, own)) {
        if (Meet(pOther, other)) {
            MarkUsed(p);
            return Tried::Duplicate;
        }
        ownLink = index;
        sameLink = r;
        return Tried::Linked;
    }
    if (otherLink == kFreeEnd && Meet(pOther, own)) {
        if (Meet(pSame, other)) {
            MarkUsed(p);
            return Tried::Duplicate;
        }
        ownLink = index;
        otherLink = r;
        return Tried::Linked;
    }
    return Tried::NoMeeting;
}

// Links end `end` (1 or 2) of cut r to the first later cut that meets it, dropping the duplicates
// met on the way. A cut without an end near r's end meets nothing, so the cuts right after r are
// tried in order first and the cells give the ones after them.
void LinkEnd(std::vector<JoinCut>& group, std::int32_t r, int end, const EndCells& cells,
             std::vector<std::int32_t>& near)
{
    const auto count = static_cast<std::int32_t>(group.size());
    const std::int32_t lastFollower = std::min(count - 1, r + kFollowersTried);
    const JoinCut& cut = group[static_cast<std::size_t>(r)];
    const End own = end == 1 ? FirstEnd(cut) : SecondEnd(cut);
    for (std::int32_t index = r + 1; index <= lastFollower; ++index) {
        const JoinCut& p = group[static_cast<std::size_t>(index)];
        if ((Within1(p.e1, own.e) || Within1(p.e2, own.e)) &&
            TryPartner(group, r, end, index) == Tried::Linked)
            return;
    }
    cells.CutsNear(static_cast<std::int32_t>(own.e), static_cast<std::int32_t>(own.n), lastFollower, near);
    for (std::int32_t index : near)
        if (TryPartner(group, r, end, index) == Tried::Linked)
            return;
}

// --- The walk --------------------------------------------------------------------------------------

ContourCut Oriented(const JoinCut& cut, bool forward)
{
    if (forward)
        return {cut.level, cut.e1, cut.n1, cut.e2, cut.n2};
    return {cut.level, cut.e2, cut.n2, cut.e1, cut.n1};
}

JoinedLine WalkLine(std::vector<JoinCut>& group, std::int32_t start, bool closed)
{
    JoinedLine line;
    line.closed = closed;
    std::int32_t c = start;
    std::int32_t left = -1;
    bool atStart = true;
    while (true) {
        JoinCut& cut = group[static_cast<std::size_t>(c)];
        const std::int32_t l1 = cut.link1;
        const std::int32_t l2 = cut.link2;
        if (l1 == kUsedCut || l2 == kUsedCut)
            break;
        bool forward = true;
        bool ends = false;
        std::int32_t next = kFreeEnd;
        if (atStart && l1 == kFreeEnd) {
            next = l2;
            ends = next == kFreeEnd;
        } else if (atStart && l2 == kFreeEnd) {
            forward = false;
            next = l1;
            ends = next == kFreeEnd;
        } else if (l2 == kFreeEnd) {
            ends = true;
        } else if (atStart) {
            next = l2;
        } else if (l1 == kFreeEnd) {
            forward = false;
            ends = true;
        } else if (l1 == left) {
            next = l2;
        } else if (l2 == left) {
            forward = false;
            next = l1;
        } else {
            break;
        }
        line.cuts.push_back(Oriented(cut, forward));
        MarkUsed(cut);
        if (ends)
            break;
        left = c;
        c = next;
        atStart = false;
    }
    MarkUsed(group[static_cast<std::size_t>(start)]);
    return line;
}

}  // namespace

void ReorderGroup(std::vector<JoinCut>& group)
{
    SortBySecondEasting(group);
    const std::size_t count = group.size();
    if (count < 2)
        return;
    EastingRuns byFirst(group, &JoinCut::e1);
    EastingRuns bySecond(group, &JoinCut::e2);
    std::vector<char> placed(count, 0);
    std::vector<JoinCut> ordered;
    ordered.reserve(count);
    const auto place = [&](std::int32_t position) {
        placed[static_cast<std::size_t>(position)] = 1;
        ordered.push_back(group[static_cast<std::size_t>(position)]);
    };
    // Cursors at the first cut not placed and the next one after it; neither moves back.
    std::size_t c = 0;
    std::size_t after = 0;
    while (true) {
        while (c < count && placed[c] != 0)
            ++c;
        if (c == count)
            break;
        after = std::max(after, c + 1);
        while (after < count && placed[after] != 0)
            ++after;
        const auto cursor = static_cast<std::int32_t>(c);
        if (after == count) {
            place(cursor);
            break;
        }
        JoinCut& current = group[c];
        if (Within1(current.e2, group[after].e2)) {
            place(cursor);
            place(static_cast<std::int32_t>(after));
            continue;
        }
        std::int32_t partner = byFirst.FirstNear(current.e2, placed);
        if (partner >= 0) {
            SwapEnds(group[static_cast<std::size_t>(partner)]);
            place(cursor);
            place(partner == cursor ? static_cast<std::int32_t>(after) : partner);
            continue;
        }
        partner = bySecond.FirstNear(current.e1, placed);
        if (partner >= 0) {
            SwapEnds(current);
            place(cursor);
            place(partner);
            continue;
        }
        place(cursor);
    }
    group = std::move(ordered);
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (!Within1(group[i].e2, group[i + 1].e1)) {
            SortBySecondEasting(group);
            return;
        }
}

void LinkGroup(std::vector<JoinCut>& group)
{
    const EndCells cells(group);
    std::vector<std::int32_t> near;
    const auto count = static_cast<std::int32_t>(group.size());
    for (std::int32_t r = 0; r < count; ++r) {
        if (group[static_cast<std::size_t>(r)].link1 == kFreeEnd)
            LinkEnd(group, r, 1, cells, near);
        if (group[static_cast<std::size_t>(r)].link2 == kFreeEnd)
            LinkEnd(group, r, 2, cells, near);
    }
    if (count == 0)
        return;
    JoinCut& last = group.back();
    if (last.link1 != kFreeEnd || last.link2 != kFreeEnd)
        return;
    cells.CutsNear(last.e1, last.n1, -1, near);
    for (std::int32_t index : near) {
        if (index == count - 1)
            continue;
        const JoinCut& other = group[static_cast<std::size_t>(index)];
        const bool same = Meet(FirstEnd(other), FirstEnd(last)) && Meet(SecondEnd(other), SecondEnd(last));
        const bool reversed =
            Meet(FirstEnd(other), SecondEnd(last)) && Meet(SecondEnd(other), FirstEnd(last));
        if (same || reversed) {
            MarkUsed(last);
            return;
        }
    }
}

std::vector<JoinedLine> WalkGroupLines(std::vector<JoinCut>& group)
{
    std::vector<JoinedLine> lines;
    const auto count = static_cast<std::int32_t>(group.size());
    const auto keep = [&lines](JoinedLine line) {
        if (!line.cuts.empty())
            lines.push_back(std::move(line));
    };
    for (std::int32_t first = 0; first < count; ++first) {
        const JoinCut& cut = group[static_cast<std::size_t>(first)];
        if (cut.link1 == kFreeEnd || cut.link2 == kFreeEnd)
            keep(WalkLine(group, first, false));
    }
    for (std::int32_t first = 0; first < count; ++first) {
        const JoinCut& cut = group[static_cast<std::size_t>(first)];
        if (cut.link1 != kUsedCut || cut.link2 != kUsedCut)
            keep(WalkLine(group, first, true));
    }
    return lines;
}

}  // namespace qm
