// ConfigItemLoader: the lead and pierce rules.
#include "expertlib/ConfigItemLoader.h"

#include "expertlib/ExpLibStore.h"
#include "expertlib/RuleDefaults.h"

namespace Quorvant {

using namespace ExpLibStore;

// Lays the stored rows over a complete default rule, so there is no separate path for a
// configuration without rows: a lead with no row and corner values with no row keep their
// defaults.
LeadAssignmentRulePtr ConfigItemLoader::LoadLeadAssignmentRule(const DBConnectPtr& conn, int64_t configID)
{
    LeadAssignmentRulePtr rule = RuleDefaults::LeadRule(configID);
    for (const Row& row : ReadRows(conn, SelectBy(LeadTable, "paramConfigID", configID))) {
        const DBFieldList& r = *row;
        // The two flags pick one of the rule's four leads, and the reference makes the setters
        // below change that lead in place. A row with 1 and 0 in these columns fills GetLead(true,
        // false); a second row with the same flags overwrites it.
        LeadInOutData& lead = *rule->GetLead(NonZero(r, 2), NonZero(r, 3));
        lead.SetType(static_cast<tagLeadInOutType>(Int32At(r, 4)));
        lead.SetLength(RealAt(r, 5));
        lead.SetAngle(RealAt(r, 6));
        lead.SetArcRadius(RealAt(r, 7));
        lead.SetArcAngle(RealAt(r, 8));
        lead.SetLineSplit(RealAt(r, 9));
        lead.SetOverCut(RealAt(r, 10));
    }
    // Here the values begin at column 1, not at 4 as in the lead table.
    for (const Row& row : ReadRows(conn, SelectBy(CornerLeadTable, "paramConfigID", configID))) {
        const DBFieldList& r = *row;
        rule->SetCornerLineLen_leadIn(RealAt(r, 1));
        rule->SetCornerArcAngle_leadIn(RealAt(r, 2));
        rule->SetCornerLineLen_leadOut(RealAt(r, 3));
        rule->SetCornerArcAngle_leadOut(RealAt(r, 4));
        rule->SetOverCutAtCorner(RealAt(r, 5));
    }
    rule->SetModified(0);
    return rule;
}

PierceConfigItemPtr ConfigItemLoader::LoadPierceSetting(const DBConnectPtr& conn, int64_t configID)
{
    const Rows rows = ReadRows(conn, SelectBy(PierceTable, "paramConfigID", configID));
    // The default rule is returned as RuleDefaults made it, without passing the flag clearing at
    // the end.
    if (rows.empty())
        return RuleDefaults::PierceRule(configID);
    PierceConfigItemPtr item(new PierceConfigItem);
    item->SetParentID(configID);
    for (const Row& row : rows) {
        const DBFieldList& r = *row;
        item->SetID(IntAt(r, 0));
        PierceLocationInfoPtr location(new PierceLocationInfo(static_cast<tagPIERCE_SHAPETYPE>(Int32At(r, 2)),
                                                              static_cast<tagPIERCE_POSITION>(Int32At(r, 3))));
        // The row's id goes to both the location and the item. Rows 5 and 6 give two locations
        // with ids 5 and 6 and an item with id 6, whose directions and flag also come from row 6.
        location->SetID(IntAt(r, 0));
        location->SetModified(0);
        item->GetPierceLocInfoList()->push_back(location);
        item->SetInsideDir(static_cast<tagDirection>(Int32At(r, 4)));
        item->SetOutSideDir(static_cast<tagDirection>(Int32At(r, 5)));
        item->SetIs_SetPiercePosBasedOnSheet(Int32At(r, 6));
    }
    item->SetModified(0);
    return item;
}

} // namespace Quorvant
