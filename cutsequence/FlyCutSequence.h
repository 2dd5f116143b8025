#pragma once
// A rectangular grid of equal holes of one part instance, cut in passes without stopping
// between the holes (fly cutting). The sequence keeps the holes and three settings; the grid
// (corner hole, two directions, counts) is worked out again from the holes' geometry on every
// call, every hole standing for the centre of its loop's box.
//
// Copies keep the id and share the hole list and the trace list; Clone clones every hole and
// starts with a new empty trace list and state 0.
//
// A degenerate set stays in range: a direction that cannot be found is the zero vector with
// count 0, and a set without two directions (one line of holes) starts and ends at the centre
// of its start hole; without holes both cut points are (0, 0).
#include "cutsequence/CutPartSequenceBase.h"
#include "cutsequence/FlyCutGrid.h"
#include "geometrybase/RectTypes.h"
#include "geometrybase/Vector2D.h"

#include <utility>
#include <vector>

namespace Quorvant {

class FlyCutSequence : public CutPartSequenceBase {
public:
    // How many holes lie along a direction, their size along it (a rectangular hole's side,
    // a round hole's radius, else 0) and the spacing of their centres.
    using HoleInfo = std::pair<int, std::pair<double, double>>;

    // No holes, left-bottom start, horizontal passes, turning radius 0.
    FlyCutSequence() = default;
    FlyCutSequence(LoopInstanceListPtr holes, tagRectCorner startCorner, bool verticalCut, double maxTurningRadius);
    FlyCutSequence(const FlyCutSequence& other) = default;
    FlyCutSequence& operator=(const FlyCutSequence& other) = default;
    ~FlyCutSequence() override = default;

    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_FLY_CUT_SEQUENCE; }
    // Rectangular holes: the start hole's corner that points away from the grid; round holes:
    // the point of the start circle against the direction in which the passes follow each
    // other; other holes: the start hole's centre.
    Point2D GetFirstCutPt() const override;
    // Rectangular holes: the diagonally opposite outer corner of the grid; round holes: on the
    // start side after an even number of passes, at the far end after an odd one; other holes:
    // the first cut point.
    Point2D GetLastCutPt() const override;

    int LoopHasBeenCut(const LoopInstance* l) const override;
    // The hole list itself.
    LoopInstanceListPtr GetLoopInstList() const override { return m_holes; }
    LoopInstancePtr GetLoopHasLead() const override { return LoopInstancePtr(); }
    // A new list of the first hole's part instance only.
    PartInstanceListPtr GetPartInsts() const override;

    void SetLoopInsts(LoopInstanceListPtr holes) { m_holes = std::move(holes); }
    void SetStartCorner(tagRectCorner corner) { m_startCorner = corner; }
    tagRectCorner GetStartCorner() const { return m_startCorner; }
    void IsVerticalCut(bool vertical) { m_verticalCut = vertical; }
    bool IsVerticalCut() const { return m_verticalCut; }
    void SetMax_turing_radius(double radius) { m_maxTurningRadius = radius; }
    double GetMax_turing_radius() const { return m_maxTurningRadius; }

    FlyCutGrid Build_FlyCutGrid() const;
    // The corner holes (hole index, centre): the corner hole, the ends of the two directions
    // and the opposite corner, at most four, a corner without a hole left out.
    std::vector<std::pair<int, Point2D>> GetFourHoles_on_corner(const FlyCutGrid& grid) const;
    // The corner hole nearest to the start corner of the corner holes' united boxes; -1 without.
    int GetStartCut_hole(const FlyCutGrid& grid) const;
    // For rectangular holes the corner hole farthest from the start hole; -1 otherwise.
    int GetEndCut_hole(const FlyCutGrid& grid) const;
    // Unit vectors from the hole towards the two neighbouring grid corners, the nearer first.
    std::pair<Vector2D, Vector2D> GetTwoDirection_from_cornerHole(const FlyCutGrid& grid, int hole) const;
    HoleInfo GetHoleInfo_byDir(const FlyCutGrid& grid, const Vector2D& dir) const;
    // The direction of the passes, then the one in which they follow each other.
    std::pair<Vector2D, Vector2D> GetDirection_U_and_Snake(const FlyCutGrid& grid) const;

private:
    LoopInstanceListPtr m_holes;
    tagRectCorner m_startCorner = RECT_LEFT_BOTTOM;
    bool m_verticalCut = false;
    double m_maxTurningRadius = 0.0;
};

using FlyCutSequencePtr = boost::shared_ptr<FlyCutSequence>;

} // namespace Quorvant
