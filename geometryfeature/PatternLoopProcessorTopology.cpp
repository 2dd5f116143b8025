#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/LoopTopItem.h"

#include <boost/make_shared.hpp>

#include <map>

namespace Quorvant {

namespace {

constexpr double kPatternLoopProcessorTopologyOpenTol = 0.0001;

} // namespace

// What the containment tests need of each loop, worked out once per tree.
struct PatternLoopProcessor::TopologyContext {
    struct Facts {
        bool closed = false;
        Rect2D rect;
        boost::shared_ptr<Polygon2D> polygon;
        boost::shared_ptr<LineArc2DList> curves;
    };
    std::map<IPatternLoop const*, Facts> facts;

    Facts const& Of(IPatternLoop const& loop)
    {
        auto it = facts.find(&loop);
        if (it != facts.end())
            return it->second;
        Facts f;
        f.closed = loop.IsOpenPath(kPatternLoopProcessorTopologyOpenTol) == 0;
        f.rect = LoopCacheRect(loop);
        f.curves = LoopCacheCurves(loop);
        f.polygon = FirstLoopPolygon(f.curves, POLY_FROM_ARC_TANGENT);
        return facts.emplace(&loop, std::move(f)).first->second;
    }
};

LoopTopItemListPtr PatternLoopProcessor::CalcLoopTopStruct(PatternLoopList const& loops)
{
    LoopTopItemListPtr tree = boost::make_shared<LoopTopItemList>();
    TopologyContext context;
    for (IPatternLoopPtr const& loop : loops) {
        LoopTopItemPtr const node = boost::make_shared<LoopTopItem>(loop);
        if (tree->empty())
            tree->push_back(node);
        else
            AddLoopToTop(tree, node, context);
    }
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
    TopologyContext::Facts const n = context.Of(*node->GetPatternLoop());

    bool absorbed = false;
    if (n.closed) {
        for (size_t k = 0; k < level->size();) {
            LoopTopItemPtr const e = (*level)[k];
            if (e->GetID() == node->GetID()) {
                ++k;
                continue;
            }
            TopologyContext::Facts const& el = context.Of(*e->GetPatternLoop());
            bool const takes = n.rect.IncludeRect(el.rect) &&
                               (!el.closed || (n.polygon && el.polygon && n.polygon->IncludePolygon(*el.polygon)));
            if (!takes) {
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
            if (e->GetID() == node->GetID())
                continue;
            TopologyContext::Facts const& el = context.Of(*e->GetPatternLoop());
            if (!el.closed || !el.rect.IncludeRect(n.rect) || !el.polygon)
                continue;
            bool takes = false;
            if (n.closed) {
                takes = n.polygon && el.polygon->IncludePolygon(*n.polygon);
            } else {
                takes = true;
                for (boost::shared_ptr<ILineArc2D> const& c : *n.curves) {
                    if (el.polygon->GetPointPos(c->GetStartPoint()) == PT_POLYGON_OUTSIDE ||
                        el.polygon->GetPointPos(c->GetEndPoint()) == PT_POLYGON_OUTSIDE) {
                        takes = false;
                        break;
                    }
                }
            }
            if (takes) {
                AddLoopToTop(e->GetSubItemList(), node, context);
                return;
            }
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
