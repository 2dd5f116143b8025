#pragma once
// Test support of the sheet layout: parts of known geometry, each with one CAM data set
// assigned from the test configuration of CutRules (tools "Auto" 0.2 and "On contour" 0.1),
// and helpers that place them on a 1000 x 500 sheet. Everything lives in memory.
//
// The parts, in part coordinates with the lower-left corner of the box at the origin:
//  - R    the 100 x 40 rectangle;
//  - P    the 200 x 100 plate with a 60 x 40 rectangular hole (70, 30) - (130, 70) around
//         the plate's centre and a hole of diameter 20 about (170, 50);
//  - L    the 100 x 100 square with the 60 x 60 notch of the upper right: (0, 0), (100, 0),
//         (100, 40), (40, 40), (40, 100), (0, 100);
//  - Ring the ring of diameters 80 and 40 about (40, 40);
//  - Open two lines (0, 0) - (30, 0) - (30, 20), no boundary loop;
//  - A    the 120 x 40 plate whose one inner loop is a line array of four holes of
//         diameter 8 about (15, 20), (45, 20), (75, 20), (105, 20);
//  - S    the 10 x 10 square, small enough to lie in the holes of P and of the ring;
//  - Bar  the long thin 100 x 10 rectangle.
// Loop order: the boundary first, then the holes as listed.
//
// Parts built by size (every one with its boundary counter-clockwise from the lower-left
// corner of its box at the origin, then its holes) are cut as a CutSetup says: a named tool
// and kerf, the start cut in the middle of the first pattern (geometry kind) or on the joint
// of the last and the first pattern (corner kind), lead-in and lead-out on or off, and
// micro-joints (with the corners of the rules) on demand.
//
// Placements made through Place, PlaceGrid, PlaceRow, PlaceBlock and PlaceNested get explicit
// ids (1, 2, ... in order unless one is given), and Instances(firstID) numbers the part
// instances, so that whatever is ordered by id is reproducible.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Quorvant::Testing {

enum class SheetPart { R, P, L, Ring, Open, A, S, Bar };

// How a part built by size is cut.
struct CutSetup {
    enum class StartCut { Geometry, Corner };
    std::string toolName = "Auto";
    double kerf = 0.2;
    StartCut startCut = StartCut::Geometry;
    bool leadIn = true;
    bool leadOut = true;
    bool microJoints = false;
};

// The holes of a plate: rows x columns round holes of diameter width (or width x height
// rectangles), centre to centre spacing apart, the block centred on the plate.
struct HoleGrid {
    bool round = true;
    double width = 10.0;
    double height = 10.0;
    int rows = 1;
    int columns = 1;
    double spacing = 20.0;
};
class SheetFixture {
public:
    static constexpr double SheetWidth = 1000.0;
    static constexpr double SheetHeight = 500.0;

    SheetFixture();
    SheetFixture(const SheetFixture&) = delete;
    SheetFixture& operator=(const SheetFixture&) = delete;
    ~SheetFixture();

    PartPtr GetPart(SheetPart kind) const;
    // A part of the loops (given in loop order; the patterns of their nodes are added to the
    // pattern list) with one CAM data set assigned from the test configuration.
    static PartPtr BuildPart(const std::string& name, std::vector<IPatternLoopPtr> const& loopsInOrder,
                             PatternListPtr patterns = PatternListPtr());
    // The same cut as the setup says.
    static PartPtr BuildPart(const std::string& name, std::vector<IPatternLoopPtr> const& loopsInOrder,
                             const CutSetup& setup, PatternListPtr patterns = PatternListPtr());

    // Loops for BuildPart: the axis-parallel rectangle (counter-clockwise from (x0, y0)) and
    // the circle.
    static IPatternLoopPtr RectangleLoop(double x0, double y0, double x1, double y1);
    static IPatternLoopPtr CircleLoop(const Point2D& centre, double radius);

