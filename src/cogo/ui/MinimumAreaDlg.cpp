/*
 * Finds a lot string by folder and string ID, reads a required area and two point numbers, and has
 * AdjustStringArea move the points. The choice of method decides which pair of point fields is
 * enabled and which pair of members goes into the calculation. Numbers pass through ExchangeData,
 * while the folder and string are read from their combos each time they are needed. Show Area and
 * OK share ResolveString, so both look the lot up afresh on each press. A string picked in the
 * plan fills the two combos and changes no number.
 */
#include "cogo/ui/MinimumAreaDlg.h"

#include "cogo/ui/StringChoice.h"
#include "common/ui/DataExchange.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace qm {

namespace {

using namespace calculation_layout;

// The codes the fields are watched under. OnCoordMsg compares ActiveField() with the first two to
// tell whether a picked string is wanted.
enum PickTarget {
    kFolderTarget = 1,
    kStringTarget,
    kCentreTarget,
    kRotatedTarget,
    kFirstTarget,
    kSecondTarget
};

constexpr char kNoLot[] = "Lot not yet defined";
constexpr char kNotClosed[] = "String is not closed";
constexpr char kPointPrompt[] = "Enter point number or select from screen";

void Say(const std::string& message)
{
    UiServices::Current().Message(message, MessageIcon::Warning);
}

// The id given here is what the group's checkedId() returns later; for the methods it is the
// AreaMethod value.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, int id, const char* text, const char* name)
{
    auto* radio = Named<QRadioButton>(parent, name);
    radio->setText(QString::fromLatin1(text));
    group->addButton(radio, id);
    return radio;
}

}  // namespace

CMinimumAreaDlg::CMinimumAreaDlg(const CalculationSetting& setting, QWidget* parent)
    : CPointStepsDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Minimum String Area"));
    BuildControls();
    folderCombo_->SetDocument(&Document().GetStringFolders());
    stringCombo_->SetDocument(&Document().GetStringFolders());
    sources_->button(0)->setChecked(true);
    pointList_->setEnabled(false);
    // No method is checked at the start, so both pairs of point fields stay disabled until
    // OnMethodClicked enables one.
    for (QLineEdit* field : {centreField_, rotatedField_, firstField_, secondField_})
        field->setEnabled(false);
    ExchangeData(false);
    folderCombo_->setFocus(Qt::OtherFocusReason);
}

void CMinimumAreaDlg::BuildControls()
{
    sources_ = new QButtonGroup(this);
    QRadioButton* predefined = Radio(this, sources_, 0, "Predefined String", "predefined");
    QRadioButton* enterPoints = Radio(this, sources_, 1, "Enter point numbers", "enterPoints");
    folderCombo_ = Named<CFolderCombo>(this, "folder");
    folderCombo_->setEditable(true);
    // The lambda reads stringCombo_ when it is called and not now, as the member is set only after
    // the constructor returns. It takes the folder's name at that moment too, so the list follows
    // a folder changed in between.
    stringCombo_ = new StringIdDropDown(this, [this] { stringCombo_->Fill(ComboText(folderCombo_), false); });
    stringCombo_->setObjectName(QStringLiteral("stringId"));
    stringCombo_->setEditable(true);
    pointList_ = Named<QLineEdit>(this, "pointList");
    methods_ = new QButtonGroup(this);
    QRadioButton* swing =
        Radio(this, methods_, static_cast<int>(AreaMethod::Swing), "Swing a line on a point", "swing");
    QRadioButton* parallel = Radio(this, methods_, static_cast<int>(AreaMethod::Parallel),
                                   "Move a line parallel to itself", "parallel");
    centreField_ = Named<QLineEdit>(this, "centre");
    rotatedField_ = Named<QLineEdit>(this, "rotated");
    firstField_ = Named<QLineEdit>(this, "first");
    secondField_ = Named<QLineEdit>(this, "second");
    areaField_ = Named<QLineEdit>(this, "area");
    showArea_ = Button(this, "Show Area", "showArea");
    cancel_ = Button(this, "Cancel", "cancel");
    ok_ = DefaultButton(this, "OK", "ok");
    // idClicked comes from the user's clicks and not from setChecked(), so code that checks a
    // method has to set the fields itself.
    connect(methods_, &QButtonGroup::idClicked, this, &CMinimumAreaDlg::OnMethodClicked);
    connect(showArea_, &QPushButton::clicked, this, &CMinimumAreaDlg::OnShowArea);
    connect(cancel_, &QPushButton::clicked, this, &CMinimumAreaDlg::OnCancel);
    connect(ok_, &QPushButton::clicked, this, &CMinimumAreaDlg::OnOk);
    WatchField(folderCombo_, kFolderTarget, nullptr);
    WatchField(stringCombo_, kStringTarget, nullptr);
    // Each call names the next field of its own method, centre, rotated, area or first, second,
    // area, so neither chain leads to the other method's disabled fields.
    WatchPointField(centreField_, kCentreTarget, rotatedField_, kPointPrompt);
    WatchPointField(rotatedField_, kRotatedTarget, areaField_, kPointPrompt);
    WatchPointField(firstField_, kFirstTarget, secondField_, kPointPrompt);
    WatchPointField(secondField_, kSecondTarget, areaField_, kPointPrompt);

    auto* fields = new QGridLayout;
    fields->addWidget(predefined, 0, 0);
    fields->addWidget(enterPoints, 0, 1);
    AddField(*fields, "Folder", folderCombo_);
    AddField(*fields, "String", stringCombo_);
    fields->addWidget(pointList_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(swing, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "Center Pt", centreField_);
    AddField(*fields, "Pt Rotated", rotatedField_);
    fields->addWidget(parallel, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "1st Pt", firstField_);
    AddField(*fields, "2nd Point", secondField_);
    AddField(*fields, "Area", areaField_);
    fields->addWidget(showArea_, fields->rowCount(), 1);
    LayOut(*this, fields, {ok_, cancel_});
}

bool CMinimumAreaDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    // A point left at 0 is no vertex of the lot, which the calculation says.
    DDX_Int(dx, centreField_, centre_);
    DDX_Int(dx, rotatedField_, rotated_);
    DDX_Int(dx, firstField_, first_);
    DDX_Int(dx, secondField_, second_);
    // The area is read in the same unit it is shown in, the job's output unit, so a value put
    // there by Show Area can be read back by OK.
    DDX_Area(dx, areaField_, area_, Document().m_modes.distanceOutputUnit, 3);
    return !dx.Failed();
}

