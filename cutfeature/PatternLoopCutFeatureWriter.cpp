/*
 * Turns the cut features held by loops into SQL deletes and row inserts. A whole save removes the
 * old rows of the data set, then walks the feature list and writes one linking row per feature,
 * followed by the rows of its tool, start cut, joints and corners. An update of a single object
 * shares the same row-writing code but deletes that object's rows first; the replace argument
 * tells the two paths apart. Parent rows go in before their child rows, which refer back by the
 * parent's id. An object's modified flag is cleared only after its row has been inserted.
 */
#include "cutfeature/PatternLoopCutFeatureWriter.h"

#include "basedata/StoreWrite.h"
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/MicroJointList.h"
#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/SqlText.h"

#include <vector>

namespace Quorvant {

namespace {

using DBConnectPtr = PatternLoopCutFeatureWriter::DBConnectPtr;
constexpr double NoValue = PatternLoopCutFeatureWriter::NoValue;

// One row to insert, values in column order; the connection binds them.
class Row {
public:
    // Ids go in as 64-bit values, while Int below narrows to 32 bits, so an id column must be
    // filled through Id.
    Row& Id(const char* name, int64_t v) { return Add(name, Variant(v)); }
    Row& Int(const char* name, int v) { return Add(name, Variant(static_cast<int32_t>(v))); }
    Row& Real(const char* name, double v) { return Add(name, Variant(v)); }
    Row& Text(const char* name, std::string const& v) { return Add(name, Variant(v)); }
    void InsertInto(DBConnect& conn, const char* table) { conn.InsertRecord(table, m_fields, 0); }

private:
    // Fields are appended in call order, and returning the row itself lets one statement chain the
    // columns and end in InsertInto.
    Row& Add(const char* name, Variant v)
    {
        m_fields->push_back(boost::shared_ptr<DBField>(new DBField(name, std::move(v))));
        return *this;
    }
    boost::shared_ptr<DBFieldList> m_fields{new DBFieldList};
};

// Removes a set row and its children. The children are named too, so that nothing is left
// behind on a connection that does not enforce the cascades.
void DeleteById(DBConnect& conn, const char* table, int64_t id, const char* childTable = nullptr,
                const char* childColumn = nullptr)
{
    // Children go first, while the parent row they refer to still exists. A delete that matches no
    // row changes nothing, so an object that was never stored passes through here as well.
    if (childTable)
        conn.ExecuteModify(std::string("delete from ") + childTable + " where " + childColumn + " = " + SqlText::Id(id) + ";",
                           0);
    conn.ExecuteModify(std::string("delete from ") + table + " where id = " + SqlText::Id(id) + ";", 0);
}

// Gives the writer's operations one way to report: the work runs as a callable, and what names the
// object concerned in the warning. The work signals failure by throwing and returns nothing
// itself.
template <class Work>
bool Run(DBConnectPtr const& conn, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, 0, PatternLoopCutFeatureWriter::LogTaskName, "The cut features", what,
                           std::forward<Work>(work));
}

// A feature without a loop is still written, with -1 in its loopId column.
int64_t LoopIdOf(IPatternLoopPtr const& loop) { return loop ? loop->GetID() : -1; }

// Leads are found again by the start cut's id in loopPierceid, not by their own id. Replacing a
// start cut therefore also removes the row of a lead that has since been exchanged for one with
// another id. An empty lead writes nothing; its link in the start cut row is then -1.
void WriteLead(DBConnect& conn, ILeadInOutPtr const& lead, int64_t startCutID)
{
    if (!lead)
        return;
    double v[3];
    PatternLoopCutFeatureWriter::LeadValues(*lead, v);
    Row()
        .Id("id", lead->GetID())
        .Id("loopPierceid", startCutID)
        .Int("leadType", lead->GetLeadType())
        .Int("leadKind", lead->GetLeadInOutType())
        .Real("value1", v[0])
        .Real("value2", v[1])
        .Real("value3", v[2])
        .Real("value4", NoValue)
        .Real("value5", NoValue)
        .Real("value6", NoValue)
        .InsertInto(conn, "cutfeature_leadInOutData");
    lead->SetModified(0);
}

} // namespace