    // --- parts by size
    static PartPtr RectanglePart(double width, double height, const CutSetup& setup = CutSetup());
    // The upper right corner rounded by the radius.
    static PartPtr RoundedRectanglePart(double width, double height, double radius, const CutSetup& setup = CutSetup());
    static PartPtr CirclePart(double diameter, const CutSetup& setup = CutSetup());
    // The width x height box less its upper right notch above leg and right of leg, the inner
    // corner of the notch rounded by the radius.
    static PartPtr LPart(double width, double height, double leg, double radius, const CutSetup& setup = CutSetup());
    static PartPtr HolePlatePart(double width, double height, const HoleGrid& holes, const CutSetup& setup = CutSetup());
    // The part's own CAM data set.
    PartCamDataPtr GetCamData(SheetPart kind) const;
    static Rect2D SheetRect() { return Rect2D(0, SheetWidth, 0, SheetHeight); }
    // The rectangular material of the sheet's size, in memory.
    static RectMaterialPtr SheetSize()
    {
        return boost::make_shared<RectMaterial>(1, 1, "sheet", 0, SheetWidth, SheetHeight, 1, 1, "");
    }

    // The sheet's placements and the instances built from them (rebuilt on each call).
    PartPlacementListPtr Placements() const { return m_placements; }
    PartInstanceListPtr Instances() const;

    // A new placement of the part with its own CAM data set, turned by angle (radians)
    // about the part origin and then moved by at; not added to the sheet.
    PartPlacementPtr Make(SheetPart kind, const Point2D& at, double angle = 0.0) const;
    // The same for any part, with the part's first CAM data set.
    static PartPlacementPtr Make(const PartPtr& part, const Point2D& at, double angle = 0.0);
    // The same, appended to the sheet's placements.
    PartPlacementPtr Place(SheetPart kind, const Point2D& at, double angle = 0.0);
    // Appended with an explicit id (the next of the fixture's when id is -1).
    PartPlacementPtr Place(const PartPtr& part, const Point2D& at, double angle = 0.0, int64_t id = -1);
    PartPlacementPtr PlaceGrid(const PartPtr& part, const Point2D& at, int rows, int columns, double spacingX,
                               double spacingY, double angle = 0.0, int64_t id = -1);
    // count single placements from first along +x, their boxes gap apart.
    std::vector<PartPlacementPtr> PlaceRow(const PartPtr& part, const Point2D& first, int count, double gap);
    // rows x columns single placements from first, their boxes gap apart, rows outer.
    std::vector<PartPlacementPtr> PlaceBlock(const PartPtr& part, const Point2D& first, int rows, int columns,
                                             double gap);
    // count single placements packed row by row at the gap from the origin, each turned by a
    // quarter turn drawn from the seed (the boxes are laid out as if square, so a turned part
    // never overlaps another); the sheet grows as far as they need.
    std::vector<PartPlacementPtr> PlaceNested(const PartPtr& part, int count, double gap, std::uint64_t seed);
    // The instances of the placements (rebuilt on each call), ids firstID, firstID + 1, ...
    PartInstanceListPtr Instances(int64_t firstID) const;
    PartPlacementPtr PlaceGrid(SheetPart kind, const Point2D& at, int rows, int columns, double spacingX,
                               double spacingY, double angle = 0.0);

    // Replaces the sheet's placements by a random layout of count placements over the sheet:
    // one 20 x 25 grid of S, plates with holes, every part kind, and S lying in the holes
    // of P and of the ring.
    void GenerateLayout(std::uint64_t seed, int count);
    // Points spread over the sheet and a margin of 50 around it.
    static std::vector<Point2D> RandomPoints(std::uint64_t seed, int count);

    static Matrix2D Placed(const Point2D& at, double angle);

private:
    struct Entry {
        SheetPart kind;
        PartPtr part;
    };
    std::vector<Entry> m_parts;
    PartPlacementListPtr m_placements;
    int64_t m_nextPlacementID = 1;
};

// Where a transform puts the origin, and so where a part placement puts its part's origin.
inline Point2D Origin(const Matrix2D& m)
{
    Point2D p(0, 0);
    p *= m;
    return p;
}

inline Point2D Origin(PartPlacementPtr const& partPmt)
{
    return Origin(partPmt->GetMatrix());
}

// The ids of the list's items, in the list's order.
template <typename List>
std::vector<int64_t> IdsInOrder(List const& list)
{
    std::vector<int64_t> ids;
    for (auto const& item : list)
        ids.push_back(item->GetID());
    return ids;
}

} // namespace Quorvant::Testing
