#pragma once
// The layout calculations of a sheet, as static functions, family by family.
//
// Topology: which part instance lies in which hole of which other instance, from boxes alone
// (IncludeRect, 1e-4 slack). Inner boxes are visited in ascending loop id, layers in list order.
//
// Intersections: the placements whose lines and arcs cross those of another placement.
//
// Lead interference: every closed loop instance's leads against its own part, the outlines of
// its neighbours (the other items of its layer for a boundary loop, the parts in the hole for
// an inner loop) and the hole that holds its part; an interfering loop is repaired by moving
// its start point to candidate points and by halving both leads, at most five rounds. The
// repairs land in the start cuts that the loop instances' caches point to (the placements' CAM
// data sets, shared by every copy), marked modified. Nothing here keeps state, so the lead
// family may run on a worker thread as long as nobody else touches those start cuts.
//
// Copies: placements made from part items, clones with their own CAM data sets (on the same
// part or re-bound to another part object), the part instances of a list, refreshed start-cut
// caches, and offset copies of a layout whose closed loops already carry the kerf.
//
// Grids: the spacing at which copies of a part keep a gap and nest as closely as the outline
// allows (a no-fit polygon of the outline around itself and rays through it), grids built
// from a single placement and grids exploded into single placements.
//
// Remnant regions and stick polygons: the free regions of the sheet and of the holes with the
// outlines lying directly in them, and the positions of the carried parts' centre at which they
// keep a distance from a neighbour or from a region's boundary.
//
// Remnant line: rays cast from the remnant side, beam by beam, give a staircase line at a
// distance beyond the parts and the largest free piece of the sheet on that side.
#include "cutfeature/NarrowMaterial.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/RectTypes.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstTopItemList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/model/RemnantRegionList.h"
#include "part/PartItem.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Quorvant {

// The quadrant into which the copies of a grid extend, by the signs of its spacing (0 counts
// as positive).
enum tagPartGridDirType {
    PART_GRID_RIGHT_UP = 0,
    PART_GRID_RIGHT_DOWN = 1,
    PART_GRID_LEFT_UP = 2,
    PART_GRID_LEFT_DOWN = 3
};

// Part-instance id to the instance's boundary loop on the sheet.
using OuterLoopGeomMap = std::map<int64_t, boost::shared_ptr<LineArc2DList>>;
// Part-instance id to the topology item of the instance.
using PartTopItemMap = std::map<int64_t, PartInstTopItemPtr>;
// Part-instance id to the loop instances to check for it (built by the caller).
using LoopInstListMap = std::map<int64_t, LoopInstanceListPtr>;

class PartPmtManager {
public:
    PartPmtManager() = delete;

    // --- topology
    // The top layer of the nesting of the instances; idMap receives every item. The cache is
    // GetAllLoopInstanceRect of the same list and must hold every instance.
    static PartInstTopItemListPtr CalcPartTopStruct(const PartInstanceListPtr& instances,
                                                    const PartInstanceRectMap& rectCache, PartTopItemMap& idMap);
    static PartInstTopItemListPtr CalcPartTopStruct(const PartInstanceListPtr& instances,
                                                    const PartInstanceRectMap& rectCache);
    // The list (the layer or a sub-item list at any depth) that directly holds the item of
    // the instance; pre-order, first match. Empty when no item has the instance.
    static PartInstTopItemListPtr GetPartTopLayer(const PartInstTopItemListPtr& layer, int64_t partInstanceID);

    // --- intersections
    // The placements (the same objects) whose geometry crosses another placement's, each
    // once, in the order of the pairs (i, j), i < j.
    static PartPlacementListPtr CalcIntersectingParts(const PartPlacementList* placements);

