#pragma once
// What expanding a drawing will produce, counted before anything is produced: every entity
// the model space reaches, through its inserts and the blocks they nest, weighed by the
// elements it becomes (one for a line, arc, circle or ellipse, one per polyline vertex,
// degree + 1 per spline control point), times the rows and columns of each insert. A drawing
// is refused when a block inserts itself (directly or through other blocks), when the total
// passes the limit, or when a spline's degree lies past what drawing programs write or its
// knot and control-point counts do not match its degree.
//
// The count bounds the work of the expansion, not only what it produces: every copy that an
// insert walks counts at least one, a copy of an empty block (or of a block of nothing but
// such copies) too, and an insert that the expansion leaves out (a missing block, more copies
// than one insert may make, nesting past its depth limit) counts one, its record. The count
// never recurses deeper than the expansion.
#include "dxfdwg/DxfEntityCollector.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Quorvant {

class DxfExpansionCount {
public:
    // The highest spline degree read; drawing programs write far lower ones.
    static constexpr int kMaxSplineDegree = 25;

    enum class Verdict { Fits, SelfInsert, TooMany, BadSpline };

    DxfExpansionCount(DxfEntityCollector const& drawing, unsigned long long limit);

    Verdict Check();
    // The elements counted, at most the limit + 1.
    unsigned long long Total() const { return m_total; }
    // Why a drawing was refused, for the event log: the block or the spline.
    std::string const& Detail() const { return m_detail; }

private:
    // Elements of the records at the nesting depth, at most the limit + 1; false (with
    // m_verdict set) on a refusal.
    bool Count(DxfRecords const& records, int depth, unsigned long long& total);
    bool CountInsert(DxfRecord const& r, int depth, unsigned long long& total);
    bool CheckSpline(DxfRecord const& r);
    unsigned long long Capped(unsigned long long value) const { return value > m_limit ? m_limit + 1 : value; }

    DxfEntityCollector const& m_drawing;
    unsigned long long m_limit;
    // The blocks being counted, from the model space down to the current one.
    std::set<std::string> m_path;
    // A block's elements by the depth of its records.
    std::map<std::pair<std::string, int>, unsigned long long> m_counted;
    Verdict m_verdict = Verdict::Fits;
    unsigned long long m_total = 0;
    std::string m_detail;
};

} // namespace Quorvant
