#pragma once

namespace Quorvant {

// The world/device mapping of a viewport: world coordinates (y upwards) to window-client
// pixels (y downwards). A plain value; the OpenGL and the Cairo viewport both keep one.
//
//   W, H    client width and height in pixels
//   s       world units per pixel (larger means zoomed out)
//   x0, y0  world point shown at the bottom-left corner of the window
//
// The visible world window runs from (x0, y0) to (x0 + W*s, y0 + H*s). Pixel coordinates
// are doubles and never rounded.
class ViewMapping {
public:
    static constexpr double kDefaultMinScale = 1e-5;
    static constexpr double kDefaultMaxScale = 10000.0;

    // Bounds that SetDrawingArea clamps the scale to (zoom does not clamp).
    void SetScaleBounds(double minScale, double maxScale);

    // s = worldWidth / W for a window with a width, else 1; then raised to the minimum and
    // lowered to the maximum.
    void SetDrawingArea(double worldWidth, double clientWidth, double clientHeight,
                        double leftX, double bottomY);
    // The world width returned is s*W, so that SetDrawingArea with the returned values
    // reproduces the view exactly.
    void GetDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                        double& leftX, double& bottomY) const;
    // New window size; s, x0 and y0 stay.
    void SetClientSize(double clientWidth, double clientHeight);
    void SetLeftBottomPt(double leftX, double bottomY);
    // Keeps s and moves the view so that pixel (px, py) shows world point (wx, wy).
    void SetPointMap(double px, double py, double wx, double wy);

    // Zoom about pixel (px, py): the world point under it stays. Factor 1 exactly changes
    // nothing and returns false (nothing to redo); the new scale is not clamped.
    bool Zoom(double factor, double px, double py);
    // Pan by a pixel offset (y downwards): the content follows the mouse.
    void Pan(double dx, double dy);

    void WToD(double& x, double& y) const;
    void WToD(double& length) const;
    void DToW(double& x, double& y) const;
    void DToW(double& length) const;

    // The view that shows the rectangle centred and filling its limiting direction up to
    // the margin factor: returns the world width for SetDrawingArea with the same W and H,
    // and the bottom-left world point.
    static double GetFitAllParam(double clientWidth, double clientHeight, double xMin, double xMax,
                                 double yMin, double yMax, double margin, double& leftX,
                                 double& bottomY);

    double ClientWidth() const { return m_width; }
    double ClientHeight() const { return m_height; }
    double Scale() const { return m_scale; }
    double LeftX() const { return m_leftX; }
    double BottomY() const { return m_bottomY; }
    double MinScale() const { return m_minScale; }
    double MaxScale() const { return m_maxScale; }

private:
    double m_width = 0.0;
    double m_height = 0.0;
    double m_scale = 1.0;
    double m_leftX = 0.0;
    double m_bottomY = 0.0;
    double m_minScale = kDefaultMinScale;
    double m_maxScale = kDefaultMaxScale;
};

} // namespace Quorvant