// The meaning of a value depends on the lead kind, so a reader needs leadKind to interpret it: the
// second value is an angle for a line, a sweep angle for an arc and a radius for a hook. A line
// lead of length 5 and angle 90 away from a corner gives 5, 90, 999999; at a corner it gives 5,
// 90, 1.
void PatternLoopCutFeatureWriter::LeadValues(ILeadInOut const& lead, double values[3])
{
    // Filled first, so that an unlisted kind, or an object whose class does not match its reported
    // kind, yields three absent values instead of uninitialised ones.
    values[0] = values[1] = values[2] = NoValue;
    switch (lead.GetLeadInOutType()) {
    case LEAD_LINE:
        if (auto const* l = dynamic_cast<LeadInOutLine const*>(&lead)) {
            values[0] = l->GetLength();
            values[1] = l->GetAngle();
            values[2] = l->IsAtCorner() ? 1.0 : NoValue;
        }
        break;
    case LEAD_TWO_LINES:
        if (auto const* l = dynamic_cast<LeadInOutTwoLine const*>(&lead)) {
            values[0] = l->GetLength();
            values[1] = l->GetAngle();
            values[2] = l->GetSplit();
        }
        break;
    case LEAD_ARC:
        if (auto const* l = dynamic_cast<LeadInOutArc const*>(&lead)) {
            values[0] = l->GetRadius();
            values[1] = l->GetSweepAngle();
            values[2] = l->IsAtCorner() ? 1.0 : NoValue;
        }
        break;
    case LEAD_LINE_ARC:
        if (auto const* l = dynamic_cast<LeadInOutLineArc const*>(&lead)) {
            values[0] = l->GetLength();
            values[1] = l->GetArcAngle();
        }
        break;
    case LEAD_HOOK:
        if (auto const* l = dynamic_cast<LeadInOutHook const*>(&lead)) {
            values[0] = l->GetLength();
            values[1] = l->GetRadius();
        }
        break;
    default:
        break;
    }
}

// Runs in two steps, removal and insertion, both inside the caller's transaction. If the insertion
// fails, the old rows are already deleted there, so only a rollback brings them back.
bool PatternLoopCutFeatureWriter::SaveLoopFeature(DBConnectPtr const& conn, int64_t partCamDataID,
                                                  PatternLoopCutFeatureListPtr const& features)
{
    // A missing list returns before any statement, leaving the stored rows alone. An empty list is
    // different: the old rows are removed and nothing replaces them.
    if (!features || !DeleteLoopFeature(conn, partCamDataID))
        return false;
    // The set's earlier rows are gone: its objects are inserted without a delete each.
    bool const written = Run(conn, "CAM data set", [&] {
        for (PatternLoopCutFeaturePtr const& feature : *features) {
            if (!feature)
                continue;
            // The four objects are fetched once, so the ids put into the link columns below belong
            // to the same objects whose rows are written afterwards.
            PatternLoopToolPtr const tool = feature->GetLoopTool();
            PatternLoopStartCutPtr const startCut = feature->GetLoopStartCutData();
            PatternLoopMicroJointPtr const joints = feature->GetLoopMicroJoint();
            PatternLoopCornerPtr const corners = feature->GetLoopCorner();
            Row()
                .Id("id", feature->GetID())
                .Id("partCamDataId", partCamDataID)
                .Id("loopId", LoopIdOf(feature->GetPatternLoop()))
                .Id("loopPierceId", startCut ? startCut->GetID() : -1)
                .Id("loopBMJId", joints ? joints->GetID() : -1)
                .Id("loopCornerId", corners ? corners->GetID() : -1)
                .Id("loopToolId", tool ? tool->GetID() : -1)
                .InsertInto(*conn, "cutfeature_loopFeatureData");
            if (tool)
                WriteLoopTool(*conn, tool, false);
            if (startCut)
                WriteLoopStaEndCut(*conn, startCut, false);
            if (joints)
                WriteLoopMJ(*conn, joints, false);
            if (corners)
                WriteLoopCorner(*conn, corners, false);
            feature->SetModified(0);
        }
    });
    // The list's own flag drops only when all features went in; after a failure the list still
    // counts as modified.
    if (written)
        features->SetModified(0);
    return written;
}

