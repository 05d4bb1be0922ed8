/*
 * Checks the export of a job's points, triangles and strings to a VRML 2.0 world, both as exact
 * text and by loading it with VTK. VrmlWorldText builds the text in a string, while ExportVrml
 * writes it to the given path plus .wrl and returns that path, or an empty string on failure. The
 * four-point fixture mixes live, deleted and heightless points, and its tests vary the heights,
 * the model, the folders or the path. The last two fixtures cover a large generated grid and the
 * formatting of numbers.
 */
#include "surface/VrmlExport.h"
#include "TriangleModelFixture.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "testing/PythonScript.h"
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm::test {
namespace {

// The world of the job below, written by hand from the layout of the format. The points' Coordinate
// node sits in the coord field of the first geometry that indexes them, the triangles', and the
// strings' geometry uses it by name: a Coordinate node is allowed only as a geometry's coord, and a
// reader fails on one at the top level of the file.
constexpr const char* kFourPointWorld =
    "#VRML V2.0 utf8\n"
    "\n"
    "Viewpoint {\n"
    "     position  0.0    8.000   10.000     description \"North View\"\n"
    "}\n"
    "DirectionalLight {\n"
    "    color      1 1 1\n"
    "     direction  -0.707107 -0.707106 -3.732034\n"
    "    intensity  1\n"
    "    on         TRUE\n"
    "}\n"
    "Transform {\n"
    "   translation  -102.500  -10.000 -205.000\n"
    "   children [\n"
    "      Shape {\n"
    "         appearance Appearance {\n"
    "            material  Material {\n"
    "               diffuseColor 0.5 1 0.5\n"
    "            }\n"
    "         }\n"
    "         geometry IndexedFaceSet {\n"
    "            creaseAngle 2.0\n"
    "            coord DEF pts Coordinate {\n"
    "   point [\n"
    "       100.000   10.000  200.000,\n"
    "       105.000   12.000  205.000,\n"
    "       110.000    0.000  210.000,\n"
    "       100.000   14.000  210.000         ]\n"
    "}\n"
    "            coordIndex [\n"
    "                 0,     3,     2, -1,\n"
    "                 0,     3,     2, -1            ]\n"
    "            solid FALSE\n"
    "         }\n"
    "      }\n"
    "      Shape {\n"
    "         geometry IndexedLineSet {\n"
    "            color Color {\n"
    "               color [\n"
    "           0.125 0.250 0.500               ]\n"
    "            }\n"
    "coord USE pts\n"
    "colorPerVertex   FALSE\n"
    "            coordIndex [\n"
    "              0,\n"
    "              2,\n"
    "              -1            ]\n"
    "         }\n"
    "      }\n"
    "   ]\n"
    "}\n";

// Opened as binary so that line ends are compared as written. A file that cannot be opened gives
// an empty text.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Points 1 (100, 200, 10), 2 (105, 205, 12, deleted), 3 (110, 210, no height) and 4 (100, 210, 14);
// triangle 1-3-4 stored anticlockwise, 1-4-3 clockwise and 1-2-4 on the deleted point; in folder "lots" a
// string of point 1 alone (red) and one of points 1, 2 and 3.
class VrmlExportTest : public TriangleModelTest {
protected:
    // The expected world follows from these values. Its centre, 102.5 and 205, lies midway between
    // the extremes of points 1, 2 and 4: deleted point 2 counts, but point 3, which has no height,
    // does not. Point 3 is still listed, at height 0.000, and the lowest height, 10, is the
    // vertical shift.
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddPoint(1, 100.0, 200.0, 10.0);
        AddPoint(2, 105.0, 205.0, 12.0);
        AddPoint(3, 110.0, 210.0);
        AddPoint(4, 100.0, 210.0, 14.0);
        AddTriangle(1, 3, 4);
        AddTriangle(1, 4, 3);
        // Left out: its point 2 is deleted below.
        AddTriangle(1, 2, 4);
        folders_.push_back(std::make_unique<CStringFolderItem>("lots", "", folder_.Folder(), "job", &store_));
        CStringFolder& folder = *folders_.back()->GetFolder();
        // A string of one point draws no line, so neither it nor its red may appear in the world.
        folder.AddString("single", 0x000000FFu, 1);
        folder.AppendVertex(1, 0);
        // The lowest byte is red and each byte is divided by 256: 0x20, 0x40 and 0x80 become
        // 0.125, 0.250 and 0.500.
        folder.AddString("three", 0x00804020u, 1);
        for (const int number : {1, 2, 3})
            folder.AppendVertex(number, 0);
        // Takes a record counted from 0, so this deletes point 2. It comes last, so that the
        // triangle and the string were added while the point was still there. The string then runs
        // from point 1 straight to 3.
        ASSERT_EQ(store_.DeleteRecord(1), 0);
    }
    // Has no extension, because ExportVrml adds .wrl itself.
    std::string ExportPath() const { return folder_.Folder() + "world"; }

    ScriptedUiServices ui_;
    // The items hold the address of the store, which belongs to a base class and so is destroyed
    // after them.
    StringFolderItems folders_;
};

TEST_F(VrmlExportTest, TheWorldOfAFourPointJobIsWrittenByteForByte)
{
    // One triangle of each winding is needed: both must come out as 0, 3, 2, so the anticlockwise
    // one is turned round and the clockwise one kept.
    ASSERT_EQ(model_.IsClockwise(0), 0);
    ASSERT_EQ(model_.IsClockwise(1), 1);
    EXPECT_EQ(ExportVrml(ExportPath(), store_, &model_, folders_), ExportPath() + ".wrl");
    EXPECT_EQ(FileText(ExportPath() + ".wrl"), kFourPointWorld);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(VrmlExportTest, AJobWhoseHeightsAreAllZeroLooksFromHeightZero)
{
    // Zero is a real height, unlike the 1e15 of the next test, so the export must go through. The
    // loop also covers the deleted point and the one that had no height.
    for (int record = 0; record < store_.GetCount(); ++record)
        store_.SetHeight(record, 0.0);
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, &model_, folders_, text));
    EXPECT_NE(text.find("     position  0.0    0.000   10.000     description"), std::string::npos);
}

