#pragma once

#include "common/ReportLines.h"
#include "platform/ServiceSlot.h"

#include <optional>
#include <string>

namespace qm {

class CQm1Doc;
class CStringFolder;
class WorkingSurfaceModel;

// The report the string listing writes into the job folder.
inline constexpr const char* kStringListReportName = "lotlist.rtf";

enum class StringListForm { Full = 0, PointsOnly = 1, IdsOnly = 2 };

// The choices of the "Select String List Format" dialog.
struct StringListOptions {
    StringListForm form = StringListForm::Full;
    bool surfaceArea = false;
    // Shown by the dialog; the 3D area is always taken on the job's working surface model.
    std::string surface = "1";
    bool misclose = false;
};

// The units and order the listing prints in.
struct StringListUnits {
    int distanceUnit = 0;
    int angleUnit = 0;
    int coordinateOrder = 0;  // 0 easting first
};

// The "Select String List Format" dialog: the options at OK, none on Cancel. The editing
// subsystem's window installs it; while none is installed the command is disabled.
class StringListFormatPrompt : public ServiceSlot<StringListFormatPrompt> {
public:
    virtual ~StringListFormatPrompt() = default;
    virtual std::optional<StringListOptions> Ask() = 0;

    static StringListFormatPrompt& Fallback();
};

// The lines of one string in the full form: its folder line, one line a vertex, the perimeter,
// and for a closed string or with the misclose report its area (on the surface model too when
// asked, with none giving 0) and misclose. A string without vertices stops after its perimeter.
void AppendFullStringListing(CReportLines& lines, CStringFolder& folder, int s,
                             const StringListOptions& options, const StringListUnits& units,
                             const WorkingSurfaceModel* surface);
// The point labels of one string on lines of at most a little over 70 characters.
void AppendStringPointLabels(CReportLines& lines, CStringFolder& folder, int s);

// The whole report of the document's selected strings in the form the options choose.
CReportLines StringListingLines(CQm1Doc& document, const StringListOptions& options,
                                const StringListUnits& units, const std::string& date);

// The command: asks for the form and writes lotlist.rtf into the job folder, which is opened.
void ListSelectedStrings(CQm1Doc& document);

}  // namespace qm
