/*
 * Makes string folders in the job's document and the drawing states that the string painters are
 * run with, for a screen window and a printed page. A test adds a folder, then its strings, then
 * sets the end style, which reaches the strings already in the folder and none added afterwards.
 * The states hold bare pointers to the device context, the fixture's class definitions and the
 * document's short line table, so they must not outlive these.
 */
#include "StringPaintFixture.h"

#include "common/AngleConversions.h"

#include <gmock/gmock.h>

#include <fstream>
#include <memory>

namespace qm::test {

void StringPaintFixture::SetUp()
{
    PlanPaintFixture::SetUp();
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // painter looks for the line type.
    std::ofstream(variable_ / "ltype") << "*2) Dashed\n0,0,6,0\n10\n";
}

void StringPaintFixture::TearDown()
{
    // EXPECT, not ASSERT: a failed ASSERT would return here and skip the base class's teardown.
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());
    PlanPaintFixture::TearDown();
}

CStringFolder& StringPaintFixture::AddFolder(const std::string& name)
{
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName(name);
    // The move gives the folder away, so the reference returned comes from a lookup by name and
    // not from the local pointer.
    document_.FindOrCreateStringFolder(std::move(folder), 0, 1);
    return *document_.FindStringFolder(name);
}

int StringPaintFixture::AddString(CStringFolder& folder, const std::vector<TestVertex>& vertices,
                                  std::uint32_t penWord, int lineType, const std::string& stringClass)
{
    // Names count up from the strings already there: the first string of a folder is "s1", the
    // next "s2".
    const int s =
        folder.AddString("s" + std::to_string(folder.GetStore().GetStringCount() + 1), penWord, lineType);
    folder.GetStore().SetStringClass(s, stringClass);
    for (const TestVertex& vertex : vertices) {
        const std::uint8_t flags = vertex.arc == kArcClockwise       ? kVertexArcClockwise
                                   : vertex.arc == kArcAnticlockwise ? kVertexArcAnticlockwise
                                                                     : 0;
        folder.AppendVertex(vertex.point, flags);
    }
    return s;
}

void StringPaintFixture::SetEndStyle(CStringFolder& folder, int endStyle, double widthMm)
{
    CStringStore& strings = folder.GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        strings.SetStringWidth(s, widthMm);
        for (int i = 0; i < strings.GetVertexCount(s); ++i)
            strings.SetVertexKind(s, i, endStyle);
    }
}

StringDrawingState StringPaintFixture::ScreenState(DeviceContext& dc)
{
    StringDrawingState state;
    state.m_dc = &dc;
    // The window is copied at this moment, so ShowWindow has to come first; a later change of
    // transforms_ does not reach the state.
    state.m_windowMinE = transforms_.m_minE;
    state.m_windowMinN = transforms_.m_minN;
    state.m_windowMaxE = transforms_.m_maxE;
    state.m_windowMaxN = transforms_.m_maxN;
    state.m_screenScale = transforms_.m_scale;
    state.m_clientHeight = transforms_.m_clientHeight;
    state.m_classDefs = &classDefs_;
    state.m_shortLines = &document_.GetShortLineTable();
    return state;
}

StringDrawingState StringPaintFixture::PaperState(DeviceContext& dc)
{
    StringDrawingState state;
    state.m_dc = &dc;
    state.m_printing = 1;
    // At 1:1000 a metre on the ground is a millimetre on paper, so the sheet size serves as the
    // window's limits too: a sheet 400 mm wide reaches easting 400.
    state.m_windowMaxE = state.m_sheetMaxE = dc.GetDeviceCaps(DeviceCap::HorzSize);
    state.m_windowMaxN = state.m_sheetMaxN = dc.GetDeviceCaps(DeviceCap::VertSize);
    state.m_plotScale = 1000.0;
    state.m_plotRotation = kHalfPi;
    state.m_classDefs = &classDefs_;
    state.m_shortLines = &document_.GetShortLineTable();
    return state;
}

CStringClassDef FillClass(const std::string& name, std::uint32_t fillColour)
{
    CStringClassDef definition;
    definition.className = name;
    definition.fillOn = 1;
    definition.fillColour = fillColour;
    return definition;
}

CStringClassDef HatchClass(const std::string& name, const std::string& pattern)
{
    CStringClassDef definition;
    definition.className = name;
    definition.hatchOn = 1;
    definition.hatchName = pattern;
    return definition;
}

std::vector<RecordedLine> LinesOf(const RecordingDeviceContext& dc)
{
    std::vector<RecordedLine> lines;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Line))
        lines.push_back({record.points[0], record.points[1]});
    return lines;
}

}  // namespace qm::test
