/*
 * Lets the user pick a line type from a grid of slots and type a line width. Both constructors
 * load the line-type set and build the controls, but the members reach the controls only in
 * showEvent, so a caller may still change them between construction and exec. A change of the
 * grid's current row goes through OnGridRowChanged into m_selected and m_lineType and repaints the
 * sample button; the width is read back only by OnOk. Grid cells and button draw through
 * DrawSample from one shared set, which is loaded before a name or sample is asked for.
 */
#include "draw/ui/LineTypeDlg.h"

#include "common/NumberText.h"
#include "draw/LineTypeSet.h"
#include "draw/ui/LineTypeSample.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace qm {

namespace {

constexpr char kTitle[] = "Line Type";
constexpr char kRowsHeading[] = "Line #";
constexpr char kNameHeading[] = "Ltype Name";
constexpr char kSampleHeading[] = "Visual Description";
constexpr char kRowFormat[] = "%1d";
constexpr char kSampleLabel[] = "Current Selection";
constexpr char kWidthLabel[] = "Line Width";
constexpr char kWidthFormat[] = "%d";
constexpr char kWidthMessage[] = "Please enter an integer between 1 and 65535.";
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 65535;

constexpr int kNameColumn = 0;
constexpr int kSampleColumn = 1;
constexpr int kNameColumnWidth = 150;
constexpr int kSampleColumnWidth = 100;
// How far the samples start and end inside the grid's cells and inside the sample button.
constexpr int kCellInset = 5;
constexpr int kButtonInset = 3;
constexpr int kSampleButtonHeight = 32;

using SampleDrawer = std::function<void(QPainter&, const QRect&)>;

// The sample column of the grid: each cell drawn by the dialog.
class SampleDelegate final : public QStyledItemDelegate {
public:
    SampleDelegate(std::function<void(QPainter&, const QRect&, int row)> draw, QObject* parent)
        : QStyledItemDelegate(parent), draw_(std::move(draw))
    {
    }

    // The base class is not called, so the column shows no text or selection highlight; DrawSample
    // fills the cell with the background before it draws the line.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        draw_(*painter, option.rect, index.row());
    }

private:
    std::function<void(QPainter&, const QRect&, int row)> draw_;
};

// The button that shows the chosen line type: its face drawn over by the dialog.
class SampleButton final : public QPushButton {
public:
    explicit SampleButton(QWidget* parent) : QPushButton(parent) {}
    void SetDrawer(SampleDrawer draw) { draw_ = std::move(draw); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The normal button face must come first, as the sample is drawn on top without a fill of
        // its own; with no drawer set, the plain button remains.
        QPushButton::paintEvent(event);
        if (!draw_)
            return;
        QPainter painter(this);
        draw_(painter, rect());
    }

private:
    SampleDrawer draw_;
};

// Writes the heading over the row numbers in the grid's corner, which Qt leaves blank.
class CornerHeading final : public QObject {
public:
    // The corner button is the parent, so this object is deleted along with it and corner_ stays
    // valid for as long as the filter works.
    CornerHeading(QAbstractButton* corner, QString text)
        : QObject(corner), corner_(corner), text_(std::move(text))
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != corner_ || event->type() != QEvent::Paint)
            return false;
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.text = text_;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        // Returning true stops the event here, otherwise the button's own painting would follow
        // and cover the heading. Other events get false above and reach the button as usual.
        return true;
    }

private:
    QAbstractButton* corner_;
    QString text_;
};

