#pragma once

#include "cogo/Calculated.h"
#include "document/ui/CalculationDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class CPickEntryEdit;
class DataExchange;

// The frame of the intersection dialogs: a new point where two lines of position from Point 1
// and Point 2 meet. Each point has its value field (a bearing or a distance) after it; a point
// picked in the plan goes into the point field that last had the focus and the focus moves on to
// its value. Apply (only while focused) finds both points in the job and calculates; the dialog
// stores the new point under New Point (which starts at the job's next point number), marks it
// and closes. Where there are two solutions it first draws the lines of position and waits: the
// next click in the plan chooses the solution nearer to it.
class CIntersectionDlg : public CCalculationDialog {
    Q_OBJECT

public:
    // Point picks go into Point 1 or Point 2 (not while two solutions wait for their choice); a
    // click in the plan chooses a waiting solution. Always 1.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

    enum class ValueKind { Bearing, Distance };
    struct ValueField {
        ValueKind kind;
        const char* label;
        const char* name;
    };
    struct Layout {
        const char* title;
        ValueField first;
        ValueField second;
        // The labels of the values end with their input units' names.
        bool unitNames = false;
        // A Show button before Apply.
        bool show = false;
    };

protected:
    CIntersectionDlg(const CalculationSetting& setting, const Layout& layout, QWidget* parent);

    // The calculation of Apply, with both points found and the values read.
    virtual void Calculate(const WorldPoint& point1, const WorldPoint& point2) = 0;

    int Point1() const { return point1Number_; }
    int Point2() const { return point2Number_; }
    double FirstValue() const { return firstValue_; }
    double SecondValue() const { return secondValue_; }
    QPushButton* ShowButton() const { return show_; }

    // Reads the fields and finds both points; none after a field was refused or a point is
    // missing (its message shown, the focus in its field). Picks wait for a point field's focus.
    std::optional<std::pair<WorldPoint, WorldPoint>> ReadPoints();
    // Stores the point under New Point, marks it and closes the dialog.
    void StoreAndClose(const WorldPoint& point);
    // Draws the lines of position (a figure record for the view) and waits for the click that
    // chooses one of the solutions.
    void OfferSolutions(const SolutionPair& solutions, int opcode, const CalcMsgPayload& figure);
    // Shows a calculation's failure; the dialog stays open with its values.
    static void ShowFailure(const std::string& failure);

private:
    void BuildControls(const Layout& layout);
    CPickEntryEdit* MakeValueEdit(const ValueField& field);
    bool ExchangeData(bool saving);
    void ExchangeValue(DataExchange& dx, const ValueField& field, QLineEdit* edit, double& value);
    void OnApply();

    ValueField firstField_;
    ValueField secondField_;
    int point1Number_ = 0;
    int point2Number_ = 0;
    double firstValue_ = 0.0;
    double secondValue_ = 0.0;
    int newPoint_ = 0;
    // The solutions drawn, waiting for the click that chooses one.
    std::optional<SolutionPair> offered_;

    QLineEdit* point1_ = nullptr;
    CPickEntryEdit* first_ = nullptr;
    QLineEdit* point2_ = nullptr;
    CPickEntryEdit* second_ = nullptr;
    QLineEdit* newPointEdit_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
