// The nesting of part instances in holes by boxes: a table of layouts against the expected
// tree (with the holes' loop ids), the layer lookup, and generated proper nestings against the
// innermost holder found by comparing every pair.
#include "partlayout/calc/PartPmtManager.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

// A part on the sheet as the topology sees it: a name, a box and boxes of holes by loop id.
struct Shape {
    std::string name;
    Rect2D box;
    std::map<int64_t, Rect2D> holes;
};

Rect2D Box(double x0, double y0, double x1, double y1) { return Rect2D(x0, x1, y0, y1); }

struct Layout {
    PartInstanceListPtr instances = boost::make_shared<PartInstanceList>();
    PartInstanceRectMap cache;
    std::map<int64_t, std::string> names;
};

// The instances in the listing order given (indices into shapes).
Layout Build(const std::vector<Shape>& shapes, const std::vector<int>& order)
{
    Layout layout;
    for (int index : order) {
        auto instance = boost::make_shared<PartInstance>(PartPlacementPtr());
        layout.instances->push_back(instance);
        layout.cache[instance->GetID()] = {shapes[index].box, shapes[index].holes};
        layout.names[instance->GetID()] = shapes[index].name;
    }
    return layout;
}

// "P{1:S,1:T} Q": each item by name, its sub-items in braces with their parent loop ids. Also
// checks the links of every item against its place in the tree.
std::string Render(const PartInstTopItemListPtr& layer, const Layout& layout, const PartInstTopItemPtr& parent = {})
{
    std::string out;
    for (const PartInstTopItemPtr& item : *layer) {
        if (!out.empty())
            out += parent ? "," : " ";
        if (parent)
            out += std::to_string(item->GetParentLoopID()) + ":";
        else
            EXPECT_EQ(item->GetParentLoopID(), -1);
        EXPECT_EQ(item->GetParentItem(), parent);
        out += layout.names.at(item->GetPartInstance()->GetID());
        if (!item->GetSubItemList()->empty())
            out += "{" + Render(item->GetSubItemList(), layout, item) + "}";
    }
    return out;
}

std::string Tree(const std::vector<Shape>& shapes, const std::vector<int>& order)
{
    Layout const layout = Build(shapes, order);
    PartTopItemMap idMap;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(layout.instances, layout.cache, idMap);
    EXPECT_EQ(idMap.size(), layout.instances->size());
    for (auto const& [id, item] : idMap)
        EXPECT_EQ(item->GetPartInstance()->GetID(), id);
    return Render(top, layout);
}

// A plate of 200 x 100 with the 60 x 40 hole 1 about its centre, at (x, y).
Shape Plate(const std::string& name, double x, double y, int64_t loopID = 1)
{
    return {name, Box(x, y, x + 200, y + 100), {{loopID, Box(x + 70, y + 30, x + 130, y + 70)}}};
}

Shape Small(const std::string& name, double x, double y, double size = 10)
{
    return {name, Box(x, y, x + size, y + size), {}};
}

struct TreeCase {
    const char* what;
    std::vector<Shape> shapes;
    std::vector<std::vector<int>> orders;
    std::string expected;
};

} // namespace

