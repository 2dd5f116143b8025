// ConfigItemWriter: the lead and pierce rules.
#include "expertlib/ConfigItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// The delete goes by configuration, not by lead id, so rows left by an earlier rule with other
// lead ids go as well. Without it the configuration would end up with eight lead rows instead of
// four.
void SaveGeomLead(DBConnect& conn, const LeadAssignmentRule& rule, int64_t configID)
{
    conn.ExecuteModify(DeleteBy(LeadTable, "paramConfigID", configID), 0);
    for (bool inner : {true, false})
        for (bool leadIn : {true, false}) {
            // Dereferenced without a test, because SaveLeadSetting has already refused a rule with
            // a missing lead. The two flag columns come from the slot being written, not from the
            // lead object.
            const LeadInOutData& lead = *rule.GetLead(inner, leadIn);
            conn.ExecuteModify(Insert(LeadTable, {SqlText::Id(lead.GetID()), SqlText::Id(configID), Flag(inner),
                                                  Flag(leadIn), Int(lead.GetType()), SqlText::Real(lead.GetLength()),
                                                  SqlText::Real(lead.GetAngle()), SqlText::Real(lead.GetArcRadius()),
                                                  SqlText::Real(lead.GetArcAngle()), SqlText::Real(lead.GetLineSplit()),
                                                  SqlText::Real(lead.GetOverCut())}),
                               0);
        }
}

// The corner values fill a single row that has no id of its own, so deleting by configuration
// first is what keeps it single.
void SaveCornerLead(DBConnect& conn, const LeadAssignmentRule& rule, int64_t configID)
{
    conn.ExecuteModify(DeleteBy(CornerLeadTable, "paramConfigID", configID), 0);
    conn.ExecuteModify(Insert(CornerLeadTable, {SqlText::Id(configID), SqlText::Real(rule.GetCornerLineLen_leadIn()),
                                                SqlText::Real(rule.GetCornerArcAngle_leadIn()),
                                                SqlText::Real(rule.GetCornerLineLen_leadOut()),
                                                SqlText::Real(rule.GetCornerArcAngle_leadOut()),
                                                SqlText::Real(rule.GetOverCutAtCorner())}),
                       0);
}

} // namespace

bool ConfigItemWriter::SaveLeadSetting(const DBConnectPtr& conn, const LeadAssignmentRulePtr& rule, int transaction)
{
    if (!HasConfiguration(rule.get(), "lead"))
        return false;
    // The leads are checked before Run starts, so a refusal comes before the deletes and leaves
    // the stored rule as it was.
    for (bool inner : {true, false})
        for (bool leadIn : {true, false})
            if (!rule->GetLead(inner, leadIn)) {
                Warn("The expert library refused a lead rule without all four leads.");
                return false;
            }
    const int64_t configID = rule->GetParentID();
    // Both tables are written in one Run, so a failure in the second step fails the save as a
    // whole and not just the corner row.
    const bool done = Run(conn, transaction, "lead rule", [&] {
        SaveGeomLead(*conn, *rule, configID);
        SaveCornerLead(*conn, *rule, configID);
    });
    if (!done)
        return false;
    // Reached only once the rows are written. After a failure the flags keep their state, so the
    // rule still counts as changed.
    for (bool inner : {true, false})
        for (bool leadIn : {true, false})
            rule->GetLead(inner, leadIn)->SetModified(0);
    rule->SetModified(0);
    return true;
}

bool ConfigItemWriter::SavePierceConfigItem(const DBConnectPtr& conn, const PierceConfigItemPtr& item, int transaction)
{
    if (!HasConfiguration(item.get(), "pierce"))
        return false;
    const int64_t configID = item->GetParentID();
    const bool done = Run(conn, transaction, "pierce rule", [&] {
        // These rows hang on the configuration itself, with no rule row above them, so the earlier
        // ones are deleted directly. An empty list leaves no pierce row.
        conn->ExecuteModify(DeleteBy(PierceTable, "paramConfigID", configID), 0);
        // The directions and the flag belong to the item and are repeated in each row: three
        // locations give three rows with the same last three columns. A null location gets no row.
        for (const PierceLocationInfoPtr& location : *item->GetPierceLocInfoList())
            if (location)
                conn->ExecuteModify(Insert(PierceTable, {SqlText::Id(location->GetID()), SqlText::Id(configID),
                                                         Int(location->GetPierceShape()), Int(location->GetPiercePos()),
                                                         Int(item->GetInsideDir()), Int(item->GetOutSideDir()),
                                                         Int(item->GetIs_SetPiercePosBasedOnSheet())}),
                                    0);
    });
    if (!done)
        return false;
    for (const PierceLocationInfoPtr& location : *item->GetPierceLocInfoList())
        if (location)
            location->SetModified(0);
    item->SetModified(0);
    return true;
}

} // namespace Quorvant
