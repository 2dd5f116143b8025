#include "geometryfeature/ChordCone.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

constexpr double kConeAngleMargin = 1e-9;

} // namespace

void ChordCone::Reset(Point2D const& from, double offset)
{
    m_from = from;
    m_offset = offset;
    m_broken = !(offset > 0) || !std::isfinite(offset) || !std::isfinite(from.X()) || !std::isfinite(from.Y());
    m_confined = false;
    m_low = m_high = m_farthest = 0;
}

double ChordCone::Margin(double distance) const
{
    return 1e-7 * m_offset + 1e-12 * (distance + std::fabs(m_from.X()) + std::fabs(m_from.Y()));
}

double ChordCone::AngleOf(Vector2D const& w) const
{
    return std::atan2(m_reference.X() * w.Y() - m_reference.Y() * w.X(),
                      m_reference.X() * w.X() + m_reference.Y() * w.Y());
}

void ChordCone::Add(Point2D const& vertex)
{
    if (m_broken)
        return;
    Vector2D const w(m_from, vertex);
    double const r = w.Length();
    if (!std::isfinite(r)) {
        m_broken = true;
        return;
    }
    double const allowed = m_offset - Margin(r);
    // Within offset of the start, and so of every chord from it.
    if (r <= allowed)
        return;
    // Any chord within asin(allowed / r) of the vertex's direction, and at least as long as
    // the vertex is far, passes it within allowed: its foot lies on the chord.
    double const half = std::asin(std::clamp(allowed / r, 0.0, 1.0));
    if (!m_confined) {
        m_reference = Vector2D(w.X() / r, w.Y() / r);
        m_low = -half;
        m_high = half;
        m_confined = true;
    } else {
        double const a = AngleOf(w);
        m_low = std::max(m_low, a - half);
        m_high = std::min(m_high, a + half);
    }
    m_farthest = std::max(m_farthest, r);
}

bool ChordCone::Holds(Point2D const& to) const
{
    if (m_broken)
        return false;
    if (!m_confined)
        return true;
    Vector2D const w(m_from, to);
    double const length = w.Length();
    if (!(length >= m_farthest + Margin(m_farthest)))
        return false;
    double const a = AngleOf(w);
    return a >= m_low + kConeAngleMargin && a <= m_high - kConeAngleMargin;
}

} // namespace Quorvant
