/*
 * Holds two pairs of spacings for one grid placement and sends either through Apply, so that
 * running and undoing take the same steps. The old pair comes from the caller and is not read from
 * the placement, so it must be taken before Do runs. The placement must not be null.
 */
#include "partlayout/editor/ModifyGridPartPlacementSpaceCommand.h"

#include "basedata/DataText.h"

namespace Quorvant {

ModifyGridPartPlacementSpaceCommand::ModifyGridPartPlacementSpaceCommand(EditorData editorData,
                                                                         PartPlacementPtr partPmt, double oldSpacingX,
                                                                         double oldSpacingY, double newSpacingX,
                                                                         double newSpacingY)
    : CommandBase(DataText::TranslateString(NameText), std::move(editorData)), m_pPartPmt(std::move(partPmt)),
      m_dOldSpacingX(oldSpacingX), m_dOldSpacingY(oldSpacingY), m_dNewSpacingX(newSpacingX), m_dNewSpacingY(newSpacingY)
{
}

ModifyGridPartPlacementSpaceCommand::~ModifyGridPartPlacementSpaceCommand() = default;

void ModifyGridPartPlacementSpaceCommand::Do()
{
    Apply(m_dNewSpacingX, m_dNewSpacingY);
}

void ModifyGridPartPlacementSpaceCommand::UnDo()
{
    Apply(m_dOldSpacingX, m_dOldSpacingY);
}

void ModifyGridPartPlacementSpaceCommand::Apply(double spacingX, double spacingY)
{
    m_pPartPmt->SetSpacingX(spacingX);
    m_pPartPmt->SetSpacingY(spacingY);
    m_pPartPmt->SetModified(1);
    // Comes last, so that observers find both spacings and the modified mark already set.
    m_pPartPmt->NotifyAllObserver(-1);
}

} // namespace Quorvant
