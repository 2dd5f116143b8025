// The move that lays earlier sheets again with the last sheet's copies, and the earlier sheets
// joined as one (NestEngineSheets.h).
#include "nesting/NestEngineSheets.h"

#include "nesting/NestShapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quorvant {

using namespace NestInternal;

// Turning leaves a part's area unchanged, so its first turn stands for all of them. The area is in
// squared grid units, hence the division by the scale squared: at a scale of 1000, 5,000,000
// squared units come to 5. The sign is dropped, and a part without shapes counts as 0.
double NestEngine::Data::SheetRelayer::Occupied(const Data& d, int part)
{
    const std::vector<int>& turns = d.shapeIndex[static_cast<size_t>(part)];
    if (turns.empty())
        return 0.0;
    return std::fabs(AreaOf(d.shapes[static_cast<size_t>(turns.front())].raw)) / (d.scale * d.scale);
}

bool NestEngine::Data::SheetRelayer::Try(const std::vector<EngineSheetState>& sheets, double lastArea,
                                         std::vector<EngineSheetState>& out, double& left)
{
    if (sheets.size() < 2)
        return false;
    // One or two of the earlier sheets (the earliest first) take the copies.
    std::vector<size_t> open(sheets.size() - 1);
    std::iota(open.begin(), open.end(), size_t(0));
    std::shuffle(open.begin(), open.end(), m_rng);
    // With two sheets there is just one index to keep, hence the min; with more, the shuffle has
    // already made those kept a random choice.
    open.resize(std::min<size_t>(open.size(), 1 + m_rng() % 2));
    // Lay tries the open sheets in the order given, so the drawn ones go back to earliest first.
    std::sort(open.begin(), open.end());
    return Lay(sheets, open, true, lastArea, out, left, false);
}

// Unlike Try, this opens all the earlier sheets and takes nothing out, so the copies already on
// them stay where they are.
bool NestEngine::Data::SheetRelayer::Fill(const std::vector<EngineSheetState>& sheets, double lastArea,
                                          std::vector<EngineSheetState>& out, double& left)
{
    if (sheets.size() < 2)
        return false;
    std::vector<size_t> open(sheets.size() - 1);
    std::iota(open.begin(), open.end(), size_t(0));
    return Lay(sheets, open, false, lastArea, out, left, true);
}

// Works on copies of the earlier sheets, so `sheets` itself is untouched. After false, `out` and
// `left` may hold a half-made layout and must not be used.
bool NestEngine::Data::SheetRelayer::Lay(const std::vector<EngineSheetState>& sheets, const std::vector<size_t>& open,
                                         bool takeOut, double lastArea, std::vector<EngineSheetState>& out, double& left,
                                         bool onPool)
{
    out.assign(sheets.begin(), sheets.end() - 1);
    std::vector<int> taken;
    if (takeOut)
        for (size_t s : open)
            TakeOut(out[s], taken);
    // The largest first: in one try of three by area alone, else by areas weighed by random
    // factors, so that tries of the same sheets lay them in other orders; in every other try
    // the last sheet's copies before those taken out.
    const size_t fromLast = taken.size();
    for (const EnginePlaced& p : sheets.back().placed)
        taken.push_back(m_d.shapes[static_cast<size_t>(p.shape)].part);
    std::vector<std::pair<double, int>> order;
    std::uniform_real_distribution<double> weigh(0.7, 1.3);
    // These draws share one generator with the windows, weights and turns, so changing their order
    // or number changes the layouts a given seed leads to.
    const bool exact = !takeOut || m_rng() % 3 == 0, lastFirst = m_rng() % 2 == 0;
    const double lift = lastFirst ? 1e18 : 0.0;
    for (size_t i = 0; i < taken.size(); ++i)
        order.push_back({m_d.partArea[static_cast<size_t>(taken[i])] * (exact ? 1.0 : weigh(m_rng)) + (i >= fromLast ? lift : 0.0),
                         taken[i]});
    // Stable, so that copies of equal weight keep their order in `taken`.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rest;
    left = 0;
    for (const auto& [weight, part] : order) {
        bool placed = false;
        // The first open sheet that takes the copy ends the loop; a later one sees only what the
        // earlier ones refused. A turn is drawn anew for each sheet tried.
        for (size_t s : open)
            if ((placed = m_d.PlaceCopy(out[s], part, Turn(part), onPool, false)))
                break;
        if (m_d.AtLimit())
            return false;
        if (!placed) {
            rest.push_back(part);
            left += m_d.partArea[static_cast<size_t>(part)];
            // Gives up as soon as the result must be worse than before: with a `lastArea` of 500,
            // leftovers of 300 and then 250 make 550 and end the try. An equal area is still
            // accepted.
            if (left > lastArea)
                return false;
        }
    }
    for (size_t s : open)
        out[s].forbidden = {};
    // Everything found a place, so the layout is one sheet shorter and `left` is 0.
    if (rest.empty())
        return true;
    EngineSheetState last;
    last.type = sheets.back().type;
    // The leftovers get one sheet only; the first that does not fit on it fails the whole try.
    for (int part : rest)
        if (!m_d.PlaceCopy(last, part, Turn(part), onPool, false))
            return false;
    last.forbidden = {};
    out.push_back(std::move(last));
    return true;
}