// The whole text as an integer (blanks around it allowed); none when it is anything else.
std::optional<long> WholeInteger(const QString& text)
{
    // Nine digits at most keep the value within a 32-bit long: the largest is 999999999. " +12 "
    // gives 12; an empty text, "12.5" and "12a" give none, while 70000 passes here and is left to
    // the range check in OnOk.
    static const QRegularExpression integer(QStringLiteral(R"(^\s*[+-]?[0-9]{1,9}\s*$)"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    return ReadLeadingLong(text.trimmed().toStdString());
}

}  // namespace

CLineTypeDlg::CLineTypeDlg(int width, int lineType, QWidget* parent)
    : QDialog(parent), m_lineType(static_cast<std::int16_t>(lineType)), m_width(width), m_selected(lineType),
      m_lineTypes(std::make_unique<CLineTypeSet>())
{
    BuildControls();
}

// Keeps the header's defaults, line type 1 and width 0. That width lies below kMinWidth, so OK
// refuses it until the caller or the user sets another.
CLineTypeDlg::CLineTypeDlg(QWidget* parent) : QDialog(parent), m_lineTypes(std::make_unique<CLineTypeSet>())
{
    BuildControls();
}

// Defined here because CLineTypeSet is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
CLineTypeDlg::~CLineTypeDlg() = default;

void CLineTypeDlg::BuildControls()
{
    m_lineTypes->Load();
    setWindowTitle(QString::fromUtf8(kTitle));

    grid_ = new QTableWidget(kLineTypeSlots, 2, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QString::fromUtf8(kNameHeading), QString::fromUtf8(kSampleHeading)});
    QStringList rowHeadings;
    for (int row = 0; row < kLineTypeSlots; ++row) {
        rowHeadings.append(QString::fromStdString(FormatC(kRowFormat, row)));
        // The row number is the slot number, so no mapping is needed between the grid and
        // m_lineType. Names are converted from Windows-1252 first, since fromStdString expects
        // UTF-8.
        auto* name = new QTableWidgetItem(QString::fromStdString(Cp1252ToUtf8(m_lineTypes->GetName(row))));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(row, kNameColumn, name);
        auto* sample = new QTableWidgetItem;
        sample->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(row, kSampleColumn, sample);
    }
    grid_->setVerticalHeaderLabels(rowHeadings);
    grid_->setColumnWidth(kNameColumn, kNameColumnWidth);
    // The sample column is as wide as its heading where the font needs more than its 100 units.
    grid_->setColumnWidth(kSampleColumn, std::max(kSampleColumnWidth,
                                                  grid_->horizontalHeader()->sectionSizeHint(kSampleColumn)));
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItemDelegateForColumn(kSampleColumn, new SampleDelegate(
                                                       [this](QPainter& painter, const QRect& cell, int row) {
                                                           DrawSample(painter, cell, row, kCellInset, true);
                                                       },
                                                       grid_));
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        new CornerHeading(corner, QString::fromUtf8(kRowsHeading));
    const int cornerWidth = grid_->fontMetrics().horizontalAdvance(QString::fromUtf8(kRowsHeading)) + 16;
    grid_->verticalHeader()->setMinimumWidth(cornerWidth);
    // With a corner 56 wide, a sample column of 100, a frame of 1 and a scroll bar of 16, the
    // minimum is 56 + 150 + 100 + 2 + 16 = 324 units.
    const int gridWidth = cornerWidth + kNameColumnWidth + grid_->columnWidth(kSampleColumn) +
                          2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    grid_->setMinimumSize(gridWidth, 360);
    // Fires on a change of row only, by mouse, keyboard or setCurrentCell; moving between the two
    // cells of one row does not call the handler.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnGridRowChanged(current.row()); });

    auto* sample = new SampleButton(this);
    sample->setObjectName(QStringLiteral("sample"));
    // The button only displays: without focus or auto-default it cannot take Enter away from OK.
    sample->setAutoDefault(false);
    sample->setFocusPolicy(Qt::NoFocus);
    sample->setFixedHeight(kSampleButtonHeight);
    sample->setMinimumWidth(kNameColumnWidth);
    sample->SetDrawer([this](QPainter& painter, const QRect& face) {
        if (m_selected != -1)
            DrawSample(painter, face, m_selected, kButtonInset, false);
    });
    m_sample = sample;

    widthEdit_ = new QLineEdit(this);
    widthEdit_->setObjectName(QStringLiteral("width"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CLineTypeDlg::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QString::fromUtf8(kSampleLabel), this));
    side->addWidget(m_sample);
    side->addSpacing(12);
    auto* widthLabel = new QLabel(QString::fromUtf8(kWidthLabel), this);
    widthLabel->setBuddy(widthEdit_);
    side->addWidget(widthLabel);
    side->addWidget(widthEdit_);
    side->addStretch();
    side->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(side);
}

void CLineTypeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    widthEdit_->setText(QString::fromStdString(FormatC(kWidthFormat, m_width)));
    // Set apart from the grid, so that the sample is right even when setCurrentCell reports no
    // change because that row is already current. With a line type outside the slots the grid
    // keeps its row.
    m_selected = m_lineType;
    if (m_lineType >= 0 && m_lineType < kLineTypeSlots) {
        grid_->setCurrentCell(m_lineType, kNameColumn);
        grid_->scrollToItem(grid_->item(m_lineType, kNameColumn), QAbstractItemView::PositionAtCenter);
    }
    m_sample->update();
}

void CLineTypeDlg::OnGridRowChanged(int row)
{
    // Without a current row the sample goes blank, but m_lineType keeps the last valid row.
    m_selected = row;
    if (row != -1)
        m_lineType = static_cast<std::int16_t>(row);
    m_sample->update();
}

void CLineTypeDlg::OnOk()
{
    const std::optional<long> width = WholeInteger(widthEdit_->text());
    if (!width || *width < kMinWidth || *width > kMaxWidth) {
        UiServices::Current().Message(kWidthMessage, MessageIcon::Warning);
        widthEdit_->setFocus();
        // The refused text is selected so that the next key replaces it; the dialog stays open and
        // m_width keeps its old value.
        widthEdit_->selectAll();
        return;
    }
    m_width = static_cast<int>(*width);
    accept();
}

void CLineTypeDlg::DrawSample(QPainter& painter, const QRect& rect, int lineType, int inset, bool fill)
{
    DrawLineTypeSample(painter, *m_lineTypes, rect, lineType, inset, fill);
}

}  // namespace qm
