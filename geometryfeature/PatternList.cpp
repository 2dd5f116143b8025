/*
 * Copies, edits, filters and searches a list of shared patterns in which position counts: id
 * lookups take the first match, distance ties go to the later pattern. The three spatial lookups
 * ask m_index for candidate indexes and then run their exact test through VisitSome, on the
 * candidates or, when the index does not serve, on the whole list. Edits go straight to the vector
 * and tell the index nothing; it compares the contents itself at the next lookup. Searching,
 * cloning and transforming dereference the entries unchecked, so empty places must be gone before.
 */
#include "geometryfeature/PatternList.h"

#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IdSet.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace Quorvant {

namespace {
bool IsControl(IPatternPtr const& p)
{
    return static_cast<bool>(p->IsControlPat());
}

bool Skipped(IPatternPtr const& p, int excludeControl)
{
    return excludeControl && IsControl(p);
}
} // namespace

PatternList::~PatternList() = default;

int PatternList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (IPatternPtr const& p : *this) {
        if (p->IsModified())
            return 1;
    }
    return 0;
}

int64_t PatternList::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    for (IPatternPtr const& p : *this)
        latest = std::max(latest, p->GetLatestModifyTimeStamp());
    return latest;
}

IDataPtr PatternList::Clone() const
{
    // The copy starts as a default-constructed list and receives only the cloned patterns, not
    // this list's own flag, id or observers.
    PatternListPtr result = boost::make_shared<PatternList>();
    // clones[i] is the copy of (*this)[i].
    std::vector<IPatternPtr> clones;
    clones.reserve(size());
    for (IPatternPtr const& p : *this) {
        IPatternPtr c = boost::dynamic_pointer_cast<IPattern>(p->Clone());
        // A clone that is not an IPattern keeps its empty slot here but is left out of the result,
        // so indexes into clones go on matching those of the source list.
        clones.push_back(c);
        if (c)
            result->push_back(c);
    }

    // The first index of every id of this list, built only when an array needs it.
    std::unordered_map<int64_t, size_t> firstIndex;
    bool indexed = false;
    for (IPatternPtr const& c : clones) {
        if (!c || !c->IsArrayPat())
            continue;
        IArrayPatternPtr array = boost::dynamic_pointer_cast<IArrayPattern>(c);
        if (!array)
            continue;
        // The clone still holds the source's relations: this is the source's control pattern.
        IPatternPtr control = array->GetControlPat();
        if (!control)
            continue;
        if (!indexed) {
            // emplace leaves an existing key alone, so among patterns with the same id the first
            // one counts, as in GetIndexByID.
            for (size_t i = 0; i < size(); ++i)
                firstIndex.emplace((*this)[i]->GetID(), i);
            indexed = true;
        }
        // The source's control pattern is turned into its copy by way of its index: for an array
        // at 5 whose control pattern stands at 2, firstIndex gives 2 and clones[2] is tied to
        // clones[5], once from each side.
        auto it = firstIndex.find(control->GetID());
        if (it == firstIndex.end() || !clones[it->second])
            continue;
        IPatternPtr controlClone = clones[it->second];
        array->SetControlPat(controlClone);
        controlClone->SetBeControlPat(c);
    }
    return result;
}

void PatternList::AddPatterns(PatternListPtr const& other)
{
    if (!other)
        return;
    // A copy first, so that a list may append itself.
    std::vector<IPatternPtr> const items(other->begin(), other->end());
    insert(end(), items.begin(), items.end());
}

void PatternList::InsertBefore(IPatternPtr pattern, int index)
{
    // Checked before the iterator is formed, because begin() + index outside the list is undefined
    // behaviour.
    if (index < 0 || static_cast<size_t>(index) > size())
        throw std::out_of_range("invalid vector<T> subscript");
    insert(begin() + index, std::move(pattern));
}

void PatternList::RemovePattern(IPatternPtr const& pattern)
{
    // Matching goes by id and not by object: another pattern with the same id that stands earlier
    // in the list is the one removed.
    if (pattern)
        RemovePattern(pattern->GetID());
}

void PatternList::RemovePattern(int64_t id)
{
    int i = GetIndexByID(id);
    if (i >= 0)
        erase(begin() + i);
}

