// The copy family of PartPmtManager.
#include "partlayout/calc/PartPmtManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopTool.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/PierceConfigItem.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "partlayout/model/LayoutStore.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kOpenTolerance = 1e-4;
// The offset type of a start cut that is cut on its contour.
constexpr int kOnContour = 2;

void RefreshStartCuts(const PartCamDataPtr& camData)
{
    if (!camData)
        return;
    for (const PatternLoopCutFeaturePtr& feature : *camData->GetLoopFeatureList())
        if (feature && feature->GetLoopStartCutData())
            PatternLoopStartCutDataProcessor::UpdateCache(feature->GetLoopStartCutData());
}

// What the offset of one loop feature needs: its loop, whether and to which side it is offset,
// half its tool's width and the corners kept sharp.
struct LoopOffset {
    IPatternLoopPtr loop;
    bool offset = false;
    int side = 0;
    double distance = 0.0;
    std::vector<std::pair<int64_t, int64_t>> cornerPairs;

    auto Key() const { return std::tie(offset, side, distance, cornerPairs); }
};

LoopOffset OffsetOf(const PatternLoopCutFeaturePtr& feature)
{
    LoopOffset out;
    if (!feature)
        return out;
    const PatternLoopStartCutPtr startCut = feature->GetLoopStartCutData();
    out.loop = startCut && startCut->GetPatternLoop() ? startCut->GetPatternLoop() : feature->GetPatternLoop();
    if (!startCut || !out.loop || out.loop->IsOpenPath(kOpenTolerance))
        return out;
    const int type = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get());
    if (type == kOnContour)
        return out;
    out.offset = true;
    out.side = type == 1 ? 0 : 1;
    out.distance = feature->GetLoopTool() ? 0.5 * feature->GetLoopTool()->GetToolWidth() : 0.0;
    if (feature->GetLoopCorner())
        out.cornerPairs = feature->GetLoopCorner()->GetAllCornerPats();
    return out;
}

// The offsets a CAM data set asks of its part's loops, in feature order; two sets with equal
// signatures can share one offset part.
std::string OffsetSignature(const PartPlacement& placement)
{
    std::ostringstream s;
    s.precision(17);
    s << (placement.GetPart() ? placement.GetPart()->GetID() : 0);
    if (placement.GetCamData())
        for (const PatternLoopCutFeaturePtr& feature : *placement.GetCamData()->GetLoopFeatureList()) {
            const LoopOffset o = OffsetOf(feature);
            s << '|' << o.offset << ',' << o.side << ',' << o.distance;
            for (const auto& pair : o.cornerPairs)
                s << ',' << pair.first << '/' << pair.second;
        }
    return s.str();
}

PartPtr LoadFreshPart(int64_t partID)
{
    try {
        if (const auto conn = DataBaseMgr::ConnectPartDB(partID)) {
            PartPtr part = PartLoader::LoadPart(conn, partID, PARTLOAD_ALL);
            conn->CloseConnection();
            return part;
        }
    } catch (const std::exception&) {
    }
    return PartPtr();
}

// Offsets the closed loops of the placement's part as its CAM data set asks, then rebuilds the
// part's pattern list from its loops. The loops stay the same objects with their ids, and so
// do the patterns that survive the offset, so every CAM data set bound to the part before
// keeps naming its loops and patterns by identity.
void OffsetLoops(const PartPlacement& placement)
{
    const PartCadDataPtr cad = placement.GetPart()->GetCadData();
    for (const PatternLoopCutFeaturePtr& feature : *placement.GetCamData()->GetLoopFeatureList()) {
        const LoopOffset o = OffsetOf(feature);
        // A loop the offset cannot make stays on its contour; the NC code of its sheet is
        // refused (FindUnoffsetLoops), and the log names it here.
        if (o.offset && PatternLoopProcessor::OffsetPolyLoop(o.loop, o.side, o.distance, o.cornerPairs) == 0)
            LayoutStore::Warn("loop " + std::to_string(o.loop->GetID()) + " of part " +
                              std::to_string(placement.GetPart()->GetID()) +
                              " is narrower than its kerf; it has no offset path");
    }
    cad->GetPatternList()->clear();
    for (const IPatternLoopPtr& loop : *cad->GetPatternLoopList())
        cad->GetPatternList()->AddPatterns(loop->GetPatternList());
}

