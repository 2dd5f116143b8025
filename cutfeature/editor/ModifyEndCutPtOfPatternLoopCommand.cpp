/*
 * Changes the over-cut of several start cuts and, at corner points, takes the lead-out's extent
 * away. Two kinds of record support UnDo: over-cuts are saved by list index at construction,
 * lead-out extents by lead id while Do runs. The list must therefore keep its order and length
 * between construction and UnDo.
 */
#include "cutfeature/editor/ModifyEndCutPtOfPatternLoopCommand.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

namespace Quorvant {

namespace {

constexpr double kExtentTolerance = 0.0001;

// Reads the over-cut from the two kinds of point that have one. An empty result, also given for a
// null point, tells UnDo that there is nothing to restore.
std::optional<double> OverCutOf(IPatternLoopStartCutPt const* point)
{
    if (auto const* geometry = dynamic_cast<GeometryStartCutPt const*>(point))
        return geometry->GetOverCut();
    if (auto const* corner = dynamic_cast<CornerStartCutPt const*>(point))
        return corner->GetOverCut();
    return std::nullopt;
}

} // namespace

ModifyEndCutPtOfPatternLoopCommand::ModifyEndCutPtOfPatternLoopCommand(EditorData editorData,
                                                                       PatternLoopStartCutListPtr startCuts,
                                                                       double overCut)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyEndPtName), std::move(editorData)),
      m_pStartCuts(std::move(startCuts)), m_dOverCut(overCut)
{
    // An entry is pushed even when it is empty, so that index i here stays index i in the
    // start-cut list. With a geometry point, another kind and a corner point, the corner's value
    // is entry 2.
    if (m_pStartCuts)
        for (PatternLoopStartCutPtr const& cut : *m_pStartCuts)
            m_oldOverCuts.push_back(OverCutOf(cut->GetLoopStartCutPt().get()));
}

void ModifyEndCutPtOfPatternLoopCommand::Do()
{
    if (!m_pStartCuts)
        return;
    for (PatternLoopStartCutPtr const& cut : *m_pStartCuts) {
        IPatternLoopStartCutPtPtr const point = cut->GetLoopStartCutPt();
        if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(point)) {
            geometry->SetOverCut(m_dOverCut);
        } else if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point)) {
            corner->SetOverCut(m_dOverCut);
            ILeadInOutPtr const leadOut = cut->GetLeadOut();
            if (auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(leadOut)) {
                // A lead-out already at zero is not recorded, so running Do on it again cannot
                // overwrite an earlier saved length with 0. A length of 5 is saved as 5 and then
                // set to 0.
                if (line->GetLength() > kExtentTolerance) {
                    m_leadOutLengths[line->GetID()] = line->GetLength();
                    line->SetLength(0);
                }
            } else if (auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(leadOut)) {
                if (arc->GetSweepAngle() > kExtentTolerance) {
                    m_leadOutArcAngles[arc->GetID()] = arc->GetSweepAngle();
                    arc->SetSweepAngle(0);
                }
            }
        }
        // Runs for each start cut, also when its point is of another kind and nothing was changed.
        StartCutCommandSteps::Finish(cut, true, false);
    }
}

void ModifyEndCutPtOfPatternLoopCommand::UnDo()
{
    if (!m_pStartCuts)
        return;
    // The smaller size bounds the loop, so neither the records nor the list is read past its end
    // if the list has changed length.
    size_t const count = std::min(m_oldOverCuts.size(), m_pStartCuts->size());
    for (size_t i = 0; i < count; ++i) {
        PatternLoopStartCutPtr const& cut = m_pStartCuts->at(i);
        IPatternLoopStartCutPtPtr const point = cut->GetLoopStartCutPt();
        std::optional<double> const old = m_oldOverCuts[i];
        if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(point)) {
            if (old)
                geometry->SetOverCut(*old);
        } else if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point)) {
            if (old)
                corner->SetOverCut(*old);
            ILeadInOutPtr const leadOut = cut->GetLeadOut();
            if (auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(leadOut)) {
                // No record means Do found no extent worth removing, so the lead-out is left as it
                // is. Lines and arcs have separate maps because one stores lengths and the other
                // sweep angles.
                auto const found = m_leadOutLengths.find(line->GetID());
                if (found != m_leadOutLengths.end())
                    line->SetLength(found->second);
            } else if (auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(leadOut)) {
                auto const found = m_leadOutArcAngles.find(arc->GetID());
                if (found != m_leadOutArcAngles.end())
                    arc->SetSweepAngle(found->second);
            }
        }
        StartCutCommandSteps::Finish(cut, true, false);
    }
}

} // namespace Quorvant
