#include "geometryfeature/PatternLoopList.h"

#include <algorithm>

namespace Quorvant {

PatternLoopList::~PatternLoopList() = default;

int PatternLoopList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (IPatternLoopPtr const& loop : *this) {
        if (loop->IsModified())
            return 1;
    }
    return 0;
}

int64_t PatternLoopList::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    for (IPatternLoopPtr const& loop : *this)
        latest = std::max(latest, loop->GetLatestModifyTimeStamp());
    return latest;
}

IDataPtr PatternLoopList::Clone() const
{
    PatternLoopListPtr list(new PatternLoopList);
    for (IPatternLoopPtr const& loop : *this) {
        IPatternLoopPtr clone = boost::dynamic_pointer_cast<IPatternLoop>(loop->Clone());
        if (clone)
            list->push_back(clone);
    }
    return list;
}

int PatternLoopList::GetPatLoopIndex(int64_t loopID) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetID() == loopID)
            return static_cast<int>(i);
    }
    return -1;
}

IPatternLoopPtr PatternLoopList::GetLoopByID(int64_t loopID) const
{
    int i = GetPatLoopIndex(loopID);
    return i < 0 ? IPatternLoopPtr() : (*this)[static_cast<size_t>(i)];
}

Rect2D PatternLoopList::GetRectBox() const
{
    Rect2D box = at(0)->GetCacheData()->GetLoopRect();
    for (size_t i = 1; i < size(); ++i)
        box.Unite((*this)[i]->GetCacheData()->GetLoopRect());
    return box;
}

Vector2D PatternLoopList::GetVectToOrigin() const
{
    Rect2D const box = GetRectBox();
    return Vector2D(box.GetXMin(), box.GetYMin());
}

} // namespace Quorvant
