/*
 * Turns a part's pattern list and loop list into lines of text that can be compared and printed,
 * and checks separately that the two lists agree with each other. Take writes each pattern twice,
 * with and without its id, and each loop twice, by member ids and by list indices. Both Take and
 * the invariant check read a loop's members from its nodes through one helper.
 */
#include "geometryfeature/tests/support/PartSnapshot.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "geometryfeature/PatternLoopNodeList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace Quorvant::Testing {

namespace {

// Rounds to six decimals and turns a negative zero into a plain one: -0.0000001 rounds to -0.0,
// which would print as -0.000000 and differ from 0.000000.
std::string Num(double v)
{
    double const r = std::round(v * 1e6) / 1e6;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", r == 0.0 ? 0.0 : r);
    return buf;
}

// Takes the members by value because it sorts them. They sort as text, so "10" comes before "9",
// but the order is the same in each snapshot, and a loop whose nodes are merely reordered gives
// the same line.
std::string LoopLine(IPatternLoop const& loop, std::vector<std::string> members)
{
    std::sort(members.begin(), members.end());
    std::string line = std::string(loop.IsBoundaryLoop() ? "boundary " : "- ") +
                       (loop.IsOpenPath(0.0001) ? "open:" : "closed:");
    for (std::string const& m : members)
        line += " " + m;
    return line;
}

// The patterns on the loop's nodes (an array loop's pattern list also names the control
// pattern, which has no node).
std::vector<IPatternPtr> NodePatterns(IPatternLoop const& loop)
{
    std::vector<IPatternPtr> patterns;
    if (PatternLoopNodeListPtr const nodes = loop.GetLoopNodes())
        for (PatternLoopNodePtr const& n : *nodes)
            patterns.push_back(n->GetPattern());
    return patterns;
}

} // namespace

// The rows follow the bar in the order the property returns them and by value alone, so a change
// to a row's label doesn't show.
std::string ShapeText(IPattern const& pattern)
{
    std::string text = std::to_string(static_cast<int>(pattern.GetPatternType())) + ":";
    Point2D const bp = pattern.GetBasePoint();
    Vector2D const bv = pattern.GetBaseVector();
    for (double v : {bp.X(), bp.Y(), bv.X(), bv.Y()})
        text += " " + Num(v);
    std::vector<DataPropItem> rows;
    pattern.GetProperty().GetItemsByType(GeometryText::Geometry, rows);
    text += " |";
    for (DataPropItem const& row : rows)
        text += " " + Num(row.GetValue().ToDouble());
    return text;
}

PartSnapshot PartSnapshot::Take(PatternList const& patterns, PatternLoopList const& loops)
{
    PartSnapshot shot;
    std::map<int64_t, size_t> index;
    for (size_t i = 0; i < patterns.size(); ++i) {
        IPattern const& p = *patterns[i];
        // emplace keeps the first entry, so an id that occurs twice maps to its earlier index.
        index.emplace(p.GetID(), i);
        shot.shapes.push_back(ShapeText(p));
        shot.patterns.push_back(std::to_string(p.GetID()) + " " + shot.shapes.back());
    }
    for (IPatternLoopPtr const& loop : loops) {
        std::vector<std::string> ids;
        std::vector<std::string> indices;
        for (IPatternPtr const& p : NodePatterns(*loop)) {
            ids.push_back(std::to_string(p->GetID()));
            auto const it = index.find(p->GetID());
            char buf[32];
            // Padding to four digits makes text order match number order: #0002 sorts before
            // #0010, whereas #10 would sort before #2. A loop member missing from the list gets
            // #9999.
            std::snprintf(buf, sizeof buf, "#%04zu", it == index.end() ? size_t(9999) : it->second);
            indices.push_back(buf);
        }
        shot.loops.push_back(LoopLine(*loop, ids));
        shot.loopsByIndex.push_back(LoopLine(*loop, indices));
    }
    // Sorting makes the order of the loops irrelevant. The two vectors are sorted separately, so
    // entries at the same position may describe different loops.
    std::sort(shot.loops.begin(), shot.loops.end());
    std::sort(shot.loopsByIndex.begin(), shot.loopsByIndex.end());
    return shot;
}

// gtest prints a snapshot through this operator when a comparison fails. It shows the versions
// with ids, not those by index.
std::ostream& operator<<(std::ostream& os, const PartSnapshot& shot)
{
    os << "\npatterns:\n";
    for (std::string const& p : shot.patterns)
        os << "  " << p << "\n";
    os << "loops:\n";
    for (std::string const& l : shot.loops)
        os << "  " << l << "\n";
    return os;
}

::testing::AssertionResult PartInvariantsHold(PatternList const& patterns, PatternLoopList const& loops)
{
    // Faults are collected rather than returned at the first one, so a single failure lists them
    // all. Testing for exactly 2 reports a repeated id once, even if it occurs three times.
    std::map<int64_t, int> inList;
    std::ostringstream faults;
    for (IPatternPtr const& p : patterns) {
        if (++inList[p->GetID()] == 2)
            faults << "pattern " << p->GetID() << " is in the list twice; ";
    }
    std::map<int64_t, int> inLoops;
    for (IPatternLoopPtr const& loop : loops) {
        for (IPatternPtr const& p : NodePatterns(*loop)) {
            // Counts nodes rather than loops, so a pattern held by two nodes of the same loop also
            // reaches 2 and is reported below.
            ++inLoops[p->GetID()];
            if (inList.count(p->GetID()) == 0)
                faults << "loop pattern " << p->GetID() << " is not in the list; ";
        }
    }
    for (IPatternPtr const& p : patterns) {
        int const n = inLoops.count(p->GetID()) ? inLoops[p->GetID()] : 0;
        if (p->IsControlPat()) {
            if (n != 0)
                faults << "control pattern " << p->GetID() << " is in " << n << " loop(s); ";
        } else if (n != 1) {
            faults << "pattern " << p->GetID() << " (kind " << p->GetPatternType() << ") is in " << n << " loops; ";
        }
    }
    std::string const text = faults.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

} // namespace Quorvant::Testing
