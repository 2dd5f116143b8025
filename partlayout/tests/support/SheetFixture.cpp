/*
 * Builds parts of known geometry, with cut data assigned from the test rules, and puts them on a
 * sheet held in memory. Loops go through Assemble, which fills the pattern list, settles the
 * boundary loop, assigns the cut features and wraps it all in a Part; where a CutSetup is given,
 * ApplySetup then rewrites the features Assemble has just assigned. The Place methods turn parts
 * into placements and append them to m_placements, the one list the sheet consists of. Instances
 * are derived from that list on each call, so placements have to be complete, grid fields
 * included, before Instances is called.
 */
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/PartCamDataList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

namespace Quorvant::Testing {

namespace {

IPatternLoopPtr Rectangle(double x0, double y0, double x1, double y1)
{
    return PointLoop({Point2D(x0, y0), Point2D(x1, y0), Point2D(x1, y1), Point2D(x0, y1)});
}

IPatternLoopPtr Circle(const Point2D& centre, double radius)
{
    IPatternPtr circle = boost::make_shared<CirclePattern>(centre, radius);
    circle->UpdateCache();
    return boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1));
}

// The line array of count circles of the radius from the first centre along +x.
IPatternLoopPtr HoleRow(const Point2D& first, double radius, double spacing, int count, PatternList& patterns)
{
    // With first (15, 20), spacing 30 and count 4 the centres are (15, 20), (45, 20), (75, 20) and
    // (105, 20).
    auto array = boost::make_shared<LineArrayPattern>(first, spacing, 0.0, count);
    IPatternPtr control = boost::make_shared<CirclePattern>(first, radius);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    // Only the control circle is added here: it is not the pattern of a loop node, so Assemble
    // would not pick it up, while the array is the node's pattern and is added there.
    patterns.push_back(control);
    return boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
}

// Appends to the caller's pattern list, so each part needs a list of its own, and the pointer must
// not be null. Patterns already in the list, such as the control circle of HoleRow, stay ahead of
// those of the loops.
PartPtr Assemble(const std::string& name, std::vector<IPatternLoopPtr> const& loopsInOrder, PatternListPtr patterns,
                 const ParamConfig& config, int jointsAndCorners = 1)
{
    auto loops = boost::make_shared<PatternLoopList>();
    for (const IPatternLoopPtr& loop : loopsInOrder) {
        PatternLoopProcessor::UpdateCacheEx(loop);
        loops->push_back(loop);
        for (const PatternLoopNodePtr& node : *loop->GetLoopNodes())
            patterns->push_back(node->GetPattern());
    }
    // Runs once every loop is in the list and before the features are assigned from it.
    loops->UpdateBoundaryLoop();
    auto geometry = boost::make_shared<PartCadData>(patterns, loops);
    auto cam = boost::make_shared<PartCamData>();
    cam->SetParamConfigID(config.GetID());
    // Fills the feature list inside cam, which is why cam exists before the part does. The config
    // is only passed by address here; cam itself keeps the config's ID.
    PatternLoopCutFeatureManager::AssignFeatures(loops.get(), cam->GetLoopFeatureList(), &config, jointsAndCorners,
                                                 Matrix2D());
    auto sets = boost::make_shared<PartCamDataList>();
    sets->push_back(cam);
    return boost::make_shared<Part>(name, "sheet fixture", geometry, sets);
}

// The start-cut point of the setup on the loop's first pattern, or on the joint of its last and
// first pattern (a loop of one pattern keeps the geometry kind).
IPatternLoopStartCutPtPtr StartPointOf(const IPatternLoop& loop, CutSetup::StartCut kind)
{
    // The loop must have at least one node, since front() is taken without a check.
    PatternLoopNodeListPtr const nodes = loop.GetLoopNodes();
    const PatternLoopNodePtr& first = nodes->front();
    if (kind == CutSetup::StartCut::Corner && nodes->size() > 1) {
        const PatternLoopNodePtr& last = nodes->back();
        // Where the loop starts on the first pattern, and where it ends on the last one.
        PatternPosition const start(0, first->GetIsFollowPatternLoopDirection() ? 0.0 : 1.0);
        // A node that runs against the loop is entered at its parameter 1 and left at 0. If both
        // nodes follow the loop, the cut starts at 0 on the first pattern and ends at 1 on the
        // last, which are the same point on a closed loop.
        PatternPosition const end(0, last->GetIsFollowPatternLoopDirection() ? 1.0 : 0.0);
        return boost::make_shared<CornerStartCutPt>(first->GetPattern()->GetID(), start, last->GetPattern()->GetID(),
                                                    end, 0);
    }
    return boost::make_shared<GeometryStartCutPt>(first->GetPattern()->GetID(), PatternPosition(0, 0.5), 0);
}

