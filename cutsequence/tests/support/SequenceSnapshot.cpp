/*
 * Turns a list of cut sequences into text lines, so that two states of a sheet compare by string
 * equality and a difference prints readably. Of walks the list once: each sequence gives an
 * unindented header line, and its trace points, loops, chain nodes, reset points and bridge nodes
 * follow as indented lines until the next header. Order counts throughout, so a reordered list
 * gives a different snapshot.
 */
#include "cutsequence/tests/support/SequenceSnapshot.h"

#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "partlayout/model/LoopInstManager.h"

#include <cstdarg>
#include <cstdio>
#include <functional>

namespace Quorvant::Testing {

namespace {

// Declared apart from its definition because GCC does not accept the attribute there; with it the
// compiler checks each call's arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off and still terminated, so the buffer is not overrun.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string Loop(const LoopInstancePtr& loop)
{
    if (!loop)
        return "loop -";
    // Part instance first, then loop: loop 5 of instance 2 reads "loop 2/5".
    return Format("loop %lld/%lld", static_cast<long long>(loop->GetPartInstanceID()),
                  static_cast<long long>(loop->GetLoopID()));
}

std::string Point(const Point2D& pt)
{
    // Six decimals hide smaller differences: 0.33333312 and 0.33333349 both read 0.333333.
    return Format("(%.6f, %.6f)", pt.X(), pt.Y());
}

std::string BridgePoint(const BridgePtPtr& pt)
{
    if (!pt)
        return "-";
    return Format("%lld@%d:%.6f", static_cast<long long>(pt->m_iPatternID), pt->GetPatternPosition().GetIndex(),
                  pt->GetPatternPosition().GetPercent());
}

void Tree(const BridgeNodePtr& node, int depth, std::vector<std::string>& lines)
{
    if (!node)
        return;
    // The indent is the same at every level, so only the depth number tells a child from a
    // sibling.
    std::string line = Format("  bridge node %lld depth %d ", static_cast<long long>(node->GetID()), depth) +
                       Loop(node->GetLoopInst());
    if (BridgeLinkPtr const link = node->GetBridgeLink())
        line += " link " + BridgePoint(link->GetOutBdgePt()) + " " + BridgePoint(link->GetInBdgePt()) +
                Format(" width %.6f", link->GetBdgeWidth());
    // Pushed before the children are visited, which puts a parent directly above its subtree.
    lines.push_back(line);
    if (BridgeNodeListPtr const children = node->GetSubBridgeNodes())
        for (BridgeNodePtr const& child : *children)
            Tree(child, depth + 1, lines);
}

} // namespace

std::vector<std::int64_t> SequenceSnapshot::Ids(const CutSequenceList& sequences)
{
    std::vector<std::int64_t> ids;
    // A null entry gives -1, so the result keeps the length and positions of the list.
    for (ICutSequencePtr const& sequence : sequences)
        ids.push_back(sequence ? sequence->GetID() : -1);
    return ids;
}

SequenceSnapshot SequenceSnapshot::Of(const CutSequenceList& sequences)
{
    SequenceSnapshot snapshot;
    std::vector<std::string>& lines = snapshot.lines;
    for (ICutSequencePtr const& sequence : sequences) {
        if (!sequence) {
            lines.push_back("null");
            continue;
        }
        lines.push_back(Format("sequence %lld kind %d", static_cast<long long>(sequence->GetID()),
                               static_cast<int>(sequence->GetCutSequenceType())));
        if (auto const trace = sequence->GetTracePts())
            for (Point2D const& pt : *trace)
                lines.push_back("  trace " + Point(pt));
        // The casts here and below are separate tests, not alternatives: a sequence that passes
        // several gets the lines of each.
        if (auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(sequence))
            if (LoopInstanceListPtr const loops = part->GetLoopInstList())
                for (LoopInstancePtr const& loop : *loops)
                    lines.push_back("  " + Loop(loop) + " start " + Point(loop->GetStartCutPt()) +
                                    Format(" dir %d", static_cast<int>(LoopInstManager::GetCloseLoopInstDir(loop))));
        if (auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(sequence)) {
            for (IChainNodePtr const& node : *chain->GetChainNodes()) {
                std::string line = Format("  chain node %lld kind %d ", static_cast<long long>(node->GetID()),
                                          static_cast<int>(node->GetChainNodeType()));
                // An arc shows only its end points, and a node of none of these types ends after
                // its kind.
                if (auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(node))
                    line += Point(pt->GetPt());
                else if (auto const arc = boost::dynamic_pointer_cast<ChainArcNode>(node))
                    line += Point(arc->GetArc().GetStartPoint()) + " " + Point(arc->GetArc().GetEndPoint());
                else if (auto const loop = boost::dynamic_pointer_cast<ChainLoopNode>(node))
                    line += Loop(loop->GetLoopInst());
                lines.push_back(line);
            }
            for (Point2D const& pt : *chain->GetResetPtList())
                lines.push_back("  reset " + Point(pt));
        }
        if (auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(sequence))
            Tree(bridge->GetRootBdgeNode(), 0, lines);
    }
    return snapshot;
}

} // namespace Quorvant::Testing