void NestEngine::Data::SheetRelayer::TakeOut(EngineSheetState& sheet, std::vector<int>& taken)
{
    const EngineSheetType& type = m_d.types[static_cast<size_t>(sheet.type)];
    const IBox& r = type.region;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // A window of a fifth to three fifths of the length by two fifths to the whole width (the
    // copies whose centre lies in it), or each copy with odds of a sixth to a half.
    const bool window = m_rng() % 2 == 0;
    // The factors are half sizes, the smaller pair along the nesting direction. Along X, a region
    // 3000 long and 1500 wide gives a window 600 to 1800 long and 600 to 1500 wide. Its centre may
    // lie anywhere in the region, so part of it can fall outside.
    const bool alongX = m_d.settings.direction == NestAxis::X;
    const double w = double(r.x1 - r.x0), h = double(r.y1 - r.y0);
    const double halfW = w * (alongX ? 0.1 + 0.2 * u(m_rng) : 0.2 + 0.3 * u(m_rng));
    const double halfH = h * (alongX ? 0.2 + 0.3 * u(m_rng) : 0.1 + 0.2 * u(m_rng));
    const double cx = double(r.x0) + w * u(m_rng), cy = double(r.y0) + h * u(m_rng);
    const double odds = 1.0 / 6 + u(m_rng) / 3;
    std::vector<EnginePlaced> kept;
    for (const EnginePlaced& p : sheet.placed) {
        // The shape's box is relative to the copy's position: a box from 0 to 100 placed at 250
        // has its centre at 300.
        const IBox& b = m_d.shapes[static_cast<size_t>(p.shape)].rawBox;
        const double mx = double(b.x0 + b.x1) / 2 + double(p.x), my = double(b.y0 + b.y1) / 2 + double(p.y);
        const bool out = window ? std::fabs(mx - cx) <= halfW && std::fabs(my - cy) <= halfH : u(m_rng) < odds;
        if (out)
            taken.push_back(m_d.shapes[static_cast<size_t>(p.shape)].part);
        else
            kept.push_back(p);
    }
    sheet.placed = std::move(kept);
    sheet.forbidden = {};
    // The copy that reached farthest may be gone, so the extent is taken again before anything is
    // laid here.
    Measure(m_d, sheet);
}

// Starts from 0 and keeps the largest `far` that Key reports for the copies' moved boxes, so a
// sheet without copies has extent 0.
void NestEngine::Data::SheetRelayer::Measure(const Data& d, EngineSheetState& sheet)
{
    const EngineSheetType& type = d.types[static_cast<size_t>(sheet.type)];
    sheet.extent = 0;
    for (const EnginePlaced& p : sheet.placed) {
        const IBox& b = d.shapes[static_cast<size_t>(p.shape)].rawBox;
        cInt far = 0;
        d.Key(type, IBox{b.x0 + p.x, b.y0 + p.y, b.x1 + p.x, b.y1 + p.y}, far);
        sheet.extent = std::max(sheet.extent, far);
    }
}

// An index into the part's entries in `shapeIndex`; with four turns it is 0 to 3. With one or none
// it is 0 and no random number is used up.
int NestEngine::Data::SheetRelayer::Turn(int part)
{
    const size_t n = m_d.shapeIndex[static_cast<size_t>(part)].size();
    return n > 1 ? static_cast<int>(m_rng() % n) : 0;
}