// Works on the features of the part's first CAM data set only, and changes them in place. Features
// without a tool keep their other settings, and those without start-cut data get at most the tool
// name and kerf.
void ApplySetup(const Part& part, const CutSetup& setup)
{
    for (const PatternLoopCutFeaturePtr& feature : *part.GetCamDataList()->front()->GetLoopFeatureList()) {
        if (PatternLoopToolPtr const tool = feature->GetLoopTool()) {
            tool->SetToolName(setup.toolName);
            tool->SetToolWidth(setup.kerf);
        }
        PatternLoopStartCutPtr const startCut = feature->GetLoopStartCutData();
        if (!startCut)
            continue;
        startCut->SetLoopStartCutPt(StartPointOf(*feature->GetPatternLoop(), setup.startCut));
        // Only a lead that is switched off is replaced; one that is on stays as the rules assigned
        // it.
        if (!setup.leadIn)
            startCut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
        if (!setup.leadOut)
            startCut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        // Comes last because the start point and both leads have been exchanged by now, and a
        // cache built earlier would still describe the old ones.
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    }
}

// Changes the placement it is given and returns the same pointer, so a placement already in the
// sheet's list becomes a grid there too.
PartPlacementPtr AsGrid(const PartPlacementPtr& p, int rows, int columns, double spacingX, double spacingY)
{
    p->IsGrid(1);
    p->SetRowCount(rows);
    p->SetColCount(columns);
    p->SetSpacingX(spacingX);
    p->SetSpacingY(spacingY);
    return p;
}

IPatternLoopPtr Loop(PatternVector const& chain)
{
    return LoopOf(chain);
}

} // namespace

SheetFixture::SheetFixture() : m_placements(boost::make_shared<PartPlacementList>())
{
    ParamConfigPtr const config = CutRules::Config();
    // The default argument is evaluated on each call, so parts added without a list do not share
    // one.
    auto add = [&](SheetPart kind, const char* name, std::vector<IPatternLoopPtr> const& loops,
                   PatternListPtr patterns = boost::make_shared<PatternList>()) {
        m_parts.push_back({kind, Assemble(name, loops, patterns, *config)});
    };
    add(SheetPart::R, "R", {Rectangle(0, 0, 100, 40)});
    add(SheetPart::P, "P", {Rectangle(0, 0, 200, 100), Rectangle(70, 30, 130, 70), Circle(Point2D(170, 50), 10)});
    add(SheetPart::L, "L",
        {PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 40), Point2D(40, 40), Point2D(40, 100),
                    Point2D(0, 100)})});
    add(SheetPart::Ring, "Ring", {Circle(Point2D(40, 40), 40), Circle(Point2D(40, 40), 20)});
    add(SheetPart::Open, "Open", {PointLoop({Point2D(0, 0), Point2D(30, 0), Point2D(30, 20)}, false)});
    {
        auto patterns = boost::make_shared<PatternList>();
        // The row is built before add runs, so the list of part A holds the control circle first,
        // then the outline's patterns and last the array.
        IPatternLoopPtr const row = HoleRow(Point2D(15, 20), 4, 30, 4, *patterns);
        add(SheetPart::A, "A", {Rectangle(0, 0, 120, 40), row}, patterns);
    }
    add(SheetPart::S, "S", {Rectangle(0, 0, 10, 10)});
    add(SheetPart::Bar, "Bar", {Rectangle(0, 0, 100, 10)});
}

SheetFixture::~SheetFixture() = default;

// Leaves the features as the rules assign them, with jointsAndCorners at its default of 1. The
// overload with a CutSetup passes 0 unless microJoints is set, so the two differ even for a
// default setup.
PartPtr SheetFixture::BuildPart(const std::string& name, std::vector<IPatternLoopPtr> const& loopsInOrder,
                                PatternListPtr patterns)
{
    // Assemble dereferences the list, so a null pointer, the default argument, is replaced by a
    // new empty list.
    return Assemble(name, loopsInOrder, patterns ? patterns : boost::make_shared<PatternList>(), *CutRules::Config());
}

