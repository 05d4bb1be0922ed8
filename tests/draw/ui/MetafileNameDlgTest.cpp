/*
 * Drives CMetafileNameDlg through its widgets, found by object name, and reads the outcome from
 * its member m_fileName. The edit field and that member are separate: text in the field is
 * expected in m_fileName after accept(), while reject() must leave it empty. The button's save
 * dialog is answered by a handler that has to be registered before the click that opens it.
 */
#include "draw/ui/MetafileNameDlg.h"

#include "platform/ProgramFolders.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

QLineEdit& FileNameEdit(CMetafileNameDlg& dialog)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(edit, nullptr);
    return *edit;
}

TEST(MetafileNameDlg, ShowsItsTitleAndTheFixedScaleNote)
{
    CMetafileNameDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Metafile name"));
    bool noted = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        noted = noted ||
                label->text() ==
                    QStringLiteral("The enhanced metafile at present is created at a fixed scale of 1:1000");
    EXPECT_TRUE(noted);
    EXPECT_TRUE(dialog.m_fileName.empty());
    EXPECT_FALSE(SaveScreenshot(dialog, "metafile-name-dialog").empty());
}

// "File Name" opens a save dialog at *.emf in the Variable folder with the two metafile filters; the
// name chosen there, given the suffix emf, is shown and is the dialog's after OK.
TEST(MetafileNameDlg, FileNameChoosesThePathInASaveDialogThatStartsInTheVariableFolder)
{
    TempFolder folder;
    CMetafileNameDlg dialog;
    dialog.show();
    QString started;
    QStringList filters;
    QString suffix;
    QString startName;
    WhenModalOpens<QFileDialog>([&](QFileDialog& files) {
        started = files.directory().absolutePath();
        filters = files.nameFilters();
        suffix = files.defaultSuffix();
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        // Qt's own file dialog also calls its name field fileNameEdit. Searching from files keeps
        // this apart from the field of the dialog under test.
        if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            startName = name->text();
            // The name is entered without a suffix, so the default suffix has to turn border into
            // the border.emf expected below.
            name->setText(QString::fromStdString((folder / "border").string()));
        }
        // QFileDialog::accept() is protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(&files, "accept");
    });
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("fileNameButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(started + "/", QDir(QString::fromStdString(VariableFolder())).absolutePath() + "/");
    EXPECT_EQ(filters, (QStringList{"metafiles (*.wmf)", "enhanced metafiles ( *.emf)"}));
    EXPECT_EQ(suffix, QStringLiteral("emf"));
    EXPECT_EQ(startName, QStringLiteral("*.emf"));
    const std::string chosen = (folder / "border.emf").string();
    EXPECT_EQ(FileNameEdit(dialog).text().toStdString(), chosen);
    dialog.accept();
    EXPECT_EQ(dialog.m_fileName, chosen);
}

TEST(MetafileNameDlg, ATypedNameIsTakenAndCancelTakesNone)
{
    CMetafileNameDlg typed;
    FileNameEdit(typed).setText(QStringLiteral("/tmp/plan.emf"));
    typed.accept();
    EXPECT_EQ(typed.m_fileName, "/tmp/plan.emf");
    // The same text is entered as before and only the way of closing differs, so an empty
    // m_fileName shows that reject() does not take the field's text.
    CMetafileNameDlg cancelled;
    FileNameEdit(cancelled).setText(QStringLiteral("/tmp/plan.emf"));
    cancelled.reject();
    EXPECT_TRUE(cancelled.m_fileName.empty());
}

}  // namespace
}  // namespace qm::test
