#include "dxfdwg/DxfGeometryEmitter.h"

#include "dxfdwg/DxfCurveSampler.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PolygonPattern.h"
#include "utility/CancelPoint.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

constexpr double kDegToRad = 0.01745329251994;
constexpr double kTwoPi = MathEx::TWO_PI;
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
constexpr int kDefaultColor = 7;

// A sweep this close to a whole turn, either side, is a whole turn: drawings store a full
// ellipse's end parameter rounded (6.28318530718, just above 2pi), and the remainder after a
// whole turn must not leave a curve of no length.
constexpr double kFullSweepTolerance = 1e-9;

// The sweep from start to end brought into (0, 2pi]; exactly 2pi when it is a whole turn.
double SweepInto2Pi(double start, double end)
{
    double s = std::fmod(end - start, kTwoPi);
    if (s < 0)
        s += kTwoPi;
    if (s <= kFullSweepTolerance || s >= kTwoPi - kFullSweepTolerance)
        s = kTwoPi;
    return s;
}

Point2D OnCircle(double cx, double cy, double r, double angle)
{
    return Point2D(cx + r * std::cos(angle), cy + r * std::sin(angle));
}

bool IsIdentity(DxfGeometryEmitter::Affine const& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

int PiecesFor(double sweep)
{
    return std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / (MathEx::PI / 8))));
}

} // namespace

DxfGeometryEmitter::Affine DxfGeometryEmitter::Affine::After(Affine const& f) const
{
    Affine r;
    r.a = a * f.a + b * f.c;
    r.b = a * f.b + b * f.d;
    r.c = c * f.a + d * f.c;
    r.d = c * f.b + d * f.d;
    r.tx = a * f.tx + b * f.ty + tx;
    r.ty = c * f.tx + d * f.ty + ty;
    return r;
}

bool DxfGeometryEmitter::Affine::IsSimilarity() const
{
    double const s = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    if (!(s > 0))
        return false;
    double const eps = 1e-12 * s;
    bool const turn = std::fabs(a - d) <= eps && std::fabs(b + c) <= eps;
    bool const mirror = std::fabs(a + d) <= eps && std::fabs(b - c) <= eps;
    return turn || mirror;
}

double DxfGeometryEmitter::Affine::Scale() const
{
    return std::sqrt(std::fabs(Det()));
}

DxfGeometryEmitter::Affine DxfGeometryEmitter::Affine::Translate(double x, double y)
{
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
}

DxfGeometryEmitter::Affine DxfGeometryEmitter::Affine::Rotate(double radians)
{
    Affine t;
    // Quarter turns stay exact.
    double co = std::cos(radians), si = std::sin(radians);
    if (std::fabs(co) < 1e-15)
        co = 0;
    if (std::fabs(si) < 1e-15)
        si = 0;
    t.a = co;
    t.b = -si;
    t.c = si;
    t.d = co;
    return t;
}

DxfGeometryEmitter::Affine DxfGeometryEmitter::Affine::ScaleXY(double sx, double sy)
{
    Affine t;
    t.a = sx;
    t.d = sy;
    return t;
}

DxfGeometryEmitter::DxfGeometryEmitter(DxfEntityCollector const& drawing, DxfData& out)
    : m_drawing(drawing), m_out(out)
{
}

int DxfGeometryEmitter::Run()
{
    Style top;
    top.layer = "0";
    top.color = kDefaultColor;
    Emit(m_drawing.ModelSpace(), Affine(), top, 0);
    return m_skipped;
}

void DxfGeometryEmitter::Emit(DxfRecords const& records, Affine const& t, Style const& parent, int depth)
{
    for (DxfRecord const& r : records) {
        CancelPoint::Check();
        EmitOne(r, t, Resolve(r, parent, depth), depth);
    }
}

DxfGeometryEmitter::Style DxfGeometryEmitter::Resolve(DxfRecord const& r, Style const& parent, int depth) const
{
    Style s;
    s.layer = depth > 0 && r.layer == "0" ? parent.layer : r.layer;
    int color = r.color;
    if (color == kByBlock) {
        color = parent.color;
    } else if (color == kByLayer) {
        auto const& layers = m_drawing.LayerColors();
        auto it = layers.find(s.layer);
        color = it != layers.end() ? it->second : kDefaultColor;
    }
    s.color = std::abs(color);
    return s;
}

void DxfGeometryEmitter::AddPattern(IPatternPtr const& p, Style const& style)
{
    p->SetLayerName(style.layer);
    p->SetColorIndex(style.color);
    p->UpdateCache();
    if (m_out.HoldsEntities())
        m_out.GetEntities().AddPattern(p);
    else
        m_out.GetPatterns()->push_back(p);
}

