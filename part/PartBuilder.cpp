/*
 * Builds parts and copies them, with CAM data bound to the geometry beside it. A build makes an
 * empty part, assigns cutting features to the loops in BuildCamData, where the BuildPartCamData
 * overloads meet, and joins both in Assembled. A copy runs in a fixed order: an index of the
 * source positions, then the geometry, which records where each loop went, then the CAM data sets,
 * whose loops and pattern ids are looked up through that index and record. Separately, a drawing's
 * loop nesting is turned into a tree of parts and holes.
 */
#include "part/PartBuilder.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/NarrowMaterial.h"
#include "cutfeature/PartCamDataList.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/LoopTopItem.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/StdPatternLoop.h"
#include "options/QVOptionInfo.h"
#include "part/PartCopyIndex.h"
#include "part/PartTopItem.h"
#include "utility/CancelPoint.h"
#include "utility/DateHelper.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>

namespace Quorvant {

namespace {

// Passed to IsOpenPath when the part topology is built: a loop that counts as open at this
// tolerance does not become a part.
constexpr double kOpenPathTolerance = 0.0001;

void Warn(std::string const& text)
{
    LogMgr::WriteWarning(PartBuilder::LogTaskName, text);
}

std::string IdText(int64_t id)
{
    // The longest value, -9223372036854775808, takes 20 characters and the terminator, so 32 bytes
    // hold any id.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, id);
    return buf;
}

unsigned PatternCountLimit()
{
    return QVOptionInfo::GetInstance()->GetImpExpConfig()->GetPatternCountLimit();
}

int RecognitionSwitch()
{
    // Any non-zero option value becomes 1, so the loop builder receives just 0 or 1.
    return QVOptionInfo::GetInstance()->GetImpExpConfig()->GetRecognizeSwitch() != 0 ? 1 : 0;
}

// The limit itself is still allowed: with a limit of 500, a part of 500 patterns is not large and
// one of 501 is. A limitCheck of 0 answers false before the list or the option is read, and a
// missing pattern list counts as 0 patterns.
bool IsLarge(PartCadData const& geometry, int limitCheck)
{
    if (limitCheck == 0)
        return false;
    PatternListPtr const patterns = geometry.GetPatternList();
    size_t const count = patterns ? patterns->size() : 0;
    return count > static_cast<size_t>(PatternCountLimit());
}

boost::shared_ptr<DBConnect> ExpertLibrary()
{
    return DataBaseMgr::GetInstance()->GetExpLibDBConnect();
}

// The copied pattern at the source position of the pattern id; empty when the id is not in
// the source list or the copy is shorter.
IPatternPtr CopiedPatternOfID(PartCopyIndex const& index, PatternList const& copied, int64_t id)
{
    int const i = index.PatternIndexByID(id);
    if (i < 0 || static_cast<size_t>(i) >= copied.size())
        return IPatternPtr();
    return copied[i];
}

// Removes every element for which keep gives false, keeping the order of the rest.
template <typename List, typename Keep>
void KeepOnly(List& list, Keep keep)
{
    // remove_if calls keep exactly once per element. The callers rely on this, because their keep
    // functions also rewrite the element's pattern or ids; a second call would look up an id that
    // has already been replaced.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto const& item) { return !keep(item); }), list.end());
}

} // namespace

PartPtr PartBuilder::NewPart(std::string const& name)
{
    auto part = boost::make_shared<Part>();
    part->SetName(name);
    // The clock is read separately for each time, so the create and modify times of a new part
    // need not be equal.
    part->SetCreateTime(DateHelper::GetTickCount());
    part->SetModifyTime(DateHelper::GetTickCount());
    return part;
}

// The part holds the caller's geometry object itself, so a later change to that object shows in
// the part. The CAM data list is made new and replaces any list the part had.
PartPtr PartBuilder::Assembled(PartPtr const& part, PartCadDataPtr const& geometry, PartCamDataPtr camData)
{
    part->SetCadData(geometry);
    auto camDataList = boost::make_shared<PartCamDataList>();
    camDataList->push_back(std::move(camData));
    part->SetCamDataList(camDataList);
    return part;
}

PartPtr PartBuilder::BuildPart(std::string const& name, PartCadDataPtr geometry, int64_t configID, int limitCheck)
{
    return BuildPart(name, std::move(geometry), configID, ExpertLibrary(), limitCheck);
}

PartPtr PartBuilder::BuildPart(std::string const& name, PartCadDataPtr geometry, int64_t configID,
                               boost::shared_ptr<DBConnect> const& expLib, int limitCheck)
{
    PartPtr const part = NewPart(name);
    return Assembled(part, geometry, BuildPartCamData(geometry, configID, expLib, limitCheck));
}

PartPtr PartBuilder::BuildPart(std::string const& name, PartCadDataPtr geometry, ParamConfig const* config,
                               int limitCheck)
{
    PartPtr const part = NewPart(name);
    return Assembled(part, geometry, BuildPartCamData(geometry, config, limitCheck));
}

PartPtr PartBuilder::BuildExtPart(std::string const& name, PatternListPtr first, PatternListPtr second,
                                  int64_t configID)
{
    return BuildExtPart(name, BuildExtGeometry(name, std::move(first), std::move(second)), configID);
}

PartCadDataPtr PartBuilder::BuildExtGeometry(std::string const& name, PatternListPtr first, PatternListPtr second)
{
    return BuildExtGeometry(name, std::move(first), std::move(second), nullptr);
}

PartCadDataPtr PartBuilder::BuildExtGeometry(std::string const& name, PatternListPtr first, PatternListPtr second,
                                             std::vector<MessageRequest>* notices)
{
    // Read once and passed for both recognition arguments, so the two cannot disagree within one
    // build.
    int const recognise = RecognitionSwitch();
    return PatternLoopBuilder::BuildPartCadData(std::move(first), std::move(second), recognise, recognise, name, notices);
}

PartCadDataPtr PartBuilder::BuildExtGeometry(std::string const& name, DrawingEntities first, PatternListPtr second,
                                             std::vector<MessageRequest>* notices)
{
    int const recognise = RecognitionSwitch();
    return PatternLoopBuilder::BuildPartCadData(std::move(first), std::move(second), recognise, recognise, name, notices);
}

PartPtr PartBuilder::BuildExtPart(std::string const& name, PartCadDataPtr geometry, int64_t configID)
{
    return BuildExtPart(name, std::move(geometry), configID, ExpertLibrary(), nullptr);
}

PartPtr PartBuilder::BuildExtPart(std::string const& name, PartCadDataPtr geometry, int64_t configID,
                                  boost::shared_ptr<DBConnect> const& expLib, std::vector<MessageRequest>* notices)
{
    PartPtr const part = NewPart(name);
    // Only here does -1 turn into the id of the default configuration; the other builds hand it on
    // as it is. Without a connection it stays -1, and the build ends in BuildCamData's branch for
    // a missing configuration: a warning and a set without features.
    if (configID == -1)
        configID = expLib ? ParamConfigLoader::LoadDflParamConfig(expLib)->GetParamConfigID() : -1;
    CancelPoint::Check();
    // The 1 switches the pattern-count limit on, whatever the caller; the rectangle and the circle
    // pass 0.
    PartPtr const built = Assembled(part, geometry, BuildPartCamData(geometry, configID, expLib, 1));
    CancelPoint::Check();
    // Loops closer than their kerf cannot be cut as drawn: the part is kept (the drawing or the
    // tool may be changed) and the user is told where; its NC code is refused.
    if (PartCamDataListPtr const sets = built->GetCamDataList(); sets && !sets->empty() && sets->front())
        if (std::optional<MessageRequest> const notice = NarrowMaterial::Notice(name, *sets->front())) {
            if (notices)
                notices->push_back(*notice);
            else
                MessageSink::Post(*notice);
        }
    return built;
}

// A width of 30 and a height of 20 give the lines (0,0)-(30,0), (30,0)-(30,20), (30,20)-(0,20) and
// (0,20)-(0,0). The sizes are not checked: a zero gives lines of no length, and one negative size
// reverses the direction of travel.
PartPtr PartBuilder::BuildRectPart(std::string const& name, double width, double height, int64_t configID)
{
    PartPtr const part = NewPart(name);
    auto patterns = boost::make_shared<PatternList>();
    Point2D const corners[] = {Point2D(0, 0), Point2D(width, 0), Point2D(width, height), Point2D(0, height)};
    // The remainder closes the outline: for i = 3 the end corner is (3 + 1) % 4 = 0, the start of
    // the first line.
    for (int i = 0; i < 4; ++i)
        patterns->push_back(boost::make_shared<LinePattern>(corners[i], corners[(i + 1) % 4]));
    patterns->UpdateCache();

    auto loop = boost::make_shared<PolygonPatternLoop>();
    for (IPatternPtr const& line : *patterns)
        loop->AppendPattern(line, 1);
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(loop);
    // The caches are refreshed from the bottom up: the patterns before the loops that use them,
    // and the loops before the boundary loop is determined.
    PatternLoopProcessor::UpdateCache(loops);
    loops->UpdateBoundaryLoop();

    auto geometry = boost::make_shared<PartCadData>(patterns, loops);
    return Assembled(part, geometry, BuildPartCamData(geometry, configID, 0));
}

PartPtr PartBuilder::BuildRoundPart(std::string const& name, double radius, int64_t configID)
{
    PartPtr const part = NewPart(name);
    auto circle = boost::make_shared<CirclePattern>();
    // This is a local copy of the vector, so the new length reaches the circle only through
    // SetBaseVector. The centre is not set; it stays where a new CirclePattern has it.
    Vector2D base = circle->GetBaseVector();
    base.Magnitude(radius);
    circle->SetBaseVector(base);
    auto patterns = boost::make_shared<PatternList>();
    patterns->push_back(circle);
    patterns->UpdateCache();

    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1)));
    PatternLoopProcessor::UpdateCache(loops);
    loops->UpdateBoundaryLoop();

    auto geometry = boost::make_shared<PartCadData>(patterns, loops);
    return Assembled(part, geometry, BuildPartCamData(geometry, configID, 0));
}

