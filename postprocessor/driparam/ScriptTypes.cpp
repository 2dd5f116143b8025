/*
 * Gives out the one descriptor of each structure, list, iterator and allocator type that scripts
 * can hold a handle of. Each descriptor is a function-local static returned by reference, so its
 * address is the type's identity: other code compares addresses, not names. A descriptor joins the
 * type's name to its slot in the per-interpreter type table, and for a list also to the functions
 * that read and compare elements without knowing the element type.
 */
#include "postprocessor/driparam/ScriptTypes.h"

#include "postprocessor/driparam/ScriptArgs.h"

#include <type_traits>

namespace Quorvant::DriParam {

namespace {
// Slots of the type table: the iterator, the lists, then the structures in declaration order.
enum Slot : int {
    IteratorSlot,
    StrVectorSlot,
    IntVectorSlot,
    DoubleVectorSlot,
#define QV_DRIPARAM_SLOT(S) S##Slot,
    QV_DRIPARAM_STRUCTS(QV_DRIPARAM_SLOT)
#undef QV_DRIPARAM_SLOT
    SlotEnd
};
// The number repeats ScriptTypeTable::SlotCount, which sizes the table's arrays. One more
// structure in QV_DRIPARAM_STRUCTS stops the build here, and both numbers then have to change
// together.
static_assert(SlotEnd == 17, "the type table holds the iterator, three lists and thirteen structures");

// To is a template argument, so the lambdas can call it without a capture. There is one static
// object per instantiation, and the name counts only at its first call. The index is not checked
// here; callers keep it within the list.
template <class V, class R, PyObject* (*To)(R)>
const ListAccess& AccessOf(const char* name)
{
    static const ListAccess access{
        [](const void* l) { return static_cast<Py_ssize_t>(static_cast<const V*>(l)->size()); },
        [](const void* l, Py_ssize_t i) { return To((*static_cast<const V*>(l))[static_cast<size_t>(i)]); }, name,
        [](const void* l, Py_ssize_t i, PyObject* o) -> int {
            // Answers 1 for equal, 0 for different and -1 when nothing was decided, as for each
            // text and for an int looked up in a list of doubles.
            const auto& element = (*static_cast<const V*>(l))[static_cast<size_t>(i)];
            if constexpr (std::is_same_v<R, double>) {
                if (PyFloat_CheckExact(o))
                    return PyFloat_AS_DOUBLE(o) == element ? 1 : 0;
            } else if constexpr (std::is_same_v<R, int32_t>) {
                if (PyLong_CheckExact(o)) {
                    int overflow = 0;
                    const long value = PyLong_AsLongAndOverflow(o, &overflow);
                    // On overflow the returned value is -1, so without the overflow test a huge
                    // int would compare equal to an element of -1.
                    return overflow == 0 && value == element ? 1 : 0;
                }
            }
            (void)element;
            (void)o;
            return -1;
        }};
    return access;
}
} // namespace

#define QV_DRIPARAM_DEFINE_TYPE(S)                              \
    template <>                                                 \
    const ScriptType& ScriptTypeOf<S>()                         \
    {                                                           \
        static const ScriptType type{"Quorvant::" #S " *", S##Slot}; \
        return type;                                            \
    }
QV_DRIPARAM_STRUCTS(QV_DRIPARAM_DEFINE_TYPE)
#undef QV_DRIPARAM_DEFINE_TYPE

template <>
const ScriptType& ScriptTypeOf<VectorIterator>()
{
    static const ScriptType type{"swig::SwigPyIterator *", IteratorSlot};
    return type;
}

template <>
const ScriptType& ScriptTypeOf<StrVector>()
{
    static const ScriptType type{"std::vector< std::string,std::allocator< std::string > > *", StrVectorSlot,
                                 &AccessOf<StrVector, const std::string&, &FromUtf8>("StrVector")};
    return type;
}

template <>
const ScriptType& ScriptTypeOf<IntVector>()
{
    static const ScriptType type{"std::vector< int,std::allocator< int > > *", IntVectorSlot,
                                 &AccessOf<IntVector, int32_t, &FromInt32>("IntVector")};
    return type;
}

template <>
const ScriptType& ScriptTypeOf<DoubleVector>()
{
    static const ScriptType type{"std::vector< double,std::allocator< double > > *", DoubleVectorSlot,
                                 &AccessOf<DoubleVector, double, &FromDouble>("DoubleVector")};
    return type;
}

template <>
const ScriptType& AllocatorTypeOf<std::string>()
{
    // Slot -1 lies outside the table's 0 to 16: an allocator type has no entry there and no list
    // access.
    static const ScriptType type{"std::vector< std::string >::allocator_type *", -1};
    return type;
}

template <>
const ScriptType& AllocatorTypeOf<int32_t>()
{
    static const ScriptType type{"std::vector< int >::allocator_type *", -1};
    return type;
}

template <>
const ScriptType& AllocatorTypeOf<double>()
{
    static const ScriptType type{"std::vector< double >::allocator_type *", -1};
    return type;
}

} // namespace Quorvant::DriParam