    // --- lead interference
    // The boundary loop of every instance that has one, on the sheet.
    static OuterLoopGeomMap CalcOutLoopGeom(const PartInstanceListPtr& instances);
    // Checks and repairs every loop instance of the sheet. The placements are not used.
    static void CheckInterfere(const PartPlacementListPtr& placements, const PartInstanceListPtr& instances,
                               const ParamConfigPtr& config);
    // The same over loop instances the caller built (for instance bound to clones of the
    // start cuts); an instance without an entry is checked through its own loop instances.
    static void CheckInterfere(const PartInstanceListPtr& instances, const LoopInstListMap& loopInsts,
                               const LeadAssignmentRule* rule);
    // Checks and repairs the given loop instances of the sheet's part instances; each is
    // tested against the layer that holds its part's item.
    static void ProcessLoopsIntf(const PartInstanceListPtr& instances, const LoopInstanceListPtr& loopInsts,
                                 const LeadAssignmentRule* rule, int onlyShorten, bool warnLeft = true);
    // Checks and repairs one loop instance; layer is the list that holds item. A null notOn
    // or mustOn counts as empty. The leads are first cut to half their room (the part's box
    // for its outline, a hole's box, the box of the hole around an island), and an island's
    // leads halved while they reach across the hole around it. With a clearance, an outline's
    // leads that come nearer than that to the outline of another part beside it count as
    // meeting it, as those that cross it do. Leads that still meet something when every
    // start and halving has been tried get a warning in the event log (unless warnLeft is
    // false: a repair of copies made only to be measured). The leads keep loopClearance off
    // the part's other loops (below 0: the loop's whole kerf, see LoopClearance). True when
    // they end clear.
    static bool ProcessLoopIntf(const PartInstTopItemList* layer, const PartInstTopItem* item,
                                const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                                const LineArc2DList* notOn, const LineArc2DList* mustOn,
                                const LeadAssignmentRule* rule, int onlyShorten, double partClearance = 0.0,
                                bool warnLeft = true, double loopClearance = -1.0);
    // Fits the leads of a loop whose start someone else moved (the start-cut adjustment for the
    // rapid moves) as ProcessLoopIntf fits them, the start left where it was put: its joints'
    // gaps kept off the new start, the leads halved until they keep partClearance off the parts
    // beside it and loopClearance off its part's other loops, and the pierce no nearer the
    // part's contours than formerPierce (the old start's, in the part's coordinates) unless
    // half a kerf off them. No warning; true when they end clear, false otherwise (the caller
    // then gives the old start back).
    static bool FitLeadsOfMovedStart(const PartInstTopItemList* layer, const PartInstTopItem* item,
                                     const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                                     const LeadAssignmentRule* rule, double partClearance, double loopClearance,
                                     const Point2D& formerPierce);
    // The warning of a loop whose leads still meet something when no start and no halving
    // kept them clear: the loop, the part's name and its instance.
    static void WarnLeadsLeftInterfering(const PartInstTopItem& item, const LoopInstance& loopInst);
    // The warning of a loop that cannot be cut as drawn because its pierce has no room: it
    // lies within half a kerf of a contour of its part and no place of the scrap on its kerf
    // side lies half a kerf off them all (a hole narrower than the kerf, a ring of scrap no
    // wider than it; NarrowMaterial::PierceRoom). Names the loop, the part and its instance;
    // whether it warned.
    static bool WarnPierceWithoutRoom(const PartInstance& instance, const LoopInstance& loopInst);
    // How near the leads of the loop, as the sheet lays them, may come to another part: half
    // its kerf, less the machine's allowance of a hundredth, and a whole kerf with the
    // software's offset, which moves a lead half a kerf off its loop (towards a part beside it
    // where the lead runs along it off a tip or a corner). 0 for a loop without a working tool.
    static double LeadClearance(const LoopInstance& loopInst, bool softwareOffset);
    // How near the leads of the loop may come to another loop of its own part as the
    // sequencing fits them: half its kerf and PierceMargin under the controller's kerf (the
    // pierce lies half a kerf off every contour, as the pierce checks ask), a whole kerf with
    // the software's offset, which moves the leads half a kerf into the scrap, towards that
    // loop in a ring. 0 for a loop without a working tool.
    static double LoopClearance(const LoopInstance& loopInst, bool softwareOffset);
    // The kerf the loop is cut with: its tool's width, 0 without a tool or with the tool off.
    static double LoopKerf(const LoopInstance& loopInst);

