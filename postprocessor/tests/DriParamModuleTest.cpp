// The script module "_DriParam" in an embedded interpreter: its function table, how its
// structures and lists behave, its error texts, proxies, lifetime, a restart, and the same
// module built as a standalone extension for plain python3.
#include "postprocessor/driparam/DriParamObject.h"
#include "postprocessor/tests/ScriptSnippet.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <pybind11/embed.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

namespace py = pybind11;
using Quorvant::Testing::RunSnippet;

namespace Quorvant {
namespace {

// Reads one name per non-empty line and keeps the order of the fixture file, since the caller
// compares order as well as content. A file that cannot be opened gives an empty list rather than
// an error, so the caller has to check the size before it relies on the names.
std::vector<std::string> FixtureNames()
{
    std::ifstream in(Testing::SourceDir() / "postprocessor/tests/fixtures/driparam_functions.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// Gives the script-side object for a structure the test also holds, so what a snippet writes
// through it can be read back in C++. It needs a running interpreter with the module imported. The
// class is picked at the time of the call: an ArcInfo wrapped before ArcInfo_swigregister is a
// PyCapsule, one wrapped after it is an instance of the registered class.
template <class S>
py::object Wrap(const std::shared_ptr<S>& structure)
{
    return DriParamObject(structure);
}

// Gives each test its own interpreter, so classes registered with a swigregister function and
// names put in builtins do not carry over to the next test. Python objects held in a test body's
// locals are gone before TearDown runs, which matters because they must not outlive the
// interpreter.
class DriParamModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // False leaves Python's signal handlers uninstalled, so the test process keeps its own
        // handling of signals such as an interrupt.
        m_interpreter.emplace(false);
        // The tests call Wrap from C++ before their first snippet runs, so the module is loaded
        // here. An import that fails throws and fails the test at this point.
        py::module_::import(DriParamModule::Name);
    }
    void TearDown() override { m_interpreter.reset(); }

    // Optional because the interpreter has to start in SetUp and end in TearDown; pybind11 allows
    // one scoped interpreter at a time, so the last one must be gone before the next test starts
    // its own.
    std::optional<py::scoped_interpreter> m_interpreter;
};

// Compares three sources in turn: the fixture file, the table the C++ side reports, and the names
// found in the imported module's dictionary. The vectors are compared whole, so a name that is
// missing, added, repeated or moved fails the test.
TEST_F(DriParamModuleTest, FunctionTableIsThePartsInOrderAndNothingElse)
{
    std::vector<std::string> expected = FixtureNames();
    // Stops the test when the fixture is absent or cut short; the comparisons below would
    // otherwise blame the module for a bad fixture.
    ASSERT_EQ(expected.size(), 258u);
    EXPECT_EQ(DriParamModule::FunctionNames(), expected);

    std::vector<std::string> publicNames;
    py::dict dict = py::module_::import("_DriParam").attr("__dict__");
    // A Python dictionary is walked in insertion order, so publicNames shows the order in which
    // the functions were put into the module.
    for (auto item : dict) {
        std::string name = py::str(item.first);
        // With a start position of 0, rfind can match at the front alone, which makes this a
        // prefix test. "__name__" gives 0 and is left out; "SwigPyIterator___add__" has its
        // underscores further in, gives npos and is kept.
        if (name.rfind("__", 0) != 0)
            publicNames.push_back(name);
    }
    EXPECT_EQ(publicNames, expected);
    // Covers what the list of names cannot show: the capsule published through swig_runtime_data4,
    // the module's absent doc string, and that SWIG_PyInstanceMethod_New wraps a function as an
    // "instancemethod" and not as a method already bound to an object.
    EXPECT_EQ(RunSnippet(R"(
import swig_runtime_data4, types
assert type(swig_runtime_data4.type_pointer).__name__ == "PyCapsule"
assert d.__doc__ is None
assert isinstance(d.SWIG_PyInstanceMethod_New(len), types.MethodType) is False
assert type(d.SWIG_PyInstanceMethod_New(len)).__name__ == "instancemethod"
)"), "");
}

// Tries each field kind at its limits: 2147483647 is taken and 2147483648 refused for an int,
// 2**63 is refused for a long long, a float is refused for an int although an int is taken for a
// double and read back as a float. Text may come as str or as UTF-8 bytes; bytes that are not
// valid UTF-8 raise TypeError.
TEST_F(DriParamModuleTest, FieldsReadAndWriteAsTheirKinds)
{
    // The test keeps its own pointers to both structures, so the checks after the snippet read the
    // very objects the script changed.
    auto section = std::make_shared<NCSection>();
    auto arc = std::make_shared<ArcInfo>();
    py::dict scope;
    scope["sec"] = Wrap(section);
    scope["arc"] = Wrap(arc);
    EXPECT_EQ(RunSnippet(R"(
rows = d.NCSection_strNCRowList_get(sec)
d.StrVector_push_back(rows, "G00 X1")
d.StrVector_push_back(rows, b"G01 Y2")
raises(TypeError, d.NCSection_iNCRowIDList_set, sec, [1, 2])
d.NCSection_iNCRowIDList_set(sec, d.new_IntVector([1, 2]))
d.IntVector_push_back(d.NCSection_iCanIdxList_get(sec), 7)

t = d.new_TestType()
raises(TypeError, d.TestType_iTmp_set, t, 2147483648, text="in method 'TestType_iTmp_set', argument 2 of type 'int'")
raises(TypeError, d.TestType_iTmp_set, t, -2147483649)
raises(TypeError, d.TestType_iTmp_set, t, 1.0)
for value, read in [(2147483647, 2147483647), (-2147483648, -2147483648), (True, 1), (False, 0)]:
    d.TestType_iTmp_set(t, value)
    assert d.TestType_iTmp_get(t) == read and type(d.TestType_iTmp_get(t)) is int
li = d.new_LongInt()
d.LongInt_llLongInt_set(li, 2**40 + 3)
assert d.LongInt_llLongInt_get(li) == 2**40 + 3
raises(TypeError, d.LongInt_llLongInt_set, li, 2**63, text="in method 'LongInt_llLongInt_set', argument 2 of type 'long long'")

m = d.new_MachineInfo()
assert d.MachineInfo_strMacName_get(m) == ""
assert d.MachineInfo_dTableLength_get(m) == 0.0 and type(d.MachineInfo_dTableLength_get(m)) is float
assert d.MachineInfo_dTableWidth_get(m) == 0.0
assert d.DoubleVector_size(d.MachineInfo_clampPosList_get(m)) == 0
d.MachineInfo_dTableLength_set(m, 3)
assert d.MachineInfo_dTableLength_get(m) == 3.0
d.MachineInfo_strMacName_set(m, "Läser")
assert d.MachineInfo_strMacName_get(m) == "Läser"
d.MachineInfo_strMacName_set(m, "Läser".encode())
assert d.MachineInfo_strMacName_get(m) == "Läser"
raises(TypeError, d.MachineInfo_strMacName_set, m, b"\xff\xfe", text="in method 'MachineInfo_strMacName_set', argument 2 of type 'std::string const &'")
raises(TypeError, d.MachineInfo_strMacName_set, m, 5)

c = d.ArcInfo_centerPt_get(arc)
d.PtParam_dX_set(c, 2.5)
p = d.new_PtParam()
d.PtParam_dY_set(p, -1)
d.ArcInfo_endPt_set(arc, p)
d.PtParam_dY_set(p, 9)
raises(TypeError, d.ArcInfo_endPt_set, arc, d.new_ToolInfo(), text="in method 'ArcInfo_endPt_set', argument 2 of type 'Quorvant::PtParam *'")
raises(TypeError, d.PtParam_dX_get, p, p, text="PtParam_dX_get expected 1 argument, got 2")
raises(TypeError, d.new_PtParam, 1, text="new_PtParam expected 0 arguments, got 1")
)",
                         scope),
              "");
    // The second row was pushed as bytes and arrives as the same kind of text as the first. Both
    // were pushed into the list the getter returned, so that list is the section's own and not a
    // copy.
    EXPECT_EQ(section->strNCRowList, (StrVector{"G00 X1", "G01 Y2"}));
    // A plain Python list was refused by this setter; the values come from the IntVector passed
    // after it.
    EXPECT_EQ(section->iNCRowIDList, (IntVector{1, 2}));
    EXPECT_EQ(section->iCanIdxList, (IntVector{7}));
    // Set through the object that ArcInfo_centerPt_get returned, which shows that a getter for a
    // nested structure gives access to the member in place.
    EXPECT_EQ(arc->centerPt.dX, 2.5);
    // The setter copies: p held -1 when it was assigned, and its later change to 9 did not reach
    // the arc.
    EXPECT_EQ(arc->endPt.dY, -1.0);
}

// Covers the flat list functions from Python-style indexing to C++-style iterators. A plain slice
// may be replaced by a different number of elements (two by three here), while a stepped one needs
// an exact match: slice(0, 5, 2) picks places 0, 2 and 4, so one value raises ValueError. Calls
// that fit no overload raise NotImplementedError with the list of prototypes.
TEST_F(DriParamModuleTest, ListsBehaveAsSequencesAndVectors)
{
    // The py delimiter is needed because the snippet contains a closing bracket followed by a
    // quote, which would end a plain raw string. In the erase step, first stands at place 1 and
    // last at 3, so 2 and 3 go from [1, 2, 3, 4, 5] and the returned iterator stands on 4. An
    // iterator may be moved far outside its list; reading or inserting there raises, and so does
    // moving it past the 64-bit range.
    EXPECT_EQ(RunSnippet(R"py(
def items(v, kind="Str"):
    it = getattr(d, kind + "Vector_iterator")(v)
    out = []
    while True:
        try:
            out.append(d.SwigPyIterator___next__(it))
        except StopIteration:
            return out

v = d.new_StrVector(("a", "b", "c", "d"))
assert d.StrVector___getitem__(v, -1) == "d"
assert items(d.StrVector___getitem__(v, slice(1, 3))) == ["b", "c"]
assert items(d.StrVector___getslice__(v, 1, 3)) == ["b", "c"]
assert items(d.StrVector___getitem__(v, slice(None, None, -2))) == ["d", "b"]
d.StrVector___setitem__(v, slice(1, 3), ("x", "y", "z"))
assert items(v) == ["a", "x", "y", "z", "d"]
d.StrVector___setitem__(v, slice(0, 5, 2), d.new_StrVector(["0", "2", "4"]))
assert items(v) == ["0", "x", "2", "z", "4"]
raises(ValueError, d.StrVector___setitem__, v, slice(0, 5, 2), ["only one"])
d.StrVector___delitem__(v, slice(1, 3))
assert items(v) == ["0", "z", "4"]
d.StrVector___delitem__(v, -1)
d.StrVector___setitem__(v, 0, "first")
assert items(v) == ["first", "z"]
raises(IndexError, d.StrVector___getitem__, v, 2, text="index out of range")
raises(IndexError, d.StrVector___getitem__, v, -3, text="index out of range")
raises(IndexError, d.StrVector___setitem__, v, 5, "x", text="index out of range")
assert d.StrVector_pop(v) == "z" and d.StrVector_pop(v) == "first"
raises(IndexError, d.StrVector_pop, v, text="pop from empty container")
raises(IndexError, d.StrVector_pop_back, v, text="pop from empty container")
raises(IndexError, d.StrVector_front, v)
assert d.StrVector___bool__(v) is False and d.StrVector___nonzero__(v) is False and d.StrVector_empty(v)

n = d.new_IntVector([1, 2, 3, 4, 5])
first = d.IntVector_begin(n)
d.SwigPyIterator_incr(first)
last = d.SwigPyIterator___add__(first, 2)
at = d.IntVector_erase(n, first, last)
assert items(n, "Int") == [1, 4, 5] and d.SwigPyIterator_value(at) == 4
d.IntVector_erase(n, d.IntVector_begin(n))
assert d.IntVector_insert(n, d.IntVector_end(n), 6) is not None
d.IntVector_insert(n, d.IntVector_begin(n), 2, 0)
assert items(n, "Int") == [0, 0, 4, 5, 6]
r = d.IntVector_rbegin(n)
assert d.SwigPyIterator_next(r) == 6 and d.SwigPyIterator_next(r) == 5
assert d.SwigPyIterator_distance(d.IntVector_begin(n), d.IntVector_end(n)) == 5
assert d.SwigPyIterator___sub__(d.IntVector_end(n), d.IntVector_begin(n)) == 5
raises(StopIteration, d.SwigPyIterator_value, d.IntVector_end(n))
raises(TypeError, d.IntVector_erase, n, d.IntVector_begin(d.new_IntVector([1])), text="in method 'IntVector_erase', argument 2 of type 'std::vector< int >::iterator'")
raises(IndexError, d.IntVector_erase, n, d.IntVector_end(n))
d.IntVector_resize(n, 7, 9)
assert d.IntVector_back(n) == 9 and d.IntVector___len__(n) == 7 and d.IntVector_front(n) == 0
d.IntVector_assign(n, 2, -1)
assert items(n, "Int") == [-1, -1]
w = d.new_IntVector(3)
d.IntVector_swap(n, w)
assert items(n, "Int") == [0, 0, 0] and items(w, "Int") == [-1, -1]
d.IntVector_reserve(w, 100)
assert d.IntVector_capacity(w) >= 100
d.IntVector_clear(w)
assert d.IntVector_size(w) == 0
raises(TypeError, d.IntVector_push_back, w, 2**31, text="in method 'IntVector_push_back', argument 2 of type 'std::vector< int >::value_type const &'")
raises(TypeError, d.IntVector_push_back, w, "1")

dv = d.new_DoubleVector(3, 1.5)
assert items(dv, "Double") == [1.5, 1.5, 1.5]
d.DoubleVector_append(dv, 2)
assert type(d.DoubleVector_back(dv)) is float
assert items(d.new_DoubleVector(d.new_DoubleVector([1, 2.5])), "Double") == [1.0, 2.5]
assert d.DoubleVector_get_allocator(dv) is not None
raises(MemoryError, d.new_IntVector, 2**62)
far = d.SwigPyIterator_advance(d.IntVector_begin(n), 2**63 - 1)
raises(OverflowError, d.SwigPyIterator_advance, far, 1)
raises(OverflowError, d.SwigPyIterator_distance, d.SwigPyIterator___sub__(d.IntVector_begin(n), 2**63 - 1), far)
raises(StopIteration, d.SwigPyIterator_value, far)
raises(IndexError, d.IntVector_insert, n, far, 1)

for fn, args, name in [
        (d.StrVector_insert, (d.new_StrVector(), 5), "StrVector_insert"),
        (d.StrVector_insert, (d.new_StrVector(), d.StrVector_begin(d.new_StrVector()), 1), "StrVector_insert"),
        (d.new_StrVector, (1, 2, 3), "new_StrVector"),
        (d.new_IntVector, (-1,), "new_IntVector"),
        (d.new_IntVector, (["x"],), "new_IntVector"),
        (d.DoubleVector___getitem__, (d.new_DoubleVector(), "0"), "DoubleVector___getitem__"),
        (d.IntVector_resize, (d.new_IntVector(),), "IntVector_resize"),
        (d.SwigPyIterator___sub__, (d.IntVector_begin(n), "x"), "SwigPyIterator___sub__")]:
    text = raises(NotImplementedError, fn, *args)
    assert text.startswith("Wrong number of arguments for overloaded function '%s'." % name), text
    assert "Possible C/C++ prototypes are:" in text, text
assert "std::vector< std::string >::insert(std::vector< std::string >::iterator,std::vector< std::string >::size_type,std::vector< std::string >::value_type const &)" in raises(NotImplementedError, d.StrVector_insert, 1)
)py"),
              "");
}

// A snippet's scope with the host's condition list of these ids, values and texts as "conds";
// ReadConditions gives its three lists the names uids, values and texts.
py::dict ConditionsScope(const std::shared_ptr<CondInfoList>& conditions, std::vector<int32_t> ids,
                         std::vector<double> values, std::vector<std::string> texts)
{
    // The lists are replaced inside the caller's structure, which the caller can therefore inspect
    // after the snippet. They need not be equally long: one test passes three ids with two texts.
    conditions->iUniqueIDList = std::move(ids);
    conditions->dValList = std::move(values);
    conditions->strValList = std::move(texts);
    py::dict scope;
    scope["conds"] = Wrap(conditions);
    return scope;
}

// Put in front of a snippet, so that it runs in the same scope and the names are ready for the
// code that follows. It is a std::string because two string literals cannot be joined with +.
const std::string ReadConditions = R"py(
uids = d.CondInfoList_iUniqueIDList_get(conds)
values = d.CondInfoList_dValList_get(conds)
texts = d.CondInfoList_strValList_get(conds)
)py";

// A list's own object is read whole by the language: len(), an index, a slice (a Python list)
// and iteration (over the elements as they were when it started), each of the three kinds,
// the host's own lists as the script's, and the same errors as the flat functions.
TEST_F(DriParamModuleTest, ListsReadWholeThroughTheLanguagesProtocol)
{
    // Held for the check after the snippet, which expects the script's push and delete to show in
    // the host's ids.
    auto conditions = std::make_shared<CondInfoList>();
    py::dict scope = ConditionsScope(conditions, {31, -7, 2147483647, -2147483647 - 1}, {0.5, -0.0, 1e300, -2.25},
                                     {"", "\xc3\xa9t\xc3\xa9", "a b", "x"});
    // Each list is held against a Python list of the same values, so the language's own slicing
    // gives the expected result: slice(-3, None, 2) over four elements takes places 1 and 3, and
    // slice(5, 1) is empty. An index of 2**70 must raise IndexError like any other index outside
    // the list, though it fits no machine integer. The empty IntVector runs through the same
    // steps, where 0 and -1 are already out of range.
    EXPECT_EQ(RunSnippet(ReadConditions + R"py(
import math
cases = [(uids, [31, -7, 2147483647, -2147483648], int),
         (values, [0.5, -0.0, 1e300, -2.25], float),
         (texts, ["", "\u00e9t\u00e9", "a b", "x"], str),
         (d.new_IntVector(), [], int)]
for lst, expected, kind in cases:
    assert len(lst) == len(expected), (lst, len(lst))
    assert list(lst) == expected and tuple(lst) == tuple(expected), list(lst)
    assert all(type(v) is kind for v in lst)
    assert lst[:] == expected and type(lst[:]) is list
    for window in (slice(1, 3), slice(None, None, -1), slice(-3, None, 2), slice(5, 1), slice(None, None, 3)):
        assert lst[window] == expected[window], (window, lst[window])
    for i in range(-len(expected), len(expected)):
        assert lst[i] == expected[i]
    for i in (len(expected), -len(expected) - 1, 2**70):
        raises(IndexError, lambda: lst[i])
    assert bool(lst) == bool(expected)
    raises(TypeError, lambda: lst["0"], text=type(lst).__name__ + " indices must be integers or slices, not str")
assert math.copysign(1, values[1]) == -1 and math.copysign(1, list(values)[1]) == -1
raises(IndexError, lambda: uids[9], text="index out of range")

# Iteration runs over the elements as they were when it started; the list itself changes.
walk = iter(uids)
assert next(walk) == 31
d.IntVector_push_back(uids, 5)
d.IntVector___delitem__(uids, 0)
assert list(walk) == [-7, 2147483647, -2147483648]
assert list(uids) == [-7, 2147483647, -2147483648, 5]
assert 5 in uids and 31 not in uids

raises(TypeError, lambda: type(uids)())
raises(TypeError, lambda: uids.__class__.__new__(uids.__class__))
# The flat functions take the list objects as before; a deleted one reads nowhere.
gone = d.new_StrVector(["a"])
d.delete_StrVector(gone)
raises(ValueError, len, gone)
raises(ValueError, lambda: gone[0])
raises(ValueError, lambda: gone[:])
raises(ValueError, list, gone)
raises(ValueError, d.StrVector_size, gone)
)py",
                         scope),
              "");
    // The script changed the host's list through its object.
    EXPECT_EQ(conditions->iUniqueIDList, (std::vector<int32_t>{-7, 2147483647, -2147483647 - 1, 5}));
}