TEST_F(VrmlExportTest, AJobWithoutHeightsLeavesTheHeaderOnlyAndSaysSo)
{
    // 1e15 marks a missing height. With none left the export fails, yet the file stays behind with
    // just its header.
    for (int record = 0; record < store_.GetCount(); ++record)
        store_.SetHeight(record, 1e15);
    EXPECT_EQ(ExportVrml(ExportPath(), store_, &model_, folders_), "");
    EXPECT_EQ(FileText(ExportPath() + ".wrl"), "#VRML V2.0 utf8\n\n");
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"All the points in job have NULL height.No use in continuing"});
}

TEST_F(VrmlExportTest, AnUndefinedNameOrAFileThatCannotBeMadeIsSaid)
{
    // An empty path is refused with a message of its own.
    EXPECT_EQ(ExportVrml("", store_, &model_, folders_), "");
    // The folder is not created for the caller, so opening fails, and the message names the path
    // with .wrl added.
    const std::string unwritable = folder_.Folder() + "missing/world";
    EXPECT_EQ(ExportVrml(unwritable, store_, &model_, folders_), "");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"Export file name is not yet defined. Do in plot parameters",
                                        "Error opening file " + unwritable + ".wrl"}));
}

TEST_F(VrmlExportTest, AJobWithoutAModelOrStringsHasEmptyShapesWithoutPoints)
{
    std::string text;
    // The job still has its points, but with nothing to index them they must not be written.
    ASSERT_TRUE(VrmlWorldText(store_, nullptr, {}, text));
    EXPECT_NE(text.find("            creaseAngle 2.0\n            coordIndex [\n            ]\n            "
                        "solid FALSE\n"),
              std::string::npos);
    // Nothing stands between the colours and colorPerVertex, which is where the strings' coord
    // field would be.
    EXPECT_NE(text.find("               color [\n               ]\n            }\ncolorPerVertex"),
              std::string::npos);
    // The first "coord" in the text is the start of "coordIndex", so no coord field comes before
    // it.
    EXPECT_EQ(text.find("coord"), text.find("coordIndex"));
}

TEST_F(VrmlExportTest, WithoutTrianglesTheStringsDefineThePoints)
{
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, nullptr, folders_, text));
    EXPECT_NE(text.find("            creaseAngle 2.0\n            coordIndex [\n"), std::string::npos);
    // The line set is now the first geometry to index the points, so the definition moves there
    // from the face set, and no USE may remain.
    const std::size_t defined = text.find("            }\ncoord DEF pts Coordinate {\n   point [\n");
    ASSERT_NE(defined, std::string::npos);
    EXPECT_GT(defined, text.find("IndexedLineSet"));
    EXPECT_EQ(text.find("USE pts"), std::string::npos);
}

// The triangles and polylines that VTK's VRML importer (python3-vtk9) reads from a world file.
std::string ReadWithVtk(const std::filesystem::path& world)
{
    // Prints the two counts with a space between and a line end after, which the callers' expected
    // texts include.
    constexpr char kCount[] = R"(import sys
import vtk
importer = vtk.vtkVRMLImporter()
importer.SetFileName(sys.argv[1])
importer.Update()
triangles = polylines = 0
actors = importer.GetRenderer().GetActors()
actors.InitTraversal()
for _ in range(actors.GetNumberOfItems()):
    data = actors.GetNextActor().GetMapper().GetInput()
    triangles += data.GetNumberOfPolys()
    polylines += data.GetNumberOfLines()
print(triangles, polylines)
)";
    const auto [output, status] = RunPythonScript(world.parent_path(), kCount, {world});
    // A failed run returns its output in a form that cannot match the counts, so the test's
    // message shows what went wrong.
    return status == 0 ? output : "failed (" + std::to_string(status) + "): " + output;
}

