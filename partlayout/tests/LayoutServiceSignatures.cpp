// Compile-only: the loop-instance, pattern-instance and layout calls exactly as sequencing,
// cut-node generation and the sequence editor make them. Nothing here runs; a changed name,
// argument order or result type breaks the build.
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PartInstTopItemList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/model/PatInstManager.h"

#include <map>
#include <type_traits>

namespace Quorvant::SignatureCheck {

// Pins calls on loop instances, their lists, the manager classes and the part side by compiling
// them. Inside decltype a call is resolved but not evaluated, and std::is_same_v compares the
// deduced type exactly, so a result that would merely convert also breaks the build. The plain
// statements between the assertions check that the arguments are accepted and leave the result
// type open. One loop instance, built from the part instance, supplies the cache, raw pointer and
// smart pointer that the later groups pass on.
void CallAsTheSequencersDo(PartInstancePtr partInst, PartInstanceListPtr partInsts, LoopInstanceListPtr loops,
                           const Point2D& pt, const PartInstTopItemList& top, PartPlacementListPtr placements)
{
    auto li = boost::make_shared<LoopInstance>(partInst);
    // Feeding the getter into the setter ties the two types together without naming the ID type:
    // if one changes to something that no longer converts, this stops compiling.
    li->SetLoopID(li->GetLoopID());
    li->SetPartInstance(li->GetPartInstance());
    // decltype of a call keeps references, so a getter changed to return const
    // LoopInstanceCachePtr& would fail here. The same holds for the assertions below that have no
    // std::decay_t.
    static_assert(std::is_same_v<decltype(li->GetCacheData()), LoopInstanceCachePtr>);
    static_assert(std::is_same_v<decltype(li->GetTransformMat()), Matrix2D>);
    static_assert(std::is_same_v<decltype(li->GetStartCutPt()), Point2D>);
    static_assert(std::is_same_v<decltype(li->GetEndCutPt(1)), Point2D>);
    // int and bool are different types to is_same_v, so turning this flag into a bool breaks the
    // build although callers testing it in an if would still compile.
    static_assert(std::is_same_v<decltype(li->EnableLeadIn()), int>);
    static_assert(std::is_same_v<decltype(li->EnableLeadOut()), int>);
    static_assert(std::is_same_v<decltype(li->GetAllMJPtPair()), std::vector<std::pair<MicroJointPtr, Point2D>>>);
    static_assert(std::is_same_v<decltype(li->GetAllMJPt()), boost::shared_ptr<Point2DList>>);
    static_assert(std::is_same_v<decltype(li->GetAllCornerPtPair()), std::vector<std::pair<ICornerPtr, Point2D>>>);
    static_assert(std::is_same_v<decltype(li->DistanceTo(pt)), double>);
    static_assert(std::is_same_v<decltype(li->GetClosestPt(pt)), Point2D>);
    static_assert(std::is_same_v<decltype(li->Clone()), IDataPtr>);

    // The const reference makes each getter below a check for constness too: dropping const from
    // one of them is an error here.
    LoopInstanceCache const& cache = *li->GetCacheData();
    static_assert(std::is_same_v<decltype(cache.GetPatternLoop()), IPatternLoopPtr>);
    static_assert(std::is_same_v<decltype(cache.GetLoopStartCutData()), PatternLoopStartCutPtr>);
    static_assert(std::is_same_v<decltype(cache.GetLoopTool()), PatternLoopToolPtr>);
    static_assert(std::is_same_v<decltype(cache.GetLoopMicroJoint()), PatternLoopMicroJointPtr>);
    static_assert(std::is_same_v<decltype(cache.GetLoopCorner()), PatternLoopCornerPtr>);
    // std::decay_t strips reference and const, so the rectangle may be returned by value or as
    // const Rect2D& without breaking this check.
    static_assert(std::is_same_v<std::decay_t<decltype(cache.GetOuterRect())>, Rect2D>);

    // A named, non-const int is needed because it can also bind to a reference parameter, which a
    // literal could not. The call after it leaves the index out, so both forms must stay
    // available.
    int index = 0;
    // Calls through constLoops require const members, while those made through loops below leave
    // that open.
    const LoopInstanceList& constLoops = *loops;
    static_assert(std::is_same_v<decltype(constLoops.IncludeLoopInst(li.get(), index)), int>);
    static_assert(std::is_same_v<decltype(constLoops.IncludeLoopInst(li.get())), int>);
    static_assert(std::is_same_v<decltype(constLoops.GetLoopInstance_ByPartInstance(1)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(constLoops.GetLoopInstance_ByPartInstanceAndPatternLoop(1, 2)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(constLoops.GetLoopInstances_ByPatternLoop(2)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(loops->GetLoopInst(2)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(loops->GetLoopInstByID(2)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(loops->GetInstByMJPt(pt)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(loops->GetAllStartCutPt()), boost::shared_ptr<Point2DList>>);
    static_assert(std::is_same_v<decltype(loops->GetAllStaEndPtPair()), std::vector<std::pair<PatternLoopStartCutPtr, Point2D>>>);
    static_assert(std::is_same_v<decltype(loops->GetAllEndCutPt(1)), boost::shared_ptr<Point2DList>>);
    static_assert(std::is_same_v<decltype(loops->DeleteLoopInst(li)), int>);
    // Handing the list to itself matters for its type alone. The result is not pinned, unlike that
    // of DeleteLoopInst above.
    loops->DeleteLoopInsts(loops);

    // Calls through the class name need no manager object, so these must stay callable without
    // one. Whether li or li.get() is passed matters as well: a smart pointer does not convert
    // implicitly to a raw one, nor a raw one to a smart one.
    static_assert(std::is_same_v<decltype(LoopInstManager::GetPiercePt(li.get())), Point2D>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetUnPiercePt(li.get(), 1)), Point2D>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetOuterLoopInst(partInst)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetOuterLoopInsts(partInsts)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetInnerLoopInsts(partInst)), LoopInstanceListPtr>);
    // The same name is called with one part instance and with a list of them, and both must give a
    // single flat list type.
    static_assert(std::is_same_v<decltype(LoopInstManager::GetLoopInstList(partInst)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetLoopInstList(partInsts)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetLoopInstances_hasValidTool(partInst)), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetClosestLoopInst(loops, pt)), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetClosestLoopInstEx(loops, pt)), LoopInstancePtr>);
    // Rect2D() is a temporary, so the parameter has to be taken by value or by const reference; a
    // non-const reference would not bind.
    static_assert(std::is_same_v<decltype(LoopInstManager::GetLoopInstsInRect(loops, Rect2D())), LoopInstanceListPtr>);
    static_assert(std::is_same_v<decltype(LoopInstManager::GetCloseLoopInstDir(li)), tagDirection>);
    static_assert(std::is_same_v<decltype(LoopInstManager::CloseLoopSameDir(loops)), int>);
    static_assert(std::is_same_v<decltype(LoopInstManager::LoopInst_2_GeomLoop(li.get())), boost::shared_ptr<GeomLoop>>);
    static_assert(std::is_same_v<decltype(LoopInstManager::LoopInsts_2_GeomLoops(loops)), boost::shared_ptr<GeomLoopList>>);
    static_assert(std::is_same_v<decltype(LoopInstManager::ExpandLoopInst(li.get(), 1.0)), boost::shared_ptr<GeomLoop>>);
    static_assert(std::is_same_v<decltype(LoopInstManager::LoopInst2Poly(li)), boost::shared_ptr<Polygon2D>>);
    static_assert(std::is_same_v<decltype(LoopInstManager::Point_is_insidePartInst(pt, loops.get())), bool>);
    // Both the short form and the one with a cut feature must compile, be it through an overload
    // or a default argument.
    LoopInstManager::UpdateCache(li);
    LoopInstManager::UpdateCache(li, PatternLoopCutFeaturePtr());

    // The start cut goes in as a raw pointer taken from the cache getter, so this line also
    // depends on that getter returning a smart pointer.
    static_assert(std::is_same_v<decltype(PatInstManager::GetSortPatInstList(li, cache.GetLoopStartCutData().get())),
                                 PatternInstanceListPtr>);
    static_assert(std::is_same_v<decltype(PatInstManager::GetPatInstList(li)), PatternInstanceListPtr>);
    static_assert(std::is_same_v<decltype(PatInstManager::GetPatInstList(loops)), PatternInstanceListPtr>);
    static_assert(std::is_same_v<decltype(PatInstManager::GetPatPosition(li, 0, pt)), PatternPosition>);
    PatternInstance pattern(li, PatternLoopNodePtr());
    pattern.UpdateCache();
    static_assert(std::is_same_v<decltype(pattern.GetLoopInst()), LoopInstancePtr>);
    static_assert(std::is_same_v<decltype(pattern.GetLoopNode()), PatternLoopNodePtr>);

    // The part instances, placements and topology items these callers read.
    static_assert(std::is_same_v<decltype(partInst->GetPartPlacement()), PartPlacementPtr>);
    static_assert(std::is_same_v<decltype(partInst->IsPatternLoopExist(1)), bool>);
    static_assert(std::is_same_v<decltype(partInst->GetAllLoopInstanceRect()), LoopInstanceRects>);
    static_assert(std::is_same_v<decltype(partInsts->GetPartInstanceByID(1)), PartInstancePtr>);
    static_assert(std::is_same_v<decltype(partInsts->GetPartInstanceIndex(partInst)), int>);
    static_assert(std::is_same_v<decltype(partInsts->GetPartInstanceByPartPlacement(PartPlacementPtr())), PartInstanceListPtr>);
    // The list gives a PartInstanceRectMap where a single instance gives LoopInstanceRects. The
    // map is also what GetClosestPartInstance takes next, so callers can compute it once and pass
    // it to several searches.
    static_assert(std::is_same_v<decltype(partInsts->GetAllLoopInstanceRect()), PartInstanceRectMap>);
    static_assert(std::is_same_v<decltype(partInsts->GetClosestPartInstance(pt, PartInstanceRectMap())), PartInstancePtr>);
    static_assert(std::is_same_v<decltype(partInsts->GetPartsHasOutLoop()), PartInstanceListPtr>);
    partInsts->DeletePartInstances(partInsts);
    partInsts->DeletePartInstanceByID(1);
    static_assert(std::is_same_v<decltype(placements->GetPartPlacementInRect(Rect2D())), PartPlacementListPtr>);
    static_assert(std::is_same_v<decltype(placements->GetPartPlacementClosestTo(pt)), PartPlacementPtr>);
    static_assert(std::is_same_v<decltype(placements->GetPartIDList()), IntegerListPtr>);
    static_assert(std::is_same_v<decltype(placements->GetRectBox()), Rect2D>);
    // Going through front() also checks the element type: the list must hold something
    // pointer-like with these getters.
    static_assert(std::is_same_v<decltype(placements->front()->GetPart()), PartPtr>);
    static_assert(std::is_same_v<decltype(placements->front()->GetCamData()), PartCamDataPtr>);
    // top is a const reference, so the list queries called directly on it must remain const.
    static_assert(std::is_same_v<decltype(top.GetPartInsts()), PartInstanceListPtr>);
    static_assert(std::is_same_v<decltype(top.GetItemsByParentLoop(1)), PartInstTopItemListPtr>);
    top.GetAllPartInstList(partInsts);
    static_assert(std::is_same_v<decltype(top.front()->GetPartInstance()), PartInstancePtr>);
    static_assert(std::is_same_v<decltype(top.front()->GetSubItemList()), PartInstTopItemListPtr>);
    static_assert(std::is_same_v<std::decay_t<decltype(top.front()->GetBoundaryRect())>, Rect2D>);
}

} // namespace Quorvant::SignatureCheck
