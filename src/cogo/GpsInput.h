#pragma once

#include "cogo/GpsOptions.h"
#include "common/WorldExtents.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// How far a GPS text goes: not even the three coordinates; the coordinates only (the cross is
// shown, the optional part broke off); or a whole fix (three fields, or all eight with a comma after
// the eighth), which also goes to the toolbar, the store and the status bar.
enum class GpsFixExtent { None, Position, Whole };

// One position text of the GPS program: "easting,northing,height" or
// "easting,northing,height,deviation1,deviation2,quality,text1,text2,".
struct GpsFix {
    GpsFixExtent extent = GpsFixExtent::None;
    double easting = 0;
    double northing = 0;
    double height = 0;
    double deviation1 = 1e15;
    double deviation2 = 1e15;
    int quality = 0;
    std::string text1;
    std::string text2;
};

// At most this many characters of a text are read.
inline constexpr std::size_t kGpsTextLimit = 255;

// Reads a text from another process: numbers in the C locale, each field a finite number below 1e10
// in magnitude (leading blanks skipped, reading stops at the first character that cannot continue
// it); a field that is not, like a missing comma after a field, ends the reading there.
GpsFix ParseGpsInput(std::string_view text);

// The clock the storing decision reads; the system's in the program, a set one in tests.
using GpsClock = std::function<std::chrono::steady_clock::time_point()>;
GpsClock SystemGpsClock();

// What all plan views share of the GPS storing: the local origin (the offsets that make the first
// fix local (1000, 1000, 10)), when and where the last point was stored, and the fix a view last
// decided on, so a fix that reaches several plan views of a job is stored at most once.
struct GpsSession {
    double originEasting = 0;
    double originNorthing = 0;
    double originHeight = 0;
    std::optional<std::chrono::steady_clock::time_point> lastStoredTime;
    double lastStoredEasting = 1e15;
    double lastStoredNorthing = 1e15;
    std::uint64_t decidedFix = 0;
    // The GPS toolbar's thresholds, which GPS Options edits, kept while the toolbar is not shown.
    GpsThresholds thresholds;

    // True for the first plan view to ask about the fix with that serial number, false for the
    // others, which only show it.
    bool TakeDecision(std::uint64_t fix);

    // Sets the origin from the first fix: while all three offsets are below 0.001 in magnitude they
    // become E − 1000, N − 1000 and H − 10.
    void TakeOrigin(const GpsFix& fix);
    // Whether a fix received at now becomes a point by the options: by time, when at least the
    // interval in whole seconds has passed since the last stored point (the first fix's time counts
    // as one); by distance, when it lies at least the distance from the last stored position; both
    // when both are on; always when neither is.
    bool ShouldStore(const GpsStoreOptions& options, const GpsFix& fix,
                     std::chrono::steady_clock::time_point now);
    // Remembers a stored fix.
    void Stored(const GpsFix& fix, std::chrono::steady_clock::time_point when);
};

// Whether a position lies outside a window (on its edge counts as inside).
bool IsOutsideWindow(const WorldExtents& window, double easting, double northing);
// The window auto pan moves to: across an edge the position crossed, the window is moved so the
// position lies a third of its width (or height) in from that edge; unchanged on the other axis.
WorldExtents PanWindowTo(const WorldExtents& window, double easting, double northing);

// The session every plan view of the program shares.
GpsSession& SharedGpsSession();

}  // namespace qm
