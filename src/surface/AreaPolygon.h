#pragma once

#include <vector>

namespace qm {

// One area polygon of a surface: its vertices in order. A polygon entered on the screen repeats its
// first vertex as its last.
class CAreaPolygon {
public:
    CAreaPolygon() = default;
    CAreaPolygon(std::vector<double> eastings, std::vector<double> northings);

    int GetVertexCount() const { return static_cast<int>(m_eastings.size()); }
    const std::vector<double>& Eastings() const { return m_eastings; }
    const std::vector<double>& Northings() const { return m_northings; }

    friend bool operator==(const CAreaPolygon&, const CAreaPolygon&) = default;

private:
    std::vector<double> m_eastings;
    std::vector<double> m_northings;
};

}  // namespace qm
