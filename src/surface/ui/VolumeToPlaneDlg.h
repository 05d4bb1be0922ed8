#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace qm {

class CSurfaceList;
class SurfaceCombo;

// The surface a volume dialog measures: chosen in its surface combo from the job's list, kept by
// number and type.
class VolumeSurfaceChoice {
public:
    // Keeps the list, selects the surface of that number and makes it the list's current one.
    void SetSurfaceList(CSurfaceList& list, int surfaceNumber);
    // Fills the combo and selects the current surface.
    void Fill(SurfaceCombo& combo) const;
    // Takes the combo's surface; false when none is selected.
    bool Take(const SurfaceCombo& combo);

    int m_surfaceNumber = 0;
    int m_surfaceType = 0;

private:
    CSurfaceList* list_ = nullptr;
};

// "Volume to a Plane": the datum level (metres), the surface and the report's file name.
class CVolumeToPlaneDlg final : public QDialog, public VolumeSurfaceChoice {
    Q_OBJECT

public:
    explicit CVolumeToPlaneDlg(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;

    double m_datum = 0.0;
    std::string m_fileName = "volume.rtf";

private:
    QLineEdit* datum_;
    SurfaceCombo* surface_;
    QLineEdit* fileName_;
};

}  // namespace qm
