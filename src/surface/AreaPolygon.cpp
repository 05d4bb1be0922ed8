#include "surface/AreaPolygon.h"

#include <algorithm>

namespace qm {

CAreaPolygon::CAreaPolygon(std::vector<double> eastings, std::vector<double> northings)
    : m_eastings(std::move(eastings)), m_northings(std::move(northings))
{
    // A vertex is a pair: an easting without its northing is not one.
    const std::size_t count = std::min(m_eastings.size(), m_northings.size());
    m_eastings.resize(count);
    m_northings.resize(count);
}

}  // namespace qm
