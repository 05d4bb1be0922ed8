/*
 * Drives the editing of one string definition through a session that holds a working string. A
 * change of attribute or Show begins the edit; the definition text is then parsed, its points are
 * checked and the string is built and highlighted on the plan. Apply and Finish build it once more
 * before storing, after which Apply returns the dialog to idle and Finish closes it. editing_,
 * insertSlot_ and the preview members carry the state between these steps, and ResetState puts
 * them back together. Picked points are written into the definition text and then take the same
 * path as Show.
 */
#include "edit/ui/StringEditorDlg.h"

#include "common/TextBlanks.h"
#include "common/ui/EntryEditHost.h"
#include "common/ui/PointListEdit.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/ui/StringStyleButtons.h"
#include "edit/ui/PointDialogFields.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

namespace qm {

namespace {

constexpr const char* kDuplicateIdQuestion =
    "A String Already Exists with this ID\nDo you still want to use it";
constexpr const char* kDefaultFolder = "lots";

// The String ID combo, which its dialog fills afresh each time the list drops down.
class DroppingStringIdCombo final : public CStringIdCombo {
public:
    DroppingStringIdCombo(std::function<void()> beforeDrop, QWidget* parent)
        : CStringIdCombo(parent), beforeDrop_(std::move(beforeDrop))
    {
    }