TEST_F(VrmlExportTest, VtkReadsTheWorldOfTheFourPointJob)
{
    ASSERT_EQ(ExportVrml(ExportPath(), store_, &model_, folders_), ExportPath() + ".wrl");
    // Two triangles, as the one on deleted point 2 is left out, and one polyline, as the
    // single-point string draws nothing.
    EXPECT_EQ(ReadWithVtk(ExportPath() + ".wrl"), "2 1\n");
    // Writes over the same file without a model, so the strings have to bring the points
    // themselves.
    ASSERT_EQ(ExportVrml(ExportPath(), store_, nullptr, folders_), ExportPath() + ".wrl");
    EXPECT_EQ(ReadWithVtk(ExportPath() + ".wrl"), "0 1\n");
}

// A jittered grid of 50 x 40 points with every seventh triangle deleted, and a string along each of
// its first five rows.
class VrmlGridExportTest : public TriangleModelTest {
protected:
    ScriptedUiServices ui_;
};

TEST_F(VrmlGridExportTest, VtkReadsEveryTriangleAndStringOfAGeneratedJob)
{
    constexpr int kColumns = 50;
    AddRandomModel(61, kColumns, 40, 10.0, 1, 1000.0, 5000.0, true);
    // Counted from the model, so the expected number follows whatever was deleted.
    int liveTriangles = 0;
    for (int slot = 0; slot < model_.GetCount(); ++slot)
        liveTriangles += model_.IsDeleted(slot) == 0 ? 1 : 0;
    // Guards against a nearly empty model passing. The grid has 49 x 39 cells, 3822 triangles at
    // two a cell, and about 3276 once each seventh is gone.
    ASSERT_GT(liveTriangles, 3000);
    StringFolderItems folders;
    folders.push_back(std::make_unique<CStringFolderItem>("rows", "", folder_.Folder(), "job", &store_));
    CStringFolder& folder = *folders.back()->GetFolder();
    // Points are numbered from 1 a row at a time, so row 1 runs from 51 to 100. The five strings
    // are the 5 polylines expected below.
    for (int row = 0; row < 5; ++row) {
        folder.AddString("row", 0x00FF0000u, 1);
        for (int column = 0; column < kColumns; ++column)
            folder.AppendVertex(1 + row * kColumns + column, 0);
    }
    const std::string path = folder_.Folder() + "grid";
    ASSERT_EQ(ExportVrml(path, store_, &model_, folders), path + ".wrl");
    EXPECT_EQ(ReadWithVtk(path + ".wrl"), std::to_string(liveTriangles) + " 5\n");
}

// The numbers of the point list read as printf writes them, halves and large values included.
class VrmlNumbersTest : public TriangleModelTest {
protected:
    ScriptedUiServices ui_;
};

TEST_F(VrmlNumbersTest, PointLinesAreWrittenAsPrintfWritesThem)
{
    // Each row is easting, height, northing, the order of the file, so AddPoint below takes the
    // last two swapped. 1.0625 is held exactly and is a true half at the third decimal, whereas
    // 0.0005 lies slightly to one side.
    const double values[][3] = {{0.0005, 0.0015, -0.0025},     {1.0625, -1.0625, 2.5},
                                {123456.7895, 0.001, -0.0004}, {-99999.9995, 1e9, 99.9999},
                                {0.0, -0.0, 5000000.125},      {1e-7, 12.3456, -7.0}};
    int number = 1;
    for (const auto& v : values)
        AddPoint(number++, v[0], v[2], v[1]);
    // A triangle, so that the world holds the points.
    AddTriangle(1, 2, 3);
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, &model_, {}, text));
    for (int record = 0; record < store_.GetCount(); ++record) {
        // Heights under a millimetre count as zero, so -0.0 prints without its sign, while 0.001
        // is not below the limit and stays. Eastings and northings get no such treatment.
        double height = store_.GetEffectiveHeight(record);
        if (std::fabs(height) < 0.001)
            height = 0.0;
        char line[128];
        // A width of 8 is only a minimum, so 1e9 simply runs wider.
        std::snprintf(line, sizeof line, "      %8.3f %8.3f %8.3f", store_.GetEasting(record), height,
                      store_.GetNorthing(record));
        // The text searched for stops before the comma, because the last point of the list has a
        // bracket after it instead. All six points are looked for, although the triangle uses
        // three.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace qm::test
