#pragma once
// The cut nodes picked in the cut-node bar, drawn over the sheet view: the bar keeps the
// shapes of its selected rows here and asks the view to repaint; the view's host calls Draw
// after its action has drawn, so the highlight is part of every frame and goes with the
// selection. UI thread only.
#include "cutsequence/ISequenceSimulateShape.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class CutNodeHighlight {
public:
    static CutNodeHighlight* GetInstance();

    // The shapes to draw on the viewport (empty or null: nothing).
    void SetShapes(boost::shared_ptr<GlViewPort> viewPort, SequenceSimulateShapeListPtr shapes);
    void Clear() { SetShapes(nullptr, nullptr); }
    SequenceSimulateShapeListPtr GetShapes() const { return m_shapes; }
    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }

    // On the viewport the shapes belong to: in the selected colour, raster mode 2, the cuts
    // along the parts' loops left out; colour and raster mode are put back.
    void Draw(const boost::shared_ptr<GlViewPort>& viewPort) const;

private:
    boost::shared_ptr<GlViewPort> m_viewPort;
    SequenceSimulateShapeListPtr m_shapes;
};

} // namespace Quorvant
