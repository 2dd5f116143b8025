#pragma once
// What one reset of a part's features changed, as one undoable command: for every feature
// object the reset touched (a loop tool, a start cut, a micro-joint list, a corner list) the
// state before and after, written back into the same objects. UnDo puts back the states
// before, Do those after; start cuts get their caches refreshed either way, and every touched
// object is flagged modified (the reset, its undo and its redo all leave the part to be saved,
// whatever the flags were in the state written back). The command is
// filed after the reset was made (it runs nothing when built). A subclass that keeps more in
// step with the features (the owners' caches and flags) does so in AfterWrite.
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"
#include "uilib/CommandBase.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class ResetFeaturesOnPartCommand : public CommandBase {
public:
    ResetFeaturesOnPartCommand(std::string name, EditorData editorData);

    // Take the state before of an object; call Finish once the reset was made.
    void Track(const PatternLoopToolPtr& tool);
    void Track(const PatternLoopStartCutPtr& startCut);
    void Track(const PatternLoopMicroJointPtr& joints);
    void Track(const PatternLoopCornerPtr& corners);
    // Takes the state after of every tracked object.
    void Finish();

    void Do() override;
    void UnDo() override;

    // Objects tracked.
    size_t Size() const { return m_changes.size(); }

protected:
    // Runs after the states after were taken, and after each Do and UnDo.
    virtual void AfterWrite() {}

private:
    struct Change {
        std::function<std::function<void()>()> take; // takes a state; gives its writer
        std::function<void()> before;
        std::function<void()> after;
        std::function<void()> mark; // flags the object modified, so that the part is saved
    };
    void Add(std::function<std::function<void()>()> take, std::function<void()> mark);

    std::vector<Change> m_changes;
};

using ResetFeaturesOnPartCommandPtr = boost::shared_ptr<ResetFeaturesOnPartCommand>;

} // namespace Quorvant
