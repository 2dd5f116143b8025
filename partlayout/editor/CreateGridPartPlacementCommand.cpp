/*
 * Do and UnDo are the same exchange, since swapping twice restores the start. Example: a single
 * placement S with grid G becomes G while a copy of S is kept; the next Swap brings S back and
 * keeps a copy of G.
 */
#include "partlayout/editor/CreateGridPartPlacementCommand.h"

#include "basedata/DataText.h"

namespace Quorvant {

CreateGridPartPlacementCommand::CreateGridPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts,
                                                               PartInstanceListPtr partInsts,
                                                               PartPlacementPtr partPmt, PartPlacementPtr gridPartPmt)
    : CommandBase(DataText::TranslateString(NameText), std::move(editorData)), m_pPartPmts(std::move(partPmts)),
      m_pPartInsts(std::move(partInsts)), m_pPartPmt(std::move(partPmt)), m_pOtherState(std::move(gridPartPmt))
{
}

CreateGridPartPlacementCommand::~CreateGridPartPlacementCommand() = default;

void CreateGridPartPlacementCommand::Do()
{
    Swap();
}

void CreateGridPartPlacementCommand::UnDo()
{
    Swap();
}

void CreateGridPartPlacementCommand::Swap()
{
    if (!m_pPartPmt || !m_pOtherState)
        return;
    PartPlacementPtr kept;
    m_pPartPmt->CopyTo(kept);
    // The copy above has to precede UpdateFrom, which overwrites the values, and the old instances
    // go while the placement still has the state they belong to.
    m_pPartInsts->DeletePartInstanceByPartPlacement(m_pPartPmt);
    m_pPartPmt->UpdateFrom(m_pOtherState);
    m_pOtherState = kept;
    m_pPartInsts->AddPartInstanceByPartPlacement(m_pPartPmt);
    m_pPartPmts->SetModified(1);
    m_pPartInsts->SetModified(1);
    m_pPartPmts->NotifyAllObserver(-1);
}

} // namespace Quorvant
