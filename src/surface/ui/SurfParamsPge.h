#pragma once

#include "surface/SurfacePageValues.h"

#include <QWidget>

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace qm {

class CPointStore;
class CQm1Doc;
class CSurface;
class CSurfaceList;
class DataExchange;

// The Modes sheet's "Surface Parameters" page: the surface chosen in the combo (added, reset or
// deleted here) with its type, limits and contour intervals, lengths in the job's distance output
// unit. The page shares the sheet's active surface number: the surface it shows is the sheet's.
// Values typed are written to the surface only by ApplyToSurface (the sheet's OK); choosing another
// surface drops them.
class CSurfParamsPge final : public QWidget {
public:
    // activeNumber is the sheet's, outliving the page; interpolate the view's choice (0 Triangles,
    // 1 Contours).
    CSurfParamsPge(CQm1Doc& document, std::int16_t& activeNumber, int interpolate, QWidget* parent = nullptr);

    void SetPointStore(CPointStore* store) { store_ = store; }
    // Finds the sheet's active surface in the list and shows it.
    void SetSurfaceList(CSurfaceList* surfaces);

    // Writes the values shown into the surface; false when one cannot be read (said, the focus on
    // it).
    bool ApplyToSurface();
    int Interpolate() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillCombo();
    void LoadFromSurface(CSurface& surface);
    void Exchange(DataExchange& dx);
    void OnSurfaceChosen(int row);
    void OnAdd();
    void OnReset();
    void OnDelete();
    // Leaving the edge length or point distance edits: a negative length becomes 0.
    void OnEdgeLengthEdited();
    void OnPointDistanceEdited();
    QLineEdit* AddLengthEdit(const char* name);

    CQm1Doc& document_;
    std::int16_t& activeNumber_;
    CPointStore* store_ = nullptr;
    CSurfaceList* surfaces_ = nullptr;
    CSurface* surface_ = nullptr;
    int unitCode_ = 0;
    SurfaceParameterValues values_;

    QComboBox* names_ = nullptr;
    QButtonGroup* type_ = nullptr;
    QButtonGroup* edgeCheck_ = nullptr;
    QButtonGroup* interpolate_ = nullptr;
    QLineEdit* minPointDistance_ = nullptr;
    QLineEdit* minLevel_ = nullptr;
    QLineEdit* maxLevel_ = nullptr;
    QLineEdit* maxEdgeLength_ = nullptr;
    QLineEdit* minContourLevel_ = nullptr;
    QLineEdit* maxContourLevel_ = nullptr;
    QLineEdit* majorInterval_ = nullptr;
    QLineEdit* minorInterval_ = nullptr;
};

}  // namespace qm
