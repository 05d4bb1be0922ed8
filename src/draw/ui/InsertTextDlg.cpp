/*
 * Asks for a text with its position, bearing, layer, font and colour and adds it to the job's
 * texts. The entries live in values_: the constructor presets them from NewTextItem, ExchangeData
 * moves them between values_ and the fields, and OnFont and OnCoordMsg change them directly. OnOK
 * reads the fields back, appends one item made from values_, tells the views and then leaves
 * through OnCancel.
 */
#include "draw/ui/InsertTextDlg.h"

#include "common/NumberText.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "draw/JobTexts.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"
#include "platform/ui/QtColour.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kTitle = "Insert Text";
constexpr const char* kTextLabel = "Text";
constexpr const char* kEastLabel = "Position East";
constexpr const char* kNorthLabel = "Position North";
constexpr const char* kBearingLabel = "Bearing";
constexpr const char* kLayerLabel = "Layer";
constexpr const char* kFontButton = "Font";
constexpr const char* kColourDialogTitle = "Text Colour";
// Pads to three places, so 12 is held with a leading space; OnFont reads the number back from this
// text.
constexpr const char* kSizeFormat = "%3d";
constexpr int kPositionPrecision = 3;
constexpr int kSwatchSize = 24;

QString FromCp1252(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

// The style name the text painter reads from a font: "Bold", "Italic", both, or "Regular".
std::string StyleNameOf(const QFont& font)
{
    if (font.bold())
        return font.italic() ? "Bold Italic" : "Bold";
    return font.italic() ? "Italic" : "Regular";
}

}  // namespace

CInsertTextDlg::CInsertTextDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    // A text starts as the user adds one elsewhere: bearing 90 (along the easting), black Arial of 12
    // points.
    const CTextItem start = NewTextItem();
    values_.bearingDms = start.bearing;
    values_.fontFace = start.font;
    values_.styleText = start.style;
    values_.sizeText = FormatC(kSizeFormat, start.size);
    values_.colour = start.colour;
    // The controls must exist before the bearing field is attached, the layers are filled in and
    // ExchangeData shows the values.
    BuildControls();
    bearing_->Attach(EditHost());

    UiServices::Current().WaitCursor(true);
    for (const std::string& layer : LayersOfPoints(Store()))
        layer_->addItem(FromCp1252(layer));
    UiServices::Current().WaitCursor(false);
    // Starts on the first layer; without any, nothing is selected and the user can still type a
    // name into the editable box.
    layer_->setCurrentIndex(layer_->count() > 0 ? 0 : -1);
    ExchangeData(false);
    text_->setFocus(Qt::OtherFocusReason);
}

