// The intersection family of PartPmtManager: placements whose outlines cross.
#include "partlayout/calc/PartPmtManager.h"

#include "geometrybase/LineArcProcessor.h"

#include <boost/make_shared.hpp>

#include <set>
#include <vector>

namespace Quorvant {

// Finds the placements that cross at least one other by testing each pair once, first by their
// boxes and then by their lines and arcs. The boxes are worked out once up front and handed to the
// pair test, which relies on them matching the placements passed with them. Null entries are
// skipped, and fewer than two placements give an empty list. The result follows the order in which
// crossings are found, not the input order.
PartPlacementListPtr PartPmtManager::CalcIntersectingParts(const PartPlacementList* placements)
{
    auto result = boost::make_shared<PartPlacementList>();
    if (!placements || placements->size() < 2)
        return result;

    std::vector<Rect2D> boxes;
    boxes.reserve(placements->size());
    // A null placement still gets a box, so that boxes[i] belongs to placement i.
    for (const PartPlacementPtr& placement : *placements)
        boxes.push_back(placement ? placement->GetRectBox() : Rect2D());

    std::set<int64_t> taken;
    // Keyed by ID, so a placement that crosses three others is listed once.
    auto take = [&](const PartPlacementPtr& placement) {
        if (taken.insert(placement->GetID()).second)
            result->push_back(placement);
    };
    for (size_t i = 0; i < placements->size(); ++i) {
        PartPlacementPtr const& a = (*placements)[i];
        if (!a)
            continue;
        for (size_t j = i + 1; j < placements->size(); ++j) {
            PartPlacementPtr const& b = (*placements)[j];
            if (!b || !AreTwoPartPlacementsIntersected(a.get(), boxes[i], b.get(), boxes[j]))
                continue;
            take(a);
            take(b);
        }
    }
    return result;
}

bool PartPmtManager::AreTwoPartPlacementsIntersected(const PartPlacement* a, const Rect2D& ra,
                                                     const PartPlacement* b, const Rect2D& rb)
{
    if (!(ra & rb))
        return false;
    // A grid b is tested copy by copy, and a copy's geometry is fetched only once its box meets
    // a's; the first crossing settles the answer.
    if (b->IsGrid()) {
        boost::shared_ptr<LineArc2DList> const geomA = a->Calculate2DLineArcs();
        for (int row = 0; row < b->GetRowCount(); ++row)
            for (int column = 0; column < b->GetColCount(); ++column) {
                if (!(b->GetInstRect(row, column, rb) & ra))
                    continue;
                boost::shared_ptr<LineArc2DList> const copy = b->GetGeomItems_ofInstance(row, column, true);
                if (LineArcProcessor::TwoGeomListCross_2(geomA.get(), copy.get()))
                    return true;
            }
        return false;
    }
    boost::shared_ptr<LineArc2DList> const geomA = a->Calculate2DLineArcs();
    boost::shared_ptr<LineArc2DList> const geomB = b->Calculate2DLineArcs();
    return LineArcProcessor::TwoGeomListCross_2(geomA.get(), geomB.get()) != 0;
}

} // namespace Quorvant