TEST(PartTopology, LayoutsGiveTheExpectedTree)
{
    // Three levels: A's hole 1 holds B, B's hole 2 holds C.
    std::vector<Shape> const chain = {
        {"A", Box(0, 0, 300, 300), {{1, Box(50, 50, 250, 250)}}},
        {"B", Box(60, 60, 240, 240), {{2, Box(100, 100, 200, 200)}}},
        {"C", Box(120, 120, 180, 180), {}},
    };
    std::vector<std::vector<int>> allOrders;
    std::vector<int> order = {0, 1, 2};
    do
        allOrders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));

    // A holder whose hole already holds S1 and S2; B (with hole 2) lies in the hole and
    // encloses S1.
    std::vector<Shape> const takeover = {
        {"A", Box(0, 0, 300, 300), {{1, Box(50, 50, 250, 250)}}},
        Small("S1", 100, 100),
        Small("S2", 200, 200),
        {"B", Box(80, 80, 150, 150), {{2, Box(90, 90, 140, 140)}}},
    };
    // Two holders whose hole boxes both include X.
    std::vector<Shape> const twoHolders = {Plate("H1", 0, 0), Plate("H2", 10, 0), Small("X", 90, 40, 20)};

    std::vector<TreeCase> const cases = {
        {"a part in a hole, either listing order", {Plate("P", 0, 0), Small("S", 95, 45)}, {{0, 1}, {1, 0}}, "P{1:S}"},
        {"three levels in all six orders", chain, allOrders, "A{1:B{2:C}}"},
        {"two parts in one hole, insertion order",
         {Plate("P", 0, 0), Small("S1", 80, 45), Small("S2", 110, 45)},
         {{0, 1, 2}},
         "P{1:S1,1:S2}"},
        {"two parts in one hole, the other insertion order",
         {Plate("P", 0, 0), Small("S1", 80, 45), Small("S2", 110, 45)},
         {{0, 2, 1}},
         "P{1:S2,1:S1}"},
        {"a new item goes one level deeper", chain, {{0, 1, 2}, {1, 0, 2}}, "A{1:B{2:C}}"},
        {"a new item takes a sub-item's place, appended at the end", takeover, {{0, 1, 2, 3}}, "A{1:S2,1:B{2:S1}}"},
        {"the first holder in list order wins", twoHolders, {{0, 1, 2}, {2, 0, 1}}, "H1{1:X} H2"},
        {"the first holder in list order wins, other order", twoHolders, {{1, 2, 0}}, "H2{1:X} H1"},
        {"a, b, c before their holder",
         {Small("a", 75, 35), Small("b", 95, 35), Small("c", 115, 35), Plate("P", 0, 0)},
         {{0, 1, 2, 3}},
         "P{1:a,1:c,1:b}"},
        {"0.00009 beyond the hole's box still lies in it",
         {Plate("P", 0, 0), {"S", Box(120, 45, 130.00009, 55), {}}},
         {{0, 1}, {1, 0}},
         "P{1:S}"},
        {"0.00011 beyond the hole's box lies outside",
         {Plate("P", 0, 0), {"S", Box(120, 45, 130.00011, 55), {}}},
         {{0, 1}},
         "P S"},
        {"0.00011 beyond the hole's box lies outside, listed first",
         {Plate("P", 0, 0), {"S", Box(120, 45, 130.00011, 55), {}}},
         {{1, 0}},
         "S P"},
        {"holes visited by ascending signed loop id",
         {{"P", Box(0, 0, 200, 100), {{5, Box(10, 10, 190, 90)}, {-3, Box(20, 20, 180, 80)}}}, Small("S", 95, 45)},
         {{0, 1}, {1, 0}},
         "P{-3:S}"},
        // A C-shaped hole: its box includes S although S lies in the solid bay of the C.
        // Boxes alone decide, so S is still attached (kept as it is).
        {"nesting by boxes only (a C-shaped hole's box)",
         {{"C", Box(0, 0, 200, 100), {{4, Box(20, 20, 180, 80)}}}, Small("S", 90, 40, 20)},
         {{0, 1}},
         "C{4:S}"},
    };
    for (TreeCase const& c : cases)
        for (std::vector<int> const& listing : c.orders) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Tree(c.shapes, listing), c.expected);
        }
}

TEST(PartTopology, LayerLookupAndEmptyList)
{
    std::vector<Shape> const shapes = {Plate("P", 0, 0), Small("S", 95, 45), Small("Q", 300, 0)};
    Layout const layout = Build(shapes, {0, 1, 2});
    PartTopItemMap idMap;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(layout.instances, layout.cache, idMap);
    int64_t const p = (*layout.instances)[0]->GetID();
    int64_t const s = (*layout.instances)[1]->GetID();
    int64_t const q = (*layout.instances)[2]->GetID();
    EXPECT_EQ(PartPmtManager::GetPartTopLayer(top, p), top);
    EXPECT_EQ(PartPmtManager::GetPartTopLayer(top, q), top);
    EXPECT_EQ(PartPmtManager::GetPartTopLayer(top, s), idMap.at(p)->GetSubItemList());
    EXPECT_FALSE(PartPmtManager::GetPartTopLayer(top, boost::make_shared<PartInstance>(PartPlacementPtr())->GetID()));

    PartTopItemMap emptyMap;
    PartInstTopItemListPtr const empty =
        PartPmtManager::CalcPartTopStruct(boost::make_shared<PartInstanceList>(), PartInstanceRectMap(), emptyMap);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(emptyMap.empty());
    EXPECT_TRUE(PartPmtManager::CalcPartTopStruct(layout.instances, layout.cache)->size() == 2);
}

namespace {

// A proper nesting: boxes that never overlap but where one lies inside a hole of another,
// built level by level; each plate has one to three holes side by side, each hole empty, or
// holding a few small parts or one plate of the next level.
class NestingGenerator {
public:
    explicit NestingGenerator(std::uint64_t seed) : m_rng(seed) {}

