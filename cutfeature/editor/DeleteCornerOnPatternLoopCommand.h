#pragma once
// Deletes corners of several loops: each corner leaves the list of the set whose id is its
// parent id; UnDo appends each again at the end of that list. The sets are looked up among
// the sets of the given list as they were at construction; a corner whose set is not there is
// passed over. The sets are marked modified; no observer is told. Also built by the sheet
// layout editor.
#include "cutfeature/editor/CornerOwners.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class DeleteCornerOnPatternLoopCommand : public CommandBase {
public:
    DeleteCornerOnPatternLoopCommand(EditorData editorData, PatternLoopCornerListPtr allCorners, CornerListPtr corners);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopCornerListPtr m_pAllCorners;
    CornerListPtr m_pCorners;
    CornerOwners m_owners;
};

} // namespace Quorvant
