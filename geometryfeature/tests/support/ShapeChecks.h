/*
 * Compares shapes and their expansions with expected values, and reads or changes a shape through
 * its property rows. The list checks compare sizes first and then go through ExpectPoint, with a
 * trace naming the index that failed. RecordingVisitor stands apart: it is handed to a pattern to
 * see which overload the pattern calls.
 */
#pragma once
// Test-only checks shared by the arc and standard-shape tests: points, snap-point lists,
// expansion elements, property rows, and a visitor that records which Visit was reached.
#include "basedata/DataProperty.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"
#include "geometryfeature/ShapeRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

inline void ExpectPoint(DoublePair const& p, DoublePair const& expected, double tol = 1e-4)
{
    EXPECT_NEAR(p.X(), expected.X(), tol) << "point (" << p.X() << ", " << p.Y() << ")";
    EXPECT_NEAR(p.Y(), expected.Y(), tol) << "point (" << p.X() << ", " << p.Y() << ")";
}

inline void ExpectSnaps(IPattern const& pattern, std::vector<Point2D> const& expected, double tol = 1e-4)
{
    Point2DList pts;
    pattern.GetSnapPoints(pts);
    // A fatal failure leaves only this helper, not the calling test; it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(pts.size(), expected.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        SCOPED_TRACE("snap point " + std::to_string(i));
        ExpectPoint(pts[i], expected[i], tol);
    }
}

// What one element of an expansion should be; the centre and sweep only for arcs.
struct Element {
    LineArc2DType kind;
    Point2D start;
    Point2D end;
    // Left empty, the centre or sweep is not compared.
    std::optional<Point2D> centre = std::nullopt;
    std::optional<double> sweep = std::nullopt;
};

inline Element LineOf(Point2D start, Point2D end)
{
    return Element{LINE_2D, start, end};
}

inline Element ArcOf(Point2D start, Point2D end, Point2D centre, double sweep)
{
    return Element{ARC_2D, start, end, centre, sweep};
}

inline void ExpectElements(LineArc2DList const& elems, std::vector<Element> const& expected, double tol = 1e-4)
{
    ASSERT_EQ(elems.size(), expected.size());
    for (size_t i = 0; i < elems.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        Element const& e = expected[i];
        // Must be fatal: the reference cast below throws std::bad_cast if an element expected to
        // be an arc is something else.
        ASSERT_EQ(elems[i]->GetType(), e.kind);
        ExpectPoint(elems[i]->GetStartPoint(), e.start, tol);
        ExpectPoint(elems[i]->GetEndPoint(), e.end, tol);
        if (e.kind == ARC_2D) {
            auto const& arc = dynamic_cast<Arc2D const&>(*elems[i]);
            if (e.centre) {
                ExpectPoint(arc.GetCenterPoint(), *e.centre, tol);
            }
            if (e.sweep) {
                // The sweep has its own tight tolerance; tol applies to points only.
                EXPECT_NEAR(arc.GetSweepAngle(), *e.sweep, 1e-9);
            }
        }
    }
}

