/*
 * Supplies the copying variant of the carry base: clones of the selection are carried, and those
 * same clone objects become the new placements. One list, m_pMovPartPmts, links the steps:
 * StartCarry fills it from BuildCarried, MakeCommand hands it to the command, and PlacedAfterwards
 * returns it for the selection.
 */
#include "partlayout/editor/CopyPartPlacementAction.h"

#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/CopyPartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kCopyPartPlacementRow(COPY_PARTPMT, CarryPartPlacementActionBase::RowOf<CopyPartPlacementAction>());

} // namespace

CopyPartPlacementAction::CopyPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                 PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                                 PartPlacementListPtr selected, boost::shared_ptr<GlViewPort> viewPort,
                                                 IDisDetectBar* disDetectBar)
    : CarryPartPlacementActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(selected), std::move(viewPort),
                                   disDetectBar)
{
    // Comes last, as it calls BuildCarried, BuildObstacles and the prompts; in this constructor
    // body those calls resolve to the overrides of this class.
    Begin();
}

CopyPartPlacementAction::~CopyPartPlacementAction() = default;

int CopyPartPlacementAction::GetActionType() const
{
    return COPY_PARTPMT;
}

PartPlacementListPtr CopyPartPlacementAction::BuildCarried() const
{
    auto copies = boost::make_shared<PartPlacementList>();
    for (PartPlacementPtr const& partPmt : *m_pSelectedPartPmts)
        copies->push_back(PartPmtManager::ClonePartPmt(partPmt.get()));
    return copies;
}

PartInstanceListPtr CopyPartPlacementAction::BuildObstacles() const
{
    // The originals stay on the sheet while their clones move, so their instances count as
    // obstacles too.
    return m_pPartInsts;
}

boost::shared_ptr<ICommand> CopyPartPlacementAction::MakeCommand() const
{
    return boost::make_shared<CopyPartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts, m_pMovPartPmts);
}

} // namespace Quorvant
