/*
 * Asks for a feature code library by name. The list is filled once before the starting entry is
 * chosen and again through onListOpening, so libraries added meanwhile appear; Save then matches
 * the text against the entries listed last.
 */
#include "edit/ui/QaCodeLibraryDlg.h"

#include "common/ui/WalkOrder.h"
#include "document/FeatureCodeLibrary.h"
#include "edit/ui/FeatureCodeLibraryDlg.h"
#include "platform/AsciiCase.h"
#include "platform/Profile.h"
#include "platform/ProgramFolders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qm {

CQaCodeLibraryDlg::CQaCodeLibraryDlg(QWidget* parent)
    : CQaDialog("QA Codes not in Code Library", false, parent)
{
    combo_ = new CLibraryNameCombo(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMinimumContentsLength(16);
    auto* body = new QHBoxLayout;
    body->addWidget(new QLabel(QStringLiteral("Library Name"), this));
    body->addWidget(combo_, 1);
    SetBody(body);
    SetWalkOrder({combo_, OkButton(), CancelButton()});
    combo_->onListOpening = [this] { FillLibraryList(); };

    FillLibraryList();
    const std::string first = combo_->count() > 0 ? combo_->itemText(0).toStdString() : std::string();
    const QString remembered =
        QString::fromStdString(Profile::Instance().GetProfileString("Feature Codes", "Library Name", first));
    // An empty name would match the first entry as a prefix, hence the test. The match ignores
    // case, so a remembered "road" finds "Roads".
    const int entry = remembered.isEmpty() ? -1 : combo_->findText(remembered, Qt::MatchStartsWith);
    combo_->setCurrentIndex(entry >= 0 ? entry : (combo_->count() > 0 ? 0 : -1));
    combo_->setFocus();
}

// The combo is a child widget and is deleted after this class's own part is gone, so the callback
// that captured this is removed first.
CQaCodeLibraryDlg::~CQaCodeLibraryDlg()
{
    combo_->onListOpening = nullptr;
}

void CQaCodeLibraryDlg::FillLibraryList()
{
    std::vector<std::string> names = ListFeatureCodeLibraries(VariableFolder());
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
    // Clearing and refilling the combo changes its edit text, so what the user typed is put back
    // afterwards.
    const QString typed = combo_->currentText();
    combo_->clear();
    for (const std::string& name : names)
        combo_->addItem(QString::fromStdString(name));
    combo_->setEditText(typed);
}

bool CQaCodeLibraryDlg::Save()
{
    const QString text = combo_->currentText().trimmed();
    // MatchFixedString compares whole texts without case: "roads " is trimmed and becomes the
    // listed "Roads".
    const int entry = combo_->findText(text, Qt::MatchFixedString);
    libraryName_ = (entry >= 0 ? combo_->itemText(entry) : text).toStdString();
    return true;
}

}  // namespace qm
