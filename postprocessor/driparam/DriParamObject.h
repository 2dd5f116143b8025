#pragma once
// DriParamModule::Wrap for pybind11 users: the host's structure as a Python object, throwing
// pybind11::error_already_set when Python fails.
#include "postprocessor/driparam/DriParamModule.h"

#include <pybind11/pytypes.h>

namespace Quorvant {

template <class S>
pybind11::object DriParamObject(const std::shared_ptr<S>& structure)
{
    PyObject* o = DriParamModule::Wrap(structure);
    if (o == nullptr)
        throw pybind11::error_already_set();
    return pybind11::reinterpret_steal<pybind11::object>(o);
}

} // namespace Quorvant
