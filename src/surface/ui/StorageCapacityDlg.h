#pragma once

#include "surface/ui/VolumeToPlaneDlg.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qm {

// "Storage Capacity Volumes": the surface, the limit level and the interval between levels (0 to
// 10000) of the dam volumes. The volume type, start point, screen and file switches and file name
// are kept as typed; the computation reads none of them.
class CStorageCapacityDlg final : public QDialog, public VolumeSurfaceChoice {
    Q_OBJECT

public:
    explicit CStorageCapacityDlg(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;

    int m_volumeType = 0;
    double m_east = 0.0;
    double m_north = 0.0;
    double m_limit = 0.0;
    double m_interval = 1.0;
    int m_screen = 1;
    int m_file = 0;
    std::string m_fileName = "volume.rtf";

private:
    bool Exchange(bool saving);

    QComboBox* volumeType_;
    QLineEdit* east_;
    QLineEdit* north_;
    QLineEdit* limit_;
    QLineEdit* interval_;
    SurfaceCombo* surface_;
    QCheckBox* screen_;
    QCheckBox* file_;
    QLineEdit* fileName_;
};

}  // namespace qm
