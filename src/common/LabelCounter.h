#pragma once

#include <string>
#include <utility>

namespace qm {

// A label of letters followed by a number, such as the grid labels A1, A2, B1, that steps up and
// down and splits into its letter and its number.
//
// The letters are everything before the first digit, the number everything from it on (read as
// far as it goes). A dash before the digits is one of the letters, so LOT-5 steps to LOT-6.
class CLabelCounter {
public:
    CLabelCounter() = default;
    CLabelCounter(const CLabelCounter&) = default;
    CLabelCounter& operator=(const CLabelCounter&) = default;
    virtual ~CLabelCounter() = default;

    const std::string& GetLabel() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }

    // Adds n (which may be negative): to the number when the label has one (letters kept, the
    // number written in full), else to the code of the label's last character. An empty label,
    // a number that would overflow, or a character code that would leave 1..255 is refused: the
    // label stays as it is and the result is false.
    bool Add(long n);
    // Add(1) with the result trimmed of blanks; an empty label becomes "1".
    bool Next();
    // Add(-1) with the result trimmed of blanks; an empty label becomes "1".
    bool Previous();

    // The letter index (the first character's code less 64, so A = 1; 0 when the label is empty
    // or starts with its number) and the number (0 when there is none).
    void Split(int& letterIndex, long& number) const;

private:
    // Next and Previous: Add(n) and trim, or "1" for an empty label.
    bool Step(long n);

    std::string label_;
};

}  // namespace qm
