#pragma once
// One shape preview of the pierce rule page: a panel in the place of the page's static
// control that paints the shape's picture (PiercePreview: outline with the cut direction, the
// marker at the pierce angle) drawn through a Cairo viewport into an image and copied to the
// window at every paint. The angle is in radians; a negative angle shows no marker.
#include "expertlib/PierceLocationInfo.h"
#include "expertlib/PreviewPrimitive.h"
#include "geometrybase/GeomLoop.h"

#include <wx/panel.h>

#include <vector>

namespace Quorvant {

class PierceDrawStatic : public wxPanel {
public:
    PierceDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

    // A new preview of the shape with the id, place, size, sizer item and tab position of the
    // placeholder, which is destroyed. Null for a null placeholder or one without a parent.
    static PierceDrawStatic* Replace(wxWindow* placeholder, tagPIERCE_SHAPETYPE shape);

    tagPIERCE_SHAPETYPE GetShape() const { return m_shape; }
    void SetShape(tagPIERCE_SHAPETYPE shape) { m_shape = shape; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    tagDirection GetDirection() const { return m_direction; }
    void SetDirection(tagDirection direction) { m_direction = direction; }

    // The angle of a click at the client point, snapped to the shape's pierce directions; the
    // preview keeps it and repaints.
    double SnapClick(const wxPoint& client);
    // What the next paint draws of the shape.
    std::vector<PreviewPrimitive> Primitives() const;

private:
    void OnPaint(wxPaintEvent& event);

    tagPIERCE_SHAPETYPE m_shape = PIERCE_SHAPE_ROUND_HOLE;
    double m_angle = -1.0;
    tagDirection m_direction = DIRECTION_CCW;
};

} // namespace Quorvant
