#pragma once
// What the NC output needs to know of the loop or loops cut next (kind 7).
//
// Fields, the contract of the NC post-processor's script interface:
//   boundary loop      int                              IsBoundaryLoop  nonzero: the (first)
//                                                       loop is its part's boundary
//   part ids           boost::shared_ptr<IntegerList>   GetPartIDs / SetPartIDs  ids of the
//                                                       parts (not part instances), each once
//   sequence type      int (a CutSequenceType value)    GetSequenceType
//   common-cut group   std::string (UTF-8)              GetCommonCutGroupName  empty unless
//                                                       the common-cut cutter made the node
// Not drawn; a transform leaves it as it is.
#include "cutsequence/CutNodeBase.h"
#include "utility/IntegerList.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Quorvant {

class LoopInfo_of_seq : public CutNodeBase {
public:
    // The list is stored, not copied.
    LoopInfo_of_seq(int boundaryLoop, IntegerListPtr partIDs, int sequenceType, std::string groupName)
        : m_boundaryLoop(boundaryLoop), m_partIDs(std::move(partIDs)), m_sequenceType(sequenceType),
          m_groupName(std::move(groupName))
    {
    }
    // A new list holding the one part id.
    LoopInfo_of_seq(int boundaryLoop, int64_t partID, int sequenceType, std::string groupName)
        : LoopInfo_of_seq(boundaryLoop, boost::make_shared<IntegerList>(), sequenceType, std::move(groupName))
    {
        m_partIDs->AddInt(partID);
    }
    LoopInfo_of_seq(const LoopInfo_of_seq&) = default;
    LoopInfo_of_seq& operator=(const LoopInfo_of_seq&) = default;
    ~LoopInfo_of_seq() override = default;

    IDataPtr Clone() const override
    {
        return boost::make_shared<LoopInfo_of_seq>(m_boundaryLoop, m_partIDs, m_sequenceType, m_groupName);
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_LOOP_INFO; }
    int CanDraw() const override { return 0; }
    void Transform(const Matrix2D&) override {}

    int IsBoundaryLoop() const { return m_boundaryLoop; }
    const IntegerListPtr& GetPartIDs() const { return m_partIDs; }
    void SetPartIDs(IntegerListPtr partIDs) { m_partIDs = std::move(partIDs); }
    int GetSequenceType() const { return m_sequenceType; }
    const std::string& GetCommonCutGroupName() const { return m_groupName; }

private:
    int m_boundaryLoop;
    IntegerListPtr m_partIDs;
    int m_sequenceType;
    std::string m_groupName;
};

using LoopInfo_of_seqPtr = boost::shared_ptr<LoopInfo_of_seq>;

} // namespace Quorvant
