/*
 * Builds the cut sequence, NC generation and nesting rules of a configuration from their database
 * tables. Each of the three loaders starts from a newly constructed rule, overwrites its values by
 * column number while it walks the stored rows, and clears the modified flag as its last step
 * before returning. The cut sequence rule takes two stages: its own row supplies the rule id, and
 * that id then selects the rows of its six parameter records. The NC rule is driven by the list of
 * types passed in, with the stored rows serving as a lookup table. The loaders share no state
 * beyond the connection they are given.
 */
#include "expertlib/ConfigItemLoader.h"

#include "expertlib/ExpLibStore.h"

#include <initializer_list>
#include <map>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// A stored value of an enumeration: the fallback (the field's default) for a value that is
// not one of the enumeration's.
template <class E>
E EnumAt(const DBFieldList& row, size_t column, std::initializer_list<int> values, E fallback)
{
    // Kept at 64 bits for the comparison. A stored 4294967297 therefore matches nothing and gives
    // the fallback, where a cast to int first could have turned it into 1.
    const int64_t value = IntAt(row, column);
    for (int v : values)
        if (v == value)
            return static_cast<E>(v);
    return fallback;
}

// Corners count from 1, so a stored 0 is not a corner and falls back, whereas 0 is a valid entry
// of the policy and zero-or-one lists below.
constexpr std::initializer_list<int> kCorners = {1, 2, 3, 4};
constexpr std::initializer_list<int> kPolicies = {0, 1, 2};
constexpr std::initializer_list<int> kZeroOne = {0, 1};
constexpr std::initializer_list<int> kXY = {1, 2};

// Builds the record with its defaults and fills it from every row of its table stored for
// the rule (the last one wins); parent id the rule id, flag cleared.
template <class Record, class Fill>
boost::shared_ptr<Record> LoadRecord(const DBConnectPtr& conn, const char* table, int64_t seqSettingID, Fill&& fill)
{
    // Without a stored row the loop below does nothing, and the record goes back with its
    // constructed values and the id it was constructed with.
    boost::shared_ptr<Record> record(new Record);
    record->SetParentID(seqSettingID);
    for (const Row& row : ReadRows(conn, SelectBy(table, "seqSettingID", seqSettingID))) {
        record->SetID(IntAt(*row, 0));
        // Column 0 is the record's id and column 1 the rule id used in the query, so the fill
        // functions start at column 2.
        fill(*record, *row);
    }
    // Cleared after the fill, so that a record just read counts as unmodified whatever the setters
    // did to the flag.
    record->SetModified(0);
    return record;
}

void LoadRecords(const DBConnectPtr& conn, CutSequenceGenerationRule& rule)
{
    // The id must already be the stored one, because it selects the rows of all six records and
    // becomes their parent id. Calling this before the rule's own row is read would look for
    // records under a new id.
    const int64_t seqID = rule.GetID();
    rule.SetComCutParam(LoadRecord<ComCutParam>(conn, ComCutTable, seqID, [](ComCutParam& p, const DBFieldList& r) {
        p.SetCutDir(EnumAt(r, 2, kZeroOne, DIRECTION_CCW));
        p.SetOverCut(RealAt(r, 3));
        p.SetIsEnableCStyleCut(NonZero(r, 4));
    }));
    rule.SetCollisionAvoidParam(LoadRecord<CollisionAvoidParam>(
        conn, CollisionTable, seqID, [](CollisionAvoidParam& p, const DBFieldList& r) {
            p.SetIsAdjustStartCutPt(Int32At(r, 2));
            // A type other than 0 or 1 gives ADJUST_INNER_HOLES, while the integer switches around
            // it are taken over as stored.
            p.SetAdjustStartCutPtType(EnumAt(r, 3, kZeroOne, ADJUST_INNER_HOLES));
            p.SetIsGenerateAvoidPath(Int32At(r, 4));
            p.SetCutOutAvoid(RealAt(r, 5));
            p.SetAvoidDis(RealAt(r, 6));
            p.SetAvoidRatio(RealAt(r, 7));
        }));
    rule.SetBdgeCutParam(LoadRecord<BdgeCutParam>(conn, BdgeCutTable, seqID, [](BdgeCutParam& p, const DBFieldList& r) {
        p.SetBdgeWidth(RealAt(r, 2));
    }));
    rule.SetGridCutParam(LoadRecord<GridCutParam>(conn, GridCutTable, seqID, [](GridCutParam& p, const DBFieldList& r) {
        p.IsVertical_4_inner(NonZero(r, 2));
        p.IsCCW_4_outer(NonZero(r, 3));
    }));
    rule.SetFlyCutParam(LoadRecord<FlyCutParam>(conn, FlyCutTable, seqID, [](FlyCutParam& p, const DBFieldList& r) {
        p.IsVerticalCut(NonZero(r, 2));
        p.SetMax_turing_radius(RealAt(r, 3));
    }));
    rule.SetChainCutParam(LoadRecord<ChainCutParam>(conn, ChainCutTable, seqID, [](ChainCutParam& p, const DBFieldList& r) {
        // The booleans of this record are read with IsIntegerOne and those of the other records
        // with NonZero, so a stored 2 is false here and true there. Swapping the two helpers
        // changes what existing databases mean.
        p.IsCutAlongContour(IsIntegerOne(r, 2));
        p.SetAvoidDis(RealAt(r, 3));
        p.SetIsOptimaizePartOrderInChainCutSequence(IsIntegerOne(r, 4));
        p.SetIncludeRatio(RealAt(r, 5));
        p.SetIsOptimaizeCutDirection(IsIntegerOne(r, 6));
        p.SetIsCutOffMaterial(IsIntegerOne(r, 7));
    }));
}

} // namespace

