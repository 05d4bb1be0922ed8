#pragma once

#include "document/CalcMsg.h"
#include "document/ViewKind.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct ViewDisplaySettings;

// Where a section view stands: the index of the section it shows and its four zoom extents
// (kSectionFitExtent each: fitted to the section at the next drawing).
inline constexpr double kSectionFitExtent = -1e15;
struct SectionViewPlace {
    int currentSection = 0;
    std::array<double, 4> zoomExtents{kSectionFitExtent, kSectionFitExtent, kSectionFitExtent,
                                      kSectionFitExtent};
};

// Update hints of the job document: a change of the job's data, of the point selection, of the
// string or triangle selection.
inline constexpr int kHintJobData = 0;
inline constexpr int kHintPointSelection = 1;
inline constexpr int kHintStringSelection = 2;

// What the job document needs of each of its views. The views register with their document and
// leave it before they go.
class JobView {
public:
    virtual ~JobView() = default;

    // The job changed; hint says what (see the hints above).
    virtual void OnDocumentUpdate(int hint) = 0;
    // The job's string folders are about to be freed: the view and the dialogs it keeps forget
    // every folder and string they point at.
    virtual void OnStringFoldersReleasing() = 0;
    // The view's display switches, which <job>.mde keeps.
    virtual ViewDisplaySettings& DisplaySettings() = 0;
    virtual bool IsViewVisible() const = 0;
    // The view's class name (one of the names above).
    virtual const char* ViewClassName() const = 0;
    bool IsViewOfClass(std::string_view className) const { return className == ViewClassName(); }
    // The calculation message in its scalar form, an opcode whose parameter is a number or unused,
    // as the main frame relays it to plan views (25: zoom to the job's extents and redraw). 1 when
    // handled.
    virtual int OnCalcMsg(int opcode, int number) = 0;
    // A drawing of the view under way stops at its next item, as at Escape.
    virtual void StopDrawing() {}
    // A GPS position text ("easting,northing,height,..."), relayed to plan views; 1 when handled.
    virtual int OnGpsInput(const std::string& text) = 0;

    // --- Tracking the cursor of another view (CQm1Doc::TrackCursorInViews) -----------------------

    // The view's kind; none for a view the document does not couple. Views that hold their kind
    // give it; this one tells it from the class name.
    virtual std::optional<ViewKind> GetViewKind() const { return ViewKindOfClass(ViewClassName()); }
    // Plan views: the inverted tracking cross at a world position, moved from where it was.
    virtual void DrawTrackingCross(double /*easting*/, double /*northing*/) {}
    // Profile views: the inverted chainage cursor, moved from where it was.
    virtual void TrackChainage(double /*chainage*/) {}
    // Section views: the inverted point cursor of a position at a chainage, moved from where it was.
    virtual void TrackPoint(double /*chainage*/, double /*easting*/, double /*northing*/) {}
    // Section views: the section shown and the zoom, which the document moves; none for other views.
    virtual SectionViewPlace* GetSectionPlace() { return nullptr; }
    // The whole view is drawn again (its client area invalidated with erasing).
    virtual void InvalidateView() {}
};

}  // namespace qm
