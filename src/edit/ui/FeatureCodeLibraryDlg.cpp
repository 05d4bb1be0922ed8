/*
 * Lets the user pick, edit, save, print and apply a feature-code library. The library name in the
 * combo box decides which file is read into the grid and which one OK writes; LoadLibrary is the
 * one way from file to grid, reached from the list, from typing and from the name losing the
 * focus. Two members keep these triggers apart: filling_ silences them while the code itself
 * changes the combo box, and loadedName_ stops the same library from being read again over edited
 * rows. Print and Apply work on the rows in the grid, saved or not. Each handler that reads the
 * grid ends the open cell edit first.
 */
#include "edit/ui/FeatureCodeLibraryDlg.h"

#include "common/ui/DataExchange.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/FeatureCodeApplying.h"
#include "edit/FeatureCodeReport.h"
#include "edit/ui/FeatureCodeGrid.h"
#include "platform/AsciiCase.h"
#include "platform/Profile.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kTitle = "Feature Code Library";
constexpr const char* kProfileSection = "Feature Codes";
constexpr const char* kProfileKey = "Library Name";
constexpr const char* kTreePrefix = "TREE=";

QPushButton* Button(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Enter is the dialog's own (see keyPressEvent).
    button->setAutoDefault(false);
    return button;
}

std::string UnusableNameText(const std::string& name)
{
    return "\"" + name + "\" cannot be the name of a library file.";
}

// Tree rows show their CODE without the "*" they end in.
void ShowTreeCodesWithoutTheirStar(std::vector<FeatureCodeRecord>& records)
{
    for (FeatureCodeRecord& record : records) {
        // The prefix counts in either case: code "OAK*" with action "tree=TRUNK+SPREAD" is shown
        // as "OAK". One star is taken off, so "OAK**" would become "OAK*"; a code without a star
        // stays as it is.
        if (record.action.size() >= 5 && EqualIgnoringAsciiCase(record.action.substr(0, 5), kTreePrefix) &&
            !record.code.empty() && record.code.back() == '*')
            record.code.pop_back();
    }
}

}  // namespace

void CLibraryNameCombo::showPopup()
{
    // Runs before the base class opens the list, so that the list shows the entries just filled
    // in.
    if (onListOpening)
        onListOpening();
    QComboBox::showPopup();
}

void CLibraryNameCombo::hidePopup()
{
    // The list is closed first; the callback then reads the name the combo box holds. It runs
    // however the list was closed, also when nothing was chosen.
    QComboBox::hidePopup();
    if (onListClosed)
        onListClosed();
}

