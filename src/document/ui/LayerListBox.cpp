/*
 * Shows the store's layer table as a list and deletes layers from both together, so that line
 * numbers stay equal to layer numbers. Line texts are copies made from the records, so a changed
 * record shows only after RefreshLine or FillFromTable. A delegate draws the lines, because their
 * fields need tab stops of their own.
 */
#include "document/ui/LayerListBox.h"

#include "document/LayerListLines.h"
#include "jobdb/PointStore.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace qm {

namespace {

// The lines' fields are separated by tabs, every 13 characters in the list's fixed-pitch font, which
// puts them under the heading's words.
constexpr int kTabStopCharacters = 13;

class TabStopDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // The style draws the background and selection with the text emptied, and the text is
        // drawn below with the tab stops. Left in, it would be painted twice.
        item.text.clear();
        const QWidget* widget = item.widget;
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        if (style == nullptr)
            return;
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        // In a fixed-pitch font the width of a space is the width of any character: at 8 pixels
        // the stops are 104 pixels apart.
        layout.setTabStopDistance(kTabStopCharacters *
                                  QFontMetricsF(item.font).horizontalAdvance(QLatin1Char(' ')));
        painter->save();
        painter->setFont(item.font);
        const bool selected = (item.state & QStyle::State_Selected) != 0;
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, text, layout);
        painter->restore();
    }
};

QString LineText(const CLayerRecord& layer)
{
    return QString::fromStdString(Cp1252ToUtf8(LayerListLine(layer)));
}

}  // namespace

CLayerListBox::CLayerListBox(CPointStore& store, QWidget* parent) : QListWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("layerList"));
    setSelectionMode(QAbstractItemView::MultiSelection);
    setFont(LayerListFont());
    setItemDelegate(new TabStopDelegate(this));
}

QFont CLayerListBox::LayerListFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void CLayerListBox::FillFromTable()
{
    clear();
    for (int layer = 0; layer < store_.GetLayerCount(); ++layer)
        addItem(LineText(*store_.GetLayerRecord(layer)));
}

void CLayerListBox::RefreshLine(int layer)
{
    const CLayerRecord* record = store_.GetLayerRecord(layer);
    // A number without a line or without a record changes nothing.
    if (QListWidgetItem* line = item(layer); line != nullptr && record != nullptr)
        line->setText(LineText(*record));
}

void CLayerListBox::DeleteSelectedLayers()
{
    bool deleted = false;
    // Line i shows layer i: a deleted layer's line goes, and the next line moves into its place.
    for (int line = 0; line < count();) {
        const CLayerRecord* record = store_.GetLayerRecord(line);
        if (line == 0 || record == nullptr || !item(line)->isSelected()) {
            ++line;
            continue;
        }
        const int points = PointsOnLayer(store_, line);
        // An empty layer is deleted without a question.
        if (points > 0 &&
            UiServices::Current().Ask(DeleteLayerQuestion(points, LayerRecordName(*record)),
                                      AskButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
            ++line;
            continue;
        }
        // When the store refuses, the line stays as well, so that list and table still match.
        if (!store_.DeleteLayer(line)) {
            ++line;
            continue;
        }
        // takeItem gives up ownership, so the item is deleted here. The line number is not
        // advanced: with 2 and 3 selected, deleting 2 makes the old 3 the new 2, which is tested
        // next.
        delete takeItem(line);
        deleted = true;
    }
    // Runs once after the loop, however many layers went, and not at all when none did.
    if (deleted && onTableChanged_)
        onTableChanged_();
}

void CLayerListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && count() > 0)
        DeleteSelectedLayers();
    QListWidget::keyPressEvent(event);
}

}  // namespace qm
