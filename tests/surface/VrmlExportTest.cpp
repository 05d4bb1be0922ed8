#include "surface/VrmlExport.h"
#include "TriangleModelFixture.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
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

// The world of the job below, written by hand from the layout of the format.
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
    "DEF pts Coordinate {\n"
    "   point [\n"
    "       100.000   10.000  200.000,\n"
    "       105.000   12.000  205.000,\n"
    "       110.000    0.000  210.000,\n"
    "       100.000   14.000  210.000         ]\n"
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
    "            coord USE pts\n"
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
        folder.AddString("single", 0x000000FFu, 1);
        folder.AppendVertex(1, 0);
        folder.AddString("three", 0x00804020u, 1);
        for (const int number : {1, 2, 3})
            folder.AppendVertex(number, 0);
        ASSERT_EQ(store_.DeleteRecord(1), 0);
    }
    std::string ExportPath() const { return folder_.Folder() + "world"; }

    ScriptedUiServices ui_;
    StringFolderItems folders_;
};

TEST_F(VrmlExportTest, TheWorldOfAFourPointJobIsWrittenByteForByte)
{
    ASSERT_EQ(model_.IsClockwise(0), 0);
    ASSERT_EQ(model_.IsClockwise(1), 1);
    EXPECT_EQ(ExportVrml(ExportPath(), store_, &model_, folders_), ExportPath() + ".wrl");
    EXPECT_EQ(FileText(ExportPath() + ".wrl"), kFourPointWorld);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(VrmlExportTest, AJobWhoseHeightsAreAllZeroLooksFromHeightZero)
{
    for (int record = 0; record < store_.GetCount(); ++record)
        store_.SetHeight(record, 0.0);
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, &model_, folders_, text));
    EXPECT_NE(text.find("     position  0.0    0.000   10.000     description"), std::string::npos);
}

TEST_F(VrmlExportTest, AJobWithoutHeightsLeavesTheHeaderOnlyAndSaysSo)
{
    for (int record = 0; record < store_.GetCount(); ++record)
        store_.SetHeight(record, 1e15);
    EXPECT_EQ(ExportVrml(ExportPath(), store_, &model_, folders_), "");
    EXPECT_EQ(FileText(ExportPath() + ".wrl"), "#VRML V2.0 utf8\n\n");
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"All the points in job have NULL height.No use in continuing"});
}

TEST_F(VrmlExportTest, AnUndefinedNameOrAFileThatCannotBeMadeIsSaid)
{
    EXPECT_EQ(ExportVrml("", store_, &model_, folders_), "");
    const std::string unwritable = folder_.Folder() + "missing/world";
    EXPECT_EQ(ExportVrml(unwritable, store_, &model_, folders_), "");
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"Export file name is not yet defined. Do in plot parameters",
                                        "Error opening file " + unwritable + ".wrl"}));
}

TEST_F(VrmlExportTest, AJobWithoutAModelOrStringsHasEmptyShapes)
{
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, nullptr, {}, text));
    EXPECT_NE(text.find("            coordIndex [\n            ]\n            solid FALSE\n"),
              std::string::npos);
    EXPECT_NE(text.find("               color [\n               ]\n"), std::string::npos);
}

// The numbers of the point list read as printf writes them, halves and large values included.
class VrmlNumbersTest : public TriangleModelTest {
protected:
    ScriptedUiServices ui_;
};

TEST_F(VrmlNumbersTest, PointLinesAreWrittenAsPrintfWritesThem)
{
    const double values[][3] = {{0.0005, 0.0015, -0.0025},     {1.0625, -1.0625, 2.5},
                                {123456.7895, 0.001, -0.0004}, {-99999.9995, 1e9, 99.9999},
                                {0.0, -0.0, 5000000.125},      {1e-7, 12.3456, -7.0}};
    int number = 1;
    for (const auto& v : values)
        AddPoint(number++, v[0], v[2], v[1]);
    std::string text;
    ASSERT_TRUE(VrmlWorldText(store_, nullptr, {}, text));
    for (int record = 0; record < store_.GetCount(); ++record) {
        double height = store_.GetEffectiveHeight(record);
        if (std::fabs(height) < 0.001)
            height = 0.0;
        char line[128];
        std::snprintf(line, sizeof line, "      %8.3f %8.3f %8.3f", store_.GetEasting(record), height,
                      store_.GetNorthing(record));
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace qm::test
