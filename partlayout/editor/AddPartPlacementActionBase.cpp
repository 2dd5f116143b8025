/*
 * Holds placements that follow the cursor until a click puts them down, and gives derived actions
 * the steps for it. A derived action hands its list to Carry; mouse moves, key presses and drawing
 * then work on that list, and on a click PlaceCarried turns it into commands. PlaceCarried leaves
 * the list as it was, so the derived action must carry a clone or set an empty list before it ends
 * with NotifyAdded. The list is replaced but not set to null here, since several methods read it
 * unchecked.
 */
#include "partlayout/editor/AddPartPlacementActionBase.h"

#include "basedata/DataText.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "uilib/UiMessages.h"
#include "utility/MessageSink.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/CopyPartPlacementCommand.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddPartPlacementActionBase::AddPartPlacementActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                       PartInstanceListPtr partInsts,
                                                       PartPlacementListPtr intersectPartPmts,
                                                       boost::shared_ptr<GlViewPort> viewPort,
                                                       IDisDetectBar* disDetectBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(intersectPartPmts),
                           std::move(viewPort)),
      m_pDisDetectDlg(disDetectBar)
{
    m_iPromptID = PositionPrompt;
    SetDisDetectBar(disDetectBar);
}

AddPartPlacementActionBase::~AddPartPlacementActionBase() = default;

void AddPartPlacementActionBase::Carry(PartPlacementListPtr partPmts)
{
    // Null becomes an empty list, because HasCarriedPartPmts and PlaceCarried dereference the
    // pointer without a test.
    m_pMovPartPmts = partPmts ? std::move(partPmts) : boost::make_shared<PartPlacementList>();
    if (!m_pMovPartPmts->empty())
        StartCarrying(PartLayoutActionBase::m_pMatSize, m_pPartInsts, m_pDisDetectDlg);
}

void AddPartPlacementActionBase::CarryCloneOf(const PartPlacementPtr& partPmt)
{
    // The placement just put down is the very object that was carried, so going on with it instead
    // of a clone would move it on the sheet too.
    auto next = boost::make_shared<PartPlacementList>();
    next->push_back(PartPmtManager::ClonePartPmt(partPmt.get()));
    Carry(next);
}

void AddPartPlacementActionBase::NotifyAdded()
{
    FinishPlacementEdit(0);
    if (auto messenger = SheetViewMessenger::Current())
        messenger->SendToDocumentView(UiMessage::SheetPartsAdded);
}

void AddPartPlacementActionBase::ShowError(int textId, const std::string& name)
{
    std::string text = DataText::TranslateString(textId);
    // Only the first %s is replaced; a text without one is shown unchanged.
    std::string::size_type const at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    MessageRequest box;
    box.text = text;
    box.icon = MessageIcon::Error;
    MessageSink::Post(box);
}

void AddPartPlacementActionBase::GiveUp()
{
    // Emptied before the message goes out, so HasCarriedPartPmts already answers false when it is
    // handled.
    m_pMovPartPmts = boost::make_shared<PartPlacementList>();
    SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
}

PartPlacementListPtr AddPartPlacementActionBase::PlaceCarried()
{
    auto placed = boost::make_shared<PartPlacementList>();
    // The result holds the carried objects themselves, in carrying order, so callers can select or
    // clone them.
    for (PartPlacementPtr const& partPmt : *m_pMovPartPmts) {
        auto command = boost::make_shared<AddPartPlacementCommand>(GetEditorData(), m_pPartPmts, partPmt, m_pPartInsts);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
        placed->push_back(partPmt);
    }
    return placed;
}

int AddPartPlacementActionBase::MovePoint(double& x, double& y)
{
    MovePartsToPt(Point2D(x, y));
    return 1;
}

int AddPartPlacementActionBase::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // Rotation has first call on the key; the base class sees only keys that RotateOnKey does not
    // take.
    if (RotateOnKey(nChar))
        return 1;
    return PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

int AddPartPlacementActionBase::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    DrawMovPartPmts(drawer);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

void AddPartPlacementActionBase::UpdateForUndoRedo()
{
    // With distance detection switched off, the regions and stick data are left untouched.
    if (!QVOptionInfo::GetInstance()->GetSheetEditParam()->IsEnableDistDetect())
        return;
    // The inner stick cache stays: its keys are those of the replaced regions.
    m_pRemnantRegions =
        PartPmtManager::CalcRemnantRegions(PartLayoutActionBase::m_pMatSize, m_pPartInsts, m_dMovWidth, m_dMovHeight);
    // The outer stick polygons and the stuck region go back to the state before the undo or redo,
    // so they are dropped together with the old regions.
    m_outerStickPolys.clear();
    m_pStuckRegion.reset();
}

} // namespace Quorvant