void PatternList::RemovePatterns(PatternListPtr const& other)
{
    if (!other)
        return;
    // The ids are gathered completely before anything is erased, so passing this very list is well
    // defined and empties it.
    IdSet ids(other->size());
    for (IPatternPtr const& p : *other)
        ids.Insert(p->GetID());
    erase(std::remove_if(begin(), end(), [&ids](IPatternPtr const& p) { return ids.Contains(p->GetID()); }), end());
}

void PatternList::RemovePatternsEx(IntegerListPtr const& ids)
{
    if (!ids)
        return;
    IdSet set(ids->size());
    for (int64_t id : *ids)
        set.Insert(id);
    // With ids 1, 2, 3, 4 in the list and 1 and 4 to remove, 4 moves to the front, is examined
    // there and goes too, then 3 takes the place: 3, 2 is left.
    RemoveBySwappingLast([&set](IPatternPtr const& p) { return set.Contains(p->GetID()); });
}

void PatternList::Transform(Matrix2D const& mat, int excludeControl)
{
    // GetPatternInRect, GetRectBox and Calculate2DLineArcs read the caches, so UpdateCache has to
    // follow before they see the moved geometry.
    for (IPatternPtr const& p : *this) {
        if (!Skipped(p, excludeControl))
            p->Transform(mat);
    }
}

void PatternList::UpdateCache()
{
    for (IPatternPtr const& p : *this)
        p->UpdateCache();
}

IPatternPtr PatternList::GetPatternFromID(int64_t id) const
{
    int i = GetIndexByID(id);
    return i < 0 ? IPatternPtr() : (*this)[static_cast<size_t>(i)];
}

int PatternList::GetPatternIndex(IPatternPtr const& pattern) const
{
    return pattern ? GetIndexByID(pattern->GetID()) : -1;
}