// A list's object equals a Python list or a list object of its type when their slices would be
// equal (a NaN equals nothing, -0.0 equals 0.0, an int element equals the same float), is
// unequal to anything else, and keeps the identity hash it had: a driver compares the lists
// it reads again with the values it kept without making a list.
TEST_F(DriParamModuleTest, ListsCompareByValueAndKeepTheirHash)
{
    auto conditions = std::make_shared<CondInfoList>();
    // The NaN makes the values list unequal to a Python list that also ends in a NaN, yet the
    // snippet expects values == values to hold, so comparing an object with itself must not go
    // element by element.
    py::dict scope = ConditionsScope(conditions, {31, -7, 2147483647}, {0.5, -0.0, std::nan("")}, {"", "\xc3\xa9t\xc3\xa9"});
    // Both operand orders are tried because Python asks the left side first and then turns to the
    // other, so a plain list on the left ends up in the list object's comparison. The number 2**31
    // - 1 + 2**64 has the same low bits as 2147483647 and must still be unequal, which rules out a
    // comparison after truncation. Ordering with < stays a TypeError.
    EXPECT_EQ(RunSnippet(ReadConditions + R"py(
nan = float("nan")
cases = [(uids, [31, -7, 2147483647], True), (uids, [31.0, -7, 2147483647.0], True), (uids, [31, -7], False),
         (uids, [31, -7, 2147483647, 0], False), (uids, [31, -7, 2**31 - 1 + 2**64], False), (uids, [31, -7, "x"], False),
         (uids, (31, -7, 2147483647), False), (uids, None, False), (uids, 3, False),
         (values, [0.5, 0.0, nan], False), (d.new_DoubleVector([0.5, -0.0]), [0.5, 0.0], True),
         (texts, ["", "\u00e9t\u00e9"], True), (texts, ["", "ete"], False), (texts, [b"", b"x"], False),
         (d.new_IntVector(), [], True), (d.new_IntVector([1, 2]), d.new_IntVector([1, 2]), True),
         (d.new_IntVector([1, 2]), d.new_IntVector([2, 1]), False), (d.new_IntVector([1]), d.new_DoubleVector([1.0]), False)]
for lst, other, equal in cases:
    assert (lst == other) is equal and (lst != other) is not equal, (lst[:] if not isinstance(lst, list) else lst, other)
    assert (other == lst) is equal and (other != lst) is not equal, (other, lst)
assert uids == uids and not uids != uids and values == values
raises(TypeError, lambda: uids < [1])
# Deleted, it compares nowhere.
gone = d.new_IntVector([1])
d.delete_IntVector(gone)
raises(ValueError, lambda: gone == [1])
# The hash is the object's own, as before: a list object may still key a dictionary.
kept = {uids: "uids", values: "values"}
assert kept[uids] == "uids" and kept[values] == "values" and hash(uids) == object.__hash__(uids)
)py",
                         scope),
              "");
}