    void showPopup() override
    {
        // The callback comes first so that the list is already filled when the base class opens
        // it.
        beforeDrop_();
        CStringIdCombo::showPopup();
    }

private:
    std::function<void()> beforeDrop_;
};

QLineEdit* Field(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

std::string Cp1252Of(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

QString Shown(const std::string& cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// The name of the last folder marked current, else "lots".
std::string DefaultFolderName(const StringFolderItems& folders)
{
    std::string name = kDefaultFolder;
    for (const auto& item : folders)
        if (item->IsCurrent())
            name = LowerAscii(item->GetName());
    return name;
}

}  // namespace

// The constructor creates and connects the controls but does not place them; that is left to
// LayOut. The callbacks given to the ID combo and the session capture this and use other members,
// so they must not run before construction is complete.
CStringEditorDlg::CStringEditorDlg(const CalculationSetting& setting, LineStyleServices& lineStyles,
                                   bool changing, QWidget* parent)
    : CCalculationDialog(setting, parent), folder_(new CFolderCombo(this)),
      stringId_(new DroppingStringIdCombo([this, changing] { FillStringIds(changing); }, this)),
      class_(Field("class", this)), dpNumber_(Field("dpNumber", this)),
      colour_(new StringColourButton("Colour", this)), line_(new StringLineButton("Line", lineStyles, this)),
      definition_(new CPointListEdit(this)), show_(point_fields::Button("Show", "show", this)),
      apply_(point_fields::Button("Apply", "apply", this)),
      finish_(point_fields::Button("Finish", "finish", this)),
      cancel_(point_fields::Button("Cancel", "cancel", this)),
      session_(setting.document, [this](std::unique_ptr<CStringFolder> made) {
          // The plan view hands a new folder to the job ("CalcMsg" 7); without one the
          // job takes it at once.
          CStringFolder* handed = made.get();
          // release() gives up ownership before the answer is known, so the raw pointer is kept to
          // reach the folder afterwards. An answer of 0 means that nobody took it, and it is
          // wrapped again and given to the job. With any other answer the receiver owns it, and
          // wrapping it here would delete it twice.
          if (SendCalcMsg(calc_msg::kAddFolder, made.release()) == 0)
              Document().FindOrCreateStringFolder(std::unique_ptr<CStringFolder>(handed), 0, 0);
      })
{
    folder_->setObjectName(QStringLiteral("folder"));
    folder_->setEditable(true);
    folder_->setInsertPolicy(QComboBox::NoInsert);
    folder_->SetDocument(&setting.document.GetStringFolders());
    folder_->setEditText(Shown(DefaultFolderName(setting.document.GetStringFolders())));
    connect(folder_, &QComboBox::editTextChanged, this, &CStringEditorDlg::LowerTypedFolder);
    stringId_->setObjectName(QStringLiteral("stringId"));
    stringId_->SetDocument(&setting.document.GetStringFolders());
    // When an existing string is being changed, its ID can only be chosen from the list; otherwise
    // a new one may be typed.
    stringId_->setEditable(!changing);
    dpNumber_->setValidator(new QIntValidator(this));
    dpNumber_->setText(QStringLiteral("0"));
    definition_->setObjectName(QStringLiteral("definition"));
    definition_->SetShowCommand([this] { OnShow(); });
    finish_->setDefault(true);
    // Apply stays disabled until LockForEditing, as there is no working string to store before
    // that.
    apply_->setEnabled(false);

    connect(show_, &QPushButton::clicked, this, &CStringEditorDlg::OnShow);
    connect(apply_, &QPushButton::clicked, this, &CStringEditorDlg::OnApply);
    connect(finish_, &QPushButton::clicked, this, &CStringEditorDlg::OnFinish);
    connect(cancel_, &QPushButton::clicked, this, &CStringEditorDlg::OnCancel);
    connect(colour_, &StringColourButton::ColourChanged, this, &CStringEditorDlg::AttributeChanged);
    connect(line_, &StringLineButton::LineStyleChanged, this, &CStringEditorDlg::AttributeChanged);

    // The codes sort the fields into groups. OnCoordMsg uses them to let picked points through
    // only while the definition is the active field.
    WatchField(folder_, kStringChoiceField, nullptr);
    WatchField(stringId_, kStringChoiceField, nullptr);
    WatchField(class_, kAttributeField, nullptr);
    WatchField(dpNumber_, kAttributeField, nullptr);
    WatchField(definition_, kDefinitionField, nullptr);
}

CStringEditorDlg::~CStringEditorDlg() = default;

// Call this once per dialog, since Qt does not accept a second layout on the same widget. A null
// newId leaves that row out; otherwise the field is also placed after the DP number in the tab
// order.
void CStringEditorDlg::LayOut(QLineEdit* newId)
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Folder"), folder_);
    fields->addRow(QStringLiteral("String ID"), stringId_);
    fields->addRow(QStringLiteral("Class"), class_);
    fields->addRow(QStringLiteral("DP #"), dpNumber_);
    if (newId != nullptr) {
        fields->addRow(QStringLiteral("New ID"), newId);
        setTabOrder(dpNumber_, newId);
    }
    fields->addRow(colour_);
    fields->addRow(line_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {show_, apply_, finish_, cancel_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(definition_, 1);
    layout->addLayout(buttons);
    definition_->setMinimumHeight(3 * fontMetrics().height());
    stringId_->setFocus(Qt::OtherFocusReason);
}

std::string CStringEditorDlg::FolderText() const
{
    return Cp1252Of(folder_->currentText().toLower());
}

std::string CStringEditorDlg::DefinitionText() const
{
    return Cp1252Of(definition_->toPlainText());
}

void CStringEditorDlg::FillStringIds(bool withIndex)
{
    // The text is saved before the list is refilled and put back afterwards, so that a typed ID
    // survives opening the list. setEditText has no effect on a combo that cannot be edited, hence
    // the test.
    const QString chosen = stringId_->currentText();
    stringId_->Fill(FolderText(), withIndex);
    if (stringId_->isEditable())
        stringId_->setEditText(chosen);
}

void CStringEditorDlg::LowerTypedFolder(const QString& text)
{
    const QString lower = text.toLower();
    // setEditText emits the signal that calls this method again, and the comparison ends that
    // recursion: "Lots" is replaced by "lots", and the second call finds nothing to change.
    if (lower != text)
        folder_->setEditText(lower);
}

StringAttributes CStringEditorDlg::FieldAttributes(const std::string& id) const
{
    return {id, Cp1252Of(class_->text()), colour_->Colour(), line_->LineType(), line_->LineWidth()};
}

void CStringEditorDlg::SetFieldAttributes(const StringAttributes& attributes)
{
    class_->setText(Shown(attributes.stringClass));
    colour_->SetColour(attributes.colour);
    line_->SetLineStyle(attributes.lineType, attributes.lineWidth);
}

// Folder and ID are frozen for as long as an edit runs, so the choice it was begun with stays put.
// ReturnToIdle opens them again.
void CStringEditorDlg::LockForEditing()
{
    editing_ = true;
    folder_->setEnabled(false);
    stringId_->setEnabled(false);
    apply_->setEnabled(true);
}

void CStringEditorDlg::ReturnToIdle()
{
    // The preview must be erased before ResetState, which clears the preview members without
    // telling the plan. In the other order the highlight would stay there with nothing left to
    // identify it.
    ErasePreview();
    ResetState();
    apply_->setEnabled(false);
    folder_->setEnabled(true);
    stringId_->setEnabled(true);
}

void CStringEditorDlg::ResetState()
{
    editing_ = false;
    // -1 means that picks are appended to the definition instead of being put in at a slot.
    insertSlot_ = -1;
    previewFolder_ = nullptr;
    previewIndex_ = -1;
    previewShown_ = false;
    SetActiveField(kNoPointField);
}

// True means that the text parsed and its points were found in the store. The points are looked up
// only when parsing gave no error, so the user sees one message at a time. An empty definition,
// where the dialog refuses one, fails without a message. The argument may be overwritten even when
// the result is false.
bool CStringEditorDlg::ValidateDefinition(ParsedDefinition& definition)
{
    const std::string text = DefinitionText();
    if (RefusesEmptyDefinition() && TrimBlanks(text).empty())
        return false;
    definition = ParseStringDefinition(text);
    std::string refused = definition.error;
    if (refused.empty())
        refused = FindUnknownPoint(definition, Store());
    if (refused.empty())
        return true;
    UiServices::Current().Message(refused, MessageIcon::Warning);
    definition_->setFocus(Qt::OtherFocusReason);
    return false;
}

// The silent counterpart of ValidateDefinition: text that does not parse gives an empty
// definition, with no message and no change of focus.
ParsedDefinition CStringEditorDlg::ReadableDefinition() const
{
    ParsedDefinition definition = ParseStringDefinition(DefinitionText());
    if (!definition.error.empty())
        definition = {};
    return definition;
}

void CStringEditorDlg::ShowPreview(CStringFolder* folder, int s)
{
    if (folder == nullptr || s < 0)
        return;
    // The message carries only the folder, so the string to highlight must be made its current one
    // first.
    folder->SetCurrentString(s);
    SendCalcMsg(calc_msg::kHighlightString, folder);
    previewFolder_ = folder;
    previewIndex_ = s;
    previewShown_ = true;
}

void CStringEditorDlg::ErasePreview()
{
    // Erasing sends the same message as drawing. The previewShown_ test keeps the two in pairs, so
    // nothing is sent for a highlight that is no longer on the plan.
    if (previewFolder_ != nullptr && previewShown_) {
        previewFolder_->SetCurrentString(previewIndex_);
        SendCalcMsg(calc_msg::kHighlightString, previewFolder_);
    }
    previewFolder_ = nullptr;
    previewIndex_ = -1;
    previewShown_ = false;
}

void CStringEditorDlg::OverlayCleared()
{
    CCalculationDialog::OverlayCleared();
    if (previewFolder_ == nullptr || !previewShown_)
        return;
    // The highlight went with the overlay, but the folder and index are kept so that the preview
    // can be drawn again.
    previewShown_ = false;
    RedrawPreviewLater();
}

void CStringEditorDlg::RedrawPreviewLater()
{
    // Several clearings before the event loop runs again share one redraw.
    if (previewRedrawScheduled_)
        return;
    previewRedrawScheduled_ = true;
    // The view may still change its window in the same step: the preview is drawn once it is done.
    QTimer::singleShot(0, this, [this] {
        // The flag is reset first so that a later clearing can schedule a new redraw. The state is
        // tested again because the dialog may have been cancelled, or the preview erased or
        // redrawn, since the timer was set.
        previewRedrawScheduled_ = false;
        if (!cancelling_ && previewFolder_ != nullptr && !previewShown_)
            ShowPreview(previewFolder_, previewIndex_);
    });
}

bool CStringEditorDlg::AcceptDuplicateId(const std::string& folderName, const std::string& id)
{
    // A negative index means that the ID is free, and no question is asked. Otherwise only Yes
    // accepts the duplicate.
    if (session_.FindDuplicateId(folderName, id) < 0)
        return true;
    return UiServices::Current().Ask(kDuplicateIdQuestion, AskButtons::YesNo, MessageIcon::Question) ==
           Answer::Yes;
}

void CStringEditorDlg::AttributeChanged()
{
    if (!editing_)
        BeginEdit();
}

// Begins an edit if none is running. The checks are chained so that an invalid definition is not
// built and a failed build leaves the preview as it is at that point.
void CStringEditorDlg::OnShow()
{
    if (!editing_ && !BeginEdit())
        return;
    ParsedDefinition definition;
    if (!ValidateDefinition(definition) || !BuildString(definition))
        return;
    ShowPreview(session_.Folder(), session_.WorkingIndex());
}

bool CStringEditorDlg::StoreWorkingString()
{
    // With no edit running there is nothing to store, and true lets Finish simply close the
    // dialog.
    if (!editing_)
        return true;
    ParsedDefinition definition;
    if (!ValidateDefinition(definition) || !BuildString(definition))
        return false;
    // The folder the string went into becomes the job's current folder.
    const QString stored = Shown(LowerAscii(session_.Folder()->GetName()));
    // The names are refilled before the search because the string may have gone into a folder that
    // the list does not hold yet. If it is still not found, findText gives -1, which deselects the
    // entry, and the name is then set as text.
    folder_->FillFolderNames();
    const int entry = folder_->findText(stored, Qt::MatchFixedString);
    folder_->setCurrentIndex(entry);
    if (entry < 0)
        folder_->setEditText(stored);
    folder_->SetCurrentFolder();
    if (const std::string failed = session_.Store(); !failed.empty())
        UiServices::Current().Message(failed, MessageIcon::Warning);
    Document().UpdateAllViews(kHintJobData);
    return true;
}

void CStringEditorDlg::OnApply()
{
    if (!StoreWorkingString())
        return;
    // This runs only after a successful store; a refused definition keeps both its text and the
    // running edit.
    ReturnToIdle();
    definition_->clear();
    AfterApply();
    stringId_->setFocus(Qt::OtherFocusReason);
}

void CStringEditorDlg::OnFinish()
{
    if (!ApplyButtonHasFocus(finish_) || !StoreWorkingString())
        return;
    OnCancel();
}

void CStringEditorDlg::OnCancel()
{
    // Guards against a second call while the dialog is closing. The flag also stops a redraw still
    // waiting in the timer and the message that changeEvent sends on activation.
    if (cancelling_)
        return;
    cancelling_ = true;
    // The preview may point into the folder the session is working on, so it is erased before the
    // session drops its edit.
    ErasePreview();
    session_.Cancel();
    editing_ = false;
    CCalculationDialog::OnCancel();
}

int CStringEditorDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // A picked string is taken whichever field is active, while points and arcs count only in the
    // definition. The payload is checked for its type and, for a string, for a null pointer as
    // well.
    if (code == coord_msg::kPickedString) {
        if (const auto* picked = std::get_if<const PickedString*>(&payload); picked != nullptr && *picked)
            OnPickedString(**picked);
        return 1;
    }
    if (ActiveField() != kDefinitionField)
        return 1;
    if (code == coord_msg::kPointNumber) {
        if (const auto* number = std::get_if<int>(&payload))
            PutPickedToken(PickedPointToken(*number));
    } else if (code == coord_msg::kArcPointPair) {
        if (const auto* pair = std::get_if<ArcPointPair>(&payload))
            PutPickedToken(PickedArcToken(pair->pointNumber, pair->flag));
    }
    return 1;
}

// The insertion slot decides where the token goes. If the cursor left slot 2, the first pick goes
// in there and the slot becomes 3, so the next pick lands behind it; at -1 the slot stays put.
// Each pick ends in OnShow, so the preview follows the text.
void CStringEditorDlg::PutPickedToken(const std::string& token)
{
    const PickInsertion inserted = InsertPickedToken(DefinitionText(), insertSlot_, token);
    definition_->setPlainText(Shown(inserted.text));
    QTextCursor cursor = definition_->textCursor();
    // setPlainText has moved the cursor to the start. Windows-1252 uses one byte per character, so
    // an offset in that text can serve as a position in the widget.
    cursor.setPosition(static_cast<int>(inserted.cursor));
    definition_->setTextCursor(cursor);
    // Picks after an appended one are appended too; after one put in, they follow it.
    if (insertSlot_ >= 0)
        ++insertSlot_;
    OnShow();
}

void CStringEditorDlg::ComputeInsertSlot()
{
    insertSlot_ =
        InsertionSlotAt(DefinitionText(), static_cast<std::size_t>(definition_->textCursor().position()));
}

bool CStringEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The slot is taken when the focus leaves, because a pick on the plan usually comes after that
    // and should go where the cursor was.
    if (watched == definition_ && event->type() == QEvent::FocusOut)
        ComputeInsertSlot();
    // Leaving a field counts as a change only if its text differs from the text on entry. One
    // saved value serves both fields, since only one has the focus at a time and the old one loses
    // it before the new one gains it.
    if (watched == class_ || watched == dpNumber_) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn)
            valueOnEntry_ = field->text();
        else if (event->type() == QEvent::FocusOut && field->text() != valueOnEntry_)
            AttributeChanged();
    }
    return CCalculationDialog::eventFilter(watched, event);
}

void CStringEditorDlg::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation as well as on gaining it; isActiveWindow keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !cancelling_)
        SendCalcMsg(calc_msg::kStringDialogPicks, std::monostate{});
    CCalculationDialog::changeEvent(event);
}

}  // namespace qm
