#pragma once
// GEOS as an anchor of the polygon benchmarks, through its reentrant C API: one context per
// benchmark, polygons made from ours, and the summed area of the outer rings of a result (our
// unions keep the outer outline only). GEOS reports a failure through the context's message
// handler and a null result; the helpers throw then, so a benchmark cannot time a failure as
// a result.
#include "geometrybase/Polygon2D.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Bench {

class GeosContext {
public:
    GeosContext() : m_handle(GEOS_init_r())
    {
        GEOSContext_setErrorMessageHandler_r(m_handle, &GeosContext::Report, nullptr);
    }
    ~GeosContext() { GEOS_finish_r(m_handle); }
    GeosContext(GeosContext const&) = delete;
    GeosContext& operator=(GeosContext const&) = delete;

    GEOSContextHandle_t Handle() const { return m_handle; }

private:
    static void Report(char const* message, void*) { std::fprintf(stderr, "GEOS: %s\n", message); }

    GEOSContextHandle_t m_handle;
};

// An owned geometry of one context.
class GeosGeom {
public:
    GeosGeom() = default;
    GeosGeom(GeosContext const& ctx, GEOSGeometry* g, char const* what) : m_handle(ctx.Handle()), m_geom(g)
    {
        if (!g)
            throw std::runtime_error(std::string("GEOS failed: ") + what);
    }
    GeosGeom(GeosGeom&& o) noexcept : m_handle(o.m_handle), m_geom(o.m_geom) { o.m_geom = nullptr; }
    GeosGeom& operator=(GeosGeom&& o) noexcept
    {
        std::swap(m_handle, o.m_handle);
        std::swap(m_geom, o.m_geom);
        return *this;
    }
    ~GeosGeom()
    {
        if (m_geom)
            GEOSGeom_destroy_r(m_handle, m_geom);
    }

    GEOSGeometry const* Get() const { return m_geom; }
    // Hands the geometry over to GEOS (a collection takes its members).
    GEOSGeometry* Release()
    {
        GEOSGeometry* g = m_geom;
        m_geom = nullptr;
        return g;
    }

private:
    GEOSContextHandle_t m_handle = nullptr;
    GEOSGeometry* m_geom = nullptr;
};

// The ring of p's vertices (closed), owned by the caller; null when GEOS refuses it.
inline GEOSGeometry* GeosRing(GeosContext const& ctx, Polygon2D const& p)
{
    std::vector<double> xy;
    xy.reserve(2 * p.size() + 2);
    for (Point2D const& v : p) {
        xy.push_back(v.X());
        xy.push_back(v.Y());
    }
    xy.push_back(p.front().X());
    xy.push_back(p.front().Y());
    GEOSContextHandle_t h = ctx.Handle();
    GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(h, xy.data(), static_cast<unsigned>(xy.size() / 2), 0, 0);
    return seq ? GEOSGeom_createLinearRing_r(h, seq) : nullptr;
}

// The polygon of p's vertices with the holes' rings inside it.
inline GeosGeom GeosPolygon(GeosContext const& ctx, Polygon2D const& p, std::vector<Polygon2D> const& holes = {})
{
    GEOSContextHandle_t h = ctx.Handle();
    GEOSGeometry* shell = GeosRing(ctx, p);
    std::vector<GEOSGeometry*> rings;
    bool refused = !shell;
    for (Polygon2D const& hole : holes) {
        rings.push_back(GeosRing(ctx, hole));
        refused = refused || !rings.back();
    }
    if (refused) {
        for (GEOSGeometry* g : rings)
            if (g)
                GEOSGeom_destroy_r(h, g);
        if (shell)
            GEOSGeom_destroy_r(h, shell);
        return GeosGeom(ctx, nullptr, "polygon");
    }
    return GeosGeom(ctx, GEOSGeom_createPolygon_r(h, shell, rings.data(), static_cast<unsigned>(rings.size())),
                    "polygon");
}

// One multi-polygon of the members (they are handed over).
inline GeosGeom GeosMulti(GeosContext const& ctx, std::vector<GeosGeom>& members)
{
    std::vector<GEOSGeometry*> raw;
    raw.reserve(members.size());
    for (GeosGeom& m : members)
        raw.push_back(m.Release());
    members.clear();
    return GeosGeom(ctx,
                    GEOSGeom_createCollection_r(ctx.Handle(), GEOS_MULTIPOLYGON, raw.data(),
                                                static_cast<unsigned>(raw.size())),
                    "multi-polygon");
}

// The summed area of the exterior rings of a polygon or multi-polygon.
inline double GeosOuterArea(GeosContext const& ctx, GEOSGeometry const* g)
{
    GEOSContextHandle_t h = ctx.Handle();
    double area = 0;
    std::vector<double> xy;
    int const n = GEOSGetNumGeometries_r(h, g);
    for (int i = 0; i < n; ++i) {
        GEOSGeometry const* ring = GEOSGetExteriorRing_r(h, GEOSGetGeometryN_r(h, g, i));
        GEOSCoordSequence const* seq = ring ? GEOSGeom_getCoordSeq_r(h, ring) : nullptr;
        unsigned size = 0;
        if (!seq || !GEOSCoordSeq_getSize_r(h, seq, &size) || size < 4)
            continue;
        xy.resize(2 * size);
        GEOSCoordSeq_copyToBuffer_r(h, seq, xy.data(), 0, 0);
        double twice = 0;
        for (unsigned k = 0; k + 1 < size; ++k)
            twice += xy[2 * k] * xy[2 * k + 3] - xy[2 * k + 2] * xy[2 * k + 1];
        area += std::fabs(twice) / 2;
    }
    return area;
}

// Segments a quarter turn for a round join of radius d whose chords stray at most g from the
// arc: the tessellation our offset and Clipper's arc tolerance give.
inline int GeosQuadrantSegments(double d, double g)
{
    double const step = 2 * std::acos(std::max(-1.0, 1 - g / std::fabs(d)));
    return std::max(1, static_cast<int>(std::ceil((M_PI / 2) / step)));
}

} // namespace Quorvant::Bench
