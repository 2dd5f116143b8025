/*
 * Answers the steps of PatternPreviewActionBase for moving and rotating. The matrix, the prompt
 * and the command name come from CalcTransformMatrix, GetPromptMsgID and GetTransformCmdName,
 * which this class calls but does not define. RefusesSelection can turn a selection down, and
 * Commit turns the previewed copies into a command.
 */
#include "geometryfeature/editor/TransformPatternActionBase.h"

#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/EditorWarning.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/TransformPatternCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TransformPatternActionBase::TransformPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : PatternPreviewActionBase(std::move(patterns), std::move(loops), std::move(viewPort), std::move(preselection))
{
}

TransformPatternActionBase::~TransformPatternActionBase() = default;

void TransformPatternActionBase::ComputeStepMatrix()
{
    CalcTransformMatrix();
}

int TransformPatternActionBase::PromptAfterFirstClick()
{
    return GetPromptMsgID();
}

int TransformPatternActionBase::PromptAfterSecondClick()
{
    return GetPromptMsgID();
}

void TransformPatternActionBase::WaitingForBasePoint()
{
    m_iPromptID = GetPromptMsgID();
}

bool TransformPatternActionBase::RefusesSelection()
{
    if (GetActionType() != EDIT_ROTATE)
        return false;
    // A single array refuses the whole selection, and returning at the first one shows the message
    // once however many there are. The selection list must exist here, as it is dereferenced
    // unchecked.
    for (IPatternPtr const& pattern : *m_pSelPats) {
        if (pattern->IsArrayPat()) {
            EditorWarning::Show(EditorText::CannotRotateArray);
            return true;
        }
    }
    return false;
}

void TransformPatternActionBase::Commit()
{
    // Entry i of the copies is the clone of selected pattern i.
    auto command = boost::make_shared<TransformPatternCommand>(GetEditorData(), GetTransformCmdName(),
        m_pPatternLoopList, m_pCopies, m_pSelPats);
    // The change is applied here, so AddCommand receives a command that has already been done.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The command reshapes the selected objects in place, so the same list is still valid as the
    // next selection.
    SwitchToSelectAction(m_pSelPats);
}

} // namespace Quorvant
