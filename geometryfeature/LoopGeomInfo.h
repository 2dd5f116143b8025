#pragma once
// A working record of loop processing: one line or arc of a loop, oriented along the loop,
// the node it comes from, its position in the loop (-1 until set) and the fractions along it
// (ascending, each once) at which it is to be cut.
#include "basedata/QvData.h"
#include "geometrybase/ILineArc2D.h"
#include "geometryfeature/PatternLoopNode.h"

#include <set>

namespace Quorvant {

class LoopGeomInfo;
using LoopGeomInfoPtr = boost::shared_ptr<LoopGeomInfo>;

class LoopGeomInfo : public QvData {
public:
    LoopGeomInfo(boost::shared_ptr<ILineArc2D> element, PatternLoopNodePtr node);
    LoopGeomInfo(const LoopGeomInfo&) = default;
    LoopGeomInfo& operator=(const LoopGeomInfo&) = default;
    ~LoopGeomInfo() override;

    boost::shared_ptr<ILineArc2D> const& GetLineArc2D() const { return m_element; }
    void SetLineArc2D(boost::shared_ptr<ILineArc2D> element) { m_element = std::move(element); }
    PatternLoopNodePtr GetLoopNode() const { return m_node; }
    void SetLoopNode(PatternLoopNodePtr node) { m_node = std::move(node); }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    std::set<double>& GetCutPercents() { return m_cutPercents; }
    const std::set<double>& GetCutPercents() const { return m_cutPercents; }
    void AddCutPercent(double percent) { m_cutPercents.insert(percent); }

    // Ordering by position: a before b when a's index is less.
    static bool IndexLess(LoopGeomInfoPtr const& a, LoopGeomInfoPtr const& b);
    // Ordering by left edge: a before b when the xmin of a's element box is less.
    static bool XMinLess(LoopGeomInfoPtr const& a, LoopGeomInfoPtr const& b);

private:
    boost::shared_ptr<ILineArc2D> m_element;
    PatternLoopNodePtr m_node;
    int m_index = -1;
    std::set<double> m_cutPercents;
};

} // namespace Quorvant
