#pragma once
// An iterator over one of the module's lists. It holds its list (so the list outlives it) and
// a position, not a C++ iterator: a list that grows or shrinks meanwhile leaves it valid, and
// every access checks the position against the list's current size.
#include "postprocessor/driparam/FunctionTable.h"
#include "postprocessor/driparam/ScriptType.h"

#include <Python.h>

#include <memory>

namespace Quorvant::DriParam {

struct VectorIterator {
    // Operations on the list behind the iterator, of its element type.
    using Access = ListAccess;

    const Access* access = nullptr;
    std::shared_ptr<void> list;
    // Forward: the index of the element. Reverse: one past it, as a reverse iterator's base.
    Py_ssize_t pos = 0;
    bool reverse = false;

    Py_ssize_t Index() const { return reverse ? pos - 1 : pos; }
    bool SameList(const VectorIterator& other) const
    {
        return list.get() == other.list.get() && reverse == other.reverse;
    }
    // Moves n elements on (back for a negative n); OverflowError instead of wrapping.
    void Move(Py_ssize_t n);
    // The element at the position; StopIteration when there is none.
    PyObject* Value() const;
    // other - this, counted in the iterator's direction.
    Py_ssize_t DistanceTo(const VectorIterator& other) const;

    // A new handle of a new iterator.
    static PyObject* New(const VectorIterator& it);
    // The iterator's eighteen functions, in table order.
    static void AddFunctions(FunctionTable& table);
};

} // namespace Quorvant::DriParam
