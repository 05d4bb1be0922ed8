/*
 * Checks the DXF text that CDxfWriter makes from a CCadDrawing, and the tables, blocks and header
 * that a CCadDrawing keeps itself. The small drawing comes out of CDrawingExport through
 * MakeCadDrawing and is compared byte for byte; the other writer tests build their drawings
 * directly. Groups and ValuesAfter split the text back into pairs of code and value, so that a
 * test can look at single groups without depending on the whole file.
 */
#include "exchange/DxfWriter.h"
#include "DxfFixtures.h"
#include "exchange/CadDrawing.h"
#include "exchange/DrawingExport.h"
#include "testing/ProcessLocale.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

// The (code, value) pairs of a DXF text.
std::vector<std::pair<int, std::string>> Groups(const std::string& dxf)
{
    std::vector<std::pair<int, std::string>> groups;
    std::istringstream lines(dxf);
    std::string code;
    std::string value;
    // A group is two lines, the code and then the value. One stray line break inside a value would
    // shift the pairs after it, and stoi throws when it then meets a line that is no number.
    while (std::getline(lines, code) && std::getline(lines, value))
        groups.emplace_back(std::stoi(code), value);
    return groups;
}

// The values of the groups of one code that follow a group (0, kind).
std::vector<std::string> ValuesAfter(const std::string& dxf, const std::string& kind, int code)
{
    std::vector<std::string> values;
    // Each group 0 starts a new record and so switches collecting on or off. The values of all
    // records of the kind come back in file order.
    bool inside = false;
    for (const auto& [groupCode, value] : Groups(dxf)) {
        if (groupCode == 0)
            inside = value == kind;
        else if (inside && groupCode == code)
            values.push_back(value);
    }
    return values;
}

// The drawing of the tiny collection: one layer, one line, one text.
CCadDrawing TinyCollection()
{
    CDrawingExport drawing;
    drawing.AddLine("kerb", 1.5, 2.25, 7.0, 3.0, 4.0, 8.0, Rgb{255, 0, 0}, 1, true);
    // Kerb and kerb are one layer to the collector, so the drawing has a single one.
    drawing.AddText(Rgb{255, 0, 0}, 5.0, 6.0, 9.0, 2.5, 0.0, "AB", "Kerb", "", 0, 0);
    return drawing.MakeCadDrawing("/nowhere/");
}

CadEntity InsertOf(const std::string& block)
{
    CadInsert insert;
    insert.block = block;
    // The common part is left at its defaults; AddEntity hands out the handle.
    return {{}, insert};
}

TEST(DxfWriterTest, TheTinyCollectionIsTheHandWrittenFileByteForByteInEveryLocale)
{
    const std::string expected = test::TinyCollectionDxf();
    EXPECT_EQ(CDxfWriter::Write(TinyCollection()), expected);

    test::ProcessLocale german("de_DE.UTF-8");
    // The German locale writes a decimal comma. If it is missing, the second comparison would
    // repeat the first and prove nothing, so the test stops here.
    ASSERT_TRUE(german.Active()) << "the locale de_DE.UTF-8 is not installed";
    EXPECT_EQ(CDxfWriter::Write(TinyCollection()), expected);
}

