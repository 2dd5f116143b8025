#pragma once
// Deletes patterns (an array together with its control pattern when the action put both in
// the list). The removal moves the list's last entries into the freed places; the undo puts
// the deleted patterns back at the end, in the command's order. The deleted patterns keep
// their relations; a control pattern that stays while the array it named leaves is handed to
// another array of the part that refers to it, and the undo hands it back.
// The command keeps its own list of the patterns, each once.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

class DeletePatternCommand : public CommandBase {
public:
    DeletePatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                         PatternListPtr deleted);

    void Do() override;
    void UnDo() override;

private:
    void RefreshLoops();

    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    PatternListPtr m_pDelPatList;
    std::vector<PatternEditSteps::ControlHandOver> m_handOvers;
};

} // namespace Quorvant
