#pragma once
// Builds the machine path of a sheet with software kerf offset in the background, behind the
// progress dialog: the offset copies of the layout, the lead interference of their loops (and
// the rapid moves planned again where asked), and the path on the offset geometry, in four reported steps (0, 33, 66, 100 percent), then a
// pause and the finished flag, on which the dialog closes. The task does not read the cancel
// flag: the path is complete when the dialog closes.
//
// The sheet's placements, instances and sequences are only read (the caller leaves them alone
// until the dialog has closed); all changes fall on the offset copies. The progress mutex is
// held only while a report changes the progress data.
#include "basedata/TaskEx.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2D.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <chrono>
#include <mutex>
#include <string>

namespace Quorvant {

class CutSequenceGenerationRule;
class IMaterialSize;

class GenerateCutNodeTask : public TaskEx {
public:
    static constexpr int TitleText = 15550;         // "Generating Cutting Path"
    static constexpr int OffsetText = 15551;        // "Offset parts..."
    static constexpr int InterferenceText = 15552;  // "Checking interference after offset parts..."
    static constexpr int PathText = 15553;          // "Generating cutting path..."
    static constexpr int DoneText = 15554;          // "Cutting path have been generated."
    static constexpr std::chrono::milliseconds DefaultPause{1000};

    // checkIntf: the sequencing rule's interference flag. The pause is the wait between the
    // last step and the finished flag.
    GenerateCutNodeTask(const Point2D& start, PartPlacementListPtr placements, PartInstanceListPtr instances,
                        CutSequenceListPtr sequences, int checkIntf, LeadAssignmentRulePtr leadRule,
                        std::chrono::milliseconds pause = DefaultPause);
    ~GenerateCutNodeTask() override;

    // With a rule that asks for avoidance paths, the rapid moves that as written on the offset
    // copy cross a loop cut before are planned again round it (within the material), as the
    // NC is written. Both must outlive Run.
    void PlanRapidMovesWith(const CutSequenceGenerationRule* rule, const IMaterialSize* matSize);

    void Run() override;

    // The path; empty until Run has built it.
    CutNodeListPtr GetCutNodeList() const;

    // The text of one of the ids above in the current language (English without one).
    static std::string Text(int id);

private:
    Point2D m_start;
    PartPlacementListPtr m_placements;
    PartInstanceListPtr m_instances;
    CutSequenceListPtr m_sequences;
    int m_checkIntf;
    LeadAssignmentRulePtr m_leadRule;
    std::chrono::milliseconds m_pause;
    const CutSequenceGenerationRule* m_seqRule = nullptr;
    const IMaterialSize* m_matSize = nullptr;

    mutable std::mutex m_pathLock;
    CutNodeListPtr m_path;
};

using GenerateCutNodeTaskPtr = boost::shared_ptr<GenerateCutNodeTask>;

} // namespace Quorvant
