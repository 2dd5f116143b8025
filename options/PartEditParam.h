#pragma once
// The part edit parameters: the user-defined extended property types of parts, which the
// report designer offers for binding on label pages. Read-only for the programs' parts.
#include "basedata/ExtPropTypeList.h"

namespace Quorvant {

class PartEditParam {
public:
    PartEditParam() : m_extPropTypes(new ExtPropTypeList) {}
    // A copy holds its own list of its own types.
    PartEditParam(const PartEditParam& other) : m_extPropTypes(CopyOf(other.m_extPropTypes)) {}
    PartEditParam& operator=(const PartEditParam& other)
    {
        if (this != &other)
            m_extPropTypes = CopyOf(other.m_extPropTypes);
        return *this;
    }

    // Never empty.
    ExtPropTypeListPtr GetExtPropTypeList() const { return m_extPropTypes; }

    static constexpr const char* kGroupName = "PartEditParam";
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("ExtPropTypes", self.m_extPropTypes);
    }

private:
    static ExtPropTypeListPtr CopyOf(const ExtPropTypeListPtr& list)
    {
        ExtPropTypeListPtr copy(new ExtPropTypeList);
        if (list)
            for (const ExtPropTypePtr& type : *list)
                if (type)
                    copy->push_back(ExtPropTypePtr(new ExtPropType(*type)));
        return copy;
    }

    ExtPropTypeListPtr m_extPropTypes;
};

} // namespace Quorvant
