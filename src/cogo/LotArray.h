#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CStringFolder;

inline constexpr char kFirstRowNeedsPoint[] = "You must enter a Pt for the first row";
inline constexpr char kOneOrTwoDeep[] = "Function only works for 1 or 2 lots deep";

// The texts of one row of the lot array grid as typed.
struct LotArrayCells {
    std::string point;  // a start point number, or "L" for the point the previous row reached
    std::string frontBearing;
    std::string sideBearing;
    std::string fronts;  // lots along the frontage
    std::string front;   // frontage width of one lot
    std::string depth;
    std::string deep;  // 1 or 2 lots deep
    std::string road;  // road width crossed after the last lot
    std::string arrays;
};

enum class LotNumbering { Staggered, Straight };

// How the lots are numbered and drawn.
struct LotStyle {
    LotNumbering numbering = LotNumbering::Straight;
    std::string stringClass = "0";
    std::uint32_t pen = 0;
    int lineType = 1;
    int lineWidth = 1;
};

// Where a run starts and the units its cells are typed in.
struct LotArrayStart {
    int firstId = 1;
    int nextPoint = 0;  // 0 or less: the job's next point number
    int angleUnit = 0;
    int distanceUnit = 0;
};

// How a run ended: the first ID and next point number for the next run, and the message that
// stopped it at a row (empty when the grid was run to its end, which closes the dialog).
struct LotArrayRun {
    int firstId = 1;
    int nextPoint = 0;
    std::string failure;
};

// Lays out the grid's rows of lot arrays, row by row until the first row without a Pt: the corners
// are stored as new points of the job (as one batch of the point store) and each lot is appended to
// the folder as a closed string. A row that cannot be run stops the run with a message naming it;
// the points and lots of the earlier rows stay. stored is told each new point's number.
LotArrayRun RunLotArrays(CQm1Doc& document, CStringFolder& folder, const std::vector<LotArrayCells>& rows,
                         const LotStyle& style, const LotArrayStart& start,
                         const std::function<void(int number)>& stored);

}  // namespace qm
