#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class IntegerList;
using IntegerListPtr = boost::shared_ptr<IntegerList>;

// A list of 64-bit ids in insertion order (selections, id sets, the processes of a program).
// Duplicates are allowed. The operations that answer a question give 1 or 0.
class IntegerList {
public:
    using const_iterator = std::vector<int64_t>::const_iterator;
    using iterator = std::vector<int64_t>::iterator;

    unsigned size() const { return static_cast<unsigned>(m_ids.size()); }
    // Throws std::out_of_range ("invalid vector<T> subscript") outside 0 to size() - 1.
    int64_t at(int index) const;
    void AddInt(int64_t id) { m_ids.push_back(id); }

    iterator begin() { return m_ids.begin(); }
    iterator end() { return m_ids.end(); }
    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }

    // Puts the other list's ids, in their order, before the first id.
    void InsertIntList(const IntegerListPtr& other);
    void AppendIntList(const IntegerListPtr& other);

    int Include(int64_t id) const;
    // 1 when every id of the other list is here (an empty or missing list gives 1).
    int Include(const IntegerListPtr& other) const;
    // 1 when both have the same size and every id of the other is here; how often an id
    // repeats is not compared (1, 1, 2 and 1, 2, 2 are the same).
    int SameWith(const IntegerListPtr& other) const;

    // Removes every occurrence; the others keep their order.
    void RemoveInt(int64_t id);
    void RemoveIntList(const IntegerListPtr& other);

private:
    std::vector<int64_t> m_ids;
};

} // namespace Quorvant