// The texts name the method, the position of the wrong argument counted from 1, and its C++ type.
// Positions are told apart by giving a wrong first argument with a right second one and the
// reverse. A wrong number of arguments has a text of its own, and b"\xc3" is refused because it is
// an unfinished UTF-8 sequence.
TEST_F(DriParamModuleTest, WrongArgumentsGiveThePartsTexts)
{
    EXPECT_EQ(RunSnippet(R"(
p = d.new_PtParam()
sec = d.new_NCSection()
cases = [
    (TypeError, d.PtParam_dX_set, (p, "1"), "in method 'PtParam_dX_set', argument 2 of type 'double'"),
    (TypeError, d.NCSection_iNCRowIDList_set, (p, d.new_IntVector()), "in method 'NCSection_iNCRowIDList_set', argument 1 of type 'Quorvant::NCSection *'"),
    (TypeError, d.NCSection_iNCRowIDList_set, (sec, d.new_StrVector()), "in method 'NCSection_iNCRowIDList_set', argument 2 of type 'std::vector< int,std::allocator< int > > *'"),
    (TypeError, d.NCSection_strNCRowList_set, (sec, None), "in method 'NCSection_strNCRowList_set', argument 2 of type 'std::vector< std::string,std::allocator< std::string > > *'"),
    (TypeError, d.StrVector_size, (5,), "in method 'StrVector_size', argument 1 of type 'std::vector< std::string,std::allocator< std::string > > *'"),
    (TypeError, d.DoubleVector_size, (d.new_IntVector(),), "in method 'DoubleVector_size', argument 1 of type 'std::vector< double,std::allocator< double > > *'"),
    (TypeError, d.SwigPyIterator_value, (p,), "in method 'SwigPyIterator_value', argument 1 of type 'swig::SwigPyIterator *'"),
    (TypeError, d.StrVector_push_back, (d.new_StrVector(), b"\xc3"), "in method 'StrVector_push_back', argument 2 of type 'std::vector< std::string >::value_type const &'"),
    (TypeError, d.PtParam_dX_set, (p,), "PtParam_dX_set expected 2 arguments, got 1"),
]
for exc, fn, args, text in cases:
    raises(exc, fn, *args, text=text)
)"),
              "");
}

