#pragma once
// Checks that a machine path is one the machine can run:
//  - every move (trace line, cut line, cut arc) starts where the move before it ended;
//  - a pierce's point is the start of the move after it, an un-pierce's point the end of the
//    move before it;
//  - pierces and un-pierces alternate, beginning with a pierce, and a whole path ends with
//    the beam off;
//  - cut lines and arcs (shut-down ones too) lie between a pierce and its un-pierce, trace
//    lines between an un-pierce and the next pierce.
// The fragment mode checks a list that begins inside a cut (the beam on at its first node),
// as a pattern cutter returns it. Points are compared to 1e-4.
//
// A failure names the node index and the rule: "node 4: trace line with the beam on".
// Allow(rule, index) lets one rule pass at one node, for paths that break it by design.
#include "cutsequence/CutNodeList.h"

#include <set>
#include <string>
#include <utility>

namespace Quorvant::Testing {

class PathChecker {
public:
    enum class Mode { Whole, Fragment };
    enum class Rule { Gap, PiercePoint, UnPiercePoint, DoubledPierce, UnPierceWithoutPierce, CutWithBeamOff, TraceWithBeamOn, EndsWithBeamOn };

    explicit PathChecker(const CutNodeList& path, Mode mode = Mode::Whole) : m_path(path), m_mode(mode) {}

    PathChecker& Allow(Rule rule, size_t nodeIndex);
    // Empty when the path passes, else the first failure.
    std::string Check() const;

    static std::string Text(Rule rule);

private:
    const CutNodeList& m_path;
    Mode m_mode;
    std::set<std::pair<Rule, size_t>> m_allowed;
};

} // namespace Quorvant::Testing
