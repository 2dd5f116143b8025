#pragma once
// The carrying part of every action that moves placements with the pointer (adding, moving,
// copying). The carried placements follow the pointer by their reference point; with distance
// detection on (sheet-edit option) they stick where they just keep the distances to the other
// parts and to the sheet border, slide along such positions and are released when the pointer
// goes farther than the escape distance. Plus and minus turn them by the rotation step.
//
// Stuck or free: UpdateBeforeMov, a rotation and a release make them free; a stick position
// found in a free region makes them stuck in it (m_pStuckRegion). The deriving action fills the
// members and calls UpdateBeforeMov before the first move.
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/RectTypes.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/Rect2D.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/editor/PartAttachConfig.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/model/RemnantRegionList.h"

#include <cstdint>
#include <map>

namespace Quorvant {

class IDisDetectBar;
class PartPmtDrawer;

class PartPmtMoveBase {
public:
    // The event-log record of an outer loop that gives no single polygon.
    static constexpr const char* kOutlineTask = "Build the polygon set";
    static constexpr const char* kOutlineWarning =
        "Debug warning 1 in PartPmtMoveBase::UpdateBeforeMov function! Part name: %s. This is not a serious error; you can go on.";
    static constexpr const char* kNoExpandPartsText =
        "we found that no parts were selected in GetExpandVal_of_movParts function!";
    static constexpr const char* kNoCompressPartsText =
        "we found that no parts were selected in GetCompressVal_of_regionBoundary function!";

    PartPmtMoveBase();
    virtual ~PartPmtMoveBase();
    PartPmtMoveBase(const PartPmtMoveBase&) = delete;
    PartPmtMoveBase& operator=(const PartPmtMoveBase&) = delete;

    // Rebuilds the outlines of the carried parts, the free regions and the caches; free.
    void UpdateBeforeMov();
    // The reference point follows pt (sticking with detection on).
    void MovePartsToPt(const Point2D& pt);
    // 0 clockwise, 1 counter-clockwise, by the rotation step.
    void RotateMovingParts(int direction);

    static double GetExpandVal_of_movParts(const PartAttachConfig& config, PartPlacementList* partPmts);
    static double GetCompressVal_of_regionBoundary(const PartAttachConfig& config, int border,
                                                   PartPlacementList* partPmts);
    // The cut width of the placement's boundary-loop tool, else of its first feature's; 0
    // without one.
    static double GetToolWidth(const PartPlacement& partPmt);

    // Pushing one placement towards a side (0 left, 1 right, 2 up, 3 down) as far as it keeps
    // the distances: true and the translation to the stop in `matrix`, or false (no region,
    // outline, stick polygon or crossing in that direction).
    static bool CompressSelectedParts(const IMaterialSizePtr& matSize, const PartInstanceListPtr& obstacles,
                                      const PartPlacementPtr& partPmt, const PartInstanceListPtr& partInsts,
                                      const PartAttachConfig& config, tagPosition dir, Matrix2D& matrix);
    // The stop within one region for the placement's rectangle and enlarged outlines.
    static bool CompressInRegion(const Rect2D& rect, const PartAttachConfig& config, double compress,
                                 const RemnantRegionPtr& region, const boost::shared_ptr<Poly2DList>& outlines,
                                 tagPosition dir, Point2D& stop);
    static RemnantRegionListPtr GetRegionsAtDir(const RemnantRegionList& regions, const Rect2D& rect, tagPosition dir);
    static PartOuterPolyList GetNeighboursAtDir(const RemnantRegion& region, const Rect2D& rect, tagPosition dir);

    // The instances of the placements not in the list (by id), the obstacles of a move.
    static PartInstanceListPtr InstancesNotOf(const PartInstanceList& partInsts, const PartPlacementList& partPmts);

    // The options' default part distance and sheet margin, without common cut.
    static PartAttachConfig OptionAttachConfig();

    // The bar the editor binds to this object; unbound again when this object ends while
    // the bar is still bound to it.
    void SetDisDetectBar(IDisDetectBar* bar) { m_pBoundBar = bar; }

    bool IsStuck() const { return static_cast<bool>(m_pStuckRegion); }
    PartPlacementListPtr GetMovPartPmts() const { return m_pMovPartPmts; }
    Point2D GetBasePt() const { return m_basePt; }
    const PartAttachConfig& GetAttachConfig() const { return m_attachConfig; }
    void SetAttachConfig(const PartAttachConfig& config) { m_attachConfig = config; }
    RemnantRegionListPtr GetRemnantRegions() const { return m_pRemnantRegions; }
    boost::shared_ptr<Poly2DList> GetMovPolys() const { return m_pMovPolys; }
    size_t OuterStickCacheSize() const { return m_outerStickPolys.size(); }
    size_t InnerStickCacheSize() const { return m_innerStickPolys.size(); }

protected:
    // Starts carrying m_pMovPartPmts: the reference point is their box centre; with detection
    // on the obstacles, size and distances (from the bar, else the options) are taken and
    // UpdateBeforeMov runs.
    void StartCarrying(IMaterialSizePtr matSize, PartInstanceListPtr obstacles, IDisDetectBar* bar);
    // + turns clockwise, - counter-clockwise; true when the key was one of them.
    bool RotateOnKey(unsigned nChar);
    // The carried placements, drawn active while stuck.
    void DrawMovPartPmts(PartPmtDrawer& drawer) const;

    Point2D FindStickPosition(const Point2D& pt);
    Point2D FollowStickPosition(const Point2D& pt);
    // With detection on: the carried placements' instances give the size and the outlines.
    void BuildOutlines(bool exactlyOne);
    // Translates the carried placements (and, when asked, both outline lists).
    void Translate(const Point2D& from, const Point2D& to, bool outlines);
    // The outer loop instances of the carried placements' instances, built afresh.
    LoopInstanceListPtr CarriedOuterLoops() const;
    Rect2D CarriedRect(const Point2D& centre) const;
    // The cache holds them by the region polygon's id; rect is the carried rectangle about the
    // reference point that the outlines are at.
    boost::shared_ptr<Poly2DList> InnerStickPolys(const RemnantRegionPtr& region, const Rect2D& rect);
    boost::shared_ptr<Poly2DList> NearOuterStickPolys(const RemnantRegionPtr& region, const Rect2D& rect);

    IMaterialSizePtr m_pMatSize;
    PartInstanceListPtr m_pOtherPartInsts;
    PartPlacementListPtr m_pMovPartPmts;
    PartAttachConfig m_attachConfig;
    double m_dMovWidth = 0.0;
    double m_dMovHeight = 0.0;
    Point2D m_basePt;
    std::map<std::int64_t, boost::shared_ptr<Polygon2D>> m_outerStickPolys;
    RemnantRegionListPtr m_pRemnantRegions;
    RemnantRegionPtr m_pStuckRegion;
    boost::shared_ptr<Poly2DList> m_pMovPolys;
    boost::shared_ptr<Poly2DList> m_pMovPolysEx;
    std::map<std::int64_t, boost::shared_ptr<Poly2DList>> m_innerStickPolys;

private:
    IDisDetectBar* m_pBoundBar = nullptr;
};

} // namespace Quorvant