// Works in two stages that share one scope: the first snippet defines and registers the classes,
// the second uses them on objects the host wrapped in between. It covers both directions, handles
// handed out as registered classes and class instances taken back as arguments.
TEST_F(DriParamModuleTest, RegisteredClassesWrapWhatTheModuleAndTheHostHandOver)
{
    auto arc = std::make_shared<ArcInfo>();
    // A value that a newly made PtParam would not be expected to hold, so reading 4.0 through an
    // instance of P shows that it carries the arc's own start point and not the point P's __init__
    // makes.
    arc->startPt.dX = 4;
    py::dict scope;
    EXPECT_EQ(RunSnippet(R"(
class P:
    def __init__(self):
        self.this = d.new_PtParam()
class V:
    pass
class Outer:
    def __init__(self, inner):
        self.this = inner
d.PtParam_swigregister(P)
d.StrVector_swigregister(V)
)",
                         scope),
              "");
    // Wrapped after P and V were registered, but ArcInfo and NCSection have no class of their own
    // yet. The arc therefore reaches the script as a bare capsule, while the members read from it
    // already come as P and V.
    scope["arc"] = Wrap(arc);
    scope["sec"] = Wrap(std::make_shared<NCSection>());
    // An argument is resolved by following its "this" attribute until a handle is found:
    // Outer(Outer(mine)) leads through two Outer objects and then P to the point. A chain that
    // ends in something else, such as 5, raises TypeError, and so must one that leads back to
    // itself instead of looping without end.
    EXPECT_EQ(RunSnippet(R"(
s = d.ArcInfo_startPt_get(arc)
assert isinstance(s, P), type(s)
assert d.PtParam_dX_get(s) == 4.0
assert isinstance(d.NCSection_strNCRowList_get(sec), V)
assert not isinstance(arc, P) and type(arc).__name__ == "PyCapsule"
mine = P()
d.PtParam_dY_set(mine, 3)
d.ArcInfo_endPt_set(arc, Outer(Outer(mine)))
assert d.PtParam_dY_get(Outer(d.ArcInfo_endPt_get(arc))) == 3.0
raises(TypeError, d.PtParam_dY_get, Outer(5))
cyclic = Outer(None)
cyclic.this = cyclic
raises(TypeError, d.PtParam_dY_get, cyclic)
)",
                         scope),
              "");
    // The value set on mine went through the nested wrappers into the host's structure.
    EXPECT_EQ(arc->endPt.dY, 3.0);

    // A class registered for a host-passed structure arrives as that class.
    EXPECT_EQ(RunSnippet("class A: pass\nd.ArcInfo_swigregister(A)\n", scope), "");
    // The same arc as before, wrapped a second time: the first object was a capsule and this one
    // is an A, so the class is looked up at each wrapping.
    py::object wrapped = Wrap(arc);
    EXPECT_EQ(py::str(wrapped.get_type().attr("__name__")).cast<std::string>(), "A");
}

