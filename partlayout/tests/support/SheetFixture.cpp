#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/PartCamDataList.h"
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
    auto array = boost::make_shared<LineArrayPattern>(first, spacing, 0.0, count);
    IPatternPtr control = boost::make_shared<CirclePattern>(first, radius);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns.push_back(control);
    return boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
}

PartPtr Assemble(const char* name, std::vector<IPatternLoopPtr> const& loopsInOrder, PatternListPtr patterns,
                 const ParamConfig& config)
{
    auto loops = boost::make_shared<PatternLoopList>();
    for (const IPatternLoopPtr& loop : loopsInOrder) {
        PatternLoopProcessor::UpdateCacheEx(loop);
        loops->push_back(loop);
        for (const PatternLoopNodePtr& node : *loop->GetLoopNodes())
            patterns->push_back(node->GetPattern());
    }
    loops->UpdateBoundaryLoop();
    auto geometry = boost::make_shared<PartCadData>(patterns, loops);
    auto cam = boost::make_shared<PartCamData>();
    cam->SetParamConfigID(config.GetID());
    PatternLoopCutFeatureManager::AssignFeatures(loops.get(), cam->GetLoopFeatureList(), &config, 1, Matrix2D());
    auto sets = boost::make_shared<PartCamDataList>();
    sets->push_back(cam);
    return boost::make_shared<Part>(name, "sheet fixture", geometry, sets);
}

} // namespace

SheetFixture::SheetFixture() : m_placements(boost::make_shared<PartPlacementList>())
{
    ParamConfigPtr const config = CutRules::Config();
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
        IPatternLoopPtr const row = HoleRow(Point2D(15, 20), 4, 30, 4, *patterns);
        add(SheetPart::A, "A", {Rectangle(0, 0, 120, 40), row}, patterns);
    }
    add(SheetPart::S, "S", {Rectangle(0, 0, 10, 10)});
    add(SheetPart::Bar, "Bar", {Rectangle(0, 0, 100, 10)});
}

SheetFixture::~SheetFixture() = default;

PartPtr SheetFixture::GetPart(SheetPart kind) const
{
    for (const Entry& e : m_parts) {
        if (e.kind == kind)
            return e.part;
    }
    throw std::out_of_range("no such fixture part");
}

PartCamDataPtr SheetFixture::GetCamData(SheetPart kind) const
{
    return GetPart(kind)->GetCamDataList()->front();
}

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

PartPlacementPtr SheetFixture::Place(SheetPart kind, const Point2D& at, double angle)
{
    PartPlacementPtr const p = Make(kind, at, angle);
    m_placements->push_back(p);
    return p;
}

PartPlacementPtr SheetFixture::PlaceGrid(SheetPart kind, const Point2D& at, int rows, int columns, double spacingX,
                                         double spacingY, double angle)
{
    PartPlacementPtr const p = Place(kind, at, angle);
    p->IsGrid(1);
    p->SetRowCount(rows);
    p->SetColCount(columns);
    p->SetSpacingX(spacingX);
    p->SetSpacingY(spacingY);
    return p;
}

void SheetFixture::GenerateLayout(std::uint64_t seed, int count)
{
    m_placements->clear();
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> x(0, SheetWidth), y(0, SheetHeight), turn(0, MathEx::TWO_PI);
    std::uniform_int_distribution<int> kind(0, 5);
    std::bernoulli_distribution nest(0.5);
    if (count <= 0)
        return;
    PlaceGrid(SheetPart::S, Point2D(x(rng) * 0.6, y(rng) * 0.4), 20, 25, 12, 12);
    SheetPart const kinds[] = {SheetPart::R, SheetPart::P, SheetPart::L, SheetPart::Ring, SheetPart::Open, SheetPart::A};
    while (static_cast<int>(m_placements->size()) < count) {
        SheetPart const k = kinds[kind(rng)];
        double const angle = turn(rng);
        Point2D const at(x(rng), y(rng));
        Place(k, at, angle);
        if (static_cast<int>(m_placements->size()) >= count || !nest(rng))
            continue;
        // A small square in the middle of the rectangular hole of P or of the ring's hole.
        Point2D centre;
        if (k == SheetPart::P)
            centre = Point2D(100, 50);
        else if (k == SheetPart::Ring)
            centre = Point2D(40, 40);
        else
            continue;
        Matrix2D const m = Placed(at, angle);
        centre *= m;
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
        double const px = x(rng);
        points.emplace_back(px, y(rng));
    }
    return points;
}

} // namespace Quorvant::Testing
