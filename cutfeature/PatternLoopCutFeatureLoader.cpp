/*
 * Turns rows of the cutfeature_ tables into loop feature objects bound to loops that the caller
 * supplies. There are two paths: a bulk load of a whole CAM data set, which joins leads, start
 * cuts and micro-joints in a few queries and matches them by id, and single-object loads by stored
 * id. Both use the same row readers, which address columns by position, so the column order of the
 * tables is part of the contract. Tools and corner sets are queried once per feature row even in
 * the bulk load. Objects are filled first and their modified flags cleared last, so that loading
 * alone does not look like an edit.
 */
#include "cutfeature/PatternLoopCutFeatureLoader.h"

#include "basedata/LogMgr.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/SqlText.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <unordered_map>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

using DBConnectPtr = PatternLoopCutFeatureLoader::DBConnectPtr;
using Fields = boost::shared_ptr<DBFieldList>;

// Every row of a query, read to its end so that queries never interleave.
std::vector<Fields> Rows(DBConnect& conn, std::string const& sql)
{
    // A record without a field list is dropped here, so callers may dereference each returned
    // pointer without a check.
    std::vector<Fields> rows;
    int const handle = conn.ExecuteQuery(sql);
    while (boost::shared_ptr<DBRecord> record = conn.GetNextRecord(handle)) {
        if (Fields fields = record->GetDBFieldList())
            rows.push_back(std::move(fields));
    }
    return rows;
}

// Table and column go into the statement as they are, so pass literals only. The order matters to
// callers that keep one row of several: they take the last, the one with the highest rowid.
std::string ById(const char* table, const char* column, int64_t id)
{
    return std::string("select * from ") + table + " where " + column + " = " + SqlText::Id(id) + " order by rowid;";
}

// Column numbers count from 0 here.
int64_t I64(DBFieldList const& f, size_t col) { return col < f.size() && f[col] ? f[col]->AsInt64() : -1; }
// A column past the end of the row, or one with no field, reads as 0 here and in Dbl, and as an
// empty text in Txt. I64 gives -1 instead, the value that stands for no id.
int I32(DBFieldList const& f, size_t col) { return col < f.size() && f[col] ? f[col]->AsInt32() : 0; }
double Dbl(DBFieldList const& f, size_t col) { return col < f.size() && f[col] ? f[col]->AsDouble() : 0.0; }
std::string Txt(DBFieldList const& f, size_t col) { return col < f.size() && f[col] ? f[col]->AsText() : std::string(); }

// Only logs; the caller decides what to leave out. The message goes under the writer's task name,
// so that loading and saving report in one place.
void Warn(std::string const& what, int kind, int64_t id)
{
    LogMgr::WriteWarning(PatternLoopCutFeatureWriter::LogTaskName,
                         "Skipped a stored " + what + " of unknown kind " + std::to_string(kind) + " (id " +
                             std::to_string(id) + ").");
}

// The flag is stored as a floating-point number, so it is compared with a tolerance: 1.0 and
// 0.9999999999 count as at the corner, 0.0 and 0.5 do not.
bool AtCorner(double stored) { return std::fabs(stored - 1.0) <= 1e-9; }

// Column 3 picks the class and column 2 is passed to it as the lead type. Columns 4 to 6 are
// parameters whose meaning depends on the class: the sixth is a third value for two lines, a
// corner flag for a line or an arc, and is not read for the others.
ILeadInOutPtr LoaderLeadOf(DBFieldList const& f)
{
    auto const type = static_cast<tagLeadType>(I32(f, 2));
    int const kind = I32(f, 3);
    double const a = Dbl(f, 4), b = Dbl(f, 5), c = Dbl(f, 6);
    ILeadInOutPtr lead;
    switch (kind) {
    case LEAD_NONE:
        lead = boost::make_shared<LeadInOutNone>(type);
        break;
    case LEAD_LINE: {
        auto line = boost::make_shared<LeadInOutLine>(type, a, b);
        // With an argument IsAtCorner sets the flag. It takes an int, hence the explicit 1 or 0.
        line->IsAtCorner(AtCorner(c) ? 1 : 0);
        lead = line;
        break;
    }
    case LEAD_TWO_LINES:
        lead = boost::make_shared<LeadInOutTwoLine>(type, a, b, c);
        break;
    case LEAD_ARC: {
        auto arc = boost::make_shared<LeadInOutArc>(type, a, b);
        arc->IsAtCorner(AtCorner(c) ? 1 : 0);
        lead = arc;
        break;
    }
    case LEAD_LINE_ARC:
        lead = boost::make_shared<LeadInOutLineArc>(type, a, b);
        break;
    case LEAD_HOOK:
        lead = boost::make_shared<LeadInOutHook>(type, a, b);
        break;
    default:
        Warn("lead", kind, I64(f, 0));
        // An empty result stands for an unknown kind, so callers test the pointer before they use
        // or store it.
        return {};
    }
    lead->SetID(I64(f, 0));
    // Cleared after the last setter, so that filling the object does not count as a change.
    lead->SetModified(0);
    return lead;
}