    std::vector<Shape> Generate()
    {
        std::vector<Shape> shapes;
        int const cells = Pick(2, 6);
        for (int i = 0; i < cells; ++i)
            Fill(Box(i * 1000.0, 0, i * 1000.0 + 900, 900), 0, shapes);
        return shapes;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    // Something in the free area: a plate with holes, or a small part.
    void Fill(const Rect2D& area, int depth, std::vector<Shape>& shapes)
    {
        double const w = area.GetWidth(), h = area.GetHeight();
        if (depth > 2 || w < 60 || h < 60 || Pick(0, 4) == 0) {
            double const size = std::min(w, h) * Real(0.2, 0.8);
            double const x = area.GetXMin() + Real(0, w - size), y = area.GetYMin() + Real(0, h - size);
            shapes.push_back({"s" + std::to_string(shapes.size()), Box(x, y, x + size, y + size), {}});
            return;
        }
        // The plate fills most of the area; its holes share its inner width.
        Rect2D const plate = Box(area.GetXMin() + 0.05 * w, area.GetYMin() + 0.05 * h, area.GetXMax() - 0.05 * w, area.GetYMax() - 0.05 * h);
        Shape shape{"p" + std::to_string(shapes.size()), plate, {}};
        int const holes = Pick(1, 3);
        double const slot = plate.GetWidth() / holes;
        std::vector<Rect2D> holeBoxes;
        for (int k = 0; k < holes; ++k) {
            Rect2D const hole = Box(plate.GetXMin() + k * slot + 0.1 * slot, plate.GetYMin() + 0.1 * plate.GetHeight(),
                                    plate.GetXMin() + (k + 1) * slot - 0.1 * slot, plate.GetYMax() - 0.1 * plate.GetHeight());
            shape.holes[Pick(-5, 5) * 10 + k] = hole;
            holeBoxes.push_back(hole);
        }
        shapes.push_back(shape);
        for (Rect2D const& hole : holeBoxes) {
            int const content = Pick(0, 2);
            if (content == 1) {
                // A few small parts side by side.
                int const count = Pick(1, 3);
                double const part = hole.GetWidth() / count;
                for (int k = 0; k < count; ++k)
                    Fill(Box(hole.GetXMin() + k * part + 0.1 * part, hole.GetYMin() + 0.1 * hole.GetHeight(),
                             hole.GetXMin() + (k + 1) * part - 0.1 * part, hole.GetYMax() - 0.1 * hole.GetHeight()),
                         3, shapes);
            } else if (content == 2) {
                Fill(Box(hole.GetXMin() + 0.02 * hole.GetWidth(), hole.GetYMin() + 0.02 * hole.GetHeight(),
                         hole.GetXMax() - 0.02 * hole.GetWidth(), hole.GetYMax() - 0.02 * hole.GetHeight()),
                     depth + 1, shapes);
            }
        }
    }

    std::mt19937_64 m_rng;
};

} // namespace

TEST(PartTopology, GeneratedNestingsMatchTheInnermostHolder)
{
    int nested = 0, twoLevels = 0; // items in a hole, and in a hole of a part in a hole
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NestingGenerator generator(seed);
        std::vector<Shape> const shapes = generator.Generate();
        std::vector<int> order(shapes.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937_64(seed * 7919));
        Layout const layout = Build(shapes, order);
        PartTopItemMap idMap;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(layout.instances, layout.cache, idMap);

        // Every instance once, and the links consistent.
        PartInstanceListPtr const all = boost::make_shared<PartInstanceList>();
        top->GetAllPartInstList(all);
        ASSERT_EQ(all->size(), layout.instances->size());
        std::set<int64_t> seen;
        for (const PartInstancePtr& instance : *all)
            EXPECT_TRUE(seen.insert(instance->GetID()).second);
        std::function<void(const PartInstTopItemPtr&)> check = [&](const PartInstTopItemPtr& item) {
            for (const PartInstTopItemPtr& sub : *item->GetSubItemList()) {
                EXPECT_EQ(sub->GetParentItem(), item);
                EXPECT_EQ(item->GetInnerRect().count(sub->GetParentLoopID()), 1u);
                check(sub);
            }
        };
        for (const PartInstTopItemPtr& item : *top)
            check(item);

        // The innermost holder of each instance, comparing every pair.
        for (const PartInstancePtr& instance : *layout.instances) {
            Rect2D const& box = layout.cache.at(instance->GetID()).first;
            int64_t holder = -1, hole = -1;
            double holeArea = 0;
            for (auto const& [otherID, rects] : layout.cache) {
                if (otherID == instance->GetID())
                    continue;
                for (auto const& [loopID, holeRect] : rects.second)
                    if (holeRect.IncludeRect(box) && (holder == -1 || holeRect.GetWidth() * holeRect.GetHeight() < holeArea)) {
                        holder = otherID;
                        hole = loopID;
                        holeArea = holeRect.GetWidth() * holeRect.GetHeight();
                    }
            }
            PartInstTopItemPtr const item = idMap.at(instance->GetID());
            PartInstTopItemPtr const parent = item->GetParentItem();
            EXPECT_EQ(parent ? parent->GetPartInstance()->GetID() : -1, holder);
            EXPECT_EQ(item->GetParentLoopID(), holder == -1 ? -1 : hole);
            nested += parent ? 1 : 0;
            twoLevels += parent && parent->GetParentItem() ? 1 : 0;
        }
    }
    // The generator makes real nestings.
    EXPECT_GT(nested, 500);
    EXPECT_GT(twoLevels, 100);
}