// Separates two ways a handle can end. Losing the last Python name leaves whatever other handles
// share intact, so a member or an iterator stays usable; an explicit delete_ call makes that one
// object raise ValueError under whatever name it is held.
TEST_F(DriParamModuleTest, HandlesKeepWhatTheyShareAliveAndDeletedOnesRaise)
{
    auto host = std::make_shared<PtParam>();
    host->dX = 1.25;
    py::dict scope;
    scope["hp"] = Wrap(host);
    // The collections after del make sure that c and the iterator are not saved by garbage that
    // merely lingers. Deleting v leaves its iterator readable, as the iterator holds the elements
    // itself. The name kept refers to the same object as hp, so deleting through one makes the
    // other raise too.
    EXPECT_EQ(RunSnippet(R"(
import gc
arc = d.new_ArcInfo()
c = d.ArcInfo_centerPt_get(arc)
rows = d.NCSection_strNCRowList_get(d.new_NCSection())
del arc
gc.collect()
d.PtParam_dX_set(c, 7)
assert d.PtParam_dX_get(c) == 7.0
d.StrVector_push_back(rows, "kept")
it = d.StrVector_begin(rows)
del rows
gc.collect()
assert d.SwigPyIterator_value(it) == "kept"

p = d.new_PtParam()
d.delete_PtParam(p)
raises(ValueError, d.PtParam_dX_get, p, text="invalid null reference in method 'PtParam_dX_get', argument 1 of type 'Quorvant::PtParam *'")
raises(ValueError, d.delete_PtParam, p)
v = d.new_IntVector([1])
ref = d.IntVector_begin(v)
d.delete_IntVector(v)
raises(ValueError, d.IntVector_size, v)
assert d.SwigPyIterator_value(ref) == 1
d.delete_SwigPyIterator(ref)
raises(ValueError, d.SwigPyIterator_value, ref)

kept = hp
d.delete_PtParam(hp)
raises(ValueError, d.PtParam_dX_get, kept)

# A member's getter gives one handle again while it lives; one the script deleted is
# replaced by a new one of the same member; the structure's delete lets the members go.
sec = d.new_NCSection()
rows = d.NCSection_strNCRowList_get(sec)
assert d.NCSection_strNCRowList_get(sec) is rows and d.NCSection_iNCRowIDList_get(sec) is not rows
arc = d.new_ArcInfo()
assert d.ArcInfo_centerPt_get(arc) is d.ArcInfo_centerPt_get(arc) and d.ArcInfo_startPt_get(arc) is not d.ArcInfo_centerPt_get(arc)
d.StrVector_push_back(rows, "a")
d.delete_StrVector(rows)
again = d.NCSection_strNCRowList_get(sec)
assert again is not rows and list(again) == ["a"]
raises(ValueError, d.StrVector_size, rows)
d.delete_NCSection(sec)
d.StrVector_push_back(again, "b")
assert list(again) == ["a", "b"]
raises(ValueError, d.NCSection_strNCRowList_get, sec)
)",
                         scope),
              "");
    EXPECT_EQ(host->dX, 1.25); // the host's structure is untouched by the script's delete

    // A host structure that the script keeps after the call stays readable even when the
    // host has let go of it.
    auto passed = std::make_shared<RET_INFO>();
    passed->strDbgMsg = "from the host";
    scope["ret"] = Wrap(passed);
    // Stored in builtins because the scope is about to be emptied, and builtins is shared by the
    // snippets of one interpreter.
    EXPECT_EQ(RunSnippet("import builtins\nbuiltins.kept_ret = ret\n", scope), "");
    // Drops the scope's reference to the object; together with the reset below, that leaves the
    // object in builtins as what keeps the structure alive.
    scope.clear();
    passed.reset();
    // Run without the old scope, so the object can be reached through builtins alone. The
    // collection comes first so that the read cannot succeed on leftovers.
    EXPECT_EQ(RunSnippet("import builtins, gc\ngc.collect()\nassert d.RET_INFO_strDbgMsg_get(builtins.kept_ret) == 'from the host'\n"), "");
}

