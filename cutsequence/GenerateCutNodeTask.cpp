/*
 * Runs the path generation as one chain: the offset layout is built first, the lead interference
 * is worked out on it, and the path is then made from that same layout. The result is handed over
 * under a lock, and progress is reported before each stage.
 */
#include "cutsequence/GenerateCutNodeTask.h"

#include "cutsequence/CutNodeManager.h"
#include "cutsequence/SequenceAvoidance.h"
#include "utility/TextById.h"

#include <thread>

namespace Quorvant {

GenerateCutNodeTask::GenerateCutNodeTask(const Point2D& start, PartPlacementListPtr placements,
                                         PartInstanceListPtr instances, CutSequenceListPtr sequences, int checkIntf,
                                         LeadAssignmentRulePtr leadRule, std::chrono::milliseconds pause)
    : m_start(start), m_placements(std::move(placements)), m_instances(std::move(instances)),
      m_sequences(std::move(sequences)), m_checkIntf(checkIntf), m_leadRule(std::move(leadRule)), m_pause(pause)
{
}

GenerateCutNodeTask::~GenerateCutNodeTask() = default;

// Keeps bare pointers and takes no lock, so it has to be called before Run starts. A null rule
// leaves the rapid moves unchecked.
void GenerateCutNodeTask::PlanRapidMovesWith(const CutSequenceGenerationRule* rule, const IMaterialSize* matSize)
{
    m_seqRule = rule;
    m_matSize = matSize;
}

std::string GenerateCutNodeTask::Text(int id)
{
    // The built-in English stands in when the lookup gives an empty text; an unknown id then gives
    // an empty string.
    std::string text = TextById::Get(id);
    if (!text.empty())
        return text;
    switch (id) {
    case TitleText: return "Generating Cutting Path";
    case OffsetText: return "Offset parts...";
    case InterferenceText: return "Checking interference after offset parts...";
    case PathText: return "Generating cutting path...";
    case DoneText: return "Cutting path have been generated.";
    default: return std::string();
    }
}

CutNodeListPtr GenerateCutNodeTask::GetCutNodeList() const
{
    // The lock covers the pointer; the caller then shares the node list itself.
    std::lock_guard<std::mutex> lock(m_pathLock);
    return m_path;
}

void GenerateCutNodeTask::Run()
{
    ReportProgress(0, Text(OffsetText));
    // Stand in for null lists, so that the references passed on have something to bind to.
    PartPlacementList const noPlacements;
    PartInstanceList const noInstances;
    CutNodeManager::OffsetLayout const layout = CutNodeManager::OffsetSheet(
        m_placements ? *m_placements : noPlacements, m_instances ? *m_instances : noInstances, m_sequences);

    ReportProgress(33, Text(InterferenceText));
    CutNodeManager::ProcessLeadIntf(layout, m_checkIntf, m_leadRule.get());

    ReportProgress(66, Text(PathText));
    // Computed before the lock is taken, so a reader does not wait for the calculation.
    CutNodeListPtr const path =
        m_seqRule ? CutNodeManager::CheckedOffsetPath(m_start, layout, m_matSize, *m_seqRule, m_sequences.get())
                  : CutNodeManager::OffsetPath(m_start, layout);
    {
        std::lock_guard<std::mutex> lock(m_pathLock);
        m_path = path;
    }

    std::string const done = Text(DoneText);
    ReportProgress(100, done);
    if (m_pause.count() > 0)
        std::this_thread::sleep_for(m_pause);
    // Comes after the path is stored, so whoever reacts to the finished flag finds it.
    ReportProgress(100, done, 1);
}

} // namespace Quorvant
