/*
 * Asks for a symbol name, a scale and a rotation, and turns the matching library entry into the
 * sizes for placing it. The name list is filled only when it drops down, while the name can also
 * be typed. OK first runs ReadFields and then looks the name up in the current library; the size
 * results are set only when both succeed. ReadFields writes to the input members even on a refused
 * OK, so callers should read them only after the dialog is accepted.
 */
#include "draw/ui/SymbolDetailsDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "document/ui/DropDownCombo.h"
#include "draw/SymbolLibraryFile.h"
#include "platform/UiServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <set>

namespace qm {

namespace {

constexpr const char* kTitle = "Symbol Details";
constexpr const char* kNameLabel = "Symbol Name";
constexpr const char* kScaleLabel = "Scale";
constexpr const char* kRotationLabel = "Rotation";
constexpr const char* kNotInLibraryMessage = "Symbol selected is not yet in symbol library";
constexpr const char* kRangeMessage = "Please enter a number between %.15g and %.15g.";
constexpr double kLeastScale = 0.001;
constexpr double kGreatestScale = 99999999.0;
constexpr double kLeastRotation = 0.0;
constexpr double kGreatestRotation = 360.0;
constexpr double kOpeningRotation = 90.0;
constexpr double kOpeningScale = 1.0;
constexpr double kSheetTenths = 10.0;

void ExchangeInRange(DataExchange& dx, QLineEdit* edit, double& value, double least, double greatest)
{
    DDX_Double(dx, edit, value);
    // Both bounds are allowed: a rotation of 360 passes and 360.5 is refused. The range is tested
    // only while the pass is active. The value has already been stored when it is refused.
    if (dx.IsSaving() && dx.Active() && (value < least || value > greatest))
        dx.Fail(edit, FormatC(kRangeMessage, least, greatest));
}

}  // namespace

CSymbolDetailsDlg::CSymbolDetailsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    name_ = new DropDownCombo([this] { OnDropDownSymbolName(); }, this);
    name_->setObjectName(QStringLiteral("symbolName"));
    name_->setEditable(true);
    // Without this, Return in the editable combo would add the typed text to the list as if it
    // were a symbol.
    name_->setInsertPolicy(QComboBox::NoInsert);
    scale_ = new QLineEdit(this);
    scale_->setObjectName(QStringLiteral("scale"));
    rotation_ = new QLineEdit(this);
    rotation_->setObjectName(QStringLiteral("rotation"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSymbolDetailsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSymbolDetailsDlg::reject);
    auto* fields = new QFormLayout;
    fields->addRow(QString::fromUtf8(kNameLabel), name_);
    fields->addRow(QString::fromUtf8(kScaleLabel), scale_);
    fields->addRow(QString::fromUtf8(kRotationLabel), rotation_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    m_rotation = kOpeningRotation;
    m_scaleFactor = kOpeningScale;
    // A loading pass puts the opening values set just above into the edits.
    DataExchange show(false);
    DDX_Double(show, rotation_, m_rotation);
    DDX_Double(show, scale_, m_scaleFactor);
}

void CSymbolDetailsDlg::OnDropDownSymbolName()
{
    // clear() also empties the edit line, so the typed text is kept here and put back once the
    // list is filled.
    const QString typed = name_->currentText();
    name_->clear();
    std::set<std::string> listed;
    // Holding the shared pointer keeps the library's entries alive during the loop.
    const std::shared_ptr<const SymbolLibrary> library = CurrentSymbolLibrary();
    for (const SymbolDef& entry : library->Symbols()) {
        // insert reports true only for a name not seen yet, so entries A, B, A are listed as A, B.
        if (listed.insert(entry.name).second)
            name_->addItem(QString::fromStdString(entry.name));
    }
    name_->setCurrentText(typed);
}

bool CSymbolDetailsDlg::ReadFields()
{
    DataExchange dx(true);
    ExchangeInRange(dx, rotation_, m_rotation, kLeastRotation, kGreatestRotation);
    ExchangeInRange(dx, scale_, m_scaleFactor, kLeastScale, kGreatestScale);
    m_symbolName = name_->currentText().toStdString();
    return !dx.Failed();
}

void CSymbolDetailsDlg::accept()
{
    if (!ReadFields())
        return;
    // chosen points into this library, so the pointer must be held until the results have been
    // copied out.
    const std::shared_ptr<const SymbolLibrary> library = CurrentSymbolLibrary();
    const SymbolDef* chosen = nullptr;
    for (const SymbolDef& entry : library->Symbols()) {
        // The comparison is exact, case included, and the first of several entries with the same
        // name wins.
        if (entry.name == m_symbolName) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr) {
        UiServices::Current().Message(kNotInLibraryMessage);
        return;
    }
    // A width of 2.5 at scale 2 gives 2.5 * 2 * 10 = 50, while m_symbolSize keeps the unscaled
    // 2.5.
    m_scaledWidth = chosen->width * m_scaleFactor * kSheetTenths;
    m_scaledHeight = chosen->height * m_scaleFactor * kSheetTenths;
    m_symbolSize = chosen->width;
    m_isScaled = chosen->scaled;
    QDialog::accept();
}

}  // namespace qm