    // --- copies
    // A single placement of the item's part; its CAM data set is the item's own, or with
    // cloneCamData a clone of it with refreshed start-cut caches.
    static PartPlacementPtr BuildPartPmt_byPartItem(const PartItem* item, const Matrix2D& matrix, bool cloneCamData);
    // A copy (new id, same part) with its own clone of the CAM data set.
    static PartPlacementPtr ClonePartPmt(const PartPlacement* placement);
    // A copy bound to newPart, the CAM data set cloned onto newPart's geometry.
    static PartPlacementPtr ClonePartPmt(const PartPlacement* placement, const PartPtr& newPart);
    // A cloned list whose placements are bound to the parts of the map. A placement whose part
    // is missing from the map gives the debug warning "52434" and keeps its part with a private
    // clone of its CAM data set.
    static PartPlacementListPtr ClonePartPmtList(const PartPlacementList* placements,
                                                 const std::map<int64_t, PartPtr>& partsByID);
    // One instance per copy, placements in order, grid copies rows outer.
    static PartInstanceListPtr BuildPartInsts(const PartPlacementListPtr& placements);
    // Refreshes the start-cut caches of every placement's CAM data set.
    static void UpdateCacheData(const PartPlacementListPtr& placements);
    // Gives each placement whose CAM data set another placement of the list shares (the
    // copies a nesting lays share their part's) a copy of its own, the first keeping the set;
    // the copies of a grid placement stay one. The sequencing fits a copy's leads and start to
    // the parts about that copy, and on a shared set a later copy's fit moved the start of every
    // copy fitted before it. The number of placements given a copy.
    static size_t SeparateSharedCamData(const PartPlacementList& placements);
    // Fills the out lists with copies of the layout on parts reloaded from their files, every
    // closed loop whose start cut is not cut on the contour offset by half its tool's width to
    // its cut side. The copies keep the source ids. Placements of one part whose CAM data sets
    // ask for the same offsets share one reloaded part; other sets get a part of their own.
    // False, with both out lists empty and an event-log warning naming the file, when a part
    // cannot be loaded. The sheet's own placements and parts are not changed.
    static bool OffsetPartPmts(const PartPlacementList* placements, const PartInstanceList* instances,
                               const PartPlacementListPtr& outPlacements, const PartInstanceListPtr& outInstances);
    // The closed loops of the CAM data set that the software's offset cannot make (a hole or
    // slot narrower than its kerf: the offset leaves nothing of it), one place each across the
    // loop's box, its width the widest offset the loop still takes, times two. Cut on its own
    // contour such a loop would come out a kerf too wide. Tried on copies: the set is unchanged.
    static std::vector<NarrowMaterial::Place> FindUnoffsetLoops(const PartCamData& camData);
    // True when every loop feature's tool of the instance's CAM data set is disabled (also for
    // a set without features).
    static bool AllLoopToolsDisabled(const PartInstance* instance);

    // --- grids
    // A grid of the source's part, CAM data set (the same object) and matrix, its spacing the
    // nesting spacing for the gap signed by the direction (0 for a direction outside 0 to 3).
    static PartPlacementPtr BuildGridPartPmt(const PartPlacement* source, double gap, int rows, int columns,
                                             tagPartGridDirType direction);
    // The nesting spacing of the grid's part for the gap, signed by the grid's own direction.
    static std::pair<double, double> CalcGridPartSpacing(const PartPlacementPtr& grid, double gap);
    // One single placement per copy, rows outer, each with its own clone of the CAM data set.
    static PartPlacementListPtr ExplodeGridPart(const PartPlacementPtr& grid);

    // --- remnant regions and stick polygons
    // The free regions of the sheet and of the holes of the instances that can hold a
    // rectangle of minWidth x minHeight; the regions of holes come before the region that
    // holds their part, the sheet's region last.
    static RemnantRegionListPtr CalcRemnantRegions(const IMaterialSizePtr& size, const PartInstanceListPtr& instances,
                                                   double minWidth, double minHeight);
    // The positions of the carried rectangle's centre at which some carried outline touches the
    // neighbour grown by the distance; empty without carried outlines.
    static boost::shared_ptr<Polygon2D> CalcOuterStickPolys(const boost::shared_ptr<Polygon2D>& neighbour,
                                                            const boost::shared_ptr<Poly2DList>& carried,
                                                            const Rect2D& carriedRect, double distance);
    // The positions of the carried rectangle's centre at which every carried outline lies in
    // the region pulled in by the distance; empty when they fit nowhere or none is carried.
    static boost::shared_ptr<Poly2DList> CalcInnerStickPolys(const RemnantRegionPtr& region,
                                                             const boost::shared_ptr<Poly2DList>& carried,
                                                             const Rect2D& carriedRect, double distance);

