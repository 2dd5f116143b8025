/*
 * Searches and edits a list of points by linear scans in list order. The membership tests go
 * through IsEqual with a tolerance, the nearest-point search and DeletePt through DistanceTo. The
 * extreme-point queries share one scan, ExtremeIndex, and differ only in the comparator they hand
 * to it, so its handling of ties and of an empty list holds for all of them.
 */
#include "geometrybase/Point2DList.h"

#include "geometrybase/Matrix2D.h"

#include <stdexcept>
#include <string>

namespace Quorvant {

Point2D Point2DList::at(int i) const
{
    // The empty test also keeps the modulo below from dividing by zero. With 5 points, index 7
    // reads point 2.
    if (i < 0 || empty())
        throw std::out_of_range("Point2DList::at: index " + std::to_string(i) + " outside a list of " +
                                std::to_string(size()) + " points");
    return (*this)[static_cast<size_type>(i) % size()];
}

int Point2DList::IsExist(Point2D const& p, double tol) const
{
    for (Point2D const& q : *this)
        if (q.IsEqual(p, tol))
            return 1;
    return 0;
}

int Point2DList::GetPtIndex(Point2D const& p) const
{
    for (size_type i = 0; i < size(); ++i)
        if ((*this)[i].IsEqual(p, 1e-4))
            return static_cast<int>(i);
    return -1;
}

Point2D Point2DList::GetPtClosestTo(Point2D const& p) const
{
    int i = GetPtIdxClosestTo(p);
    return i < 0 ? Point2D() : (*this)[static_cast<size_type>(i)];
}

int Point2DList::GetPtIdxClosestTo(Point2D const& p) const
{
    int best = -1;
    double bestDist = 0.0;
    for (size_type i = 0; i < size(); ++i) {
        double d = (*this)[i].DistanceTo(p);
        if (best < 0 || d <= bestDist) {
            best = static_cast<int>(i);
            bestDist = d;
        }
    }
    return best;
}

// The loop starts at the second point, so a list of none or one gives 0 without a comparison. For
// an empty list that 0 names no point: callers test for emptiness before reading with it.
template <typename Better>
int Point2DList::ExtremeIndex(Better better) const
{
    size_type best = 0;
    for (size_type i = 1; i < size(); ++i)
        if (better((*this)[i], (*this)[best]))
            best = i;
    return static_cast<int>(best);
}

int Point2DList::GetLeftPtIndex() const
{
    return ExtremeIndex([](Point2D const& a, Point2D const& b) { return Point2D::Lefter(a, b) != 0; });
}

#define QV_EXTREME_SEARCH(Name, Comparator)                                                                 \
    int Point2DList::Name() const                                                                           \
    {                                                                                                       \
        return ExtremeIndex([](Point2D const& a, Point2D const& b) { return Point2D::Comparator(a, b); }); \
    }

QV_EXTREME_SEARCH(GetLeftLowerPtIdx, LeftLower)
QV_EXTREME_SEARCH(GetLeftHigherPtIdx, LeftHigher)
QV_EXTREME_SEARCH(GetRightLowerPtIdx, RightLower)
QV_EXTREME_SEARCH(GetRightHigherPtIdx, RightHigher)
QV_EXTREME_SEARCH(GetLowLefterPtIdx, LowLefter)
QV_EXTREME_SEARCH(GetLowRighterPtIdx, LowRighter)
QV_EXTREME_SEARCH(GetHighLefterPtIdx, HighLefter)
QV_EXTREME_SEARCH(GetHighRighterPtIdx, HighRighter)

#undef QV_EXTREME_SEARCH

void Point2DList::Fill(int n)
{
    // The size is compared as an int, so a negative n, like one below the current size, adds
    // nothing.
    while (static_cast<int>(size()) < n)
        push_back(Point2D());
}

void Point2DList::Transform(Matrix2D const& m)
{
    for (Point2D& p : *this)
        p *= m;
}

void Point2DList::DeletePt(Point2D const& p)
{
    // The return straight after erase matters: erase invalidates the iterator, so the loop must
    // not step on from it.
    for (iterator it = begin(); it != end(); ++it) {
        if (it->DistanceTo(p) < 1e-4) {
            erase(it);
            return;
        }
    }
}

} // namespace Quorvant
