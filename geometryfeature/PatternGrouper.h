#pragma once
// Standard-shape recognition: turns closed polygon loops whose lines and arcs form one of the
// standard hole shapes into that shape and its standard-pattern loop. Stateless; every
// tolerance is a fixed constant.
//
// Tolerance words used below: two values agree when |a - b| <= 2e-9 (MathEx::EqualA with
// 1e-9); two points coincide when |dx| + |dy| < 1e-4; vectors are parallel by
// Vector2D::ParallelTo (either sense) and perpendicular when |u . w| <= 1e-9 on the vectors
// as they are. Lines and arcs are read in their own direction (start, end, signed sweep,
// middle point), except that the lines of a loop are taken the way the loop runs through them.
//
// Every Group operation answers an empty pointer when its patterns are not the shape and never
// changes its inputs. The shapes made take the layer and colour of the patterns they replace
// (the first pattern of the loop), so tool assignment by layer or colour still sees the
// drawing's values.
#include "geometrybase/Line2DList.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"

#include <unordered_set>
#include <vector>

namespace Quorvant {

class PatternGrouper {
public:
    PatternGrouper() = delete;

    // Examines every closed polygon loop (type 0, not open at 1e-4) in list order and chooses
    // by its node count and the kinds of its patterns (L line, A arc, in node order):
    //   21..499 any      the chords go to GroupEllipse
    //   1  A             a circle from an arc of sweep +2pi (within 1e-9)
    //   2  AA            a circle from two half arcs (|sweep| within 1e-4 of pi, centres
    //                    coinciding); LA / AL: GroupSingleD
    //   3  LLL           GroupTriangle
    //   4  AAAA          GroupRadSlot, else a circle from four quarter arcs (|sweep| within
    //                    1e-4 of pi/2, consecutive centres coinciding, radii not compared)
    //   4  LLLL          a rectangle: a clockwise loop is reversed in place first (and stays
    //                    reversed when no rectangle comes out), then GroupRectHole on the
    //                    sides along the loop
    //   4  ALAL / LALA   GroupOBAndDoubleD
    //   8  LALALALA / ALALALAL  GroupRCHole
    // A four-pattern chain with arcs that gives no shape is decided again as the reversed
    // chain (every pattern reversed, in reversed order), so slots and obrounds are found
    // whichever way their loop runs.
    // The replaced patterns leave `patterns` and the replaced loops leave `loops` in one pass
    // each at the end, in the order RemovePatternsEx and DeleteLoopList leave; then the new
    // shapes are appended to `patterns` and their StdPatternLoops (one node of flag 1, caches
    // filled) to `loops`, in the order their loops were met. Loops that are not replaced keep
    // their objects. Where `patterns` holds every loop's patterns in node order, loop after
    // loop (empty places between aside), each replaced loop and its patterns are let go as
    // soon as its shape is made, their places emptied meanwhile.
    static void BuildStdPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops);
    // The same, where some shapes were decided before their polygon loops were made (a
    // drawing's polyline whose new lines and arcs make a shape): such a shape has no loop yet.
    // An empty loop pointer in `loops` stands where its polygon loop would stand, for the next
    // shape of `decided` (their caches filled, in list order), and `patterns` holds an empty
    // pointer in every place that one of that loop's patterns would hold. Such a shape is
    // taken as the replacement of the polygon loop it stands for: both lists come out as they
    // would from the polygon loops, except that each decided shape's loop is still an empty
    // pointer, in its place among the shapes' loops, for LoopsOfDecidedShapes (or array
    // recognition) to make.
    static void BuildStdPatterns(PatternListPtr const& patterns, PatternLoopListPtr const& loops,
                                 std::vector<IPatternPtr> const& decided);
    // Fills each empty place of `loops` with the loop of the next shape of `shapes` (in list
    // order), the shape's cache as it stands; a place whose shape is empty stays empty.
    static void LoopsOfDecidedShapes(PatternLoopList& loops, std::vector<IPatternPtr> const& shapes);
    // The shape of a closed chain of patterns in loop order, each run as drawn, as
    // BuildStdPatterns decides it for a loop that is not four lines (the rectangle row, which
    // turns its loop, answers empty here), or empty.
    static IPatternPtr ShapeOfChain(std::vector<IPatternPtr> const& chain);
    // A shape that replaces a loop whose first pattern is `first`: the shape takes its layer
    // and colour, and its cache is filled.
    static void ReadyShape(IPatternPtr const& shape, IPattern const& first);
    // The standard-pattern loop of a shape that replaces a loop whose first pattern is
    // `first`: the shape ready (ReadyShape), and the loop's cache filled.
    static IPatternLoopPtr LoopOfShape(IPatternPtr const& shape, IPattern const& first);
    // The loop of a shape whose cache is filled: one node of flag 1, the loop's cache taken
    // from the shape's.
    static IPatternLoopPtr LoopOfReadyShape(IPatternPtr const& shape);

