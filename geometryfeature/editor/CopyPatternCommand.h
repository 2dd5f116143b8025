#pragma once
// Adds copies made by the copy action: each copy is appended and linked into the loops with
// the plain loop operation, the loop caches are refreshed once and the boundary choice is
// left as it was. The command keeps its own list of the copies (each once), whatever the
// action does with its list afterwards.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class CopyPatternCommand : public CommandBase {
public:
    CopyPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                       PatternListPtr copies);

    void Do() override;
    void UnDo() override;

private:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    PatternListPtr m_pNewPatList;
};

} // namespace Quorvant
