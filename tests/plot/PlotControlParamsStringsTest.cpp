/*
 * Checks how plot parameters prepare the strings of an open document for drawing: which segments
 * carry a label, which symbol and width the strings take, and which label modes their vertices
 * get. Each test puts folders into the document, sets switches on the parameters, runs a preparing
 * call and reads the outcome back from the same string stores. The two sides meet only through the
 * document pointer given to the parameters, which the last test withholds. The label flag of a
 * straight segment sits on the vertex where it arrives, so a string's first vertex has none.
 */
#include "plot/PlotControlParams.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// A string of a folder: its ID and its vertices, each a point number and its arc flags.
struct Vertex {
    int point;
    std::uint8_t flags = 0;
};
struct StringOf {
    std::string id;
    std::vector<Vertex> vertices;
};

// An open job whose document gets string folders, and its plot parameters.
class PlotControlParamsStringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is redirected into the temporary folder before the document opens, so that
        // whatever is read or written from here on uses the test's own file.
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        WriteBytes(folder_ / "db.job", RecordBytes({MakeRecord(10, 0.0, 0.0), MakeRecord(11, 10.0, 0.0)}));
        ASSERT_TRUE(document_.OnOpenDocument((folder_ / "db.job").string()));
        // The parameters get plain pointers to the document and its point store, so the document
        // has to outlive them.
        params_ = std::make_unique<CPlotControlParams>("", folder_.Folder(), "job", &document_.m_pointStore,
                                                       &document_);
    }
    void TearDown() override
    {
        // The parameters go first, while the document they point to still exists; the profile
        // location is shared by the whole process and must not leak into the next test.
        params_.reset();
        Profile::SetLocationForTests("");
    }

    // Adds a folder of the strings to the document; its string store.
    CStringStore& AddFolder(const std::string& name, const std::vector<StringOf>& strings)
    {
        auto folder = std::make_unique<CStringFolder>();
        folder->SetName(name);
        for (const StringOf& string : strings) {
            folder->AddString(string.id, 1, 1);
            // Vertices are appended without naming a string; they go to the one just added, so
            // each string must be filled before the next is begun.
            for (const Vertex& vertex : string.vertices)
                folder->AppendVertex(vertex.point, vertex.flags);
        }
        document_.FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder* added = document_.FindStringFolder(name);
        EXPECT_NE(added, nullptr);
        return added->GetStore();
    }

    // The label flags of a string's vertices.
    static std::vector<bool> Labelled(const CStringStore& store, int s)
    {
        std::vector<bool> flags;
        for (int i = 0; i < store.GetVertexCount(s); ++i)
            flags.push_back(store.IsSegmentLabelled(s, i));
        return flags;
    }

    TempFolder folder_;
    ScriptedUiServices ui_;
    CQm1Doc document_;
    std::unique_ptr<CPlotControlParams> params_;
};

using Flags = std::vector<bool>;

TEST_F(PlotControlParamsStringsTest, ASegmentSharedByTwoStringsIsLabelledOnlyInTheLaterOne)
{
    // Segments match by point number whatever their direction: b's 11-10 is a's 10-11. So a keeps
    // a label only on 11-12, its third vertex, while b keeps both of its own. Points 12 and 13 are
    // not in the job, which does not matter to the matching.
    CStringStore& store = AddFolder("lots", {{"a", {{10}, {11}, {12}}}, {"b", {{13}, {11}, {10}}}});
    params_->m_pointSymbolSize = 4.5;
    params_->MarkLabelledSegments();
    EXPECT_EQ(Labelled(store, 0), (Flags{false, false, true})) << "10-11 is drawn again by b";
    EXPECT_EQ(Labelled(store, 1), (Flags{false, true, true}));
    // Marking also hands the symbol size to the strings as their width, even though no symbol is
    // applied here.
    EXPECT_EQ(store.GetStringWidth(0), 4.5);
    EXPECT_EQ(store.GetStringWidth(1), 4.5);
}

TEST_F(PlotControlParamsStringsTest, OfSegmentsJoiningTheSamePointsInSeveralFoldersOnlyTheLastKeepsItsLabel)
{
    // The pair 10-11 occurs three times, twice within this folder and once in the next, and 10-12
    // occurs twice. Only c, the last to draw them, may keep the labels.
    CStringStore& first = AddFolder("first", {{"a", {{10}, {11}}}, {"b", {{11}, {10}, {12}}}});
    CStringStore& second = AddFolder("second", {{"c", {{12}, {10}, {11}}}});
    CStringStore& third = AddFolder("third", {{"d", {{20}, {21}}}});
    const StringFolderItems& folders = document_.GetStringFolders();
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(&folders[folders.size() - 3]->GetFolder()->GetStore(), &first) << "folders walk in list order";
    EXPECT_EQ(&folders.back()->GetFolder()->GetStore(), &third);

    params_->MarkLabelledSegments();
    EXPECT_EQ(Labelled(first, 0), (Flags{false, false}));
    EXPECT_EQ(Labelled(first, 1), (Flags{false, false, false})) << "10-11 and 10-12 come again in c";
    EXPECT_EQ(Labelled(second, 0), (Flags{false, true, true}));
    EXPECT_EQ(Labelled(third, 0), (Flags{false, true}));

    // Marking again gives the same flags.
    params_->MarkLabelledSegments();
    EXPECT_EQ(Labelled(first, 1), (Flags{false, false, false}));
    EXPECT_EQ(Labelled(second, 0), (Flags{false, true, true}));
}

