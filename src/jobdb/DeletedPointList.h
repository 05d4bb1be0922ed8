#pragma once

#include <string>
#include <vector>

namespace qm {

class CPointStore;

// The deleted points of a job, as the Oops dialog lists them for restoring.
class DeletedPointList {
public:
    struct Line {
        int number;        // the point's number (positive)
        std::string text;  // "Pt      8 E ... N ... Ht ... Code FENCE    Road#  3"
    };

    // Collects the store's deleted points in number order.
    explicit DeletedPointList(CPointStore& store);

    const std::vector<Line>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }

    // Restores the deleted points of those numbers; returns the numbers that could not be restored
    // (no deleted point has it any more, or a live point holds it).
    std::vector<int> Undelete(const std::vector<int>& numbers);

private:
    CPointStore& store_;
    std::vector<Line> lines_;
};

// The message that names the points Undelete could not restore.
std::string NotRestoredMessage(const std::vector<int>& numbers);

}  // namespace qm
