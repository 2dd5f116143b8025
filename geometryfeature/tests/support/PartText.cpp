/*
 * Writes a part as text in two passes: first the patterns with their elements, noting each one's
 * place in the list, then the loops, whose nodes refer to patterns by that place. Nothing is
 * sorted, so the order of patterns, loops and nodes all counts in a comparison.
 */
#include "geometryfeature/tests/support/PartText.h"

#include "geometryfeature/PatternLoopCache.h"

#include <cstdio>
#include <unordered_map>

namespace Quorvant::Testing {

std::string PartText(PartCadData const& part, bool loopDetail)
{
    std::string out;
    char line[256];
    // Keyed by address, not by id: a node must hold the very object in the list, and a copy with
    // the same id prints as "?".
    std::unordered_map<IPattern const*, size_t> placeOf;
    PatternList const& patterns = *part.GetPatternList();
    for (size_t i = 0; i < patterns.size(); ++i) {
        IPattern const& p = *patterns[i];
        placeOf.emplace(&p, i);
        // %a writes a double in hexadecimal without rounding, so two values that differ only in
        // the last bit give different text.
        std::snprintf(line, sizeof line, "%d %a %a %a %a %s %d\n", static_cast<int>(p.GetPatternType()),
                      p.GetBasePoint().X(), p.GetBasePoint().Y(), p.GetBaseVector().X(), p.GetBaseVector().Y(),
                      p.GetLayerName().c_str(), p.GetColorIndex());
        out += line;
        LineArc2DListPtr const elements = p.Calculate2DLineArcs();
        for (auto const& e : *elements) {
            std::snprintf(line, sizeof line, "  %a %a %a %a\n", e->GetStartPoint().X(), e->GetStartPoint().Y(),
                          e->GetEndPoint().X(), e->GetEndPoint().Y());
            out += line;
        }
    }
    for (IPatternLoopPtr const& loop : *part.GetPatternLoopList()) {
        out += "loop " + std::to_string(static_cast<int>(loop->GetLoopType())) + " " +
               std::to_string(loop->IsBoundaryLoop()) + ":";
        // A node prints as place/flag, so " 2/1" is the pattern at index 2 with direction flag 1.
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            auto const at = placeOf.find(node->GetPattern().get());
            out += " " + (at == placeOf.end() ? std::string("?") : std::to_string(at->second)) + "/" +
                   std::to_string(node->GetIsFollowPatternLoopDirection());
        }
        out += "\n";
        PatternLoopCachePtr const cache = loop->GetCacheData();
        // A loop without a cache keeps its node line and gets no detail lines.
        if (!loopDetail || !cache)
            continue;
        Rect2D const& r = cache->GetLoopRect();
        std::snprintf(line, sizeof line, "  depth %d box %a %a %a %a\n", loop->GetContainmentDepth(), r.GetXMin(),
                      r.GetYMin(), r.GetXMax(), r.GetYMax());
        out += line;
        // The elements may be null even when the cache exists; the box line is then written alone.
        if (LineArc2DListPtr const elements = cache->GetLoopLineArc2Ds())
            for (auto const& e : *elements) {
                std::snprintf(line, sizeof line, "  %a %a %a %a\n", e->GetStartPoint().X(), e->GetStartPoint().Y(),
                              e->GetEndPoint().X(), e->GetEndPoint().Y());
                out += line;
            }
    }
    return out;
}

} // namespace Quorvant::Testing