    // The ellipse through the chord ends, or empty. With c the middle of the box of the 2n
    // chord ends, a (its first strict maximum the major vertex m) and b the largest and
    // smallest distance from c, the foci lie sqrt(a^2 - b^2) from c along the direction of m
    // (atan of the slope; a quarter turn for m straight above or below c). Every chord end must
    // have a focal sum within extent * 1e-9 of 2a (extent: the larger box side), every chord
    // middle one within 5a / n^2 + extent * 1e-9. The result: centre c, length 2a, ratio b / a,
    // the axis direction, and a segment count by n (up to 21: 18, to 26: 24, to 32: 30, to 47:
    // 36, to 66: 60, to 80: 72, to 104: 90, beyond: 120).
    static EllipsePatternPtr GroupEllipse(boost::shared_ptr<Line2DList> const& chords);
    // The single-D of a flat and its arc: t = |M - L| (M the arc's middle, L the flat's
    // middle), none when R > t; the angle a quarter turn counter-clockwise of L - M (so the
    // flat lies on the far side of the centre from M, whichever way it was drawn); ratio
    // (t - R) / R.
    static SingleDPatternPtr GroupSingleD(LinePatternPtr const& line, ArcPatternPtr const& arc);
    // The radius slot of four arcs in loop order: either a0 and a2 are the concentric edges
    // and a1, a3 the caps (case A), or a1 and a3 the edges and a0, a2 the caps (case B). The
    // caps' sweeps must agree with -pi. Centre and start angle and sweep from the first edge,
    // radius the mean of the two edges, width the diameter of the cap before the second edge.
    static RadSlotPatternPtr GroupRadSlot(ArcPatternPtr const& a0, ArcPatternPtr const& a1, ArcPatternPtr const& a2,
                                          ArcPatternPtr const& a3);
    // The rectangle of four directed sides of a counter-clockwise loop: s0 || s2, s1 || s3,
    // s0 perpendicular to s1; corner side 0's start, base vector s0, ratio |s1| / |s0|.
    static RectPatternPtr GroupRectHole(boost::shared_ptr<Line2DList> const& sides);
    // An obround or a double-D of arc A, line 1, arc B, line 2 in loop order. The lines must be
    // parallel with agreeing lengths. An obround when both sweeps agree with -pi, the radii
    // agree and the arcs' middle points lie farther apart than 1.5 RA + |line 1|: centred
    // between the arc centres, its length (the distance of the arc centres) |line 1|, its
    // width 2 RA, its angle along line 1. Otherwise a double-D when the centres and the radii
    // agree: A's centre, radius RA, to-chord half of A's chord, angle along line 1.
    static IPatternPtr GroupOBAndDoubleD(ArcPatternPtr const& arcA, LinePatternPtr const& line1,
                                         ArcPatternPtr const& arcB, LinePatternPtr const& line2);
    // The isosceles triangle of three sides: no side of zero length and two agreeing lengths;
    // the odd side is the base (l2 when d0 and d1 agree, l1 when d0 and d2, else l0). The apex
    // is the start of the examined side (l0 for base l2, else l2) unless that start coincides
    // with an end of the base, then its end. Base point the base's middle, length the base's,
    // ratio |apex - base point| / base length, turned so that the apex lies on the left.
    static boost::shared_ptr<TrianglePattern> GroupTriangle(LinePatternPtr const& l0, LinePatternPtr const& l1,
                                                            LinePatternPtr const& l2);
    // The rounded rectangle of four sides each followed by its corner arc: the sides pairwise
    // parallel and square, the corner centres a rectangle of the same sides' lengths, A0's end
    // of L0 at A0's radius R from A0's centre. Centre the middle of c0 and c2; the longer pair
    // of sides gives the length 2R + |side| and the angle (along the negated side vector).
    static RoundCornerPatternPtr GroupRCHole(LinePatternPtr const& l0, ArcPatternPtr const& a0,
                                             LinePatternPtr const& l1, ArcPatternPtr const& a1,
                                             LinePatternPtr const& l2, ArcPatternPtr const& a2,
                                             LinePatternPtr const& l3, ArcPatternPtr const& a3);
    // The rectangle row, as BuildStdPatterns decides a loop of four lines: reverses a
    // clockwise loop in place, then GroupRectHole.
    static IPatternPtr GroupRectLoop(IPatternLoopPtr const& loop);

private:
    // The shape of a chain of patterns in loop order by the table above (the rectangle row
    // aside), or empty.
    static IPatternPtr GroupChain(std::vector<IPatternPtr> const& chain);
};

} // namespace Quorvant
