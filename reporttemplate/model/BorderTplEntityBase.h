#pragma once
// The border of an entity: shown, one pixel, solid, black until set.
#include "reporttemplate/model/IBorderTplEntity.h"
#include "reporttemplate/model/TplEntityBase.h"

namespace Quorvant {

class BorderTplEntityBase : public virtual TplEntityBase, public virtual IBorderTplEntity {
public:
    void IsShowBorder(int show) override { m_showBorder = show; }
    int IsShowBorder() const override { return m_showBorder; }
    int GetBorderThickness() const override { return m_borderThickness; }
    void SetBorderThickness(int thickness) override { m_borderThickness = thickness; }
    tagLineStyle GetBorderStyle() const override { return m_borderStyle; }
    void SetBorderStyle(tagLineStyle style) override { m_borderStyle = style; }
    COLORREF GetBorderColor() const override { return m_borderColor; }
    void SetBorderColor(COLORREF color) override { m_borderColor = color; }

    // Gives the target this entity's show flag, thickness, style and colour, in that order.
    void CopyBorderTo(const IBorderTplEntityPtr& target) const;

protected:
    BorderTplEntityBase() = default;

private:
    int m_showBorder = 1;
    int m_borderThickness = 1;
    tagLineStyle m_borderStyle = LINE_STYLE_SOLID;
    COLORREF m_borderColor = 0;
};

} // namespace Quorvant
