/*
 * Builds one part of every kind in the constructor and keeps them in a map, from which the placing
 * methods take them; placements of one kind are thus made from the same part object. Each placing
 * method changes the layout and then rebuilds the sheet's instances, so that the new placement can
 * be looked up at once. A placement made directly on the layout needs that rebuild from its
 * caller.
 */
#include "cutsequence/tests/support/SeqSheetFixture.h"

#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

namespace {

IPatternLoopPtr Rectangle(double x0, double y0, double x1, double y1)
{
    return SheetFixture::RectangleLoop(x0, y0, x1, y1);
}

IPatternLoopPtr Circle(const Point2D& centre, double radius)
{
    return SheetFixture::CircleLoop(centre, radius);
}

// Keeps the first count micro-joints of the part's boundary.
void KeepJoints(const PartPtr& part, size_t count)
{
    // Relies on the boundary being the first loop feature of the part.
    PatternLoopCutFeaturePtr const boundary = part->GetCamDataList()->front()->GetLoopFeatureList()->front();
    MicroJointListPtr const joints = boundary->GetLoopMicroJoint()->GetMicroJointList();
    // With a count of 2 the third joint and those after it go; a shorter list is left alone.
    if (joints->size() > count)
        joints->erase(joints->begin() + static_cast<std::ptrdiff_t>(count), joints->end());
}

} // namespace

// The array and its control circle are linked to each other before the caches are updated, the
// circle's first because the array refers to it. Only the circle is added to patterns; the array
// itself is reached through the loop's node.
IPatternLoopPtr CircleGrid(const Point2D& first, double radius, double spacing, int rows, int columns,
                           PatternList& patterns)
{
    // One spacing serves both directions: 3 rows 20 apart from y = 20 have their centres at 20, 40
    // and 60.
    auto array = boost::make_shared<GridArrayPattern>(first, spacing, rows, spacing, columns);
    IPatternPtr control = boost::make_shared<CirclePattern>(first, radius);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns.push_back(control);
    return boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
}

SeqSheetFixture::SeqSheetFixture(Leads leads, std::uint64_t seed) : m_sheet(seed)
{
    CutSetup setup;
    // The comparison is made first, so both flags are true for Line and false for None.
    setup.leadIn = setup.leadOut = leads == Leads::Line;
    m_parts[SeqPart::Plate] = SheetFixture::BuildPart(
        "plate", {Rectangle(0, 0, 100, 50), Circle(Point2D(20, 25), 5), Circle(Point2D(80, 25), 5), Rectangle(40, 15, 60, 35)},
        setup);
    m_parts[SeqPart::Ring] = SheetFixture::BuildPart("ring", {Circle(Point2D(20, 20), 20), Circle(Point2D(20, 20), 8)}, setup);
    m_parts[SeqPart::L] = SheetFixture::LPart(100, 100, 40, 5, setup);
    auto patterns = boost::make_shared<PatternList>();
    // Has to run before BuildPart is called, since it fills the pattern list handed over there.
    IPatternLoopPtr const grid = CircleGrid(Point2D(20, 20), 5, 20, 3, 3, *patterns);
    m_parts[SeqPart::Array] = SheetFixture::BuildPart("array", {Rectangle(0, 0, 80, 80), grid}, setup, patterns);
    // A copy, so that the micro-joints stay out of the parts built from setup below.
    CutSetup joined = setup;
    joined.microJoints = true;
    m_parts[SeqPart::Joined] = SheetFixture::RoundedRectanglePart(120, 60, 10, joined);
    KeepJoints(m_parts[SeqPart::Joined], 2);
    m_parts[SeqPart::Frame] = SheetFixture::BuildPart("frame", {Rectangle(0, 0, 200, 200), Rectangle(25, 25, 175, 175)}, setup);
    m_parts[SeqPart::Open] =
        SheetFixture::BuildPart("open", {PointLoop({Point2D(0, 0), Point2D(40, 0), Point2D(40, 30), Point2D(70, 30)}, false)},
                                setup);
}

SeqSheetFixture::~SeqSheetFixture() = default;

PartPlacementPtr SeqSheetFixture::Place(SeqPart kind, const Point2D& at, double angle)
{
    PartPlacementPtr const p = m_sheet.Layout().Place(GetPart(kind), at, angle);
    m_sheet.RebuildInstances();
    return p;
}

PartPlacementPtr SeqSheetFixture::PlaceGrid(SeqPart kind, const Point2D& at, int rows, int columns, double spacingX,
                                            double spacingY)
{
    PartPlacementPtr const p = m_sheet.Layout().PlaceGrid(GetPart(kind), at, rows, columns, spacingX, spacingY);
    m_sheet.RebuildInstances();
    return p;
}

// The instances are rebuilt once, after the whole block is placed.
std::vector<PartPlacementPtr> SeqSheetFixture::PlaceBlock(SeqPart kind, const Point2D& first, int rows, int columns,
                                                          double gap)
{
    std::vector<PartPlacementPtr> const placed = m_sheet.Layout().PlaceBlock(GetPart(kind), first, rows, columns, gap);
    m_sheet.RebuildInstances();
    return placed;
}

// The point (100, 100) is the middle of the frame's hole in part coordinates, and the matrix
// carries it to the sheet. Place moves the part's origin, not its middle, so the box centre is
// taken off: for a frame at (500, 300) the middle is (600, 400), and a Plate with box centre (50,
// 25) goes to (550, 375).
PartPlacementPtr SeqSheetFixture::PlaceInFrame(const PartPlacementPtr& frame, SeqPart kind)
{
    Rect2D const box = GetPart(kind)->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
    Point2D centre(100, 100);
    centre *= frame->GetMatrix();
    return Place(kind, Point2D(centre.X() - box.GetCenterPt().X(), centre.Y() - box.GetCenterPt().Y()));
}

// The copy counts from 0 within the placement; a single placement has only copy 0, a 2 x 3 grid
// has 0 to 5.
PartInstancePtr SeqSheetFixture::InstanceOf(const PartPlacementPtr& placement, size_t copy)
{
    return m_sheet.Instances()->GetPartInstanceByPartPlacement(placement)->at(copy);
}

LoopInstancePtr SeqSheetFixture::LoopOf(const PartPlacementPtr& placement, size_t loopIndex, size_t copy)
{
    return SequenceSheet::LoopOf(InstanceOf(placement, copy), loopIndex);
}

} // namespace Quorvant::Testing
