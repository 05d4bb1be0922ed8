/*
 * Drives the about box with a temporary profile file and folder, finding its labels by object
 * name. The dialog fills in its version, memory and disk texts while it is constructed, so the
 * profile has to be redirected and written before that. Tests on live system figures compare with
 * a second reading or check bounds, while exact formatting is tested by passing fixed values to
 * ShowSystemInfo. The last test runs the box modally and closes it by button and by key.
 */
#include "shell/AboutDlg.h"

#include "platform/Profile.h"
#include "platform/SystemInfo.h"

#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::test {

namespace {

// A missing label is recorded as a failure and yields a null string, so the test goes on without
// dereferencing a null pointer.
QString LabelText(const QWidget& dialog, const char* name)
{
    const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text() : QString();
}

QStringList AllLabelTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The number of a "N KB" or "N KB Free on ..." text; -1 when the text does not start so.
long long KilobytesIn(const QString& text)
{
    // The anchor ties the digits to the start of the text. "Unavailable" gives -1, which fails the
    // callers' checks for a value above 0.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+) KB")).match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

class AboutDlgTest : public ::testing::Test {
protected:
    // Profile::Instance() is shared by the whole process. Pointing it into this test's own folder
    // keeps a VERSION written by one test from reaching the next.
    void SetUp() override { Profile::SetLocationForTests((temp_ / "profile.ini").string()); }
    void TearDown() override { Profile::SetLocationForTests(""); }

    QString Folder() const { return QString::fromStdString(temp_.Folder()); }

    TempFolder temp_;
};

TEST_F(AboutDlgTest, ShowsTheTitleTheCaptionsAndOneOkButton)
{
    CAboutDlg dialog(Folder());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Quillmark"));
    const QStringList texts = AllLabelTexts(dialog);
    // contains() compares whole strings, so "Version" has to be a label of its own and not just
    // part of a longer text.
    for (const char* fixed :
         {"Quillmark", "Version", "Total Physical Memory", "Avail. Physical Memory", "Avail. Disk Space"})
        EXPECT_TRUE(texts.contains(QLatin1String(fixed))) << fixed;
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // Fatal, because front() must not be called on an empty list.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(buttons.front()->isDefault());
    EXPECT_FALSE(SaveScreenshot(dialog, "about-box").empty());
}

TEST_F(AboutDlgTest, ShowsVersion105WithoutAProfileValueAndTheProfilesValueWhenSet)
{
    {
        CAboutDlg dialog(Folder());
        EXPECT_EQ(LabelText(dialog, "versionLabel"), QStringLiteral("1.05"));
    }
    ASSERT_TRUE(Profile::Instance().WriteProfileString("Options", "VERSION", "2.31 beta"));
    // A second dialog is needed, since each one takes the version as it is built.
    CAboutDlg dialog(Folder());
    EXPECT_EQ(LabelText(dialog, "versionLabel"), QStringLiteral("2.31 beta"));
}

TEST_F(AboutDlgTest, ShowsTheMachinesMemoryInKilobytes)
{
    CAboutDlg dialog(Folder());
    // A separate reading, taken after the dialog's own. Total memory can be compared exactly, but
    // the available amount may change in between and is only checked to lie between 0 and the
    // total.
    const std::optional<MemoryStatus> memory = ReadMemoryStatus();
    ASSERT_TRUE(memory.has_value());

    const QString total = LabelText(dialog, "totalMemoryLabel");
    const QString available = LabelText(dialog, "availableMemoryLabel");
    const QRegularExpression kilobytes(QStringLiteral("^\\d+ KB$"));
    EXPECT_TRUE(kilobytes.match(total).hasMatch()) << total.toStdString();
    EXPECT_TRUE(kilobytes.match(available).hasMatch()) << available.toStdString();
    // The status counts bytes; integer division drops any part of a kilobyte.
    EXPECT_EQ(KilobytesIn(total), static_cast<long long>(memory->totalPhysical / 1024));
    EXPECT_GT(KilobytesIn(available), 0);
    EXPECT_LT(KilobytesIn(available), KilobytesIn(total));
}

TEST_F(AboutDlgTest, ShowsTheFreeSpaceOnTheFoldersFileSystem)
{
    const QString folder = Folder();
    CAboutDlg dialog(folder);
    const QString text = LabelText(dialog, "diskSpaceLabel");
    // The folder has to appear exactly as it was passed in.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" KB Free on ") + folder)) << text.toStdString();
    EXPECT_GT(KilobytesIn(text), 0) << text.toStdString();
}

TEST_F(AboutDlgTest, AFolderThatDoesNotExistHasItsDiskSpaceUnavailable)
{
    // Neither "gone" nor "job" is created, so there is no file system to ask about. Only the disk
    // text may suffer from that.
    CAboutDlg dialog(QString::fromStdString((temp_ / "gone" / "job").string() + "/"));
    EXPECT_EQ(LabelText(dialog, "diskSpaceLabel"), QStringLiteral("Unavailable"));
    EXPECT_TRUE(KilobytesIn(LabelText(dialog, "totalMemoryLabel")) > 0) << "memory is still shown";
}

TEST_F(AboutDlgTest, FormatsWholeKilobytesAndUnavailableValues)
{
    struct Case {
        std::optional<MemoryStatus> memory;
        std::optional<std::uint64_t> freeSpace;
        const char* folder;
        const char* total;
        const char* available;
        const char* disk;
    };
    constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;
    // Fractions are dropped: 8 GiB plus 1023 bytes stays 8388608 KB, and 1536 bytes is 1 KB. The
    // third row needs more than 32 bits, 64 TiB being 68719476736 KB, and has a percent sign in
    // its folder that must come out as plain text. A value of 0 is shown as "0 KB"; only an absent
    // value reads "Unavailable".
    const Case cases[] = {
        {MemoryStatus{8 * kGiB + 1023, 3 * kGiB}, 1536, "/srv/jobs/", "8388608 KB", "3145728 KB",
         "1 KB Free on /srv/jobs/"},
        {MemoryStatus{1023, 0}, 0, "/", "0 KB", "0 KB", "0 KB Free on /"},
        {MemoryStatus{64 * 1024 * kGiB, 40 * 1024 * kGiB}, 5000 * kGiB, "/home/ann/100% done/",
         "68719476736 KB", "42949672960 KB", "5242880000 KB Free on /home/ann/100% done/"},
        {std::nullopt, std::nullopt, "/home/ann/", "Unavailable", "Unavailable", "Unavailable"},
    };
    CAboutDlg dialog(Folder());
    for (const Case& c : cases) {
        // One dialog serves all rows, so each call has to replace the texts left by the row
        // before.
        dialog.ShowSystemInfo(c.memory, c.freeSpace, QString::fromUtf8(c.folder));
        EXPECT_EQ(LabelText(dialog, "totalMemoryLabel"), QLatin1String(c.total)) << c.total;
        EXPECT_EQ(LabelText(dialog, "availableMemoryLabel"), QLatin1String(c.available)) << c.available;
        EXPECT_EQ(LabelText(dialog, "diskSpaceLabel"), QString::fromUtf8(c.disk)) << c.disk;
    }
}

TEST_F(AboutDlgTest, OkAndEscapeCloseTheModalBox)
{
    for (const bool useOk : {true, false}) {
        CAboutDlg dialog(Folder());
        bool shown = false;
        // exec() blocks until the box closes, so the input is queued beforehand and runs once the
        // modal event loop has started. With the dialog as context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&] {
            shown = QTest::qWaitForWindowExposed(&dialog);
            // The lookup by type alone is enough because the box has a single push button.
            if (useOk)
                QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        const int result = dialog.exec();
        EXPECT_TRUE(shown);
        EXPECT_EQ(result, useOk ? QDialog::Accepted : QDialog::Rejected) << (useOk ? "OK" : "Escape");
    }
}

}  // namespace

}  // namespace qm::test
