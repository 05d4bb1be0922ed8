#include "document/ui/LayerListBox.h"

#include "document/LayerListLines.h"
#include "jobdb/PointStore.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QKeyEvent>

namespace qm {

namespace {

QString LineText(const CLayerRecord& layer)
{
    return QString::fromStdString(Cp1252ToUtf8(LayerListLine(layer)));
}

}  // namespace

CLayerListBox::CLayerListBox(CPointStore& store, QWidget* parent) : QListWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("layerList"));
    setSelectionMode(QAbstractItemView::MultiSelection);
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
        const int points = store_.CountPointsOnLayer(line);
        if (points > 0 && UiServices::Current().Ask(DeleteLayerQuestion(points, LayerRecordName(*record)),
                                                    AskButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
            ++line;
            continue;
        }
        if (!store_.DeleteLayer(line)) {
            ++line;
            continue;
        }
        delete takeItem(line);
        deleted = true;
    }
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
