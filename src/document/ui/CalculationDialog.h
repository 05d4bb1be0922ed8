#pragma once

#include "common/CoordMsg.h"
#include "common/WorldPoint.h"
#include "document/CalcMsg.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;

namespace qm {

class CPointStore;
struct PointValues;
class DataExchange;
class CQm1Doc;
class EntryEditHost;

// What a calculation dialog works for: the plan view that draws its results and figures ("CalcMsg")
// and gives its edits their units and picks, and the view's job.
struct CalculationSetting {
    CalcMsgReceiver* view = nullptr;  // none: nothing is drawn
    EntryEditHost* editHost = nullptr;
    CQm1Doc& document;
};

// The frame every modeless calculation dialog of the plan view shares. The dialog stays open beside
// the plan while the user picks points into its fields, and applies the calculation as often as
// needed:
// - Enter moves to the next field; the calculation runs only when the Apply button has the focus
//   (pressed with the mouse, or Enter while it has the focus);
// - a pick ("CoordMsg" 0) goes into the point field that last had the focus (or the dialog's only
//   point field), then the focus moves on to that point's value field;
// - activating the dialog tells the view that picks go to it ("CalcMsg" 23);
// - the temporary figures it asks the view to draw stay on the plan until it removes them, through
//   the view's full repaints;
// - Cancel, Escape or closing the window removes the figures it shows, hides the prompt, tells the
//   view it closes ("CalcMsg" 2 with the dialog) and deletes the dialog.
class CCalculationDialog : public QDialog, public CoordMsgReceiver {
    Q_OBJECT

public:
    CCalculationDialog(const CalculationSetting& setting, QWidget* parent = nullptr);
    ~CCalculationDialog() override;

    // Cancel: see above.
    virtual void OnCancel();

    // The view's overlay was cleared by a full repaint, and the figures shown with it: they are
    // drawn again once the view has been drawn.
    virtual void OverlayCleared();

    // A picked point ("CoordMsg" with a point number) goes into the active point field; anything
    // else is ignored. Dialogs that take more than point picks handle those first.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    CQm1Doc& Document() const { return document_; }
    CPointStore& Store() const;
    EntryEditHost* EditHost() const { return editHost_; }

    // Sends a request to the view; 0 without a view.
    int SendCalcMsg(int opcode, const CalcMsgPayload& payload);
    // "CalcMsg" 1 with {number, -1}: the view marks and labels the stored point at once.
    void MarkStoredPoint(int number);
    // Stores a new point through the job's mode settings with the frame's defaults (current layer,
    // no code or description, road 0, no chainage, offset or attribute); the number may be changed
    // by the job when it is taken. The record index, or kNotFound when the user cancelled.
    std::uint16_t StorePoint(int& number, double easting, double northing, float height, float designHeight);
    // The same for a point with more of its values given (an empty layer: the current one).
    std::uint16_t StorePoint(int& number, const PointValues& values);
    // Stores the chosen point without heights under the number, marks it and closes the dialog.
    void StoreChosenAndClose(int number, const WorldPoint& point);

    // The Apply test: true when the Apply button has the focus; otherwise the focus moves to the
    // next field and the caller does nothing.
    bool ApplyButtonHasFocus(const QPushButton* apply);
    // Focuses the field (a text field with its whole text selected, or a button), and makes the
    // dialog the active window when it is not (after a pick in the plan), so that the keys the user
    // types next reach the field.
    void SelectField(QWidget* field);
    // Shows a status-bar prompt (the point fields' own prompts).
    void ShowPrompt(const std::string& text);

    // The code of the point field that last had the focus, which a pick goes into; kNoPointField
    // (or any code no pick handler takes) ignores picks.
    static constexpr int kNoPointField = -1;
    int ActiveField() const { return activeField_; }
    void SetActiveField(int code) { activeField_ = code; }
    // When the field gets the focus, the active field takes the code (none: it stays) and the
    // prompt (none: no prompt) shows in the status bar.
    void WatchField(QWidget* field, std::optional<int> code, const char* prompt);
    // The same for a point field, which a picked point goes into while the field's code is the
    // active one; the focus then moves on to the next field (or button).
    void WatchPointField(QLineEdit* field, int code, QWidget* next, const char* prompt);
    // Puts a picked point number into the point field of the active code and moves the focus on;
    // false when no point field has that code.
    bool PutPickIntoActiveField(int number);

    // A bearing (an angle when signed) or a length the calculation needs, in the job's input units,
    // lengths with 3 decimals: saving fails the pass with the field's message when the field holds
    // none (empty or NULL).
    void ExchangeBearing(DataExchange& dx, QLineEdit* edit, double& dms, bool signedAngle = false);
    void ExchangeLength(DataExchange& dx, QLineEdit* edit, double& metres);

    // The position of the job's point of that number; none after the message (a printf format of
    // the number) was shown and the focus put into the field that holds the number.
    std::optional<WorldPoint> FindPoint(int number, const char* missingFormat, QLineEdit* field);

    // Asks the view to draw an inverted figure (a ray, circles, a line ...) and keeps its record to
    // remove it again.
    void ShowFigure(int opcode, const CalcMsgPayload& record);
    bool FiguresShown() const { return !figures_.empty(); }
    // Removes the temporary figures the dialog shows, by sending their records again.
    virtual void RemoveFigures();
    // Whether activating the dialog routes the view's picks to it ("CalcMsg" 23).
    virtual bool TakesPicksWhenActive() const { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WatchedField {
        QObject* field;
        std::optional<int> code;
        const char* prompt;
        QLineEdit* pointField;  // a point field: the field; else none
        QWidget* next;
    };
    using Figure = std::pair<int, CalcMsgPayload>;

    // The framework's own closing (QDialog's Escape and reject) is Cancel.
    void reject() override;

    CalcMsgReceiver* view_;
    EntryEditHost* editHost_;
    CQm1Doc& document_;
    bool closing_ = false;
    int activeField_ = kNoPointField;
    std::vector<WatchedField> watchedFields_;
    std::vector<Figure> figures_;
    // Figures the cleared overlay took, to be drawn again.
    std::vector<Figure> clearedFigures_;
};

}  // namespace qm
