#pragma once

#include "geometrybase/Point2D.h"
#include "geometrybase/Vector2D.h"

#include <cmath>
#include <span>
#include <vector>

namespace Quorvant {

// The crossing of the infinite lines s + t v and s2 + u q as percents on each; false with both
// -1 when they are parallel (the cross of the vectors within 1e-9).
inline bool CrossPercents(Point2D const& s, Vector2D const& v, Point2D const& s2, Vector2D const& q, double& t1,
                          double& t2)
{
    double const den = v.X() * q.Y() - v.Y() * q.X();
    if (std::fabs(den) > 1e-9) {
        t1 = ((s.Y() - s2.Y()) * q.X() + (s2.X() - s.X()) * q.Y()) / den;
        t2 = ((s2.X() - s.X()) * v.Y() + (s.Y() - s2.Y()) * v.X()) / den;
        return true;
    }
    t1 = t2 = -1;
    return false;
}

// A straight segment held by value, for the offset, the cut and the trace, which make and drop
// one for every edge: start S, vector v and end E kept as Line2D keeps them (E is not always
// bit for bit S + v), so that every sum over them is Line2D's and gives its bits.
struct Segment2D {
    Point2D s;
    Vector2D v;
    Point2D e;

    Segment2D() = default;
    // As Line2D(start, end): the end as given.
    Segment2D(Point2D const& start, Point2D const& end) : s(start), v(start, end), e(end) {}
    // As Line2D(start, v): the end is start + v.
    static Segment2D Along(Point2D const& start, Vector2D const& v)
    {
        Segment2D l;
        l.s = start;
        l.v = v;
        l.e = start + v;
        return l;
    }

    Point2D const& GetStartPoint() const { return s; }
    Point2D const& GetEndPoint() const { return e; }
    double GetDX() const { return e.X() - s.X(); }
    double GetDY() const { return e.Y() - s.Y(); }
    double GetLength() const { return v.Length(); }
    double SqrLength() const { return v.SqrLength(); }
    // As Line2D::SetStartPoint: translates, the end following the vector.
    void SetStartPoint(Point2D const& p)
    {
        s = p;
        e = s + v;
    }
    bool LineCrossPercent(Segment2D const& other, double& t1, double& t2) const
    {
        return CrossPercents(s, v, other.s, other.v, t1, t2);
    }
    // Trims or extends both to the crossing of their lines, as Line2D::ConnectWith does.
    void ConnectWith(Segment2D& other)
    {
        double t1 = 0, t2 = 0;
        LineCrossPercent(other, t1, t2);
        Segment2D const a = Along(s, v * t1);
        Segment2D const b = Along(other.s + other.v * t2, other.v * (1 - t2));
        Connect(*this, a);
        Connect(other, b);
    }
    // The pieces between consecutive percents (rising, without repeats) appended to out, as
    // Line2D::CutLineWithPercent makes them.
    void CutWithPercent(std::span<double const> ts, std::vector<Segment2D>& out) const
    {
        if (ts.empty()) {
            if (SqrLength() > 1e-8)
                out.emplace_back(s, e);
            return;
        }
        double a = 0;
        for (double t : ts) {
            if (t >= a + 1e-9) {
                out.push_back(Along(s + v * a, v * (t - a)));
                a = t;
            }
        }
        double const last = ts.back();
        if (last < 0.999999999)
            out.push_back(Along(s + v * last, v * (1 - last)));
    }

private:
    // The steps of Line2D's SetStartPoint, SetEndPoint and UpdateCache with the ends of l.
    static void Connect(Segment2D& to, Segment2D const& l)
    {
        to.s = l.s;
        to.v = Vector2D(to.s, l.e);
        to.e = to.s + to.v;
    }
};

// The edges of a closed ring of points, each from the point before (the last for the first).
template <class Ring>
std::vector<Segment2D> RingEdges(Ring const& ring)
{
    std::vector<Segment2D> edges;
    size_t const n = ring.size();
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i)
        edges.emplace_back(ring[i == 0 ? n - 1 : i - 1], ring[i]);
    return edges;
}

} // namespace Quorvant
