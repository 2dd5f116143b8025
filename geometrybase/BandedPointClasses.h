#pragma once

#include "geometrybase/Line2DList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Segment2D.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Quorvant {

// The classes of a set of points under Point2D::operator< (x first within a 1e-4 band, then y),
// where that order is a strict weak order on the set: then an ordered map keyed by the points
// answers every question as a plain ordered set of these classes does, and a sorted table can
// stand in for it. The banded order is not transitive in general: in a chain of points, each
// within the band of the next, the first and the last may lie apart. Assign refuses a set where
// such a chain occurs (in x, or in y among the points of one x band) or a coordinate is not
// finite; every test is the order's own sum, so rounding cannot make it answer otherwise.
class BandedPointClasses {
public:
    // Fills the class of every point (in the banded order: a lower class is less, one class is
    // equivalent); false, with nothing to be read, when the order may not be strict on them.
    bool Assign(std::span<Point2D const> points);

    uint32_t Count() const { return m_count; }
    // The classes whose points may lie within 1e-4 in x of a point of class c: those of its x
    // band and of the bands beside it (a band further off lies more than 1e-4 beyond another
    // gap), as [first, last).
    std::pair<uint32_t, uint32_t> XNeighbours(uint32_t c) const
    {
        uint32_t const band = m_band[c];
        return {m_bandFirst[band == 0 ? 0 : band - 1], m_bandFirst[std::min<size_t>(band + 2, m_bandFirst.size() - 1)]};
    }
    uint32_t Of(size_t point) const { return m_class[point]; }

    // The classes of the lines' ends: the starts as points 0 to n - 1, the ends as n to 2n - 1;
    // false as Assign. Then also the first line (in list order) whose start lies in each class,
    // which keys the class as a map entered line by line keeps the first point of an entry.
    bool AssignEnds(Line2DList const& lines);
    bool AssignEnds(std::span<Segment2D const> lines);
    // The same for lines whose every end is a point of the set given to an earlier Assign, in
    // the class given (the order is strict on a part of a set where it is on the set): classes
    // numbered below count as there, without a sort.
    void AssignEndsInClasses(Line2DList const& lines, std::span<uint32_t const> startClass,
                             std::span<uint32_t const> endClass, uint32_t count);
    void AssignEndsInClasses(std::span<Segment2D const> lines, std::span<uint32_t const> startClass,
                             std::span<uint32_t const> endClass, uint32_t count);
    uint32_t StartClass(size_t line) const { return m_class[line]; }
    uint32_t EndClass(size_t line) const { return m_class[m_lines + line]; }
    // -1 where no line starts.
    int FirstStart(uint32_t c) const { return m_firstStart[c]; }
    Point2D const& Start(size_t line) const { return m_points[line]; }

private:
    // The ends of n lines, line(i) the i-th, as the points of the set.
    template <typename LineAt>
    void TakeEnds(size_t n, LineAt line);
    template <typename LineAt>
    bool AssignEndsOf(size_t n, LineAt line);
    template <typename LineAt>
    void AssignEndsInClassesOf(size_t n, LineAt line, std::span<uint32_t const> startClass,
                               std::span<uint32_t const> endClass, uint32_t count);
    void FindFirstStarts();
    // Sorts the entries (finite, at least one) by x.
    void SortByX();

    std::vector<Point2D> m_points;
    std::vector<int> m_firstStart;
    size_t m_lines = 0;
    struct Entry {
        double x, y;
        uint32_t i;
    };
    std::vector<Entry> m_entries;
    std::vector<Entry> m_sorted;           // the sort's buffer
    std::vector<size_t> m_bucketFirst, m_bucketFill;
    std::vector<uint32_t> m_class;
    std::vector<uint32_t> m_band;      // the x band of each class
    std::vector<uint32_t> m_bandFirst; // the first class of each x band, and the count last
    uint32_t m_count = 0;
};

} // namespace Quorvant
