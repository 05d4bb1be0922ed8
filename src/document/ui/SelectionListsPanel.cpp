/*
 * Builds three tree lists and a button row and keeps track of the list the user touched last. A
 * List value is the index into lists_, so the enum order and the order of creation have to agree.
 * Button clicks go straight to the callbacks given to the constructor; the rows change only
 * through Fill and SetStatus, which the owner calls. An event filter on the lists updates current_
 * and clears the other selections.
 */
#include "document/ui/SelectionListsPanel.h"

#include "document/ui/SheetButtons.h"
#include "platform/Cp1252.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

QTreeWidget* MakeList(const char* name, const QStringList& headings, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    // In this mode a plain click toggles a row, with no Ctrl needed to add to the selection.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setHeaderLabels(headings);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    return list;
}

}  // namespace

SelectionListsPanel::SelectionListsPanel(const Actions& actions, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* listsRow = new QHBoxLayout;
    layout->addLayout(listsRow, 1);
    lists_[kPoints] = MakeList("pointRanges", {"Minimum Point", "Maximum Point", "Status"}, this);
    lists_[kCodes] = MakeList("codeRanges", {"Minimum Code", "Maximum Code", "Status"}, this);
    lists_[kLayers] = MakeList("layerSelections", {"Layer", "", "Status"}, this);
    // All three lists exist before the first filter goes in, because eventFilter dereferences each
    // of them. Mouse presses arrive at a list's viewport and focus at the list itself, hence two
    // filters per list.
    for (QTreeWidget* list : lists_) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        listsRow->addWidget(list);
    }

    auto* buttonsRow = new QHBoxLayout;
    layout->addLayout(buttonsRow);
    const struct {
        const char* text;
        const char* name;
        const std::function<void()>& act;
    } buttons[] = {
        {"Add", "add", actions.add},
        {"Edit", "edit", actions.edit},
        {"Remove", "remove", actions.remove},
        {"Include", "includeEntries", actions.include},
        {"Exclude", "excludeEntries", actions.exclude},
        {"Reset", "reset", actions.reset},
    };
    for (const auto& button : buttons) {
        QPushButton* made = MakeButton(button.text, QLatin1String(button.name), this);
        // connect copies the function, so the Actions object need not outlive the constructor.
        // Each callback must be set: calling an empty std::function throws.
        connect(made, &QPushButton::clicked, this, button.act);
        buttonsRow->addWidget(made);
        buttons_.push_back(made);
    }
}

// Runs before the list handles the event and lets it through, so a press still selects its row. A
// press in the code list's viewport sets current_ to kCodes and clears lists 0 and 2, leaving its
// own selection alone.
bool SelectionListsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (int list = kPoints; list <= kLayers; ++list) {
            if (watched != lists_[list] && watched != lists_[list]->viewport())
                continue;
            current_ = static_cast<List>(list);
            for (int other = kPoints; other <= kLayers; ++other)
                if (other != list)
                    lists_[other]->clearSelection();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Clearing deletes the items and their selection, so a selection to keep is read with SelectedRows
// first and put back with SelectRow. Empty fields survive the split: "5", "" and a status still
// fill columns 0, 1 and 2.
void SelectionListsPanel::Fill(List list, const std::vector<std::string>& rows)
{
    lists_[list]->clear();
    for (const std::string& row : rows)
        lists_[list]->addTopLevelItem(
            new QTreeWidgetItem(QString::fromStdString(Cp1252ToUtf8(row)).split(QLatin1Char('\t'))));
}

// Walking by index gives ascending row numbers, which match positions in the vector last given to
// Fill.
std::vector<int> SelectionListsPanel::SelectedRows(List list) const
{
    std::vector<int> rows;
    for (int i = 0; i < lists_[list]->topLevelItemCount(); ++i)
        if (lists_[list]->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void SelectionListsPanel::SelectRow(List list, int row)
{
    // A row out of range gives null and is ignored. Other selected rows stay selected, and
    // current_ does not move.
    if (QTreeWidgetItem* item = lists_[list]->topLevelItem(row))
        item->setSelected(true);
}

void SelectionListsPanel::SetStatus(List list, int row, const char* status)
{
    if (QTreeWidgetItem* item = lists_[list]->topLevelItem(row))
        item->setText(2, QLatin1String(status));
}

void SelectionListsPanel::SetControlsEnabled(bool enabled)
{
    for (QPushButton* button : buttons_)
        button->setEnabled(enabled);
    for (QTreeWidget* list : lists_)
        list->setEnabled(enabled);
}

}  // namespace qm
