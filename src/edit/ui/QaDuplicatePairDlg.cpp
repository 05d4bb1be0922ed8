/*
 * Shows two points side by side and asks which one to delete. The constructor fills the grid with
 * texts made once from the store, so the dialog changes nothing there; Save only turns the checked
 * radio button into the choice. It has nothing to refuse, so OK closes the dialog at once.
 */
#include "edit/ui/QaDuplicatePairDlg.h"

#include "common/ui/WalkOrder.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

CQaDuplicatePairDlg::CQaDuplicatePairDlg(CPointStore& store, int recordA, int recordB, bool bothInStrings,
                                         int coordinateOrder, QWidget* parent)
    : CQaDialog("QA Filter Duplicate Coordinates", false, parent)
{
    warning_ = new QLabel(QStringLiteral("WARNING: Both points used in Strings"), this);
    warning_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    warning_->setVisible(bothInStrings);

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Point A"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Point B"), this), 0, 2);
    // Heads and texts are made with the same coordinate order, or the captions would stand beside
    // the wrong values.
    const DuplicatePairRows headTexts = DuplicatePairRowHeads(coordinateOrder);
    const std::array<DuplicatePairRows, 2> texts = {DuplicatePairRowTexts(store, recordA, coordinateOrder),
                                                    DuplicatePairRowTexts(store, recordB, coordinateOrder)};
    // Grid row 0 and column 0 hold the headings, so everything moves by one: row 0 of Point B
    // (point 1) lands in grid row 1, column 2.
    for (std::size_t row = 0; row < headTexts.size(); ++row) {
        heads_[row] = new QLabel(QString::fromLatin1(headTexts[row].c_str()), this);
        rows->addWidget(heads_[row], static_cast<int>(row) + 1, 0);
        for (std::size_t point = 0; point < texts.size(); ++point) {
            auto* edit = new QLineEdit(QString::fromStdString(Cp1252ToUtf8(texts[point][row])), this);
            edit->setReadOnly(true);
            // Keeps the read-only values out of the focus, so it stays among the radio buttons and
            // the two dialog buttons.
            edit->setFocusPolicy(Qt::NoFocus);
            rows_[point][row] = edit;
            rows->addWidget(edit, static_cast<int>(row) + 1, static_cast<int>(point) + 1);
        }
    }

    auto* group = new QGroupBox(QStringLiteral("Select Point to Delete"), this);
    auto* groupLayout = new QHBoxLayout(group);
    // The position is cast to DuplicatePairChoice in Save and used as an index by ChoiceRadio, so
    // the texts must keep the order of its values: Point B is 2.
    const char* choiceTexts[] = {"Neither", "Point A", "Point B"};
    for (std::size_t k = 0; k < choices_.size(); ++k) {
        choices_[k] = new QRadioButton(QString::fromLatin1(choiceTexts[k]), group);
        groupLayout->addWidget(choices_[k]);
    }
    // Starting on Neither means that a hasty OK deletes no point.
    choices_[0]->setChecked(true);

    auto* body = new QVBoxLayout;
    body->addWidget(warning_);
    body->addLayout(rows);
    body->addWidget(group);
    SetBody(body);
    SetWalkOrder({choices_[0], choices_[1], choices_[2], OkButton(), CancelButton()});
    choices_[0]->setFocus();
}

bool CQaDuplicatePairDlg::Save()
{
    for (std::size_t k = 0; k < choices_.size(); ++k)
        if (choices_[k]->isChecked())
            choice_ = static_cast<DuplicatePairChoice>(k);
    return true;
}

}  // namespace qm