// A copy of the loop on copies of its patterns, its cache built: an offset of it leaves the
// loop and its patterns as they are.
IPatternLoopPtr LoopOnOwnPatterns(const IPatternLoop& source)
{
    const auto patterns = source.GetPatternList();
    const auto clonedPatterns = patterns ? boost::dynamic_pointer_cast<PatternList>(patterns->Clone()) : nullptr;
    const auto clonedLoop = boost::dynamic_pointer_cast<IPatternLoop>(source.Clone());
    if (!clonedPatterns || !clonedLoop)
        return IPatternLoopPtr();
    clonedLoop->IsBoundaryLoop(source.IsBoundaryLoop());
    for (const PatternLoopNodePtr& node : *clonedLoop->GetLoopNodes()) {
        const int index = patterns->GetPatternIndex(node->GetPattern());
        if (index < 0 || static_cast<size_t>(index) >= clonedPatterns->size())
            return IPatternLoopPtr();
        node->SetPattern(clonedPatterns->at(static_cast<size_t>(index)));
    }
    PatternLoopProcessor::UpdateCacheEx(clonedLoop);
    return clonedLoop;
}

// Whether the offset of the loop to the distance is made and a kerf on it keeps to the loop:
// a tenth of the kerf taken off all round, no piece of the material it leaves standing is
// larger than a square of the kerf, and none it cuts across the loop larger than a square of
// half the kerf (the tip of a sharp notch stands as it would under any kerf). A loop whose
// offset fell apart and kept one piece (another lobe of a hole left standing) or whose path
// runs over a stretch narrower than the kerf (a slot, a stroke, a waist) goes beyond that; a
// corner's speck and round-off along a curve do not.
bool OffsetTaken(const IPatternLoop& loop, const LoopOffset& o, double distance)
{
    const IPatternLoopPtr trial = LoopOnOwnPatterns(loop);
    if (!trial || PatternLoopProcessor::OffsetPolyLoop(trial, o.side, distance, o.cornerPairs) != 1)
        return false;
    const NarrowMaterial::Misfit misfit =
        NarrowMaterial::OffsetMisfit(loop, *trial, o.side != 0, distance, 0.2 * o.distance);
    return misfit.missed <= 4 * o.distance * o.distance && misfit.across <= o.distance * o.distance;
}

// Whether the start point names patterns of its own loop (both of a corner start).
bool StartOnLoop(const PatternLoopStartCut& startCut)
{
    const IPatternLoopPtr loop = startCut.GetPatternLoop();
    const IPatternLoopStartCutPtPtr point = startCut.GetLoopStartCutPt();
    if (!loop || !point)
        return true; // nothing to place
    if (loop->GetNodeIdxByPatID(point->GetStartPatternID()) == -1)
        return false;
    if (point->GetStartCutPtType() == START_CUT_PT_CORNER)
        if (const auto corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point))
            return loop->GetNodeIdxByPatID(corner->GetSecondPatID()) != -1;
    return true;
}

std::string IdText(int64_t id)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, id);
    return text;
}

// The parameter configurations of the copies' CAM data sets, read once per offset run.
class OffsetRules {
public:
    ParamConfigPtr Of(int64_t configID)
    {
        auto const found = m_configs.find(configID);
        if (found != m_configs.end())
            return found->second;
        ParamConfigPtr config;
        try {
            if (const auto expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect())
                config = ParamConfigLoader::LoadParamConfig(expLib, configID);
        } catch (const std::exception&) {
        }
        m_configs[configID] = config;
        return config;
    }

private:
    std::map<int64_t, ParamConfigPtr> m_configs;
};

