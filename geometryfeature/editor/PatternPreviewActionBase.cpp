/*
 * Runs a two-click edit on top of the inherited picking, with a live preview on cloned patterns.
 * Until the pick state is kConfirmed, the left-button, move and drawing handlers forward to
 * PreSelectPatternAction; after that m_iStep decides what a click or move does. The preview is
 * incremental: each move transforms the copies by the step from m_prevPt to m_curPt, so the copies
 * accumulate the whole motion. The second click recomputes the matrix from the base point, so
 * Commit finds the total transform in m_stepMatrix.
 */
#include "geometryfeature/editor/PatternPreviewActionBase.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/PatternDrawer.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PatternPreviewActionBase::PatternPreviewActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : PreSelectPatternAction(std::move(patterns), std::move(loops), std::move(viewPort))
    , m_pCopies(boost::make_shared<PatternList>())
{
    // Without a preselection the empty list made by the base class stays, so m_pSelPats can be
    // dereferenced either way.
    if (preselection)
        m_pSelPats = std::move(preselection);
    if (m_pSelPats->empty())
        m_iDrawAssistor = 0;
    else
        m_picker.SetState(kConfirmed);
}

PatternPreviewActionBase::~PatternPreviewActionBase() = default;

void PatternPreviewActionBase::SetTranslationStep()
{
    m_stepMatrix.Reset();
    m_stepMatrix.SetTransfer(Vector2D(m_prevPt, m_curPt));
}

int PatternPreviewActionBase::LButtonDown(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        return PreSelectPatternAction::LButtonDown(x, y);
    switch (m_iStep) {
    case 0:
    case 2:
        FirstClick(x, y);
        break;
    case 1:
        SecondClick(x, y);
        break;
    default:
        break;
    }
    return 1;
}

int PatternPreviewActionBase::LButtonUp(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        PreSelectPatternAction::LButtonUp(x, y);
    return 1;
}

int PatternPreviewActionBase::RButtonUp(double&, double&)
{
    if (m_picker.State() == kConfirmed)
        return 1;
    if (m_pSelPats->empty()) {
        m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
        return 1;
    }
    // Reached only with a non-empty selection, so an override of RefusesSelection need not deal
    // with an empty one.
    if (RefusesSelection())
        return 1;
    m_picker.SetState(kConfirmed);
    return 1;
}

int PatternPreviewActionBase::MovePoint(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        return PreSelectPatternAction::MovePoint(x, y);
    // Step 2 matches neither branch, so after the second click the copies no longer follow the
    // cursor.
    if (m_iStep == 0)
        WaitingForBasePoint();
    else if (m_iStep == 1)
        Follow(x, y);
    return 1;
}

int PatternPreviewActionBase::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // Calling GeometryFeatureActionBase directly bypasses the Ctrl+A branch of
    // PreSelectPatternAction, which could otherwise enlarge m_pSelPats after the copies were
    // cloned from it.
    return GeometryFeatureActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

int PatternPreviewActionBase::OnKeyUp(unsigned, unsigned, unsigned)
{
    return 1;
}

void PatternPreviewActionBase::FirstClick(double x, double y)
{
    m_iStep = 1;
    m_iPromptID = PromptAfterFirstClick();
    // All three points coincide here, so the first move is measured from the base point.
    m_basePt = m_prevPt = m_curPt = Point2D(x, y);
    ComputeStepMatrix();
    for (IPatternPtr const& pattern : *m_pSelPats) {
        // A pattern that yields no clone is left out, so the copies need not match the selection
        // index by index.
        if (IPatternPtr copy = PatternEditSteps::ClonePattern(pattern))
            m_pCopies->push_back(std::move(copy));
    }
}

void PatternPreviewActionBase::Follow(double x, double y)
{
    // The old current point must be kept before it is overwritten. With base (0, 0) and moves to
    // (3, 0) and (5, 0), a translation steps by 3 and then by 2, which leaves the copies 5 away
    // from their originals.
    m_prevPt = m_curPt;
    m_curPt = Point2D(x, y);
    ComputeStepMatrix();
    for (IPatternPtr const& copy : *m_pCopies)
        copy->Transform(m_stepMatrix);
}

void PatternPreviewActionBase::SecondClick(double x, double y)
{
    m_iStep = 2;
    m_iPromptID = PromptAfterSecondClick();
    // The copies stay where the last move put them: a click without a move before it does not
    // shift them again.
    m_curPt = Point2D(x, y);
    // Measuring from the base makes this matrix the total rather than the last step: with base (0,
    // 0) and a click at (5, 0), a translation is 5 in x whatever moves came before.
    m_prevPt = m_basePt;
    ComputeStepMatrix();
    // Without both lists the operation still ends at step 2, but no command is made.
    if (m_pPatList && m_pPatternLoopList)
        Commit();
}

int PatternPreviewActionBase::DrawBeforeFinish()
{
    if (m_picker.State() != kConfirmed)
        return PreSelectPatternAction::DrawBeforeFinish();
    if (!m_pDrawer)
        return 1;
    PatternDrawer drawer(m_pDrawer);
    drawer.DrawSelPatList(m_pSelPats);
    COLORREF previous = 0;
    const bool known = m_pDrawer->GetDrawColor(previous);
    m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor());
    if (m_iStep == 1) {
        m_pDrawer->DrawLinePoint2D(m_basePt.X(), m_basePt.Y(), m_curPt.X(), m_curPt.Y());
        // Follow calls only Transform on the copies, so their caches are refreshed here before
        // they are drawn.
        m_pCopies->UpdateCache();
        drawer.DrawPatList(m_pCopies);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    if (known)
        m_pDrawer->SetDrawColor(previous);
    return 1;
}

void PatternPreviewActionBase::UpdateForUndoRedo()
{
    if (!m_pPatList)
        return;
    for (IPatternPtr const& pattern : *m_pSelPats) {
        if (!m_pPatList->GetPatternFromID(pattern->GetID())) {
            m_pSelPats->clear();
            m_pCopies->clear();
            m_pActivePat.reset();
            m_picker.SetState(0);
            m_iStep = 0;
            m_iPromptID = EditorText::SelectGeometry;
            // Clearing the selection invalidated the iterators of this loop, so it must be left at
            // once.
            return;
        }
    }
}

} // namespace Quorvant
