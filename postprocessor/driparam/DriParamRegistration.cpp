// Registers "_DriParam": in the inittab of every interpreter this process embeds, or, built as
// the standalone extension, as the module's entry point PyInit__DriParam.
#include "postprocessor/driparam/DriParamModule.h"

#ifdef QV_DRIPARAM_EXTENSION
#include <pybind11/pybind11.h>

PYBIND11_MODULE(_DriParam, m)
{
    if (!Quorvant::DriParamModule::Fill(m.ptr()))
        throw pybind11::error_already_set();
}
#else
#include <pybind11/embed.h>

PYBIND11_EMBEDDED_MODULE(_DriParam, m)
{
    if (!Quorvant::DriParamModule::Fill(m.ptr()))
        throw pybind11::error_already_set();
}
#endif
