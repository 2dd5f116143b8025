/*
 * Decides whether selected parts form a regular grid and keeps grid sequences in step with their
 * layout, through static functions that hold no state. The check goes from tools to outline to
 * positions, and the first failure shows its warning and ends it. The other functions pick the
 * start corner for a new sequence and match an existing sequence's parts to a given layout, by id
 * for the validity test and the offset copy, and by list position for the re-binding.
 */
#include "cutsequence/GridCutSequenceManager.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/PartInstanceIndex.h"
#include "cutsequence/PointLattice.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/SequenceWarning.h"
#include "geometrybase/Polygon2D.h"
#include "partlayout/model/LoopInstManager.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double GridTol = 0.0001;

// The tool of the instance's boundary loop feature; empty without one (a part without
// boundary loop is not asked for its feature).
PatternLoopToolPtr BoundaryTool(PartInstancePtr const& instance)
{
    // A gap anywhere in this chain ends in an empty tool, which the first pass of the grid check
    // lets through and the second refuses.
    PartPlacementPtr const placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    PartPtr const part = placement ? placement->GetPart() : PartPtr();
    PatternLoopListPtr const loops = part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList() : PatternLoopListPtr();
    PartCamDataPtr const cam = placement ? placement->GetCamData() : PartCamDataPtr();
    if (!loops || loops->GetBoundaryLoop() == -1 || !cam)
        return PatternLoopToolPtr();
    PatternLoopCutFeaturePtr const feature = cam->GetBoundaryLoopFeature();
    return feature ? feature->GetLoopTool() : PatternLoopToolPtr();
}

// How many parts of the size fit along the length, one beam apart.
int GridCountAlong(double size, double beam, double length)
{
    // Needs size + beam above GridTol, or run would not get past length; the grid check tests this
    // beforehand. With size 10, beam 2 and length 34, the parts end at 10, 22 and 34, and the
    // tolerance lets the third count.
    int count = 0;
    double run = 0;
    do {
        run += size;
        if (run < length + GridTol)
            ++count;
        run += beam;
    } while (run + GridTol <= length);
    return count;
}

// The outline box of each instance, in list order.
std::vector<Rect2D> RectsOf(PartInstanceList const& partInsts)
{
    PartInstanceRectMap const all = partInsts.GetAllLoopInstanceRect();
    std::vector<Rect2D> rects;
    // The map is keyed by instance id, so each box is looked up instead of being taken in map
    // order.
    for (PartInstancePtr const& instance : partInsts)
        rects.push_back(all.at(instance->GetID()).first);
    return rects;
}

bool RefuseGrid(int textId)
{
    SequenceWarning::Show(textId);
    return false;
}

} // namespace

bool GridCutSequenceManager::CheckPartInsts_4_gridSeq(ConfigData const*, GlViewPort const*, PartInstanceListPtr partInsts)
{
    if (!partInsts || partInsts->empty())
        return RefuseGrid(SequenceWarning::SelectPartGrid);
    // A pass of its own, so that a disabled tool on any part is reported before a missing or
    // different tool on an earlier one.
    for (PartInstancePtr const& instance : *partInsts) {
        PatternLoopToolPtr const tool = BoundaryTool(instance);
        if (tool && tool->GetIsToolDiabled())
            return RefuseGrid(SequenceWarning::BoundaryNotCut);
    }
    // The front tool is the measure for the others, and its width is later taken as the beam of
    // the whole grid.
    PatternLoopToolPtr const first = BoundaryTool(partInsts->front());
    for (PartInstancePtr const& instance : *partInsts) {
        PatternLoopToolPtr const tool = BoundaryTool(instance);
        if (!first || !tool)
            return RefuseGrid(SequenceWarning::BoundaryNotRect);
        if (!tool->IsSameToolSize(first))
            return RefuseGrid(SequenceWarning::ToolSizesDiffer);
    }
    boost::shared_ptr<Polygon2D> const outline = LoopInstManager::LoopInst2Poly(LoopInstManager::GetOuterLoopInst(partInsts->front()));
    if (!outline || !outline->IsRect())
        return RefuseGrid(SequenceWarning::BoundaryNotRect);
    // Tested only after the outline, so a single part that is not a rectangle gets the warning
    // about its boundary.
    if (partInsts->size() == 1)
        return RefuseGrid(SequenceWarning::SelectPartGrid);

    std::vector<Rect2D> const rects = RectsOf(*partInsts);
    std::vector<Point2D> centres;
    for (Rect2D const& r : rects)
        centres.push_back(r.GetCenterPt());
    Rect2D const block = SequenceCorner::Unite(rects);
    Rect2D const part = outline->GetBoundaryRect();
    double const w = part.GetWidth(), h = part.GetHeight(), b = first->GetToolWidth();
    // A step that does not advance would count for ever.
    if (h + b <= GridTol || w + b <= GridTol)
        return RefuseGrid(SequenceWarning::SelectPartGrid);
    // The block must have exactly as many places as there are parts: six parts of 10 by 10 with
    // beam 2 in a block 34 by 22 give 2 rows and 3 columns.
    int const rows = GridCountAlong(h, b, block.GetHeight());
    int const columns = GridCountAlong(w, b, block.GetWidth());
    if (static_cast<size_t>(rows) * static_cast<size_t>(columns) != partInsts->size())
        return RefuseGrid(SequenceWarning::SelectPartGrid);
    PointLattice const lattice(centres);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Centres are expected half a part in from the block's edge and then one step apart:
            // 5, 17 and 29 for w = 10 and beam 2 from 0. As places and parts are equal in number,
            // two parts on one spot leave another place empty and are refused.
            Point2D const expected(block.GetXMin() + w / 2 + i * (w + b), block.GetYMin() + h / 2 + j * (h + b));
            if (!lattice.Has(expected))
                return RefuseGrid(SequenceWarning::PartDistanceNotBeam);
        }
    return true;
}