void CMinimumAreaDlg::OnMethodClicked()
{
    // Both pairs are set on each click, which leaves exactly one of them enabled. The disabled
    // pair keeps its numbers for when its method is chosen again.
    const bool swing = methods_->checkedId() == static_cast<int>(AreaMethod::Swing);
    centreField_->setEnabled(swing);
    rotatedField_->setEnabled(swing);
    firstField_->setEnabled(!swing);
    secondField_->setEnabled(!swing);
}

std::optional<std::pair<CStringFolder*, int>> CMinimumAreaDlg::ResolveString()
{
    // The folder comes first because the string is searched for inside it, and each step has its
    // own message.
    CStringFolder* folder = FindJobFolder(Document(), ComboText(folderCombo_));
    if (folder == nullptr) {
        Say(kNoFolder);
        return std::nullopt;
    }
    // Index 0 is a valid string, so only a negative result means not found.
    const int s = folder->FindString(ComboText(stringCombo_));
    if (s < 0) {
        Say(kNoString);
        return std::nullopt;
    }
    return std::pair{folder, s};
}

void CMinimumAreaDlg::OnShowArea()
{
    // Although only the area is about to change, all the fields are read first: the transfer back
    // below writes each of them, and would otherwise put old point numbers over those just typed.
    if (!ExchangeData(true))
        return;
    const std::optional<std::pair<CStringFolder*, int>> lot = ResolveString();
    if (!lot)
        return;
    // The area found takes the place of a required area typed before, as both use area_ and the
    // same field.
    lot->first->GetArea(lot->second, area_);
    ExchangeData(false);
    // The size is tested without its sign, so an area of -250 passes while 0.0004 is taken as an
    // open string. The figure is already in the field when the message appears.
    if (std::fabs(area_) < 0.001)
        Say(kNotClosed);
}

void CMinimumAreaDlg::OnOk()
{
    if (!ExchangeData(true))
        return;
    // Looked up ahead of ResolveString so that a missing folder gives two messages, the second
    // saying that there is no lot. Once past this test, a missing string gives only the one
    // message of ResolveString.
    CStringFolder* folder = FindJobFolder(Document(), ComboText(folderCombo_));
    if (folder == nullptr) {
        Say(kNoFolder);
        Say(kNoLot);
        return;
    }
    const std::optional<std::pair<CStringFolder*, int>> lot = ResolveString();
    if (!lot)
        return;
    // Anything but Swing counts as Parallel, even when no method was chosen. In that case first_
    // and second_ are still 0 from their disabled fields, and the calculation answers that they
    // are no vertices of the lot.
    const AreaMethod method = methods_->checkedId() == static_cast<int>(AreaMethod::Swing)
                                  ? AreaMethod::Swing
                                  : AreaMethod::Parallel;
    // All four point numbers were read above, but only the chosen method's pair goes in, so what
    // is left in the other pair has no effect.
    const MinimumAreaInput input = method == AreaMethod::Swing
                                       ? MinimumAreaInput{method, centre_, rotated_, area_}
                                       : MinimumAreaInput{method, first_, second_, area_};
    // An empty text means success; any other is the message to show.
    const std::string message = AdjustStringArea(*lot->first, lot->second, Store(), input);
    if (!message.empty())
        Say(message);
}

int CMinimumAreaDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // get_if gives null unless the payload holds a picked string, and the pointer inside may be
    // null as well, so both are tested before use. A string picked while another field is active
    // goes to the base with the remaining messages.
    if (const auto* string = std::get_if<const PickedString*>(&payload);
        string != nullptr && *string != nullptr && code == coord_msg::kPickedString &&
        (ActiveField() == kFolderTarget || ActiveField() == kStringTarget)) {
        // The job's texts are in Windows-1252, so they are turned into UTF-8 before Qt takes them.
        folderCombo_->setEditText(QString::fromStdString(Cp1252ToUtf8((*string)->folderName)));
        stringCombo_->setEditText(QString::fromStdString(Cp1252ToUtf8((*string)->stringId)));
        if ((*string)->folder != nullptr)
            (*string)->folder->SetCurrentString((*string)->stringIndex);
        return 1;
    }
    return CCalculationDialog::OnCoordMsg(code, payload);
}

}  // namespace qm
