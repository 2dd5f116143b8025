#pragma once
// The vertices of a simulation's shapes shown so far, kept between repaints so that a repaint
// of a long path costs two array draws instead of one call per vertex: the solid strokes (cuts
// and arrows) in one batch, the stippled rapid moves in another. The strokes are those the
// sequence drawer draws (SimShapeStrokes, arrows on rapid moves and connecting cuts, no cut
// hidden), with the same vertices.
//
// Sync brings the cache up to the shown list: the shapes added since the last call are
// appended; the cache is rebuilt when the list no longer starts with the shapes it holds (a
// new run, or the list emptied at the end of a run) and when the scale or the arrow size
// changed (the arrows' length is in pixels). One cache per run; UI thread only.
#include "cutsequence/ISequenceSimulateShape.h"

#include <cstddef>
#include <vector>

namespace Quorvant {

class GlViewPort;

class SimulationVertexCache {
public:
    void Sync(const SequenceSimulateShapeList* shown, GlViewPort& viewPort);
    // In the current colour and width; the stipple is put back.
    void Draw(GlViewPort& viewPort) const;
    void Clear();

    size_t ShapeCount() const { return m_shapes; }
    size_t SolidVertexCount() const { return m_solid.size() / 2; }
    size_t StippledVertexCount() const { return m_stippled.size() / 2; }

private:
    void Append(const SequenceSimulateShapeList& shown, GlViewPort& viewPort);

    std::vector<float> m_solid;
    std::vector<float> m_stippled;
    // The shapes taken, and the first of them (a new list starts elsewhere).
    size_t m_shapes = 0;
    const ISequenceSimulateShape* m_first = nullptr;
    const ISequenceSimulateShape* m_last = nullptr;
    double m_arrowLength = -1.0;
};

} // namespace Quorvant
