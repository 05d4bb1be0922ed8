#pragma once

#include "document/CalcMsg.h"

#include <string>
#include <string_view>

namespace qm {

struct ViewDisplaySettings;

// Update hints of the job document: a change of the job's data, of the point selection, of the
// string or triangle selection.
inline constexpr int kHintJobData = 0;
inline constexpr int kHintPointSelection = 1;
inline constexpr int kHintStringSelection = 2;

// The class names of the four views of a job, by which the document and the main frame tell them
// apart.
inline constexpr const char* kPlanViewClass = "CQm1View";
inline constexpr const char* kThreeDViewClass = "CQm13DView";
inline constexpr const char* kProfileViewClass = "CQm1ProfileView";
inline constexpr const char* kSectionViewClass = "CQm1SectionView";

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
};

}  // namespace qm
