#include "partlayout/editor/SheetFeatureStateCommand.h"

#include "partlayout/calc/PartPmtManager.h"

namespace Quorvant {

SheetFeatureStateCommand::SheetFeatureStateCommand(std::string name, EditorData editorData,
                                                   PartPlacementListPtr partPmts)
    : ResetFeaturesOnPartCommand(std::move(name), std::move(editorData)), m_pPartPmts(std::move(partPmts))
{
}

void SheetFeatureStateCommand::AfterWrite()
{
    if (!m_pPartPmts)
        return;
    PartPmtManager::UpdateCacheData(m_pPartPmts);
    for (const PartPlacementPtr& partPmt : *m_pPartPmts)
        if (partPmt)
            partPmt->SetModified(1);
}

} // namespace Quorvant
