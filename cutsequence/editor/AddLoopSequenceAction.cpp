/*
 * Appends loop sequences for the loop or the part under the cursor. Moves store a pick for the
 * current mode, and a click turns that pick into a list of new sequences, which is empty when the
 * click was refused. Only a non-empty list becomes a command, after which the cut nodes are
 * refreshed. The mode is asked of the option at each use and is not stored here.
 */
#include "cutsequence/editor/AddLoopSequenceAction.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddLoopSequenceCommand.h"
#include "cutsequence/editor/IApplyPartOption.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// A loop without cached data or without a tool counts as cutting; only a tool that is present and
// disabled makes this true.
bool CutsNothing(const LoopInstance& loop)
{
    LoopInstanceCachePtr const cache = loop.GetCacheData();
    PatternLoopToolPtr const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    return tool && tool->GetIsToolDiabled();
}

} // namespace

// The base is initialised first and takes the moved pointers, so the members read
// m_pPartLayoutData and not the emptied parameter. m_partSeqs keeps the address of m_rects, so
// m_rects must stay declared before it. The loops and rectangles are gathered once, for the life
// of the action.
AddLoopSequenceAction::AddLoopSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                             ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort,
                                             IApplyPartOption* applyPart)
    : CutSequenceActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pAllLoops(LoopInstManager::GetLoopInstList(m_pPartLayoutData->GetPartInsts())), m_pApplyPartDlg(applyPart),
      m_rects(m_pPartLayoutData->GetPartInsts()->GetAllLoopInstanceRect()),
      m_partSeqs(m_pPartLayoutData->GetPartInsts(), &m_rects)
{
    m_iPromptID = PromptText;
}

AddLoopSequenceAction::~AddLoopSequenceAction() = default;

int AddLoopSequenceAction::GetActionType() const
{
    return ADD_LOOP_SEQUENCE;
}

// Without an option object the action works in loop mode.
bool AddLoopSequenceAction::IsPartMode() const
{
    return m_pApplyPartDlg && m_pApplyPartDlg->IsApplyPart();
}

int AddLoopSequenceAction::MovePoint(double& x, double& y)
{
    Point2D const pt(x, y);
    // The other mode's pick is left alone, so after a switch of mode a click without a move acts
    // on what was last hovered in that mode.
    if (IsPartMode())
        m_pActivePart = m_pPartLayoutData->GetPartInsts()->GetClosestPartInstance(pt, m_rects);
    else
        m_pActiveLoop = LoopInstManager::GetClosestLoopInstEx(m_pAllLoops, pt);
    return 1;
}

int AddLoopSequenceAction::LButtonDown(double&, double&)
{
    CutSequenceListPtr const seqs = IsPartMode() ? PartModeSeqs() : LoopModeSeqs();
    // Nothing to add means no command, so a refused click leaves no empty step to undo.
    if (seqs->empty())
        return 1;
    auto const command = boost::make_shared<AddLoopSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, seqs);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
    return 1;
}

CutSequenceListPtr AddLoopSequenceAction::LoopModeSeqs() const
{
    auto const seqs = boost::make_shared<CutSequenceList>();
    // The null test must stay first, since the tests after it use the loop.
    if (!m_pActiveLoop)
        SequenceWarning::Show(NoLoopText);
    else if (CutsNothing(*m_pActiveLoop))
        SequenceWarning::Show(NoCutLoopText);
    else if (m_pCutSequences->IsLoopInstanceSequenced(m_pActiveLoop.get()))
        SequenceWarning::Show(SequencedLoopText);
    else
        seqs->push_back(LoopSequenceManager::NewLoopSeq(
            m_pActiveLoop, BuildAvoidData(m_pConfigData->GetMatSize(), m_pConfigData->GetSeqConfigItem())));
    return seqs;
}

CutSequenceListPtr AddLoopSequenceAction::PartModeSeqs()
{
    if (!m_pActivePart) {
        SequenceWarning::Show(NoPartText);
        return boost::make_shared<CutSequenceList>();
    }
    // Tested ahead of the filter below, which would leave no loop for such a part and report it as
    // already sequenced.
    if (PartPmtManager::AllLoopToolsDisabled(m_pActivePart.get())) {
        SequenceWarning::Show(NoCutPartText);
        return boost::make_shared<CutSequenceList>();
    }
    // A loop whose tool cuts nothing gets no sequence (it would be invalid at once).
    auto const loops = boost::make_shared<LoopInstanceList>();
    LoopInstanceListPtr const unsequenced =
        m_pCutSequences->GetUnSequencedLoopInstances(LoopInstManager::GetLoopInstList(m_pActivePart));
    // Of four loops, one sequenced and one with a disabled tool, two remain to be generated.
    for (LoopInstancePtr const& loop : *unsequenced)
        if (!CutsNothing(*loop))
            loops->push_back(loop);
    // Reached when each loop is either sequenced or has a tool that cuts nothing, as long as not
    // all the tools are disabled.
    if (loops->empty()) {
        SequenceWarning::Show(SequencedPartText);
        return boost::make_shared<CutSequenceList>();
    }
    return m_partSeqs.Generate(*m_pCutSequences, m_pActivePart, loops, *m_pConfigData);
}

// The hovered picks stay; whether they are sequenced is asked of the list again at the next click.
void AddLoopSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
}

int AddLoopSequenceAction::DrawBeforeFinish()
{
    if (IsPartMode()) {
        if (m_pActivePart)
            PartPmtDrawer(m_pDrawer).DrawActivePartInstance(m_pActivePart.get());
    } else if (m_pActiveLoop) {
        // The cached loop is placed on the sheet by the instance's transform. Without a cached
        // loop nothing is highlighted, but the cursor is still drawn.
        LoopInstanceCachePtr const cache = m_pActiveLoop->GetCacheData();
        if (cache && cache->GetPatternLoop())
            PatternLoopDrawer(m_pDrawer).DrawActiveLoop(cache->GetPatternLoop(),
                                                        PatternLoopToolManager::GetLoopDisplayColor(cache->GetLoopTool().get()),
                                                        m_pActiveLoop->GetTransformMat());
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
