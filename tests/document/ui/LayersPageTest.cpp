#include "document/ui/LayersPage.h"

#include "document/ui/LayerListBox.h"
#include "jobdb/PointStoreLayout.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class LayersPageTest : public PointStoreTest {
protected:
    void TearDown() override
    {
        // The page was built on store_, so it is destroyed before the base class takes its fixture
        // down.
        page_.reset();
        PointStoreTest::TearDown();
    }

    // Opens the job again with these layers, and points 1 to pointCount on layer 0.
    void UseLayers(const std::vector<std::string>& layers, int pointCount = 0)
    {
        // With pointCount 0 this stays empty and the job has layers but no points. Points are
        // numbered from 1 while the tests address records from 0, so 14 points are records 0 to
        // 13.
        std::vector<CPointRecord> records;
        for (int number = 1; number <= pointCount; ++number)
            records.push_back(MakeRecord(number, number, 0.0));
        // The job is written to disk first; Reopen then brings its layers and points into store_.
        WriteJob(folder_.Path(), "job", records, layers);
        Reopen();
    }

    CLayersPage& Show()
    {
        page_ = std::make_unique<CLayersPage>(store_);
        page_->resize(900, 420);
        page_->show();
        // The clicks are aimed at positions on screen, so the window must be up before a test goes
        // on. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    CLayerListBox& List() const { return page_->List(); }
    template <typename T>
    T* Child(const char* name) const
    {
        // Both the type and the object name must match. A failed lookup is reported with the name
        // that was asked for.
        T* child = page_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Clicks a line of the list, which toggles its selection.
    void ClickLine(int line) const
    {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        const QRect rect = List().visualItemRect(List().item(line));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    void Click(const char* button) const { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    // Chooses an item of a combo with the keyboard, as a user does.
    void Choose(const char* combo, int item) const
    {
        QComboBox* box = Child<QComboBox>(combo);
        box->setFocus();
        // Home moves to item 0, so the number of Down presses equals the wanted index whatever was
        // chosen before. The combo passes through the items in between: item 4 is reached by way
        // of 1, 2 and 3.
        QTest::keyClick(box, Qt::Key_Home);
        for (int step = 0; step < item; ++step)
            QTest::keyClick(box, Qt::Key_Down);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(box->currentIndex(), item);
    }
    std::vector<int> SelectedLines() const
    {
        // Lines are gathered from the top down, so the result is in ascending order whatever the
        // order of the clicks.
        std::vector<int> lines;
        for (int line = 0; line < List().count(); ++line)
            if (List().item(line)->isSelected())
                lines.push_back(line);
        return lines;
    }
    std::string Line(int line) const { return List().item(line)->text().toStdString(); }
    std::string Symbol(int layer) { return store_.GetLayerRecord(layer)->symbol; }

    std::unique_ptr<CLayersPage> page_;
};

TEST_F(LayersPageTest, ANewJobShowsItsLayerZeroLineSelectedWithThePresets)
{
    Show();
    ASSERT_EQ(List().count(), 1);
    // Columns are padded with spaces and parted by tabs, so the spaces count in this comparison.
    EXPECT_EQ(Line(0), "0     \tOn \t5 Red\t\tptno \tActive\t\tYes\tNone    \tN/A");
    EXPECT_THAT(SelectedLines(), ElementsAre(0));
    EXPECT_EQ(List().currentRow(), 0);
    EXPECT_EQ(Child<QComboBox>("layerColour")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Child<QComboBox>("layerLabelField")->currentText(), QStringLiteral("ptno"));
    EXPECT_EQ(Child<QComboBox>("layerSymbol")->currentText(), QStringLiteral("None"));
    EXPECT_EQ(Child<QLabel>("layerHeading")->text(),
              QStringLiteral(
                  "Layer        Display     Colour                     Attribute   Locked                   "
                  "Plot         Mark          String"));
    // Filling the list and the combos on opening does not count as a change.
    EXPECT_FALSE(page_->TableChanged());
}

TEST_F(LayersPageTest, TheSymbolComboGivesOnlyTheSelectedLayersItsSymbol)
{
    UseLayers({"0", "KERB", "TOPO", "DRAIN"});
    Show();
    ClickLine(0);
    ClickLine(1);
    ClickLine(3);
    ASSERT_THAT(SelectedLines(), ElementsAre(1, 3));
    // Item 4 of the symbol combo is "oo", and it goes to both selected layers at once.
    Choose("layerSymbol", 4);
    EXPECT_EQ(Symbol(1), "oo");
    EXPECT_EQ(Symbol(3), "oo");
    // The others keep theirs: none, shown as "None".
    EXPECT_EQ(Symbol(0), "");
    EXPECT_EQ(Symbol(2), "");
    EXPECT_EQ(Line(1), "KERB  \tOn \t5 Red\t\tptno \tActive\t\tYes\too      \tN/A");
    EXPECT_EQ(Line(2), "TOPO  \tOn \t5 Red\t\tptno \tActive\t\tYes\tNone    \tN/A");
    EXPECT_THAT(SelectedLines(), ElementsAre(1, 3));
    EXPECT_TRUE(page_->TableChanged());

    Choose("layerColour", 1);
    Choose("layerLabelField", 3);
    EXPECT_EQ(Line(3), "DRAIN \tOn \t2 Blue\t\tcode \tActive\t\tYes\too      \tN/A");
    // The unary plus makes a plain int of the field, since gtest takes its arguments by reference
    // and a packed field cannot be bound to one.
    EXPECT_EQ(+store_.GetLayerRecord(2)->colour, 5);
    EXPECT_EQ(+store_.GetLayerRecord(2)->labelField, 32);
    SaveScreenshot(*page_, "layers-page");
}

TEST_F(LayersPageTest, AllOnSwitchesEveryLayerOnAndKeepsEachLinesSelection)
{
    UseLayers({"0", "KERB", "TOPO", "DRAIN", "FENCE"});
    Show();
    // Every layer is put off (0) first, so that All On has something to change in each; on is
    // stored as -1.
    Click("displayNoneOn");
    for (int layer = 0; layer < 5; ++layer)
        ASSERT_EQ(+store_.GetLayerRecord(layer)->display, 0);
    ClickLine(0);
    ClickLine(3);
    ASSERT_THAT(SelectedLines(), ElementsAre(3));
    Click("displayAllOn");
    for (int layer = 0; layer < 5; ++layer) {
        EXPECT_EQ(+store_.GetLayerRecord(layer)->display, -1) << layer;
        // The name padded to six characters and a tab fill positions 0 to 6, so the display column
        // starts at 7.
        EXPECT_EQ(Line(layer).substr(7, 3), "On ") << layer;
    }
    EXPECT_THAT(SelectedLines(), ElementsAre(3));
}

TEST_F(LayersPageTest, TheButtonsSetTheirSwitchOnTheSelectedOrOnAllLayers)
{
    // The layer records are packed: their fields are read and written by value.
    enum class Field { Display, Locked, Plot };
    const auto get = [](const CLayerRecord& layer, Field field) -> int {
        return field == Field::Display ? layer.display : field == Field::Locked ? layer.locked : layer.plot;
    };
    // The fields are set straight in the record, without the page knowing.
    const auto set = [](CLayerRecord& layer, Field field, int value) {
        const auto stored = static_cast<std::int16_t>(value);
        if (field == Field::Display)
            layer.display = stored;
        else if (field == Field::Locked)
            layer.locked = stored;
        else
            layer.plot = stored;
    };
    // The flag all marks buttons that ignore the selection. The switches are stored as -1 for set
    // and 0 for clear.
    const struct {
        const char* button;
        bool all;
        Field field;
        int value;
    } cases[] = {
        {"displayOff", false, Field::Display, 0},   {"displayOn", false, Field::Display, -1},
        {"locked", false, Field::Locked, -1},       {"active", false, Field::Locked, 0},
        {"plotNo", false, Field::Plot, 0},          {"plotYes", false, Field::Plot, -1},
        {"plotNoneOn", true, Field::Plot, 0},       {"plotAllOn", true, Field::Plot, -1},
        {"displayNoneOn", true, Field::Display, 0},
    };
    UseLayers({"0", "KERB", "TOPO"});
    Show();
    ClickLine(0);
    ClickLine(2);
    for (const auto& c : cases) {
        // Every layer first holds the opposite value.
        const int opposite = c.value == 0 ? -1 : 0;
        for (int layer = 0; layer < 3; ++layer)
            set(*store_.GetLayerRecord(layer), c.field, opposite);
        Click(c.button);
        for (int layer = 0; layer < 3; ++layer) {
            // For displayOff all three layers start at -1; after the click layer 2 holds 0, while
            // layers 0 and 1 must still hold -1.
            const bool changed = c.all || layer == 2;
            EXPECT_EQ(get(*store_.GetLayerRecord(layer), c.field), changed ? c.value : opposite)
                << c.button << " layer " << layer;
        }
        EXPECT_THAT(SelectedLines(), ElementsAre(2)) << c.button;
    }
    // The last case leaves the display off, while the earlier pairs ended on active and plotYes,
    // so those columns read as at the start.
    EXPECT_EQ(Line(2), "TOPO  \tOff\t5 Red\t\tptno \tActive\t\tYes\tNone    \tN/A");
}

TEST_F(LayersPageTest, DeletingALayerWithPointsAsksWithTheCountAndNoKeepsIt)
{
    UseLayers({"0", "KERB", "TOPO"}, 14);
    // Twelve of the 14 points move to KERB, so the count in the question can be told from the
    // job's total.
    for (int record = 0; record < 12; ++record)
        store_.SetLayerByName(record, "KERB");
    Show();
    ClickLine(0);
    ClickLine(1);
    ui_.ClearRecords();
    // The question is raised and answered inside the key press, so the answer is queued
    // beforehand.
    ui_.QueueAnswer(Answer::No);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Delete);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    // The count is padded to three characters, which gives two spaces before 12.
    EXPECT_EQ(ui_.Questions()[0].text,
              "There are  12 points in database on layer KERB\nDo you still want to delete\n"
              "Any points will be placed on layer 0");
    EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(store_.GetLayerCount(), 3);
    EXPECT_EQ(List().count(), 3);
    EXPECT_FALSE(page_->TableChanged());

    // After No the line is still selected, so a second Delete asks about KERB again and brings the
    // recorded questions to two.
    ui_.QueueAnswer(Answer::Yes);
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(ui_.Questions().size(), 2u);
    ASSERT_EQ(store_.GetLayerCount(), 2);
    // TOPO moves down from layer 2 to layer 1 when KERB goes.
    EXPECT_STREQ(store_.GetLayerRecord(1)->name, "TOPO");
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(Line(1).substr(0, 6), "TOPO  ");
    for (int record = 0; record < 12; ++record)
        EXPECT_EQ(store_.GetLayer(record), 0) << record;
    EXPECT_TRUE(page_->TableChanged());
}

TEST_F(LayersPageTest, DeleteWalksTheSelectedLinesAskingOnlyAboutLayersWithPointsAndKeepsLayerZero)
{
    UseLayers({"0", "EMPTY", "KERB", "SPARE", "TOPO"}, 3);
    // One point goes to KERB and two stay on layer 0, which must raise no question although it is
    // selected.
    store_.SetLayerByName(0, "KERB");
    Show();
    // Lines 0 (layer 0, which stays), 1, 2 and 3 selected; TOPO not.
    ClickLine(1);
    ClickLine(2);
    ClickLine(3);
    ui_.ClearRecords();
    // One answer is enough, because EMPTY and SPARE have no points and go without a question.
    ui_.QueueAnswer(Answer::Yes);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Delete);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    // The first 47 characters are the first line of the question with its line break.
    EXPECT_EQ(ui_.Questions()[0].text.substr(0, 47), "There are   1 points in database on layer KERB\n");
    ASSERT_EQ(store_.GetLayerCount(), 2);
    EXPECT_STREQ(store_.GetLayerRecord(0)->name, "0");
    // TOPO drops from layer 4 to layer 1, so the walk has to cope with layers being renumbered as
    // it deletes.
    EXPECT_STREQ(store_.GetLayerRecord(1)->name, "TOPO");
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(Line(1).substr(0, 6), "TOPO  ");
}

}  // namespace
}  // namespace qm::test
