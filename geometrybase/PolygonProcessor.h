#pragma once

#include "geometrybase/Poly2DList.h"
#include "geometrybase/Polygon2D.h"

#include <boost/shared_ptr.hpp>

#include "geometrybase/RectTypes.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <vector>

namespace Quorvant {

class Line2DList;
class Point2DList;

// A stretch of a ray inside a polygon: the ray parameters where it begins and ends (distances
// for a unit direction).
struct Dist {
    double start = 0;
    double end = 0;
};

// The result of subtracting a polygon from one member of a set.
enum tagPolySubType {
    POLY_SUB_REPLACED = 0,  // the member holding B was replaced by its pieces
    POLY_SUB_INSIDE = 1,    // B lies inside that member without cutting it; the set is unchanged
    POLY_SUB_NOTHING = 2    // B is not within exactly one member, or nothing came out
};

// Static operations on polygons: offsets and outline simplification, union, subtraction and
// cut-off, no-fit polygons and placement queries. Offsets assume a
// counter-clockwise polygon; a clockwise one is turned counter-clockwise first (in place
// where the operation changes its polygon anyway, on a copy where the input stays).
//
// The two sleek settings are process-wide and set once at start-up (InitPolygonProcessor);
// every other function keeps no state, so calls on different polygons may run on different
// threads.
class PolygonProcessor {
public:
    PolygonProcessor() = delete;

    // Sets the sleek control (0: every vertex may be removed; otherwise only vertices whose
    // two edges are both shorter than rate x the larger side of the polygon's box).
    static void InitPolygonProcessor(int sleekCtrl, double sleekRate);
    static int SleekCtrl() { return m_bSleekCtrl.load(std::memory_order_relaxed); }
    static double SleekRate() { return m_dSleekRate.load(std::memory_order_relaxed); }

    // Replaces the polygon by its outward offset at distance d: convex corners whose gap is
    // below g are mitred, larger ones rounded with arc tolerance g; the crossings of the
    // offset edges are cut away, and the outline is then optimised with rate r. d < 1e-9
    // changes nothing.
    static void EnlargePolygon(boost::shared_ptr<Polygon2D> const& poly, double d, double g, double r);
    // The inward offset at distance d as a new list, which may hold several pieces; the input
    // is unchanged. Fewer than 3 vertices give an empty list; d < 1e-4 gives a list holding
    // the input object itself. A traced piece larger than the input stays as an empty
    // polygon.
    static boost::shared_ptr<Poly2DList> CompressPolygon(boost::shared_ptr<Polygon2D> const& poly, double d);
    // Each polygon is first sleeked in place (rate s, shrinking), then compressed; the pieces
    // of more than two vertices form the new list.
    static boost::shared_ptr<Poly2DList> CompressPolygon(boost::shared_ptr<Poly2DList> const& polys, double d, double s);
    // Removes vertices in place. s < 1e-9: collinear vertices only (area below 1e-9). Else
    // vertices whose triangle is at most s x the hull area, shrinking (the result lies inside)
    // or, with grow set, growing (the result contains the input); then the outline is
    // rebuilt without self-crossings.
    static void SleekPolygon(boost::shared_ptr<Polygon2D> const& poly, double s, int grow);
    // Growing sleeks at rates s, 2s, ... 64s until at most 180 vertices remain; s = 0 makes
    // one collinear pass.
    static void OptimizePolygon(boost::shared_ptr<Polygon2D> const& poly, double s);
    // Removes vertices where the outline turns back (below 1 degree) or runs straight on
    // (above 179 degrees) within 1e-4 of the neighbouring edge's line.
    static void RemoveSpike_of_polygon(Polygon2D& poly);
    // Moves the first vertex that the outline touches again (equal within 1e-9, not the next
    // vertex) right by d, or left by d when its edges would then cross the other copy's.
    static void SeperateStickPt(Polygon2D& poly, double d);

    // ---- union, subtraction and cut-off

