#pragma once
// Reads loop features back from the cutfeature_ tables, one object by its stored id. What
// comes back has its stored ids and its modified flags cleared, except that a micro-joint or
// corner set reports modified when a stored joint or corner no longer fits its loop and was
// removed while loading.
//
// A query that finds no row gives an empty result. Rows of an unknown lead, start-cut point
// or corner kind are skipped with an event-log warning. A line or arc lead lies at a corner
// when its column 7 is within 1e-9 of 1.0.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/LeadInOutList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <tuple>

namespace Quorvant {

class PatternLoopCutFeatureLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The feature sets of a CAM data set on the part's loops, in saved order. Rows naming a
    // loop that is not in the list are skipped; a start cut that no longer fits its loop is
    // left out (the set has none), as is a tool whose row is missing, until the repair before
    // saving gives the set new ones. A start cut is kept when it is available
    // (PatternLoopStartCutDataProcessor::IsAvailable), and its cache is refreshed.
    static PatternLoopCutFeatureListPtr LoadLoopFeatures(DBConnectPtr const& conn, int64_t partCamDataID,
                                                         PatternLoopListPtr const& loops);

    // The tool name and width of a loop of a CAM data set, without loading the features;
    // ("", 0) without a feature row or a tool row.
    static std::tuple<std::string, double> LoadToolInfo_of_loop(DBConnectPtr const& conn, int64_t partCamDataID,
                                                                int64_t loopID);

    // Empty when the id is -1 or names no row.
    static PatternLoopToolPtr LoadLoopTool(DBConnectPtr const& conn, IPatternLoopPtr const& loop, int64_t toolID);
    static ConditionNodeListPtr LoadLoopConditionInfo(DBConnectPtr const& conn, int64_t toolID);
    // Invalid corners are removed (DelInvalidCorner), which marks the set modified.
    static PatternLoopCornerPtr LoadLoopCorner(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                               int64_t cornerSetID);
    static void LoadCorners(DBConnectPtr const& conn, int64_t cornerSetID, CornerListPtr const& corners);
    // The start cut as stored, without the availability check, its cache refreshed; its point
    // is empty when the stored kind is unknown.
    static PatternLoopStartCutPtr LoadLoopStaEndCut(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                                    int64_t startCutID);
    static LeadInOutListPtr LoadLoopLeadInfo(DBConnectPtr const& conn, int64_t startCutID);
    static ILeadInOutPtr LoadLeadInfo(DBConnectPtr const& conn, int64_t leadID);
    // Invalid joints are removed (DeleteInvalidMicroJoints), which marks the set modified.
    static PatternLoopMicroJointPtr LoadLoopMJ(DBConnectPtr const& conn, IPatternLoopPtr const& loop,
                                               int64_t microJointSetID);
    static void LoadBMJs(DBConnectPtr const& conn, int64_t microJointSetID, MicroJointListPtr const& joints);
};

} // namespace Quorvant
