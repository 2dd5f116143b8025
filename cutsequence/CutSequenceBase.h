#pragma once
// The common state of every cut sequence: the trace points and their state. Copies keep the
// id and share the trace list; the kinds' Clone copies the points into a list of its own.
#include "basedata/QvData.h"
#include "cutsequence/ICutSequence.h"

namespace Quorvant {

class CutSequenceBase : public QvData, public virtual ICutSequence {
public:
    CutSequenceBase(const CutSequenceBase& other) = default;
    CutSequenceBase& operator=(const CutSequenceBase& other) = default;
    ~CutSequenceBase() override = default;

    boost::shared_ptr<Point2DList> GetTracePts() const override { return m_tracePts; }
    void SetTracePts(boost::shared_ptr<Point2DList> points) override { m_tracePts = std::move(points); }
    void ClearTracePts() override;
    void SetTracePtState(int state) override { m_tracePtState = state; }
    int GetTracePtState() const override { return m_tracePtState; }

protected:
    // A new empty trace list, state 0.
    CutSequenceBase();
    // Appends a copy of every trace point of the source, in order, to this sequence's own list.
    void CopyTracePtsFrom(const ICutSequence& source);

private:
    boost::shared_ptr<Point2DList> m_tracePts;
    int m_tracePtState = 0;
};

} // namespace Quorvant