// The conditions are deleted by the tool's id, not one by one. If three were stored and the tool
// now holds two, the third does not linger. With replace false the caller must already have
// removed the rows, or the insert would repeat an id.
void PatternLoopCutFeatureWriter::WriteLoopTool(DBConnect& db, PatternLoopToolPtr const& tool, bool replace)
{
    if (replace)
        DeleteById(db, "cutfeature_loopToolData", tool->GetID(), "cutfeature_loopConditionInfo", "loopToolId");
    Row()
        .Id("id", tool->GetID())
        .Id("loopId", LoopIdOf(tool->GetPatternLoop()))
        .Text("toolName", tool->GetToolName())
        .Real("toolWidth", tool->GetToolWidth())
        .Int("toolColor", static_cast<int32_t>(tool->GetToolColor()))
        .Int("isDisabled", tool->GetIsToolDiabled() ? 1 : 0)
        .InsertInto(db, "cutfeature_loopToolData");
    // A tool without a condition list is complete with its single row; empty entries in a list are
    // skipped.
    if (ConditionNodeListPtr const conditions = tool->GetCondNodeList()) {
        for (ConditionNodePtr const& node : *conditions) {
            if (!node)
                continue;
            Row()
                .Id("id", node->GetID())
                .Id("loopToolId", tool->GetID())
                .Id("condTypeId", node->GetCondTypeID())
                .Text("condValue", node->GetCondVal())
                .InsertInto(db, "cutfeature_loopConditionInfo");
            node->SetModified(0);
        }
        conditions->SetModified(0);
    }
    tool->SetModified(0);
}

bool PatternLoopCutFeatureWriter::UpdateLoopTool(DBConnectPtr const& conn, PatternLoopToolPtr const& tool)
{
    if (!tool)
        return false;
    return Run(conn, "loop tool", [&] { WriteLoopTool(*conn, tool, true); });
}