// Start cuts stored before the kerf side followed the containment depth cut every island (a
// closed loop in a hole, material inside it) like a hole, with the kerf and the leads on its
// material. Such a side is read as the scrap side outside the island; a cut on the contour,
// and any side that already keeps the kerf off the material, stays as it was stored. The
// store is written again only when the part is saved.
void MendIslandCutSide(PatternLoopStartCutPtr const& startCut)
{
    // The side, the leads and the point must already be set, since the cut offset is calculated
    // from the start cut. A loop of depth 1 returns at once; a closed loop of depth 2 with
    // material inside is changed only if its offset comes out as inside. The tolerance 1e-4 equals
    // the one the feature manager uses to call a loop closed.
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    if (!loop || loop->GetContainmentDepth() < 2 || !loop->IsMaterialInside() || loop->IsOpenPath(1e-4) ||
        PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get()) != LOOP_CUT_OFFSET_INSIDE)
        return;
    PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(startCut);
    LogMgr::WriteWarning(PatternLoopCutFeatureWriter::LogTaskName,
                         "The stored cut side of island loop " + std::to_string(loop->GetID()) +
                             " put the kerf on its material; it is read as outside the island.");
}

// The start cut of a stored row on the loop, its leads taken from the list by id.
template <class LeadById>
PatternLoopStartCutPtr StartCutOf(DBFieldList const& f, IPatternLoopPtr const& loop, LeadById const& leadById)
{
    // Builds the start cut in a fixed order: point, leads, side, then the island correction that
    // depends on them, and the flag last. The lookup is a parameter because the bulk load searches
    // a map of the whole data set, while the single load searches only the leads of this start
    // cut.
    auto startCut = boost::make_shared<PatternLoopStartCut>(loop);
    startCut->SetID(I64(f, 0));
    int64_t const patternID = I64(f, 2);
    PatternPosition const position(I32(f, 3), Dbl(f, 4));
    int const follow = I32(f, 7);
    int const kind = I32(f, 9);
    double const overCut = Dbl(f, 13);
    switch (kind) {
    case START_CUT_PT_GEOMETRY:
        startCut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(patternID, position, overCut, follow));
        break;
    case START_CUT_PT_OPEN_LOOP:
        // An open loop takes only the pattern and the position; the over-cut and follow values of
        // the row are not used.
        startCut->SetLoopStartCutPt(boost::make_shared<OpenLoopStartCutPt>(patternID, position));
        break;
    case START_CUT_PT_CORNER:
        // A corner point lies between two patterns, so columns 10 to 12 give the second pattern's
        // id and its position.
        startCut->SetLoopStartCutPt(boost::make_shared<CornerStartCutPt>(
            patternID, position, I64(f, 10), PatternPosition(I32(f, 11), Dbl(f, 12)), overCut, follow));
        break;
    default:
        // The row is not dropped: the start cut still gets its leads and side, but no point from
        // here. That is why the point is tested before its flag is cleared.
        Warn("start-cut point", kind, startCut->GetID());
        break;
    }
    if (IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt())
        point->SetModified(0);
    // A lead that was skipped or is not stored comes back empty from the lookup, and the start cut
    // is then set to have no lead on that end.
    startCut->SetLeadIn(leadById(I64(f, 5)));
    startCut->SetLeadOut(leadById(I64(f, 6)));
    startCut->SetLoopCutSide(static_cast<tagLoopCutSide>(I32(f, 8)));
    MendIslandCutSide(startCut);
    // Also clears what the island correction may have marked, so a corrected side alone does not
    // make the start cut report modified.
    startCut->SetModified(0);
    return startCut;
}

