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
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Quorvant::Testing {

enum class SheetPart { R, P, L, Ring, Open, A, S, Bar };

class SheetFixture {
public:
    static constexpr double SheetWidth = 1000.0;
    static constexpr double SheetHeight = 500.0;

    SheetFixture();
    SheetFixture(const SheetFixture&) = delete;
    SheetFixture& operator=(const SheetFixture&) = delete;
    ~SheetFixture();

    PartPtr GetPart(SheetPart kind) const;
    // The part's own CAM data set.
    PartCamDataPtr GetCamData(SheetPart kind) const;
    static Rect2D SheetRect() { return Rect2D(0, SheetWidth, 0, SheetHeight); }

    // The sheet's placements and the instances built from them (rebuilt on each call).
    PartPlacementListPtr Placements() const { return m_placements; }
    PartInstanceListPtr Instances() const;

    // A new placement of the part with its own CAM data set, turned by angle (radians)
    // about the part origin and then moved by at; not added to the sheet.
    PartPlacementPtr Make(SheetPart kind, const Point2D& at, double angle = 0.0) const;
    // The same, appended to the sheet's placements.
    PartPlacementPtr Place(SheetPart kind, const Point2D& at, double angle = 0.0);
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
};

} // namespace Quorvant::Testing
