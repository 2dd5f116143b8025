/*
 * Collects stroke vertices in two float batches and draws them as arrays. Sync decides whether the
 * held vertices still match the shown list, and Append sends only the new shapes through
 * SimShapeStrokes::Walk into a Gather sink, which sorts lines, arcs and arrows into the solid or
 * the stippled batch. Draw only reads the batches, so Sync has to run before it for new shapes or
 * a new scale to show.
 */
#include "cutsequence/SimulationVertexCache.h"

#include "cutsequence/SimShapeStrokes.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DDrawer.h"

namespace Quorvant {

namespace {

// The strokes' vertices into the two batches.
class Gather : public ISimStrokeSink {
public:
    // Holds references to the cache's batches and the viewport, so it must not outlive them;
    // Append makes one per call.
    Gather(GlViewPort& viewPort, std::vector<float>& solid, std::vector<float>& stippled)
        : m_viewPort(viewPort)
        , m_solid(solid)
        , m_stippled(stippled)
    {
    }
    void Line(const Line2D& line, bool stippled) override { Add(line, stippled ? m_stippled : m_solid); }
    void Curve(const ILineArc2D& curve) override
    {
        if (curve.GetType() == LINE_2D) {
            Add(static_cast<const Line2D&>(curve), m_solid);
        } else if (curve.GetType() == ARC_2D) {
            // The identity matrix leaves the arc where it lies, as it does for the lines in Add,
            // so both kinds of vertices share one coordinate system.
            auto const span = LineArc2DDrawer::SpanOf(static_cast<const Arc2D&>(curve), m_identity);
            m_viewPort.AppendArcVertices(span.centre.X(), span.centre.Y(), span.radius, span.start, span.sweep,
                                         m_solid);
        }
    }

private:
    void Add(const Line2D& line, std::vector<float>& batch) const
    {
        auto const [start, end] = LineArc2DDrawer::LineEnds(line, m_identity);
        // Four floats per line, x and y of each end. This is why size() / 2 is the vertex count: 3
        // lines give 12 floats and 6 vertices.
        batch.insert(batch.end(), {static_cast<float>(start.X()), static_cast<float>(start.Y()),
                                   static_cast<float>(end.X()), static_cast<float>(end.Y())});
    }

    GlViewPort& m_viewPort;
    std::vector<float>& m_solid;
    std::vector<float>& m_stippled;
    Matrix2D const m_identity;
};

} // namespace

void SimulationVertexCache::Clear()
{
    m_solid.clear();
    m_stippled.clear();
    m_shapes = 0;
    m_first = nullptr;
    m_last = nullptr;
    m_arrowLength = -1.0;
}

void SimulationVertexCache::Sync(const SequenceSimulateShapeList* shown, GlViewPort& viewPort)
{
    if (!shown || shown->empty()) {
        Clear();
        return;
    }
    double const arrowLength = SimShapeStrokes::ArrowLength(viewPort);
    // The list is recognised by the addresses of the first and the last shape taken. With 5 shapes
    // held and 8 shown, entries 0 and 4 are compared and shapes 5 to 7 are appended. The two size
    // checks come first because they keep the indices in range.
    bool const sameStart = m_shapes > 0 && m_shapes <= shown->size() && (*shown)[0].get() == m_first &&
                           (*shown)[m_shapes - 1].get() == m_last;
    if (arrowLength != m_arrowLength || !sameStart) {
        Clear();
        // Set after Clear, which resets the length to -1.
        m_arrowLength = arrowLength;
    }
    Append(*shown, viewPort);
}

void SimulationVertexCache::Append(const SequenceSimulateShapeList& shown, GlViewPort& viewPort)
{
    if (m_shapes >= shown.size())
        return;
    Gather sink(viewPort, m_solid, m_stippled);
    SimShapeStrokes::Walk(shown, m_shapes, false, m_arrowLength, sink);
    m_shapes = shown.size();
    // These addresses are only compared, never followed, so they do not keep the shapes alive.
    m_first = shown.front().get();
    m_last = shown.back().get();
}

void SimulationVertexCache::Draw(GlViewPort& viewPort) const
{
    viewPort.DrawLineVertices(m_solid.data(), m_solid.size() / 2);
    if (m_stippled.empty())
        return;
    bool on = false;
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    // Read before the change, so that the caller's stipple can be put back after the rapid moves.
    viewPort.GetLineStipple(on, factor, pattern);
    viewPort.SetLineStipple(true, SimShapeStrokes::RapidStippleFactor, SimShapeStrokes::RapidStipple);
    viewPort.DrawLineVertices(m_stippled.data(), m_stippled.size() / 2);
    viewPort.SetLineStipple(on, factor, pattern);
}

} // namespace Quorvant