PartPtr SheetFixture::BuildPart(const std::string& name, std::vector<IPatternLoopPtr> const& loopsInOrder,
                                const CutSetup& setup, PatternListPtr patterns)
{
    PartPtr const part = Assemble(name, loopsInOrder, patterns ? patterns : boost::make_shared<PatternList>(),
                                  *CutRules::Config(), setup.microJoints ? 1 : 0);
    // Has to follow Assemble, which creates the features that are rewritten here.
    ApplySetup(*part, setup);
    return part;
}

IPatternLoopPtr SheetFixture::RectangleLoop(double x0, double y0, double x1, double y1)
{
    return Rectangle(x0, y0, x1, y1);
}

IPatternLoopPtr SheetFixture::CircleLoop(const Point2D& centre, double radius)
{
    return Circle(centre, radius);
}

PartPtr SheetFixture::RectanglePart(double width, double height, const CutSetup& setup)
{
    return BuildPart("rectangle", {Rectangle(0, 0, width, height)}, setup);
}

// The arc is always part of the chain, so the radius has to be positive and smaller than both
// sides. For 100 x 40 with radius 10 the right side ends at (100, 30), the arc about (90, 30)
// sweeps a quarter turn counter-clockwise to (90, 40), and the top line goes on from there.
PartPtr SheetFixture::RoundedRectanglePart(double width, double height, double radius, const CutSetup& setup)
{
    PatternVector const chain = {Line(Point2D(0, 0), Point2D(width, 0)),
                                 Line(Point2D(width, 0), Point2D(width, height - radius)),
                                 Arc(Point2D(width - radius, height - radius), radius, 0.0, MathEx::PI / 2),
                                 Line(Point2D(width - radius, height), Point2D(0, height)),
                                 Line(Point2D(0, height), Point2D(0, 0))};
    return BuildPart("rounded rectangle", {Loop(chain)}, setup);
}

PartPtr SheetFixture::CirclePart(double diameter, const CutSetup& setup)
{
    return BuildPart("circle", {Circle(Point2D(diameter / 2, diameter / 2), diameter / 2)}, setup);
}

// With radius 0 the arc is left out and the two lines of the notch meet at (leg, leg): 100, 100,
// 40, 0 gives the corners of the fixture's part L. With radius 10 the line ends at (50, 40) and
// the arc about (50, 50) leads to (40, 50). That arc starts at 270 degrees and sweeps by minus 90,
// clockwise, because the inner corner is concave while the outline runs counter-clockwise.
PartPtr SheetFixture::LPart(double width, double height, double leg, double radius, const CutSetup& setup)
{
    PatternVector chain = {Line(Point2D(0, 0), Point2D(width, 0)), Line(Point2D(width, 0), Point2D(width, leg)),
                           Line(Point2D(width, leg), Point2D(leg + radius, leg))};
    if (radius > 0)
        chain.push_back(Arc(Point2D(leg + radius, leg + radius), radius, 1.5 * MathEx::PI, -MathEx::PI / 2));
    chain.push_back(Line(Point2D(leg, leg + radius), Point2D(leg, height)));
    chain.push_back(Line(Point2D(leg, height), Point2D(0, height)));
    chain.push_back(Line(Point2D(0, height), Point2D(0, 0)));
    return BuildPart("L", {Loop(chain)}, setup);
}

PartPtr SheetFixture::HolePlatePart(double width, double height, const HoleGrid& holes, const CutSetup& setup)
{
    std::vector<IPatternLoopPtr> loops = {Rectangle(0, 0, width, height)};
    for (int r = 0; r < holes.rows; ++r)
        for (int c = 0; c < holes.columns; ++c) {
            // Dividing by 2.0 keeps the half step of an even count. On a plate 200 wide with
            // spacing 20, three columns lie at x = 80, 100, 120 and two at 90 and 110.
            double const x = width / 2 + (c - (holes.columns - 1) / 2.0) * holes.spacing;
            double const y = height / 2 + (r - (holes.rows - 1) / 2.0) * holes.spacing;
            // Round holes take their diameter from width and ignore height.
            loops.push_back(holes.round ? Circle(Point2D(x, y), holes.width / 2)
                                        : Rectangle(x - holes.width / 2, y - holes.height / 2, x + holes.width / 2,
                                                    y + holes.height / 2));
        }
    return BuildPart("hole plate", loops, setup);
}

