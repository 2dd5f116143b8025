"""The sample driver's rows, run on the standalone _DriParam extension.

From the package folder, with the extension's folder on PYTHONPATH:
    python3 -B -m unittest
"""
import math
import unittest

import DriParam as p
from DriFacade import DriFacade


def rows(section):
    return list(zip(section.iCanIdxList, section.iNCRowIDList, section.strNCRowList))


def pt(x, y):
    point = p.PtParam()
    point.dX, point.dY = x, y
    return point


class SampleDriverTest(unittest.TestCase):
    def setUp(self):
        parts = p.PartInfoList()
        for part_id, name, count in (("7", "Flansch ÄÖ", 2), ("9", "Plate", 1)):
            parts.strPartIDList.append(part_id)
            parts.strPartNameList.append(name)
            parts.iPartCountList.append(count)
        sheet = p.SheetInfo()
        sheet.strSheetname, sheet.strMaterial, sheet.dThickness = "S1", "Steel", 2
        config = p.NCConfigItemList()
        for uid, data_type, i, dv in ((1800, 3, 0, 2500.5), (1801, 1, 12, 0.0)):
            config.iUniqueIDList.append(uid)
            config.iDataTypeList.append(data_type)
            config.iValList.append(i)
            config.dValList.append(dv)
            config.strValList.append("")
            config.bValList.append(0)
        self.driver = DriFacade()
        self.driver.InitDriver(parts, sheet, p.MachineInfo(), config, 1000, p.RET_INFO())

    def call(self, method, *args):
        section = p.NCSection()
        getattr(self.driver, method)(*args, section, p.RET_INFO())
        return rows(section)

    def test_header_parts_and_end_go_to_their_cans(self):
        self.assertEqual(self.call("OutputHeader"), [
            (0, 0, "%"), (0, 1, "O1000 (S1)"), (0, 2, "(MATERIAL Steel T2.000)"), (0, 3, "G90 G17"),
            (5, 4, "(PART 7 Flansch ÄÖ QTY 2)"), (5, 5, "(PART 9 Plate QTY 1)"), (999, 6, "M30"), (999, 7, "%")])
        self.assertEqual(self.call("OutputTail"), [(998, 8, "G00 X0.000 Y0.000")])

    def test_moves_carry_the_feed_once_after_a_pierce(self):
        arc = p.ArcInfo()
        arc.startPt, arc.endPt, arc.centerPt, arc.dSweepAngle = pt(10, 0), pt(0, 10), pt(0, 0), math.pi / 2
        cw = p.ArcInfo()
        cw.startPt, cw.endPt, cw.centerPt, cw.dSweepAngle = pt(0, 10), pt(10, 0), pt(0, 0), -math.pi / 2
        texts = [r[2] for r in (self.call("OutputTraceLine", pt(0, 0), pt(10, 0)) +
                                self.call("OutputDoPierce", pt(10, 0), 2, 1, 0, 0) +
                                self.call("OutputCutArc", arc, 0, 0) +
                                self.call("OutputCutLine", pt(0, 10), pt(-1.23456, 10), 0, 0) +
                                self.call("OutputCutArc", cw, 0, 0) +
                                self.call("OutputUnPierce", pt(10, 0), 0, 0) +
                                self.call("OutputDoPierce", pt(10, 0), 2, 0, 0, 0) +
                                self.call("OutputCutLine", pt(10, 0), pt(11, 0), 0, 0) +
                                self.call("OutputResetInstruction"))]
        self.assertEqual(texts, [
            "G00 X10.000 Y0.000", "M07", "G03 X0.000 Y10.000 I-10.000 J0.000 F2500.500",
            "G01 X-1.235 Y10.000", "G02 X10.000 Y0.000 I0.000 J-10.000", "M08", "(NO PIERCE)",
            "G01 X11.000 Y0.000 F2500.500", "M72 (RESET)"])

    def test_tool_conditions_loop_info_and_the_default_speed(self):
        def conds(*values):
            lists = p.CondInfoList()
            for uid, data_type, i, dv, text, b in values:
                for field, v in (("iUniqueIDList", uid), ("iDataTypeList", data_type), ("iValList", i),
                                 ("dValList", dv), ("strValList", text), ("bValList", b)):
                    getattr(lists, field).append(v)
            return lists
        tool = p.ToolInfo()
        tool.strToolName, tool.dToolSize = "Laser", 0.2
        got = [r[2] for r in self.call("OutputSelectTool", tool, conds((3, 2, 0, 0.0, "", -1)),
                                       conds((4, 0, 0, 0.0, "slow", 0)), conds((5, 3, 0, 1.5, "", 0), (6, 1, 7, 0.0, "", 0)))]
        self.assertEqual(got, ["T1 M06 (Laser W0.200)", "#3=-1", "(4=slow)", "#5=1.500", "#6=7"])
        empty = p.CondInfoList()
        other = p.ToolInfo()
        other.strToolName, other.dToolSize = "Laser", 0.3
        numbers = [self.call("OutputSelectTool", t, empty, empty, empty)[0][2].split()[0] for t in (other, tool, other)]
        self.assertEqual(numbers, ["T2", "T1", "T2"])
        loop = p.SeqLoopInfo()
        loop.strPartIDList.append("7")
        loop.strPartIDList.append("9")
        loop.iSequenceType, loop.iBoundaryLoop, loop.strCommonCutGroupName = 3, 1, "Gruppe Ä"
        self.assertEqual(self.call("OutputSeqLoopInfo", loop)[0][2], "(LOOP 7 9 SEQ3 BOUNDARY GROUP Gruppe Ä)")

        self.driver.InitDriver(p.PartInfoList(), p.SheetInfo(), p.MachineInfo(), p.NCConfigItemList(), 1000, p.RET_INFO())
        self.call("OutputDoPierce", pt(0, 0), 2, 1, 0, 0)
        self.assertEqual(self.call("OutputCutLine", pt(0, 0), pt(1, 0), 0, 0), [(500, 1, "G01 X1.000 Y0.000 F1000.000")])


if __name__ == "__main__":
    unittest.main()
