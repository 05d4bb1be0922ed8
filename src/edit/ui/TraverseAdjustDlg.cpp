/*
 * Runs the dialog that measures and adjusts a traverse: the folder and string texts are resolved
 * to a string, a Traverse is read from it, and then the misclose is shown or the points are moved.
 * The three action buttons all go through ReadChosenTraverse, which returns nothing when a step is
 * refused, so their handlers simply stop. known_ carries the string from one run to the next; a
 * change in either combo clears it. Picks from the plan arrive through OnCoordMsg and go to the
 * control point or to the combos, depending on the active field.
 */
#include "edit/ui/TraverseAdjustDlg.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <functional>
#include <utility>

namespace qm {

namespace {

using namespace calculation_layout;

// Ties WatchField to OnCoordMsg: the control point registers under this number and the combos
// under kNoPointField, so a picked point is not taken while a combo is the active field.
constexpr int kControlPointField = 1;

// The string combo, whose list is filled from the folder named when it drops down.
class DroppingStringIdCombo final : public CStringIdCombo {
public:
    DroppingStringIdCombo(QWidget* parent, std::function<void()> beforeDrop)
        : CStringIdCombo(parent), beforeDrop_(std::move(beforeDrop))
    {
    }

    void showPopup() override
    {
        // Must come before the base call, so that the list opens with the strings of the folder
        // text as it stands now.
        beforeDrop_();
        CStringIdCombo::showPopup();
    }

private:
    std::function<void()> beforeDrop_;
};

std::string ComboText(const QComboBox* combo)
{
    return Utf8ToCp1252(combo->currentText().trimmed().toStdString());
}

void SetComboText(QComboBox* combo, const std::string& text)
{
    // A text that differs from the present one emits editTextChanged, which clears known_ through
    // ForgetString.
    combo->setEditText(QString::fromStdString(Cp1252ToUtf8(text)));
}

QLabel* OutputLabel(QWidget* parent, const char* name)
{
    QLabel* label = Named<QLabel>(parent, name);
    // Keeps Qt from guessing rich text, so a character such as '<' in a value is shown as it is.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(120);
    return label;
}

}  // namespace

CTraverseAdjustDlg::CTraverseAdjustDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Traverse Adjustment"));
    // The controls must exist before ExchangeData writes controlPoint_ into its field and before
    // the focus is set.
    BuildControls();
    ExchangeData(false);
    folder_->setFocus(Qt::OtherFocusReason);
}

void CTraverseAdjustDlg::BuildControls()
{
    folder_ = Named<CFolderCombo>(this, "folder");
    string_ = new DroppingStringIdCombo(this, [this] { FillStringIds(); });
    string_->setObjectName(QStringLiteral("string"));
    // The casts give the braced list a single element type; two different pointer types would not
    // deduce.
    for (QComboBox* combo : {static_cast<QComboBox*>(folder_), static_cast<QComboBox*>(string_)}) {
        combo->setEditable(true);
        // Without this, Enter in an editable combo would add the typed text to its list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(160);
        // Another folder or string named: the one found or picked before is no longer meant.
        connect(combo, &QComboBox::editTextChanged, this, [this] { ForgetString(); });
        WatchField(combo, kNoPointField, nullptr);
    }
    folder_->SetDocument(&Document().GetStringFolders());
    folder_->FillFolderNames();
    string_->SetDocument(&Document().GetStringFolders());
    bearing_ = OutputLabel(this, "bearing");
    distance_ = OutputLabel(this, "distance");
    accuracy_ = OutputLabel(this, "accuracy");
    closed_ = Named<QRadioButton>(this, "closed");
    closed_->setText(QStringLiteral("Closed traverse"));
    closed_->setChecked(true);
    open_ = Named<QRadioButton>(this, "open");
    open_->setText(QStringLiteral("Open traverse"));
    control_ = Named<QLineEdit>(this, "controlPoint");
    // Matches the closed choice set above: toggled fires only on a change, so the starting state
    // has to be set by hand.
    control_->setEnabled(false);
    connect(open_, &QRadioButton::toggled, control_, &QLineEdit::setEnabled);
    WatchField(control_, kControlPointField, nullptr);
    misclose_ = Button(this, "Misclose", "misclose");
    transit_ = Button(this, "Transit Adjustment", "transit");
    bowditch_ = Button(this, "Bowditch Adjustment", "bowditch");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(misclose_, &QPushButton::clicked, this, &CTraverseAdjustDlg::OnMisclose);
    connect(transit_, &QPushButton::clicked, this, &CTraverseAdjustDlg::OnTransit);
    connect(bowditch_, &QPushButton::clicked, this, &CTraverseAdjustDlg::OnBowditch);
    connect(cancel_, &QPushButton::clicked, this, &CTraverseAdjustDlg::OnCancel);

    auto* fields = new QGridLayout;
    AddField(*fields, "Folder", folder_);
    AddField(*fields, "String", string_);
    // Taken once, because adding closed_ makes the grid grow; asking again for open_ would put it
    // one row lower.
    const int kinds = fields->rowCount();
    fields->addWidget(closed_, kinds, 0);
    fields->addWidget(open_, kinds, 1);
    AddField(*fields, "Control pt", control_);
    AddField(*fields, "Bearing", bearing_);
    AddField(*fields, "Distance", distance_);
    AddField(*fields, "Accuracy", accuracy_);
    LayOut(*this, fields, {misclose_, transit_, bowditch_, cancel_});
    SetWalkOrder({folder_, string_, closed_, open_, control_, misclose_, transit_, bowditch_, cancel_});
}

