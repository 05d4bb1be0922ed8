#pragma once

#include "common/CoordMsg.h"
#include "document/CalcMsg.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

namespace qm {

class CPointStore;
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
// - Cancel, Escape or closing the window removes the figures it shows, hides the prompt, tells the
//   view it closes ("CalcMsg" 2 with the dialog) and deletes the dialog.
class CCalculationDialog : public QDialog, public CoordMsgReceiver {
    Q_OBJECT

public:
    CCalculationDialog(const CalculationSetting& setting, QWidget* parent = nullptr);
    ~CCalculationDialog() override;

    // Cancel: see above.
    virtual void OnCancel();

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

    // The Apply test: true when the Apply button has the focus; otherwise the focus moves to the
    // next field and the caller does nothing.
    bool ApplyButtonHasFocus(const QPushButton* apply);
    // Focuses the field with its whole text selected, and makes the dialog the active window when it
    // is not (after a pick in the plan), so that the keys the user types next reach the field.
    void SelectField(QLineEdit* field);
    // Shows a status-bar prompt (the point fields' own prompts).
    void ShowPrompt(const std::string& text);

    // Removes the temporary figures the dialog shows (by sending them again); none by default.
    virtual void RemoveFigures() {}
    // Whether activating the dialog routes the view's picks to it ("CalcMsg" 23).
    virtual bool TakesPicksWhenActive() const { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The framework's own closing (QDialog's Escape and reject) is Cancel.
    void reject() override;

    CalcMsgReceiver* view_;
    EntryEditHost* editHost_;
    CQm1Doc& document_;
    bool closing_ = false;
};

}  // namespace qm
