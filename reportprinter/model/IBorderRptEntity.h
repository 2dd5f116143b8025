#pragma once
// A report entity with a border line around its rectangle. Widths in inches, styles are
// tagLineStyle values.
#include "reportprinter/model/IRptEntity.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class IBorderRptEntity : public virtual IRptEntity {
public:
    virtual void SetBorderVisible(int visible) = 0;
    virtual int IsBorderVisible() const = 0;
    virtual double GetBorderWidth() const = 0;
    virtual void SetBorderWidth(double width) = 0;
    virtual int GetBorderStyle() const = 0;
    virtual void SetBorderStyle(int style) = 0;
    virtual COLORREF GetBorderColor() const = 0;
    virtual void SetBorderColor(COLORREF color) = 0;
};

using IBorderRptEntityPtr = boost::shared_ptr<IBorderRptEntity>;

} // namespace Quorvant
