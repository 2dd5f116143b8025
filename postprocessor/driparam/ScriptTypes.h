#pragma once
// The script type of every structure, list and iterator of the module.
#include "postprocessor/driparam/DriParamTypes.h"
#include "postprocessor/driparam/ScriptType.h"

namespace Quorvant::DriParam {

struct VectorIterator;

template <class T>
const ScriptType& ScriptTypeOf();
// The allocator that "<V>_get_allocator" returns: an opaque object.
template <class T>
const ScriptType& AllocatorTypeOf();

#define QV_DRIPARAM_DECLARE_TYPE(S) template <> const ScriptType& ScriptTypeOf<S>();
QV_DRIPARAM_STRUCTS(QV_DRIPARAM_DECLARE_TYPE)
#undef QV_DRIPARAM_DECLARE_TYPE
template <> const ScriptType& ScriptTypeOf<VectorIterator>();
template <> const ScriptType& ScriptTypeOf<StrVector>();
template <> const ScriptType& ScriptTypeOf<IntVector>();
template <> const ScriptType& ScriptTypeOf<DoubleVector>();
template <> const ScriptType& AllocatorTypeOf<std::string>();
template <> const ScriptType& AllocatorTypeOf<int32_t>();
template <> const ScriptType& AllocatorTypeOf<double>();

} // namespace Quorvant::DriParam
