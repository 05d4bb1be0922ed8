#pragma once

#include "document/ModeDisplayValues.h"

#include <QWidget>

#include <array>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLineEdit;

namespace qm {

class CPointStore;
class DataExchange;

// The Modes sheet's "Modes - Display" page: how the view that opened the sheet draws the points.
// "Display by" Layer or Modes; the Points row (On, Off, Select in a range); one label group over ten
// rows, of which one button at most is set; the ranges of the points and of five labels with their
// Min: and Max: buttons and Job Limits, which take the job's limits from the point store; the
// coordinate order; and the Contours, Triangles and Symbols switches. The page only shows and
// collects values (ModeDisplayValues); ranges of heights and chainages are in the job's distance
// input unit.
//
// Enabling: the row buttons work only with Display by Modes (On of Descriptions and both buttons of
// Height Difference always), and choosing Layer or Modes disables every range field. A Select button
// with a range enables its own fields and disables the other label ranges; the points range is
// enabled by its Select only.
class CModeDisplayPage final : public QWidget {
public:
    CModeDisplayPage(const ModeDisplayValues& values, CPointStore& store, int distanceUnit,
                     QWidget* parent = nullptr);

    // Reads the controls into the values; false when a range field cannot be read (its message
    // shown, the focus on it).
    bool SaveValues(DataExchange& dx);
    const ModeDisplayValues& Values() const { return values_; }

private:
    struct RangeFields {
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
    };

    QWidget* MakePointsAndLabels();
    QWidget* MakeSwitches();
    void AddRange(QGridLayout& grid, int row, DisplayRange range);
    // Moves one end of a range, or all of them, between the values and the fields.
    void ExchangeRangeEnd(DataExchange& dx, DisplayRange range, RangeEnd end);
    void ExchangeRanges(DataExchange& dx);
    void LoadControls();

    void OnDisplayByClicked();
    void OnPointsClicked(int button);
    void OnLabelClicked(int button);
    void OnLimitClicked(DisplayRange range, RangeEnd end);
    void OnJobLimitsClicked();
    void EnableRange(DisplayRange range, bool enabled);
    void DisableLabelRanges();

    ModeDisplayValues values_;
    CPointStore& store_;
    int distanceUnit_;
    QButtonGroup* displayBy_ = nullptr;
    QButtonGroup* points_ = nullptr;
    QButtonGroup* label_ = nullptr;
    QButtonGroup* coordinateOrder_ = nullptr;
    QButtonGroup* contours_ = nullptr;
    QButtonGroup* triangles_ = nullptr;
    QButtonGroup* symbols_ = nullptr;
    std::array<RangeFields, 6> ranges_{};
    // The buttons that only Display by Modes enables.
    std::vector<QAbstractButton*> rowButtons_;
};

}  // namespace qm
