#pragma once
// The fields every edge kind shares: the geometry (none at construction), the cut flag and the
// over-cut state (both 0). Edges have no clone of their own: edge loops are rebuilt, not copied.
#include "basedata/QvData.h"
#include "cutsequence/IEdge.h"

namespace Quorvant {

class EdgeBase : public QvData, public virtual IEdge {
public:
    ~EdgeBase() override = default;

    void SetLineArc(boost::shared_ptr<ILineArc2D> lineArc) override
    {
        m_lineArc = std::move(lineArc);
        m_drawn.reset();
    }
    boost::shared_ptr<ILineArc2D> GetLineArc() const override { return m_lineArc; }
    boost::shared_ptr<ILineArc2D> GetDrawnLineArc() const override { return m_drawn ? m_drawn : m_lineArc; }
    void KeepDrawnLineArc() override
    {
        if (!m_drawn && m_lineArc)
            m_drawn = m_lineArc->Clone();
    }
    // The default rectangle without geometry.
    Rect2D GetRectBox() const override { return m_lineArc ? m_lineArc->GetRectBox() : Rect2D(); }
    int IsCut() const override { return m_cut; }
    void IsCut(int cut) override { m_cut = cut; }
    int GetOverCutState() const override { return m_overCutState; }
    void SetOverCutState(int state) override { m_overCutState = state; }

protected:
    EdgeBase() = default;
    explicit EdgeBase(boost::shared_ptr<ILineArc2D> lineArc) : m_lineArc(std::move(lineArc)) {}

private:
    boost::shared_ptr<ILineArc2D> m_lineArc;
    boost::shared_ptr<ILineArc2D> m_drawn; // before a trim; null while untrimmed
    int m_cut = 0;
    int m_overCutState = 0;
};

} // namespace Quorvant