TEST_F(PlotControlParamsStringsTest, AnArcIsOneSegmentBetweenItsEndsLabelledOnItsCentreVertex)
{
    // The arc runs 20-21-22 with 21 as its centre, which counts as the single segment 20-22. Its
    // label goes on the centre at index 1, and the end vertex at index 2 stays unlabelled, since
    // no straight segment arrives there.
    CStringStore& store = AddFolder("lots", {
                                                {"straight", {{20}, {22}}},
                                                {"arc", {{20}, {21, kVertexArcClockwise}, {22}, {23}}},
                                                {"closing", {{23}, {22}}},
                                            });
    params_->MarkLabelledSegments();
    EXPECT_EQ(Labelled(store, 0), (Flags{false, false})) << "the arc joins 20 and 22 again";
    EXPECT_EQ(Labelled(store, 1), (Flags{false, true, false, false})) << "22-23 is drawn again";
    EXPECT_EQ(Labelled(store, 2), (Flags{false, true}));
}

TEST_F(PlotControlParamsStringsTest, AnArcPointAtTheEndOfAStringIsNeitherLabelledNorCounted)
{
    // An arc needs a vertex after its centre to end on. In b the centre 11 comes last, so nothing
    // is formed from 10 to 11, and a's 10-11 stays the last of its kind and keeps its label.
    CStringStore& store = AddFolder("lots", {
                                                {"a", {{10}, {11}}},
                                                {"b", {{12}, {10}, {11, kVertexArcAnticlockwise}}},
                                                {"single", {{10}}},
                                            });
    params_->MarkLabelledSegments();
    EXPECT_EQ(Labelled(store, 0), (Flags{false, true})) << "b's last vertex makes no segment 10-11";
    EXPECT_EQ(Labelled(store, 1), (Flags{false, true, false}));
    EXPECT_EQ(Labelled(store, 2), (Flags{false}));
}

TEST_F(PlotControlParamsStringsTest, ThePointSymbolGoesToEveryStringAndVertex)
{
    CStringStore& first = AddFolder("first", {{"a", {{10}, {11}, {12}}}});
    CStringStore& second = AddFolder("second", {{"b", {{13}}}, {"c", {{14}, {15}}}});
    // The last value does not fit a byte: 0x102 is stored as 2. The width still uses the whole
    // number, 1.75 + 258 = 259.75, and changes with each symbol so that a value left from the
    // previous pass would be noticed.
    for (const int symbol : {kSymbolDoubleCircle, kSymbolByLayer, 0x102}) {
        SCOPED_TRACE(symbol);
        params_->m_pointSymbol = symbol;
        params_->m_pointSymbolSize = 1.75 + symbol;
        params_->ApplyPointSymbol();
        const int kind = symbol & 0xFF;  // the symbol taken as a byte
        for (CStringStore* store : {&first, &second}) {
            for (int s = 0; s < store->GetStringCount(); ++s) {
                EXPECT_EQ(store->GetStringWidth(s), 1.75 + symbol);
                for (int i = 0; i < store->GetVertexCount(s); ++i)
                    EXPECT_EQ(store->GetVertexKind(s, i), kind);
            }
        }
    }
}

TEST_F(PlotControlParamsStringsTest, TheLabelModesFollowTheBearingAndDistanceSwitches)
{
    CStringStore& store = AddFolder("lots", {{"a", {{10}, {11}, {12}}}, {"b", {{13}, {14}}}});
    const struct {
        int bearings;
        int distances;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bearings << c.distances);
        params_->m_stringLabels[kBearingLabel].on = c.bearings;
        params_->m_stringLabels[kDistanceLabel].on = c.distances;
        // The area switch runs opposite to the bearing switch, so a mode that followed the wrong
        // one would fail in every case.
        params_->m_stringLabels[kAreaLabel].on = 1 - c.bearings;
        params_->m_pointSymbolSize = 3.0 + c.distances;
        params_->ApplyLabelModes();
        for (int s = 0; s < store.GetStringCount(); ++s) {
            EXPECT_EQ(store.GetStringWidth(s), 3.0 + c.distances);
            for (int i = 0; i < store.GetVertexCount(s); ++i) {
                // A switch that is on becomes mode 2 and one that is off becomes 0, on the first
                // vertex too, though no segment arrives there.
                EXPECT_EQ(store.GetBearingLabel(s, i), c.bearings ? 2 : 0);
                EXPECT_EQ(store.GetDistanceLabel(s, i), c.distances ? 2 : 0);
            }
        }
    }
}

TEST_F(PlotControlParamsStringsTest, WithoutADocumentNothingIsPrepared)
{
    CStringStore& store = AddFolder("lots", {{"a", {{10}, {11}}}});
    // Same point store but a null document: the strings can't be reached, and all three calls must
    // return without touching them.
    CPlotControlParams detached("", folder_.Folder(), "job", &document_.m_pointStore, nullptr);
    detached.m_pointSymbolSize = 9.0;
    detached.ApplyPointSymbol();
    detached.ApplyLabelModes();
    detached.MarkLabelledSegments();
    EXPECT_EQ(store.GetStringWidth(0), 0.0);
    EXPECT_EQ(store.GetVertexKind(0, 1), 0);
    // A freshly appended vertex already has bearing mode 2, so this is the untouched state and not
    // a sign that the modes were applied.
    EXPECT_EQ(store.GetBearingLabel(0, 1), 2);
    EXPECT_FALSE(store.IsSegmentLabelled(0, 1));
}

}  // namespace
}  // namespace qm::test