CutSequenceGenerationRulePtr ConfigItemLoader::LoadCutSequenceGenerationRule(const DBConnectPtr& conn,
                                                                             int64_t configID)
{
    CutSequenceGenerationRulePtr rule(new CutSequenceGenerationRule);
    rule->SetParentID(configID);
    // Several rows overwrite one another in the same rule object, its id included, so the id left
    // after the loop belongs to the last row. Column 1 holds the configuration id and is not read
    // back.
    for (const Row& row : ReadRows(conn, SelectBy(SequenceTable, "paramConfigID", configID))) {
        rule->SetID(IntAt(*row, 0));
        // The fallback differs by field although both policies accept 0 to 2: a stored 7 becomes
        // SEQ_POLICY_X for the parts and SEQ_POLICY_SHORTEST for the loops.
        rule->SetPartSeqDir(EnumAt(*row, 2, kPolicies, SEQ_POLICY_X));
        rule->SetLoopSeqDir(EnumAt(*row, 3, kPolicies, SEQ_POLICY_SHORTEST));
        rule->SetStartCorner(EnumAt(*row, 4, kCorners, RECT_LEFT_BOTTOM));
        rule->IsUseComCut(Int32At(*row, 5));
        rule->IsSoftwareOffset(Int32At(*row, 6));
        rule->IsCheckIntf(Int32At(*row, 7));
        rule->IsUseAutoChainCut(Int32At(*row, 8));
        rule->SetIsCutEmbededPartsByInnerLoopCutOrder(Int32At(*row, 9));
    }
    // The records of the row read last, or defaults (under the rule's own id) without one.
    LoadRecords(conn, *rule);
    rule->SetModified(0);
    return rule;
}

NcGenerationRulePtr ConfigItemLoader::LoadNcGenerationRule(const DBConnectPtr& conn, int64_t configID,
                                                           const NCConfigTypeListPtr& types)
{
    NcGenerationRulePtr rule(new NcGenerationRule);
    rule->SetParentID(configID);
    const NCConfigValListPtr values = rule->GetNCConfigVal();
    // Without types there is nothing to attach a value to, so the query is skipped and the rule
    // returns with no values added.
    if (types && !types->empty()) {
        // One query for the configuration; the row stored last for a type wins.
        std::map<int64_t, Row> stored;
        // Keyed by the type id in column 2. Rows arrive in stored order and assignment replaces an
        // earlier entry, which is what makes the later row win.
        for (const Row& row : ReadRows(conn, SelectBy(NCConfigTable, "paramConfigID", configID)))
            stored[IntAt(*row, 2)] = row;
        // Walking the types rather than the rows fixes the order of the result and ignores rows
        // whose type is not in the list. With types 3, 5 and stored rows for 5, 8, the result is
        // an unfilled value for 3 and the stored value for 5.
        for (const NCConfigTypePtr& type : *types) {
            if (!type)
                continue;
            NCConfigValPtr value(new NCConfigVal);
            value->SetNCConfigType(type);
            auto found = stored.find(type->GetID());
            // A type without a row still gets its value object, which keeps the id it was
            // constructed with.
            if (found != stored.end()) {
                value->SetID(IntAt(*found->second, 0));
                value->SetNCConfigVal(TextAt(*found->second, 3), 0);
            }
            value->SetModified(0);
            values->push_back(value);
        }
    }
    // Cleared after the values have been added, so that filling the list does not leave it marked
    // as changed.
    values->SetModified(0);
    rule->SetModified(0);
    return rule;
}

NestingRulePtr ConfigItemLoader::LoadNestingRule(const DBConnectPtr& conn, int64_t configID)
{
    NestingRulePtr rule(new NestingRule);
    rule->SetParentID(configID);
    for (const Row& row : ReadRows(conn, SelectBy(NestTable, "paramConfigID", configID))) {
        // The column numbers below follow the order in which SaveNestConfigItem inserts the
        // values, from the id at 0 to the tilt angle at 21. A column added in the middle has to be
        // added at the same place in both.
        const DBFieldList& r = *row;
        rule->SetID(IntAt(r, 0));
        rule->SetToLeft(RealAt(r, 2));
        rule->SetToRight(RealAt(r, 3));
        rule->SetToTop(RealAt(r, 4));
        rule->SetToBottom(RealAt(r, 5));
        rule->SetMatMargin(RealAt(r, 6));
        rule->SetStartCorner(EnumAt(r, 7, kCorners, RECT_LEFT_BOTTOM));
        rule->SetNestDirection(EnumAt(r, 8, kXY, XY_DIRECTION_X));
        rule->IsPartInPart(Int32At(r, 9));
        rule->IsExcludeCAM(Int32At(r, 10));
        rule->SetPartDis(RealAt(r, 11));
        rule->IsEnableComcut(Int32At(r, 12));
        rule->SetPartRotStep(RealAt(r, 13));
        rule->EnablePartGroup(Int32At(r, 14));
        rule->SetPartHullRatio(RealAt(r, 15));
        rule->SetGroupHullRatio(RealAt(r, 16));
        rule->IsCreateGrid(Int32At(r, 17));
        rule->SetAllowedTime(Int32At(r, 18));
        rule->SetEvalFactor(Int32At(r, 19));
        rule->OnlyUseGridNest(Int32At(r, 20));
        rule->SetAllowedTiltAngle(RealAt(r, 21));
    }
    rule->SetModified(0);
    return rule;
}

} // namespace Quorvant
