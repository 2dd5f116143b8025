#pragma once
// Gives placements of the sheet new states: the first list holds the sheet's placement
// objects, the second their new states, one per placement in the same order. Do writes the
// second list's states into the sheet's objects (UpdateFrom, marked modified) and keeps copies
// of what it overwrote, so UnDo mirrors it; the sheet's objects are never replaced, and each
// changed placement notifies its observers with -1.
//
// Each placement of the first list is kept once (by id, with its state). Lists of different
// lengths are refused: a warning (DebugWarner, LengthMismatchCode) and Do and UnDo do nothing.
#include "partlayout/model/PartPlacementList.h"
#include "uilib/CommandBase.h"

#include <string>

namespace Quorvant {

class TransformPartPlacementCommand : public CommandBase {
public:
    static constexpr int LengthMismatchCode = 552711;

    TransformPartPlacementCommand(std::string name, EditorData editorData, PartPlacementListPtr partPmts,
                                  const PartPlacementList& oldPartPmts, const PartPlacementList& newPartPmts);
    ~TransformPartPlacementCommand() override;

    void Do() override;
    void UnDo() override;

    bool IsRefused() const { return m_refused; }

private:
    // Writes the states into the target objects; then `states` holds those objects and
    // `targets` copies of what they held before, so the next run in the other direction
    // goes back.
    void Swap(PartPlacementListPtr& targets, PartPlacementListPtr& states);

    PartPlacementListPtr m_pPartPmts;
    PartPlacementListPtr m_pOldPartPmts;
    PartPlacementListPtr m_pNewPartPmts;
    bool m_refused = false;
};

} // namespace Quorvant
