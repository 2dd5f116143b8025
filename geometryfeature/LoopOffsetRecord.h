#pragma once
// The working records of a polygon loop's offset, held by value. A record names its curve (a
// copy run along the loop, kept in LoopOffsetCurves), the loop's own node it stands for (none
// for a bridge line that the joining adds: the write-back makes its pattern and node) and the
// position of its element when the records are cut at their crossings (-1 until then). The
// loop holds its nodes until the write-back replaces them, so a record does not count them.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PatternLoopNode.h"

#include <memory>
#include <vector>

namespace Quorvant {

struct LoopOffsetRecord {
    ILineArc2D* curve = nullptr;
    PatternLoopNode const* node = nullptr; // none: a bridge
    int index = -1;

    bool IsBridge() const { return node == nullptr; }
};

using LoopOffsetRecords = std::vector<LoopOffsetRecord>;

// The records' curves, each made in its place and never moved: a record keeps a pointer to
// its curve, and a Line2D copied by its constructor recomputes its end, where an assignment
// copies it bit for bit. Lines and arcs are given out from blocks of the sizes named (at
// least 16 each), a block made at the first curve it holds.
class LoopOffsetCurves {
public:
    LoopOffsetCurves(size_t lines, size_t arcs) : m_lines(lines), m_arcs(arcs) {}
    LoopOffsetCurves(LoopOffsetCurves const&) = delete;
    LoopOffsetCurves& operator=(LoopOffsetCurves const&) = delete;

    // A copy of c, bit for bit.
    Line2D& Add(Line2D const& c) { return m_lines.Add() = c; }
    Arc2D& Add(Arc2D const& c) { return m_arcs.Add() = c; }
    // A copy of a line or an arc (nothing for another kind), bit for bit.
    ILineArc2D* Add(ILineArc2D const& c)
    {
        if (c.GetType() == LINE_2D)
            return &Add(static_cast<Line2D const&>(c));
        if (c.GetType() == ARC_2D)
            return &Add(static_cast<Arc2D const&>(c));
        return nullptr;
    }

private:
    template <typename T>
    class Blocks {
    public:
        explicit Blocks(size_t block) : m_block(block < 16 ? 16 : block) {}
        T& Add()
        {
            if (m_blocks.empty() || m_used == m_block) {
                m_blocks.emplace_back(new T[m_block]);
                m_used = 0;
            }
            return m_blocks.back()[m_used++];
        }

    private:
        size_t m_block;
        std::vector<std::unique_ptr<T[]>> m_blocks;
        size_t m_used = 0;
    };

    Blocks<Line2D> m_lines;
    Blocks<Arc2D> m_arcs;
};

} // namespace Quorvant
