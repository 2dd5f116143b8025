#pragma once

#include <list>

namespace Quorvant {

// A list that keeps only pairs that no other pair dominates: a pair is refused when some
// element is smaller in both components, and the elements larger in both are removed when a
// pair comes in. Comparisons are exact; pairs equal in a component are both kept.
template <typename T>
class SmallObjList : public std::list<T> {
public:
    virtual ~SmallObjList() = default;

    // 1 when p was appended, 0 when it was refused (elements removed before the refusal
    // stay removed).
    virtual int AddObj(T p)
    {
        for (auto it = this->begin(); it != this->end();) {
            if (p.X() > it->X() && p.Y() > it->Y())
                return 0;
            if (p.X() < it->X() && p.Y() < it->Y())
                it = this->erase(it);
            else
                ++it;
        }
        this->push_back(p);
        return 1;
    }
};

} // namespace Quorvant