int PatternList::GetIndexByID(int64_t id) const
{
    // A linear scan, so calling it for many ids costs list length times id count; the bulk
    // removals and Clone build a set or map instead.
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

template <typename Pred>
PatternListPtr PatternList::Select(Pred pred, int excludeControl) const
{
    PatternListPtr result = boost::make_shared<PatternList>();
    for (IPatternPtr const& p : *this) {
        // pred runs first, so the control relation is asked only of patterns that already match.
        if (pred(p) && !Skipped(p, excludeControl))
            result->push_back(p);
    }
    return result;
}

PatternListPtr PatternList::GetPatternsByType(tagPatternType type, int excludeControl) const
{
    return Select([type](IPatternPtr const& p) { return p->GetPatternType() == type; }, excludeControl);
}

PatternListPtr PatternList::GetPatternsByCategory(tagGeometryCategory category, int excludeControl) const
{
    return Select(
        [category](IPatternPtr const& p) {
            // The order of the tests decides: a pattern that reports both a standard shape and an
            // array counts as a standard shape, and one that reports neither is plain.
            tagGeometryCategory c = p->IsStdPat() == 1 ? GEOMETRY_STD_SHAPE
                                    : p->IsArrayPat() == 1 ? GEOMETRY_ARRAY
                                                           : GEOMETRY_PLAIN;
            return c == category;
        },
        excludeControl);
}

PatternListPtr PatternList::GetAllCtrlPatterns() const
{
    // excludeControl must be 0 here, since any other value would drop exactly the patterns that
    // IsControl chooses.
    return Select(IsControl, 0);
}

PatternListPtr PatternList::GetClosedPatList(int excludeControl) const
{
    return Select([](IPatternPtr const& p) { return p->IsStdPat() == 1; }, excludeControl);
}

IntegerListPtr PatternList::GetPatternTypeList(int excludeControl) const
{
    IntegerListPtr types = boost::make_shared<IntegerList>();
    for (IPatternPtr const& p : *this) {
        if (Skipped(p, excludeControl))
            continue;
        int64_t type = p->GetPatternType();
        if (!types->Include(type))
            types->AddInt(type);
    }
    return types;
}

template <typename Visit>
void PatternList::VisitSome(bool indexed, std::vector<size_t> const& which, Visit visit) const
{
    // The indexes in which are positions in the list as it was at the lookup, so neither the
    // caller nor visit may add, remove or reorder entries before the walk ends.
    if (!indexed) {
        for (IPatternPtr const& p : *this)
            visit(p);
        return;
    }
    for (size_t i : which)
        visit((*this)[i]);
}

IPatternPtr PatternList::GetPatternClosestTo(Point2D const& pt, int excludeControl) const
{
    // A bound from a few patterns with the nearest boxes; every pattern that can come as near
    // lies within it.
    std::vector<size_t> which;
    bool indexed = false;
    // The lookup exists only within this if statement and holds the index's lock that long; the
    // visit further down runs without it.
    if (PatternListIndex::Lookup lookup(m_index, *this); lookup.Nearest(pt, 8, which)) {
        // A near box does not mean a near pattern: the box of a long diagonal line may contain pt
        // while the line is far off. The eight candidates therefore only give a distance that the
        // winner cannot exceed. If two of them measure 5 and 3.2, the bound is 3.2.
        double bound = -1.0;
        for (size_t i : which) {
            IPatternPtr const& p = (*this)[i];
            if (Skipped(p, excludeControl))
                continue;
            double const d = p->DistanceTo(pt);
            if (bound < 0.0 || d < bound)
                bound = d;
        }
        // When all eight are left out as control patterns, or there are no boxes, bound stays at
        // -1 and the whole list is visited. Otherwise Near replaces the contents of which with
        // everything that can come within the bound.
        indexed = bound >= 0.0 && lookup.Near(pt, bound, which);
    }
    IPatternPtr best;
    double bestDist = 0.0;
    VisitSome(indexed, which, [&](IPatternPtr const& p) {
        double d = p->DistanceTo(pt);
        // Whether a pattern is a control pattern is asked only of one that would win.
        if ((best && d > bestDist) || Skipped(p, excludeControl))
            return;
        best = p;
        bestDist = d;
    });
    return best;
}

PatternListPtr PatternList::GetPatternInRect(Rect2D const& rect, int excludeControl) const
{
    PatternListPtr result = boost::make_shared<PatternList>();
    std::vector<size_t> which;
    // The window is widened by the same 1e-4 that IncludeRect allows, so a box sticking out by
    // that much is still a candidate; IncludeRect then decides.
    bool const indexed = PatternListIndex::Lookup(m_index, *this).Within(rect, 1e-4, which);
    VisitSome(indexed, which, [&](IPatternPtr const& p) {
        if (rect.IncludeRect(p->GetCacheData()->GetRect()) && !Skipped(p, excludeControl))
            result->push_back(p);
    });
    return result;
}

boost::shared_ptr<Point2D> PatternList::GetCtrlPtClosestTo(Point2D const& pt, double tol) const
{
    std::vector<size_t> which;
    // A snap point farther away than tol cannot win, so tol itself serves as the search radius and
    // no first estimate is needed. A negative or non-finite tol makes Near refuse, and every
    // pattern is asked.
    bool const indexed = PatternListIndex::Lookup(m_index, *this).Near(pt, tol, which);
    boost::shared_ptr<Point2D> best;
    double bestDist = 0.0;
    VisitSome(indexed, which, [&](IPatternPtr const& p) {
        boost::shared_ptr<Point2D> snap = p->GetSnapPtClosestTo(pt, tol);
        if (!snap)
            return;
        double d = snap->DistanceTo(pt);
        if ((best && d > bestDist) || IsControl(p))
            return;
        best = snap;
        bestDist = d;
    });
    return best;
}

Rect2D PatternList::GetRectBox() const
{
    Rect2D box = at(0)->GetCacheData()->GetRect();
    for (size_t i = 1; i < size(); ++i) {
        IPatternPtr const& p = (*this)[i];
        if (!IsControl(p))
            box.Unite(p->GetCacheData()->GetRect());
    }
    return box;
}

LineArc2DListPtr PatternList::Calculate2DLineArcs() const
{
    LineArc2DListPtr result = boost::make_shared<LineArc2DList>();
    for (IPatternPtr const& p : *this) {
        if (IsControl(p))
            continue;
        // Each pattern that is not a control pattern needs a filled cache with an element list by
        // now, as both pointers are followed unchecked.
        LineArc2DListPtr elems = p->GetCacheData()->GetLineArc2DList();
        result->insert(result->end(), elems->begin(), elems->end());
    }
    return result;
}

void PatternList::Accept(IPatternVisitorPtr const& visitor) const
{
    for (IPatternPtr const& p : *this)
        p->Accept(visitor);
}

} // namespace Quorvant