PartCamDataPtr PartBuilder::BuildPartCamData(PartCadDataPtr const& geometry, int64_t configID, int limitCheck)
{
    return BuildPartCamData(geometry, configID, ExpertLibrary(), limitCheck);
}

PartCamDataPtr PartBuilder::BuildPartCamData(PartCadDataPtr const& geometry, int64_t configID,
                                             boost::shared_ptr<DBConnect> const& expLib, int limitCheck)
{
    // Without a connection the configuration is empty, which BuildCamData handles like an id that
    // was not found. The local pointer keeps the loaded configuration alive while BuildCamData
    // works with the raw one.
    ParamConfigPtr const config = expLib ? ParamConfigLoader::LoadParamConfig(expLib, configID) : ParamConfigPtr();
    CancelPoint::Check();
    return BuildCamData(geometry, configID, config.get(), limitCheck);
}

PartCamDataPtr PartBuilder::BuildPartCamData(PartCadDataPtr const& geometry, ParamConfig const* config,
                                             int limitCheck)
{
    // A null configuration is recorded as id -1, and the set then stays without features.
    return BuildCamData(geometry, config ? config->GetID() : -1, config, limitCheck);
}

PartCamDataPtr PartBuilder::BuildCamData(PartCadDataPtr const& geometry, int64_t configID, ParamConfig const* config,
                                         int limitCheck)
{
    auto camData = boost::make_shared<PartCamData>();
    // Set before the configuration is tested, so that a set without features still tells which
    // configuration was asked for.
    camData->SetParamConfigID(configID);
    if (!config) {
        // No rules to assign from: the set records the id and stays without features.
        Warn("The parameter configuration " + IdText(configID) +
             " does not exist: the part's CAM data set has no cutting features.");
        return camData;
    }
    bool const large = geometry && IsLarge(*geometry, limitCheck);
    PatternLoopListPtr const loops = geometry ? geometry->GetPatternLoopList() : PatternLoopListPtr();
    // Stands in for a missing geometry or loop list, so that AssignFeatures gets a list in either
    // case and simply finds no loops.
    PatternLoopList const empty;
    // The features go straight into the new set's own list. The flag is 0 for a large part, which
    // then gets no micro-joints and no corners, and 1 otherwise.
    PatternLoopCutFeatureManager::AssignFeatures(loops ? loops.get() : &empty, camData->GetLoopFeatureList(), config,
                                                 large ? 0 : 1, Matrix2D());
    return camData;
}