PartPtr SheetFixture::GetPart(SheetPart kind) const
{
    for (const Entry& e : m_parts) {
        if (e.kind == kind)
            return e.part;
    }
    // Reached only for a value that the constructor added no part for.
    throw std::out_of_range("no such fixture part");
}

PartCamDataPtr SheetFixture::GetCamData(SheetPart kind) const
{
    return GetPart(kind)->GetCamDataList()->front();
}

// The rotation comes first, so it turns about the part origin and the origin ends up exactly at
// the given point. With the point (100, 50) and a quarter turn, the part point (10, 0) lands on
// (100, 60); moving first would swing the offset round as well.
Matrix2D SheetFixture::Placed(const Point2D& at, double angle)
{
    Matrix2D m;
    m.Rotate(angle);
    m.Transfer(Vector2D(at.X(), at.Y()));
    return m;
}

PartInstanceListPtr SheetFixture::Instances() const
{
    auto instances = boost::make_shared<PartInstanceList>();
    for (const PartPlacementPtr& p : *m_placements)
        instances->AddPartInstanceByPartPlacement(p);
    return instances;
}

PartPlacementPtr SheetFixture::Make(SheetPart kind, const Point2D& at, double angle) const
{
    return boost::make_shared<PartPlacement>(GetPart(kind), GetCamData(kind), Placed(at, angle));
}

PartPlacementPtr SheetFixture::Make(const PartPtr& part, const Point2D& at, double angle)
{
    return boost::make_shared<PartPlacement>(part, part->GetCamDataList()->front(), Placed(at, angle));
}

// Leaves the ID as the PartPlacement constructor set it; the counter m_nextPlacementID is used by
// the overload that takes a part.
PartPlacementPtr SheetFixture::Place(SheetPart kind, const Point2D& at, double angle)
{
    PartPlacementPtr const p = Make(kind, at, angle);
    m_placements->push_back(p);
    return p;
}

// An explicit ID does not move the counter on, so the caller has to keep explicit IDs apart from
// the counted ones: after an explicit 2, the second counted placement would get 2 as well. The
// value -1 is reserved for "take the next".
PartPlacementPtr SheetFixture::Place(const PartPtr& part, const Point2D& at, double angle, int64_t id)
{
    PartPlacementPtr const p = Make(part, at, angle);
    p->SetID(id == -1 ? m_nextPlacementID++ : id);
    m_placements->push_back(p);
    return p;
}

PartPlacementPtr SheetFixture::PlaceGrid(const PartPtr& part, const Point2D& at, int rows, int columns, double spacingX,
                                         double spacingY, double angle, int64_t id)
{
    return AsGrid(Place(part, at, angle, id), rows, columns, spacingX, spacingY);
}

std::vector<PartPlacementPtr> SheetFixture::PlaceRow(const PartPtr& part, const Point2D& first, int count, double gap)
{
    return PlaceBlock(part, first, 1, count, gap);
}

// The point first is where the lower-left corner of the first box goes, not the part origin, hence
// the subtraction of the box minimum. For a 100 x 40 box, first (10, 10) and gap 5, the second
// column starts at x = 115 and the second row at y = 55. Zero rows or columns place nothing.
std::vector<PartPlacementPtr> SheetFixture::PlaceBlock(const PartPtr& part, const Point2D& first, int rows, int columns,
                                                       double gap)
{
    Rect2D const box = part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
    std::vector<PartPlacementPtr> placed;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            placed.push_back(Place(part, Point2D(first.X() + c * (box.GetWidth() + gap) - box.GetXMin(),
                                                 first.Y() + r * (box.GetHeight() + gap) - box.GetYMin())));
    return placed;
}

