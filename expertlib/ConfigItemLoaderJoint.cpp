// ConfigItemLoader: the micro-joint and corner rules.
#include "expertlib/ConfigItemLoader.h"

#include "expertlib/ExpLibStore.h"
#include "expertlib/RuleDefaults.h"

#include <map>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Three ranges numbered 1 to 3, filled from the range rows of the rule by number and slot.
MicroJointAssignmentRule::RangeList InitMJRanges(const DBConnectPtr& conn, int64_t ruleID)
{
    // Starting from the full default set means that a hole or perimeter slot without a stored row
    // keeps its default setting.
    MicroJointAssignmentRule::RangeList ranges = RuleDefaults::MicroJointRanges();
    for (const Row& row : ReadRows(conn, SelectBy(MicroJointRangeTable, "bmjInfoId", ruleID))) {
        const DBFieldList& r = *row;
        const int64_t number = IntAt(r, 1);
        // Checked at 64 bits before the cast to an index. With three ranges, number 3 goes to
        // index 2, while 0 and 4 are skipped; without the lower bound, 0 would wrap round to a
        // huge index.
        if (number < 1 || number > static_cast<int64_t>(ranges.size()))
            continue;
        MicroJointRangeInfoPtr setting(new MicroJointRangeInfo);
        setting->SetID(IntAt(r, 0));
        // Set early because the same flag decides at the end of the loop whether the setting goes
        // to the hole or the perimeter slot of its range.
        setting->IsHole(Int32At(r, 6));
        setting->SetQuantity(Int32At(r, 3));
        // Has to follow SetQuantity, so that the stored position type has the last word.
        setting->SetMicroJointPositionType(static_cast<MicroJointPositionType>(Int32At(r, 7)));
        setting->SetRangeX(RealAt(r, 4));
        setting->SetRangeY(RealAt(r, 5));
        setting->SetJointWidth(RealAt(r, 8));
        setting->SetModified(0);
        const MicroJointRangePtr& range = ranges[static_cast<size_t>(number - 1)];
        if (setting->IsHole())
            range->SetHoleRange(setting);
        else
            range->SetPerimeterRange(setting);
    }
    return ranges;
}

// Exactly six settings, range type k at position k; false when the stored ones needed that.
bool NormaliseCornerSettings(CornerAssignmentRule::SettingList& settings)
{
    // The right count is not enough on its own; the loop below also clears this when an entry is
    // null or its type differs from its position.
    bool inPlace = settings.size() == RangeCornerInfo::RangeCount;
    std::map<int, RangeCornerInfoPtr> byRange;
    for (size_t k = 0; k < settings.size(); ++k) {
        const RangeCornerInfoPtr& setting = settings[k];
        if (!setting || setting->GetCornerRangeType() != static_cast<int>(k))
            inPlace = false;
        // A later setting of the same type replaces the earlier one. Stored types 0, 1, 2, 2, 4, 5
        // fail at position 3, and the rebuilt list holds 0, 1, the second 2, a default 3, 4 and 5.
        if (setting)
            byRange[setting->GetCornerRangeType()] = setting;
    }
    // A list already in order is left untouched, with the same setting objects in it.
    if (inPlace)
        return true;
    CornerAssignmentRule::SettingList six;
    // Looking up just the types from 0 to RangeCount - 1 also drops settings whose stored type
    // lies outside that range.
    for (int k = 0; k < RangeCornerInfo::RangeCount; ++k) {
        auto found = byRange.find(k);
        six.push_back(found != byRange.end() ? found->second
                                             : RuleDefaults::CornerSetting(static_cast<tagCornerRangeType>(k)));
    }
    // The parameter refers to the caller's list, so this replaces the settings inside the rule
    // itself.
    settings = std::move(six);
    return false;
}

} // namespace

MicroJointAssignmentRulePtr ConfigItemLoader::LoadBMJSetting(const DBConnectPtr& conn, int64_t configID)
{
    const Rows rows = ReadRows(conn, SelectBy(MicroJointTable, "paramConfigID", configID));
    if (rows.empty())
        return RuleDefaults::MicroJointRule(configID);
    // Refers to a row held by the local list above, which therefore has to stay alive until the
    // values are copied out. Earlier rows are not looked at.
    const DBFieldList& r = *rows.back();
    MicroJointAssignmentRulePtr rule(new MicroJointAssignmentRule);
    rule->SetID(IntAt(r, 0));
    rule->SetParentID(configID);
    rule->IsLeadIn(Int32At(r, 2));
    rule->SetLeadInLen(RealAt(r, 3));
    rule->SetLeadInAng(RealAt(r, 4));
    rule->IsLeadOut(Int32At(r, 5));
    rule->SetLeadOutLen(RealAt(r, 6));
    rule->SetLeadOutAng(RealAt(r, 7));
    rule->SetManualWidth(RealAt(r, 8));
    // Needs the id set above, since the range rows are stored under the rule's id and not under
    // the configuration's.
    rule->SetRangeList(InitMJRanges(conn, rule->GetID()));
    rule->SetModified(0);
    return rule;
}

CornerAssignmentRulePtr ConfigItemLoader::LoadCornerConfigItem(const DBConnectPtr& conn, int64_t configID)
{
    const Rows rows = ReadRows(conn, SelectBy(CornerTable, "paramConfigID", configID));
    if (rows.empty())
        return RuleDefaults::CornerRule(configID);
    CornerAssignmentRulePtr rule(new CornerAssignmentRule);
    rule->SetParentID(configID);
    // A reference to the rule's own list: what is added here, and what NormaliseCornerSettings
    // replaces later, is in the rule at once.
    CornerAssignmentRule::SettingList& settings = *rule->GetRangeCornerInfoList();
    for (const Row& row : rows) {
        // Must come before the inner query, which selects the range settings by this id.
        rule->SetID(IntAt(*row, 0));
        rule->SetDflCornerType(static_cast<tagCornerType>(Int32At(*row, 2)));
        rule->SetDflCornerVal(RealAt(*row, 3));
        // Settings of all rule rows collect in one list. Two rule rows with six settings each give
        // twelve, which NormaliseCornerSettings cuts to six, the later row's setting winning for
        // each type.
        for (const Row& stored : ReadRows(conn, SelectBy(RangeCornerTable, "cornerAssignInfoid", rule->GetID()))) {
            const DBFieldList& s = *stored;
            RangeCornerInfoPtr setting(new RangeCornerInfo(static_cast<tagCornerRangeType>(Int32At(s, 2)),
                                                           static_cast<tagCornerType>(Int32At(s, 3)), RealAt(s, 4)));
            setting->SetID(IntAt(s, 0));
            setting->SetModified(0);
            settings.push_back(setting);
        }
    }
    // Counted before the normalisation, which changes the list, so that the warning can report the
    // number found in the database.
    const size_t stored = settings.size();
    if (!NormaliseCornerSettings(settings)) {
        Warn("The corner rule of configuration " + std::to_string(configID) + " held " + std::to_string(stored) +
             " range settings instead of one per range in range order; it holds six now and is stored so at the next save.");
        return rule; // left modified
    }
    rule->SetModified(0);
    return rule;
}

} // namespace Quorvant
