#pragma once
// The sequencing sheet: a 3000 x 1500 rectangular sheet of parts built like the layout's
// SheetFixture parts (features assigned from its test configuration), every id drawn from
// the seeded RandomGen of a SequenceSheet or set explicitly (placements 1, 2, ... in order,
// part instances 1, 2, ...).
//
// The parts, in part coordinates with the lower-left corner of the box at the origin, loops
// in order (the boundary first):
//  - Plate    100 x 50 with round holes of diameter 10 about (20, 25) and (80, 25) and the
//             rectangular hole (40, 15) - (60, 35);
//  - Ring     the circle of radius 20 about (20, 20) with the hole of radius 8;
//  - L        100 x 100 less the 60 x 60 notch of the upper right, its inner corner rounded by 5;
//  - Array    the 80 x 80 square holding a 3 x 3 grid array loop of circles of diameter 10
//             about (20, 20) ... (60, 60), 20 apart;
//  - Joined   120 x 60, its upper right corner rounded by 10, with two micro-joints;
//  - Frame    200 x 200 around the 150 x 150 hole (25, 25) - (175, 175), for nested parts;
//  - Open     the open polyline (0, 0) - (40, 0) - (40, 30) - (70, 30).
// Leads: the test configuration's line leads, or none at all for exact geometry (the start
// and end of every cut on its contour).
#include "cutsequence/ConfigData.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometrybase/Point2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Quorvant::Testing {

// The grid array of rows x columns circles of the radius from the first centre, spacing apart
// both ways, made one array loop as the part editor makes it; its control circle joins the
// part's patterns.
IPatternLoopPtr CircleGrid(const Point2D& first, double radius, double spacing, int rows, int columns,
                           PatternList& patterns);

enum class SeqPart { Plate, Ring, L, Array, Joined, Frame, Open };

class SeqSheetFixture {
public:
    static constexpr double Width = 3000.0;
    static constexpr double Height = 1500.0;
    enum class Leads { Line, None };

    explicit SeqSheetFixture(Leads leads = Leads::Line, std::uint64_t seed = SequenceSheet::DefaultSeed);
    SeqSheetFixture(const SeqSheetFixture&) = delete;
    SeqSheetFixture& operator=(const SeqSheetFixture&) = delete;
    ~SeqSheetFixture();

    static RectMaterialPtr SheetSize()
    {
        return boost::make_shared<RectMaterial>(1, 1, "sequencing sheet", 0, Width, Height, 1, 1, "");
    }
    static Rect2D SheetRect() { return Rect2D(0, Width, 0, Height); }
    // The configuration of a sequencing rule with the start corner on this sheet (no leads).
    static ConfigData StartCorner(tagRectCorner corner)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetStartCorner(corner);
        return ConfigData(LeadAssignmentRulePtr(), rule, SheetSize());
    }

    PartPtr GetPart(SeqPart kind) const { return m_parts.at(kind); }
    SequenceSheet& Sheet() { return m_sheet; }
    PartInstanceListPtr Instances() { return m_sheet.Instances(); }

    // A single placement turned by angle (radians) about the part origin, then moved by at.
    PartPlacementPtr Place(SeqPart kind, const Point2D& at, double angle = 0.0);
    // A grid placement: rows x columns copies, spacing apart (origin to origin).
    PartPlacementPtr PlaceGrid(SeqPart kind, const Point2D& at, int rows, int columns, double spacingX,
                               double spacingY);
    // rows x columns single placements from first, their boxes gap apart, rows outer.
    std::vector<PartPlacementPtr> PlaceBlock(SeqPart kind, const Point2D& first, int rows, int columns, double gap);
    // A single placement of the part centred in the hole of the (unturned) frame placement.
    PartPlacementPtr PlaceInFrame(const PartPlacementPtr& frame, SeqPart kind);

    // The instance of the placement (its first copy) and one of its loop instances (0 the
    // boundary, then the holes in order).
    PartInstancePtr InstanceOf(const PartPlacementPtr& placement, size_t copy = 0);
    LoopInstancePtr LoopOf(const PartPlacementPtr& placement, size_t loopIndex, size_t copy = 0);

private:
    SequenceSheet m_sheet;
    std::map<SeqPart, PartPtr> m_parts;
};

} // namespace Quorvant::Testing
