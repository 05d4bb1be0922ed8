#pragma once

#include "document/ui/CalculationDialog.h"
#include "surface/SurfaceVolumeRun.h"

#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CFolderCombo;
class CStringIdCombo;
class JobSurfaceList;
class SurfaceCombo;

// "Volume Between Surfaces": the base and overlay jobs (the paths of their db.<job> files, the
// current job's at first; Change... chooses another), a surface of each, the report's file name,
// the isopach switch and intervals and an optional closed bounding string, typed or picked in the
// plan. OK runs the calculation (RunVolumeBetweenSurfaces) and closes the dialog when it ran; the
// dialog stays open when the run stopped.
class CVolumeBetweenSurfacesDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CVolumeBetweenSurfacesDlg(const CalculationSetting& setting, QWidget* parent = nullptr);
    ~CVolumeBetweenSurfacesDlg() override;

    // A picked string (code 7) fills the bounding string's folder and ID.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    struct JobSide {
        QLineEdit* path = nullptr;
        SurfaceCombo* surfaces = nullptr;
        std::unique_ptr<JobSurfaceList> list;
    };
    // Lists the surfaces of the side's job and selects the first.
    void LoadSurfaces(JobSide& side);
    void OnChange(JobSide& side);
    // The side's job and surface into the request; false when no surface is chosen.
    static bool TakeSide(const JobSide& side, std::string& job, int& number, int& type, std::string& name);
    void OnOk();
    bool TakesPicksWhenActive() const override { return true; }

    JobSide base_;
    JobSide overlay_;
    QLineEdit* fileName_;
    QLineEdit* major_;
    QLineEdit* minor_;
    QCheckBox* isopachs_;
    CFolderCombo* folder_;
    CStringIdCombo* stringId_;
    QPushButton* ok_;
    QPushButton* cancel_;
    VolumeBetweenSurfacesRequest values_;
};

}  // namespace qm