// The source must not be null. One index serves the geometry and all the CAM data sets, and
// copiedLoopAt is filled by CloneCadData before CloneCamData reads it, so the geometry has to be
// cloned first. If the source has no geometry, the sets are still cloned, but each of their
// features is dropped with a warning, since no loop can be found for it.
PartPtr PartBuilder::ClonePart(Part const* source)
{
    auto copy = boost::make_shared<Part>(source->GetName(), source->GetComment());
    copy->SetCreateTime(DateHelper::GetTickCount());
    copy->SetModifyTime(source->GetModifyTime());
    if (ExtPropValListPtr const props = source->GetExtPropValList())
        copy->SetExtPropValList(boost::dynamic_pointer_cast<ExtPropValList>(props->Clone()));

    PartCadDataPtr const sourceGeometry = source->GetCadData();
    PartCopyIndex const index(sourceGeometry.get());
    std::vector<int> copiedLoopAt;
    PartCadDataPtr const geometry = sourceGeometry ? CloneCadData(sourceGeometry.get(), index, copiedLoopAt)
                                                   : PartCadDataPtr();
    copy->SetCadData(geometry);

    auto camDataList = boost::make_shared<PartCamDataList>();
    copy->SetCamDataList(camDataList);
    if (PartCamDataListPtr const sets = source->GetCamDataList()) {
        for (PartCamDataPtr const& set : *sets) {
            if (set)
                camDataList->push_back(CloneCamData(set.get(), index, copiedLoopAt, geometry));
        }
    }
    return copy;
}