NestEngine::Data::SheetJoin::SheetJoin(Data& d, const std::vector<int>& sheetTypes) : m_d(d), m_sheetTypes(sheetTypes)
{
    const bool alongX = d.settings.direction == NestAxis::X;
    const cInt gap = Gap(d);
    IBox all;
    std::vector<IBox> boxes;
    cInt at = 0;
    for (size_t k = 0; k < sheetTypes.size(); ++k) {
        const IBox& r = d.types[static_cast<size_t>(sheetTypes[k])].region;
        // The first sheet keeps its coordinates. If both regions run from 10 to 1010 across and
        // the gap is 1500, the second starts at 2510, a shift of 2500.
        const cInt shift = k == 0 ? 0 : at - (alongX ? r.y0 : r.x0);
        m_shift.push_back(shift);
        const IBox b = alongX ? IBox{r.x0, r.y0 + shift, r.x1, r.y1 + shift} : IBox{r.x0 + shift, r.y0, r.x1 + shift, r.y1};
        at = (alongX ? b.y1 : b.x1) + gap;
        boxes.push_back(b);
        all = k == 0 ? b : IBox{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    // The match includes the order of the types. The shifts must be filled before this return,
    // since Joined and Split need them for a reused type too.
    for (const auto& [types, type] : d.joins)
        if (types == sheetTypes) {
            m_type = type;
            return;
        }
    EngineSheetType joined;
    joined.region = all;
    Paths regions, obstacles;
    for (size_t k = 0; k < sheetTypes.size(); ++k) {
        const EngineSheetType& t = d.types[static_cast<size_t>(sheetTypes[k])];
        const IBox& b = boxes[k];
        regions.push_back(RectPath(b.x0, b.y0, b.x1, b.y1));
        if (!t.obstacles.empty()) {
            const Paths moved = alongX ? Translated(t.obstacles, 0, m_shift[k]) : Translated(t.obstacles, m_shift[k], 0);
            // Cut to the sheet's own region, so that an obstacle reaching past its edge cannot
            // cover a neighbour.
            const Paths inside = Intersection(moved, {RectPath(b.x0, b.y0, b.x1, b.y1)});
            obstacles.insert(obstacles.end(), inside.begin(), inside.end());
        }
        joined.usableArea += t.usableArea;
        joined.primaryLength = std::max(joined.primaryLength, t.primaryLength);
    }
    // Besides the gaps, this blocks the strip beside a shorter sheet: next to one 3000 long, a
    // sheet 2000 long leaves 1000 that belongs to no sheet.
    const Paths between = Difference({RectPath(all.x0, all.y0, all.x1, all.y1)}, UnionOf(regions));
    obstacles.insert(obstacles.end(), between.begin(), between.end());
    joined.obstacles = UnionOf(obstacles);
    // Taken before the push, the size is the index the new type will have.
    m_type = static_cast<int>(d.types.size());
    d.types.push_back(std::move(joined));
    d.joins.push_back({sheetTypes, m_type});
}

cInt NestEngine::Data::SheetJoin::Gap(const Data& d)
{
    // More room between two sheets than any copy's size, so that no copy reaches over it.
    cInt gap = 1000;
    for (const EngineShape& s : d.shapes)
        gap = std::max({gap, s.rawBox.x1 - s.rawBox.x0 + 1000, s.rawBox.y1 - s.rawBox.y0 + 1000});
    return gap;
}

cInt NestEngine::Data::SheetJoin::Across(const Data& d, const std::vector<int>& sheetTypes)
{
    const bool alongX = d.settings.direction == NestAxis::X;
    // There is one gap fewer than sheets: three sheets of 15000 with gaps of 6000 make 57000. The
    // empty case is split off because the unsigned size less one would wrap around.
    cInt across = sheetTypes.empty() ? 0 : Gap(d) * static_cast<cInt>(sheetTypes.size() - 1);
    for (int t : sheetTypes) {
        const IBox& r = d.types[static_cast<size_t>(t)].region;
        across += alongX ? r.y1 - r.y0 : r.x1 - r.x0;
    }
    return across;
}

// Fills only the type and the copies, each moved by its sheet's shift; the extent is not measured
// here.
EngineSheetState NestEngine::Data::SheetJoin::Joined(const std::vector<EngineSheetState>& sheets) const
{
    const bool alongX = m_d.settings.direction == NestAxis::X;
    EngineSheetState joined;
    joined.type = m_type;
    for (size_t k = 0; k < sheets.size() && k < m_shift.size(); ++k)
        for (const EnginePlaced& p : sheets[k].placed)
            joined.placed.push_back({p.shape, p.x + (alongX ? 0 : m_shift[k]), p.y + (alongX ? m_shift[k] : 0)});
    return joined;
}

// Undoes Joined by subtracting each sheet's shift in turn: with a shift of 2500, a copy at 2600
// across returns to 100.
bool NestEngine::Data::SheetJoin::Split(const EngineSheetState& joined, std::vector<EngineSheetState>& sheets) const
{
    const bool alongX = m_d.settings.direction == NestAxis::X;
    sheets.assign(m_sheetTypes.size(), EngineSheetState());
    for (size_t k = 0; k < sheets.size(); ++k)
        sheets[k].type = m_sheetTypes[k];
    for (const EnginePlaced& p : joined.placed) {
        const IBox& b = m_d.shapes[static_cast<size_t>(p.shape)].rawBox;
        bool held = false;
        for (size_t k = 0; k < sheets.size() && !held; ++k) {
            const IBox& r = m_d.types[static_cast<size_t>(m_sheetTypes[k])].region;
            const EnginePlaced back{p.shape, p.x - (alongX ? 0 : m_shift[k]), p.y - (alongX ? m_shift[k] : 0)};
            // Touching the region's edge counts as inside. The gap is wider than any copy, so no
            // box can fit two sheets.
            if (b.x0 + back.x >= r.x0 && b.x1 + back.x <= r.x1 && b.y0 + back.y >= r.y0 && b.y1 + back.y <= r.y1) {
                sheets[k].placed.push_back(back);
                held = true;
            }
        }
        // `sheets` is only partly filled at this point and must not be used.
        if (!held)
            return false;
    }
    for (EngineSheetState& s : sheets)
        SheetRelayer::Measure(m_d, s);
    return true;
}

} // namespace Quorvant
