#pragma once
// The structures and list types that driver scripts exchange with the system through the
// script module "_DriParam". Driver packages rely on every name, type and field order here:
// the structures and the module's functions are both generated from the one field table
// below, so that a name or an order cannot drift between them.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

using StrVector = std::vector<std::string>;
using IntVector = std::vector<int32_t>;
using DoubleVector = std::vector<double>;

// The structures, in declaration order: X(name).
#define QV_DRIPARAM_STRUCTS(X) \
    X(TestType)                \
    X(LongInt)                 \
    X(PartInfoList)            \
    X(SheetInfo)               \
    X(MachineInfo)             \
    X(NCConfigItemList)        \
    X(RET_INFO)                \
    X(PtParam)                 \
    X(NCSection)               \
    X(CondInfoList)            \
    X(ArcInfo)                 \
    X(ToolInfo)                \
    X(SeqLoopInfo)

// The fields of each structure, in declaration order: F(structure, field, kind). The kinds are
// Int (32-bit), Int64, Double, Str (UTF-8 text), StrList, IntList, DoubleList and Point.
#define QV_DRIPARAM_FIELDS_TestType(F) F(TestType, iTmp, Int) F(TestType, strTmp, Str) F(TestType, strList, StrList)
#define QV_DRIPARAM_FIELDS_LongInt(F) F(LongInt, llLongInt, Int64)
#define QV_DRIPARAM_FIELDS_PartInfoList(F)                                                                  \
    F(PartInfoList, strPartIDList, StrList) F(PartInfoList, strPartNameList, StrList)                       \
    F(PartInfoList, dPartHeightList, DoubleList) F(PartInfoList, dPartWidthList, DoubleList)                \
    F(PartInfoList, iPartCountList, IntList)
#define QV_DRIPARAM_FIELDS_SheetInfo(F)                                                                     \
    F(SheetInfo, strSheetname, Str) F(SheetInfo, dSheetHeight, Double) F(SheetInfo, dSheetWidth, Double)    \
    F(SheetInfo, dThickness, Double) F(SheetInfo, strMaterial, Str)
#define QV_DRIPARAM_FIELDS_MachineInfo(F)                                                                   \
    F(MachineInfo, strMacName, Str) F(MachineInfo, dTableLength, Double) F(MachineInfo, dTableWidth, Double) \
    F(MachineInfo, clampPosList, DoubleList)
#define QV_DRIPARAM_CONFIG_LISTS(F, S)                                                                      \
    F(S, iUniqueIDList, IntList) F(S, iDataTypeList, IntList) F(S, iValList, IntList)                       \
    F(S, dValList, DoubleList) F(S, strValList, StrList) F(S, bValList, IntList)
#define QV_DRIPARAM_FIELDS_NCConfigItemList(F) QV_DRIPARAM_CONFIG_LISTS(F, NCConfigItemList)
#define QV_DRIPARAM_FIELDS_RET_INFO(F) F(RET_INFO, iRetCode, Int) F(RET_INFO, strDbgMsg, Str)
#define QV_DRIPARAM_FIELDS_PtParam(F) F(PtParam, dX, Double) F(PtParam, dY, Double)
#define QV_DRIPARAM_FIELDS_NCSection(F) \
    F(NCSection, iNCRowIDList, IntList) F(NCSection, strNCRowList, StrList) F(NCSection, iCanIdxList, IntList)
#define QV_DRIPARAM_FIELDS_CondInfoList(F) QV_DRIPARAM_CONFIG_LISTS(F, CondInfoList)
#define QV_DRIPARAM_FIELDS_ArcInfo(F)                                                                       \
    F(ArcInfo, centerPt, Point) F(ArcInfo, startPt, Point) F(ArcInfo, endPt, Point)                        \
    F(ArcInfo, dRadius, Double) F(ArcInfo, dStartAngle, Double) F(ArcInfo, dSweepAngle, Double)
#define QV_DRIPARAM_FIELDS_ToolInfo(F) F(ToolInfo, strToolName, Str) F(ToolInfo, dToolSize, Double)
#define QV_DRIPARAM_FIELDS_SeqLoopInfo(F)                                                                   \
    F(SeqLoopInfo, iBoundaryLoop, Int) F(SeqLoopInfo, strPartIDList, StrList)                               \
    F(SeqLoopInfo, iSequenceType, Int) F(SeqLoopInfo, strCommonCutGroupName, Str)

// The C++ type of each kind.
#define QV_DRIPARAM_TYPE_Int int32_t
#define QV_DRIPARAM_TYPE_Int64 int64_t
#define QV_DRIPARAM_TYPE_Double double
#define QV_DRIPARAM_TYPE_Str std::string
#define QV_DRIPARAM_TYPE_StrList StrVector
#define QV_DRIPARAM_TYPE_IntList IntVector
#define QV_DRIPARAM_TYPE_DoubleList DoubleVector
#define QV_DRIPARAM_TYPE_Point PtParam

// Every structure is a plain aggregate: numbers 0, texts and lists empty.
#define QV_DRIPARAM_MEMBER(S, field, kind) QV_DRIPARAM_TYPE_##kind field{};
#define QV_DRIPARAM_STRUCT(S) \
    struct S {                \
        QV_DRIPARAM_FIELDS_##S(QV_DRIPARAM_MEMBER) \
    };
// PtParam comes before ArcInfo in declaration order, so the aggregates are declared in it.
QV_DRIPARAM_STRUCTS(QV_DRIPARAM_STRUCT)
#undef QV_DRIPARAM_STRUCT
#undef QV_DRIPARAM_MEMBER

} // namespace Quorvant
