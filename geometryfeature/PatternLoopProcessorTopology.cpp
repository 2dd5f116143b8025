#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/LoopTopItem.h"

#include "utility/CancelPoint.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_set>

namespace Quorvant {

namespace {

constexpr double kPatternLoopProcessorTopologyOpenTol = 0.0001;

// What the containment tests need of a loop.
struct Facts {
    bool closed = false;
    Rect2D rect;
    boost::shared_ptr<Polygon2D> polygon;
    boost::shared_ptr<LineArc2DList> curves;
};

Facts FactsOf(IPatternLoop const& loop)
{
    Facts f;
    f.closed = loop.IsOpenPath(kPatternLoopProcessorTopologyOpenTol) == 0;
    f.rect = LoopCacheRect(loop);
    f.curves = LoopCacheCurves(loop);
    // Only a closed loop's polygon is ever compared (an open loop is tested by its curves'
    // ends): a drawing of many open contours makes no polygon for them.
    if (f.closed)
        f.polygon = FirstLoopPolygon(f.curves, POLY_FROM_ARC_TANGENT);
    return f;
}

} // namespace

// The facts of each loop, worked out once per tree.
struct PatternLoopProcessor::TopologyContext {
    std::map<IPatternLoop const*, Facts> facts;

    Facts const& Of(IPatternLoop const& loop)
    {
        auto it = facts.find(&loop);
        if (it != facts.end())
            return it->second;
        return facts.emplace(&loop, FactsOf(loop)).first->second;
    }
};

namespace {

// Whether the closed loop of n takes el, a loop beside it at its level, inside.
bool Absorbs(Facts const& n, Facts const& el)
{
    return n.rect.IncludeRect(el.rect) && (!el.closed || (n.polygon && el.polygon && n.polygon->IncludePolygon(*el.polygon)));
}

// Whether the loop of el, at a level, holds the loop of n that comes to that level.
bool Holds(Facts const& el, Facts const& n)
{
    if (!el.closed || !el.rect.IncludeRect(n.rect) || !el.polygon)
        return false;
    if (n.closed)
        return n.polygon && el.polygon->IncludePolygon(*n.polygon);
    for (boost::shared_ptr<ILineArc2D> const& c : *n.curves) {
        if (el.polygon->GetPointPos(c->GetStartPoint()) == PT_POLYGON_OUTSIDE ||
            el.polygon->GetPointPos(c->GetEndPoint()) == PT_POLYGON_OUTSIDE)
            return false;
    }
    return true;
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// The tree of CalcLoopTopStruct built as AddLoopToTop builds it, without comparing each new
// loop with every loop at its level: the boxes of a level's loops lie in an R-tree, and only
// those that can include the new loop's box, or lie within it, are tested, in the order the
// level's list holds them (the order they came to it). Each test is the one AddLoopToTop
// makes, so the tree, its order included, is the same.
class TopologyBuilder {
public:
    explicit TopologyBuilder(std::vector<Facts> facts) : m_facts(std::move(facts)), m_nodes(m_facts.size())
    {
        m_levels.emplace_back(std::make_unique<Level>());
    }

    void Add(size_t node) { Insert(0, node); }

    // The level's loops in order, their sub-lists filled in the same way.
    void Fill(LoopTopItemList& out, std::vector<LoopTopItemPtr> const& items) const { Fill(0, out, items); }

private:
    using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
    using Box = bg::model::box<BoxPoint>;
    using Entry = std::pair<Box, size_t>;
    // Boxes within 1e-4 of each other pass IncludeRect; a little more keeps every one found.
    static constexpr double kReach = 2e-4;

    struct Level {
        std::map<std::uint64_t, size_t> order; // entry number to node
        bgi::rtree<Entry, bgi::quadratic<16>> boxes;
        // Nodes whose box is no finite box: tested at every look-up.
        std::unordered_set<size_t> loose;
        // The closed loops among the level's: only they can hold an open loop.
        size_t closed = 0;
    };
    struct Node {
        std::uint64_t entry = 0;
        size_t children = 0; // level index, 0 for none yet
    };

    static bool Indexable(Rect2D const& r)
    {
        return std::isfinite(r.GetXMin()) && std::isfinite(r.GetXMax()) && std::isfinite(r.GetYMin()) && std::isfinite(r.GetYMax()) &&
               r.GetXMin() <= r.GetXMax() && r.GetYMin() <= r.GetYMax();
    }
    static Box BoxOf(Rect2D const& r) { return Box(BoxPoint(r.GetXMin(), r.GetYMin()), BoxPoint(r.GetXMax(), r.GetYMax())); }

    size_t ChildrenOf(size_t node)
    {
        if (m_nodes[node].children == 0) {
            m_nodes[node].children = m_levels.size();
            m_levels.emplace_back(std::make_unique<Level>());
        }
        return m_nodes[node].children;
    }

    void Put(size_t level, size_t node)
    {
        Level& l = *m_levels[level];
        m_nodes[node].entry = ++m_entries;
        l.order.emplace(m_nodes[node].entry, node);
        l.closed += m_facts[node].closed ? 1 : 0;
        Rect2D const& r = m_facts[node].rect;
        if (Indexable(r))
            l.boxes.insert(Entry(BoxOf(r), node));
        else
            l.loose.insert(node);
    }

    void Take(size_t level, size_t node)
    {
        Level& l = *m_levels[level];
        l.order.erase(m_nodes[node].entry);
        l.closed -= m_facts[node].closed ? 1 : 0;
        Rect2D const& r = m_facts[node].rect;
        if (Indexable(r))
            l.boxes.remove(Entry(BoxOf(r), node));
        else
            l.loose.erase(node);
    }

    // The level's nodes whose box may include the box of node or lie within it, in order.
    std::vector<size_t> Candidates(size_t level, size_t node) const
    {
        Level const& l = *m_levels[level];
        std::vector<size_t> out(l.loose.begin(), l.loose.end());
        Rect2D const& r = m_facts[node].rect;
        if (Indexable(r)) {
            Box const around(BoxPoint(r.GetXMin() - kReach, r.GetYMin() - kReach), BoxPoint(r.GetXMax() + kReach, r.GetYMax() + kReach));
            l.boxes.query(bgi::intersects(around), boost::make_function_output_iterator(
                                                       [&](Entry const& e) { out.push_back(e.second); }));
        } else {
            for (Entry const& e : l.boxes)
                out.push_back(e.second);
        }
        std::sort(out.begin(), out.end(), [&](size_t a, size_t b) { return m_nodes[a].entry < m_nodes[b].entry; });
        return out;
    }

    void Insert(size_t level, size_t node)
    {
        CancelPoint::Check();
        Facts const& n = m_facts[node];
        bool absorbed = false;
        if (n.closed) {
            for (size_t e : Candidates(level, node)) {
                if (!Absorbs(n, m_facts[e]))
                    continue;
                Take(level, e);
                Put(ChildrenOf(node), e);
                absorbed = true;
            }
        }
        // An open loop absorbs nothing, and only a closed loop holds it.
        if (!absorbed && (n.closed || m_levels[level]->closed > 0)) {
            for (size_t e : Candidates(level, node)) {
                if (Holds(m_facts[e], n)) {
                    Insert(ChildrenOf(e), node);
                    return;
                }
            }
        }
        Put(level, node);
    }

    void Fill(size_t level, LoopTopItemList& out, std::vector<LoopTopItemPtr> const& items) const
    {
        for (auto const& [entry, node] : m_levels[level]->order) {
            out.push_back(items[node]);
            if (m_nodes[node].children != 0)
                Fill(m_nodes[node].children, *items[node]->GetSubItemList(), items);
        }
    }

    std::vector<Facts> m_facts;
    std::vector<Node> m_nodes;
    std::vector<std::unique_ptr<Level>> m_levels;
    std::uint64_t m_entries = 0;
};

} // namespace

LoopTopItemListPtr PatternLoopProcessor::CalcLoopTopStruct(PatternLoopList const& loops)
{
    // Every item is new, so no two share an id: the id tests of AddLoopToTop never hold here.
    std::vector<LoopTopItemPtr> items;
    std::vector<Facts> facts;
    items.reserve(loops.size());
    facts.reserve(loops.size());
    for (IPatternLoopPtr const& loop : loops) {
        CancelPoint::Check();
        items.push_back(boost::make_shared<LoopTopItem>(loop));
        facts.push_back(FactsOf(*loop));
    }
    TopologyBuilder builder(std::move(facts));
    for (size_t k = 0; k < items.size(); ++k)
        builder.Add(k);
    LoopTopItemListPtr tree = boost::make_shared<LoopTopItemList>();
    builder.Fill(*tree, items);
    return tree;
}

void PatternLoopProcessor::AddLoopToTop(LoopTopItemListPtr const& level, LoopTopItemPtr const& node)
{
    TopologyContext context;
    AddLoopToTop(level, node, context);
}

void PatternLoopProcessor::AddLoopToTop(LoopTopItemListPtr const& level, LoopTopItemPtr const& node,
                                        TopologyContext& context)
{
    Facts const n = context.Of(*node->GetPatternLoop());

    bool absorbed = false;
    if (n.closed) {
        for (size_t k = 0; k < level->size();) {
            LoopTopItemPtr const e = (*level)[k];
            if (e->GetID() == node->GetID() || !Absorbs(n, context.Of(*e->GetPatternLoop()))) {
                ++k;
                continue;
            }
            node->GetSubItemList()->push_back(e);
            level->erase(level->begin() + static_cast<std::ptrdiff_t>(k));
            absorbed = true;
        }
    }

    if (!absorbed) {
        for (LoopTopItemPtr const& e : *level) {
            if (e->GetID() == node->GetID() || !Holds(context.Of(*e->GetPatternLoop()), n))
                continue;
            AddLoopToTop(e->GetSubItemList(), node, context);
            return;
        }
    }

    if (!level->TopItemExist(node))
        level->push_back(node);
}

bool PatternLoopProcessor::NeedToSeperate(LoopTopItemList const& tree)
{
    if (tree.size() != 1)
        return true;
    for (LoopTopItemPtr const& child : *tree.front()->GetSubItemList()) {
        if (!child->GetSubItemList()->empty())
            return true;
    }
    return false;
}

} // namespace Quorvant
