/*
 * Implements small dialogs whose public members carry the values in and out. Where a dialog has
 * starting values, its exec copies them into the controls just before it opens; accept copies the
 * controls back before the base class closes the dialog. Cancel skips that step, so the members
 * keep what the caller set. The shared base class supplies the Enter key handling, the
 * Include/Exclude pair and the OK and Cancel buttons.
 */
#include "document/ui/PointSelectionDialogs.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "jobdb/PointStore.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace qm {

void SelectionDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer these keys by pressing its default button, so they are handled before
    // it sees them. Other keys go on to QDialog, where Escape still cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QButtonGroup* SelectionDialog::AddIncludeExclude(QBoxLayout& layout)
{
    auto* group = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    AddRadio(*group, *row, "Include", QStringLiteral("include"), 0);
    AddRadio(*group, *row, "Exclude", QStringLiteral("exclude"), 1);
    return group;
}

void SelectionDialog::AddOkCancel(QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    row->addStretch(1);
    QPushButton* ok = MakeButton("OK", QStringLiteral("ok"), this);
    QPushButton* cancel = MakeButton("Cancel", QStringLiteral("cancel"), this);
    // accept is virtual, so connecting the base class's function still runs the derived dialog's
    // accept, which stores the values.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
}

CAddRangeDlg::CAddRangeDlg(QWidget* parent) : SelectionDialog(parent)
{
    setObjectName(QStringLiteral("addRangeDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    min_ = new QLineEdit(this);
    min_->setObjectName(QStringLiteral("min"));
    max_ = new QLineEdit(this);
    max_->setObjectName(QStringLiteral("max"));
    fields->addWidget(new QLabel(QStringLiteral("Min"), this), 0, 0);
    fields->addWidget(min_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Max"), this), 1, 0);
    fields->addWidget(max_, 1, 1);
    choice_ = AddIncludeExclude(*layout);
    AddOkCancel(*layout);
}

void CAddRangeDlg::SetTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

// The controls are filled here and not in the constructor because the caller sets the members in
// between. A second exec shows the values left by the last OK.
int CAddRangeDlg::exec()
{
    SetEditText(min_, m_min);
    SetEditText(max_, m_max);
    CheckButton(*choice_, m_choice);
    min_->setFocus(Qt::OtherFocusReason);
    return SelectionDialog::exec();
}

void CAddRangeDlg::accept()
{
    // Both ends go back as text, without parsing or comparing them; that is left to the caller.
    m_min = EditText(min_);
    m_max = EditText(max_);
    m_choice = choice_->checkedId();
    SelectionDialog::accept();
}

// Searching the result keeps the order of first appearance: records on layers A, B, A give A, B.
// Names are compared as the store returns them, before any conversion. An empty store gives an
// empty list.
std::vector<std::string> LayerNamesOfRecords(CPointStore& store)
{
    std::vector<std::string> names;
    for (int record = 0; record < store.GetCount(); ++record) {
        std::string name = store.GetLayerName(record);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

CAddLayerSelDlg::CAddLayerSelDlg(QWidget* parent) : SelectionDialog(parent)
{
    setObjectName(QStringLiteral("addLayerDialog"));
    setWindowTitle(QStringLiteral("Add a Layer Selection"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    layer_ = new QComboBox(this);
    layer_->setObjectName(QStringLiteral("layer"));
    layer_->setEditable(true);
    row->addWidget(new QLabel(QStringLiteral("Layer"), this));
    row->addWidget(layer_, 1);
    choice_ = AddIncludeExclude(*layout);
    AddOkCancel(*layout);
}

int CAddLayerSelDlg::exec()
{
    // Without a store the list gets no names, but the combo is editable and a layer can still be
    // typed. The wait cursor covers the pass over all the records.
    if (store_ != nullptr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (const std::string& name : LayerNamesOfRecords(*store_))
            layer_->addItem(QString::fromStdString(Cp1252ToUtf8(name)));
        QApplication::restoreOverrideCursor();
    }
    if (layer_->count() > 0)
        layer_->setCurrentIndex(0);
    CheckButton(*choice_, m_choice);
    return SelectionDialog::exec();
}

void CAddLayerSelDlg::accept()
{
    // The text is read, not the index, so a typed name that is not in the list is accepted. It is
    // converted back to the encoding the names had before they were listed.
    m_layer = Utf8ToCp1252(layer_->currentText().toStdString());
    m_choice = choice_->checkedId();
    SelectionDialog::accept();
}

CResetSelectionDlg::CResetSelectionDlg(QWidget* parent) : SelectionDialog(parent)
{
    setObjectName(QStringLiteral("resetSelectionDialog"));
    setWindowTitle(QStringLiteral("Reset"));
    auto* layout = new QVBoxLayout(this);
    choice_ = new QButtonGroup(this);
    AddRadio(*choice_, *layout, "All", QStringLiteral("all"), 0);
    AddRadio(*choice_, *layout, "Point Ranges", QStringLiteral("pointRanges"), 1);
    AddRadio(*choice_, *layout, "Code Ranges", QStringLiteral("codeRanges"), 2);
    AddRadio(*choice_, *layout, "Layers", QStringLiteral("layers"), 3);
    AddOkCancel(*layout);
}

void CResetSelectionDlg::accept()
{
    // The ids match the header's numbers, and checkedId gives -1 when no button is checked, which
    // is the value for none chosen.
    m_choice = choice_->checkedId();
    SelectionDialog::accept();
}

}  // namespace qm
