/*
 * Arranges a symbol table's dialog, with the table above a single row of buttons, and derives the
 * dialog's width from the table's columns.
 */
#include "draw/ui/SymbolTableDlgLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

void LayOutSymbolTableDlg(QDialog& dialog, QTableWidget& table, std::initializer_list<QWidget*> ownButtons,
                          QDialogButtonBox& buttons, int height)
{
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* button : ownButtons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();
    buttonRow->addWidget(&buttons);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&table);
    layout->addLayout(buttonRow);

    // The columns need their final widths before this call, because they are summed here; row
    // numbers, both frame edges and the scroll bar are added so that all columns fit side by side.
    int width = table.verticalHeader()->sizeHint().width() + 2 * table.frameWidth() +
                table.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table.columnCount(); ++column)
        width += table.columnWidth(column);
    table.setMinimumWidth(width);
    dialog.resize(dialog.sizeHint().width(), height);
}

}  // namespace qm
