#pragma once
// Which action class each EDIT_SHEET_ACTION_TYPE code builds, and with what: the one table of
// PartLayoutEditor::SetEditAction (and of AddPartPmt for 100 and 101, and of
// StartPartPlacementSelectAction_andPreSelect through 110 with preSelect set). Each action
// class fills its own row from its own source file:
//
//     const PartLayoutActionTable::Row kRow(DELETE_PARTPMT, {
//         [](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr { ... },
//         [](IAction& made, SheetActionInputs const& in) { ...; return true; }});
//
// A row may do its work at once (delete the selection, flip the one selected loop): ActAtOnce
// runs on the new action before it becomes current; when it answers true the new action is
// dropped and the current action stays. A code without a row builds nothing.
#include "basedata/FolderNode.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometrybase/Matrix2D.h"
#include "machinelib/ConditionTypeList.h"
#include "materiallib/IMaterialSize.h"
#include "part/PartItemList.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/ActionRowRegistry.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Quorvant {

class GlViewPort;
class IAction;
class PartLayoutEditor;

// What an action of the sheet may be built over.
struct SheetActionInputs {
    // The usual data, and the editor's intersecting placements.
    IMaterialSizePtr matSize;
    PartPlacementListPtr partPmts;
    PartInstanceListPtr partInsts;
    PartPlacementListPtr intersectPartPmts;
    boost::shared_ptr<GlViewPort> viewPort;
    // Read from the configuration and the libraries on every call.
    ParamConfigPtr paramConfig;
    ToolAssignmentRulePtr toolRule;      // empty without one in the configuration
    LeadAssignmentRulePtr leadRule;      // empty without one in the configuration
    ConditionTypeListPtr conditionTypes; // never empty
    // The selections of the action current before the call (never null).
    PartPlacementListPtr selectedPartPmts;
    LoopInstanceListPtr selectedLoopInsts;
    // The action current before the call (null when none).
    IAction* current = nullptr;
    // The editor, for its bars (GetOrCreate_*).
    PartLayoutEditor* editor = nullptr;
    // StartPartPlacementSelectAction_andPreSelect: selectedPartPmts is the list to select.
    bool preSelect = false;
    // AddPartPmt from the data center (100).
    std::int64_t partId = -1;
    std::int64_t paramConfigId = -1;
    // AddPartPmt with parts built from a drawing (101).
    PartItemListPtr partItems;
    std::map<std::int64_t, std::vector<Matrix2D>> matricesByPartId;
    FolderNodePtr folder;
};

struct SheetActionRow {
    using ActionPtr = boost::shared_ptr<IAction>;
    std::function<ActionPtr(SheetActionInputs const&)> create;
    // May be empty. True: the work is done and the new action is dropped.
    std::function<bool(IAction& made, SheetActionInputs const& in)> actAtOnce;
};

class PartLayoutActionTable : public ActionRowRegistry<PartLayoutActionTable, SheetActionRow> {
public:
    using ActionPtr = SheetActionRow::ActionPtr;
    // Every code that has a row once all the sheet actions are built, ascending (119 is the
    // editor's own choice between 118 and 110 and has none).
    static std::vector<int> AllCodes();
    // The codes of AllCodes that have no row yet.
    static std::vector<int> MissingCodes();
};

} // namespace Quorvant
