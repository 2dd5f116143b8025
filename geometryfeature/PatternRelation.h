#pragma once
// A relation held by one pattern (its parent id is the holder's id) that names a target
// pattern and a kind (tagPatRelationType). Copies keep the id and share the target.
// An array holds its control pattern; the control pattern's link back to its array is weak,
// so that the pair does not keep itself alive once its owners let go of it.
#include "basedata/QvData.h"
#include "geometryfeature/PatternType.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Quorvant {

class IPattern;

class PatternRelation : public QvData {
public:
    // A new id; the parent id is the holder pattern's id.
    PatternRelation(int64_t parentID, boost::shared_ptr<IPattern> target, tagPatRelationType type);
    // The given id and parent id (a stored relation).
    PatternRelation(int64_t id, int64_t parentID, boost::shared_ptr<IPattern> target, tagPatRelationType type);
    PatternRelation(const PatternRelation&) = default;
    PatternRelation& operator=(const PatternRelation&) = default;
    ~PatternRelation() override;

    // May be empty (a stored relation whose target was not found, or a control pattern's array
    // that is gone).
    boost::shared_ptr<IPattern> GetTargetPat() const { return m_target ? m_target : m_backTarget.lock(); }
    tagPatRelationType GetRelationType() const { return m_type; }

private:
    // One of the two is set: the back link of a control pattern to its array is weak.
    boost::shared_ptr<IPattern> m_target;
    boost::weak_ptr<IPattern> m_backTarget;
    tagPatRelationType m_type;
};

using PatternRelationPtr = boost::shared_ptr<PatternRelation>;

} // namespace Quorvant
