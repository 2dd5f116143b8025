#pragma once
// One pattern of a loop and the sense in which the loop runs through it. The node shares the
// pattern with the part's pattern list, never owns a copy. Copies keep the id.
#include "basedata/QvData.h"
#include "geometryfeature/IPattern.h"

namespace Quorvant {

class PatternLoopNode;
using PatternLoopNodePtr = boost::shared_ptr<PatternLoopNode>;

class PatternLoopNode : public QvData {
public:
    // follow 1: the loop runs through the pattern from its start to its end; 0: backwards.
    PatternLoopNode(IPatternPtr pattern, int follow);
    PatternLoopNode(const PatternLoopNode&) = default;
    PatternLoopNode& operator=(const PatternLoopNode&) = default;
    ~PatternLoopNode() override;

    IPatternPtr const& GetPattern() const { return m_pattern; }
    void SetPattern(IPatternPtr pattern) { m_pattern = std::move(pattern); }
    int GetIsFollowPatternLoopDirection() const { return m_follow; }
    void SetIsFollowPatternLoopDirection(int follow) { m_follow = follow; }

    // A new node (new id) on the same pattern object with the same flag.
    IDataPtr Clone() const override;

private:
    IPatternPtr m_pattern;
    int m_follow;
};

} // namespace Quorvant
