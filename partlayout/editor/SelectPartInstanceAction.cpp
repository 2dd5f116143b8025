/*
 * Shows a list of part instances set from outside, read again from the shared list object at each
 * drawing, until the cancel key names an idle action as the successor.
 */
#include "partlayout/editor/SelectPartInstanceAction.h"

#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/DummyAction.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kSelectPartInstanceRow(SELECT_PARTINST,
                                      {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
                                           return boost::make_shared<SelectPartInstanceAction>(in.viewPort);
                                       },
                                       {}});

} // namespace

SelectPartInstanceAction::SelectPartInstanceAction(boost::shared_ptr<GlViewPort> viewPort)
{
    // ActionBase is constructed without a drawer, so it is stored here; drawing and the successor
    // action both use it.
    m_pDrawer = std::move(viewPort);
}

SelectPartInstanceAction::~SelectPartInstanceAction() = default;

int SelectPartInstanceAction::GetActionType() const
{
    return SELECT_PARTINST;
}

int SelectPartInstanceAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // The list stays as it is when the successor is set, and other keys have no effect.
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        m_pNextAction = boost::make_shared<DummyAction>(m_pDrawer);
    return 1;
}

int SelectPartInstanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    // With a null list the cursor is drawn alone.
    if (m_pSelectedPartInsts)
        PartPmtDrawer(m_pDrawer).DrawSelectedPartInstances(m_pSelectedPartInsts.get());
    CursorDrawer::DrawDefaultCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
