/*
 * Lets corners be picked over the loop instances of a sheet and deleted as a command. SheetPairs
 * supplies the corners with their points, GetSelectedCorners reduces the selection to distinct
 * corners, and ReachedCorners can widen that to the copies. DeleteCorners takes such a list and
 * applies it.
 */
#include "partlayout/loopedit/PreSelectCornerOnLoopInstanceAction.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteCornerOnPatternLoopCommand.h"
#include "partlayout/loopedit/LoopFeatureSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectCornerOnLoopInstanceAction::PreSelectCornerOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                                         PartPlacementListPtr partPmts,
                                                                         PartInstanceListPtr partInsts,
                                                                         boost::shared_ptr<GlViewPort> viewPort,
                                                                         int firstPrompt)
    : LoopInstanceFeaturePickBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort),
                                  firstPrompt, CutFeatureEditorText::CornersSelected,
                                  CutFeatureEditorText::NoCornerSelected)
{
    // The member is replaced only when the manager returns a list; otherwise it keeps what it
    // held. SheetPairs dereferences it without a check, so a null must not be stored here.
    if (LoopInstanceListPtr const sheet = LoopInstManager::GetLoopInstList(m_pPartInsts))
        m_pAllLoopInsts = sheet;
}

PreSelectCornerOnLoopInstanceAction::ObjectPairs PreSelectCornerOnLoopInstanceAction::SheetPairs() const
{
    return m_pAllLoopInsts->GetAllCornerPtPair();
}

CornerListPtr PreSelectCornerOnLoopInstanceAction::GetSelectedCorners() const
{
    auto corners = boost::make_shared<CornerList>();
    DistinctObjects(*corners);
    return corners;
}

CornerListPtr PreSelectCornerOnLoopInstanceAction::ReachedCorners(bool spread) const
{
    CornerListPtr const selected = GetSelectedCorners();
    // The selected corners are the pattern to match, and the corner sets of all placements are
    // where matches are sought. That collection is dereferenced at once, so it must exist when
    // spread is on.
    return spread ? LoopFeatureSpread::SameCorners(*m_pPartPmts->GetAllLoopCornerList(), *selected) : selected;
}

void PreSelectCornerOnLoopInstanceAction::DeleteCorners(CornerListPtr const& corners)
{
    if (!corners || corners->empty())
        return;
    auto command = boost::make_shared<DeleteCornerOnPatternLoopCommand>(GetEditorData(),
                                                                        m_pPartPmts->GetAllLoopCornerList(), corners);
    // The deletion is carried out here first, so the command manager receives a command that has
    // already been applied.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

} // namespace Quorvant