void DxfGeometryEmitter::AddLine(Point2D const& start, Point2D const& end, Style const& style)
{
    if (m_out.HoldsEntities())
        m_out.GetEntities().AddLine(start, end, style.layer, style.color);
    else
        AddPattern(boost::make_shared<LinePattern>(start, end), style);
}

void DxfGeometryEmitter::AddArc(Point2D const& centre, double radius, double startAngle, double moveAngle,
                                Style const& style)
{
    if (m_out.HoldsEntities())
        m_out.GetEntities().AddArc(centre, radius, startAngle, moveAngle, style.layer, style.color);
    else
        AddPattern(boost::make_shared<ArcPattern>(centre, radius, startAngle, moveAngle), style);
}

void DxfGeometryEmitter::AddChords(std::vector<Point2D> const& pts, Style const& style, bool closedFlag)
{
    PolygonPatternPtr const poly = boost::make_shared<PolygonPattern>();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        if (pts[i].DistanceTo(pts[i + 1]) <= 0)
            continue;
        poly->AddLineArc2D_2_PolygonPattern(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    }
    if (poly->GetConnectedLineArc2Ds()->empty()) {
        ++m_skipped;
        return;
    }
    poly->SetIsOpenOdDb2dPolyline(!closedFlag);
    poly->SetLayerName(style.layer);
    poly->SetColorIndex(style.color);
    poly->UpdateCache();
    m_out.GetPolylines()->push_back(poly);
}

void DxfGeometryEmitter::EmitOne(DxfRecord const& r, Affine const& outer, Style const& style, int depth)
{
    Affine const t = r.mirrored && r.kind != DxfRecord::Ellipse ? outer.After(Affine::ScaleXY(-1, 1)) : outer;
    DxfNumbers const& v = r.v;
    switch (r.kind) {
    case DxfRecord::Line:
        AddLine(t.Apply(v[0], v[1]), t.Apply(v[2], v[3]), style);
        return;
    case DxfRecord::Arc: {
        double const start = v[3] * kDegToRad, end = v[4] * kDegToRad;
        double const sweep = SweepInto2Pi(start, end);
        if (IsIdentity(t)) {
            AddArc(Point2D(v[0], v[1]), v[2], start, sweep, style);
        } else if (t.IsSimilarity()) {
            Point2D const c = t.Apply(v[0], v[1]);
            Point2D const s = [&] {
                Point2D const p = OnCircle(v[0], v[1], v[2], start);
                return t.Apply(p.X(), p.Y());
            }();
            double const angle = std::atan2(s.Y() - c.Y(), s.X() - c.X());
            AddArc(c, v[2] * t.Scale(), angle, t.Det() < 0 ? -sweep : sweep, style);
        } else {
            auto f = [&](double a) {
                Point2D const p = OnCircle(v[0], v[1], v[2], a);
                return t.Apply(p.X(), p.Y());
            };
            AddChords(DxfCurveSampler::Chords(f, start, start + sweep, PiecesFor(sweep)), style, false);
        }
        return;
    }
    case DxfRecord::Circle:
        if (t.IsSimilarity()) {
            AddPattern(boost::make_shared<CirclePattern>(t.Apply(v[0], v[1]), v[2] * t.Scale()), style);
        } else {
            auto f = [&](double a) {
                Point2D const p = OnCircle(v[0], v[1], v[2], a);
                return t.Apply(p.X(), p.Y());
            };
            AddChords(DxfCurveSampler::Chords(f, 0, kTwoPi, PiecesFor(kTwoPi)), style, true);
        }
        return;
    case DxfRecord::Ellipse: {
        double const mx = v[2], my = v[3], ratio = v[4];
        if (!(ratio > 0) || !(mx * mx + my * my > 0)) {
            ++m_skipped;
            return;
        }
        double const px = r.mirrored ? my : -my, py = r.mirrored ? -mx : mx;
        double const span = SweepInto2Pi(v[5], v[6]);
        bool const full = span == kTwoPi;
        if (full && t.IsSimilarity()) {
            Point2D const c = t.Apply(v[0], v[1]);
            Point2D const tip = t.Apply(v[0] + mx, v[1] + my);
            double const length = 2 * c.DistanceTo(tip);
            double const angle = std::atan2(tip.Y() - c.Y(), tip.X() - c.X());
            AddPattern(boost::make_shared<EllipsePattern>(c, angle, length, length * ratio), style);
            return;
        }
        auto f = [&](double a) {
            double const co = std::cos(a), si = std::sin(a);
            return t.Apply(v[0] + mx * co + ratio * px * si, v[1] + my * co + ratio * py * si);
        };
        AddChords(DxfCurveSampler::Chords(f, v[5], v[5] + span, PiecesFor(span)), style, full);
        return;
    }
    case DxfRecord::Polyline:
        AddPolyline(r, t, style);
        return;
    case DxfRecord::Spline: {
        std::vector<Point2D> controls;
        std::vector<double> weights;
        for (DxfVertex const& p : r.vertices) {
            controls.emplace_back(p.x, p.y);
            weights.push_back(p.value > 0 ? p.value : 1.0);
        }
        std::vector<Point2D> pts = DxfCurveSampler::BSpline(r.degree, r.knots, controls, weights);
        if (pts.empty()) {
            ++m_skipped;
            return;
        }
        for (Point2D& p : pts)
            p = t.Apply(p.X(), p.Y());
        AddChords(pts, style, r.closed);
        return;
    }
    case DxfRecord::Insert: {
        auto const& blocks = m_drawing.Blocks();
        auto it = blocks.find(r.block);
        long long const cols = std::max(1, r.columns), rows = std::max(1, r.rows);
        if (it == blocks.end() || depth >= kMaxBlockDepth || cols * rows > kMaxRepeats) {
            ++m_skipped;
            return;
        }
        DxfBlock const& block = it->second;
        double const sx = v[2] != 0 ? v[2] : 1.0, sy = v[3] != 0 ? v[3] : 1.0;
        Affine const place = t.After(Affine::Translate(v[0], v[1])).After(Affine::Rotate(v[4] * kDegToRad));
        Affine const shape = Affine::ScaleXY(sx, sy).After(Affine::Translate(-block.baseX, -block.baseY));
        for (long long row = 0; row < rows; ++row) {
            for (long long col = 0; col < cols; ++col) {
                Affine const step = Affine::Translate(static_cast<double>(col) * v[5], static_cast<double>(row) * v[6]);
                Emit(block.records, place.After(step).After(shape), style, depth + 1);
            }
        }
        return;
    }
    }
}

