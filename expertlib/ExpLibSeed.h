#pragma once
// The expert library of a fresh installation: one item per machine of the machine library
// (the reserved machine's item first: it is the template of new items), each with one
// configuration "Default" holding all eight rules, written through the rule writers. The
// rules are those of RuleDefaults (the lead rule below apart), the cut sequence and nesting
// rules' own defaults, a tool rule whose "Default Tool" has a value for each of the machine's
// condition types (the type's default), and NC values for the machine's NC configuration
// types (SampleNCValue). The
// sample machine's configuration (the first visible machine that is not reserved) becomes the
// library's default configuration.
#include "dbwrapper/DBConnect.h"
#include "expertlib/LeadAssignmentRule.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class ExpLibSeed {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* ConfigName = "Default";

    // Writes the library in one transaction. A library that holds an item already is left
    // as it is (true). False, with nothing written, when the machines cannot be read or a
    // write fails.
    static bool Seed(const DBConnectPtr& expLib, const DBConnectPtr& macLib);

    // The seeded lead rule, sized for the seeded sheet (2 mm mild steel): a line-and-arc
    // lead-in and lead-out on every loop, on its scrap side (the kerf side), the arc of 45
    // degrees; the pierce 3 mm off an outline and 2 mm inside a hole, the lead-outs half as
    // long; a start at a corner leads in and out along lines of the hole's lengths, or along
    // the arc that meets the corner, 45 degrees of it at most that long. A hole
    // too small for them gets them shortened or dropped by the lead interference check.
    static constexpr double OuterLeadIn = 3.0, OuterLeadOut = 1.5, InnerLeadIn = 2.0, InnerLeadOut = 1.0;
    static constexpr double LeadArcAngle = 45.0;
    static LeadAssignmentRulePtr LeadRule(int64_t configID);

    // The seeded NC value of a type by its unique id: 1800 cutting speed 6000, 1801 rapid speed
    // 30000, 1802 pierce time 0.5, 1803 cutting cost 0.01, 1804 rapid cost 0.001, 1805 pierce
    // cost 0.05 (the report figures divide by the speeds); empty text for other ids (the
    // type's default value).
    static std::string SampleNCValue(int uniqueID);
};

} // namespace Quorvant
