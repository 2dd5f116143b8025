#pragma once
// Replaces corners of several loops by new ones (the corner panel's edits): Do removes the
// old corners from their sets and appends the new ones, UnDo the reverse; the sets are found
// as by the delete command, and those touched are marked modified. No observer is told.
#include "cutfeature/editor/CornerOwners.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ModifyCornerOnPatternLoopCommand : public CommandBase {
public:
    ModifyCornerOnPatternLoopCommand(EditorData editorData, PatternLoopCornerListPtr allCorners,
                                     CornerListPtr oldCorners, CornerListPtr newCorners);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopCornerListPtr m_pAllCorners;
    CornerListPtr m_pOldCorners;
    CornerListPtr m_pNewCorners;
    CornerOwners m_owners;
};

} // namespace Quorvant