// A handle found once is found again by its address: when it goes, a capsule of other code
// that takes its place (pymalloc hands the freed block out next) is still refused.
TEST_F(DriParamModuleTest, AForeignCapsuleWhereAHandleWasIsRefused)
{
    // The capsules carry the pointer value 1 because PyCapsule_New refuses null; nothing may read
    // through it. Each round uses a handle, frees it and makes four foreign capsules to raise the
    // chance that one lands at the old address. The last assertion requires that this happened at
    // least once, since otherwise the refusals would not have tested a reused address.
    EXPECT_EQ(RunSnippet(R"(
import ctypes
new = ctypes.pythonapi.PyCapsule_New
new.restype = ctypes.py_object
new.argtypes = (ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p)
text = "in method 'PtParam_dX_get', argument 1 of type 'Quorvant::PtParam *'"
reused = 0
for k in range(50):
    p = d.new_PtParam()
    d.PtParam_dX_set(p, k)
    assert d.PtParam_dX_get(p) == k
    place = id(p)
    del p
    foreign = [new(1, None, None) for _ in range(4)]
    reused += any(id(f) == place for f in foreign)
    for f in foreign:
        raises(TypeError, d.PtParam_dX_get, f, text=text)
assert reused > 0, "no foreign capsule took a handle's place"
)"),
              "");
}

