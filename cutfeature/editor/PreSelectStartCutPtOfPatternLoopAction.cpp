#include "cutfeature/editor/PreSelectStartCutPtOfPatternLoopAction.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "uilib/ValInputMgr.h"

namespace Quorvant {

PreSelectStartCutPtOfPatternLoopAction::PreSelectStartCutPtOfPatternLoopAction(PatternListPtr patterns,
                                                                               PatternLoopListPtr loops,
                                                                               PatternLoopCutFeatureListPtr features,
                                                                               boost::shared_ptr<GlViewPort> viewPort)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
      m_picker(CutFeatureEditorText::StartCutsSelected, CutFeatureEditorText::NoStartCutSelected)
{
    m_iPromptID = CutFeatureEditorText::SelectStartCutPt;
}

PreSelectStartCutPtOfPatternLoopAction::Picker::Pairs PreSelectStartCutPtOfPatternLoopAction::AllPairs() const
{
    if (!m_pLoopFeatureList)
        return {};
    PatternLoopStartCutListPtr const startCuts = m_pLoopFeatureList->GetLoopStartCutDataList();
    return startCuts ? startCuts->GetAllStaEndPtPair() : Picker::Pairs();
}

int PreSelectStartCutPtOfPatternLoopAction::MovePoint(double& x, double& y)
{
    m_picker.Move(Point2D(x, y), AllPairs());
    return 1;
}

int PreSelectStartCutPtOfPatternLoopAction::LButtonDown(double& x, double& y)
{
    m_picker.Press(Point2D(x, y), m_iPromptID);
    return 1;
}

int PreSelectStartCutPtOfPatternLoopAction::LButtonUp(double& x, double& y)
{
    m_picker.Release(Point2D(x, y), AllPairs(), ValInputMgr::GetInstance()->IsInputCtrl() != 0, m_iPromptID);
    return 1;
}

int PreSelectStartCutPtOfPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    ValInputMgr* const keys = ValInputMgr::GetInstance();
    if (keys->IsInputCtrl() && keys->IsInputA(nChar))
        m_picker.SelectAll(AllPairs());
    return 1;
}

int PreSelectStartCutPtOfPatternLoopAction::DrawBeforeFinish()
{
    m_picker.Draw(m_pDrawer);
    return 1;
}

} // namespace Quorvant