MicroJointPtr JointOf(DBFieldList const& f)
{
    // Reads the joint only; the set id in column 1 is left to the callers, which set the parent
    // themselves. Lengths and angles are restored even for a lead that is switched off, and a lead
    // is on only when its column is exactly 1.
    auto joint = boost::make_shared<MicroJoint>(I64(f, 2), PatternPosition(I32(f, 3), Dbl(f, 4)), Dbl(f, 5));
    joint->SetID(I64(f, 0));
    joint->EnableLeadIn(I32(f, 6) == 1 ? 1 : 0);
    joint->SetLeadInLen(Dbl(f, 7));
    joint->SetLeadInAng(Dbl(f, 8));
    joint->EnableLeadOut(I32(f, 9) == 1 ? 1 : 0);
    joint->SetLeadOutLen(Dbl(f, 10));
    joint->SetLeadOutAng(Dbl(f, 11));
    joint->SetModified(0);
    return joint;
}

// A joint set on the loop with the stored joints; joints whose pattern left the loop are
// removed, and only that leaves the set reporting modified.
PatternLoopMicroJointPtr JointSetOf(IPatternLoopPtr const& loop, int64_t setID, MicroJointListPtr const& joints)
{
    auto set = boost::make_shared<PatternLoopMicroJoint>(loop);
    set->SetID(setID);
    // The joints must not be null. The list and the loop have to be in place before the invalid
    // joints are looked for, and the last call writes the flag from that result: 1 if a joint
    // went, 0 if all stayed.
    joints->SetModified(0);
    set->SetMicroJointList(joints);
    set->SetModified(0);
    set->SetModified(MicroJointManager::DeleteInvalidMicroJoints(set) ? 1 : 0);
    return set;
}

// The micro-joints of a CAM data set by the id of the set they were stored in, each set's
// in query order.
class BMJDataList {
public:
    void Add(MicroJointPtr joint, int64_t setID) { m_bySet[setID].push_back(std::move(joint)); }
    // Gives a new list on each call that shares the stored joints. An unknown id gives an empty
    // list, not null, so a set row without joints still becomes a valid set.
    MicroJointListPtr ForSet(int64_t setID) const
    {
        auto joints = boost::make_shared<MicroJointList>();
        auto const it = m_bySet.find(setID);
        if (it != m_bySet.end())
            joints->assign(it->second.begin(), it->second.end());
        return joints;
    }

private:
    std::unordered_map<int64_t, std::vector<MicroJointPtr>> m_bySet;
};

// The query of a table joined to the CAM data set's feature rows, in the order of order.
std::string Joined(const char* table, const char* on, const char* order, int64_t partCamDataID)
{
    // Selecting only the columns of t2 keeps the column numbers the same as in a plain select on
    // that table, so one row reader serves both paths. The inner join leaves out rows that no
    // feature row of this data set refers to.
    return std::string("select t2.* from cutfeature_loopFeatureData as t1 inner join ") + table + " as t2 on " + on +
           " where t1.partCamDataId = " + SqlText::Id(partCamDataID) + " order by " + order + ";";
}

} // namespace

