#pragma once

#include <QDialog>

namespace qm {

class CSurfaceList;
class SurfaceCombo;

// "Select surface to string": the surface whose outer edge String Edge of Triangles turns into a
// string. Starts on the list's surface of the number given, which becomes the list's current
// surface; choosing another row makes that one current. After OK the chosen number and type.
class CSurfaceToStringDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSurfaceToStringDlg(QWidget* parent = nullptr);

    void SetSurfaceList(CSurfaceList& list, int number);
    int GetSurfaceNumber() const { return number_; }
    int GetSurfaceType() const { return type_; }

private:
    void OnSelectionChanged();

    CSurfaceList* list_ = nullptr;
    int number_ = 0;
    int type_ = 0;
    SurfaceCombo* surfaces_ = nullptr;
};

}  // namespace qm
