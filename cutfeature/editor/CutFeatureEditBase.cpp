/*
 * Holds the lists shared by the editor's actions and builds the data that ties their commands to a
 * view. The key and name are worked out on each call, so they follow the current viewport and
 * language.
 */
#include "cutfeature/editor/CutFeatureEditBase.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "geometryfeature/editor/ViewportKeys.h"

namespace Quorvant {

CutFeatureEditBase::CutFeatureEditBase(PatternListPtr patterns, PatternLoopListPtr loops,
                                       PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort)
    : m_pPatList(std::move(patterns)), m_pPatLoopList(std::move(loops)), m_pLoopFeatureList(std::move(features))
{
    // Assigned in the body because the member is inherited and cannot stand in this class's
    // initializer list.
    m_pDrawer = std::move(viewPort);
}

CutFeatureEditBase::~CutFeatureEditBase() = default;

EditorData CutFeatureEditBase::GetEditorData() const
{
    return EditorData(ViewportKeys::KeyOf(m_pDrawer),
                      CutFeatureEditorText::TranslateString(CutFeatureEditorText::EditorName));
}

} // namespace Quorvant
