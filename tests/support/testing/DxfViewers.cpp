/*
 * Turns DXF files into pictures through outside programs, so that other readers than the program's
 * own open them. One path runs a Python script with ezdxf, the other has LibreCAD print a PDF that
 * pdftoppm rasterises. Both put the PNG in the same screenshots folder, so a name used twice
 * overwrites the earlier picture.
 */
#include "testing/DxfViewers.h"
#include "testing/PythonScript.h"

#include <cstdlib>

namespace qm::test {

namespace fs = std::filesystem;

namespace {

fs::path ScreenshotPath(const std::string& name)
{
    const fs::path folder = fs::path(QM_TEST_BUILD_DIR) / "screenshots";
    fs::create_directories(folder);
    return folder / (name + ".png");
}

// Single quotes keep a path with spaces one shell word.
std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The Agg back end draws without a display and is chosen before pyplot is imported.
constexpr char kRender[] = R"(import sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import ezdxf
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
doc = ezdxf.readfile(sys.argv[1])
figure = plt.figure(figsize=(8, 8))
axes = figure.add_axes([0, 0, 1, 1])
Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(doc.modelspace(), finalize=True)
figure.savefig(sys.argv[2], dpi=100)
)";

}  // namespace

std::pair<std::string, int> RunEzdxf(const fs::path& folder, const std::string& script, const fs::path& dxf,
                                     const fs::path& picture)
{
    std::vector<fs::path> arguments{dxf};
    if (!picture.empty())
        arguments.push_back(picture);
    return RunPythonScript(folder, script, arguments);
}

std::string RenderWithEzdxf(const fs::path& dxf, const std::string& name)
{
    const fs::path picture = ScreenshotPath(name);
    // A picture left by an earlier run would otherwise pass the check below.
    fs::remove(picture);
    const auto [output, status] = RunEzdxf(dxf.parent_path(), kRender, dxf, picture);
    // An empty result means success, so a silent failure still needs some text.
    if (status != 0 || !fs::exists(picture))
        return output.empty() ? "no picture" : output;
    return {};
}

fs::path PrintWithLibreCad(const fs::path& dxf, const std::string& name)
{
    const fs::path folder = dxf.parent_path();
    const fs::path pdf = fs::path(dxf).replace_extension(".pdf");
    const std::string print = "cd " + Quoted(folder) +
                              " && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + Quoted(folder) +
                              " librecad dxf2pdf -a -o " + Quoted(pdf.filename()) + " " +
                              Quoted(dxf.filename()) + " >/dev/null 2>&1";
    if (std::system(print.c_str()) != 0 || !fs::exists(pdf))
        return {};
    const fs::path picture = ScreenshotPath(name);
    // pdftoppm adds .png itself: for plan.png it is given plan.
    const fs::path stem = fs::path(picture).replace_extension();
    const std::string raster = "pdftoppm -png -r 60 -singlefile " + Quoted(pdf) + " " + Quoted(stem);
    if (std::system(raster.c_str()) != 0 || !fs::exists(picture))
        return {};
    return picture;
}

}  // namespace qm::test
