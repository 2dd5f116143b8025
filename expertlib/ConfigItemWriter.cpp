/*
 * Saves the cut sequence, NC generation and nesting rules of a configuration. The three save
 * methods follow one pattern: check the rule, then inside Run delete the configuration's rows from
 * the rule's table and insert the current values, and finally clear the modified flags. The flags
 * are touched after Run has reported success, so a failed save leaves them as they were. Values
 * are inserted by position, and their order has to match the column numbers that ConfigItemLoader
 * reads.
 */
#include "expertlib/ConfigItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"

#include <string>
#include <vector>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Inserts one row for each record the rule has: the record's own id, the rule id by which the
// loader finds it again, then the values from column 2 on. It runs inside the caller's Run block
// and does not touch the modified flags.
void WriteRecords(DBConnect& conn, const CutSequenceGenerationRule& rule)
{
    const std::string seqID = SqlText::Id(rule.GetID());
    // A record that is not set is skipped; when no row is stored for it, the loader builds that
    // record with its defaults.
    if (const ComCutParamPtr p = rule.GetComCutParam())
        conn.ExecuteModify(Insert(ComCutTable, {SqlText::Id(p->GetID()), seqID, Int(p->GetCutDir()),
                                                SqlText::Real(p->GetOverCut()), Flag(p->GetIsEnableCStyleCut())}),
                           0);
    if (const CollisionAvoidParamPtr p = rule.GetCollisionAvoidParam())
        conn.ExecuteModify(Insert(CollisionTable, {SqlText::Id(p->GetID()), seqID, Int(p->GetIsAdjustStartCutPt()),
                                                   Int(p->GetAdjustStartCutPtType()), Int(p->GetIsGenerateAvoidPath()),
                                                   SqlText::Real(p->GetCutOutAvoid()), SqlText::Real(p->GetAvoidDis()),
                                                   SqlText::Real(p->GetAvoidRatio())}),
                           0);
    if (const BdgeCutParamPtr p = rule.GetBdgeCutParam())
        conn.ExecuteModify(Insert(BdgeCutTable, {SqlText::Id(p->GetID()), seqID, SqlText::Real(p->GetBdgeWidth())}), 0);
    // Called without an argument, IsVertical_4_inner and IsCCW_4_outer read the value; the loader
    // calls the same names with an argument to set it.
    if (const GridCutParamPtr p = rule.GetGridCutParam())
        conn.ExecuteModify(Insert(GridCutTable, {SqlText::Id(p->GetID()), seqID, Flag(p->IsVertical_4_inner()),
                                                 Flag(p->IsCCW_4_outer())}),
                           0);
    if (const FlyCutParamPtr p = rule.GetFlyCutParam())
        conn.ExecuteModify(Insert(FlyCutTable, {SqlText::Id(p->GetID()), seqID, Flag(p->IsVerticalCut()),
                                                SqlText::Real(p->GetMax_turing_radius())}),
                           0);
    if (const ChainCutParamPtr p = rule.GetChainCutParam())
        conn.ExecuteModify(
            Insert(ChainCutTable, {SqlText::Id(p->GetID()), seqID, Flag(p->IsCutAlongContour()),
                                   SqlText::Real(p->GetAvoidDis()), Flag(p->GetIsOptimaizePartOrderInChainCutSequence()),
                                   SqlText::Real(p->GetIncludeRatio()), Flag(p->GetIsOptimaizeCutDirection()),
                                   Flag(p->GetIsCutOffMaterial())}),
            0);
}

// Accepts an empty pointer because the records and NC values that the writers skip as null reach
// this function too.
template <class Record>
void ClearFlag(const boost::shared_ptr<Record>& record)
{
    if (record)
        record->SetModified(0);
}

} // namespace

bool ConfigItemWriter::SaveSeqConfigItem(const DBConnectPtr& conn, const CutSequenceGenerationRulePtr& rule,
                                         int transaction)
{
    // Must stay ahead of the first use of the rule, as it receives the raw pointer and the next
    // statement dereferences the rule.
    if (!HasConfiguration(rule.get(), "cut sequence"))
        return false;
    const int64_t configID = rule->GetParentID();
    const bool done = Run(conn, transaction, "cut sequence rule", [&] {
        // Deletes by configuration id, not by rule id, so rows left under another rule id go as
        // well and the insert leaves a single row for the configuration.
        conn->ExecuteModify(DeleteBy(SequenceTable, "paramConfigID", configID), 0);
        conn->ExecuteModify(
            Insert(SequenceTable, {SqlText::Id(rule->GetID()), SqlText::Id(configID), Int(rule->GetPartSeqDir()),
                                   Int(rule->GetLoopSeqDir()), Int(rule->GetStartCorner()), Int(rule->IsUseComCut()),
                                   Int(rule->IsSoftwareOffset()), Int(rule->IsCheckIntf()),
                                   Int(rule->IsUseAutoChainCut()), Int(rule->GetIsCutEmbededPartsByInnerLoopCutOrder())}),
            0);
        WriteRecords(*conn, *rule);
    });
    // Returning here keeps the modified flags, so the rule still shows as unsaved after a failure.
    if (!done)
        return false;
    // The records carry flags of their own, which clearing the rule's flag below is not relied on
    // to reset.
    ClearFlag(rule->GetComCutParam());
    ClearFlag(rule->GetCollisionAvoidParam());
    ClearFlag(rule->GetBdgeCutParam());
    ClearFlag(rule->GetGridCutParam());
    ClearFlag(rule->GetFlyCutParam());
    ClearFlag(rule->GetChainCutParam());
    rule->SetModified(0);
    return true;
}

