/*
 * Adds the return to selection to the base's key handling, over the same data and viewport.
 */
#include "cutsequence/editor/SeqEditActionBase.h"

#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

int SeqEditActionBase::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // The base handles each key first, so the next action set below stands whatever the base did.
    CutSequenceActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        m_pNextAction = boost::make_shared<SelectCutSequenceAction>(m_pPartLayoutData, m_pCutSequences, m_pConfigData,
                                                                    m_pDrawer);
    return 1;
}

} // namespace Quorvant
