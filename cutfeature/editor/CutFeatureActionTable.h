#pragma once
// Which action class each CUTFEATURE_ACTION_TYPE value builds, and with what. Each action
// class fills its own row from its own source file with a registrar at namespace scope, so a
// new action never edits a shared list:
//
//     const CutFeatureActionTable::Row kRow(CHANGE_LOOP_CUT_DIR,
//         [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
//             return boost::make_shared<ChangeCutDirectionOfPatternLoopAction>(in.patterns, in.loops,
//                 in.features, in.viewPort);
//         });
//
// A row may also carry the selection of the action that was current over to the new one
// (delete after edit): HandOver is asked before the new action is built, with the current
// action (null when there is none), and what it returns is run on the new action once that
// is current. A value without a row builds nothing. The first row of a value stays; a second
// is refused and noted (Conflicts).
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/CutFeatureActionType.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "machinelib/ConditionTypeList.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

namespace Quorvant {

class GlViewPort;
class IAction;

// What an action may be built over: the editor's three lists and viewport, and what the
// editor read for the action from the configuration and the libraries.
struct CutFeatureActionInputs {
    PatternListPtr patterns;
    PatternLoopListPtr loops;
    PatternLoopCutFeatureListPtr features;
    boost::shared_ptr<GlViewPort> viewPort;
    ToolAssignmentRulePtr toolRule;      // empty without one in the configuration
    LeadAssignmentRulePtr leadRule;      // empty without one in the configuration
    ConditionTypeListPtr conditionTypes; // never empty
    ParamConfigPtr paramConfig;
};

class CutFeatureActionTable {
public:
    using ActionPtr = boost::shared_ptr<IAction>;
    using Create = std::function<ActionPtr(CutFeatureActionInputs const&)>;
    using Give = std::function<void(IAction& next)>;
    using HandOver = std::function<Give(IAction* current)>;

    struct RowData {
        Create create;
        HandOver handOver; // may be empty
    };

    CutFeatureActionTable() = delete;

    static bool AddRow(int type, RowData row);
    // Null when the value has no row.
    static RowData const* FindRow(int type);
    // The values with a row, ascending.
    static std::vector<int> Types();
    // The values of CUTFEATURE_ACTION_TYPE that have no row yet, ascending.
    static std::vector<int> MissingTypes();
    // The values whose second row was refused.
    static std::vector<int> Conflicts();

    // Registrar: a namespace-scope object fills a row when the library loads.
    struct Row {
        Row(int type, Create create, HandOver handOver = {})
        {
            AddRow(type, RowData{std::move(create), std::move(handOver)});
        }
    };

    // Tests: a row that holds for the life of the object when the value has none, and is then
    // taken out again; a value that has a row keeps it (Added() is false).
    class ScopedRow {
    public:
        ScopedRow(int type, RowData row);
        ScopedRow(const ScopedRow&) = delete;
        ScopedRow& operator=(const ScopedRow&) = delete;
        ~ScopedRow();
        bool Added() const { return m_added; }

    private:
        int m_type;
        bool m_added;
    };
};

} // namespace Quorvant