    // --- remnant line and useful region
    // The line at the distance beyond the parts seen from the side (1 top, 2 left, 3 bottom,
    // 4 right: the values of tagRectSide name the side the rays travel to), over count beams;
    // empty without parts, for another side or for a count below 1.
    static boost::shared_ptr<Line2DList> CalcRemCutLine(const PartPlacementListPtr& placements, const IMaterialSize* size,
                                                        tagRectSide side, int count, double distance);
    // The largest piece of the sheet left free on the side; empty when there is none.
    static boost::shared_ptr<Polygon2D> CalcUsefulRegion(const PartPlacementListPtr& placements,
                                                         const IMaterialSize* size, tagRectSide side, int count);
    // The outline of every copy on the sheet, placements in order, grid copies rows outer: the
    // part's polygon of the map, cloned and moved. A part missing from the map gives none.
    static boost::shared_ptr<Poly2DList> GetPartInstOuterPoly(const PartPlacementListPtr& placements,
                                                              std::map<int64_t, boost::shared_ptr<Polygon2D>> outlines);

    // The code of the warning for a hole loop that gives no polygon.
    static constexpr const char* kWarnHoleWithoutPolygon = "54013";
    // The code of the warning for a placement whose part is missing from the map.
    static constexpr const char* kWarnPartNotInMap = "52434";

    // The number of repair rounds of one loop.
    static constexpr int kMaxRepairRounds = 5;
    // The event-log task of the warning ProcessLoopIntf writes when a loop's leads still meet
    // something after every start and halving (the sequencing's, whose runs call it).
    static constexpr const char* kLeadIntfTask = "Sequencing";
    // The angle (degrees) below which a loop point counts as no corner for the candidates.
    static constexpr double kCandidateCornerAngle = 5.0;

private:
    friend struct PartPmtManagerProbe;

    // The non-negative nesting spacing (X, Y) of the part under the matrix for the gap.
    static std::pair<double, double> CalcGridData(const Part* part, const Matrix2D& matrix, double gap);
    static tagPartGridDirType GetGridPartDir(const PartPlacementPtr& placement);
    // A clone of the CAM data set whose start-cut caches are refreshed; empty for none.
    static PartCamDataPtr CloneCamData(const PartCamDataPtr& camData);
    // The first polygon of the loop's cached lines and arcs moved by the matrix, sleeked;
    // empty when they close none.
    static boost::shared_ptr<Polygon2D> LoopOutline(const IPatternLoop& loop, const Matrix2D& matrix);
    static void CalcRemnantRegions_byPartTopology(const boost::shared_ptr<Polygon2D>& outline, int borderFlag,
                                                  const PartInstTopItemListPtr& layer, const RemnantRegionListPtr& result,
                                                  double minWidth, double minHeight);
    // The polygon of every distinct part of the placements by part id; a part whose outer
    // polygon cannot be computed gets the box of its lines and arcs.
    static std::map<int64_t, boost::shared_ptr<Polygon2D>> GetPartOuterPolyMap(const PartPlacementList& placements);

    static void AddPartInstToTop(const PartInstTopItemListPtr& layer, int64_t parentLoopID, PartTopItemMap& idMap,
                                 const PartInstTopItemPtr& item);
    static bool AreTwoPartPlacementsIntersected(const PartPlacement* a, const Rect2D& ra, const PartPlacement* b,
                                                const Rect2D& rb);
    static int IsLoopInstIntf(const PartInstTopItemList* layer, const PartInstTopItem* item,
                              const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                              const LineArc2DList* notOn, const LineArc2DList* mustOn,
                              double partClearance = 0.0, double loopClearance = -1.0);
    static void CheckLeadLength(const PatternLoopStartCutPtr& startCut, const Rect2D& space);
    // loopInsts may be null: every item's loop instances are built from its instance.
    static void CheckPartInstsIntf(const PartInstTopItemList* layer, const OuterLoopGeomMap& outerGeom,
                                   const LeadAssignmentRule* rule, const LoopInstListMap* loopInsts = nullptr);
    // The lead-in then the lead-out of the loop instance, on the sheet.
    static boost::shared_ptr<LineArc2DList> LeadGeom(const LoopInstance& loopInst);
};

} // namespace Quorvant
