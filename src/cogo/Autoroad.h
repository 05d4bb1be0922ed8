#pragma once

#include "cogo/Calculated.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CStringFolder;

// Where the chainages set out come from: the centreline's vertices, the range table, or both.
enum class ChainageSource { Alignment, Chainage, Both };

// The texts of one row of the chainage range table as typed.
struct ChainageRangeCells {
    std::string from;
    std::string to;
    std::string interval;
};

// The texts of one column of the offset table.
struct RoadOffsetCells {
    std::string offset;
    std::string heightAdjustment;
};

// One offset to set out at, metres, with the height added to the centreline's there.
struct RoadOffset {
    double offset = 0.0;
    double heightAdjustment = 0.0;
};

// The chainages of the range table, row by row until a row without From: From alone adds itself;
// a range adds From, From + Interval, ... while below To + 0.001, nothing when the interval is
// missing, below 0.001 or negative (a range only leads up), or when To is below From. A cell that
// holds no length is refused.
Calculated<std::vector<double>> RangeChainages(const std::vector<ChainageRangeCells>& rows, int distanceUnit);

// The vertex chainages merged into the list in order: one within 0.001 of an entry is dropped,
// the others go before the first entry beyond them by more than 0.001, else at the end.
std::vector<double> MergeChainages(std::vector<double> list, const std::vector<double>& vertexChainages);

// The chainages of the string's vertices that are not arc centres, in vertex order.
std::vector<double> AlignmentChainages(CStringFolder& folder, int s);

// The offsets of the table's columns up to the first empty offset (an empty height adjustment is
// 0); a cell that holds no length is refused.
Calculated<std::vector<RoadOffset>> RoadOffsets(const std::vector<RoadOffsetCells>& columns,
                                                int distanceUnit);

// What is done with the points set out.
struct AutoroadOptions {
    bool tagRoad = false;  // the points carry the road number, chainage and offset
    int roadNumber = 0;
    bool storeStrings = false;  // each offset's points joined into a string of folder lotrd0 or lotrd1
    bool copyHeights = false;   // the centreline's height plus the offset's adjustment
    bool asDesignHeights = false;
};

// How a run ended: the next point number, and the chainages that have no position on the
// centreline (nothing stored for them); refused when a store was refused or cancelled, which ends
// the run without the road folder.
struct AutoroadRun {
    int nextPoint = 0;
    std::vector<double> withoutPosition;
    bool refused = false;
};

// The folder the offset strings go in: lotrd1 when the points are tagged with road data, else lotrd0.
std::string RoadFolderName(bool tagRoad);

// Sets out a point at every chainage for every offset of the centreline string s, stored as one
// batch of the point store from the next point number on; stored is told each number.
AutoroadRun RunAutoroad(CQm1Doc& document, CStringFolder& centreline, int s,
                        const std::vector<double>& chainages, const std::vector<RoadOffset>& offsets,
                        const AutoroadOptions& options, int nextPoint,
                        const std::function<void(int number)>& stored);

// The message that lists the chainages without a position (distance output unit, 3 decimals).
std::string ChainagesNotSetOutMessage(const std::vector<double>& chainages, int distanceUnit);

}  // namespace qm
