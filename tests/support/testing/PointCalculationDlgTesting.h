#pragma once

#include "common/CoordMsg.h"
#include "jobdb/PointStore.h"
#include "testing/CalculationJobTesting.h"

#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace qm::test {

// The job of the point calculation dialogs' tests: besides station 10 and point 100 at (0, 0), the
// points of the worked examples.
//   1 (0, 0)    2 (100, 0)   3 (60, 0)   4 (0, 100)   5 (50, 0)   6 (100, 100)
class PointCalculationDlgTest : public CalculationJobTest {
public:
    // Opens the dialog as the plan view does; the view's requests start empty.
    template <typename Dialog, typename... Arguments>
    Dialog* OpenDialog(Arguments&&... arguments)
    {
        auto* dialog = Open<Dialog>(std::forward<Arguments>(arguments)...);
        dialog_ = dialog;
        receiver_ = dialog;
        view_.requests.clear();
        return dialog;
    }

protected:
    void SetUp() override
    {
        CalculationJobTest::SetUp();
        const struct {
            int number;
            double easting;
            double northing;
        } points[] = {{1, 0, 0}, {2, 100, 0}, {3, 60, 0}, {4, 0, 100}, {5, 50, 0}, {6, 100, 100}};
        for (const auto& point : points) {
            PointValues values;
            values.easting = point.easting;
            values.northing = point.northing;
            int number = point.number;
            ASSERT_NE(doc_.m_pointStore.AddPoint(values, number, true, false), kNotFound);
        }
        ui_.ClearRecords();
    }

    QLineEdit* Field(const char* name) const
    {
        auto* field = dialog_->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    QPushButton* Button(const char* name) const
    {
        auto* button = dialog_->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    std::string Text(const char* name) const { return Field(name)->text().trimmed().toStdString(); }
    std::string FocusName() const
    {
        QWidget* focused = dialog_->focusWidget();
        return focused != nullptr ? focused->objectName().toStdString() : std::string();
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const QLabel* label : dialog_->findChildren<QLabel*>())
            labels.push_back(label->text().toStdString());
        return labels;
    }
    // The names of the controls that Tab visits from the one with the focus, that one first.
    std::vector<std::string> TabWalk(int steps)
    {
        std::vector<std::string> visited{FocusName()};
        for (int i = 0; i < steps; ++i) {
            Press(dialog_, Qt::Key_Tab);
            visited.push_back(FocusName());
        }
        return visited;
    }

    // Types the texts into the named fields, in order.
    void Fill(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        for (const auto& [name, text] : texts)
            Type(Field(name), QString::fromUtf8(text));
    }
    void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
    // OK clicked with the mouse, which gives it the focus the dialogs' OK asks for.
    void PressOk()
    {
        Button("ok")->setFocus(Qt::MouseFocusReason);
        Click("ok");
    }
    // A point picked in the plan, and a click at a position, as the view sends them.
    void Pick(int number) { EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPointNumber, number), 1); }
    void ClickAt(double easting, double northing)
    {
        const PickedPosition position{easting, northing, 0.0};
        EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPosition, &position), 1);
    }

    void ExpectPointAt(int number, double easting, double northing, double tolerance = 1e-6)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        ASSERT_NE(record, kNotFound) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetEasting(record), easting, tolerance) << "point " << number;
        EXPECT_NEAR(doc_.m_pointStore.GetNorthing(record), northing, tolerance) << "point " << number;
    }
    // The numbers of the job before the dialog stored anything.
    static std::vector<int> JobNumbers() { return {1, 2, 3, 4, 5, 6, 10, 100}; }
    std::vector<int> SortedNumbers()
    {
        std::vector<int> numbers = StoredNumbers();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    QDialog* dialog_ = nullptr;
    CoordMsgReceiver* receiver_ = nullptr;
};

}  // namespace qm::test