bool ConfigItemWriter::SaveNCConfigItem(const DBConnectPtr& conn, const NcGenerationRulePtr& rule, int transaction)
{
    if (!HasConfiguration(rule.get(), "NC generation"))
        return false;
    const int64_t configID = rule->GetParentID();
    const NCConfigValListPtr values = rule->GetNCConfigVal();
    const bool done = Run(conn, transaction, "NC generation rule", [&] {
        // Runs before the list is checked, so saving a rule with an absent or empty value list
        // removes the configuration's stored values.
        conn->ExecuteModify(DeleteBy(NCConfigTable, "paramConfigID", configID), 0);
        // Leaves just the lambda, not the method: the deletion above still counts as the work of
        // this save, and Run's result decides what follows.
        if (!values)
            return;
        for (const NCConfigValPtr& value : *values) {
            if (!value)
                continue;
            // A value without a type is stored under type id -1 rather than dropped. The loader
            // matches rows by type id, so it picks such a row up only for a type whose id is -1.
            const int64_t typeID = value->GetNCConfigType() ? value->GetNCConfigType()->GetID() : -1;
            conn->ExecuteModify(Insert(NCConfigTable, {SqlText::Id(value->GetID()), SqlText::Id(configID),
                                                       SqlText::Id(typeID), SqlText::Text(value->GetStrValue(0))}),
                                0);
        }
    });
    if (!done)
        return false;
    // The list may be absent even after a successful save, and null entries in it are passed over
    // by ClearFlag.
    if (values) {
        for (const NCConfigValPtr& value : *values)
            ClearFlag(value);
        values->SetModified(0);
    }
    rule->SetModified(0);
    return true;
}

bool ConfigItemWriter::SaveNestConfigItem(const DBConnectPtr& conn, const NestingRulePtr& rule, int transaction)
{
    if (!HasConfiguration(rule.get(), "nesting"))
        return false;
    const int64_t configID = rule->GetParentID();
    // Through the const reference only const members can be called, so names such as IsPartInPart
    // and EnablePartGroup, which the loader uses as setters, read the value here.
    const NestingRule& r = *rule;
    const bool done = Run(conn, transaction, "nesting rule", [&] {
        conn->ExecuteModify(DeleteBy(NestTable, "paramConfigID", configID), 0);
        // The 22 values go in as columns 0 to 21, the same numbers LoadNestingRule uses: the
        // margin is column 6, the start corner 7 and the tilt angle 21. Swapping two neighbours of
        // the same kind would still store without complaint but load into the wrong fields.
        conn->ExecuteModify(
            Insert(NestTable,
                   {SqlText::Id(r.GetID()), SqlText::Id(configID), SqlText::Real(r.GetToLeft()),
                    SqlText::Real(r.GetToRight()), SqlText::Real(r.GetToTop()), SqlText::Real(r.GetToBottom()),
                    SqlText::Real(r.GetMatMargin()), Int(r.GetStartCorner()), Int(r.GetNestDirection()),
                    Int(r.IsPartInPart()), Int(r.IsExcludeCAM()), SqlText::Real(r.GetPartDis()), Int(r.IsEnableComcut()),
                    SqlText::Real(r.GetPartRotStep()), Int(r.EnablePartGroup()), SqlText::Real(r.GetPartHullRatio()),
                    SqlText::Real(r.GetGroupHullRatio()), Int(r.IsCreateGrid()), Int(r.GetAllowedTime()),
                    Int(r.GetEvalFactor()), Int(r.OnlyUseGridNest()), SqlText::Real(r.GetAllowedTiltAngle())}),
            0);
    });
    if (!done)
        return false;
    // The nesting rule is written as one row without separate records, so its own flag is the only
    // one to clear.
    rule->SetModified(0);
    return true;
}

} // namespace Quorvant
