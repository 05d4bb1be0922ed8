#pragma once

#include "cogo/DigitizerCalibrationFile.h"

#include <string>
#include <vector>

namespace qm {

class TabletSource;

// A control point of the calibration: a tablet position and its ground coordinates.
struct DigitizerControlPoint {
    double x = 0;
    double y = 0;
    double east = 0;
    double north = 0;
};

inline constexpr int kMaxDigitizerControlPoints = 10;
// The ground position TabletToGround gives while the tablet is not calibrated.
inline constexpr double kNotCalibrated = 1e20;

inline constexpr const char* kNoTabletMessage =
    "No wintab drivers have been foundMake sure the wintab driver supplied with yourdigitiser is installed";
inline constexpr const char* kCoincidentControlPointsMessage =
    "The control points must lie at two or more different places on the tablet";

// True when a tablet is known; otherwise shows kNoTabletMessage and returns false.
bool IsTabletPresent(const TabletSource& source);
// Shows what the tablet says of itself ("Digitiser is type %s" and a line for each option set).
void ShowDigitizerInfo(const TabletSource& source);
// The text ShowDigitizerInfo shows.
std::string DigitizerInfoText(const TabletSource& source);

// The tablet of a plan view: its context, its packets, the calibration from tablet units to ground
// coordinates by a plane similarity (rotation, one scale and a shift) fitted to control points,
// kept in the calibration file.
class CDigitizer {
public:
    // Opens the tablet for its owner view when one is known (else shows kNoTabletMessage and
    // delivers nothing). calibrationPath is the calibration file's path.
    CDigitizer(TabletSource& source, std::string calibrationPath);
    ~CDigitizer();
    CDigitizer(const CDigitizer&) = delete;
    CDigitizer& operator=(const CDigitizer&) = delete;

    // Closes the context when one is open.
    void End();
    void Suspend();
    // Reopens the context; true when it is open.
    bool Resume();
    void Toggle();
    bool IsEnabled() const { return enabled_; }

    // The packet with that serial: the button number, whether it is down (a press sets the
    // remembered state, a release clears it, a move reports it) and the position. False when there
    // is none.
    bool ReadPacket(unsigned serial, int* x, int* y, int* button, int* down);

    // Forgets that the button is down.
    void ClearButtonState() { buttonDown_ = false; }

    // Appends a control point; ignored when kMaxDigitizerControlPoints are held.
    void AddControlPoint(int tabletX, int tabletY, double east, double north);
    int GetControlPointCount() const { return static_cast<int>(controlPoints_.size()); }
    // With two control points or more: fits the transformation and writes the calibration file
    // (a failed write is shown). With fewer: reads the calibration file when it opens. Control
    // points that all lie at one tablet position fit nothing: the message is shown, the previous
    // calibration stays and nothing is written; false then.
    bool Calibrate();

    // The ground position of a tablet position, remembered as the last one; kNotCalibrated for
    // both while every coefficient is below 1e-6 in magnitude.
    void TabletToGround(int x, int y, double* east, double* north);
    // The ground positions of the tablet's origin and of its far corner.
    void GetGroundExtents(double* east0, double* north0, double* east1, double* north1);

    const DigitizerCalibration& Calibration() const { return calibration_; }
    double GetTolerance() const { return calibration_.tolerance; }
    void SetTolerance(double tolerance) { calibration_.tolerance = tolerance; }
    // The fitted ground positions of the control points, in their order.
    const std::vector<DigitizerControlPoint>& FittedPositions() const { return fitted_; }
    double LastEast() const { return lastEast_; }
    double LastNorth() const { return lastNorth_; }

private:
    bool IsCalibrated() const;
    bool Fit();

    TabletSource& source_;
    std::string calibrationPath_;
    DigitizerCalibration calibration_{0, 0, 0, 0, 2.0};
    std::vector<DigitizerControlPoint> controlPoints_;
    std::vector<DigitizerControlPoint> fitted_;
    double lastEast_ = 1e15;
    double lastNorth_ = 1e15;
    bool enabled_ = true;
    bool buttonDown_ = false;
};

}  // namespace qm
