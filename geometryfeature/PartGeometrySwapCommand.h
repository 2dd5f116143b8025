#pragma once
// The undoable step that puts a reworked copy of a part's geometry in place: Do swaps the
// contents of the part's own pattern list and loop list with the copy's (the list objects,
// their ids and observers stay the part's) and marks both lists modified; UnDo swaps back and
// restores the lists' own flags. Do and UnDo alternate, as the command manager runs them.
#include "geometryfeature/PartCadData.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class PartGeometrySwapCommand : public CommandBase {
public:
    PartGeometrySwapCommand(PartCadDataPtr part, PartCadDataPtr replacement, EditorData editorData);

    void Do() override;
    void UnDo() override;

private:
    void Swap();

    PartCadDataPtr m_part;
    PartCadDataPtr m_replacement;
    int m_patternsModified = 0;
    int m_loopsModified = 0;
};

} // namespace Quorvant