void DxfGeometryEmitter::AddPolyline(DxfRecord const& r, Affine const& t, Style const& style)
{
    std::vector<DxfVertex> const& pts = r.vertices;
    if (pts.empty())
        return;
    PolygonPatternPtr const poly = boost::make_shared<PolygonPattern>();
    poly->SetIsFromOdDb2dPolyline(true);
    poly->SetIsOpenOdDb2dPolyline(!r.closed);
    poly->SetStartPt_of_OdDb2dPolyline(t.Apply(pts[0].x, pts[0].y));
    bool const similar = t.IsSimilarity();
    double const turn = t.Det() < 0 ? -1.0 : 1.0;

    size_t const segments = r.closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        DxfVertex const& a = pts[i];
        DxfVertex const& b = pts[(i + 1) % pts.size()];
        if (a.x == b.x && a.y == b.y)
            continue;
        Point2D const p = t.Apply(a.x, a.y), q = t.Apply(b.x, b.y);
        if (std::fabs(a.value) < 1e-12 || !std::isfinite(a.value)) {
            poly->AddLineArc2D_2_PolygonPattern(boost::make_shared<Line2D>(p, q));
            continue;
        }
        double const sweep = 4 * std::atan(a.value);
        // The arc in the polyline's own coordinates: centre left of the chord for a positive
        // bulge.
        double const cx0 = (a.x + b.x) / 2, cy0 = (a.y + b.y) / 2;
        double const dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double const off = (len / 2) / std::tan(sweep / 2);
        double const ccx = cx0 - dy / len * off, ccy = cy0 + dx / len * off;
        double const radius = std::hypot(a.x - ccx, a.y - ccy);
        double const startAngle = std::atan2(a.y - ccy, a.x - ccx);
        if (similar) {
            Point2D const c = t.Apply(ccx, ccy);
            double const angle = std::atan2(p.Y() - c.Y(), p.X() - c.X());
            poly->AddLineArc2D_2_PolygonPattern(
                boost::make_shared<Arc2D>(c, radius * t.Scale(), angle, turn * sweep));
        } else {
            auto f = [&](double s) {
                Point2D const o = OnCircle(ccx, ccy, radius, s);
                return t.Apply(o.X(), o.Y());
            };
            std::vector<Point2D> const chords =
                DxfCurveSampler::Chords(f, startAngle, startAngle + sweep, PiecesFor(sweep));
            for (size_t k = 0; k + 1 < chords.size(); ++k) {
                if (chords[k].DistanceTo(chords[k + 1]) > 0)
                    poly->AddLineArc2D_2_PolygonPattern(boost::make_shared<Line2D>(chords[k], chords[k + 1]));
            }
        }
    }
    if (poly->GetConnectedLineArc2Ds()->empty())
        return;
    poly->SetLayerName(style.layer);
    poly->SetColorIndex(style.color);
    poly->UpdateCache();
    m_out.GetPolylines()->push_back(poly);
}

} // namespace Quorvant
