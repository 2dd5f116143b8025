#pragma once
// Puts the start-cut point of several start cuts on one pattern of their loop: those of list A,
// whose point is on a pattern already, keep their point object and leads and only get the new
// pattern and position (the old ones are recorded); those of list B get their own clones of the
// new point and of both leads, and the objects they held are kept. Do and UnDo mark every start
// cut modified and then update the caches of list A, then of list B.
#include "geometryfeature/PatternPosition.h"
#include "partlayout/loopedit/StartCutObjects.h"
#include "uilib/CommandBase.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class MoveStartCutPtOfLoopInstanceToGeometryCommand : public CommandBase {
public:
    MoveStartCutPtOfLoopInstanceToGeometryCommand(EditorData editorData, PatternLoopStartCutListPtr movedStartCuts,
                                                  int64_t patternID, const PatternPosition& position,
                                                  PatternLoopStartCutListPtr replacedStartCuts,
                                                  IPatternLoopStartCutPtPtr point, ILeadInOutPtr leadIn,
                                                  ILeadInOutPtr leadOut);

    void Do() override;
    void UnDo() override;

private:
    // Where a point of list A lies.
    struct Place {
        int64_t patternID;
        PatternPosition position;
    };
    void Move(const std::vector<Place>& places);

    PatternLoopStartCutListPtr m_pMoved;
    Place m_newPlace;
    std::vector<Place> m_oldPlaces;
    PatternLoopStartCutListPtr m_pReplaced;
    std::vector<StartCutObjects> m_new;
    std::vector<StartCutObjects> m_old;
};

} // namespace Quorvant
