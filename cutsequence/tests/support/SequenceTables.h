#pragma once
// The twenty tables of a sheet's cut sequences, frame first, for the tests and benchmarks that
// count or read them all.

namespace Quorvant::Testing {

inline constexpr const char* kSequenceTables[] = {
    "cutSeq_sheetSeqData", "cutSeq_traceData",      "cutSeq_loopSeqData",  "cutSeq_loopGridSeqData",
    "cutSeq_remnantLine",  "cutSeq_comcutGroup",    "cutSeq_comcutPartInst", "cutSeq_comcutSeqData",
    "cutSeq_bdgeSeqData",  "cutSeq_bdgeSubNode",    "cutSeq_chainSeqData", "cutSeq_chainNode",
    "cutSeq_chainPtNode",  "cutSeq_chainLoopNode",  "cutSeq_chainArcNode", "cutSeq_chain_resetInstruction",
    "cutSeq_gridSeqData",  "cutSeq_gridSeqNode",    "cutSeq_flyCutSeqData", "cutSeq_flyCutSeqNode",
};

} // namespace Quorvant::Testing
