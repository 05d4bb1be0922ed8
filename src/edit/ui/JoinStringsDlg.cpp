/*
 * Shows the strings to be joined with the definition that the join would give, and edits the new
 * string's properties. The dialog owns neither the selection nor the answer: both are pointers
 * that must be set before Load and outlive the run. Reverse flags go straight into the answer and
 * rebuild the list, while the other values stay in the widgets until OnOK copies them. The prompt
 * hands over its own copy of the defaults, so a cancelled run changes nothing for the caller.
 */
#include "edit/ui/JoinStringsDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "document/Qm1Doc.h"
#include "document/ui/StringStyleButtons.h"
#include "edit/JoinStringsPreview.h"
#include "edit/StringDefinition.h"
#include "edit/ui/StringDialogControls.h"
#include "edit/ui/StringInfoDlg.h"
#include "jobdb/StringFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

using namespace string_dialogs;

CJoinStringsDlg::CJoinStringsDlg(LineStyleServices& lineStyles, QWidget* parent)
    : QDialog(parent), lineStyles_(lineStyles), list_(Named<QListWidget>(this, "list")),
      reverse_(NamedButton(this, "Reverse", "reverse")), info_(NamedButton(this, "Info...", "info")),
      deleteOriginals_(Named<QCheckBox>(this, "deleteOriginals")), folder_(Named<QLabel>(this, "folder")),
      id_(Named<QLineEdit>(this, "id")), colour_(new StringColourButton("Pen", this)),
      line_(new StringLineButton("Line Type", lineStyles, this)),
      dpNumber_(Named<QLineEdit>(this, "dpNumber")), class_(Named<QLineEdit>(this, "class")),
      definition_(Named<QPlainTextEdit>(this, "definition")), ok_(NamedButton(this, "OK", "ok")),
      cancel_(NamedButton(this, "Cancel", "cancel"))
{
    setWindowTitle(QStringLiteral("Join Strings"));
    deleteOriginals_->setText(QStringLiteral("Delete Original Strings"));
    folder_->setTextFormat(Qt::PlainText);
    definition_->setReadOnly(true);
    definition_->setMinimumWidth(360);
    definition_->setMaximumHeight(90);
    list_->setMinimumHeight(90);
    // As the default button, OK is clicked by Enter in a text field too; OnOK then finds the focus
    // elsewhere and moves on instead of closing.
    ok_->setDefault(true);
    connect(reverse_, &QPushButton::clicked, this, &CJoinStringsDlg::OnReverse);
    connect(info_, &QPushButton::clicked, this, &CJoinStringsDlg::OnInfo);
    connect(ok_, &QPushButton::clicked, this, &CJoinStringsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(reverse_);
    listButtons->addWidget(info_);
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_);
    listRow->addLayout(listButtons);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Folder"), folder_);
    form->addRow(QStringLiteral("ID"), id_);
    form->addRow(colour_);
    form->addRow(line_);
    form->addRow(QStringLiteral("DP #"), dpNumber_);
    form->addRow(QStringLiteral("Class"), class_);
    form->addRow(deleteOriginals_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addLayout(form);
    layout->addWidget(definition_);
    layout->addLayout(ButtonRow({ok_, cancel_}));
    SetWalkOrder(
        {list_, reverse_, info_, id_, colour_, line_, dpNumber_, class_, deleteOriginals_, ok_, cancel_});
}

void CJoinStringsDlg::Load()
{
    if (selection_ == nullptr || answer_ == nullptr || selection_->empty())
        return;
    // Gives each selected string a flag, since the rows index this vector. Flags already there are
    // kept and new ones are 0: three strings with the flags {1} give {1, 0, 0}.
    answer_->reverse.resize(selection_->size(), 0);
    // Only the first selected string's folder is shown, even when the others come from different
    // folders.
    folder_->setText(Shown(selection_->front().folder->GetName()));
    DataExchange dx(false);
    DDX_Text(dx, id_, answer_->id);
    DDX_Int(dx, dpNumber_, answer_->dpNumber);
    DDX_Text(dx, class_, answer_->stringClass);
    colour_->SetColour(answer_->penWord);
    line_->SetLineStyle(answer_->lineType, answer_->lineGroup);
    deleteOriginals_->setChecked(answer_->deleteOriginals);
    FillList();
    // Reverse and Info act on the current row, so one is chosen as soon as the list is filled.
    list_->setCurrentRow(0);
}

// Clears both views before testing the pointers, so they end up empty when there is nothing to
// show. Clearing also loses the current row, which the callers set again.
void CJoinStringsDlg::FillList()
{
    list_->clear();
    definition_->clear();
    if (selection_ == nullptr || answer_ == nullptr)
        return;
    for (const std::string& entry : JoinListEntries(*selection_, answer_->reverse))
        list_->addItem(Shown(entry));
    definition_->setPlainText(QString::fromStdString(JoinedDefinition(*selection_, answer_->reverse)));
}

void CJoinStringsDlg::OnReverse()
{
    const int row = list_->currentRow();
    // The row is -1 when no entry is current, so it is tested before the cast to an unsigned
    // index.
    if (row < 0 || answer_ == nullptr || static_cast<std::size_t>(row) >= answer_->reverse.size())
        return;
    std::uint8_t& flag = answer_->reverse[static_cast<std::size_t>(row)];
    // Any non-zero flag counts as reversed and goes to 0, so the flag holds only 0 or 1 after a
    // click.
    flag = flag != 0 ? 0 : 1;
    FillList();
    list_->setCurrentRow(row);
}

// Fills a second dialog with copies of the current string's values. Its result is not read and
// nothing is written back to the store from here, so it serves for viewing only.
void CJoinStringsDlg::OnInfo()
{
    const int row = list_->currentRow();
    if (row < 0 || selection_ == nullptr || static_cast<std::size_t>(row) >= selection_->size())
        return;
    const SelectedString& entry = (*selection_)[static_cast<std::size_t>(row)];
    CStringStore& strings = entry.folder->GetStore();
    CStringInfoDlg info(lineStyles_, this);
    info.m_folder = entry.folder->GetName();
    info.m_id = entry.folder->GetStringId(entry.stringIndex);
    info.m_penWord = strings.GetPenWord(entry.stringIndex);
    info.m_lineType = strings.GetLineType(entry.stringIndex);
    info.m_lineWidth = strings.GetLineGroup(entry.stringIndex);
    info.m_definition = FormatPlainDefinition(strings, entry.stringIndex);
    info.exec();
    list_->setCurrentRow(row);
}

void CJoinStringsDlg::OnOK()
{
    // Enter walks the fields; OK ends the dialog only from its own button.
    if (focusWidget() != ok_) {
        focusNextChild();
        return;
    }
    if (answer_ == nullptr)
        return;
    DataExchange dx(true);
    DDX_Text(dx, id_, answer_->id);
    DDX_Int(dx, dpNumber_, answer_->dpNumber);
    DDX_Text(dx, class_, answer_->stringClass);
    // The dialog stays open on a failed field. Values read before it may already be in the answer;
    // the next OK reads them all again.
    if (dx.Failed())
        return;
    answer_->penWord = colour_->Colour();
    answer_->lineType = line_->LineType();
    // The answer's line group and the button's line width are the same value; Load passes it the
    // other way.
    answer_->lineGroup = line_->LineWidth();
    answer_->deleteOriginals = deleteOriginals_->isChecked();
    accept();
}

std::optional<JoinStringsAnswer> QtJoinStringsPrompt::Ask(const std::vector<SelectedString>& selection,
                                                          JoinStringsAnswer defaults)
{
    CJoinStringsDlg dialog(lineStyles_, QApplication::activeWindow());
    dialog.SetSelection(&selection);
    dialog.SetAnswer(&defaults);
    // Load needs both pointers: called before the setters, it would return at once and leave the
    // fields empty.
    dialog.Load();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return defaults;
}

}  // namespace qm
