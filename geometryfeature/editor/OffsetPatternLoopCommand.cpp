#include "geometryfeature/editor/OffsetPatternLoopCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "utility/IntegerList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

OffsetPatternLoopCommand::OffsetPatternLoopCommand(EditorData editorData, PatternListPtr patterns,
    PatternLoopListPtr loops, IPatternLoopPtr loop, int inward, double distance)
    : CommandBase(GeometryText::TranslateString(EditActionText::OffsetLoopName), std::move(editorData))
    , m_pPatList(std::move(patterns))
    , m_pPatLoopList(std::move(loops))
    , m_pLoop(std::move(loop))
    , m_inward(inward)
    , m_distance(distance)
{
}

void OffsetPatternLoopCommand::Keep(IPatternLoop const& loop)
{
    m_kept.clear();
    m_polygon = loop.GetLoopType() == LOOP_POLYGON;
    PatternListPtr const patterns = loop.GetPatternList();
    for (IPatternPtr const& p : *patterns) {
        // An array's control pattern first: the array's shape depends on it.
        if (auto array = boost::dynamic_pointer_cast<IArrayPattern>(p)) {
            if (IPatternPtr const control = array->GetControlPat())
                m_kept.emplace_back(control, PatternEditSteps::ClonePattern(control));
        }
        m_kept.emplace_back(p, PatternEditSteps::ClonePattern(p));
    }
}

void OffsetPatternLoopCommand::Do()
{
    m_succeeded = false;
    if (!m_pPatList || !m_pPatLoopList)
        return;
    // A redo: the loop of a kept pattern (the loop's own one), which the undo put back.
    if (!m_kept.empty())
        m_pLoop = m_pPatLoopList->FindLoopByPat(m_kept.back().first);
    if (!m_pLoop)
        return;
    std::vector<std::pair<IPatternPtr, IPatternPtr>> previous = std::move(m_kept);
    Keep(*m_pLoop);
    if (PatternLoopProcessor::OffsetPolyLoop(m_pPatList, m_pLoop, m_inward, m_distance) == 0) {
        m_kept = std::move(previous);
        return;
    }
    m_succeeded = true;
    m_offsetIds.clear();
    PatternListPtr const offset = m_pLoop->GetPatternList();
    for (IPatternPtr const& p : *offset)
        m_offsetIds.push_back(p->GetID());
    Finish();
}

void OffsetPatternLoopCommand::UnDo()
{
    if (!m_succeeded || !m_pLoop || m_kept.empty())
        return;
    if (!m_polygon) {
        for (auto const& [live, shape] : m_kept) {
            // An array's offset resizes its control pattern and moves its base point; taking
            // the clone's whole state would also give it the clone's relations.
            if (shape && live->IsArrayPat())
                live->SetBasePoint(shape->GetBasePoint());
            else if (shape)
                live->UpdateFrom(shape);
            live->UpdateCache();
            live->SetModified(1);
        }
        // The loop keeps its one node: its cache follows the pattern's shape.
        if (IPatternLoopPtr const loop = m_pPatLoopList->FindLoopByPat(m_kept.back().first))
            PatternLoopProcessor::UpdateCacheEx(loop);
    } else {
        // Later commands may have rebuilt the loop since the offset (a delete and its undo):
        // the loop that holds the offset patterns now.
        IPatternLoopPtr current;
        for (int64_t id : m_offsetIds) {
            if (IPatternPtr const p = m_pPatList->GetPatternFromID(id)) {
                if ((current = m_pPatLoopList->FindLoopByPat(p)))
                    break;
            }
        }
        if (!current)
            return;
        PatternListPtr const offset = current->GetPatternList();
        auto ids = boost::make_shared<IntegerList>();
        for (IPatternPtr const& p : *offset) {
            PatternLoopProcessor::DelPatFromLoopListEx(m_pPatLoopList, p, PatternEditSteps::kTolerance);
            ids->AddInt(p->GetID());
        }
        m_pPatList->RemovePatternsEx(ids);
        for (auto const& [live, shape] : m_kept) {
            if (shape)
                live->UpdateFrom(shape);
            live->UpdateCache();
            m_pPatList->push_back(live);
            PatternLoopProcessor::AddPatToLoopListEx(m_pPatLoopList, live, PatternEditSteps::kTolerance);
        }
    }
    m_pLoop = m_pPatLoopList->FindLoopByPat(m_kept.back().first);
    Finish();
}

void OffsetPatternLoopCommand::Finish()
{
    if (!m_pPatLoopList->empty())
        m_pPatLoopList->UpdateBoundaryLoop();
    PatternEditSteps::MarkModified(m_pPatList, m_pPatLoopList);
    PatternEditSteps::NotifyLists(m_pPatList, m_pPatLoopList);
}

} // namespace Quorvant
