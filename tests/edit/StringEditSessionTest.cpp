/*
 * Checks how an edit session adds or changes a string in a folder of an open job. BuildNew or
 * BeginChange followed by BuildChange puts a working string at the end of the folder, Store keeps
 * it and writes the folder's text file, and Cancel takes it away again. A folder that does not
 * exist yet is handed to a callback, which the fixture uses to count new folders and give them to
 * the document. The tests compare folder contents as "ID:definition" texts, and some also compare
 * the file on disk. An empty message from a session call means success.
 */
#include "edit/StringEditSession.h"

#include "StringJobTesting.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Everything but the ID keeps its default, which shows up in a stored file as "P1,L1".
StringAttributes WithId(const std::string& id)
{
    StringAttributes attributes;
    attributes.id = id;
    return attributes;
}

class StringEditSessionTest : public ::testing::Test {
protected:
    void SetUp() override { OpenNinePointJob(doc_, folder_); }

    // Closing is checked too, so a document that refuses to close after an edit fails the test
    // that left it so.
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // The plan view's part: the job takes the new folder.
    StringEditSession Session()
    {
        // The callback holds the fixture's address, so a session must not outlive the test. It
        // counts before handing over ownership, and tests that expect no new folder check that the
        // count is still 0.
        return StringEditSession(doc_, [this](std::unique_ptr<CStringFolder> folder) {
            ++foldersHanded_;
            doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        });
    }

    // A folder "lots" of the job holding the strings: ID and definition.
    CStringFolder* AddLots(const std::vector<std::pair<std::string, std::string>>& strings)
    {
        // One session stores all the strings in turn, which shows it can be used again after
        // Store. The checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        StringEditSession session = Session();
        for (const auto& [id, definition] : strings) {
            EXPECT_EQ(session.BuildNew("lots", WithId(id), ParseStringDefinition(definition)), "");
            EXPECT_EQ(session.Store(), "");
        }
        return doc_.FindStringFolder("lots");
    }

    ScriptedUiServices ui_;
    // Declared before the document so that the directory is destroyed after it and is still there
    // while the document goes away.
    TempFolder folder_;
    CQm1Doc doc_;
    int foldersHanded_ = 0;
};

TEST_F(StringEditSessionTest, AddingAStringToANewFolderWritesItsTextFile)
{
    StringEditSession session = Session();
    const StringAttributes attributes = WithId("a");
    EXPECT_EQ(session.BuildNew("kerb", attributes, ParseStringDefinition("1.5,+7,9")), "");
    EXPECT_EQ(foldersHanded_, 1);
    CStringFolder* kerb = doc_.FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    EXPECT_TRUE(session.IsEditing());
    EXPECT_EQ(kerb->GetCurrentString(), 0);
    // Nothing is on disk before the string is stored.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "kerb.job"));

    EXPECT_EQ(session.Store(), "");
    EXPECT_FALSE(session.IsEditing());
    // The five vertices 1 to 5 are written back as the run "1.5", and the line ends with "E" and
    // CR LF.
    EXPECT_EQ(FileBytes(folder_ / "kerb.job"), Bytes("LOT a,P1,L1,1.5,+7,9,E\r\n"));
}

TEST_F(StringEditSessionTest, AFolderNameThatIsNoFileNameIsRefusedAndNothingIsMade)
{
    const std::size_t folders = doc_.GetStringFolders().size();
    // Two names contain a path separator and one is empty. "db" is refused because a folder's text
    // file is its name plus ".job", and db.job is the job itself.
    for (const char* name : {"../kerb", "a/b", "", "db"}) {
        SCOPED_TRACE(name);
        StringEditSession session = Session();
        const std::string message = session.BuildNew(name, {}, ParseStringDefinition("1,2"));
        EXPECT_NE(message.find("cannot name a string folder"), std::string::npos) << message;
        EXPECT_FALSE(session.IsEditing());
    }
    EXPECT_EQ(foldersHanded_, 0);
    EXPECT_EQ(doc_.GetStringFolders().size(), folders);
    EXPECT_FALSE(std::filesystem::exists(folder_.Folder() + "../kerb.db"));
}

