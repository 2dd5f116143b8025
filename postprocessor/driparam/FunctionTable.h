#pragma once
// The module's functions in table order: each a name, its implementation and its description.
// Every implementation takes the call's positional tuple and returns a new reference; it
// reports failures by throwing (ScriptError, PythonErrorSet), which the module turns into the
// Python exception.
#include "postprocessor/driparam/ScriptArgs.h"

#include <string>
#include <vector>

namespace Quorvant::DriParam {

using FunctionImpl = PyObject* (*)(const ScriptArgs& args);
// The function as the interpreter calls it (self, the argument vector, its count), for the
// calls a driver makes at every row: it takes the common case itself, without an argument
// object or an exception handler, and hands every other case to CallEntry.
using DirectImpl = PyObject* (*)(PyObject* self, PyObject* const* args, Py_ssize_t count);

struct FunctionEntry {
    std::string name;
    FunctionImpl impl;
    std::string doc;
    DirectImpl direct = nullptr;
};

// Calls the implementation of the entry that self (the function's self) carries, turning what
// it throws into the Python exception.
PyObject* CallEntry(PyObject* self, PyObject* const* args, Py_ssize_t count);

class FunctionTable {
public:
    void Add(std::string name, FunctionImpl impl, std::string doc, DirectImpl direct = nullptr)
    {
        m_entries.push_back({std::move(name), impl, std::move(doc), direct});
    }
    const std::vector<FunctionEntry>& Entries() const { return m_entries; }

private:
    std::vector<FunctionEntry> m_entries;
};

inline PyObject* NewNone() { Py_RETURN_NONE; }
inline PyObject* NewBool(bool value) { return PyBool_FromLong(value ? 1 : 0); }

} // namespace Quorvant::DriParam
