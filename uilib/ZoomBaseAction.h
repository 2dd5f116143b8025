#pragma once
#include "uilib/ActionBase.h"

namespace Quorvant {

// A window zoom: the first click opens a window at its corner, the mouse drags the opposite
// corner (the window keeps the view's proportions and never shrinks below what was
// dragged), the second click applies the subclass's new drawing area. It stays in force for
// any number of zooms; any key returns the editor to idle.
//
//   state 0  no corner yet         prompt 11813  --click-->  1
//   state 1  window open           prompt 11814  --click off both axes of the corner-->  2
//   state 2  zoom applied          prompt 11813  --click-->  1
class ZoomBaseAction : public ActionBase {
public:
    // "Please select the start point of zoom window"
    static constexpr int kStartPrompt = 11813;
    // "Please select the end point of zoom window"
    static constexpr int kEndPrompt = 11814;
    // The window's outline: COLORREF red, width 1.
    static constexpr unsigned kWindowColor = 255;

    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Any key names a new DummyAction on the same viewport as the successor.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    // The cross-hair cursor, and in state 1 the window; 0 outside state 1.
    int DrawBeforeFinish() override;

    // The new drawing area (the values of GlViewPort::SetDrawingArea) for the held window.
    virtual void GetZoomPort(double& worldWidth, double& clientWidth, double& clientHeight,
                             double& left, double& bottom) = 0;

    int GetState() const { return m_iState; }
    void GetCorners(double& x1, double& y1, double& x2, double& y2) const;

protected:
    explicit ZoomBaseAction(boost::shared_ptr<GlViewPort> drawer);

    // Reads the viewport's drawing area into the five values; false when there is no
    // viewport or the view has no width (the subclass then leaves the values as read).
    bool ReadDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                         double& left, double& bottom) const;

    int m_iState = 0;
    double m_dFirstX = 0.0;
    double m_dFirstY = 0.0;
    double m_dSecondX = 0.0;
    double m_dSecondY = 0.0;

private:
    // True when (x, y) lies off both axes through the first corner (NaN counts as off).
    bool OffBothAxes(double x, double y) const;
    // Brings the second corner to the view's proportions; 0 (nothing changed) when the view
    // has no height.
    int AdjustSecondPt();
    // Sets the subclass's drawing area, unless the held window has no finite, non-zero width
    // and height: such a window has no zoom.
    void ApplyZoom();
};

} // namespace Quorvant
