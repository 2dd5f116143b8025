#pragma once
// One unit of a sheet's cutting order: what it cuts, where its cutting begins and ends, and
// the via points of the rapid move into it (the trace points). The trace points come with a
// state: 1 when the rapid-move avoidance of sequencing computed them, 0 otherwise.
#include "basedata/IData.h"
#include "cutsequence/CutSequenceType.h"
#include "geometrybase/Point2DList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ICutSequence : public virtual IData {
public:
    ~ICutSequence() override = default;

    virtual CutSequenceType GetCutSequenceType() const = 0;
    // 1 for the kinds that cut loops of parts (each is an ICutPartSequence), else 0.
    virtual int IsCutPart() const = 0;
    // The list itself: callers edit it in place.
    virtual boost::shared_ptr<Point2DList> GetTracePts() const = 0;
    virtual void SetTracePts(boost::shared_ptr<Point2DList> points) = 0;
    // Empties the same list object and sets the state to 0.
    virtual void ClearTracePts() = 0;
    virtual void SetTracePtState(int state) = 0;
    virtual int GetTracePtState() const = 0;
    // Where cutting begins (the end of the rapid move into the sequence), on the sheet.
    virtual Point2D GetFirstCutPt() const = 0;
    // Where the head stands when the sequence is cut, on the sheet.
    virtual Point2D GetLastCutPt() const = 0;
};

using ICutSequencePtr = boost::shared_ptr<ICutSequence>;

} // namespace Quorvant
