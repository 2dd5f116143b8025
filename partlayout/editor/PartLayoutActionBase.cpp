/*
 * Gives the sheet actions a common end for an edit and a common way back to selecting.
 * CommitPlacementEdit runs and files a command, then FinishPlacementEdit checks for intersections
 * if the option is on and notifies the views. The static functions reach the view only through the
 * current SheetViewMessenger, so they need no action object.
 */
#include "partlayout/editor/PartLayoutActionBase.h"

#include "basedata/DataText.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/IIntersectionWarning.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"
#include "uilib/ICommand.h"
#include "uilib/UiMessages.h"
#include "uilib/ValInputMgr.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr int kEditorNameText = 14501;

// Without a current messenger the request is dropped silently, unlike the id variants below, which
// warn.
void PostSelectKind(int kind)
{
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Post(UiMessage::SheetEnterSelectAction, kind);
}

// False both when there is no messenger and when the messenger reports failure, so the callers
// give the same warning for either.
bool PostIds(std::vector<std::int64_t> ids)
{
    auto messenger = SheetViewMessenger::Current();
    return messenger && messenger->PostPlacementIds(std::move(ids));
}

} // namespace

// The list created here belongs to this action alone, so an intersection check run by it does not
// reach the editor's own list.
PartLayoutActionBase::PartLayoutActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                           PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                           boost::make_shared<PartPlacementList>(), std::move(viewPort))
{
}

PartLayoutActionBase::PartLayoutActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                           PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                           boost::shared_ptr<GlViewPort> viewPort)
    : m_pMatSize(std::move(matSize)), m_pPartPmts(std::move(partPmts)), m_pPartInsts(std::move(partInsts)),
      m_pIntersectPartPmts(std::move(intersectPartPmts))
{
    // m_pDrawer is inherited, and a constructor can initialise only its own class's members in the
    // initialiser list.
    m_pDrawer = std::move(viewPort);
}

PartLayoutActionBase::~PartLayoutActionBase() = default;

std::string PartLayoutActionBase::EditorName()
{
    std::string name = DataText::TranslateString(kEditorNameText);
    // An empty translation falls back to the English name, so the editor data always carries a
    // name.
    return name.empty() ? "Part Layout" : name;
}

EditorData PartLayoutActionBase::GetEditorData() const
{
    return EditorData(ViewportKeys::KeyOf(m_pDrawer), EditorName());
}

int PartLayoutActionBase::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    // The answer is 1 for every key, whether or not it cancelled anything.
    return 1;
}

void PartLayoutActionBase::CheckIntersectingParts()
{
    // A missing list is only reported; the search, the repaint and the warning to the user still
    // take place.
    if (!m_pIntersectPartPmts)
        DebugWarner::Warn(NoIntersectListCode);
    // A null result counts as no intersections: the list is still cleared below, so marks from an
    // earlier check do not linger.
    PartPlacementListPtr const found = PartPmtManager::CalcIntersectingParts(m_pPartPmts.get());
    bool const any = found && !found->empty();
    if (m_pIntersectPartPmts) {
        // The same list object: the editor and the drawing see the new members.
        m_pIntersectPartPmts->clear();
        if (found)
            m_pIntersectPartPmts->AppendPartPmts(found.get());
    }
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pDrawer);
    // The user is warned only after the list has been refilled and the view invalidated.
    auto warning = IntersectionWarning::Current();
    if (any && warning && !warning->IsSuppressed())
        warning->Show(m_pDrawer);
}

void PartLayoutActionBase::CommitPlacementEdit(const boost::shared_ptr<ICommand>& command, bool thirdNotice)
{
    // The command must not be null. It runs before it is filed, and the intersection check comes
    // after both, so it sees the edited placements.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    FinishPlacementEdit(thirdNotice ? UiMessage::SheetLayoutChanged3 : 0);
}

void PartLayoutActionBase::FinishPlacementEdit(int extraNotice)
{
    // Checked before the notices go out, so that views reacting to them find the intersection list
    // up to date.
    if (QVOptionInfo::GetInstance()->GetSheetEditParam()->IsCheckIntersection())
        CheckIntersectingParts();
    if (auto messenger = SheetViewMessenger::Current()) {
        messenger->SendToCurrentView(UiMessage::SheetLayoutChanged);
        messenger->SendToDocumentView(UiMessage::SheetLayoutChanged2);
        if (extraNotice)
            messenger->SendToDocumentView(extraNotice);
    }
}

void PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction()
{
    PostSelectKind(SelectPlacements);
}

void PartLayoutActionBase::SendMessage2EnterLoopInstanceSelectAction()
{
    PostSelectKind(SelectLoopInstances);
}

void PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction()
{
    PostSelectKind(SelectEither);
}

// This overload and the next both take a pointer, so a bare nullptr would be ambiguous; a caller
// has to pass a typed pointer.
void PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(const PartPlacementList* partPmts)
{
    if (!partPmts || partPmts->empty()) {
        DebugWarner::Warn(NoPlacementsToSelectCode);
        return;
    }
    std::vector<std::int64_t> ids;
    ids.reserve(partPmts->size());
    // The entries are not checked, so the list must hold no null placement.
    for (PartPlacementPtr const& partPmt : *partPmts)
        ids.push_back(partPmt->GetID());
    if (!PostIds(std::move(ids)))
        DebugWarner::Warn(NoViewForPlacementsCode);
}

void PartLayoutActionBase::SendMessage2EnterPartPlacementSelectAction(const PartPlacement* partPmt)
{
    if (!partPmt) {
        DebugWarner::Warn(NoPlacementToSelectCode);
        return;
    }
    if (!PostIds({partPmt->GetID()}))
        DebugWarner::Warn(NoViewForPlacementCode);
}

} // namespace Quorvant
