#pragma once
// Gives every start cut of a list a new over-cut. A geometry start-cut point takes it; a
// corner point takes it too, and its lead-out loses its extent (a line longer than 0.0001
// records its length by lead id and goes to 0; an arc with a sweep above 0.0001 likewise),
// whatever the new value. Other kinds of point are left alone. UnDo gives each point its own
// earlier over-cut (kept by start-cut index, so a list that mixes kinds undoes each loop to
// its own value) and the recorded lead-out extents back; the records stay, and a redo takes
// the extents away again. Both mark each start cut modified and update its cache.
#include "cutfeature/PatternLoopStartCutList.h"
#include "uilib/CommandBase.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Quorvant {

class ModifyEndCutPtOfPatternLoopCommand : public CommandBase {
public:
    ModifyEndCutPtOfPatternLoopCommand(EditorData editorData, PatternLoopStartCutListPtr startCuts, double overCut);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopStartCutListPtr m_pStartCuts;
    double m_dOverCut;
    // One entry per start cut; empty for a kind of point without an over-cut.
    std::vector<std::optional<double>> m_oldOverCuts;
    std::map<int64_t, double> m_leadOutLengths;
    std::map<int64_t, double> m_leadOutArcAngles;
};

} // namespace Quorvant
