#pragma once

#include "common/DoubleArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// What the job document needs of its working surface model (the triangles of the active surface):
// reading and editing triangles by index for the triangle selection. The surface subsystem's model
// implements it.
class WorkingSurfaceModel {
public:
    virtual ~WorkingSurfaceModel() = default;

    // The number of triangle slots, deleted ones included.
    virtual int GetCount() const = 0;
    virtual bool IsDeleted(int triangle) const = 0;
    // The three point numbers of a triangle; false for an index outside the model.
    virtual bool GetTrianglePoints(int triangle, std::array<int, 3>& pointNumbers) const = 0;
    virtual void DeleteTriangle(int triangle) = 0;
    // Adds a triangle of three points given by number and record index; returns its index.
    virtual int AddTriangle(const std::array<int, 3>& pointNumbers,
                            const std::array<std::uint16_t, 3>& records) = 0;
    // The first live triangle that contains the position, -1 when none does.
    virtual int FindTriangleScan(double easting, double northing) const = 0;
    // The height of the model at the position; kNullValue outside the model.
    virtual double HeightAt(double easting, double northing) const = 0;
    // The sloped area of the model inside the polygon, and its plan area; 0 and 0 for a model
    // without triangles there.
    virtual double AreaWithinPolygon(const CDoubleArray& eastings, const CDoubleArray& northings,
                                     double& planArea) const = 0;
    // Every vertex numbered oldNumbers[j] gets newNumbers[j], and the model's file is written; false
    // when that write failed.
    virtual bool RenumberPoints(const std::vector<std::int32_t>& oldNumbers,
                                const std::vector<std::int32_t>& newNumbers) = 0;
    // Writes the model's file; false with *error (when given) naming the file.
    virtual bool Save(std::string* error) = 0;
    // A number that changes whenever the model's triangles change (loaded, formed, edited), so a
    // selection of triangle indexes made before can be recognised as stale.
    virtual std::uint64_t Generation() const = 0;
    // Whether the model shows the height under the mouse at once (its edge tables are built); the
    // check mark of Enable Instantanous Height Display.
    virtual bool InstantHeightDisplay() const { return false; }
};

}  // namespace qm
