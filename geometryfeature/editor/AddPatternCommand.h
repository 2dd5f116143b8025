#pragma once
// Adds one drawn pattern to the part: appended to the pattern list and linked into the loops
// (its own loop for a standard shape, else joined to the open loops at its ends), caches and
// boundary loop refreshed; the undo takes it out again.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class AddPatternCommand : public CommandBase {
public:
    AddPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops, IPatternPtr pattern);

    void Do() override;
    void UnDo() override;

private:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IPatternPtr m_pPattern;
};

} // namespace Quorvant
