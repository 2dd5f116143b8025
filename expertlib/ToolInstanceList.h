#pragma once
// The tools of one tool rule in display order (insertion order, also the order of every tool
// drop-down list). IsModified is true when the list's own flag or any tool's is set. A copy
// shares the tools; Clone gives a new list (new id) of clones of every tool.
#include "expertlib/ToolInstance.h"
#include "expertlib/TrackedList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ToolInstanceList : public TrackedList<ToolInstance> {
public:
    ToolInstanceList() = default;
    ToolInstanceList(const ToolInstanceList& other) = default;
    ToolInstanceList& operator=(const ToolInstanceList& other) = default;
    ~ToolInstanceList() override = default;

    // The first tool with that id; empty when none.
    ToolInstancePtr GetToolByID(int64_t id) const { return GetItemByID(id); }
    // The first tool of exactly that name (letter case counts); empty when none.
    ToolInstancePtr GetToolByName(const std::string& name) const;
    // Removes the first tool with that id, keeping the order; the flag is the caller's.
    void DeleteToolByID(int64_t id) { DeleteItemByID(id); }

    IDataPtr Clone() const override;
};

using ToolInstanceListPtr = boost::shared_ptr<ToolInstanceList>;

} // namespace Quorvant