// Serves both directions: false writes controlPoint_ to its field, true reads the field into
// controlPoint_ and returns false if the text is refused.
bool CTraverseAdjustDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, control_, controlPoint_);
    return !dx.Failed();
}

void CTraverseAdjustDlg::FillStringIds()
{
    // The list changes, the string named stays.
    const QSignalBlocker blocker(string_);
    // Refilling may alter the edit text, and the signal for that would clear known_ though no
    // other string was named. The blocker lasts to the end of the function, so it covers putting
    // the text back too.
    const QString typed = string_->currentText();
    string_->Fill(ComboText(folder_), false);
    string_->setEditText(typed);
}

std::optional<Traverse> CTraverseAdjustDlg::ReadChosenTraverse()
{
    // Brings controlPoint_ up to date with the field before it is used below.
    if (!ExchangeData(true))
        return std::nullopt;
    const auto found = FindTraverseString(Document(), known_, ComboText(folder_), ComboText(string_));
    if (const auto* refusal = std::get_if<std::string>(&found)) {
        UiServices::Current().Message(*refusal, MessageIcon::Warning);
        return std::nullopt;
    }
    // Stored before the traverse is read, so the string stays known even if the reading is
    // refused.
    known_ = std::get<TraverseString>(found);
    const TraverseKind kind = open_->isChecked() ? TraverseKind::Open : TraverseKind::Closed;
    auto traverse = ReadTraverse(*known_.folder, known_.stringIndex, Store(), kind, controlPoint_);
    if (const auto* refusal = std::get_if<std::string>(&traverse)) {
        UiServices::Current().Message(*refusal, MessageIcon::Warning);
        return std::nullopt;
    }
    return std::get<Traverse>(std::move(traverse));
}

void CTraverseAdjustDlg::OnMisclose()
{
    const std::optional<Traverse> traverse = ReadChosenTraverse();
    if (!traverse)
        return;
    const ModeSettings& modes = Document().m_modes;
    // The units are taken from the document at each click, so a changed setting shows on the next
    // run.
    const MiscloseTexts texts = Misclose(*traverse, modes.bearingOutputUnit, modes.distanceOutputUnit);
    // The pairs point at the strings inside texts, which outlives the loop.
    for (const auto& [label, text] :
         {std::pair{bearing_, &texts.bearing}, std::pair{distance_, &texts.distance},
          std::pair{accuracy_, &texts.accuracy}})
        label->setText(QString::fromStdString(Cp1252ToUtf8(*text)));
}

void CTraverseAdjustDlg::OnTransit()
{
    // The traverse is read afresh at each click, so a second adjustment starts from the points as
    // the first one left them.
    if (const std::optional<Traverse> traverse = ReadChosenTraverse())
        Adjust(TransitAdjustment(*traverse), *traverse, kTransitDone);
}

void CTraverseAdjustDlg::OnBowditch()
{
    if (const std::optional<Traverse> traverse = ReadChosenTraverse())
        Adjust(BowditchAdjustment(*traverse), *traverse, kBowditchDone);
}

// Common end of both rules. The variant holds either the adjustment or a refusal text; points are
// moved only for the former, so a refusal leaves the job as it was.
void CTraverseAdjustDlg::Adjust(const std::variant<TraverseAdjustment, std::string>& adjustment,
                                const Traverse& traverse, const char* done)
{
    if (const auto* refusal = std::get_if<std::string>(&adjustment)) {
        UiServices::Current().Message(*refusal, MessageIcon::Warning);
        return;
    }
    MoveTraversePoints(Store(), traverse, std::get<TraverseAdjustment>(adjustment));
    UiServices::Current().Message(done);
}

bool CTraverseAdjustDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == folder_ || watched == string_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true after the step consumes the key, so neither the combo nor the dialog
            // acts on it as well.
            focusNextChild();
            return true;
        }
    }
    return CCalculationDialog::eventFilter(watched, event);
}

int CTraverseAdjustDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const bool controlPointFocused = ActiveField() == kControlPointField;
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        // The field is read first, and a pick is dropped if that fails. With 12 in the field and
        // 57 picked, 12 is read, replaced by 57 and written back.
        if (controlPointFocused && ExchangeData(true)) {
            controlPoint_ = *number;
            ExchangeData(false);
        }
    } else if (const auto* picked = std::get_if<const PickedString*>(&payload);
               picked != nullptr && *picked != nullptr && code == coord_msg::kPickedString) {
        if (!controlPointFocused) {
            SetComboText(folder_, (*picked)->folderName);
            SetComboText(string_, (*picked)->stringId);
            // Has to come after both texts: each change of text runs ForgetString, which would
            // wipe the picked folder and index again.
            known_ = {(*picked)->folder, (*picked)->stringIndex};
        }
    }
    return 1;
}

}  // namespace qm