CFeatureCodeLibraryDlg::CFeatureCodeLibraryDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    setWindowTitle(QString::fromLatin1(kTitle));

    libraryCombo_ = new CLibraryNameCombo(this);
    libraryCombo_->setEditable(true);
    libraryCombo_->setInsertPolicy(QComboBox::NoInsert);
    libraryCombo_->setMinimumContentsLength(12);
    tagEdit_ = new QLineEdit(this);
    attributeEdit_ = new QLineEdit(this);
    for (QLineEdit* edit : {tagEdit_, attributeEdit_}) {
        edit->setMaxLength(1);
        edit->setMaximumWidth(40);
    }
    overwriteCheck_ = new QCheckBox(QStringLiteral("Overwrite previous string with same name"), this);
    descriptionsCheck_ = new QCheckBox(QStringLiteral("Apply to descriptions"), this);
    allRadio_ = new QRadioButton(QStringLiteral("Apply to all"), this);
    selectedRadio_ = new QRadioButton(QStringLiteral("Apply to selected"), this);
    helpBox_ = new QPlainTextEdit(this);
    helpBox_->setReadOnly(true);
    helpBox_->setFixedHeight(90);
    grid_ = new CFeatureCodeGrid(this);
    grid_->SetHelpBox(helpBox_);
    grid_->setMinimumSize(460, 300);
    print_ = Button("Print", this);
    apply_ = Button("Apply to DB", this);
    cancel_ = Button("Cancel", this);
    ok_ = Button("OK", this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Library Name"), this), 0, 0);
    fields->addWidget(libraryCombo_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Tag Character"), this), 0, 2);
    fields->addWidget(tagEdit_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Attribute Character"), this), 0, 4);
    fields->addWidget(attributeEdit_, 0, 5);
    fields->addWidget(overwriteCheck_, 1, 0, 1, 2);
    fields->addWidget(allRadio_, 1, 2, 1, 2);
    fields->addWidget(descriptionsCheck_, 2, 0, 1, 2);
    fields->addWidget(selectedRadio_, 2, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(apply_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(helpBox_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, &CFeatureCodeLibraryDlg::PrintLibrary);
    connect(apply_, &QPushButton::clicked, this, &CFeatureCodeLibraryDlg::ApplyToJob);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, &CFeatureCodeLibraryDlg::OnOK);
    libraryCombo_->onListOpening = [this] { FillLibraryList(); };
    libraryCombo_->onListClosed = [this] { LoadLibrary(true); };
    // Choosing an entry reads its file even if that library is already loaded, which drops unsaved
    // changes in the grid. Closing the list or typing loads just a name that differs from the
    // loaded one.
    connect(libraryCombo_, &QComboBox::activated, this, [this] { LoadLibrary(false); });
    connect(libraryCombo_, &QComboBox::editTextChanged, this, [this] { LoadLibrary(true); });
    libraryCombo_->lineEdit()->installEventFilter(this);

    // Comes last, as it uses the widgets and callbacks set up above.
    OnInitDialog();
}

// The child widgets are deleted by the QWidget base class, after the members of this class are
// gone. The callbacks, the event filter and the connections are cut here, so that nothing the
// combo box does on its way out reaches LoadLibrary.
CFeatureCodeLibraryDlg::~CFeatureCodeLibraryDlg()
{
    libraryCombo_->onListOpening = nullptr;
    libraryCombo_->onListClosed = nullptr;
    libraryCombo_->lineEdit()->removeEventFilter(this);
    disconnect(libraryCombo_, nullptr, this, nullptr);
}

void CFeatureCodeLibraryDlg::OnInitDialog()
{
    overwriteCheck_->setChecked(true);
    tagEdit_->setText(QStringLiteral("+"));
    attributeEdit_->setText(QStringLiteral("-"));
    grid_->SetUp();
    // Without selected points "Apply to selected" is disabled and "Apply to all" is checked; with
    // a selection, the selection is the default.
    const bool noSelection = document_.GetSelectedPoints().empty();
    (noSelection ? allRadio_ : selectedRadio_)->setChecked(true);
    selectedRadio_->setEnabled(!noSelection);

    FillLibraryList();
    const QString first = libraryCombo_->count() > 0 ? libraryCombo_->itemText(0) : QString();
    // The first library of the sorted list stands in when the profile has no name stored.
    const QString remembered = QString::fromStdString(
        Profile::Instance().GetProfileString(kProfileSection, kProfileKey, first.toStdString()));
    // The match is by prefix and ignores case, so "road" finds "ROADS" if no "ROAD" comes before
    // it in the sorted list. An empty name is kept out, as it is a prefix of every entry and would
    // pick the first one.
    const int entry = remembered.isEmpty() ? -1 : libraryCombo_->findText(remembered, Qt::MatchStartsWith);
    filling_ = true;
    if (entry >= 0)
        libraryCombo_->setCurrentIndex(entry);
    else
        libraryCombo_->setEditText(remembered);
    filling_ = false;
    // The changes above were silenced by filling_, so the library is loaded here explicitly. An
    // empty name loads nothing.
    LoadLibrary(false);
}

void CFeatureCodeLibraryDlg::FillLibraryList()
{
    std::vector<std::string> names = ListFeatureCodeLibraries(VariableFolder());
    // Sorted without regard to ASCII case: "alpha" comes before "Beta", which plain byte order
    // would reverse.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
    // Clearing and refilling the list changes the edit text, so what the user typed is kept and
    // put back. filling_ is set meanwhile, or each of these changes would call LoadLibrary.
    const QString typed = libraryCombo_->currentText();
    filling_ = true;
    libraryCombo_->clear();
    for (const std::string& name : names)
        libraryCombo_->addItem(QString::fromStdString(name));
    libraryCombo_->setEditText(typed);
    filling_ = false;
}

std::string CFeatureCodeLibraryDlg::LibraryName() const
{
    return libraryCombo_->currentText().toStdString();
}

FeatureCodeLibraryHeader CFeatureCodeLibraryDlg::Characters() const
{
    return {EditText(tagEdit_), EditText(attributeEdit_)};
}

// Replaces the grid and the two characters with the library named in the combo box. With
// onlyAnother set, a name equal to the loaded one, ignoring case, is left alone. If the file
// cannot be read, everything stays: typing a new name keeps the rows on screen, and OK then writes
// them under that name. While "ROADS" is being typed, an existing "ROAD" is loaded as soon as its
// last letter is in.
void CFeatureCodeLibraryDlg::LoadLibrary(bool onlyAnother)
{
    if (filling_)
        return;
    const std::string name = LibraryName();
    if (name.empty() || !IsPlainFileName(name) || (onlyAnother && EqualIgnoringAsciiCase(name, loadedName_)))
        return;
    FeatureCodeLibrary library;
    // The characters on screen go in as the starting values, so a header value the reader does not
    // set keeps what the user sees.
    library.header = Characters();
    if (!ReadFeatureCodeLibraryFile(FeatureCodeLibraryPath(VariableFolder(), name), library))
        return;
    // Set after a successful read, so a name that failed is tried again at the next trigger.
    loadedName_ = name;
    SetEditText(tagEdit_, library.header.tagCharacter);
    SetEditText(attributeEdit_, library.header.attributeCharacter);
    ShowTreeCodesWithoutTheirStar(library.records);
    grid_->SetRows(library.records);
}

void CFeatureCodeLibraryDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if (focused == ok_) {
        OnOK();
        return;
    }
    // Enter on another button presses it, as a focused button is pressed by Enter.
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    // Anywhere else Enter moves the focus on like Tab and does not close the dialog.
    focusNextChild();
}

bool CFeatureCodeLibraryDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Catches a name left in the edit when the focus goes elsewhere. The event is still passed on,
    // since the edit needs it too.
    if (watched == libraryCombo_->lineEdit() && event->type() == QEvent::FocusOut)
        LoadLibrary(true);
    return QDialog::eventFilter(watched, event);
}

void CFeatureCodeLibraryDlg::OnOK()
{
    UiServices& ui = UiServices::Current();
    // Takes the text of a cell still being edited into the grid, so that Rows includes it.
    grid_->EndEditing();
    const std::string name = LibraryName();
    // An empty name is let through: no file is written and the dialog closes. A name that is not a
    // plain file name keeps the dialog open, with nothing stored.
    if (!name.empty() && !IsPlainFileName(name)) {
        ui.Message(UnusableNameText(name), MessageIcon::Warning);
        return;
    }
    // Stored before the file is written, so the name is remembered even if the writing fails.
    Profile::Instance().WriteProfileString(kProfileSection, kProfileKey, name);
    if (!name.empty()) {
        std::string error;
        if (!WriteFeatureCodeLibraryFile(FeatureCodeLibraryPath(VariableFolder(), name), Characters(),
                                         grid_->Rows(), &error)) {
            ui.Message("The library could not be written: " + error, MessageIcon::Error);
            // The dialog stays open, so the rows are not lost and can be saved under another name.
            return;
        }
    }
    accept();
}

void CFeatureCodeLibraryDlg::ApplyToJob()
{
    grid_->EndEditing();
    FeatureCodeApplyOptions options;
    const FeatureCodeLibraryHeader characters = Characters();
    options.tagCharacter = characters.tagCharacter;
    options.attributeCharacter = characters.attributeCharacter;
    options.overwriteStrings = overwriteCheck_->isChecked();
    options.applyToDescriptions = descriptionsCheck_->isChecked();
    options.selectedOnly = selectedRadio_->isChecked();
    // The rows come from the grid and not from the file, so changes not yet saved are applied as
    // well.
    ApplyFeatureCodeLibrary(document_, grid_->Rows(), options);
}

void CFeatureCodeLibraryDlg::PrintLibrary()
{
    grid_->EndEditing();
    // The drive and the folder of the job are joined as they are, with no separator put between
    // them.
    PrintFeatureCodeLibrary(document_.GetJobDrive() + document_.GetJobFolder(), LibraryName(), grid_->Rows());
}

void RunFeatureCodeLibrary(CQm1Doc& document, QWidget* parent)
{
    CFeatureCodeLibraryDlg dialog(document, parent);
    dialog.exec();
    // Done however the dialog was closed: "Apply to DB" works on the document while the dialog is
    // open, and Cancel does not take that back.
    document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
