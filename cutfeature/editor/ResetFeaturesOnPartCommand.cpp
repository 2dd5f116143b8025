/*
 * Records feature objects before and after a change and writes either state back on undo or redo.
 * Track takes a state through a closure that returns its own writer, and Add files it with a
 * second closure that flags the object modified. The order is fixed: Track before an object is
 * changed, then the change, then Finish, after which UnDo and Do can swap the states.
 */
#include "cutfeature/editor/ResetFeaturesOnPartCommand.h"

#include "cutfeature/CornerList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

namespace Quorvant {

namespace {

// A list's entries, written back into the same list object.
template <class List>
std::function<void()> ListState(const boost::shared_ptr<List>& list)
{
    if (!list)
        return [] {};
    // Copies the pointers, not the joints or corners behind them: entries added or removed are put
    // back, changes inside an entry are not.
    std::vector<typename List::value_type> entries(list->begin(), list->end());
    return [list, entries] { list->assign(entries.begin(), entries.end()); };
}

} // namespace

ResetFeaturesOnPartCommand::ResetFeaturesOnPartCommand(std::string name, EditorData editorData)
    : CommandBase(std::move(name), std::move(editorData))
{
}

void ResetFeaturesOnPartCommand::Add(std::function<std::function<void()>()> take, std::function<void()> mark)
{
    Change change;
    change.before = take();
    change.take = std::move(take);
    change.mark = std::move(mark);
    m_changes.push_back(std::move(change));
}

void ResetFeaturesOnPartCommand::Track(const PatternLoopToolPtr& tool)
{
    if (!tool)
        return;
    // The condition list is replaced, not changed, by an assignment; the copy keeps the old one.
    Add([tool]() -> std::function<void()> {
        PatternLoopTool state = *tool;
        return [tool, state] { *tool = state; };
    }, [tool] { tool->SetModified(1); });
}

void ResetFeaturesOnPartCommand::Track(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut)
        return;
    Add([startCut]() -> std::function<void()> {
        PatternLoopStartCut state = *startCut;
        return [startCut, state] {
            *startCut = state;
            PatternLoopStartCutDataProcessor::UpdateCache(startCut);
        };
    }, [startCut] { startCut->SetModified(1); });
}

void ResetFeaturesOnPartCommand::Track(const PatternLoopMicroJointPtr& joints)
{
    if (!joints)
        return;
    Add([joints] { return ListState(joints->GetMicroJointList()); }, [joints] {
        joints->SetModified(1);
        if (joints->GetMicroJointList())
            joints->GetMicroJointList()->SetModified(1);
    });
}

void ResetFeaturesOnPartCommand::Track(const PatternLoopCornerPtr& corners)
{
    if (!corners)
        return;
    Add([corners] { return ListState(corners->GetCornerList()); }, [corners] {
        corners->SetModified(1);
        if (corners->GetCornerList())
            corners->GetCornerList()->SetModified(1);
    });
}

void ResetFeaturesOnPartCommand::Finish()
{
    for (Change& change : m_changes) {
        // Flagged before the second state is taken, so the copied tools and start cuts carry the
        // flag.
        change.mark();
        change.after = change.take();
    }
    AfterWrite();
}

void ResetFeaturesOnPartCommand::Do()
{
    // A change has no after state until Finish has run, and calling an empty std::function would
    // throw.
    for (const Change& change : m_changes)
        if (change.after) {
            change.after();
            change.mark();
        }
    AfterWrite();
}

void ResetFeaturesOnPartCommand::UnDo()
{
    // Backwards, so that an object tracked twice ends in its earliest state: with A taken first
    // and B second, B is written and then A.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        it->before();
        it->mark();
    }
    AfterWrite();
}

} // namespace Quorvant
