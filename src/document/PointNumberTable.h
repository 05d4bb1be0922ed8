#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

// A map from point numbers to values for a pass over many points, kept flat: a table indexed by
// number while the numbers lie close together (as a job's mostly do), else the pairs sorted by
// number and searched. Built once; the first pair of a repeated number counts.
template <typename Value>
class PointNumberTable {
public:
    using Pair = std::pair<std::int32_t, Value>;

    PointNumberTable() = default;
    explicit PointNumberTable(std::vector<Pair> pairs) : pairs_(std::move(pairs))
    {
        const auto byNumber = [](const Pair& a, const Pair& b) { return a.first < b.first; };
        if (!std::is_sorted(pairs_.begin(), pairs_.end(), byNumber))
            std::stable_sort(pairs_.begin(), pairs_.end(), byNumber);
        const auto sameNumber = [](const Pair& a, const Pair& b) { return a.first == b.first; };
        pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), sameNumber), pairs_.end());
        if (pairs_.empty())
            return;
        lowest_ = pairs_.front().first;
        const std::int64_t span = std::int64_t{pairs_.back().first} - lowest_ + 1;
        if (span > kDenseFactor * static_cast<std::int64_t>(pairs_.size()) + kDenseSlack)
            return;
        slots_.assign(static_cast<std::size_t>(span), kNoSlot);
        for (std::size_t k = 0; k < pairs_.size(); ++k)
            slots_[Offset(pairs_[k].first)] = static_cast<std::int32_t>(k);
    }

    bool Empty() const { return pairs_.empty(); }
    // The value of the number, or none.
    const Value* Find(std::int32_t number) const
    {
        if (!slots_.empty()) {
            if (number < lowest_ ||
                std::int64_t{number} - lowest_ >= static_cast<std::int64_t>(slots_.size()))
                return nullptr;
            const std::int32_t slot = slots_[Offset(number)];
            return slot == kNoSlot ? nullptr : &pairs_[static_cast<std::size_t>(slot)].second;
        }
        const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), number,
                                            [](const Pair& pair, std::int32_t n) { return pair.first < n; });
        return found != pairs_.end() && found->first == number ? &found->second : nullptr;
    }

private:
    static constexpr std::int64_t kDenseFactor = 4;
    static constexpr std::int64_t kDenseSlack = 1024;
    static constexpr std::int32_t kNoSlot = -1;

    std::size_t Offset(std::int32_t number) const
    {
        return static_cast<std::size_t>(std::int64_t{number} - lowest_);
    }

    std::vector<Pair> pairs_;
    std::int32_t lowest_ = 0;
    std::vector<std::int32_t> slots_;
};

}  // namespace qm
