/*
 * Works out how many elements a drawing would expand to, without building them, and stops at
 * malformed splines and blocks that insert themselves. Check walks the model space with Count,
 * which calls CountBlock for an insert, which in turn calls Count on the block's records. A false
 * return ends the whole walk, with m_verdict and m_detail already set by whoever found the
 * problem. Block totals are kept in m_blocks for the length of one Check.
 */
#include "dxfdwg/DxfExpansionCount.h"

#include "dxfdwg/DxfGeometryEmitter.h"

#include <algorithm>

namespace Quorvant {

DxfExpansionCount::DxfExpansionCount(DxfEntityCollector const& drawing, unsigned long long limit)
    : m_drawing(drawing), m_limit(limit)
{
}

DxfExpansionCount::Verdict DxfExpansionCount::Check()
{
    m_blocks.clear();
    m_verdict = Verdict::Fits;
    m_detail.clear();
    m_total = 0;
    if (Count(m_drawing.ModelSpace(), m_total) && m_total > m_limit) {
        m_verdict = Verdict::TooMany;
        m_detail = "its blocks expand to more than " + std::to_string(m_limit) + " elements";
    }
    return m_verdict;
}

bool DxfExpansionCount::CheckSpline(DxfRecord const& r)
{
    size_t const controls = r.vertices.size();
    // A spline needs at least degree + 1 control points and exactly controls + degree + 1 knots:
    // degree 3 with 10 control points takes 14 knots.
    bool const fits = r.degree >= 1 && r.degree <= kMaxSplineDegree && controls >= static_cast<size_t>(r.degree) + 1 &&
                      r.knots.size() == controls + static_cast<size_t>(r.degree) + 1;
    if (!fits) {
        m_verdict = Verdict::BadSpline;
        m_detail = "a spline of degree " + std::to_string(r.degree) + " has " + std::to_string(controls) +
                   " control points and " + std::to_string(r.knots.size()) + " knots";
    }
    return fits;
}

bool DxfExpansionCount::Count(std::vector<DxfRecord> const& records, unsigned long long& total)
{
    for (DxfRecord const& r : records) {
        unsigned long long add = 1;
        switch (r.kind) {
        case DxfRecord::Polyline:
            add = std::max<unsigned long long>(1, r.vertices.size());
            break;
        case DxfRecord::Spline:
            if (!CheckSpline(r))
                return false;
            add = static_cast<unsigned long long>(r.vertices.size()) * static_cast<unsigned long long>(r.degree + 1);
            break;
        case DxfRecord::Insert: {
            auto const& blocks = m_drawing.Blocks();
            auto const it = blocks.find(r.block);
            unsigned long long const copies = static_cast<unsigned long long>(std::max(1, r.columns)) *
                                              static_cast<unsigned long long>(std::max(1, r.rows));
            // An insert of an unknown block, or one with too many copies, adds nothing and is no
            // error.
            if (it == blocks.end() || copies > static_cast<unsigned long long>(DxfGeometryEmitter::kMaxRepeats)) {
                add = 0;
                break;
            }
            unsigned long long one = 0;
            if (!CountBlock(it->first, it->second, one))
                return false;
            // Dividing first keeps the product from overflowing. With a limit of 100 and 30
            // elements per block, 101 / 30 is 3, so 3 copies add 90 and 4 copies add 101, just
            // over the limit.
            add = one == 0 ? 0 : (copies > (m_limit + 1) / one ? m_limit + 1 : copies * one);
            break;
        }
        default:
            break;
        }
        total = Capped(total + Capped(add));
    }
    return true;
}

bool DxfExpansionCount::CountBlock(std::string const& name, DxfBlock const& block, unsigned long long& total)
{
    auto const [it, fresh] = m_blocks.try_emplace(name);
    if (!fresh) {
        // A block still being counted has been reached again through its own records; without this
        // stop the recursion would not end.
        if (it->second.state == State::Counting) {
            m_verdict = Verdict::SelfInsert;
            m_detail = "the block \"" + name + "\" inserts itself";
            return false;
        }
        // A block counted before is not walked again, however often it is inserted.
        total = it->second.total;
        return true;
    }
    unsigned long long own = 0;
    if (!Count(block.records, own))
        return false;
    // The map's nodes stay where they are while other blocks are added.
    it->second.state = State::Counted;
    it->second.total = own;
    total = own;
    return true;
}

} // namespace Quorvant
