/*
 * Checks the leads of a whole sheet on copies of its start cuts and later carries the repairs
 * back. TakeClones fills two structures: m_loopInsts, which Run hands to the check, and m_entries,
 * which pairs each original with its copy for ApplyResults. The copy's modified flag links the two
 * ends: cleared at cloning, it tells ApplyResults which pairs to write. The order is construction,
 * Run, then ApplyResults once the run has ended.
 */
#include "partlayout/calc/IntfCheckTaskEx.h"

#include "basedata/DataText.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/ParamConfigItemType.h"
#include "machinelib/ClonePart.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <map>
#include <thread>

namespace Quorvant {

namespace {

// The English text stands in when the lookup yields an empty string, so the dialog has a text to
// show.
std::string Translated(int id, const char* english)
{
    std::string text = DataText::TranslateString(id);
    return text.empty() ? std::string(english) : text;
}

// A copy of the repaired part under the id of the part it replaces.
template <class T>
boost::shared_ptr<T> CopyUnderId(const boost::shared_ptr<T>& repaired, const boost::shared_ptr<T>& replaced)
{
    // With nothing to replace, the copy keeps the id that ClonePart left it with.
    boost::shared_ptr<T> copy = ClonePart(repaired);
    if (copy && replaced)
        copy->SetID(replaced->GetID());
    return copy;
}

} // namespace

IntfCheckTaskEx::IntfCheckTaskEx(PartPlacementListPtr placements, PartInstanceListPtr instances, ParamConfigPtr config)
    : m_placements(std::move(placements)), m_instances(std::move(instances)), m_config(std::move(config)),
      m_sleep([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
    TakeClones();
}

IntfCheckTaskEx::IntfCheckTaskEx(const IntfCheckTaskEx& other)
    : TaskEx(), m_placements(other.m_placements), m_instances(other.m_instances), m_config(other.m_config),
      m_sleep(other.m_sleep)
{
    TakeClones();
}

IntfCheckTaskEx::~IntfCheckTaskEx() = default;

void IntfCheckTaskEx::TakeClones()
{
    // The rule stays null without a configuration or when its lead item is of another type; the
    // check then receives a null pointer.
    m_rule = m_config ? boost::dynamic_pointer_cast<LeadAssignmentRule>(m_config->GetItemByType(PARAMCONFIG_ITEM_LEAD))
                      : LeadAssignmentRulePtr();
    m_loopInsts.clear();
    m_entries.clear();
    if (!m_instances)
        return;
    // Keyed by the original's address: three grid copies sharing one start cut give one clone and
    // one entry, but three rebound loop instances.
    std::map<const PatternLoopStartCut*, PatternLoopStartCutPtr> clones;
    for (const PartInstancePtr& instance : *m_instances) {
        if (!instance)
            continue;
        LoopInstanceListPtr const loopInsts = LoopInstManager::GetLoopInstList(instance);
        for (const LoopInstancePtr& loopInst : *loopInsts) {
            PatternLoopStartCutPtr const original = loopInst->CachedStartCut();
            if (!original)
                continue;
            // A reference into the map, so assigning the clone below also records it for later
            // instances.
            PatternLoopStartCutPtr& clone = clones[original.get()];
            if (!clone) {
                clone = ClonePart(original);
                if (!clone)
                    continue;
                clone->SetModified(0); // set again only by a repair
                PatternLoopStartCutDataProcessor::UpdateCache(clone);
                m_entries.push_back({original, clone});
            }
            // The cache is copied before rebinding, so other holders of the old cache object still
            // see the original start cut.
            auto cache = boost::make_shared<LoopInstanceCache>(*loopInst->GetCacheData());
            cache->SetLoopStartCutData(clone);
            loopInst->SetCacheData(cache);
        }
        m_loopInsts[instance->GetID()] = loopInsts;
    }
}

void IntfCheckTaskEx::Run()
{
    std::string const checking = Translated(kCheckingText, "Checking the interfere of the part.");
    Report([&](ProgressData& data) {
        data.SetTaskPercent(data.GetTaskPercent() + 50.0);
        data.SetSubTask(checking);
    });
    PartPmtManager::CheckInterfere(m_instances, m_loopInsts, m_rule.get());
    m_sleep(FinalPause);
    std::string const succeeded = Translated(kSucceededText, "The Checking task has been executed successfully.");
    Report([&](ProgressData& data) {
        data.IsFinished(1);
        data.SetSubTask(succeeded);
    });
}

bool IntfCheckTaskEx::ApplyResults()
{
    // The worker may still be writing the clones read below.
    if (IsRunning())
        return false;
    // Counts this call only; a refused call keeps the previous count.
    m_applied = 0;
    for (Entry const& entry : m_entries) {
        if (!entry.clone->IsModified())
            continue;
        ++m_applied;
        PatternLoopStartCut& target = *entry.original;
        PatternLoopStartCut const& repaired = *entry.clone;
        target.SetLoopStartCutPt(CopyUnderId(repaired.GetLoopStartCutPt(), target.GetLoopStartCutPt()));
        target.SetLeadIn(CopyUnderId(repaired.GetLeadIn(), target.GetLeadIn()));
        target.SetLeadOut(CopyUnderId(repaired.GetLeadOut(), target.GetLeadOut()));
        target.SetModified(1);
        // Comes after the setters so that the cache is refreshed from the new point and leads.
        PatternLoopStartCutDataProcessor::UpdateCache(entry.original);
    }
    return true;
}

} // namespace Quorvant
