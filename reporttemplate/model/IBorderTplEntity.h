/*
 * Lets code read and change the border of an entity through one shared pointer type without
 * knowing its concrete class. ITplEntity is a virtual base, so an entity that joins several such
 * interfaces still has one entity part.
 */
#pragma once
// An entity drawn with a border line.
#include "reporttemplate/model/ITplEntity.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class IBorderTplEntity : public virtual ITplEntity {
public:
    virtual void IsShowBorder(int show) = 0;
    virtual int IsShowBorder() const = 0;
    virtual int GetBorderThickness() const = 0;
    virtual void SetBorderThickness(int thickness) = 0;
    virtual tagLineStyle GetBorderStyle() const = 0;
    virtual void SetBorderStyle(tagLineStyle style) = 0;
    virtual COLORREF GetBorderColor() const = 0;
    virtual void SetBorderColor(COLORREF color) = 0;
};

using IBorderTplEntityPtr = boost::shared_ptr<IBorderTplEntity>;

} // namespace Quorvant