    // The union outline of the polygons (a new polygon with a new id), sleeked growing with
    // rate s when sleek is set. Polygons that do not all hang together (by crossing or
    // touching edges, or one inside another) have no single outline: the result is then the
    // convex hull of all vertices, a conservative envelope; MergePolygonParts gives the
    // outline of each part.
    static boost::shared_ptr<Polygon2D> MergePolygon(boost::shared_ptr<Poly2DList> const& polys, double s, int sleek);
    static boost::shared_ptr<Polygon2D> MergePolygon(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b);
    // The union outline of every connected part, in the order the parts were found. A large
    // part has all its edges cut at their crossings at once and its outer boundary walked
    // once, the walk's vertices found through a grid of the pieces' ends.
    static boost::shared_ptr<Poly2DList> MergePolygonParts(boost::shared_ptr<Poly2DList> const& polys, double s, int sleek);
    // The same with every part traced as one set through the ordered vertices of the tracers'
    // graph: the plain form, slow on large overlapping parts where the banded order of the
    // pieces' ends is not strict, that the others are checked against.
    static boost::shared_ptr<Poly2DList> MergePolygonPartsInOneTrace(boost::shared_ptr<Poly2DList> const& polys, double s,
                                                                     int sleek);
    // The same with a large part united pairwise in a balanced tree, neighbours first, each
    // step tracing two sets of outlines whose inner edges are gone: the form MergePolygonParts
    // took before, kept to check it against.
    static boost::shared_ptr<Poly2DList> MergePolygonPartsPairwise(boost::shared_ptr<Poly2DList> const& polys, double s,
                                                                   int sleek);
    // Clusters of transitively intersecting polygons (Poly2DList::IntersectWith with the
    // rectangle cache); the input list is emptied.
    static std::vector<boost::shared_ptr<Poly2DList>> MergePolyEx(boost::shared_ptr<Poly2DList> const& polys,
                                                                  std::map<std::int64_t, Rect2D> const& rects);
    // A minus B as outer outlines: the positive ones are the pieces of A; when B cuts A the
    // list also holds the parts of B outside A, reversed (negative area); with B inside A it
    // is A and B reversed, with B around A only B reversed. Holes are not represented. Edges that cross are first cut at their
    // crossing, and edges at the vertices of the other polygon lying on them, in both polygons
    // alike; a stretch that both share is kept once where B lies beyond it and dropped where B
    // covers A's side of it.
    static std::vector<Polygon2D> SubtractPolygon(Polygon2D const& a, Polygon2D const& b);
    // Subtracts B from the one member that holds all of B's vertices.
    static tagPolySubType SubtractPolygon(std::vector<Polygon2D>& polys, Polygon2D const& b);
    // The pieces of A outside B and of B inside A that trace from the split edges of both;
    // linesB comes back reversed.
    static boost::shared_ptr<Poly2DList> CutOffPolygon(Polygon2D const* a, Polygon2D const* b, Line2DList const* linesA,
                                                       Line2DList* linesB);
    // The indices of P's edge lines that lie on an edge line of Q, once per coinciding pair.
    static std::vector<int> GetCommonEdges(boost::shared_ptr<Polygon2D> const& p, boost::shared_ptr<Polygon2D> const& q);

    // ---- no-fit polygons and queries; a polygon's coordinates are relative to its
    // reference point, so placing it at t adds t to every vertex.

    // The positions of B's reference point at which B touches A from outside. With retry
    // set, a trace that fails or comes out smaller than sqrt(area) = sqrt(A) + sqrt(B) is
    // redone on the convex hulls.
    static void BuildNFP(Polygon2D const* a, Polygon2D const* b, boost::shared_ptr<Polygon2D> const& out, int retry);
    // The regions where the part's point ref may go so that the part stays inside the
    // boundary; the line lists are the polygons' GetLineList().
    static boost::shared_ptr<Poly2DList> BuildInnerNFP(Polygon2D const* boundary, Line2DList const* boundaryLines,
                                                       Polygon2D const* part, Line2DList const* partLines,
                                                       Point2D const& ref);
    // Of C's vertices and edge midpoints, the position of B whose hull with A is smallest:
    // among vertices within 1 % of the hull area the denser bounding box wins (unless
    // denserBox is false), among midpoints within tol^2 the longer edge.
    static Point2D GetMinPairAreaPos(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b,
                                     boost::shared_ptr<Polygon2D> const& c, double tol, bool denserBox = true);
    // Appends the stretches of the ray origin + t (dx, dy), t > 1e-9, inside the polygon; an
    // origin inside starts a stretch at 0, and a ray grazing a vertex adds nothing.
    static void ThroughPolygon(boost::shared_ptr<Polygon2D> const& poly, Point2D origin, double dx, double dy,
                               std::list<Dist>& out);
    // The crossings of the 100000-long axis ray from p in direction dir (0 -x, 1 +x, 2 +y,
    // 3 -y; any other value gives none), with sort set ordered along the ray.
    static boost::shared_ptr<Point2DList> GetCrossPt(boost::shared_ptr<Polygon2D> const& poly, Point2D const& p,
                                                     tagPosition dir, int sort);
    // A point strictly inside: the first corner-cut midpoint that is inside; false (pt
    // unchanged) when there is none.
    static bool GetPointInsidePoly(Polygon2D const* poly, Point2D& pt);
    // One "x,y" line per vertex with 16 decimals in the C locale, written all or nothing;
    // false when the file cannot be written.
    static bool SavePolygon(boost::shared_ptr<Polygon2D> const& poly, std::filesystem::path const& path);
    // A new polygon from such a file (LF or CR LF line ends); a line of two characters or
    // fewer ends it. An empty pointer when the file cannot be read or a line is not two
    // numbers.
    static boost::shared_ptr<Polygon2D> LoadPolygon(std::filesystem::path const& path);

private:
    static int CanSleek(Point2D const& a, Point2D const& b, Point2D const& c, double size);

    static std::atomic<int> m_bSleekCtrl;
    static std::atomic<double> m_dSleekRate;
};

} // namespace Quorvant
