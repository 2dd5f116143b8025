/*
 * Checks the leads of each loop on clones and hands the results back later. The constructors fill
 * m_entries with one clone per start cut, Run checks the entries in list order and marks those it
 * reached, and ApplyResults copies the marked clones into the originals. The entries have no lock,
 * so other threads must leave them alone during a run; m_unresolved has its own mutex.
 */
#include "cutfeature/IntfCheckTask.h"

#include "basedata/LogMgr.h"
#include "cutfeature/CutFeatureText.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "machinelib/ClonePart.h"
#include "utility/StringUtil.h"

#include <thread>

namespace Quorvant {

namespace {

constexpr const char* kLogTask = "Interference check";

// A copy of the checked part for the part's own start cut, under the id of the part it
// replaces, so that the part's features keep their identity.
template <class T>
boost::shared_ptr<T> CopyUnderId(const boost::shared_ptr<T>& checked, const boost::shared_ptr<T>& replaced)
{
    boost::shared_ptr<T> copy = ClonePart(checked);
    // With nothing to replace, the copy keeps the id it got when cloned.
    if (copy && replaced)
        copy->SetID(replaced->GetID());
    return copy;
}

} // namespace

IntfCheckTask::IntfCheckTask(PatternLoopCutFeatureListPtr features)
    : m_features(std::move(features)),
      m_sleep([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
    TakeClones();
}

IntfCheckTask::IntfCheckTask(const IntfCheckTask& other)
    : TaskEx(), m_features(other.m_features), m_sleep(other.m_sleep)
{
    // Results of the other task are not taken over: the entries are built anew and the unresolved
    // list starts empty.
    TakeClones();
}

IntfCheckTask::~IntfCheckTask() = default;

void IntfCheckTask::TakeClones()
{
    m_entries.clear();
    if (!m_features)
        return;
    for (PatternLoopCutFeaturePtr const& set : *m_features) {
        Entry entry;
        // An empty set still gets an entry, which keeps entry indexes equal to list indexes for
        // GetCheckedStartCut and the progress reports.
        entry.set = set;
        entry.original = set ? set->GetLoopStartCutData() : PatternLoopStartCutPtr();
        entry.clone = ClonePart(entry.original); // a new, empty cache
        if (entry.clone)
            entry.clone->SetModified(0); // set again only by the check
        m_entries.push_back(std::move(entry));
    }
}

PatternLoopStartCutPtr IntfCheckTask::GetCheckedStartCut(size_t index) const
{
    return index < m_entries.size() ? m_entries[index].clone : PatternLoopStartCutPtr();
}

std::vector<int64_t> IntfCheckTask::GetUnresolvedLoopIDs() const
{
    std::lock_guard<std::mutex> lock(m_unresolvedLock);
    return m_unresolved;
}

bool IntfCheckTask::ReportLoopStart(size_t index)
{
    return ReportStepUnlessCanceled(
        StringUtil::WithNumber(CutFeatureText::TranslateString(CutFeatureText::CheckingLoop),
                               static_cast<long long>(index + 1)),
        CutFeatureText::TranslateString(CutFeatureText::TaskCanceled));
}

bool IntfCheckTask::CheckEntry(Entry& entry)
{
    IPatternLoopPtr const loop = entry.set ? entry.set->GetPatternLoop() : IPatternLoopPtr();
    // Counts as success but leaves the checked mark off, so ApplyResults passes the entry by.
    if (!loop || !entry.clone || loop->IsOpenPath(Tolerance))
        return true; // nothing to fit
    // Marked before the outcome is known: a clone whose leads could not be fitted is applied as
    // well.
    entry.checked = true;
    // The clone's own cache, computed here from the clone.
    PatternLoopStartCutDataProcessor::UpdateCache(entry.clone);
    if (loop->IsMaterialInside())
        return PatternLoopStartCutDataProcessor::CheckOuterLoopIntf(entry.clone, Tolerance);
    return PatternLoopStartCutDataProcessor::CheckInnerLoopIntf(entry.clone, Tolerance);
}

void IntfCheckTask::Run()
{
    {
        std::lock_guard<std::mutex> lock(m_unresolvedLock);
        m_unresolved.clear();
    }
    // Only the marks are reset. The clones are not taken again, so another run starts from them as
    // the last one left them.
    for (Entry& entry : m_entries)
        entry.checked = false;

    for (size_t i = 0; i < m_entries.size(); ++i) {
        // The cancel report has already set the finished flag, so ReportEnd must not follow.
        if (!ReportLoopStart(i))
            return;
        Entry& entry = m_entries[i];
        if (!CheckEntry(entry)) {
            // Set and loop are not empty here, because CheckEntry returns false only after it has
            // found both.
            int64_t const loopID = entry.set->GetPatternLoop()->GetID();
            {
                std::lock_guard<std::mutex> lock(m_unresolvedLock);
                m_unresolved.push_back(loopID);
            }
            LogMgr::WriteWarning(kLogTask, "The leads of the loop " + std::to_string(loopID) + " (loop index " +
                                               std::to_string(i + 1) + ") could not be fitted.");
        }
        if (i + 1 == m_entries.size())
            ReportProgress(100.0, CutFeatureText::TranslateString(CutFeatureText::AllLoopsChecked));
    }
    m_sleep(FinalPause);
    ReportEnd();
}

void IntfCheckTask::ReportEnd()
{
    // The getter locks the mutex itself and returns a copy, so this must not be called with
    // m_unresolvedLock held.
    size_t const unresolved = GetUnresolvedLoopIDs().size();
    std::string const text =
        unresolved == 0 ? CutFeatureText::TranslateString(CutFeatureText::CheckSucceeded)
                        : StringUtil::WithNumber(CutFeatureText::TranslateString(CutFeatureText::LoopsNotFitted),
                                                 static_cast<long long>(unresolved));
    // Flag and text go out in one report, so the window never sees the task finished with an old
    // text.
    Report([&](ProgressData& data) {
        data.IsFinished(1);
        data.SetSubTask(text);
    });
}

bool IntfCheckTask::ApplyResults()
{
    if (IsRunning())
        return false;
    for (Entry const& entry : m_entries) {
        if (!entry.checked || !entry.original || !entry.clone)
            continue;
        PatternLoopStartCut& part = *entry.original;
        PatternLoopStartCut const& checked = *entry.clone;
        part.SetLoopStartCutPt(CopyUnderId(checked.GetLoopStartCutPt(), part.GetLoopStartCutPt()));
        part.SetLeadIn(CopyUnderId(checked.GetLeadIn(), part.GetLeadIn()));
        part.SetLeadOut(CopyUnderId(checked.GetLeadOut(), part.GetLeadOut()));
        // The mark is only ever added: a part that was already modified stays so when its check
        // changed nothing.
        if (checked.IsModified())
            part.SetModified(1);
        // Comes last because the cache has to reflect the point and leads just set.
        PatternLoopStartCutDataProcessor::UpdateCache(entry.original);
    }
    return true;
}

} // namespace Quorvant
