#pragma once
// The creation table of SequenceEditor::SetAction: action id (tagSeqActionType) -> row (what
// the id builds, and with which bar).
//
// How an issue adds its actions: one registration function in a file of its own that fills
// the rows of the actions it builds,
//
//     void RegisterOrderChangeActions(SequenceActionRegistry& registry)
//     {
//         registry.Add(CHANGE_CUT_SEQUENCE_ORDER_2, {SequenceBarKind::ApplyPart,
//             [](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
//                 return boost::make_shared<ChangeCutSequenceOrderAction_2>(in.layoutData, in.cutSeqs,
//                     in.configData, in.viewPort, in.applyPartDlg);
//             }});
//     }
//
// and one line calling it in the central list, RegisterAllSequenceActions
// (SequenceActionCatalog.cpp, which declares the function too). No row of another issue is
// ever edited. Ids without a row build nothing: SetAction keeps the current action.
//
// Special ids, handled by the editor around the row:
//  - 101: when the current action is the select action (100), its selection (each sequence
//    once, only sequences still in the list) is taken first; when it holds any, the row's
//    takeSelection gets it after the new action is made current (the delete action's
//    DeleteSelSeqUnits: one command).
//  - 145: the remnant-cut-line bar is shown after the action is made current.
//  - 150: a running simulation is stopped, an empty list refused (box 15950, result 0); the
//    row's create then makes the view action and starts it.
// Factories may return null (nothing changes).
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartLayoutData.h"
#include "cutsequence/editor/ISequenceBarFactory.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Quorvant {

class ApplyPartDlg;
class GenerateRemCutLineDlg;
class GlViewPort;
class IAction;
class InsertPosDlg;

// What an action of the sequence editor is built over.
struct SequenceActionInputs {
    PartLayoutDataPtr layoutData;
    CutSequenceListPtr cutSeqs;
    // Built anew for each SetAction call and shared by the actions it makes.
    ConfigDataPtr configData;
    boost::shared_ptr<GlViewPort> viewPort;
    // The bar of the row's kind (made on first need); null for the others.
    ApplyPartDlg* applyPartDlg = nullptr;
    InsertPosDlg* insertPosDlg = nullptr;
    GenerateRemCutLineDlg* remCutLineDlg = nullptr;
};

struct SequenceActionRow {
    using ActionPtr = boost::shared_ptr<IAction>;
    // The bar handed to the action (the table's fifth constructor argument).
    SequenceBarKind bar = SequenceBarKind::None;
    std::function<ActionPtr(SequenceActionInputs const&)> create;
    // Id 101 only, may be empty: the made action receives the select action's selection.
    std::function<void(IAction& made, CutSequenceListPtr const& selection)> takeSelection;
};

class SequenceActionRegistry {
public:
    // False, keeping the first row, when the id has one already.
    bool Add(int id, SequenceActionRow row);
    // Sets the row whatever was there (tests put stubs in a copy of the program's registry).
    void Set(int id, SequenceActionRow row) { m_rows[id] = std::move(row); }
    // Null when the id has no row.
    SequenceActionRow const* Find(int id) const;
    // The ids with a row, ascending.
    std::vector<int> Ids() const;
    // The ids whose second row was refused.
    std::vector<int> const& Conflicts() const { return m_conflicts; }

    // The 23 ids of the editor's table, ascending.
    static std::vector<int> TableIds();
    static bool IsTableId(int id);
    // The program's registry, filled once by RegisterAllSequenceActions.
    static std::shared_ptr<SequenceActionRegistry const> Program();

private:
    std::map<int, SequenceActionRow> m_rows;
    std::vector<int> m_conflicts;
};

using SequenceActionRegistryPtr = std::shared_ptr<SequenceActionRegistry const>;

// The central list: every registration function of the sequence actions, called once.
void RegisterAllSequenceActions(SequenceActionRegistry& registry);

} // namespace Quorvant