// Repairs every start cut of an offset copy. A start whose pattern the offset took away is
// moved by the offset repair (to the nearest corner of the loop); where that finds no place,
// the start cut is assigned afresh by the rules of the copy's configuration. Either is
// written to the event log, naming the part and the loop.
void RepairAfterOffset(const PartPlacement& copy, OffsetRules& rules)
{
    const PartCamDataPtr camData = copy.GetCamData();
    const std::string part = copy.GetPart() ? "\"" + copy.GetPart()->GetName() + "\"" : std::string("?");
    for (const PatternLoopCutFeaturePtr& feature : *camData->GetLoopFeatureList()) {
        const PatternLoopStartCutPtr startCut = feature ? feature->GetLoopStartCutData() : PatternLoopStartCutPtr();
        const bool lost = startCut && !StartOnLoop(*startCut);
        PatternLoopCutFeatureManager::Check4Offset(feature);
        if (!lost)
            continue;
        const std::string loop = startCut->GetPatternLoop() ? IdText(startCut->GetPatternLoop()->GetID()) : "?";
        if (StartOnLoop(*startCut)) {
            LayoutStore::Warn("The offset of part " + part + " took away the pattern of the start point on loop " +
                              loop + "; the start point moved to the nearest corner.");
            continue;
        }
        const ParamConfigPtr config = rules.Of(camData->GetParamConfigID());
        const auto lead =
            config ? boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD))
                   : LeadAssignmentRulePtr();
        const auto pierce =
            config ? boost::dynamic_pointer_cast<PierceConfigItem>(config->GetItemByType(PARAMCONFIG_ITEM_PIERCE))
                   : PierceConfigItemPtr();
        PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(startCut, lead.get(), pierce.get(), false, copy.GetMatrix());
        LayoutStore::Warn("The offset of part " + part + " took away the pattern of the start point on loop " + loop +
                          "; the start cut was assigned again by the rules of parameter configuration " +
                          IdText(camData->GetParamConfigID()) + ".");
    }
}

} // namespace

PartCamDataPtr PartPmtManager::CloneCamData(const PartCamDataPtr& camData)
{
    if (!camData)
        return PartCamDataPtr();
    auto copy = boost::dynamic_pointer_cast<PartCamData>(camData->Clone());
    RefreshStartCuts(copy);
    return copy;
}

PartPlacementPtr PartPmtManager::BuildPartPmt_byPartItem(const PartItem* item, const Matrix2D& matrix, bool cloneCamData)
{
    if (!item)
        return PartPlacementPtr();
    PartCamDataPtr const camData = cloneCamData ? CloneCamData(item->GetCamData()) : item->GetCamData();
    return boost::make_shared<PartPlacement>(item->GetPart(), camData, matrix);
}

PartPlacementPtr PartPmtManager::ClonePartPmt(const PartPlacement* placement)
{
    if (!placement)
        return PartPlacementPtr();
    auto copy = boost::dynamic_pointer_cast<PartPlacement>(placement->Clone());
    copy->SetCamData(CloneCamData(placement->GetCamData()));
    return copy;
}

PartPlacementPtr PartPmtManager::ClonePartPmt(const PartPlacement* placement, const PartPtr& newPart)
{
    if (!placement || !newPart)
        return PartPlacementPtr();
    auto copy = boost::dynamic_pointer_cast<PartPlacement>(placement->Clone());
    copy->SetPart(newPart);
    const PartPtr oldPart = placement->GetPart();
    copy->SetCamData(PartBuilder::CloneCamData(placement->GetCamData().get(),
                                               oldPart ? oldPart->GetCadData().get() : nullptr, newPart->GetCadData()));
    RefreshStartCuts(copy->GetCamData());
    return copy;
}

PartPlacementListPtr PartPmtManager::ClonePartPmtList(const PartPlacementList* placements,
                                                      const std::map<int64_t, PartPtr>& partsByID)
{
    if (!placements)
        return boost::make_shared<PartPlacementList>();
    auto copy = boost::dynamic_pointer_cast<PartPlacementList>(placements->Clone());
    for (const PartPlacementPtr& p : *copy) {
        const PartPtr oldPart = p->GetPart();
        const auto it = oldPart ? partsByID.find(oldPart->GetID()) : partsByID.end();
        if (it == partsByID.end() || !it->second) {
            DebugWarner::Warn(kWarnPartNotInMap);
            // Never share feature objects with the source sheet.
            p->SetCamData(CloneCamData(p->GetCamData()));
            continue;
        }
        p->SetPart(it->second);
        p->SetCamData(PartBuilder::CloneCamData(p->GetCamData().get(), oldPart->GetCadData().get(),
                                                it->second->GetCadData()));
    }
    return copy;
}

PartInstanceListPtr PartPmtManager::BuildPartInsts(const PartPlacementListPtr& placements)
{
    auto instances = boost::make_shared<PartInstanceList>();
    if (placements)
        for (const PartPlacementPtr& p : *placements)
            instances->AddPartInstanceByPartPlacement(p);
    return instances;
}

