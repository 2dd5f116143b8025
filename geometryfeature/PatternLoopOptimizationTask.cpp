/*
 * Runs the fitting of a part's polygon loops on a worker and reports its progress. Run asks
 * ReportLoopStart before each loop, optimises the loop in place, and rebuilds the pattern list and
 * caches only once all loops are through. Each way out of Run sets the outcome, and exceptions go
 * through Fail.
 */
#include "geometryfeature/PatternLoopOptimizationTask.h"

#include "basedata/LogMgr.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "options/QVOptionInfo.h"
#include "utility/StringUtil.h"

#include <thread>

namespace Quorvant {

PatternLoopOptimizationTask::PatternLoopOptimizationTask(PatternListPtr patterns, PatternLoopListPtr loops,
                                                         double allowOffset)
    : m_patterns(std::move(patterns)), m_loops(std::move(loops)), m_allowOffset(allowOffset),
      m_sleep([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
}

PatternLoopOptimizationTask::~PatternLoopOptimizationTask() = default;

bool PatternLoopOptimizationTask::ReportLoopStart(size_t index)
{
    return ReportStepUnlessCanceled(StringUtil::WithNumber(GeometryText::TranslateString(GeometryText::OptimizingLoop),
                                                           static_cast<long long>(index + 1)),
                                    GeometryText::TranslateString(GeometryText::TaskCanceled));
}

void PatternLoopOptimizationTask::OptimizeLoop(IPatternLoopPtr const& loop) const
{
    if (loop->GetLoopType() != LOOP_POLYGON)
        return;
    PolygonPatternLoopPtr const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
    if (!polygon)
        return;
    // The order matters because the second fit works on what the first one left in the polygon.
    if (QVOptionInfo::GetInstance()->GetImpExpConfig()->IsMoreArc()) {
        PatternLoopProcessor::OptimizeToArc_1(polygon, m_allowOffset);
        PatternLoopProcessor::OptimizeToLine_1(polygon, m_allowOffset);
    } else {
        PatternLoopProcessor::OptimizeToLine_1(polygon, m_allowOffset);
        PatternLoopProcessor::OptimizeToArc_1(polygon, m_allowOffset);
    }
    PatternLoopProcessor::MergeCoLineNode_1(polygon);
}

void PatternLoopOptimizationTask::Run()
{
    m_outcome = Outcome::NotRun;
    try {
        PatternLoopList const& loops = *m_loops;
        for (size_t i = 0; i < loops.size(); ++i) {
            if (!ReportLoopStart(i)) {
                // Loops already optimised stay so, while the pattern list has not been rebuilt and
                // the caches have not been refreshed.
                m_outcome = Outcome::Canceled;
                return;
            }
            OptimizeLoop(loops[i]);
            // Sent from inside the walk, so an empty loop list gets no 100 % report.
            if (i + 1 == loops.size())
                ReportProgress(100, GeometryText::TranslateString(GeometryText::AllLoopsOptimized));
        }
        // The loops' nodes hold their patterns themselves, so clearing the list does not destroy
        // them before they are added back.
        m_patterns->clear();
        for (IPatternLoopPtr const& loop : loops)
            m_patterns->AddPatterns(loop->GetPatternList());
        PatternLoopProcessor::UpdateCacheEx(m_loops);
        m_sleep(FinalPause);
        Report([](ProgressData& data) {
            data.IsFinished(1);
            data.SetSubTask(GeometryText::TranslateString(GeometryText::OptimizationSucceeded));
        });
        m_outcome = Outcome::Completed;
    } catch (std::exception const& e) {
        Fail(e.what());
    } catch (...) {
        Fail("unknown error");
    }
}

void PatternLoopOptimizationTask::Fail(std::string const& reason)
{
    // Set before the report, so whoever reacts to the finished flag already reads Failed.
    m_outcome = Outcome::Failed;
    LogMgr::WriteWarning("Loop optimization", "The loop optimization failed: " + reason);
    Report([](ProgressData& data) {
        data.IsFinished(1);
        data.SetSubTask(GeometryText::TranslateString(GeometryText::TaskCanceled));
    });
}

} // namespace Quorvant