std::vector<PartPlacementPtr> SheetFixture::PlaceNested(const PartPtr& part, int count, double gap, std::uint64_t seed)
{
    Rect2D const box = part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs()->GetRectBox();
    // A square cell of the longer side leaves room for the box in any of the four quarter turns. A
    // 100 x 40 box with gap 5 gives a cell of 105 and so 9 columns on the 1000 wide sheet.
    double const cell = std::max(box.GetWidth(), box.GetHeight()) + gap;
    // At least one column, because a part wider than the sheet would otherwise give 0 and a
    // division by zero below.
    int const columns = std::max(1, static_cast<int>(SheetWidth / cell));
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::vector<PartPlacementPtr> placed;
    for (int i = 0; i < count; ++i) {
        int const turn = quarter(rng);
        // Where the turned box's lower-left corner lies relative to the part origin.
        Point2D const shift[] = {Point2D(-box.GetXMin(), -box.GetYMin()), Point2D(box.GetYMax(), -box.GetXMin()),
                                 Point2D(box.GetXMax(), box.GetYMax()), Point2D(-box.GetYMin(), box.GetXMax())};
        // A 100 x 40 box at the origin covers x from -40 to 0 after one quarter turn, so its shift
        // is (40, 0). With 9 columns, index 9 wraps to column 0 of row 1 through the integer
        // division.
        Point2D const at((i % columns) * cell + shift[turn].X(), (i / columns) * cell + shift[turn].Y());
        placed.push_back(Place(part, at, turn * MathEx::PI / 2));
    }
    return placed;
}

// IDs follow the position in the freshly built list, so the same placements in the same order give
// the same IDs.
PartInstanceListPtr SheetFixture::Instances(int64_t firstID) const
{
    PartInstanceListPtr const instances = Instances();
    for (size_t i = 0; i < instances->size(); ++i)
        instances->at(i)->SetID(firstID + static_cast<int64_t>(i));
    return instances;
}

PartPlacementPtr SheetFixture::PlaceGrid(SheetPart kind, const Point2D& at, int rows, int columns, double spacingX,
                                         double spacingY, double angle)
{
    return AsGrid(Place(kind, at, angle), rows, columns, spacingX, spacingY);
}

// Clears the existing list instead of replacing it, so anyone holding the pointer from Placements
// sees the new layout. A count of 0 or less leaves the sheet empty. The ID counter is not reset.
void SheetFixture::GenerateLayout(std::uint64_t seed, int count)
{
    m_placements->clear();
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> x(0, SheetWidth), y(0, SheetHeight), turn(0, MathEx::TWO_PI);
    std::uniform_int_distribution<int> kind(0, 5);
    std::bernoulli_distribution nest(0.5);
    if (count <= 0)
        return;
    // The whole grid is a single placement and counts as one, so a count of 1 yields just the
    // grid.
    PlaceGrid(SheetPart::S, Point2D(x(rng) * 0.6, y(rng) * 0.4), 20, 25, 12, 12);
    SheetPart const kinds[] = {SheetPart::R, SheetPart::P, SheetPart::L, SheetPart::Ring, SheetPart::Open, SheetPart::A};
    while (static_cast<int>(m_placements->size()) < count) {
        SheetPart const k = kinds[kind(rng)];
        double const angle = turn(rng);
        Point2D const at(x(rng), y(rng));
        Place(k, at, angle);
        // Each pass may add two placements, so the count is checked again before the nested
        // square. The coin is tossed for kinds without a hole too, which then go on to the next
        // pass.
        if (static_cast<int>(m_placements->size()) >= count || !nest(rng))
            continue;
        // A small square in the middle of the rectangular hole of P or of the ring's hole.
        Point2D centre;
        // The rectangular hole of P spans (70, 30) to (130, 70), so its centre is (100, 50).
        if (k == SheetPart::P)
            centre = Point2D(100, 50);
        else if (k == SheetPart::Ring)
            centre = Point2D(40, 40);
        else
            continue;
        Matrix2D const m = Placed(at, angle);
        centre *= m;
        // The offset from the square's centre to its origin corner is turned but not moved, so the
        // turned 10 x 10 square stays centred in the hole. At a quarter turn the offset becomes
        // (5, -5) and the square again covers -5 to 5 both ways. Its half diagonal of about 7.1
        // fits within the ring's hole radius of 20.
        Point2D corner(-5, -5);
        Matrix2D turnOnly;
        turnOnly.Rotate(angle);
        corner *= turnOnly;
        Place(SheetPart::S, Point2D(centre.X() + corner.X(), centre.Y() + corner.Y()), angle);
    }
}

std::vector<Point2D> SheetFixture::RandomPoints(std::uint64_t seed, int count)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> x(-50, SheetWidth + 50), y(-50, SheetHeight + 50);
    std::vector<Point2D> points;
    for (int i = 0; i < count; ++i) {
        // Drawn in a statement of its own because the order in which function arguments are
        // evaluated is unspecified; two draws in one call could swap x and y.
        double const px = x(rng);
        points.emplace_back(px, y(rng));
    }
    return points;
}

} // namespace Quorvant::Testing
