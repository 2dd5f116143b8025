// The containment tree of a part's loops and the test whether it holds more than one part.
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/LoopTopItem.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include "support/LoopBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace Quorvant {
struct PatternLoopTopologyProbe {
    static void Add(LoopTopItemListPtr const& level, LoopTopItemPtr const& node)
    {
        PatternLoopProcessor::AddLoopToTop(level, node);
    }
};
} // namespace Quorvant

namespace {

IPatternLoopPtr Rect(double x0, double y0, double x1, double y1)
{
    return PointLoop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

IPatternLoopPtr Open(std::vector<Point2D> const& pts)
{
    return PointLoop(pts, false);
}

// The tree as text: names by loop, children in brackets, "a[b c[d]] e".
std::string DescribeLevel(LoopTopItemList const& level, std::map<IPatternLoop const*, std::string> const& names)
{
    std::string out;
    for (LoopTopItemPtr const& item : level) {
        if (!out.empty())
            out += ' ';
        out += names.at(item->GetPatternLoop().get());
        if (!item->GetSubItemList()->empty())
            out += '[' + DescribeLevel(*item->GetSubItemList(), names) + ']';
    }
    return out;
}

struct Named {
    std::string name;
    IPatternLoopPtr loop;
};

} // namespace

TEST(LoopTopology, TreesOfTheEdgeCases)
{
    IPatternLoopPtr const outer = Rect(0, 0, 100, 100);
    IPatternLoopPtr const hole1 = Rect(10, 10, 40, 40);
    IPatternLoopPtr const hole2 = Rect(60, 10, 90, 40);
    IPatternLoopPtr const island = Rect(20, 20, 30, 30);
    IPatternLoopPtr const beside = Rect(200, 0, 250, 50);
    IPatternLoopPtr const inside = Open({{50, 60}, {70, 60}, {70, 80}});
    IPatternLoopPtr const crossing = Open({{50, 60}, {150, 60}});
    // An L whose notch holds a rectangle that its box includes.
    IPatternLoopPtr const ell = PointLoop({{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}});
    IPatternLoopPtr const notch = Rect(60, 60, 90, 90);
    IPatternLoopPtr const inNotch = Open({{60, 60}, {80, 60}, {80, 80}});
    std::map<IPatternLoop const*, std::string> const names{
        {outer.get(), "outer"}, {hole1.get(), "hole1"}, {hole2.get(), "hole2"}, {island.get(), "island"},
        {beside.get(), "beside"}, {inside.get(), "open"}, {crossing.get(), "crossing"}, {ell.get(), "L"},
        {notch.get(), "notch"}, {inNotch.get(), "open in notch"}};

    struct Case {
        char const* name;
        std::vector<IPatternLoopPtr> loops;
        std::string tree;
        bool separate;
    } const cases[] = {
        {"empty", {}, "", true},
        {"outer and two holes", {outer, hole1, hole2}, "outer[hole1 hole2]", false},
        {"a hole listed first", {hole1, outer, hole2}, "outer[hole1 hole2]", false},
        {"an island in a hole", {outer, hole1, island}, "outer[hole1[island]]", true},
        {"the island first", {island, hole1, outer}, "outer[hole1[island]]", true},
        {"side by side", {outer, beside}, "outer beside", true},
        {"an open loop after", {outer, inside}, "outer[open]", false},
        {"an open loop before", {inside, outer}, "outer[open]", false},
        {"an open loop crossing", {outer, crossing}, "outer crossing", true},
        {"a rectangle in the notch of an L", {ell, notch}, "L notch", true},
        // An open loop already listed is taken by its box alone; one that comes later must lie
        // inside the polygon.
        {"an open loop in the notch, before the L", {inNotch, ell}, "L[open in notch]", false},
        {"an open loop in the notch, after the L", {ell, inNotch}, "L open in notch", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PatternLoopListPtr list = boost::make_shared<PatternLoopList>();
        list->assign(c.loops.begin(), c.loops.end());
        PatternLoopProcessor::UpdateCacheEx(list);
        LoopTopItemListPtr const tree = PatternLoopProcessor::CalcLoopTopStruct(*list);
        EXPECT_EQ(DescribeLevel(*tree, names), c.tree);
        EXPECT_EQ(PatternLoopProcessor::NeedToSeperate(*tree), c.separate);
    }
}

TEST(LoopTopology, TheFirstContainerWinsAndTreesKeepTheirItems)
{
    // Two equal outer loops: a hole goes into the first.
    IPatternLoopPtr const a = Rect(0, 0, 100, 100), b = Rect(0, 0, 100, 100), hole = Rect(10, 10, 20, 20);
    PatternLoopListPtr list = boost::make_shared<PatternLoopList>();
    list->assign({a, b, hole});
    PatternLoopProcessor::UpdateCacheEx(list);
    LoopTopItemListPtr const tree = PatternLoopProcessor::CalcLoopTopStruct(*list);
    // b absorbs a (equal polygons include each other), then the hole descends through b into a.
    ASSERT_EQ(tree->size(), 1u);
    EXPECT_EQ(tree->front()->GetPatternLoop(), b);
    ASSERT_EQ(tree->front()->GetSubItemList()->size(), 1u);
    LoopTopItemPtr const inner = tree->front()->GetSubItemList()->front();
    EXPECT_EQ(inner->GetPatternLoop(), a);
    ASSERT_EQ(inner->GetSubItemList()->size(), 1u);
    EXPECT_EQ(inner->GetSubItemList()->front()->GetPatternLoop(), hole);
}

TEST(LoopTopology, AnItemAddedTwiceIsListedOnceAndNeverHoldsItself)
{
    for (IPatternLoopPtr const& loop : {Rect(0, 0, 10, 10), Open({{0, 0}, {5, 5}})}) {
        IPatternLoopPtr const hole = Rect(2, 2, 4, 4);
        PatternLoopProcessor::UpdateCacheEx(loop);
        PatternLoopProcessor::UpdateCacheEx(hole);
        LoopTopItemListPtr const level = boost::make_shared<LoopTopItemList>();
        LoopTopItemPtr const item = boost::make_shared<LoopTopItem>(loop);
        PatternLoopTopologyProbe::Add(level, item);
        if (!loop->IsOpenPath(1e-4))
            PatternLoopTopologyProbe::Add(level, boost::make_shared<LoopTopItem>(hole));
        size_t const children = item->GetSubItemList()->size();
        PatternLoopTopologyProbe::Add(level, item);
        ASSERT_EQ(level->size(), 1u);
        EXPECT_EQ(level->front(), item);
        EXPECT_EQ(item->GetSubItemList()->size(), children);
        for (LoopTopItemPtr const& child : *item->GetSubItemList())
            EXPECT_NE(child, item);
    }
}

// The tree of a list of hundreds of loops, found through the boxes' index, is the tree that
// adding the loops one by one to the whole level gives: seeded drawings of rectangles (nested
// to several depths, side by side, equal, overlapping, sharing edges), L shapes and open
// lines, in random order. (The one-by-one tree works its loops' polygons out again at every
// step, so the drawings stay small.)
TEST(LoopTopology, ATreeOfManyLoopsIsTheTreeBuiltLoopByLoop)
{
    for (std::uint64_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> at(0, 400), size(1, 120), kind(0, 9);
        std::vector<IPatternLoopPtr> loops;
        std::map<IPatternLoop const*, std::string> names;
        std::vector<Rect2D> boxes;
        for (int i = 0; i < 300; ++i) {
            double x = at(rng), y = at(rng), w = size(rng), h = size(rng);
            // Half the loops inside the box of an earlier one, two units in from its sides.
            if (!boxes.empty() && kind(rng) < 5) {
                Rect2D const& around = boxes[std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(rng)];
                if (around.GetWidth() > 6 && around.GetHeight() > 6) {
                    w = std::uniform_real_distribution<double>(1, around.GetWidth() - 4)(rng);
                    h = std::uniform_real_distribution<double>(1, around.GetHeight() - 4)(rng);
                    x = around.GetXMin() + 2 + std::uniform_real_distribution<double>(0, around.GetWidth() - 4 - w)(rng);
                    y = around.GetYMin() + 2 + std::uniform_real_distribution<double>(0, around.GetHeight() - 4 - h)(rng);
                }
            }
            IPatternLoopPtr loop;
            switch (kind(rng)) {
            case 0: loop = Open({{x, y}, {x + w, y + h}}); break;
            case 1: loop = Open({{x, y}, {x + w, y}, {x + w, y + h}}); break;
            case 2: // an L, whose notch may hold what its box includes
                loop = PointLoop({{x, y}, {x + w, y}, {x + w, y + h / 2}, {x + w / 2, y + h / 2}, {x + w / 2, y + h}, {x, y + h}});
                break;
            case 3: // a copy of an earlier loop's box
                if (!loops.empty()) {
                    Rect2D const box = LoopCacheRect(*loops[std::uniform_int_distribution<size_t>(0, loops.size() - 1)(rng)]);
                    loop = Rect(box.GetXMin(), box.GetYMin(), box.GetXMax(), box.GetYMax());
                    break;
                }
                [[fallthrough]];
            default: loop = Rect(x, y, x + w, y + h); break;
            }
            PatternLoopProcessor::UpdateCacheEx(loop);
            boxes.push_back(LoopCacheRect(*loop));
            names[loop.get()] = std::to_string(i);
            loops.push_back(loop);
        }
        PatternLoopList list;
        list.assign(loops.begin(), loops.end());
        LoopTopItemListPtr const byLoop = boost::make_shared<LoopTopItemList>();
        for (IPatternLoopPtr const& loop : loops)
            PatternLoopTopologyProbe::Add(byLoop, boost::make_shared<LoopTopItem>(loop));
        std::string const expected = DescribeLevel(*byLoop, names);
        EXPECT_EQ(DescribeLevel(*PatternLoopProcessor::CalcLoopTopStruct(list), names), expected);
        // Deep enough to mean something: loops in holes of holes of parts.
        int depth = 0, deepest = 0;
        for (char c : expected) {
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
            deepest = std::max(deepest, depth);
        }
        EXPECT_GE(deepest, 3);
    }
}