tagRectCorner GridCutSequenceManager::CalcStartCornerOfGridSeq(CutSequenceListPtr seqList, ConfigData const* config,
                                                               PartInstanceListPtr partInsts)
{
    // The configuration is read only when the list is null or empty, and must be set then;
    // partInsts is needed in both cases.
    Point2D const reference =
        !seqList || seqList->empty() ? SequenceCorner::SheetCorner(*config) : seqList->back()->GetLastCutPt();
    std::vector<Rect2D> const rects = RectsOf(*partInsts);
    return SequenceCorner::NearestCorner(SequenceCorner::Unite(rects), reference);
}

GridCutSequencePtr GridCutSequenceManager::ProcessOffset(GridCutSequencePtr seq, PartInstanceListPtr partInsts)
{
    auto const copy = boost::dynamic_pointer_cast<GridCutSequence>(seq->Clone());
    copy->SetID(seq->GetID());
    // With beam 0 the step is the part size alone, so the first inner line lies on the part edge:
    // x = 12 for parts 12 wide from 0.
    copy->SetBeamWidth(0);
    // The clone still shares the part list with seq, so a new list is filled and that one stays as
    // it is. The order is kept; if seq has no list, the copy gets an empty one.
    auto const offset = boost::make_shared<PartInstanceList>();
    if (PartInstanceListPtr const mine = seq->GetPartInsts())
        for (PartInstancePtr const& instance : *mine)
            offset->push_back(partInsts->GetPartInstanceByID(instance->GetID()));
    copy->SetPartInsts(offset);
    return copy;
}

int GridCutSequenceManager::IsGridSeqInvalid(GridCutSequencePtr seq, PartInstanceListPtr partInsts)
{
    PartInstanceListPtr const mine = seq->GetPartInsts();
    // A sequence that has no part list counts as valid.
    if (!mine)
        return 0;
    for (PartInstancePtr const& instance : *mine) {
        // The given list serves only to see whether the id still exists; the loop and tool are
        // read from the sequence's own instance.
        if (!instance || !partInsts->GetPartInstanceByID(instance->GetID()))
            return 1;
        LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(instance);
        LoopInstanceCachePtr const cache = outer ? outer->GetCacheData() : LoopInstanceCachePtr();
        PatternLoopToolPtr const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
        if (!tool || tool->GetIsToolDiabled())
            return 1;
    }
    return 0;
}

void GridCutSequenceManager::UpdateGridSeq(GridCutSequencePtr seq, PartInstanceListPtr oldPartInsts,
                                           PartInstanceListPtr newPartInsts)
{
    PartInstanceListPtr const mine = seq->GetPartInsts();
    if (!mine)
        return;
    auto const mapped = boost::make_shared<PartInstanceList>();
    for (PartInstancePtr const& instance : *mine) {
        // Position links the two lists, so newPartInsts must keep the order of oldPartInsts: the
        // instance at index 2 is replaced by the new one at index 2. One without a counterpart is
        // dropped.
        int const i = PartInstanceIndex::Of(*oldPartInsts, instance);
        if (i >= 0 && i < static_cast<int>(newPartInsts->size()))
            mapped->push_back(newPartInsts->at(static_cast<size_t>(i)));
    }
    // Only seq changes over to the new list; a clone that shares the previous one keeps it.
    seq->SetPartInsts(mapped);
}

} // namespace Quorvant
