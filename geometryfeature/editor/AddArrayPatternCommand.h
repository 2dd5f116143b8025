#pragma once
// Adds an array built around a control pattern that is already in the part: the array joins
// the pattern list with a loop of its own, the control pattern stays in the list but loses
// its loop (the array's loop stands for it). The undo makes the control pattern an ordinary
// pattern with a loop again; the array keeps its relation to it.
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class AddArrayPatternCommand : public CommandBase {
public:
    AddArrayPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                           IArrayPatternPtr array, IPatternPtr control);

    void Do() override;
    void UnDo() override;

private:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IArrayPatternPtr m_pArrayPat;
    IPatternPtr m_pCtrlPat;
};

} // namespace Quorvant