// Flattens the start point, whichever class it has, into one row of fixed columns. The locals
// start with the values stored for a missing part, and only what the actual point offers
// overwrites them.
void PatternLoopCutFeatureWriter::WriteLoopStaEndCut(DBConnect& db, PatternLoopStartCutPtr const& startCut, bool replace)
{
    if (replace)
        DeleteById(db, "cutfeature_loopSECutData", startCut->GetID(), "cutfeature_leadInOutData", "loopPierceid");
    IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
    int64_t patternID = -1;
    PatternPosition position;
    int follow = 0;
    int64_t secondPatternID = -1;
    PatternPosition secondPosition(-1, 0.0);
    double overCut = 0.0;
    // Stored as startPtType when the start cut has no point at all, together with pattern id -1.
    int kind = -1;
    if (point) {
        kind = point->GetStartCutPtType();
        patternID = point->GetStartPatternID();
        position = point->GetPatternPosition();
        // Direction and over-cut are read from the concrete classes, so the cast decides which
        // columns are filled. Only a corner point, which lies between two patterns, supplies the
        // second pattern and position; a geometry point leaves these at -1 and (-1, 0.0).
        if (auto const* g = dynamic_cast<GeometryStartCutPt const*>(point.get())) {
            follow = g->GetIsFollowPatternLoopDirection();
            overCut = g->GetOverCut();
        } else if (auto const* c = dynamic_cast<CornerStartCutPt const*>(point.get())) {
            follow = c->GetIsFollowPatternLoopDirection();
            overCut = c->GetOverCut();
            secondPatternID = c->GetSecondPatID();
            secondPosition = c->GetSecondPatPos();
        }
    }
    ILeadInOutPtr const leadIn = startCut->GetLeadIn();
    ILeadInOutPtr const leadOut = startCut->GetLeadOut();
    Row()
        .Id("id", startCut->GetID())
        .Id("loopId", LoopIdOf(startCut->GetPatternLoop()))
        .Id("patternId", patternID)
        .Int("elemIndex", position.GetIndex())
        .Real("elemPercent", position.GetPercent())
        .Id("leadInId", leadIn ? leadIn->GetID() : -1)
        .Id("leadOutId", leadOut ? leadOut->GetID() : -1)
        .Int("followDir", follow)
        .Int("cutSide", startCut->GetLoopCutSide())
        .Int("startPtType", kind)
        .Id("secondPatternId", secondPatternID)
        .Int("secondElemIndex", secondPosition.GetIndex())
        .Real("secondElemPercent", secondPosition.GetPercent())
        .Real("overCut", overCut)
        .InsertInto(db, "cutfeature_loopSECutData");
    // Both leads carry the start cut's id, and leadInId and leadOutId in the row above tell which
    // is which.
    WriteLead(db, leadIn, startCut->GetID());
    WriteLead(db, leadOut, startCut->GetID());
    startCut->SetModified(0);
}

bool PatternLoopCutFeatureWriter::UpdateLoopStaEndCut(DBConnectPtr const& conn, PatternLoopStartCutPtr const& startCut)
{
    if (!startCut)
        return false;
    return Run(conn, "start cut", [&] { WriteLoopStaEndCut(*conn, startCut, true); });
}

// The set row holds only its id and loop; the joints are rows of their own that point back through
// loopBMJId. A set without joints still gets its row, so the link in the feature row has a target.
void PatternLoopCutFeatureWriter::WriteLoopMJ(DBConnect& db, PatternLoopMicroJointPtr const& set, bool replace)
{
    if (replace)
        DeleteById(db, "cutfeature_loopBMJData", set->GetID(), "cutfeature_bmjData", "loopBMJId");
    Row().Id("id", set->GetID()).Id("loopId", LoopIdOf(set->GetPatternLoop())).InsertInto(db, "cutfeature_loopBMJData");
    if (MicroJointListPtr const joints = set->GetMicroJointList()) {
        for (MicroJointPtr const& joint : *joints) {
            if (!joint)
                continue;
            // Lead lengths and angles are stored even when the matching enabled column is 0, so
            // the numbers of a switched-off lead are kept.
            Row()
                .Id("id", joint->GetID())
                .Id("loopBMJId", set->GetID())
                .Id("patternId", joint->GetPatternID())
                .Int("elemIndex", joint->GetPatternPosition().GetIndex())
                .Real("elemPercent", joint->GetPatternPosition().GetPercent())
                .Real("width", joint->GetWidth())
                .Int("leadInEnabled", joint->EnableLeadIn() ? 1 : 0)
                .Real("leadInLen", joint->GetLeadInLen())
                .Real("leadInAngle", joint->GetLeadInAng())
                .Int("leadOutEnabled", joint->EnableLeadOut() ? 1 : 0)
                .Real("leadOutLen", joint->GetLeadOutLen())
                .Real("leadOutAngle", joint->GetLeadOutAng())
                .InsertInto(db, "cutfeature_bmjData");
            joint->SetModified(0);
        }
        joints->SetModified(0);
    }
    set->SetModified(0);
}

bool PatternLoopCutFeatureWriter::UpdateLoopMJ(DBConnectPtr const& conn, PatternLoopMicroJointPtr const& set)
{
    if (!set)
        return false;
    return Run(conn, "micro-joints", [&] { WriteLoopMJ(*conn, set, true); });
}

