/*
 * Stores the border settings once for the entity kinds that have a border and passes them through
 * the IBorderRptEntity interface. Both bases derive virtually from IRptEntity, so there is one
 * such base object, and the rectangle methods of RptEntityBase also serve callers holding an
 * IBorderRptEntity. GetType stays unimplemented, so a derived kind has to supply it.
 */
#pragma once
// The border of a report entity: hidden, no width, solid, black until set.
#include "reportprinter/model/IBorderRptEntity.h"
#include "reportprinter/model/RptEntityBase.h"

namespace Quorvant {

class BorderRptEntityBase : public virtual IBorderRptEntity, public RptEntityBase {
public:
    void SetBorderVisible(int visible) override { m_borderVisible = visible; }
    int IsBorderVisible() const override { return m_borderVisible; }
    double GetBorderWidth() const override { return m_borderWidth; }
    void SetBorderWidth(double width) override { m_borderWidth = width; }
    int GetBorderStyle() const override { return m_borderStyle; }
    void SetBorderStyle(int style) override { m_borderStyle = style; }
    COLORREF GetBorderColor() const override { return m_borderColor; }
    void SetBorderColor(COLORREF color) override { m_borderColor = color; }

protected:
    BorderRptEntityBase() = default;
    BorderRptEntityBase(const BorderRptEntityBase&) = default;
    BorderRptEntityBase& operator=(const BorderRptEntityBase&) = default;

private:
    int m_borderVisible = 0;
    double m_borderWidth = 0;
    int m_borderStyle = 0;
    COLORREF m_borderColor = 0;
};

} // namespace Quorvant
