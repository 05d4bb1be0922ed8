#pragma once

#include "document/Qm1Doc.h"
#include "document/ui/CalculationDialog.h"
#include "testing/FakeEntryEditHost.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingCalcMsgReceiver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A job holding station 10 at (1000, 2000) with height 50 and point 100 at (0, 0), open in a
// document that stores computed values as they are; a recording plan view and edit host for the
// dialogs, and the messages shown.
class CalculationJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(
            folder_.Path(), "job", {MakeRecord(10, 1000.0, 2000.0, 50.0f), MakeRecord(100, 0.0, 0.0)})));
        doc_.m_modes.ResetInputModes();
        host_.bearingUnit = 0;
        host_.distanceUnit = 0;
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& dialog : dialogs_)
            delete dialog.data();
        DeleteClosedDialogs();
        EXPECT_TRUE(doc_.OnCloseDocument());
    }

    CalculationSetting Setting() { return {&view_, &host_, doc_}; }

    // Creates the dialog as the plan view does, shows it and makes it the active window.
    template <typename Dialog, typename... Arguments>
    Dialog* Open(Arguments&&... arguments)
    {
        auto* dialog = new Dialog(Setting(), std::forward<Arguments>(arguments)...);
        dialogs_.emplace_back(dialog);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }

    // Runs the deletions that closed dialogs asked for.
    static void DeleteClosedDialogs() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Types into the field as a user does after clicking into it: the old text is replaced.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Presses the key on whatever has the focus in the dialog.
    static void Press(QWidget* dialog, Qt::Key key)
    {
        QWidget* focused = dialog->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : dialog, key);
    }

    std::vector<int> StoredNumbers()
    {
        std::vector<int> numbers;
        for (int record = 0; record < doc_.m_pointStore.GetCount(); ++record)
            numbers.push_back(doc_.m_pointStore.GetNumber(record));
        return numbers;
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    RecordingCalcMsgReceiver view_;
    FakeEntryEditHost host_;

private:
    std::vector<QPointer<QWidget>> dialogs_;
};

}  // namespace qm::test