TEST_F(StringEditSessionTest, AnIdAFolderFileCannotHoldIsRefusedAndNothingChanges)
{
    CStringFolder* lots = AddLots({{"a", "1,2"}});
    ASSERT_NE(lots, nullptr);
    StringEditSession session = Session();
    // The fields of a folder file are separated by commas, so an ID with a comma would be read
    // back as two fields.
    const StringAttributes attributes = WithId("kerb,left");
    EXPECT_NE(session.BuildNew("road", attributes, ParseStringDefinition("1,2")), "");
    EXPECT_EQ(doc_.FindStringFolder("road"), nullptr);
    EXPECT_FALSE(session.IsEditing());

    session.BeginChange(*lots, 0);
    EXPECT_NE(session.BuildChange(attributes, ParseStringDefinition("3,4")), "");
    // BeginChange has already added a copy of the string. The refused change must leave that copy
    // as it was, with the session still open, until Cancel removes it.
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "a:1,2"));
    session.Cancel();
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2"));
}

TEST_F(StringEditSessionTest, RebuildingReplacesTheWorkingStringAndCancelDropsIt)
{
    CStringFolder* lots = AddLots({{"old", "1,2"}});
    ASSERT_NE(lots, nullptr);
    StringEditSession session = Session();
    const StringAttributes attributes = WithId("new");
    session.BuildNew("lots", attributes, ParseStringDefinition("1,2"));
    // The second build takes the place of the first, so repeated previews do not pile up strings
    // in the folder.
    session.BuildNew("lots", attributes, ParseStringDefinition("1,2,3"));
    EXPECT_THAT(Definitions(*lots), ElementsAre("old:1,2", "new:1,2,3"));
    session.Cancel();
    EXPECT_THAT(Definitions(*lots), ElementsAre("old:1,2"));
    EXPECT_FALSE(session.IsEditing());
}

TEST_F(StringEditSessionTest, TheDuplicateIdIsTheFirstStringWithVerticesIgnoringCase)
{
    AddLots({{"empty", ""}, {"Kerb", "1,2"}, {"kerb", "3,4"}});
    StringEditSession session = Session();
    // "Kerb" at index 1 and "kerb" at index 2 both match, and the lower index wins. "empty" at
    // index 0 matches by name only and gives -1, as does a folder the job does not have.
    EXPECT_EQ(session.FindDuplicateId("lots", "KERB"), 1);
    EXPECT_EQ(session.FindDuplicateId("lots", "empty"), -1);
    EXPECT_EQ(session.FindDuplicateId("lots", "road"), -1);
    EXPECT_EQ(session.FindDuplicateId("none", "kerb"), -1);
}

// The dialogs keep folder names in lower case; a folder read from the job may have capitals.
TEST_F(StringEditSessionTest, AFolderNamedInOtherCaseIsTheJobsFolder)
{
    // This folder goes to the document directly and not through the session's callback, so the
    // count of handed folders stays 0 unless the session wrongly makes a second one.
    auto roads = std::make_unique<CStringFolder>(folder_.Folder() + "roads.job");
    ASSERT_TRUE(roads->SetName("Roads"));
    doc_.FindOrCreateStringFolder(std::move(roads), 0, 0);
    // Ownership has moved to the document, so the folder has to be looked up again before it can
    // be used.
    CStringFolder* kept = doc_.FindStringFolder("Roads");
    ASSERT_NE(kept, nullptr);
    kept->SetPointStore(&doc_.m_pointStore);
    StringEditSession session = Session();
    EXPECT_EQ(session.BuildNew("roads", WithId("kerb"), ParseStringDefinition("1,2")), "");
    EXPECT_EQ(session.Store(), "");
    EXPECT_EQ(foldersHanded_, 0) << "no second folder is made";
    EXPECT_THAT(Definitions(*kept), ElementsAre("kerb:1,2"));
    EXPECT_EQ(session.FindDuplicateId("roads", "KERB"), 0);
}