PatternLoopCutFeatureListPtr PatternLoopCutFeatureLoader::LoadLoopFeatures(DBConnectPtr const& conn,
                                                                           int64_t partCamDataID,
                                                                           PatternLoopListPtr const& loops)
{
    auto features = boost::make_shared<PatternLoopCutFeatureList>();
    // Callers get a list in every case; without a connection or loops it is empty and unmodified.
    if (!conn || !loops) {
        features->SetModified(0);
        return features;
    }
    std::string const camData = SqlText::Id(partCamDataID);

    // Leads, then the start cuts that still fit their loops.
    std::unordered_map<int64_t, IPatternLoopPtr> loopById;
    for (IPatternLoopPtr const& loop : *loops) {
        if (loop)
            loopById.emplace(loop->GetID(), loop); // the first of an id, as GetLoopByID
    }
    auto const loopOf = [&](int64_t id) {
        auto const it = loopById.find(id);
        return it == loopById.end() ? IPatternLoopPtr() : it->second;
    };
    std::unordered_map<int64_t, ILeadInOutPtr> leads;
    // Leads are read before the start cuts because StartCutOf looks them up while it builds each
    // one. They are reached through the start cut that owns them, since a lead row holds no data
    // set id.
    for (Fields const& f :
         Rows(*conn, "select t3.* from cutfeature_loopFeatureData as t1 inner join cutfeature_loopSECutData as t2 on "
                     "t1.loopPierceId = t2.id inner join cutfeature_leadInOutData as t3 on t2.id = t3.loopPierceid "
                     "where t1.partCamDataId = " + camData + " order by t3.rowid;")) {
        if (ILeadInOutPtr lead = LoaderLeadOf(*f))
            leads.emplace(lead->GetID(), lead);
    }
    auto const leadOf = [&](int64_t id) {
        auto const it = leads.find(id);
        return it == leads.end() ? ILeadInOutPtr() : it->second;
    };
    std::unordered_map<int64_t, PatternLoopStartCutPtr> startCuts;
    for (Fields const& f : Rows(*conn, Joined("cutfeature_loopSECutData", "t1.loopPierceId = t2.id", "t1.rowid", partCamDataID))) {
        // The loop comes from the start cut's own row, not from the feature row that refers to it.
        // The row is skipped when that loop is not in the list.
        IPatternLoopPtr const loop = loopOf(I64(*f, 1));
        if (!loop)
            continue;
        PatternLoopStartCutPtr const startCut = StartCutOf(*f, loop, leadOf);
        // A start cut that fails the check is not put in the map, so the feature row naming it
        // later finds nothing and gets none. The cache is refreshed only for those kept.
        if (PatternLoopStartCutDataProcessor::IsAvailable(startCut)) {
            PatternLoopStartCutDataProcessor::UpdateCache(startCut);
            startCuts[startCut->GetID()] = startCut;
        }
    }

    // Micro-joints by their sets.
    BMJDataList stored;
    // All joints are sorted by set first, because each set below takes its finished list in one
    // step.
    for (Fields const& f :
         Rows(*conn, Joined("cutfeature_bmjData", "t1.loopBMJId = t2.loopBMJId", "t2.rowid", partCamDataID))) {
        MicroJointPtr const joint = JointOf(*f);
        joint->SetParentID(I64(*f, 1));
        // JointOf cleared the flag, but the parent was set after it, so it is cleared once more.
        joint->SetModified(0);
        stored.Add(joint, I64(*f, 1));
    }
    std::unordered_map<int64_t, PatternLoopMicroJointPtr> jointSets;
    for (Fields const& f : Rows(*conn, Joined("cutfeature_loopBMJData", "t1.loopBMJId = t2.id", "t1.rowid", partCamDataID))) {
        IPatternLoopPtr const loop = loopOf(I64(*f, 1));
        if (!loop)
            continue;
        int64_t const id = I64(*f, 0);
        jointSets[id] = JointSetOf(loop, id, stored.ForSet(id));
    }

    // Looks up a shared pointer by id in either map and gives an empty pointer on a miss. The
    // decay is needed because map is deduced as a reference, which has no member types.
    auto const found = [](auto const& map, int64_t id) {
        auto const it = map.find(id);
        return it == map.end() ? typename std::decay_t<decltype(map)>::mapped_type() : it->second;
    };
    // The last pass ties the parts together, so both maps must be complete by now. Column 2 names
    // the loop, 3 the start cut, 4 the micro-joint set, 5 the corner set and 6 the tool.
    for (Fields const& f : Rows(*conn, "select * from cutfeature_loopFeatureData where partCamDataId = " + camData +
                                           " order by rowid;")) {
        IPatternLoopPtr const loop = loopOf(I64(*f, 2));
        if (!loop)
            continue;
        auto feature = boost::make_shared<PatternLoopCutFeature>(loop);
        feature->SetID(I64(*f, 0));
        feature->SetLoopTool(LoadLoopTool(conn, loop, I64(*f, 6)));
        // Set even when empty: CompleteFeature in the manager recognises a lacking part by its
        // null pointer and assigns a new one from the rules.
        feature->SetLoopStartCutData(found(startCuts, I64(*f, 3)));
        feature->SetLoopMicroJoint(found(jointSets, I64(*f, 4)));
        feature->SetLoopCorner(LoadLoopCorner(conn, loop, I64(*f, 5)));
        feature->SetModified(0);
        features->push_back(feature);
    }
    features->SetModified(0);
    return features;
}