void CInsertTextDlg::BuildControls()
{
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    east_ = new QLineEdit(this);
    east_->setObjectName(QStringLiteral("east"));
    north_ = new QLineEdit(this);
    north_->setObjectName(QStringLiteral("north"));
    bearing_ = new CBearingEdit(this);
    bearing_->setObjectName(QStringLiteral("bearing"));
    layer_ = new QComboBox(this);
    layer_->setObjectName(QStringLiteral("layer"));
    layer_->setEditable(true);
    // A typed layer name is not added to the list; it stays the box's current text, which is what
    // ExchangeData reads.
    layer_->setInsertPolicy(QComboBox::NoInsert);
    font_ = new QPushButton(QString::fromUtf8(kFontButton), this);
    font_->setObjectName(QStringLiteral("font"));
    // Keeps Enter in a field from pressing this button, which comes before OK in the tab order and
    // would otherwise be taken as the default.
    font_->setAutoDefault(false);
    connect(font_, &QPushButton::clicked, this, &CInsertTextDlg::OnFont);
    swatch_ = new QFrame(this);
    swatch_->setObjectName(QStringLiteral("swatch"));
    swatch_->setFrameShape(QFrame::Box);
    swatch_->setFixedSize(kSwatchSize, kSwatchSize);
    swatch_->setAutoFillBackground(true);
    fontFace_ = new QLabel(this);
    fontFace_->setObjectName(QStringLiteral("fontFace"));
    style_ = new QLabel(this);
    style_->setObjectName(QStringLiteral("style"));
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("size"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CInsertTextDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CInsertTextDlg::OnCancel);

    auto* fields = new QGridLayout;
    const auto addRow = [fields](int row, const char* label, QWidget* field) {
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setBuddy(field);
        fields->addWidget(caption, row, 0);
        // Each field spans the three columns that the font row below fills with face, style and
        // size.
        fields->addWidget(field, row, 1, 1, 3);
    };
    addRow(0, kTextLabel, text_);
    addRow(1, kEastLabel, east_);
    addRow(2, kNorthLabel, north_);
    addRow(3, kBearingLabel, bearing_);
    addRow(4, kLayerLabel, layer_);
    fields->addWidget(font_, 5, 0);
    fields->addWidget(fontFace_, 5, 1);
    fields->addWidget(style_, 5, 2);
    fields->addWidget(size_, 5, 3);
    fields->addWidget(swatch_, 6, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    QWidget* const tabOrder[] = {text_, east_, north_, bearing_, layer_, font_, ok_, cancel_};
    // Starts at 1 because each step links a control to the one before it; a new control has to be
    // put into the array at its place in the order.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

bool CInsertTextDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Text(dx, text_, values_.text);
    DDX_NullableDouble(dx, east_, values_.easting, kPositionPrecision);
    DDX_NullableDouble(dx, north_, values_.northing, kPositionPrecision);
    DDX_RequiredBearing(dx, bearing_, values_.bearingDms, Document().m_modes.bearingInputUnit, false);
    // The layer is only read, never shown from values_: the constructor sets the box, and a later
    // showing leaves the user's choice alone.
    if (saving)
        values_.layer = Utf8ToCp1252(layer_->currentText().toStdString());
    // Runs in both directions, as the font labels and the swatch only display values_ and are not
    // read back.
    ShowFont();
    return !dx.Failed();
}

void CInsertTextDlg::ShowFont()
{
    fontFace_->setText(FromCp1252(values_.fontFace));
    style_->setText(FromCp1252(values_.styleText));
    size_->setText(QString::fromStdString(values_.sizeText));
    // The palette is a copy, so the changed one must be set again. The colour fills the frame
    // because BuildControls turned its background filling on.
    QPalette palette = swatch_->palette();
    palette.setColor(QPalette::Window, ColorRefToQColor(values_.colour));
    swatch_->setPalette(palette);
}

int CInsertTextDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // Two null checks are needed: get_if gives null when the payload holds another type, and the
    // pointer it finds may itself be null. Either case leaves the fields untouched.
    const auto* position = std::get_if<const PickedPosition*>(&payload);
    if (code != coord_msg::kPosition || position == nullptr || *position == nullptr)
        return 1;
    values_.easting = (*position)->easting;
    values_.northing = (*position)->northing;
    // Only the position is shown again: what is typed in the other fields stays as it is.
    DataExchange show(false);
    DDX_NullableDouble(show, east_, values_.easting, kPositionPrecision);
    DDX_NullableDouble(show, north_, values_.northing, kPositionPrecision);
    return 1;
}

void CInsertTextDlg::OnFont()
{
    QFont preset(FromCp1252(values_.fontFace));
    // Only a size above zero is handed on, as Qt accepts no other point size; otherwise the preset
    // keeps its default.
    if (const long size = ReadLeadingLong(values_.sizeText); size > 0)
        preset.setPointSize(static_cast<int>(size));
    preset.setBold(values_.styleText.find("Bold") != std::string::npos);
    preset.setItalic(values_.styleText.find("Italic") != std::string::npos);
    QFontDialog fonts(preset, this);
    fonts.setObjectName(QStringLiteral("insertTextFontDialog"));
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    if (fonts.exec() != QDialog::Accepted)
        return;
    const QFont chosen = fonts.selectedFont();
    // The font is taken over before the colour is asked for, so cancelling the colour dialog keeps
    // the new font with the old colour, while cancelling the font dialog changes nothing.
    values_.fontFace = Utf8ToCp1252(chosen.family().toStdString());
    values_.styleText = StyleNameOf(chosen);
    values_.sizeText = FormatC(kSizeFormat, chosen.pointSize());
    QColorDialog colours(ColorRefToQColor(values_.colour), this);
    colours.setWindowTitle(QString::fromUtf8(kColourDialogTitle));
    colours.setOption(QColorDialog::DontUseNativeDialog);
    if (colours.exec() == QDialog::Accepted)
        values_.colour = QColorToColorRef(colours.selectedColor());
    ShowFont();
}

void CInsertTextDlg::OnOK()
{
    if (!ApplyButtonHasFocus(ok_))
        return;
    // A field that fails to read ends the call here, with the dialog still open and no item added.
    if (!ExchangeData(true))
        return;
    if (JobTexts* texts = TextsOf(Document())) {
        texts->m_textItems.push_back(TextItemFromInsertValues(values_));
        // Sent after the item is in the list, so that views which redraw on the hint find it
        // there. Without a text store neither step happens.
        Document().UpdateAllViews(kHintJobData);
    }
    // Also the way out after a successful entry, so a change to OnCancel affects both buttons.
    OnCancel();
}

}  // namespace qm
