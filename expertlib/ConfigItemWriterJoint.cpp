// ConfigItemWriter: the micro-joint and corner rules.
#include "expertlib/ConfigItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Two rows per range, numbered by list position: the hole slot (flag 1), then the perimeter
// slot (flag 0), whatever the settings' own flags say.
void UpdateMJRange(DBConnect& conn, int64_t ruleID, const MicroJointAssignmentRule::RangeList& ranges)
{
    // The number comes from the list position, not from a count of the rows written, so a null
    // range leaves a gap: if the second of three ranges is null, the rows carry the numbers 1 and
    // 3.
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (!ranges[i])
            continue;
        // Pairs each setting with the flag of its slot. Both rows of a range share its number, and
        // this flag tells hole from perimeter. A missing setting drops its own row only.
        const std::pair<MicroJointRangeInfoPtr, bool> slots[] = {{ranges[i]->GetHoleRange(), true},
                                                                 {ranges[i]->GetPerimeterRange(), false}};
        for (const auto& [setting, hole] : slots)
            if (setting)
                conn.ExecuteModify(
                    Insert(MicroJointRangeTable,
                           {SqlText::Id(setting->GetID()), Int(static_cast<int>(i) + 1), SqlText::Id(ruleID),
                            Int(setting->GetQuantity()), SqlText::Real(setting->GetRangeX()),
                            SqlText::Real(setting->GetRangeY()), Flag(hole), Int(setting->GetMicroJointPositionType()),
                            SqlText::Real(setting->GetJointWidth())}),
                    0);
    }
}

} // namespace

bool ConfigItemWriter::SaveMicroJointConfigItem(const DBConnectPtr& conn, const MicroJointAssignmentRulePtr& rule,
                                                int transaction)
{
    if (!HasConfiguration(rule.get(), "micro-joint"))
        return false;
    const int64_t configID = rule->GetParentID();
    const MicroJointAssignmentRule& r = *rule;
    const bool done = Run(conn, transaction, "micro-joint rule", [&] {
        // The range rows of the earlier rule cascade from its row.
        conn->ExecuteModify(DeleteBy(MicroJointTable, "paramConfigID", configID), 0);
        // The rule row goes in before the range rows, because these carry its id and depend on it.
        conn->ExecuteModify(Insert(MicroJointTable, {SqlText::Id(r.GetID()), SqlText::Id(configID), Int(r.IsLeadIn()),
                                                     SqlText::Real(r.GetLeadInLen()), SqlText::Real(r.GetLeadInAng()),
                                                     Int(r.IsLeadOut()), SqlText::Real(r.GetLeadOutLen()),
                                                     SqlText::Real(r.GetLeadOutAng()), SqlText::Real(r.GetManualWidth())}),
                            0);
        // Called inside the same Run as the delete and the rule row, so a range row that fails
        // makes the whole save fail, and the rollback brings the earlier rule back.
        UpdateMJRange(*conn, r.GetID(), *r.GetRangeList());
    });
    if (!done)
        return false;
    // Visits the same ranges and settings as UpdateMJRange, with the same null checks, and clears
    // the flags from the settings up to the rule. It runs only after a successful save, so a
    // failed one leaves them as they were.
    for (const MicroJointRangePtr& range : *rule->GetRangeList()) {
        if (!range)
            continue;
        // The braces hold copies of the shared pointers, so SetModified still reaches the rule's
        // own settings.
        for (const MicroJointRangeInfoPtr& setting : {range->GetHoleRange(), range->GetPerimeterRange()})
            if (setting)
                setting->SetModified(0);
        range->SetModified(0);
    }
    rule->SetModified(0);
    return true;
}

bool ConfigItemWriter::SaveCornerConfigItem(const DBConnectPtr& conn, const CornerAssignmentRulePtr& rule, int transaction)
{
    if (!HasConfiguration(rule.get(), "corner"))
        return false;
    const int64_t configID = rule->GetParentID();
    // Built once because the rule row and its range rows must carry the same id: it is the link
    // between them.
    const std::string ruleID = SqlText::Id(rule->GetID());
    const bool done = Run(conn, transaction, "corner rule", [&] {
        // The range settings of the earlier rule cascade from its row.
        conn->ExecuteModify(DeleteBy(CornerTable, "paramConfigID", configID), 0);
        conn->ExecuteModify(Insert(CornerTable, {ruleID, SqlText::Id(configID), Int(rule->GetDflCornerType()),
                                                 SqlText::Real(rule->GetDflCornerVal())}),
                            0);
        // The list is the rule's own vector, so the pointer to it is never null, but the vector
        // may be empty, as in a new rule; then the rule row is stored alone.
        for (const RangeCornerInfoPtr& setting : *rule->GetRangeCornerInfoList())
            if (setting)
                conn->ExecuteModify(Insert(RangeCornerTable, {SqlText::Id(setting->GetID()), ruleID,
                                                              Int(setting->GetCornerRangeType()),
                                                              Int(setting->GetCornerType()),
                                                              SqlText::Real(setting->GetCornerVal())}),
                                    0);
    });
    if (!done)
        return false;
    // Null settings are skipped here as they were when writing. The early return above keeps the
    // flags of a failed save untouched.
    for (const RangeCornerInfoPtr& setting : *rule->GetRangeCornerInfoList())
        if (setting)
            setting->SetModified(0);
    rule->SetModified(0);
    return true;
}

} // namespace Quorvant
