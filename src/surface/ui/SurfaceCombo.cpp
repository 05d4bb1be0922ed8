/*
 * Fills a combo with surfaces and finds or reads the selection through the number kept as each
 * row's item data, never through the row's text.
 */
#include "surface/ui/SurfaceCombo.h"

#include "common/NumberText.h"
#include "platform/Cp1252.h"
#include "surface/SurfaceList.h"

namespace qm {

SurfaceCombo::SurfaceCombo(QWidget* parent) : QComboBox(parent) {}

void SurfaceCombo::FillSurfaces(const CSurfaceList& surfaces)
{
    clear();
    for (const auto& surface : surfaces.GetSurfaces()) {
        const std::string row = FormatC("%s (%s)", surface->m_name.c_str(), surface->GetTypeName());
        addItem(QString::fromStdString(Cp1252ToUtf8(row)), static_cast<int>(surface->m_number));
    }
    // Qt selects the first row added to an empty combo, so that selection is taken away again
    // here.
    setCurrentIndex(-1);
}

bool SurfaceCombo::SelectSurface(int number)
{
    const int row = findData(number);
    if (row < 0)
        return false;
    setCurrentIndex(row);
    return true;
}

int SurfaceCombo::SelectedSurfaceNumber() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

}  // namespace qm