// The fields of a shape (base point, base vector and the fields its class adds), as bytes.
inline std::vector<unsigned char> StoredFields(IPattern const& p)
{
    // The values are gathered as doubles in a fixed order, so two results can be compared byte for
    // byte. That is stricter than comparing numbers: 0.0 and -0.0 differ.
    std::vector<double> values{p.GetBasePoint().X(), p.GetBasePoint().Y(), p.GetBaseVector().X(),
                               p.GetBaseVector().Y()};
    // The tests are independent, not a chain, so a shape that matches several of these classes
    // adds the fields of each. One that matches only the slot gives 4 + 3 doubles, 56 bytes where
    // a double takes 8.
    if (auto s = dynamic_cast<OrthoRatioShape const*>(&p))
        values.push_back(s->GetOrthoRatio());
    if (auto e = dynamic_cast<EllipsePattern const*>(&p))
        values.push_back(e->GetSegCount());
    if (auto rc = dynamic_cast<RoundCornerPattern const*>(&p))
        values.push_back(rc->GetArcRatio());
    if (auto slot = dynamic_cast<RadSlotPattern const*>(&p)) {
        values.push_back(slot->GetMidVector().X());
        values.push_back(slot->GetMidVector().Y());
        values.push_back(slot->GetWidthRatio());
    }
    std::vector<unsigned char> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Changes one row the way an edit of the property list does, through UpdateProperty, so the
// shape's own handling of the value runs.
inline void SetRow(IPattern& pattern, int name, double value)
{
    DataPropItem item(GeometryText::Geometry, name, Variant(value), 4);
    pattern.UpdateProperty(item);
}

// Asks the pattern for its rows anew on each call, so a value read after SetRow reflects what the
// shape made of it.
inline double RowValue(IPattern const& pattern, int name)
{
    return pattern.GetProperty().GetItemByName(name).GetValue().ToDouble();
}

// The item names of the rows after Type, in order.
inline std::vector<int> RowNames(IPattern const& pattern)
{
    DataProperty const rows = pattern.GetProperty();
    std::vector<int> names;
    // Row 0 is Type and is skipped; a list with no further rows gives an empty result.
    for (int i = 1; i < rows.Count(); ++i)
        names.push_back(rows.GetItem(i).GetItemName());
    return names;
}

// Records each call in two parallel lists: visits[i] names the overload reached and patterns[i]
// holds the object passed to it.
class RecordingVisitor : public IPatternVisitor {
public:
    std::vector<std::string> visits;
    // Plain pointers that keep nothing alive: compare them only while the test still holds the
    // shapes.
    std::vector<IPattern const*> patterns;

    int Visit(boost::shared_ptr<RadSlotPattern> p) override { return Record("RadSlot", p.get()); }
    int Visit(boost::shared_ptr<OBroundPattern> p) override { return Record("OBround", p.get()); }
    int Visit(boost::shared_ptr<TrianglePattern> p) override { return Record("Triangle", p.get()); }
    // Kinds recorded with nullptr still add an entry, so the two lists stay the same length; for
    // them only the name can be checked.
    int Visit(boost::shared_ptr<GridArrayPattern>) override { return Record("GridArray", nullptr); }
    int Visit(boost::shared_ptr<CircleArrayPattern>) override { return Record("CircleArray", nullptr); }
    int Visit(boost::shared_ptr<ArcArrayPattern>) override { return Record("ArcArray", nullptr); }
    int Visit(boost::shared_ptr<LineArrayPattern>) override { return Record("LineArray", nullptr); }
    int Visit(boost::shared_ptr<DoubleDPattern> p) override { return Record("DoubleD", p.get()); }
    int Visit(boost::shared_ptr<SingleDPattern> p) override { return Record("SingleD", p.get()); }
    int Visit(boost::shared_ptr<RoundCornerPattern> p) override { return Record("RoundCorner", p.get()); }
    int Visit(boost::shared_ptr<RectPattern> p) override { return Record("Rect", p.get()); }
    int Visit(boost::shared_ptr<CirclePattern> p) override { return Record("Circle", p.get()); }
    int Visit(boost::shared_ptr<EllipsePattern> p) override { return Record("Ellipse", p.get()); }
    int Visit(boost::shared_ptr<PolygonPattern>) override { return Record("Polygon", nullptr); }
    int Visit(boost::shared_ptr<ArcPattern> p) override { return Record("Arc", p.get()); }
    int Visit(boost::shared_ptr<LinePattern>) override { return Record("Line", nullptr); }

private:
    int Record(std::string const& name, IPattern const* pattern)
    {
        visits.push_back(name);
        patterns.push_back(pattern);
        // The result changes with each visit, 41 for the first and 42 for the second, so a test
        // can tell whether the value of a particular Visit was passed back.
        return static_cast<int>(visits.size()) + 40;
    }
};

} // namespace Quorvant::Testing
