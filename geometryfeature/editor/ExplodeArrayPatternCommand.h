#pragma once
// Replaces an array by independent patterns, one per instance; the array and its control
// pattern leave the part with their relations kept, so that the undo restores a working
// array (the control pattern without a loop). A control pattern that another array of the
// part refers to stays, as that array's control pattern. Every Do decomposes again (new piece
// ids).
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class ExplodeArrayPatternCommand : public CommandBase {
public:
    ExplodeArrayPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                               IArrayPatternPtr array);

    void Do() override;
    void UnDo() override;

    // The pieces of the last Do (empty before the first).
    PatternListPtr GetPieces() const { return m_pPieces; }

private:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IArrayPatternPtr m_pArrayPat;
    IPatternPtr m_pCtrlPat; // the control pattern that left with the array, or null
    PatternListPtr m_pPieces;
    std::vector<PatternEditSteps::ControlHandOver> m_handOvers;
};

} // namespace Quorvant
