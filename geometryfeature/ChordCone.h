#pragma once
// A certificate for line fitting: the vertices a chord from a fixed start must pass within
// offset, gathered one by one, and a test that answers in constant time whether a chord to
// a given end passes them all for certain. A vertex nearer the start than offset passes any
// chord; a farther one confines the chord's direction to a cone about it and its length to
// at least the vertex's distance. Holds answers true only with a margin (1e-7 of offset)
// above rounding, so a caller that tests the vertices one by one when it answers false
// decides exactly as that test alone would.
#include "geometrybase/Point2D.h"
#include "geometrybase/Vector2D.h"

namespace Quorvant {

class ChordCone {
public:
    // Starts over for chords from `from`; an offset that is no positive number certifies
    // nothing.
    void Reset(Point2D const& from, double offset);
    void Add(Point2D const& vertex);
    // True only when every vertex added lies within offset of the segment from-to.
    bool Holds(Point2D const& to) const;

private:
    double Margin(double distance) const;
    // The angle of w from the cone's reference direction, in (-pi, pi].
    double AngleOf(Vector2D const& w) const;

    Point2D m_from;
    double m_offset = 0;
    bool m_broken = true;
    bool m_confined = false;
    Vector2D m_reference;
    double m_low = 0, m_high = 0, m_farthest = 0;
};

} // namespace Quorvant
