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

struct FunctionEntry {
    std::string name;
    FunctionImpl impl;
    std::string doc;
};

class FunctionTable {
public:
    void Add(std::string name, FunctionImpl impl, std::string doc)
    {
        m_entries.push_back({std::move(name), impl, std::move(doc)});
    }
    const std::vector<FunctionEntry>& Entries() const { return m_entries; }

private:
    std::vector<FunctionEntry> m_entries;
};

inline PyObject* NewNone() { Py_RETURN_NONE; }
inline PyObject* NewBool(bool value) { return PyBool_FromLong(value ? 1 : 0); }

} // namespace Quorvant::DriParam
