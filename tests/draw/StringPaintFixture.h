#pragma once

#include "PlanPaintFixture.h"
#include "document/StringClassDef.h"
#include "draw/StringDrawingState.h"
#include "jobdb/StringFolder.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A string vertex: a point number and, for an arc centre, the arc's direction.
struct TestVertex {
    int point = 0;
    int arc = kArcNone;
};

// A line as the recording device kept it.
struct RecordedLine {
    DcPoint from;
    DcPoint to;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// The line type of the fixture's Variable folder: 6 units of dash in every 10.
inline constexpr int kDashedLineType = 2;

// The plan painters' job with string folders made in the document, and the drawing states the
// string painters are given on the screen and on paper. The Variable folder is the fixture's own,
// holding the dashed line type. The painters show no message.
class StringPaintFixture : public PlanPaintFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new folder of the document (current and displayed), bound to the job's points.
    CStringFolder& AddFolder(const std::string& name);
    // Appends a string of the vertices to the folder; its index.
    int AddString(CStringFolder& folder, const std::vector<TestVertex>& vertices, std::uint32_t penWord = 0,
                  int lineType = 1, const std::string& stringClass = "");
    // Every vertex of every string of the folder gets the end style and the string the drawing
    // width, as the plan drawing prepares them from the point symbol.
    static void SetEndStyle(CStringFolder& folder, int endStyle, double widthMm);

    // The screen window of ShowWindow on dc.
    StringDrawingState ScreenState(DeviceContext& dc);
    // A printed page with the plot origin at (0, 0), 1:1000, north up, no shifts.
    StringDrawingState PaperState(DeviceContext& dc);

    std::vector<CStringClassDef> classDefs_;
    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

// A class definition of that name with fill (colour) or hatch (pattern name) on.
CStringClassDef FillClass(const std::string& name, std::uint32_t fillColour);
CStringClassDef HatchClass(const std::string& name, const std::string& pattern);

std::vector<RecordedLine> LinesOf(const RecordingDeviceContext& dc);

}  // namespace qm::test
