/*
 * Builds one fixed plan of points, labels and strings, and replays it into a drawing export. The
 * plan is made once and shared, so the export benchmarks work on identical input, and Collect only
 * reads it.
 */
#include "ExportPlan.h"

#include "BenchJob.h"

#include <numbers>
#include <random>

namespace qm::bench {

namespace {

constexpr int kPoints = 65001;
constexpr int kStrings = 5000;
constexpr int kVerticesPerString = 20;

}  // namespace

const Plan& BenchPlan()
{
    // Built on the first call, so fetch it before timing starts.
    static const Plan plan = [] {
        Plan made;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(0.0, kSide);
        std::uniform_real_distribution<double> level(10.0, 60.0);
        for (int i = 0; i < kPoints; ++i) {
            const double z = level(random);
            // Braces evaluate left to right, so the draws run height, easting, northing; another
            // order would give a different plan.
            made.points.push_back({kWest + across(random), kSouth + across(random), z, std::to_string(i + 1),
                                   std::to_string(z)});
        }
        for (int s = 0; s < kStrings; ++s) {
            std::vector<PlanPoint> string;
            for (int v = 0; v < kVerticesPerString; ++v)
                string.push_back(
                    made.points[static_cast<std::size_t>((s * kVerticesPerString + v) % kPoints)]);
            made.strings.push_back(std::move(string));
        }
        return made;
    }();
    return plan;
}

void Collect(const Plan& plan, CDrawingExport& drawing)
{
    drawing.SetPlotTransform(kWest, kSouth, kExportPlotScale, std::numbers::pi / 2);
    const Rgb black{0, 0, 0};
    const Rgb blue{0, 0, 255};
    for (const PlanPoint& point : plan.points) {
        drawing.AddSymbol("POINTS", "CIRCLE", point.e, point.n, point.z, 1.0, 0.0);
        drawing.AddText(black, point.e + 1, point.n + 1, point.z, 2.0, 0.0, point.number, "NUMBERS", "", 0,
                        0);
        drawing.AddText(blue, point.e + 1, point.n - 1, point.z, 2.0, 0.0, point.height, "HEIGHTS", "", 0,
                        kTextTop);
    }
    for (std::size_t s = 0; s < plan.strings.size(); ++s) {
        const std::vector<PlanPoint>& string = plan.strings[s];
        // Spreads the strings over 20 layers, 250 on each; string 23 goes to STRING3.
        const std::string layer = "STRING" + std::to_string(s % 20);
        // The first vertex opens the polyline, so a string must not be empty and the loop starts
        // at 1.
        drawing.BeginPolyline(string[0].e, string[0].n, string[0].z, layer, Rgb{255, 0, 0}, 1);
        for (std::size_t v = 1; v < string.size(); ++v)
            drawing.AddPolylineVertex(string[v].e, string[v].n, string[v].z, 0.0);
    }
}

}  // namespace qm::bench
