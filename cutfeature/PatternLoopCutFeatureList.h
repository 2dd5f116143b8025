#pragma once
// The loop feature sets of one CAM data set, at most one per loop; lookups take the first
// match. IsModified: the list's own flag or any set's; the stamp is the largest of the list's
// and the sets'. Copies keep the identity and share the sets and the observers; Clone is a
// new list (new id) of clones of every set, in order, without parent or observers.
//
// The gathered lists share the features of the sets (an edit through them changes the
// part's features), in list order, and skip empty features; the lists that are data objects
// get a new id each time.
#include "basedata/SubjectBase.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "cutfeature/PatternLoopToolList.h"
#include "geometryfeature/PatternLoopList.h"
#include "machinelib/DataObjectList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternLoopCutFeatureList : public DataObjectList<PatternLoopCutFeature>, public SubjectBase {
public:
    PatternLoopCutFeatureList() = default;
    PatternLoopCutFeatureList(const PatternLoopCutFeatureList& other) = default;
    PatternLoopCutFeatureList& operator=(const PatternLoopCutFeatureList& other) = default;
    ~PatternLoopCutFeatureList() override = default;

    int IsModified() const override;
    int64_t GetLatestModifyTimeStamp() const override;
    IDataPtr Clone() const override;

    // The first set whose loop has the id of the given loop (not necessarily the same
    // object); empty when none or no loop given. A miss is not reported.
    PatternLoopCutFeaturePtr FindByPatternLoop(const IPatternLoopPtr& loop) const;
    PatternLoopCutFeaturePtr FindByPatternLoopID(int64_t loopID) const;
    // The first set of a boundary loop; a debug warning "54876" and empty when none.
    PatternLoopCutFeaturePtr GetBoundaryLoopFeature() const;

    PatternLoopToolListPtr GetLoopToolList() const;
    PatternLoopStartCutListPtr GetLoopStartCutDataList() const;
    PatternLoopMicroJointListPtr GetLoopMicroJointList() const;
    PatternLoopCornerListPtr GetLoopCornerList() const;

    // Erases, from the front, every set whose loop the given loops no longer hold (by id);
    // each erasure sets the list's modified flag. The rest keep their order.
    void DelUselessLoopFeature(const PatternLoopListPtr& loops);
};

using PatternLoopCutFeatureListPtr = boost::shared_ptr<PatternLoopCutFeatureList>;

} // namespace Quorvant