// Takes two short queries instead of a full load. If several rows match, the last by rowid counts,
// the same choice LoadLoopTool makes for a tool id.
std::tuple<std::string, double> PatternLoopCutFeatureLoader::LoadToolInfo_of_loop(DBConnectPtr const& conn,
                                                                                  int64_t partCamDataID, int64_t loopID)
{
    std::vector<Fields> const features =
        Rows(*conn, "select * from cutfeature_loopFeatureData where partCamDataId = " + SqlText::Id(partCamDataID) +
                        " and loopId = " + SqlText::Id(loopID) + " order by rowid;");
    if (features.empty())
        return {std::string(), 0.0};
    std::vector<Fields> const tools = Rows(*conn, ById("cutfeature_loopToolData", "id", I64(*features.back(), 6)));
    if (tools.empty())
        return {std::string(), 0.0};
    return {Txt(*tools.back(), 2), Dbl(*tools.back(), 3)};
}

PatternLoopToolPtr PatternLoopCutFeatureLoader::LoadLoopTool(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                                             int64_t toolID)
{
    // Stays empty if no row matches; with several rows each replaces the one before.
    PatternLoopToolPtr tool;
    for (Fields const& f : Rows(*conn, ById("cutfeature_loopToolData", "id", toolID))) {
        tool = boost::make_shared<PatternLoopTool>(loop);
        tool->SetID(toolID);
        tool->SetToolName(Txt(*f, 2));
        tool->SetToolWidth(Dbl(*f, 3));
        // Read as 64 bits and cut to the low 32, so that a colour with the top bit set survives.
        // For example, 255 becomes 0x000000FF, which is red in a COLORREF.
        tool->SetToolColor(static_cast<COLORREF>(static_cast<uint32_t>(I64(*f, 4))));
        // Only a stored 1 disables the tool; a missing column reads as -1 and leaves it enabled.
        tool->SetIsToolDiabled(I64(*f, 5) == 1);
        tool->SetCondNodeList(LoadLoopConditionInfo(conn, toolID));
        tool->SetModified(0);
    }
    return tool;
}

ConditionNodeListPtr PatternLoopCutFeatureLoader::LoadLoopConditionInfo(DBConnectPtr const& conn, int64_t toolID)
{
    // Never returns null: a tool without condition rows gets an empty, unmodified list.
    auto list = boost::make_shared<ConditionNodeList>();
    for (Fields const& f : Rows(*conn, ById("cutfeature_loopConditionInfo", "loopToolId", toolID))) {
        auto node = boost::make_shared<ConditionNode>(I64(*f, 2), Txt(*f, 3));
        node->SetID(I64(*f, 0));
        node->SetModified(0);
        list->push_back(node);
    }
    list->SetModified(0);
    return list;
}

PatternLoopCornerPtr PatternLoopCutFeatureLoader::LoadLoopCorner(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                                                 int64_t cornerSetID)
{
    // Asked first to tell a missing set from one without corners: the first gives null, the second
    // a set with an empty list.
    if (Rows(*conn, ById("cutfeature_loopCornerData", "id", cornerSetID)).empty())
        return {};
    auto set = boost::make_shared<PatternLoopCorner>(loop);
    set->SetID(cornerSetID);
    auto corners = boost::make_shared<CornerList>();
    LoadCorners(conn, cornerSetID, corners);
    set->SetCornerList(corners);
    // Cleared before the check, so that only a removal leaves the set reporting modified.
    corners->SetModified(0);
    set->SetModified(0);
    // Needs the loop and the filled list in the set. The count of removed corners decides the
    // flag: 2 removed gives 1, none gives 0.
    int const removed = CornerManager::DelInvalidCorner(set);
    set->SetModified(removed ? 1 : 0);
    return set;
}

