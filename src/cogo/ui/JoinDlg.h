#pragma once

#include "cogo/JoinCalculation.h"
#include "document/ui/CalculationDialog.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

// What a click in the plan gave the Join dialog: a point near it, else a string segment near it
// (its end points, and for an arc its centre and turning sense), and the position clicked.
struct JoinClick {
    std::optional<int> pointNumber;
    struct Segment {
        int startPoint = 0;
        int endPoint = 0;
        int arcCentrePoint = 0;  // 0: a straight segment
        int arcDirection = 0;    // for an arc: positive clockwise
    };
    std::optional<Segment> segment;
    WorldPoint position;
};

// "Join": the bearing, distance and grade from one point to another (Line), the arc length about
// a centre (Arc, the centre typed "+n" for clockwise or "-n"), or the two angles at a point (Angle).
// It stores no points: the results are shown, drawn as lines, and written to the job's audit trail.
// Points are typed, picked, or given as positions clicked in the plan. The plan view keeps the dialog
// apart from its calculation dialogs and gives it every click while it is open (TakeClick).
class CJoinDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    static constexpr int kPoint1 = 101;
    static constexpr int kSecondPoint = 196;
    static constexpr int kThirdPoint = 415;

    explicit CJoinDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // The point field that last had the focus.
    int GetActiveField() const { return ActiveField(); }
    // Records a clicked position for the field; false for the Arc mode's centre (after the message)
    // and for a field that is no point field.
    bool SetPickedPosition(int field, double easting, double northing);
    // After the view filled a field: the mode's last point field calculates, the others move on.
    void AfterPick(int field);
    // A click in the plan, as the view found it.
    void TakeClick(const JoinClick& click);
    void Calculate();

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PointField {
        QLineEdit* edit = nullptr;
        bool picked = false;
        WorldPoint position;
    };

    void BuildControls();
    JoinMode ChosenMode() const;
    void OnModeChosen();
    int LastField() const;
    PointField* FieldOf(int code);
    // The field's point: a clicked position, or the job's point of the number it holds; none after
    // the message.
    std::optional<JoinPoint> ResolvePoint(const PointField& field);
    void ShowResult(const JoinResult& result);

    std::array<QRadioButton*, 3> modes_{};
    std::array<PointField, 3> points_{};
    QLabel* secondLabel_ = nullptr;
    QLabel* thirdLabel_ = nullptr;
    QLabel* bearLabel_ = nullptr;
    QLabel* distLabel_ = nullptr;
    QLabel* gradeLabel_ = nullptr;
    QLineEdit* bearResult_ = nullptr;
    QLineEdit* distResult_ = nullptr;
    QLineEdit* gradeResult_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
