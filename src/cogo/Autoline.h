#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;

inline constexpr char kAutolineNothing[] = "Nothing can be done - check road # and offset limits";

// The points of a road whose offsets lie in a band, metres; the band reaches 0.001 beyond each limit.
struct AutolineBand {
    int road = 0;
    double minOffset = 0.0;
    double maxOffset = 0.0;
};

// The string Autoline makes: its folder (a plain name), ID, pen and line type.
struct AutolineString {
    std::string folder;
    std::string id;
    std::uint32_t pen = 0;
    int lineType = 1;
};

// The numbers of the live points of the band, in the point store's chainage order (chainage, then
// offset); deleted records are passed over.
std::vector<int> AutolinePoints(CPointStore& store, const AutolineBand& band);

// Joins the band's points into one new string of the named folder, which the job merges into its
// folder of that name (in any case) or adds. The message that refused it when fewer than two points
// match or the folder name is not a plain name; empty when the string was added.
std::string RunAutoline(CQm1Doc& document, const AutolineBand& band, const AutolineString& string);

}  // namespace qm
