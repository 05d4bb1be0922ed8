#pragma once

#include "surface/Camera3DFlightPath.h"

#include <QDialog>

#include <string>

class QLineEdit;

namespace qm {

class CFolderCombo;
class CGridCtrl;
class CQm1Doc;
class CStringIdCombo;

// Dialog 232 "Flight Path Table": a table of 200 key frames (eye and target, east, north and
// height) that the user types or generates, Rotation (16 views about the first frame's target) or
// By String (views along a string of the job). OK appends the rows down to the first whose
// "East (from)" is empty to the key frames, which hold the view's first frame already.
class CFlightPathDlg final : public QDialog {
    Q_OBJECT
public:
    CFlightPathDlg(FlightPathLists& keyFrames, CQm1Doc& document, QWidget* parent = nullptr);

    CGridCtrl* Grid() const { return grid_; }
    // Rotation: the first two columns of every row emptied, then 16 rows about the first frame.
    void OnRotation();
    // By String: the rows along the folder's string named in the lists, one every "Distance between
    // views"; nothing when the folder or the string is not there.
    void OnByString();
    void accept() override;

    std::string m_folder;
    std::string m_stringId;
    double m_distance = 0.0;

private:
    void WriteRows(const std::vector<FlightPathRow>& rows);
    // Takes the folder, string and distance from their controls; false when the distance is no number.
    bool TakeValues();

    FlightPathLists& keyFrames_;
    CQm1Doc& document_;
    CGridCtrl* grid_;
    CFolderCombo* folders_;
    CStringIdCombo* stringIds_;
    QLineEdit* distance_;
};

}  // namespace qm