PartCadDataPtr PartBuilder::CloneCadData(PartCadData const* source)
{
    PartCopyIndex const index(source);
    std::vector<int> copiedLoopAt;
    return CloneCadData(source, index, copiedLoopAt);
}

// The index must have been built from this same source, because its positions are used directly in
// the cloned pattern list. The source must not be null; a missing pattern or loop list becomes an
// empty one in the copy.
PartCadDataPtr PartBuilder::CloneCadData(PartCadData const* source, PartCopyIndex const& index,
                                         std::vector<int>& copiedLoopAt)
{
    PatternListPtr const sourcePatterns = source->GetPatternList();
    PatternLoopListPtr const sourceLoops = source->GetPatternLoopList();
    auto patterns = sourcePatterns ? boost::dynamic_pointer_cast<PatternList>(sourcePatterns->Clone())
                                   : boost::make_shared<PatternList>();
    auto cloned = sourceLoops ? boost::dynamic_pointer_cast<PatternLoopList>(sourceLoops->Clone())
                              : boost::make_shared<PatternLoopList>();

    // The clones keep the source's order; loops left without nodes are left out.
    auto loops = boost::make_shared<PatternLoopList>();
    // Each entry stays -1 until its loop is kept. With three loops of which the middle one loses
    // all its nodes, the result is 0, -1, 1: the third source loop stands at position 1 of the
    // copy.
    copiedLoopAt.assign(cloned->size(), -1);
    for (size_t k = 0; k < cloned->size(); ++k) {
        IPatternLoopPtr const& loop = (*cloned)[k];
        PatternLoopNodeListPtr const nodes = loop->GetLoopNodes();
        KeepOnly(*nodes, [&](PatternLoopNodePtr const& node) {
            // The lookup goes by the address of the pattern object in the source list, so it has
            // to happen while the cloned node still refers to the source's pattern, before
            // SetPattern moves it to the copied one.
            int const i = node->GetPattern() ? index.PatternIndex(node->GetPattern().get()) : -1;
            if (i < 0 || static_cast<size_t>(i) >= patterns->size()) {
                Warn("A node of loop " + IdText((*sourceLoops)[k]->GetID()) +
                     " names a pattern outside the part's pattern list: the copy leaves it out.");
                return false;
            }
            node->SetPattern((*patterns)[i]);
            return true;
        });
        if (nodes->empty()) {
            Warn("Loop " + IdText((*sourceLoops)[k]->GetID()) + " has no node left: the copy leaves it out.");
            continue;
        }
        // The flag and the depth are taken over from the source loop at the same position rather
        // than worked out again from the copied loops.
        loop->IsBoundaryLoop((*sourceLoops)[k]->IsBoundaryLoop());
        loop->SetContainmentDepth((*sourceLoops)[k]->GetContainmentDepth());
        copiedLoopAt[k] = static_cast<int>(loops->size());
        loops->push_back(loop);
    }
    // Runs after the nodes have been moved to the copied patterns, so the caches are computed from
    // the copy's own geometry.
    PatternLoopProcessor::UpdateCacheEx(loops);
    return boost::make_shared<PartCadData>(patterns, loops);
}

