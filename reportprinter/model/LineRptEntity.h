#pragma once
// A straight line from the top-left to the bottom-right corner of its rectangle.
#include "reportprinter/model/RptEntityBase.h"
#include "utility/ColorRef.h"

namespace Quorvant {

class LineRptEntity : public RptEntityBase {
public:
    LineRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_LINE; }
    // Inches.
    double GetLineWidth() const { return m_width; }
    void SetLineWidth(double width) { m_width = width; }
    int GetLineStyle() const { return m_style; }
    void SetLineStyle(int style) { m_style = style; }
    COLORREF GetLineColor() const { return m_color; }
    void SetLineColor(COLORREF color) { m_color = color; }

private:
    double m_width = 0;
    int m_style = 0;
    COLORREF m_color = 0;
};

using LineRptEntityPtr = boost::shared_ptr<LineRptEntity>;

} // namespace Quorvant