TEST_F(StringEditSessionTest, AChangedStringMovesToTheEndAndTheSelectionFollowsTheStrings)
{
    CStringFolder* lots = AddLots({{"a", "1,2"}, {"b", "2,3"}, {"c", "3,4"}});
    ASSERT_NE(lots, nullptr);
    // The strings on both sides of the one to be changed are selected, so one selected index stays
    // put and the other has to move.
    doc_.ToggleStringSelection(lots, 0);
    doc_.ToggleStringSelection(lots, 2);

    StringEditSession session = Session();
    session.BeginChange(*lots, 1);
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "b:2,3", "c:3,4", "b:2,3"));
    // Starting from the string's own attributes keeps its ID and the rest, so that only the colour
    // differs.
    StringAttributes attributes = StringEditSession::AttributesOf(*lots, 1);
    attributes.colour = 0x0000FF;
    EXPECT_EQ(session.BuildChange(attributes, ParseStringDefinition("2,3,+5,6")), "");
    EXPECT_EQ(session.Store(), "");

    // Store removes the original at index 1, so "c" moves from 2 to 1 and the changed copy from 3
    // to 2. The pen word is therefore read at index 2.
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "c:3,4", "b:2,3,+5,6"));
    EXPECT_EQ(lots->GetStore().GetPenWord(2), 0x0000FFu);
    std::vector<std::string> selected;
    for (const SelectedString& entry : doc_.GetSelectedStrings())
        selected.push_back(entry.folder->GetStringId(entry.stringIndex));
    EXPECT_THAT(selected, ElementsAre("a", "c"));
    // The file read back holds the same strings in the same order.
    CStringFolder reread((folder_ / "lots.job").string());
    reread.SetPointStore(&doc_.m_pointStore);
    ASSERT_EQ(reread.ReadTextFile(), 0);
    EXPECT_THAT(Definitions(reread), ElementsAre("a:1,2", "c:3,4", "b:2,3,+5,6"));
}

TEST_F(StringEditSessionTest, CancellingAChangeLeavesTheFolderAsItWas)
{
    CStringFolder* lots = AddLots({{"a", "1,2"}, {"b", "2,*12,3"}});
    ASSERT_NE(lots, nullptr);
    // The bytes are taken before the change begins, so the last check shows that neither building
    // nor cancelling touched the file.
    const std::vector<std::uint8_t> before = FileBytes(folder_ / "lots.job");
    StringEditSession session = Session();
    session.BeginChange(*lots, 0);
    EXPECT_EQ(session.BuildChange(StringEditSession::AttributesOf(*lots, 0), ParseStringDefinition("7")), "");
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "b:2,*12,3", "a:7"));
    session.Cancel();
    EXPECT_THAT(Definitions(*lots), ElementsAre("a:1,2", "b:2,*12,3"));
    EXPECT_EQ(FileBytes(folder_ / "lots.job"), before);
}

TEST_F(StringEditSessionTest, AStringWithAMissingPointStoredUnchangedKeepsEveryVertex)
{
    CStringFolder* lots = AddLots({{"b", "2,*12,3"}});
    ASSERT_NE(lots, nullptr);
    StringEditSession session = Session();
    session.BeginChange(*lots, 0);
    // The definition makes the full round an unchanged dialog would make, from folder to text to
    // vertices. Point 12 is not among the job's nine, so its star has to survive that round.
    EXPECT_EQ(session.BuildChange(StringEditSession::AttributesOf(*lots, 0),
                                  ParseStringDefinition(FormatStringDefinition(*lots, 0))),
              "");
    EXPECT_EQ(session.Store(), "");
    EXPECT_THAT(Definitions(*lots), ElementsAre("b:2,*12,3"));
}

}  // namespace
}  // namespace qm::test
