#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace qm {

// Line strips in the 3D view's drawing space, in one colour: every vertex's x, y and z in one array
// and each strip's first vertex and vertex count, so that the view draws them all in one call. A
// strip of fewer than two vertices draws nothing and is not kept.
struct LineStrips3D {
    std::array<float, 3> colour{};
    std::vector<float> vertices;
    std::vector<int> firsts;
    std::vector<int> counts;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    std::size_t StripCount() const { return counts.size(); }
    void Clear()
    {
        vertices.clear();
        firsts.clear();
        counts.clear();
    }
    // Starts a strip, ending the one before.
    void BeginStrip()
    {
        EndStrip();
        firsts.push_back(VertexCount());
        counts.push_back(0);
    }
    // Adds a vertex in drawing space to the current strip.
    void Add(double x, double y, double z)
    {
        vertices.push_back(static_cast<float>(x));
        vertices.push_back(static_cast<float>(y));
        vertices.push_back(static_cast<float>(z));
        ++counts.back();
    }
    // Ends the current strip, dropping it when it holds fewer than two vertices.
    void EndStrip()
    {
        if (counts.empty() || counts.back() >= 2)
            return;
        vertices.resize(static_cast<std::size_t>(firsts.back()) * 3);
        firsts.pop_back();
        counts.pop_back();
    }
};

// How the 3D view maps the world into its drawing space: the world point drawn at the origin and
// the world length of one drawing unit.
struct DrawingMapping3D {
    double originE = 0.0;
    double originH = 0.0;
    double originN = 0.0;
    double scale = 1.0;

    std::array<double, 3> Map(double e, double n, double h) const
    {
        return {(e - originE) / scale, (h - originH) / scale, (n - originN) / scale};
    }
    void AddTo(LineStrips3D& strips, double e, double n, double h) const
    {
        const auto p = Map(e, n, h);
        strips.Add(p[0], p[1], p[2]);
    }
    friend bool operator==(const DrawingMapping3D&, const DrawingMapping3D&) = default;
};

}  // namespace qm
