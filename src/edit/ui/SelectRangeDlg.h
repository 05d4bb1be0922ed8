#pragma once

#include "edit/PointRangeFilter.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace qm {

class CPointStore;

// "Select a range of points": a row a field, each with its tick, an "All" button that fills in the
// field's range over the live points and the range text; the two coordinate rows follow the
// coordinate order. Opens with Point Number ticked and only its text enabled; a tick enables its
// text. Enter walks the fields and accepts on the OK button.
class CSelectRangeDlg : public QDialog {
    Q_OBJECT

public:
    // distanceUnit: the job's distance output unit, in which the ranges are shown and read.
    CSelectRangeDlg(CPointStore& store, int distanceUnit, int coordinateOrder, QWidget* parent = nullptr);

    // The ticks and texts as left at OK, by field.
    PointRangeCriteria Criteria() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        RangeField field = RangeField::PointNumber;
        QCheckBox* tick = nullptr;
        QPushButton* all = nullptr;
        QLineEdit* text = nullptr;
    };

    void AddRow(QGridLayout& grid, int index, RangeField field, const char* label, const char* name);
    void ShowFullRange(const Row& row);
    void ResetAll();
    void OnEnter();

    CPointStore& store_;
    int distanceUnit_;
    std::array<Row, kRangeFieldCount> rows_;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
