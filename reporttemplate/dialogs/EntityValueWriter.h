#pragma once
// How a property dialog's OK puts its values into the edited entity: each value is compared
// with the stored one and, when it differs, written and followed by SetModified(1) on the
// entity. In WriteAll mode an unchanged value is written too (and still marks nothing), so an
// entity whose setters normalise keeps what the dialog wrote.
#include "basedata/IData.h"

#include <utility>

namespace Quorvant {

class EntityValueWriter {
public:
    enum Mode { WriteChanged, WriteAll };

    EntityValueWriter(IData& entity, Mode mode) : m_entity(entity), m_mode(mode) {}

    template <class T, class Setter>
    void Put(const T& stored, const T& value, Setter&& set)
    {
        const bool differs = !(stored == value);
        if (differs || m_mode == WriteAll)
            std::forward<Setter>(set)(value);
        if (differs) {
            m_entity.SetModified(1);
            ++m_marks;
        }
    }

    // One mark for a change that the caller has written itself.
    void MarkChanged()
    {
        m_entity.SetModified(1);
        ++m_marks;
    }

    // How many values differed.
    int GetMarks() const { return m_marks; }

private:
    IData& m_entity;
    Mode m_mode;
    int m_marks = 0;
};

} // namespace Quorvant
