#pragma once
// Writes loop features into the cutfeature_ tables of a part or sheet database. Every
// operation runs in the caller's transaction (it opens none), stops at the first failing
// statement with an event-log warning and returns false; the caller then rolls back.
//
// Each Update... replaces its own rows by id: the earlier row of the same id goes first,
// with its children (conditions, leads, joints, corners cascade), so writing the same object
// twice leaves one row set. A written object's modified flags are cleared, down to every
// condition node, lead, micro-joint and corner.
//
// Stored forms: absent lead values and lead columns 8-10 hold 999999.0; a line or arc lead
// at a corner stores 1.0 in column 7. An open-loop start-cut point stores follow 0, second
// pattern -1, second position (-1, 0.0) and over-cut 0.0.
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopTool.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PatternLoopCutFeatureWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The task name of the writer's event-log warnings.
    static constexpr const char* LogTaskName = "Cut features";
    // The value of a lead column the lead kind does not have.
    static constexpr double NoValue = 999999.0;

    // Writes every feature set of the list, in list order, after removing the rows the CAM
    // data set had (DeleteLoopFeature), so that a set saved again holds one row set per
    // feature. A set's empty feature is written as -1 in its link column, without a row.
    // Clears every modified flag of what it wrote, the list's last.
    static bool SaveLoopFeature(DBConnectPtr const& conn, int64_t partCamDataID,
                                PatternLoopCutFeatureListPtr const& features);

    static bool UpdateLoopTool(DBConnectPtr const& conn, PatternLoopToolPtr const& tool);
    static bool UpdateLoopStaEndCut(DBConnectPtr const& conn, PatternLoopStartCutPtr const& startCut);
    static bool UpdateLoopMJ(DBConnectPtr const& conn, PatternLoopMicroJointPtr const& set);
    static bool UpdateLoopCorner(DBConnectPtr const& conn, PatternLoopCornerPtr const& set);

    // Removes every row of a CAM data set: its tool, start-cut, micro-joint-set and corner-set
    // rows named by its feature rows (their children cascade), then the feature rows.
    static bool DeleteLoopFeature(DBConnectPtr const& conn, int64_t partCamDataID);

    // The three lead values of columns 5-7 by the lead's kind.
    static void LeadValues(ILeadInOut const& lead, double values[3]);

private:
    // The statements of one object, each failure thrown; replace deletes its rows first.
    static void WriteLoopTool(DBConnect& db, PatternLoopToolPtr const& tool, bool replace);
    static void WriteLoopStaEndCut(DBConnect& db, PatternLoopStartCutPtr const& startCut, bool replace);
    static void WriteLoopMJ(DBConnect& db, PatternLoopMicroJointPtr const& set, bool replace);
    static void WriteLoopCorner(DBConnect& db, PatternLoopCornerPtr const& set, bool replace);
};

} // namespace Quorvant
