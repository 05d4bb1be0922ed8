/*
 * Gathers a split request for the first selected string and hands it to SplitString. request_ is
 * the meeting point: ExchangeData copies it to and from the controls, the constructor seeds its
 * new IDs, ProposeLineEnd fills in its line end and OnOK passes it on. The checked radio button
 * decides which fields can be edited and where a picked point goes. A refused split leaves the
 * dialog open at the field concerned, while a successful one updates the views and closes it.
 */
#include "edit/ui/SplitStringDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/StringDefinition.h"
#include "edit/ui/StringDialogControls.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

using namespace string_dialogs;

constexpr const char* kNoStringSelected = "You need to select a string/strings first";
constexpr int kDistancePrecision = 3;

}  // namespace

CSplitStringDlg::CSplitStringDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Split String"));
    BuildControls();
    CStringFolder* folder = nullptr;
    int s = -1;
    if (SelectedString(folder, s)) {
        const std::string id = folder->GetStringId(s);
        // Both new IDs start as the string's present ID. With nothing selected the labels stay
        // empty and the dialog still opens; OnOK then asks for a selection.
        request_.newId1 = id;
        request_.newId2 = id;
        folder_->setText(Shown(folder->GetName()));
        id_->setText(Shown(id));
        definition_->setPlainText(QString::fromStdString(FormatPlainDefinition(folder->GetStore(), s)));
    }
    ExchangeData(false);
    // Setting a radio button from code does not emit clicked, so the enabled fields are brought
    // into line with the mode by hand. This has to follow ExchangeData, which checks the button
    // that Mode reads.
    OnModeChange();
}

void CSplitStringDlg::BuildControls()
{
    folder_ = Named<QLabel>(this, "folder");
    id_ = Named<QLabel>(this, "id");
    definition_ = Named<QPlainTextEdit>(this, "definition");
    definition_->setReadOnly(true);
    definition_->setMaximumHeight(80);
    const char* captions[3] = {"Split at Point", "Split at String", "Split at Dist"};
    const char* names[3] = {"splitAtPoint", "splitAtString", "splitAtDist"};
    auto* group = new QButtonGroup(this);
    for (int m = 0; m < 3; ++m) {
        modes_[m] = Named<QRadioButton>(this, names[m]);
        modes_[m]->setText(QLatin1String(captions[m]));
        group->addButton(modes_[m], m);
        connect(modes_[m], &QRadioButton::clicked, this, &CSplitStringDlg::OnModeChange);
    }
    splitPoint_ = Named<QLineEdit>(this, "splitPoint");
    lineStart_ = Named<QLineEdit>(this, "lineStart");
    lineEnd_ = Named<QLineEdit>(this, "lineEnd");
    distance_ = Named<QLineEdit>(this, "distance");
    newId1_ = Named<QLineEdit>(this, "newId1");
    newId2_ = Named<QLineEdit>(this, "newId2");
    // Lets eventFilter see the focus enter the line end, the moment at which an empty end gets its
    // proposal.
    lineEnd_->installEventFilter(this);
    ok_ = NamedButton(this, "OK", "ok");
    ok_->setDefault(true);
    cancel_ = NamedButton(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CSplitStringDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CSplitStringDlg::OnCancel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Folder"), folder_);
    form->addRow(QStringLiteral("ID"), id_);
    form->addRow(definition_);
    form->addRow(modes_[0], splitPoint_);
    auto* line = new QHBoxLayout;
    line->addWidget(lineStart_);
    line->addWidget(new QLabel(QStringLiteral("to"), this));
    line->addWidget(lineEnd_);
    form->addRow(modes_[1], line);
    form->addRow(modes_[2], distance_);
    form->addRow(QStringLiteral("New ID 1"), newId1_);
    form->addRow(QStringLiteral("New ID 2"), newId2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok_, cancel_}));
    SetWalkOrder({modes_[0], splitPoint_, modes_[1], lineStart_, lineEnd_, modes_[2], distance_, newId1_,
                  newId2_, ok_, cancel_});
}

bool CSplitStringDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    if (saving) {
        request_.mode = Mode();
    } else {
        // The enumerator's value is used as the index into modes_, so the buttons must keep the
        // order point, string, distance that Mode also relies on.
        modes_[static_cast<int>(request_.mode)]->setChecked(true);
    }
    DDX_Int(dx, splitPoint_, request_.splitPoint);
    DDX_Int(dx, lineStart_, request_.lineStart);
    DDX_Int(dx, lineEnd_, request_.lineEnd);
    DDX_Distance(dx, distance_, request_.distance, Document().m_modes.distanceInputUnit, kDistancePrecision);
    DDX_Text(dx, newId1_, request_.newId1);
    DDX_Text(dx, newId2_, request_.newId2);
    return !dx.Failed();
}

