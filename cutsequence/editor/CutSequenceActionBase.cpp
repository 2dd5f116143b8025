/*
 * Holds what the sequence editor's actions share and keeps the displayed machine path in step with
 * the sequence list. The path is a computed copy: derived actions change the list through commands
 * and must then call RefreshCutNodes, or GetCutNodes returns the former path. The same base also
 * supplies the editor identity stored in commands and the way out on the cancel key.
 */
#include "cutsequence/editor/CutSequenceActionBase.h"

#include "basedata/DataText.h"
#include "cutsequence/CutNodeManager.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutSequenceActionBase::CutSequenceActionBase(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                             ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : m_pPartLayoutData(std::move(layoutData)), m_pCutSequences(std::move(cutSeqs)),
      m_pConfigData(std::move(configData))
{
    m_pDrawer = std::move(viewPort);
    // The path needs the sequence list and the rules, which the initializers have set by now.
    RefreshCutNodes();
}

CutSequenceActionBase::~CutSequenceActionBase() = default;

std::string CutSequenceActionBase::EditorName()
{
    std::string name = DataText::TranslateString(EditorNameText);
    // An empty translation falls back to the English name, so commands are not filed under a blank
    // editor name.
    return name.empty() ? "Sequence" : name;
}

EditorData CutSequenceActionBase::GetEditorData() const
{
    return EditorData(ViewportKeys::KeyOf(m_pDrawer), EditorName());
}

int CutSequenceActionBase::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    return 1;
}

void CutSequenceActionBase::RefreshCutNodes()
{
    Point2D start(0, 0);
    // Both the material and the rule are needed to find the start corner; if either is absent the
    // path starts at (0, 0).
    if (m_pConfigData && m_pConfigData->GetMatSize() && m_pConfigData->GetSeqConfigItem())
        start = m_pConfigData->GetMatSize()->GetOuterRect().GetCornerPt(m_pConfigData->GetSeqConfigItem()->GetStartCorner());
    const CutSequenceGenerationRule* const rule = m_pConfigData ? m_pConfigData->GetSeqConfigItem() : nullptr;
    // Without a sequence list the result is an empty node list, not null, so readers can iterate
    // over it directly.
    m_pCutNodeList = m_pCutSequences ? CutNodeManager::ViewPath(start, m_pCutSequences, rule)
                                     : boost::make_shared<CutNodeList>();
}

} // namespace Quorvant
