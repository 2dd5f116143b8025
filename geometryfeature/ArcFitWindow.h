#pragma once
// The growing window of arc fitting: points added at the end, the least-squares arc over them
// from running sums, and whether every inner point and every midpoint of two consecutive
// points lies within offset of that arc. The answer is that of
// LineArcProcessor::BuildPts2Arc(points, dev, 1) with offset >= dev, for the same arc; what
// changes is the cost. The points tested at an earlier fit keep a certificate: how far they
// lay from that arc's circle and how far inside its angle range, so that a later arc that
// moved little passes them without testing each one again. Only the points new since the
// last fit, and those the certificate does not hold (outside an arc's range, or farther than
// half of offset from its circle), are tested one by one; when the arc has moved too far for
// the certificate, every point is tested again and the certificate starts over from the
// current arc.
#include "geometrybase/Arc2D.h"
#include "geometrybase/CircleFitSums.h"
#include "geometrybase/Point2D.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

namespace Quorvant {

class ArcFitWindow {
public:
    void Clear();
    void Append(Point2D const& p);
    std::size_t Size() const { return m_points.size(); }
    // The fitted arc when it holds every tested point within offset, or null.
    boost::shared_ptr<Arc2D> Fit(double offset);

private:
    struct Frame {
        Point2D centre;
        double radius = 0, start = 0, sweep = 0;
    };
    // The tested points of a window of `count` points: inner points, then midpoints, in the
    // order they appear as the window grows.
    template <class Visit>
    void ForTested(std::size_t from, std::size_t to, Visit const& visit) const;
    static Frame FrameOf(Arc2D const& arc);
    // How far the certificate's points can have moved in angle against frame f; negative
    // when the certificate cannot follow f.
    double Shift(Frame const& f, double distance) const;
    // The place of q along f's range from its start, in [0, 2pi).
    static double Along(Point2D const& q, Frame const& f);
    // How much nearer to or farther from f's circle than from the certificate's a point it
    // holds can be.
    double CircleMove(Frame const& f) const;
    bool Certified(Frame const& f, double offset) const;
    void Fold(Point2D const& q, Frame const& f, double offset);
    // Starts the certificate over from f with every tested point.
    void Restart(Frame const& f, double offset);

    std::vector<Point2D> m_points;
    CircleFitSums m_sums;
    // The points of the first m_covered points' tested set are held by the certificate or in
    // m_exact.
    std::size_t m_covered = 0;
    bool m_hasFrame = false;
    Frame m_frame;
    double m_deviation = 0, m_minAlong = 0, m_maxAlong = 0, m_minDistance = 0;
    std::vector<Point2D> m_exact;
};

} // namespace Quorvant
