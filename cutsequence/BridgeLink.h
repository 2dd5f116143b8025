#pragma once
// The bridge between a node and its parent: the out point on the parent's loop, the in point
// on the node's own loop and the signed width of the strip. The sign is meaningful: the bridge
// edges lie at plus and minus half of it, and the points where the cut meets a loop are
// ordered by it. Never take its absolute value.
#include "cutsequence/BridgePt.h"

namespace Quorvant {

class BridgeLink {
public:
    BridgeLink(BridgePtPtr outPt, BridgePtPtr inPt, double width)
        : m_outPt(std::move(outPt)), m_inPt(std::move(inPt)), m_dBdgeWidth(width)
    {
    }

    BridgePtPtr GetOutBdgePt() const { return m_outPt; }
    BridgePtPtr GetInBdgePt() const { return m_inPt; }
    double GetBdgeWidth() const { return m_dBdgeWidth; }

private:
    BridgePtPtr m_outPt;
    BridgePtPtr m_inPt;
    double m_dBdgeWidth;
};

using BridgeLinkPtr = boost::shared_ptr<BridgeLink>;

} // namespace Quorvant
