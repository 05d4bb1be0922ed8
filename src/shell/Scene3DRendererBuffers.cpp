// The 3D view's vertex arrays uploaded into buffer objects of the current OpenGL context.

#include "shell/Scene3DRenderer.h"

// Needed before GL/gl.h for the declarations of the buffer functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

namespace qm {

namespace {

GLsizeiptr BytesOf(const std::vector<float>& values)
{
    return static_cast<GLsizeiptr>(values.size() * sizeof(float));
}

// Puts the arrays one after the other into the buffer, made on its first use.
void Upload(SceneBuffers3D::Buffer& buffer, int vertexCount, const std::vector<float>& first,
            const std::vector<float>& second = {})
{
    if (buffer.name == 0)
        glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    // Reserves room for both arrays without filling it; the two calls below copy them in. The
    // second starts where the first ends, the offset BindArrays works out from vertexCount, so the
    // first must hold exactly three floats a vertex.
    glBufferData(GL_ARRAY_BUFFER, BytesOf(first) + BytesOf(second), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, BytesOf(first), first.data());
    glBufferSubData(GL_ARRAY_BUFFER, BytesOf(first), BytesOf(second), second.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffer.vertexCount = vertexCount;
}

bool Uploads(const void* array, const SceneBuffers3D::Buffer& buffer, int build)
{
    // An empty build differs from every number, so a first upload happens even for build 0. A null
    // array leaves the buffer alone, and showing the same build again later uploads nothing.
    return array != nullptr && buffer.build != build;
}

void UploadPass(SceneBuffers3D::Buffer& buffer, const TrianglePass3D& pass, int build)
{
    Upload(buffer, pass.VertexCount(), pass.vertices, pass.normals);
    buffer.build = build;
}

void UploadStrips(SceneBuffers3D::Buffer& buffer, const LineStrips3D& strips, int build)
{
    Upload(buffer, strips.VertexCount(), strips.vertices);
    buffer.firsts = strips.firsts;
    buffer.counts = strips.counts;
    buffer.build = build;
}

}  // namespace

void SceneBuffers3D::Update(const Scene3D& scene)
{
    const Scene3DBuilds& builds = scene.builds;
    // The build of design_ stands for both passes, which are therefore uploaded together.
    if (Uploads(scene.triangles, design_, builds.triangles)) {
        UploadPass(design_, scene.triangles->design, builds.triangles);
        UploadPass(other_, scene.triangles->other, builds.triangles);
    }
    if (Uploads(scene.points, points_, builds.points)) {
        Upload(points_, scene.points->VertexCount(), scene.points->vertices);
        points_.build = builds.points;
    }
    // Contours and strings share one build count, but each buffer remembers its own, so strings
    // first shown later are still uploaded.
    if (Uploads(scene.contours, contours_, builds.lines))
        UploadStrips(contours_, *scene.contours, builds.lines);
    if (Uploads(scene.strings, strings_, builds.lines))
        UploadStrips(strings_, *scene.strings, builds.lines);
}

}  // namespace qm