// Binds a set to geometry that was copied earlier. Nothing is known here about loops left out of
// that copy, so each source loop is taken to stand at its old position: three loops give 0, 1, 2.
// ClonePart passes the recorded positions instead.
PartCamDataPtr PartBuilder::CloneCamData(PartCamData const* camData, PartCadData const* sourceGeometry,
                                         PartCadDataPtr const& copiedGeometry)
{
    PartCopyIndex const index(sourceGeometry);
    size_t const loopCount =
        sourceGeometry && sourceGeometry->GetPatternLoopList() ? sourceGeometry->GetPatternLoopList()->size() : 0;
    std::vector<int> copiedLoopAt(loopCount);
    for (size_t k = 0; k < loopCount; ++k)
        copiedLoopAt[k] = static_cast<int>(k);
    return CloneCamData(camData, index, copiedLoopAt, copiedGeometry);
}

PartCamDataPtr PartBuilder::CloneCamData(PartCamData const* camData, PartCopyIndex const& index,
                                         std::vector<int> const& copiedLoopAt, PartCadDataPtr const& copiedGeometry)
{
    auto copy = boost::dynamic_pointer_cast<PartCamData>(camData->Clone());
    // These empty lists replace missing ones, so the lookups below fail on the size check and need
    // no test for null.
    PatternLoopList const noLoops;
    PatternList const noPatterns;
    PatternLoopList const& loops =
        copiedGeometry && copiedGeometry->GetPatternLoopList() ? *copiedGeometry->GetPatternLoopList() : noLoops;
    PatternList const& patterns =
        copiedGeometry && copiedGeometry->GetPatternList() ? *copiedGeometry->GetPatternList() : noPatterns;

    // A copy that kept the ids (the same part loaded again, or its geometry changed in place)
    // is bound by identity: the loop and the patterns of the same ids, never the objects that
    // happen to stand at the source's positions. Other copies have new ids in the source's
    // order and are bound by position.
    PartCopyIndex const copyIndex(copiedGeometry.get());
    // Set by loopOf for the feature at hand and read by newID, so loopOf must run first for each
    // feature. A feature without a loop is dropped before newID is called, and so never uses the
    // value left by the one before it.
    bool sameIDs = false;
    // Tries the loop's id in the copy first, then goes through the source position. Say the source
    // loops have the ids 11, 12 and 13, the copy has new ids and copiedLoopAt is 0, -1, 1: a
    // feature on loop 13 has k = 2 and gets loops[1], while one on loop 12 gets an empty pointer.
    auto loopOf = [&](PatternLoopCutFeature const& feature) {
        IPatternLoopPtr const old = feature.GetPatternLoop();
        int const same = old ? copyIndex.LoopIndexByID(old->GetID()) : -1;
        sameIDs = same >= 0 && static_cast<size_t>(same) < loops.size();
        if (sameIDs)
            return loops[same];
        int const k = old ? index.LoopIndexByID(old->GetID()) : -1;
        if (k < 0 || static_cast<size_t>(k) >= copiedLoopAt.size())
            return IPatternLoopPtr();
        int const at = copiedLoopAt[k];
        return at < 0 || static_cast<size_t>(at) >= loops.size() ? IPatternLoopPtr() : loops[at];
    };
    // Translates a source pattern id and returns false if the copy has no such pattern. If the id
    // 7 stands third in the source list and the third copied pattern has the id 42, then id
    // becomes 42. With kept ids the number stays 7 and only its presence in the copy is checked.
    // Callers use id only after a true result.
    auto newID = [&](int64_t oldID, int64_t& id) {
        if (sameIDs) {
            id = oldID;
            return copyIndex.PatternIndexByID(oldID) >= 0;
        }
        IPatternPtr const pattern = CopiedPatternOfID(index, patterns, oldID);
        if (pattern)
            id = pattern->GetID();
        return static_cast<bool>(pattern);
    };

    KeepOnly(*copy->GetLoopFeatureList(), [&](PatternLoopCutFeaturePtr const& feature) {
        IPatternLoopPtr const loop = feature ? loopOf(*feature) : IPatternLoopPtr();
        if (!loop) {
            Warn("A cutting feature names a loop outside the part's geometry: the copy leaves it out.");
            return false;
        }
        feature->SetPatLoop(loop);
        // The tool holds a loop pointer of its own, as do the start cut, corners and micro-joints
        // below. Each must be moved to the copied loop, or it would go on referring to the
        // source's geometry; PartDrawer, for one, draws the loop it gets from the tool.
        if (PatternLoopToolPtr const tool = feature->GetLoopTool())
            tool->SetPatLoop(loop);

        if (PatternLoopStartCutPtr const startCut = feature->GetLoopStartCutData()) {
            startCut->SetPatLoop(loop);
            if (IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt()) {
                int64_t id = 0;
                bool known = newID(point->GetStartPatternID(), id);
                if (known)
                    point->SetStartPatternID(id);
                // A corner start point names two patterns, and both must be found. The second is
                // looked up only if the first was known.
                if (point->GetStartCutPtType() == START_CUT_PT_CORNER) {
                    if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point)) {
                        known = known && newID(corner->GetSecondPatID(), id);
                        if (known)
                            corner->SetSecondPatID(id);
                    }
                }
                // An unbound start point drops the whole feature, whereas an unbound corner or
                // micro-joint further down costs only that one entry. The point may already hold a
                // new first id here, which does not matter because the feature leaves the list.
                if (!known) {
                    Warn("The start point on loop " + IdText(loop->GetID()) +
                         " names a pattern outside the part's pattern list: the copy leaves the loop's features out.");
                    return false;
                }
            }
            // Comes after the loop and the pattern ids have been replaced, so that the cache is
            // derived from the copied geometry. It also runs when the start cut has no start
            // point.
            PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        }

        if (PatternLoopCornerPtr const corners = feature->GetLoopCorner()) {
            corners->SetPatLoop(loop);
            if (CornerListPtr const list = corners->GetCornerList()) {
                KeepOnly(*list, [&](ICornerPtr const& corner) {
                    int64_t first = 0;
                    int64_t second = 0;
                    // Both ids are translated before either is written, so a corner never holds
                    // one new and one old id.
                    if (!newID(corner->GetFirstPatID(), first) || !newID(corner->GetSecondPatID(), second)) {
                        Warn("A corner on loop " + IdText(loop->GetID()) +
                             " names a pattern outside the part's pattern list: the copy leaves it out.");
                        return false;
                    }
                    corner->SetFirstPatID(first);
                    corner->SetSecondPatID(second);
                    return true;
                });
            }
        }

        if (PatternLoopMicroJointPtr const joints = feature->GetLoopMicroJoint()) {
            joints->SetPatLoop(loop);
            if (MicroJointListPtr const list = joints->GetMicroJointList()) {
                KeepOnly(*list, [&](MicroJointPtr const& joint) {
                    int64_t id = 0;
                    if (!newID(joint->GetPatternID(), id)) {
                        Warn("A micro-joint on loop " + IdText(loop->GetID()) +
                             " names a pattern outside the part's pattern list: the copy leaves it out.");
                        return false;
                    }
                    joint->SetPatternID(id);
                    return true;
                });
            }
        }
        return true;
    });
    return copy;
}

