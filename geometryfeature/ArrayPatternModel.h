#pragma once
// What the line, arc and circle arrays do alike, over the class of the array (Array derives
// from ArrayPatternModel<Array>): the repeat number, and an array that is its base point, its
// base vector and the fields that Array::Fields() ties (in the order of the clone form's
// arguments after the base point and vector: Array(basePoint, baseVector, fields...)).
//  - UpdateFrom takes the relation list (shared) and those values from an array of the same
//    class; from another pattern it does nothing.
//  - Clone makes the clone form of them, the relations copied onto it (UpdateRelation).
//  - Accept calls the visitor's Visit of the class.
//  - UpdateProperty passes over a value that is not finite, applies the base point's rows and
//    the "Repeat Num" row (a count that can be stored, 1 .. MaxInstances), and gives any other
//    row to Array::UpdateArrayRow(name, value).
// Array makes this class a friend for Fields() and UpdateArrayRow.
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"

#include <boost/enable_shared_from_this.hpp>

#include <cmath>
#include <tuple>

namespace Quorvant {

template <class Array>
class ArrayPatternModel : public ArrayPatternBase, public boost::enable_shared_from_this<Array> {
public:
    int GetRepeatNum() const { return m_repeatNum; }
    void SetRepeatNum(int n) { Keep(m_repeatNum, n); }

    void UpdateFrom(IPatternPtr const& other) override
    {
        boost::shared_ptr<Array> const src = boost::dynamic_pointer_cast<Array>(other);
        if (!src)
            return;
        SetPatRelationList(src->GetPatRelationList());
        m_basePoint = src->m_basePoint;
        m_baseVector = src->m_baseVector;
        Self().Fields() = src->Fields();
    }

    int Accept(IPatternVisitorPtr const& visitor) override
    {
        return visitor ? visitor->Visit(this->shared_from_this()) : 0;
    }

    IDataPtr Clone() const override
    {
        boost::shared_ptr<Array> const clone = std::apply(
            [this](auto const&... fields) { return boost::shared_ptr<Array>(new Array(m_basePoint, m_baseVector, fields...)); },
            Self().Fields());
        UpdateRelation(clone);
        return clone;
    }

    void UpdateProperty(DataPropItem& item) override
    {
        double const value = item.GetValue().ToDouble();
        if (!std::isfinite(value) || UpdateBasePointRow(item.GetItemName(), value))
            return;
        if (item.GetItemName() == GeometryText::RepeatNum) {
            int const n = item.GetValue().ToInt32();
            if (StorableCount(n))
                SetRepeatNum(n);
            return;
        }
        Self().UpdateArrayRow(item.GetItemName(), value);
    }

protected:
    explicit ArrayPatternModel(int repeatNum = 1) : m_repeatNum(repeatNum) {}
    // The pointer to itself that enable_shared_from_this keeps is never copied.
    ArrayPatternModel(const ArrayPatternModel& other) = default;
    ArrayPatternModel& operator=(const ArrayPatternModel& other) = default;
    ~ArrayPatternModel() override = default;

    int m_repeatNum;

private:
    Array& Self() { return static_cast<Array&>(*this); }
    Array const& Self() const { return static_cast<Array const&>(*this); }
};

} // namespace Quorvant