// Works like the micro-joint set: one row for the set, then one per corner, tied to it by
// loopCornerId.
void PatternLoopCutFeatureWriter::WriteLoopCorner(DBConnect& db, PatternLoopCornerPtr const& set, bool replace)
{
    if (replace)
        DeleteById(db, "cutfeature_loopCornerData", set->GetID(), "cutfeature_cornerData", "loopCornerId");
    Row()
        .Id("id", set->GetID())
        .Id("loopId", LoopIdOf(set->GetPatternLoop()))
        .InsertInto(db, "cutfeature_loopCornerData");
    if (CornerListPtr const corners = set->GetCornerList()) {
        for (ICornerPtr const& corner : *corners) {
            if (!corner)
                continue;
            tagCornerType const kind = corner->GetCornerType();
            // GetCornerVal is asked only for kinds from CORNER_CROSS to CORNER_LOOP. A corner of a
            // kind outside that range is still written, with 999999.0 as its value.
            bool const known = kind >= CORNER_CROSS && kind <= CORNER_LOOP;
            Row()
                .Id("id", corner->GetID())
                .Id("loopCornerId", set->GetID())
                .Int("cornerType", kind)
                .Real("cornerValue", known ? CornerManager::GetCornerVal(corner) : NoValue)
                .Id("firstPatternId", corner->GetFirstPatID())
                .Id("secondPatternId", corner->GetSecondPatID())
                .InsertInto(db, "cutfeature_cornerData");
            // Cleared too, so that a set just written does not report modified through
            // its corners.
            corner->SetModified(0);
        }
        corners->SetModified(0);
    }
    set->SetModified(0);
}

bool PatternLoopCutFeatureWriter::UpdateLoopCorner(DBConnectPtr const& conn, PatternLoopCornerPtr const& set)
{
    if (!set)
        return false;
    return Run(conn, "corners", [&] { WriteLoopCorner(*conn, set, true); });
}

// The feature rows are the only link from a data set to its tools, start cuts, joints and corners,
// so they are used to find those rows and must be deleted last.
bool PatternLoopCutFeatureWriter::DeleteLoopFeature(DBConnectPtr const& conn, int64_t partCamDataID)
{
    return Run(conn, "removing a CAM data set", [&] {
        std::string const camData = SqlText::Id(partCamDataID);
        struct Link {
            const char* table;
            const char* column;
            const char* child;
            const char* childColumn;
        };
        // Each entry names a set table, the feature column holding its ids, and the child table
        // with the column pointing back to the set.
        for (Link const& link : {Link{"cutfeature_loopToolData", "loopToolId", "cutfeature_loopConditionInfo", "loopToolId"},
                                 Link{"cutfeature_loopSECutData", "loopPierceId", "cutfeature_leadInOutData", "loopPierceid"},
                                 Link{"cutfeature_loopBMJData", "loopBMJId", "cutfeature_bmjData", "loopBMJId"},
                                 Link{"cutfeature_loopCornerData", "loopCornerId", "cutfeature_cornerData", "loopCornerId"}}) {
            // For data set 7 and the tool entry this selects the loopToolId values of the feature
            // rows whose partCamDataId is 7. The same subselect serves the child delete and the
            // set delete, and a link of -1 simply joins the list of ids.
            std::string const ids = std::string("(select ") + link.column +
                                    " from cutfeature_loopFeatureData where partCamDataId = " + camData + ")";
            conn->ExecuteModify(std::string("delete from ") + link.child + " where " + link.childColumn + " in " + ids + ";", 0);
            conn->ExecuteModify(std::string("delete from ") + link.table + " where id in " + ids + ";", 0);
        }
        conn->ExecuteModify("delete from cutfeature_loopFeatureData where partCamDataId = " + camData + ";", 0);
    });
}

} // namespace Quorvant
