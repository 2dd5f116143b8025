#pragma once
// The relations a pattern holds, in the order they were added. Copies share one element
// vector, so a copy sees what is added to or removed from its source; GetRelationByType gives
// a list with a vector of its own (over the same relation objects).
#include "basedata/QvData.h"
#include "geometryfeature/PatternRelation.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PatternRelationList;
using PatternRelationListPtr = boost::shared_ptr<PatternRelationList>;

class PatternRelationList : public QvData {
public:
    PatternRelationList();
    PatternRelationList(const PatternRelationList&) = default;
    PatternRelationList& operator=(const PatternRelationList&) = default;
    ~PatternRelationList() override;

    void AddPatRelation(PatternRelationPtr relation);
    int GetCount() const { return static_cast<int>(m_relations->size()); }
    // Empties the shared vector.
    void Clear() { m_relations->clear(); }
    // Removes the first relation with the id of relation; the others keep their order.
    void RemovePatRelation(PatternRelationPtr const& relation);
    // A new list with the relations of that kind, in order.
    PatternRelationListPtr GetRelationByType(tagPatRelationType type) const;
    // The first relation of that kind, or empty (without building a list).
    PatternRelationPtr GetFirstRelationByType(tagPatRelationType type) const;
    // Empty outside 0 .. count - 1.
    PatternRelationPtr GetPatRelationByIndex(int index) const;

private:
    boost::shared_ptr<std::vector<PatternRelationPtr>> m_relations;
};

} // namespace Quorvant
