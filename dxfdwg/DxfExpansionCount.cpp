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
    m_path.clear();
    m_counted.clear();
    m_verdict = Verdict::Fits;
    m_detail.clear();
    m_total = 0;
    if (Count(m_drawing.ModelSpace(), 0, m_total) && m_total > m_limit) {
        m_verdict = Verdict::TooMany;
        m_detail = "its blocks expand to more than " + std::to_string(m_limit) + " elements";
    }
    return m_verdict;
}

bool DxfExpansionCount::CheckSpline(DxfRecord const& r)
{
    size_t const controls = r.vertices.size();
    bool const fits = r.degree >= 1 && r.degree <= kMaxSplineDegree && controls >= static_cast<size_t>(r.degree) + 1 &&
                      r.knots.size() == controls + static_cast<size_t>(r.degree) + 1;
    if (!fits) {
        m_verdict = Verdict::BadSpline;
        m_detail = "a spline of degree " + std::to_string(r.degree) + " has " + std::to_string(controls) +
                   " control points and " + std::to_string(r.knots.size()) + " knots";
    }
    return fits;
}

bool DxfExpansionCount::Count(DxfRecords const& records, int depth, unsigned long long& total)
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
        case DxfRecord::Insert:
            if (!CountInsert(r, depth, add))
                return false;
            break;
        default:
            break;
        }
        total = Capped(total + Capped(add));
    }
    return true;
}

bool DxfExpansionCount::CountInsert(DxfRecord const& r, int depth, unsigned long long& total)
{
    total = 0;
    if (m_path.count(r.block) != 0) {
        m_verdict = Verdict::SelfInsert;
        m_detail = "the block \"" + r.block + "\" inserts itself";
        return false;
    }
    auto const& blocks = m_drawing.Blocks();
    auto const it = blocks.find(r.block);
    unsigned long long const copies =
        static_cast<unsigned long long>(std::max(1, r.columns)) * static_cast<unsigned long long>(std::max(1, r.rows));
    // What the expansion leaves out still costs the look at its record.
    if (it == blocks.end() || depth >= DxfGeometryEmitter::kMaxBlockDepth ||
        copies > static_cast<unsigned long long>(DxfGeometryEmitter::kMaxRepeats)) {
        total = 1;
        return true;
    }
    auto const key = std::make_pair(r.block, depth + 1);
    auto found = m_counted.find(key);
    if (found == m_counted.end()) {
        unsigned long long one = 0;
        m_path.insert(r.block);
        bool const fits = Count(it->second.records, depth + 1, one);
        m_path.erase(r.block);
        if (!fits)
            return false;
        found = m_counted.emplace(key, one).first;
    }
    // Every copy is walked, one of an empty block too: it counts at least one.
    unsigned long long const one = std::max<unsigned long long>(1, found->second);
    total = copies > (m_limit + 1) / one ? m_limit + 1 : copies * one;
    return true;
}

} // namespace Quorvant
