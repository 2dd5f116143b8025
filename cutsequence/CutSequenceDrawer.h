#pragma once
// Draws cut sequences, chain nodes and simulation shapes on a GlViewPort: a sequence in its
// normal, highlighted (active) or selected state, one node of a chain highlighted or
// selected, and a list of simulation shapes (which is also how a sequence's cutting path is
// drawn). Colours and the arrow size are read from the options at every call; the drawer
// keeps nothing between calls but its viewport, and every call leaves the viewport's colour,
// width, raster mode and stipple as it found them.
//
// The cut-node list handed with a sequence is the machine path of the whole sheet: a
// sequence's own nodes are those whose parent id is the sequence's id, in list order. The
// list forms sort the path by parent id once per call and hand every sequence its share.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "geometrybase/LineArc2DDrawer.h"

namespace Quorvant {

class CutSequenceList;
class IChainNode;
class ICutSequence;

class CutSequenceDrawer : public LineArc2DDrawer {
public:
    explicit CutSequenceDrawer(boost::shared_ptr<GlViewPort> viewPort);
    CutSequenceDrawer(const CutSequenceDrawer&) = default;
    CutSequenceDrawer& operator=(const CutSequenceDrawer&) = default;
    ~CutSequenceDrawer() = default;

    // Normal state: the path in the sequence colour, the loops in their tools' colours.
    void DrawCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const;
    void DrawCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const;
    // Highlighted: the sequence colour, raster mode 2, width 2.
    void DrawActiveCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const;
    void DrawActiveCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const;
    // Selected: the selected colour, raster mode 2, width 1.
    void DrawSelectedCutSequence(const ICutSequence* seq, const CutNodeList* cutNodes) const;
    void DrawSelectedCutSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes) const;

    // In the current colour and width, in list order: rapid moves stippled (factor 1, 0xCCCC)
    // with an arrow; cuts with an arrow unless they run along a part's loop, those left out
    // when hideLoopCuts is set.
    void DrawSequenceSimulateShapes(const SequenceSimulateShapeList* shapes, bool hideLoopCuts) const;

    // A point as a 12-pixel cross, an arc in the active (selected) colour with raster mode 2
    // and width 2 (1); a loop as its pattern loop in its tool's colour.
    void DrawActiveChainNode(const IChainNode* node) const;
    void DrawSelectedChainNode(const IChainNode* node) const;

    // The states of a sequence and of a chain node.
    enum class State { Normal, Active, Selected };

private:
    void DrawSequence(const ICutSequence* seq, const CutNodeListPtr& ownNodes, State state) const;
    void DrawSequences(const CutSequenceList* seqs, const CutNodeList* cutNodes, State state) const;
    void DrawChainNode(const IChainNode* node, State state) const;
};

} // namespace Quorvant
