/*
 * Supplies the behaviour shared by the geometry editor's actions. An action names its successor in
 * m_pNextAction rather than replacing itself. Both routes to selection, the cancel key and
 * SwitchToSelectAction, hand on the same lists and viewport, so the next action works on the same
 * part.
 */
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

GeometryFeatureActionBase::GeometryFeatureActionBase() = default;

GeometryFeatureActionBase::GeometryFeatureActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : m_pPatList(std::move(patterns))
    , m_pPatternLoopList(std::move(loops))
{
    // m_pDrawer belongs to a base class, so it is assigned here and not in the initialiser list.
    m_pDrawer = std::move(viewPort);
}

GeometryFeatureActionBase::~GeometryFeatureActionBase() = default;

EditorData GeometryFeatureActionBase::GetEditorData() const
{
    return EditorData(ViewportKeys::KeyOf(m_pDrawer), GeometryText::TranslateString(GeometryText::EditorName));
}

int GeometryFeatureActionBase::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // Other keys leave m_pNextAction as it was.
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar))
        m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
    return 1;
}

int GeometryFeatureActionBase::IsDrawAssistorEnabled() const
{
    return m_iDrawAssistor;
}

void GeometryFeatureActionBase::SwitchToSelectAction(IPatternPtr pattern)
{
    auto list = boost::make_shared<PatternList>();
    // A null pattern gives an empty list, so the switch still happens, with nothing selected.
    if (pattern)
        list->push_back(std::move(pattern));
    SwitchToSelectAction(list);
}

void GeometryFeatureActionBase::SwitchToSelectAction(PatternListPtr patterns)
{
    auto select = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
    m_pNextAction = select;
    select->SelectPats(1, std::move(patterns));
}

} // namespace Quorvant
