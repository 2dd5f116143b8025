/*
 * Turns cut nodes into text in two passes. Each node is first written as one line with its raw
 * ids, and the finished text is then scanned by a regular expression that swaps part and group ids
 * for numbers in order of appearance. Because the second pass sees the whole text, one numbering
 * runs across all lines. It finds the ids only by the wording around them, so a change to that
 * wording has to be made in both passes.
 */
#include "cutsequence/tests/support/PathDump.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>

namespace Quorvant::Testing {

namespace {

std::string Number(double v)
{
    // -0.00003 is caught here and prints as 0.0000, while -0.00006 passes and prints as -0.0001.
    if (std::fabs(v) < 0.00005)
        v = 0.0; // no "-0.0000"
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

std::string Pt(const Point2D& p)
{
    return "(" + Number(p.X()) + ", " + Number(p.Y()) + ")";
}

std::string DumpFlags(int shutDown, int cutLead, int cutPart)
{
    return " shut " + std::to_string(shutDown) + " lead " + std::to_string(cutLead) + " part " + std::to_string(cutPart);
}

// The -1 test comes before the search, so -1 is reported as no sequence whatever the list holds.
// An id that is not in the list keeps its raw value behind a question mark, which tells a dangling
// parent from a missing one.
std::string Parent(const ICutNode& node, const CutSequenceList* sequences)
{
    const int64_t parent = node.GetParentID();
    if (!sequences)
        return "parent " + std::to_string(parent);
    if (parent == -1)
        return "seq -";
    for (size_t i = 0; i < sequences->size(); ++i) {
        if ((*sequences)[i]->GetID() == parent)
            return "seq " + std::to_string(i);
    }
    return "seq ?" + std::to_string(parent);
}

} // namespace

std::string NodeDump(const ICutNode& node)
{
    // The type tag picks the cast. A node whose tag and class disagree makes the reference cast
    // throw std::bad_cast instead of giving a wrong line.
    switch (node.GetCutNodeType()) {
    case CUTNODE_DO_PIERCE: {
        auto const& n = dynamic_cast<const DoPierceNode&>(node);
        return "pierce " + Pt(n.GetDoPiercePt()) + " side " + std::to_string(n.GetCutSide()) + " real " +
               std::to_string(n.IsRealPierce()) + " drop " + std::to_string(n.IsDropHead()) + " fly " +
               std::to_string(n.IsStartFlyCut());
    }
    case CUTNODE_UN_PIERCE: {
        auto const& n = dynamic_cast<const UnPierceNode&>(node);
        return "unpierce " + Pt(n.GetUnPiercePt()) + " raise " + std::to_string(n.IsRaiseHead()) + " fly " +
               std::to_string(n.IsEndFlyCut());
    }
    case CUTNODE_TRACE_LINE: {
        auto const& n = dynamic_cast<const TraceLineNode&>(node);
        if (!n.GetLine())
            return "trace (none)";
        return "trace " + Pt(n.GetLine()->GetStartPoint()) + " " + Pt(n.GetLine()->GetEndPoint());
    }
    case CUTNODE_CUT_LINE: {
        auto const& n = dynamic_cast<const CutLineNode&>(node);
        return "line " + Pt(n.GetLine()->GetStartPoint()) + " " + Pt(n.GetLine()->GetEndPoint()) + " side " +
               std::to_string(n.GetLineSide()) + DumpFlags(n.IsShutDown(), n.IsCutLead(), n.IsCutPart());
    }
    case CUTNODE_CUT_ARC: {
        auto const& n = dynamic_cast<const CutArcNode&>(node);
        auto const& a = *n.GetArc();
        return "arc " + Pt(a.GetStartPoint()) + " " + Pt(a.GetEndPoint()) + " centre " + Pt(a.GetCenterPoint()) +
               " sweep " + Number(a.GetSweepAngle()) + " side " + std::to_string(n.GetArcSide()) +
               DumpFlags(n.IsShutDown(), n.IsCutLead(), n.IsCutPart());
    }
    case CUTNODE_SELECT_TOOL: {
        auto const& n = dynamic_cast<const SelectToolNode&>(node);
        // A null condition list is counted as 0, the same as an empty one.
        return "tool \"" + n.GetToolName() + "\" width " + Number(n.GetToolWidth()) + " conditions " +
               std::to_string(n.GetCondNodeList() ? n.GetCondNodeList()->size() : 0);
    }
    case CUTNODE_LOOP_INFO: {
        auto const& n = dynamic_cast<const LoopInfo_of_seq&>(node);
        std::string ids;
        if (n.GetPartIDs()) {
            for (int64_t id : *n.GetPartIDs())
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
        }
        // NamedIds matches the words "parts [" and "group" with their brackets and quotes exactly
        // as written here.
        return "loopinfo boundary " + std::to_string(n.IsBoundaryLoop()) + " parts [" + ids + "] type " +
               std::to_string(n.GetSequenceType()) + " group \"" + n.GetCommonCutGroupName() + "\"";
    }
    case CUTNODE_RESET_INSTRUCTION:
        return "reset";
    }
    // Reached by node types that have no case above; they show as their enum number.
    return "kind " + std::to_string(static_cast<int>(node.GetCutNodeType()));
}

std::string PathDump(const CutNodeList& path, const CutSequenceList* sequences)
{
    std::string text;
    for (const auto& node : path)
        text += NodeDump(*node) + " " + Parent(*node, sequences) + "\n";
    return NamedIds(text);
}

// Parts and groups share one numbering: parts [907,512] with group "907" becomes parts [#1,#2]
// with group "#1". A group name that is empty or holds anything but digits does not match and
// stays as it is.
std::string NamedIds(const std::string& dump)
{
    // The ids in "parts [a,b]" and in a group "n" of digits.
    static const std::regex idList(R"re(parts \[([0-9,]*)\]|group "([0-9]+)")re");
    std::map<std::string, size_t> names;
    // emplace leaves a known id untouched, and its number is worked out before the insertion, so
    // the first id gets 1.
    auto name = [&](const std::string& id) { return "#" + std::to_string(names.emplace(id, names.size() + 1).first->second); };
    std::string out;
    auto from = dump.cbegin();
    for (std::sregex_iterator it(dump.begin(), dump.end(), idList), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(from, m[0].first);
        // Asks whether the group took part in the match, not whether it is empty: "parts []"
        // matches with an empty list and must not fall into the group branch.
        if (m[1].matched) {
            std::string list;
            std::stringstream ids(m[1].str());
            for (std::string id; std::getline(ids, id, ',');)
                list += (list.empty() ? "" : ",") + name(id);
            out += "parts [" + list + "]";
        } else {
            out += "group \"" + name(m[2].str()) + "\"";
        }
        // The next copy starts behind this match, so the text between matches is carried over
        // unchanged.
        from = m[0].second;
    }
    out.append(from, dump.cend());
    return out;
}

} // namespace Quorvant::Testing
