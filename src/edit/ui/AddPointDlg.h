#pragma once

#include "app/AddPointPrompt.h"

#include <QDialog>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class DataExchange;

// The lengths and coordinates of the point dialogs: the distance exchange in the job's distance
// input unit with 3 decimals, where an empty field reads as missing (1e15) and a text that is not a
// length (a number, feet and inches, or NULL) fails the pass.
void DDX_PointDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit);

// What the point dialogs (Add and Edit / Query) build their fields with.
namespace point_fields {

// The store keeps 16 bits of a road number: a larger one is refused, not cut.
inline constexpr int kHighestRoadNumber = 0xFFFF;

// An edit, or a label, named for finding it.
QLineEdit* Edit(const char* name, QWidget* parent);
QLabel* Label(const char* text, const char* name, QWidget* parent);
// A push button that Enter presses only while it has the focus.
QPushButton* Button(const char* text, const char* name, QWidget* parent);
// A labelled field in a row of column 0 or 1 of a two-column grid.
void AddRow(QGridLayout& grid, int row, int column, QLabel* label, QLineEdit* edit);
void AddRow(QGridLayout& grid, int row, int column, const char* label, QLineEdit* edit);
// The code, description and layer take no more characters than the store keeps.
void LimitTexts(QLineEdit* code, QLineEdit* description, QLineEdit* layer);
// The order in which Tab and Enter walk the controls.
void SetWalkOrder(std::initializer_list<QWidget*> order);
// A coordinate that is missing fails the pass with its message, on its edit (first or second in
// the coordinate order). True when one was missing.
bool RefuseMissingCoordinate(DataExchange& dx, int coordinateOrder, double easting, double northing,
                             QLineEdit* first, QLineEdit* second);

}  // namespace point_fields

// "Add": every value of a point about to be stored, for the user to check and edit. The two
// coordinates are shown in the request's coordinate order. The request's focus field takes the
// focus (its text selected, the layer's not); without one the point number has it. Enter moves
// to the next field, except on the OK button or when a single attribute is prompted, where it
// accepts. OK needs both coordinates and whole numbers for the point and road numbers.
class CAddPointDlg : public QDialog {
    Q_OBJECT

public:
    // distanceUnit: the job's distance input unit.
    CAddPointDlg(const AddPointRequest& request, int distanceUnit, QWidget* parent = nullptr);

    // After OK: the request with the user's values.
    const AddPointRequest& Request() const { return request_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The focus field is placed once the dialog is shown (and has given its first field the focus).
    void setVisible(bool visible) override;

private:
    // Enter: accepts on the OK button or with a single prompt, else moves to the next field.
    void OnOK();
    // Reads the fields back into the request and closes with OK; stays open when a field fails.
    void Accept();
    void Exchange(DataExchange& dx);
    QLineEdit* FocusFieldEdit() const;

    AddPointRequest request_;
    int distanceUnit_;
    double firstCoordinate_ = 0.0;
    double secondCoordinate_ = 0.0;
    bool focusPlaced_ = false;

    QLineEdit* number_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* designHeight_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* layer_ = nullptr;
    QLineEdit* road_ = nullptr;
    QLineEdit* chainage_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
