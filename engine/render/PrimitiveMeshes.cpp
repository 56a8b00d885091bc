#include "engine/render/PrimitiveMeshes.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

#include <array>

namespace engine {
namespace {

// How finely the round shapes are cut.
struct Detail {
    int segments; // slices around the Y axis
    int rings;    // rings from pole to pole on spheres
};
constexpr Detail kFull{24, 16};
// The distant versions: at a few pixels across the lost corners are a fraction of a pixel.
constexpr Detail kDistant{12, 8};

// Collects vertices and orders each triangle's corners so that it winds clockwise seen from the side its
// normals face.
struct MeshBuilder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    int Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        auto at = [this](int i) { return positions[static_cast<std::size_t>(i)]; };
        Vector3 face = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        Vector3 outward = normals[static_cast<std::size_t>(a)] + normals[static_cast<std::size_t>(b)] +
                          normals[static_cast<std::size_t>(c)];
        if (face.sqrMagnitude() < 1e-14f) {
            return; // degenerate (a pole of a sphere)
        }
        if (Vector3::Dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::unique_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_unique<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// One point of a profile turned around the Y axis: distance from the axis, height, and the profile's
// normal as (outwards, up).
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
    float v;
};

// Turns a profile (bottom to top) around the Y axis.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    int first = static_cast<int>(b.positions.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * 2.0f * Mathf::PI;
            float cx = Mathf::Sin(angle);
            float cz = Mathf::Cos(angle);
            b.Vertex({cx * p.radius, p.y, cz * p.radius},
                     Vector3(cx * p.normal.x, p.normal.y, cz * p.normal.x).normalized(), {u, p.v});
        }
    }
    const int row = segments + 1;
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            int a = first + static_cast<int>(r) * row + s;
            b.Quad(a, a + 1, a + 1 + row, a + row);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(MeshBuilder& b, float y, float radius, float facing, int segments) {
    Vector3 n{0, facing, 0};
    int centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    int first = static_cast<int>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        float cx = Mathf::Sin(angle);
        float cz = Mathf::Cos(angle);
        b.Vertex({cx * radius, y, cz * radius}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + s, first + s + 1);
    }
}

// Points of a half circle of `radius` centred at height `centreY`, from angle `from` to `to` (radians,
// 0 at the bottom pole), `steps` segments long, with texture v from v0 to v1.
void Arc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to, int steps,
         float v0, float v1) {
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float angle = from + (to - from) * t;
        float outwards = Mathf::Sin(angle);
        float up = -Mathf::Cos(angle);
        out.push_back({radius * outwards, centreY + radius * up, {outwards, up}, v0 + (v1 - v0) * t});
    }
}

std::unique_ptr<Mesh> Sphere(Detail detail) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0.0f, 0.0f, Mathf::PI, detail.rings, 0.0f, 1.0f);
    Lathe(b, profile, detail.segments);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> Capsule(Detail detail) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, -0.5f, 0.0f, Mathf::PI * 0.5f, detail.rings / 2, 0.0f, 0.25f);
    Arc(profile, 0.5f, 0.5f, Mathf::PI * 0.5f, Mathf::PI, detail.rings / 2, 0.75f, 1.0f);
    Lathe(b, profile, detail.segments);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> Cylinder(Detail detail) {
    MeshBuilder b;
    Lathe(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, detail.segments);
    Disc(b, 1.0f, 0.5f, 1.0f, detail.segments);
    Disc(b, -1.0f, 0.5f, -1.0f, detail.segments);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> Cone(Detail detail) {
    MeshBuilder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Vector2 n = Vector2(1.0f, 0.5f).normalized();
    Lathe(b, {{0.5f, -0.5f, n, 0.0f}, {0.0f, 0.5f, n, 1.0f}}, detail.segments);
    Disc(b, -0.5f, 0.5f, -1.0f, detail.segments);
    return b.Finish("Cone");
}

std::unique_ptr<Mesh> Cube() {
    MeshBuilder b;
    const std::array<Vector3, 6> faces = {Vector3::right, Vector3::left,    Vector3::up,
                                          Vector3::down,  Vector3::forward, Vector3::back};
    for (const Vector3& n : faces) {
        // Two axes across the face.
        Vector3 u = Mathf::Abs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        int a = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        int bb = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        int cc = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        int d = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(a, bb, cc, d);
    }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> Plane() {
    MeshBuilder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells;
            float v = static_cast<float>(z) / cells;
            b.Vertex({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up, {u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            int a = z * (cells + 1) + x;
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> Quad() {
    MeshBuilder b;
    int a = b.Vertex({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    int c = b.Vertex({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    int d = b.Vertex({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    int e = b.Vertex({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

// The engine's shared primitive meshes, made on first use.
struct SharedPrimitives : Subsystem {
    std::array<std::unique_ptr<Mesh>, 7> meshes;
    std::array<std::unique_ptr<Mesh>, 7> distant; // the round shapes' coarser versions
};

// The shape cut at `detail` (only the round shapes have a detail to choose).
std::unique_ptr<Mesh> BuildShape(PrimitiveType type, Detail detail) {
    switch (type) {
    case PrimitiveType::Sphere:
        return Sphere(detail);
    case PrimitiveType::Capsule:
        return Capsule(detail);
    case PrimitiveType::Cylinder:
        return Cylinder(detail);
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    case PrimitiveType::Cone:
        return Cone(detail);
    case PrimitiveType::Cube:
    default:
        return Cube();
    }
}

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
           type == PrimitiveType::Cylinder || type == PrimitiveType::Cone;
}

} // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Build(PrimitiveType type) {
    return BuildShape(type, kFull);
}

Mesh* PrimitiveMeshes::Shared(PrimitiveType type) {
    auto& shared = Engine::current().Get<SharedPrimitives>();
    auto index = static_cast<std::size_t>(type);
    if (index >= shared.meshes.size()) {
        index = static_cast<std::size_t>(PrimitiveType::Cube);
    }
    if (!shared.meshes[index]) {
        auto shape = static_cast<PrimitiveType>(index);
        shared.meshes[index] = Build(shape);
        if (IsRound(shape)) {
            shared.distant[index] = BuildShape(shape, kDistant);
            shared.distant[index]->SetName(shared.meshes[index]->name() + " (distant)");
            shared.meshes[index]->SetDistantVersion(shared.distant[index].get());
        }
    }
    return shared.meshes[index].get();
}

} // namespace engine
