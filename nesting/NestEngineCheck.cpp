// The engine's check of a layout, copy by copy, independently of the placement.
#include "nesting/NestEngineData.h"
#include "nesting/NestEnginePool.h"
#include "nesting/NestEngineRings.h"
#include "nesting/NestMaterialCheck.h"

#include "utility/MessageSink.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant {

using namespace NestInternal;

int NestEngine::Data::Check(NestResult& result) const
{
    EnginePool alone(1);
    EnginePool& on = pool ? *pool : alone;
    // Built from the parts and the placements alone: the parts' own rings turned and moved,
    // the sheet's outline less its margins and unusable regions. Each copy is grown by half
    // the part distance less a hair (so that copies that touch at the distance pass) and
    // checked against every copy whose box meets its box; each copy less a hair must lie in
    // the usable region.
    const double half = settings.CopyDistance() / 2.0;
    constexpr double hair = 100.0;       // grid units: 10^-6 of the largest extent
    constexpr double areaFault = 1.0e4;  // grid units squared
    auto ring = [&](const NestRing& r, const NestPlacement& p) {
        Path out = EngineRing(r, p.angle, scale);
        const cInt dx = static_cast<cInt>(std::llround(p.x * scale)), dy = static_cast<cInt>(std::llround(p.y * scale));
        for (IntPoint& q : out) {
            q.X += dx;
            q.Y += dy;
        }
        return out;
    };
    std::ostringstream log;
    int faults = 0;
    if (result.unplaced.size() < parts.size())
        result.unplaced.resize(parts.size(), 0);
    for (size_t li = 0; li < result.sheets.size(); ++li) {
        NestSheetLayout& layout = result.sheets[li];
        // A placement of no known part is no copy; one on no known sheet fits nowhere.
        std::vector<NestPlacement> known;
        for (const NestPlacement& p : layout.placements) {
            if (p.part < 0 || p.part >= static_cast<int>(parts.size())) {
                ++faults;
                log << " a placement of no part;";
            } else {
                known.push_back(p);
            }
        }
        layout.placements.swap(known);
        const bool sheetKnown = layout.sheet >= 0 && layout.sheet < static_cast<int>(sheets.size());
        static const NestSheet none;
        const NestSheet& sheet = sheetKnown ? sheets[static_cast<size_t>(layout.sheet)] : none;
        Paths usable;
        if (!sheetKnown) {
            log << " a layout on no sheet;";
        } else if (sheet.outline.size() < 3) {
            usable = {RectPath(static_cast<cInt>(std::llround(settings.marginLeft * scale)),
                               static_cast<cInt>(std::llround(settings.marginBottom * scale)),
                               static_cast<cInt>(std::llround((sheet.width - settings.marginRight) * scale)),
                               static_cast<cInt>(std::llround((sheet.height - settings.marginTop) * scale)))};
        } else {
            Paths outline{EngineRing(sheet.outline, 0.0, scale)};
            if (!ClipperLib::Orientation(outline[0]))
                ClipperLib::ReversePath(outline[0]);
            usable = Offset(outline, -std::max(0.0, settings.marginPolygon) * scale);
        }
        if (!sheet.unusable.empty()) {
            Paths bad;
            for (const NestRing& u : sheet.unusable)
                bad.push_back(EngineRing(u, 0.0, scale));
            usable = Difference(usable, UnionOf(bad));
        }
        const size_t n = layout.placements.size();
        std::vector<Paths> grown(n);
        std::vector<IBox> boxes(n);
        std::vector<char> outside(n, 0);
        on.ForEach(n, [&](size_t i) {
            const NestPlacement& p = layout.placements[i];
            const NestPart& part = parts[static_cast<size_t>(p.part)];
            Paths raw = EngineOutlines(part, p.angle, scale,
                                       {static_cast<cInt>(std::llround(p.x * scale)), static_cast<cInt>(std::llround(p.y * scale))});
            if (settings.partsInHoles)
                for (const NestRing& h : part.holes) {
                    Path hole = ring(h, p);
                    if (ClipperLib::Orientation(hole))
                        ClipperLib::ReversePath(hole);
                    raw.push_back(hole);
                }
            const Paths body = Offset(raw, -hair);
            outside[i] = AreaOf(Difference(body, usable)) > areaFault ? 1 : 0;
            grown[i] = half * scale > hair ? Offset(raw, half * scale - hair) : body;
            boxes[i] = BoxOf(grown[i]);
        });
        // Pairs whose boxes meet, by a sweep along x.
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n && boxes[order[b]].x0 <= boxes[order[a]].x1; ++b)
                if (EngineBoxesMeet(boxes[order[a]], boxes[order[b]]))
                    pairs.emplace_back(std::min(order[a], order[b]), std::max(order[a], order[b]));
        std::vector<char> overlap(pairs.size(), 0);
        on.ForEach(pairs.size(), [&](size_t k) {
            overlap[k] = AreaOf(Intersection(grown[pairs[k].first], grown[pairs[k].second])) > areaFault ? 1 : 0;
        });
        // The later copy of an overlapping pair goes, unless one of the two went already.
        std::sort(pairs.begin(), pairs.end());
        std::vector<char> rejected(outside);
        for (size_t k = 0; k < pairs.size(); ++k) {
            if (!overlap[k])
                continue;
            const size_t i = pairs[k].first, j = pairs[k].second;
            if (rejected[i] || rejected[j])
                continue;
            rejected[j] = 1;
            log << " sheet " << li + 1 << ": " << parts[static_cast<size_t>(layout.placements[j].part)].name
                << " overlaps " << parts[static_cast<size_t>(layout.placements[i].part)].name << ";";
        }
        // Then the copies' material from their parts' own loops, apart from the rings above.
        if (sheetKnown)
            CheckMaterial(parts, sheet, settings, layout.placements, rejected, log,
                          " sheet " + std::to_string(li + 1) + ": ",
                          [&](size_t count, const std::function<void(size_t)>& body) { on.ForEach(count, body); });
        std::vector<NestPlacement> kept;
        for (size_t i = 0; i < n; ++i) {
            const NestPlacement& p = layout.placements[i];
            if (!rejected[i]) {
                kept.push_back(p);
                continue;
            }
            if (outside[i])
                log << " sheet " << li + 1 << ": " << parts[static_cast<size_t>(p.part)].name << " leaves the usable region;";
            ++faults;
            ++result.unplaced[static_cast<size_t>(p.part)];
            layout.partArea -= partArea[static_cast<size_t>(p.part)];
        }
        layout.placements.swap(kept);
    }
    if (faults == 0)
        return 0;
    result.rejected += faults;
    result.sheets.erase(std::remove_if(result.sheets.begin(), result.sheets.end(),
                                       [](const NestSheetLayout& l) { return l.placements.empty(); }),
                        result.sheets.end());
    MessageSink::WriteEventLog("Nesting: the layout's check took " + std::to_string(faults) +
                               " copies out and reports them as not placed:" + log.str());
    return faults;
}

} // namespace Quorvant