TEST(DxfWriterTest, ControlCharactersAndCaretsGoOutInCaretFormSoNoValueAddsGroups)
{
    struct Case {
        std::string text;
        std::string written;
    };
    // A control character becomes a caret and the character 0x40 higher: the line feed 0x0A gives
    // J and 0x1F gives the underscore. A caret itself gets a blank after it to stay distinct, and
    // bytes from 0x80 pass unchanged. The text with a nul needs its length of 7, or the string
    // would end at the nul.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"two\nlines", "two^Jlines"},
        {"cr\r\ntab\t", "cr^M^Jtab^I"},
        {std::string("nul\0end", 7), "nul^@end"},
        {"a^b", "a^ b"},
        {"\x1f", "^_"},
        {"\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDxfWriter::CaretEncoded(c.text), c.written) << c.written;

    CCadDrawing drawing;
    CadEntity text{{}, CadText{}};
    // Written raw, this layer would end the file early and the text below would start a LINE
    // record; the checks look for both.
    text.common.layer = "LAYER\n  0\nEOF";
    std::get<CadText>(text.data).text = "  0\nLINE\n";
    drawing.AddEntity(drawing.ModelSpace(), text);
    const std::string dxf = CDxfWriter::Write(drawing);
    EXPECT_EQ(ValuesAfter(dxf, "TEXT", 1), std::vector<std::string>{"  0^JLINE^J"});
    EXPECT_EQ(ValuesAfter(dxf, "TEXT", 8), std::vector<std::string>{"LAYER^J  0^JEOF"});
    EXPECT_TRUE(ValuesAfter(dxf, "LINE", 8).empty());
    EXPECT_EQ(Groups(dxf).back(), (std::pair<int, std::string>{0, "EOF"}));
}

TEST(DxfWriterTest, RealsAreTheShortestTextThatReadsBackWithAPointAndHandlesAreUpperCaseHex)
{
    struct Case {
        double value;
        std::string written;
    };
    // A whole number gets .0 and a value with an exponent stays without a point. Minus zero loses
    // its sign, and 100000.0 is written out although 1e+05 would be shorter.
    const std::vector<Case> cases = {
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {1.0, "1.0"},
        {-12.0, "-12.0"},
        {0.1, "0.1"},
        {2.25, "2.25"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e-7, "1e-07"},
        {123456789012.5, "123456789012.5"},
        {1e22, "1e+22"},
        {100000.0, "100000.0"},
        {-1e15, "-1e+15"},
    };
    test::ProcessLocale german("de_DE.UTF-8");
    for (const Case& c : cases) {
        CCadDrawing drawing;
        drawing.SetHeaderReal("$VIEWSIZE", c.value);
        const std::string dxf = CDxfWriter::Write(drawing);
        // Codes are padded to three columns, so the blanks are part of the expected text.
        const std::string expected = "  9\n$VIEWSIZE\n 40\n" + c.written + "\n";
        EXPECT_NE(dxf.find(expected), std::string::npos) << c.written;
    }

    CCadDrawing drawing;
    for (int i = 0; i < 300; ++i)
        drawing.AddEntity(drawing.ModelSpace(), {{}, CadPoint{}});
    const std::string dxf = CDxfWriter::Write(drawing);
    // 300 points push the handles past FF, which brings letters into play. The last point has
    // 0x146 = 326 and the seed is the next free number, 0x147 = 327.
    EXPECT_NE(dxf.find("  9\n$HANDSEED\n  5\n147\n"), std::string::npos);
    EXPECT_EQ(ValuesAfter(dxf, "POINT", 5).back(), "146");
    EXPECT_NE(dxf.find("  5\nFF\n"), std::string::npos);
}

TEST(DxfWriterTest, EveryObjectHasAHandleOfItsOwnBelowTheSeedAndItsOwnerIsAnObjectOrNone)
{
    CCadDrawing drawing = TinyCollection();
    CadPolyline polyline;
    polyline.vertices.resize(3);
    drawing.AddEntity(drawing.AddBlock("PILE", 0), {{}, polyline});
    const std::string dxf = CDxfWriter::Write(drawing);

    std::set<unsigned long> handles;
    // Owners are gathered first and looked up after the loop, as an owner may stand later in the
    // file than the object that names it.
    std::vector<unsigned long> owners;
    for (const auto& [code, value] : Groups(dxf)) {
        // Most records carry their handle in group 5, dimension styles in group 105. The header's
        // seed uses group 5 too, so it lands in the same set and would clash with an object that
        // had taken its number.
        if (code == 5 || code == 105) {
            EXPECT_TRUE(handles.insert(std::stoul(value, nullptr, 16)).second) << value;
        }
        if (code == 330)
            owners.push_back(std::stoul(value, nullptr, 16));
    }
    handles.erase(drawing.NextHandle());  // the seed itself, in the header
    EXPECT_LT(*handles.rbegin(), drawing.NextHandle());
    // An owner of 0 means that the object has none.
    for (const unsigned long owner : owners)
        EXPECT_TRUE(owner == 0 || handles.count(owner) == 1) << std::hex << owner;
}

TEST(CadDrawingTest, ANewDrawingHoldsTheStandardEntriesFoundInAnyCase)
{
    CCadDrawing drawing;
    EXPECT_EQ(drawing.Layers().size(), 1u);
    EXPECT_EQ(drawing.Layers()[0].name, "0");
    for (const char* name : {"byblock", "ByLayer", "continuous"})
        EXPECT_NE(drawing.FindLineType(name), nullptr) << name;
    EXPECT_EQ(drawing.DefaultLineType().name, "CONTINUOUS");
    EXPECT_EQ(drawing.FindLineType("DASHED"), nullptr);
    EXPECT_NE(drawing.FindTextStyle("Standard"), nullptr);
    // The addresses are compared: the lookup has to return the drawing's own block, not an equal
    // one.
    EXPECT_EQ(drawing.FindBlock("*model_space"), &drawing.ModelSpace());
    EXPECT_EQ(drawing.FindBlock("*Paper_Space"), &drawing.PaperSpace());
    EXPECT_TRUE(drawing.PaperSpace().paperSpace);
    EXPECT_EQ(drawing.FindHeader("$ACADVER")->groups[0].value, CadGroup({1, std::string("AC1014")}).value);
    EXPECT_EQ(drawing.FindHeader("$DWGCODEPAGE")->groups[0].value,
              CadGroup({3, std::string("ANSI_1252")}).value);
}

TEST(CadDrawingTest, DeletingTheInsertsOfModelSpaceKeepsTheOtherEntitiesInOrder)
{
    CCadDrawing drawing;
    CadBlock& mark = drawing.AddBlock("MARK", 0);
    // An insert inside a block, which the deletion in model space must leave alone.
    drawing.AddEntity(mark, InsertOf("X"));
    const CadHandle line = drawing.AddEntity(drawing.ModelSpace(), {{}, CadLine{}});
    drawing.AddEntity(drawing.ModelSpace(), InsertOf("MARK"));
    const CadHandle circle = drawing.AddEntity(drawing.ModelSpace(), {{}, CadCircle{}});
    drawing.AddEntity(drawing.ModelSpace(), InsertOf("MARK"));
    drawing.DeleteModelSpaceInserts();
    ASSERT_EQ(drawing.ModelSpace().entities.size(), 2u);
    // The handles show that the two entities left are the ones added, in their old order.
    EXPECT_EQ(drawing.ModelSpace().entities[0].common.handle, line);
    EXPECT_EQ(drawing.ModelSpace().entities[1].common.handle, circle);
    EXPECT_EQ(drawing.FindBlock("mark")->entities.size(), 1u);
}

TEST(CadDrawingTest, SettingAHeaderVariableAgainReplacesItInItsPlace)
{
    CCadDrawing drawing;
    const std::size_t count = drawing.Header().size();
    drawing.SetHeaderPoint("$EXTMIN", 5.0, 5.0, 0.0);
    EXPECT_EQ(drawing.Header().size(), count);
    // The variable keeps its fourth place in the header, whereas a new name such as $PDMODE is
    // appended at the end.
    EXPECT_EQ(drawing.Header()[3].name, "$EXTMIN");
    EXPECT_EQ(std::get<double>(drawing.Header()[3].groups[0].value), 5.0);
    drawing.SetHeaderInteger("$PDMODE", 0);
    EXPECT_EQ(drawing.Header().back().name, "$PDMODE");
}

}  // namespace
}  // namespace qm