void PatternLoopCutFeatureLoader::LoadCorners(DBConnectPtr const& conn, int64_t cornerSetID, CornerListPtr const& corners)
{
    // Appends to the caller's list and does not empty it first; without a list nothing is read.
    if (!corners)
        return;
    for (Fields const& f : Rows(*conn, ById("cutfeature_cornerData", "loopCornerId", cornerSetID))) {
        int const kind = I32(*f, 2);
        // The kind is checked before the cast, so a stored number outside the enum range never
        // becomes a corner type. A new kind placed outside CORNER_CROSS to CORNER_LOOP would be
        // skipped here with a warning, so widen the range with the enum.
        ICornerPtr const corner = kind >= CORNER_CROSS && kind <= CORNER_LOOP
                                      ? CornerManager::CreateCorner(static_cast<tagCornerType>(kind), Dbl(*f, 3))
                                      : ICornerPtr();
        if (!corner) {
            Warn("corner", kind, I64(*f, 0));
            continue;
        }
        corner->SetID(I64(*f, 0));
        corner->SetParentID(cornerSetID);
        corner->SetFirstPatID(I64(*f, 4));
        corner->SetSecondPatID(I64(*f, 5));
        // The ids of the two patterns that meet at the corner are set after creation, so the flag
        // is cleared only now.
        corner->SetModified(0);
        corners->push_back(corner);
    }
}

PatternLoopStartCutPtr PatternLoopCutFeatureLoader::LoadLoopStaEndCut(DBConnectPtr const& conn,
                                                                      IPatternLoopPtr const& loop, int64_t startCutID)
{
    std::vector<Fields> const rows = Rows(*conn, ById("cutfeature_loopSECutData", "id", startCutID));
    if (rows.empty())
        return {};
    LeadInOutListPtr const leads = LoadLoopLeadInfo(conn, startCutID);
    // Leads are looked up only among those stored for this start cut, and the lookup runs inside
    // the call, so capturing the local list by reference is fine.
    PatternLoopStartCutPtr const startCut =
        StartCutOf(*rows.back(), loop, [&](int64_t id) { return leads->GetItemByID(id); });
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    return startCut;
}

LeadInOutListPtr PatternLoopCutFeatureLoader::LoadLoopLeadInfo(DBConnectPtr const& conn, int64_t startCutID)
{
    auto leads = boost::make_shared<LeadInOutList>();
    for (Fields const& f : Rows(*conn, ById("cutfeature_leadInOutData", "loopPierceid", startCutID))) {
        // A lead of unknown kind has already been logged by the reader and is left out; the list
        // itself is never null.
        if (ILeadInOutPtr lead = LoaderLeadOf(*f))
            leads->push_back(std::move(lead));
    }
    return leads;
}

ILeadInOutPtr PatternLoopCutFeatureLoader::LoadLeadInfo(DBConnectPtr const& conn, int64_t leadID)
{
    ILeadInOutPtr lead;
    // The last row decides; the result is empty when there is no row or its kind is unknown.
    for (Fields const& f : Rows(*conn, ById("cutfeature_leadInOutData", "id", leadID)))
        lead = LoaderLeadOf(*f);
    return lead;
}

PatternLoopMicroJointPtr PatternLoopCutFeatureLoader::LoadLoopMJ(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                                                 int64_t microJointSetID)
{
    // As with corners, the set row is asked for first, so that a set without joints comes back as
    // an empty set and not as null.
    if (Rows(*conn, ById("cutfeature_loopBMJData", "id", microJointSetID)).empty())
        return {};
    auto joints = boost::make_shared<MicroJointList>();
    LoadBMJs(conn, microJointSetID, joints);
    return JointSetOf(loop, microJointSetID, joints);
}

void PatternLoopCutFeatureLoader::LoadBMJs(DBConnectPtr const& conn, int64_t microJointSetID,
                                           MicroJointListPtr const& joints)
{
    // Appends in rowid order to the caller's list. Joints that do not fit the loop are still in it
    // afterwards; JointSetOf removes them once the list belongs to a set.
    if (!joints)
        return;
    for (Fields const& f : Rows(*conn, ById("cutfeature_bmjData", "loopBMJId", microJointSetID))) {
        MicroJointPtr const joint = JointOf(*f);
        joint->SetParentID(microJointSetID);
        joint->SetModified(0);
        joints->push_back(joint);
    }
}

} // namespace Quorvant