// AtPoint is the fallback: it is returned when neither the second nor the third button is checked.
SplitMode CSplitStringDlg::Mode() const
{
    if (modes_[1]->isChecked())
        return SplitMode::AtString;
    return modes_[2]->isChecked() ? SplitMode::AtDistance : SplitMode::AtPoint;
}

void CSplitStringDlg::OnModeChange()
{
    const bool atPoint = Mode() == SplitMode::AtPoint;
    splitPoint_->setEnabled(atPoint);
    lineStart_->setEnabled(!atPoint);
    lineEnd_->setEnabled(!atPoint);
    SelectField(atPoint ? splitPoint_ : lineStart_);
}

void CSplitStringDlg::ProposeLineEnd()
{
    // Zero stands for a number not filled in. An end already entered is kept, and without a start
    // there is nothing to propose from. The fields are read first because request_ may be older
    // than what has been typed; a field that fails to convert, even an unrelated one, stops the
    // proposal.
    if (!ExchangeData(true) || request_.lineEnd != 0 || request_.lineStart == 0)
        return;
    CStringFolder* folder = nullptr;
    int s = -1;
    if (!SelectedString(folder, s))
        return;
    // The qm:: prefix is needed because the method of the same name hides the free function.
    request_.lineEnd = qm::ProposeLineEnd(*folder, s, request_.lineStart);
    lineEnd_->setText(QString::number(request_.lineEnd));
}

bool CSplitStringDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEnd_ && event->type() == QEvent::FocusIn)
        ProposeLineEnd();
    return CCalculationDialog::eventFilter(watched, event);
}

// The arguments are written only when true is returned; on an empty selection they keep the
// caller's null and -1. The selection is read afresh on each call, so the dialog follows a
// selection that changes while it is open.
bool CSplitStringDlg::SelectedString(CStringFolder*& folder, int& s) const
{
    const std::vector<qm::SelectedString>& selection = Document().GetSelectedStrings();
    if (selection.empty())
        return false;
    folder = selection.front().folder;
    s = selection.front().stringIndex;
    return true;
}

void CSplitStringDlg::OnOK()
{
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    CStringFolder* folder = nullptr;
    int s = -1;
    if (!SelectedString(folder, s)) {
        UiServices::Current().Message(kNoStringSelected);
        return;
    }
    const SplitRefusal refusal = SplitString(Document(), *folder, s, request_);
    if (!refusal.message.empty()) {
        UiServices::Current().Message(refusal.message);
        // The refusal's field value is the index here, so this list must stay in the enumerators'
        // order. Entry 0 is null for a refusal tied to no field: 1 leads to the split point and 5
        // to the second new ID.
        QLineEdit* fields[] = {nullptr, splitPoint_, lineStart_, lineEnd_, newId1_, newId2_};
        if (QLineEdit* field = fields[static_cast<int>(refusal.field)])
            SelectField(field);
        return;
    }
    Document().UpdateAllViews(kHintJobData);
    // Closing goes through OnCancel after a successful split as well; the split has been made by
    // then.
    OnCancel();
}

int CSplitStringDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const int* number = std::get_if<int>(&payload);
    if (number == nullptr || code != coord_msg::kPointNumber)
        return 1;
    const QString text = QString::number(*number);
    switch (Mode()) {
    case SplitMode::AtPoint: splitPoint_->setText(text); break;
    case SplitMode::AtString:
        // Start and end take picks in turn. With picks 12, 15 and 20, 12 becomes the start and an
        // end is proposed if that field was 0, 15 replaces the end, and 20 becomes the new start
        // while the end keeps 15 until the next pick.
        if (pickToLineStart_) {
            lineStart_->setText(text);
            // The focus moves on to the line end, which the start proposes (also while the plan
            // still has the keyboard and the field sees no focus event yet).
            SelectField(lineEnd_);
            // If the focus event has already made the proposal, this second call finds a non-zero
            // end and changes nothing.
            ProposeLineEnd();
        } else {
            lineEnd_->setText(text);
        }
        pickToLineStart_ = !pickToLineStart_;
        break;
    case SplitMode::AtDistance: break;
    }
    return 1;
}

}  // namespace qm