void PartPmtManager::UpdateCacheData(const PartPlacementListPtr& placements)
{
    if (!placements)
        return;
    for (const PartPlacementPtr& p : *placements)
        if (p && p->GetCamData())
            PatternLoopStartCutDataProcessor::UpdateCache(p->GetCamData()->GetLoopFeatureList()->GetLoopStartCutDataList());
}

bool PartPmtManager::OffsetPartPmts(const PartPlacementList* placements, const PartInstanceList* instances,
                                    const PartPlacementListPtr& outPlacements, const PartInstanceListPtr& outInstances)
{
    if (!placements || !outPlacements || !outInstances)
        return false;
    // One fresh part per part and offset signature, loaded in the order of first use.
    std::map<std::string, PartPtr> fresh;
    std::vector<std::string> keys;
    for (const PartPlacementPtr& p : *placements) {
        const std::string key = OffsetSignature(*p);
        keys.push_back(key);
        if (fresh.count(key))
            continue;
        const int64_t partID = p->GetPart() ? p->GetPart()->GetID() : 0;
        PartPtr part = LoadFreshPart(partID);
        if (!part) {
            outPlacements->clear();
            outInstances->clear();
            LayoutStore::Warn("the part file " + QvFileHelper::GetPartDBPath(partID).string() +
                              " cannot be loaded; no offset copy of the sheet is made");
            return false;
        }
        fresh[key] = part;
    }

    // Every copy is bound to its fresh part before any offset, while the fresh part's lists
    // are those of the stored part; the offset then changes the shared geometry in place and
    // the copies' features follow it by identity.
    for (size_t i = 0; i < placements->size(); ++i) {
        const PartPlacementPtr copy = ClonePartPmt(placements->at(i).get(), fresh[keys[i]]);
        copy->SetID(placements->at(i)->GetID());
        outPlacements->push_back(copy);
    }
    std::set<std::string> done;
    for (size_t i = 0; i < outPlacements->size(); ++i)
        if (done.insert(keys[i]).second)
            OffsetLoops(*outPlacements->at(i));
    OffsetRules rules;
    for (const PartPlacementPtr& copy : *outPlacements) {
        RepairAfterOffset(*copy, rules);
        RefreshStartCuts(copy->GetCamData());
    }

    if (instances)
        for (const PartInstancePtr& instance : *instances) {
            auto copy = boost::dynamic_pointer_cast<PartInstance>(instance->Clone());
            copy->SetID(instance->GetID());
            const PartPlacementPtr source = instance->GetPartPlacement();
            copy->SetPartPlacement(source ? outPlacements->GetPartPlacementByID(source->GetID()) : PartPlacementPtr());
            outInstances->push_back(copy);
        }
    return true;
}

std::vector<NarrowMaterial::Place> PartPmtManager::FindUnoffsetLoops(const PartCamData& camData)
{
    std::vector<NarrowMaterial::Place> places;
    if (!camData.GetLoopFeatureList())
        return places;
    for (const PatternLoopCutFeaturePtr& feature : *camData.GetLoopFeatureList()) {
        const LoopOffset o = OffsetOf(feature);
        if (!o.offset || !(o.distance > 0) || feature->GetLoopTool()->GetIsToolDiabled() ||
            OffsetTaken(*o.loop, o, o.distance))
            continue;
        // The widest offset the loop takes, to a micrometre.
        double taken = 0, refused = o.distance;
        while (refused - taken > 0.0005) {
            const double mid = 0.5 * (taken + refused);
            (OffsetTaken(*o.loop, o, mid) ? taken : refused) = mid;
        }
        const Rect2D box = o.loop->GetCacheData() ? o.loop->GetCacheData()->GetLoopRect() : Rect2D();
        NarrowMaterial::Place place;
        place.from = Point2D(box.GetXMin(), box.GetYMin());
        place.to = Point2D(box.GetXMax(), box.GetYMax());
        place.width = 2 * taken;
        place.kerf = 2 * o.distance;
        places.push_back(place);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.width < b.width; });
    return places;
}

bool PartPmtManager::AllLoopToolsDisabled(const PartInstance* instance)
{
    const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    if (!placement || !placement->GetCamData())
        return true;
    for (const PatternLoopCutFeaturePtr& feature : *placement->GetCamData()->GetLoopFeatureList())
        if (feature && feature->GetLoopTool() && !feature->GetLoopTool()->GetIsToolDiabled())
            return false;
    return true;
}

} // namespace Quorvant