// A null topology gives an empty list. A top-level node whose loop is missing or open is skipped
// with everything nested in it: its children are not searched for parts.
PartTopItemListPtr PartBuilder::CalcPartTopStruct(LoopTopItemList const* loopTopology)
{
    auto parts = boost::make_shared<PartTopItemList>();
    if (!loopTopology)
        return parts;
    for (LoopTopItemPtr const& node : *loopTopology) {
        IPatternLoopPtr const loop = node->GetPatternLoop();
        if (!loop || loop->IsOpenPath(kOpenPathTolerance))
            continue;
        auto item = boost::make_shared<PartTopItem>(loop);
        SearchLoopTopItem(*node, *item);
        parts->push_back(item);
    }
    return parts;
}

// Each call covers two levels of nesting, the holes and the parts inside them, and recurses for
// each such part. For a plate A with a hole B that contains a plate C with a hole D, A gets the
// inner loop B and the sub-item C, and C gets the inner loop D.
void PartBuilder::SearchLoopTopItem(LoopTopItem const& node, PartTopItem& item)
{
    LoopTopItemListPtr const children = node.GetSubItemList();
    if (!children)
        return;
    for (LoopTopItemPtr const& child : *children) {
        // Inner loops are taken without the open-path test, which applies only to loops that would
        // become parts.
        item.GetInnerLoopList()->push_back(child->GetPatternLoop());
        LoopTopItemListPtr const grandChildren = child->GetSubItemList();
        if (!grandChildren)
            continue;
        for (LoopTopItemPtr const& grandChild : *grandChildren) {
            IPatternLoopPtr const loop = grandChild->GetPatternLoop();
            if (!loop || loop->IsOpenPath(kOpenPathTolerance))
                continue;
            auto sub = boost::make_shared<PartTopItem>(loop);
            SearchLoopTopItem(*grandChild, *sub);
            item.GetSubItemList()->push_back(sub);
        }
    }
}

} // namespace Quorvant