// Uses no fixture because it starts and ends interpreters itself. State kept on the C++ side, such
// as registered classes, must not survive into the next interpreter, where the old class objects
// no longer exist.
TEST(DriParamRestartTest, EveryInterpreterGetsAFreshModule)
{
    // The second round is the one that can fail on leftovers: its first assertion expects a
    // PyCapsule, and would see an instance of P if the registration from the first round were
    // still in force.
    for (int round = 0; round < 2; ++round) {
        // Ends with the loop body, so the first interpreter is finished before the second starts.
        py::scoped_interpreter interpreter(false);
        py::module_::import(DriParamModule::Name);
        EXPECT_EQ(RunSnippet(R"(
class P: pass
assert type(d.ArcInfo_startPt_get(d.new_ArcInfo())).__name__ == "PyCapsule"
d.PtParam_swigregister(P)
assert isinstance(d.ArcInfo_startPt_get(d.new_ArcInfo()), P)
assert len([n for n in vars(d) if not n.startswith("__")]) == 258
)"),
                  "")
            << "round " << round;
    }
}

// Loads the module in a separate Python process, without the embedding the other tests rely on,
// and checks the count, the first and last names, and one field written and read.
TEST(DriParamExtensionTest, PlainPython3ImportsTheStandaloneModule)
{
    // The directory is put on PYTHONPATH for this command alone, ASAN_OPTIONS is emptied so the
    // child does not inherit the test's settings, and -B keeps Python from writing bytecode files.
    // The script uses single quotes because the shell's double quotes surround it. Errors go to
    // the same pipe as the output, so a traceback appears in the failure text.
    std::string command = std::string("PYTHONPATH='") + QV_DRIPARAM_EXTENSION_DIR + "' ASAN_OPTIONS= " +
                          QV_SYSTEM_PYTHON3 +
                          " -B -c \"import _DriParam as d; "
                          "names = [n for n in vars(d) if not n.startswith('__')]; "
                          "print(len(names), names[0], names[-1]); "
                          "p = d.new_PtParam(); d.PtParam_dX_set(p, 2); print(d.PtParam_dX_get(p)); "
                          "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads until the child closes its output, so the child is not cut off while still printing.
    // Lines longer than the buffer arrive in pieces and are joined again by the append.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    // The result is the child's wait status, which is 0 when Python exited normally with code 0; a
    // failed import or an uncaught exception makes it non-zero.
    EXPECT_EQ(pclose(pipe), 0) << output;
    // An exact match, so an extra warning on either stream fails it too. The 2 passed in comes
    // back as 2.0 because the field is a double.
    EXPECT_EQ(output, "258 SWIG_PyInstanceMethod_New SeqLoopInfo_swigregister\n2.0\n");
}

} // namespace
} // namespace Quorvant
