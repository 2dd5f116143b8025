/*
 * Builds the select action that follows a cancel key, handing on the current action's layout data,
 * list and configuration so that the editor continues on the same sheet.
 */
#include "cutsequence/editor/SelectActionOnCancel.h"

#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

boost::shared_ptr<IAction> SelectActionOnCancel(const CutSequenceActionBase& action,
                                                const boost::shared_ptr<GlViewPort>& viewPort, unsigned key)
{
    // Null tells LeaveToSelection to leave its next action as it is, and nothing is posted.
    if (!ValInputMgr::GetInstance()->IsInputCancel(key))
        return boost::shared_ptr<IAction>();
    PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    return boost::make_shared<SelectCutSequenceAction>(action.GetPartLayoutData(), action.GetCutSeqs(),
                                                       action.GetConfigData(), viewPort);
}

} // namespace Quorvant
