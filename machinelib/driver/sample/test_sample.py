"""The sample driver's rows and the NC checker, run on the standalone _DriParam extension.

From the package folder, with the extension's folder on PYTHONPATH:
    python3 -B -m unittest
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest

import DriParam as p
import check_nc
import ncfmt
from DriFacade import DriFacade

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def rows(section):
    return list(zip(section.iCanIdxList, section.iNCRowIDList, section.strNCRowList))


def pt(x, y):
    point = p.PtParam()
    point.dX, point.dY = x, y
    return point


def arc_info(start, end, centre, sweep):
    arc = p.ArcInfo()
    arc.startPt, arc.endPt, arc.centerPt, arc.dSweepAngle = pt(*start), pt(*end), pt(*centre), sweep
    return arc


def nc_config(*values):
    config = p.NCConfigItemList()
    for uid, data_type, i, dv in values:
        config.iUniqueIDList.append(uid)
        config.iDataTypeList.append(data_type)
        config.iValList.append(i)
        config.dValList.append(dv)
        config.strValList.append("")
        config.bValList.append(0)
    return config


# A small sheet's path, as the cut-node list gives it: a fly cut of two holes with a beam-off
# move between them (a turn made of an arc among them), a loop of cut side 0 with lead-in,
# a micro-joint and lead-out, a loop of cut side 1 without leads, and a grid line on the path.
#   ("rapid", x, y), ("pierce", side, real, drop, fly), ("cut"|"lead"|"off", x, y),
#   ("arc", kind, (cx, cy), (x, y), sweep), ("unpierce", raise, fly)
SHEET_PATH = [
    ("rapid", 10, 0),
    ("pierce", 2, 1, 1, 1),
    ("cut", 20, 0), ("off", 30, 0), ("cut", 40, 0),
    ("arc", "off", (40, 5), (40, 10), math.pi),
    ("cut", 30, 10), ("off", 20, 10), ("cut", 10, 10),
    ("unpierce", 1, 1),
    ("rapid", 100, 95),
    ("pierce", 0, 1, 1, 0),
    ("lead", 100, 100), ("cut", 150, 100), ("cut", 150, 140),
    ("unpierce", 1, 0), ("rapid", 150, 145), ("pierce", 0, 1, 1, 0),
    ("cut", 150, 150), ("cut", 100, 150), ("cut", 100, 100), ("lead", 95, 100),
    ("unpierce", 0, 0),
    ("rapid", 200, 100),
    ("pierce", 1, 1, 0, 0),
    ("arc", "cut", (210, 100), (200, 100), -2 * math.pi),
    ("unpierce", 1, 0),
    ("rapid", 300, 0),
    ("pierce", 2, 1, 1, 0), ("cut", 300, 50), ("unpierce", 1, 0),
]


def check_path(steps):
    """The checker's path lines of the steps."""
    lines = []
    for step in steps:
        if step[0] in ("rapid", "cut", "lead", "off"):
            lines.append("%s %s %s" % step)
        elif step[0] == "arc":
            lines.append("%s %s %s" % (step[1], step[3][0], step[3][1]))
        elif step[0] == "pierce":
            lines.append("pierce %d" % step[1])
        else:
            lines.append("unpierce")
    return lines


def run_steps(driver, steps):
    """The program rows the driver writes for the steps, header and tail included."""
    def call(method, *args):
        section = p.NCSection()
        getattr(driver, method)(*args, section, p.RET_INFO())
        return rows(section)
    out = call("OutputHeader")
    position = (0, 0)
    for step in steps:
        kind = step[0]
        if kind == "rapid":
            out += call("OutputTraceLine", pt(*position), pt(step[1], step[2]))
            position = step[1:]
        elif kind == "pierce":
            out += call("OutputDoPierce", pt(*position), *step[1:])
        elif kind == "unpierce":
            out += call("OutputUnPierce", pt(*position), *step[1:])
        elif kind == "arc":
            out += call("OutputCutArc", arc_info(position, step[3], step[2], step[4]), int(step[1] == "off"), 0)
            position = step[3]
        else:
            out += call("OutputCutLine", pt(*position), pt(step[1], step[2]), int(kind == "off"), int(kind == "lead"))
            position = step[1:]
    out += call("OutputTail")
    return [text for _, _, text in sorted(out, key=lambda r: (r[0], r[1]))]


class SampleDriverTest(unittest.TestCase):
    def setUp(self):
        parts = p.PartInfoList()
        for part_id, name, count, w, h in (("7", "Flansch ÄÖ", 2, 30, 10), ("9", "Plate", 1, 40, 20)):
            parts.strPartIDList.append(part_id)
            parts.strPartNameList.append(name)
            parts.iPartCountList.append(count)
            parts.dPartWidthList.append(w)
            parts.dPartHeightList.append(h)
        sheet = p.SheetInfo()
        sheet.strSheetname, sheet.strMaterial, sheet.dThickness = "S1", "Steel", 2
        self.driver = DriFacade()
        self.driver.InitDriver(parts, sheet, p.MachineInfo(), nc_config((1800, 3, 0, 2500.5), (1801, 1, 12, 0.0)),
                               1000, p.RET_INFO())

    def call(self, method, *args):
        section = p.NCSection()
        getattr(self.driver, method)(*args, section, p.RET_INFO())
        return rows(section)

    def texts(self, *calls):
        return [r[2] for c in calls for r in self.call(*c)]

    def test_header_parts_and_end_go_to_their_cans(self):
        self.assertEqual(self.call("OutputHeader"), [
            (0, 0, "%"), (0, 1, "O1000 (S1)"), (0, 2, "(MATERIAL Steel T2.000)"), (0, 3, "G90 G17 G21"),
            (5, 4, "(PART 7 Flansch ÄÖ QTY 2 W30.000 H10.000)"), (5, 5, "(PART 9 Plate QTY 1 W40.000 H20.000)"),
            (999, 6, "M30"), (999, 7, "%")])
        self.assertEqual(self.call("OutputTail"), [(998, 8, "G00 X0.000 Y0.000")])

    def test_the_products_inch_unit_gives_g20(self):
        for unit, word in ((0, "G20"), (1, "G21")):
            self.driver.InitDriver(p.PartInfoList(), p.SheetInfo(), p.MachineInfo(), nc_config((-1, 1, unit, 0.0)),
                                   1000, p.RET_INFO())
            self.assertEqual(self.call("OutputHeader")[3][2], "G90 G17 " + word)

    def test_moves_carry_the_feed_once_after_a_pierce(self):
        arc = arc_info((10, 0), (0, 10), (0, 0), math.pi / 2)
        cw = arc_info((0, 10), (10, 0), (0, 0), -math.pi / 2)
        self.assertEqual(self.texts(("OutputTraceLine", pt(0, 0), pt(10, 0)),
                                    ("OutputDoPierce", pt(10, 0), 2, 1, 0, 0),
                                    ("OutputCutArc", arc, 0, 0),
                                    ("OutputCutLine", pt(0, 10), pt(-1.23456, 10), 0, 0),
                                    ("OutputCutArc", cw, 0, 0),
                                    ("OutputUnPierce", pt(10, 0), 0, 0),
                                    ("OutputDoPierce", pt(10, 0), 2, 0, 0, 0),
                                    ("OutputCutLine", pt(10, 0), pt(11, 0), 0, 0),
                                    ("OutputResetInstruction",)), [
            "G00 X10.000 Y0.000", "M10", "M07", "G03 X0.000 Y10.000 I-10.000 J0.000 F2500.500",
            "G01 X-1.235 Y10.000", "G02 X10.000 Y0.000 I0.000 J-10.000", "M08", "M07 (NO PIERCE)",
            "G01 X11.000 Y0.000 F2500.500", "M72 (RESET)"])

    def test_a_residue_of_either_sign_under_half_a_thousandth_is_written_as_zero(self):
        # The same point read back from a stored sheet may carry a residue of the other sign:
        # both give one program. Values of half a thousandth and more keep their sign.
        for residue in (-0.0004, 0.0004, -1e-12, 1e-12, -0.0):
            self.driver.InitDriver(p.PartInfoList(), p.SheetInfo(), p.MachineInfo(), nc_config(), 1000, p.RET_INFO())
            arc = arc_info((residue, -5), (-residue, 5), (residue, 0), math.pi)
            self.assertEqual(self.texts(("OutputTraceLine", pt(0, 0), pt(residue, residue)),
                                        ("OutputDoPierce", pt(residue, -5), 2, 1, 0, 0),
                                        ("OutputCutLine", pt(residue, -5), pt(residue, -5), 0, 0),
                                        ("OutputCutArc", arc, 0, 0),
                                        ("OutputCutLine", pt(-residue, 5), pt(-10, residue), 0, 1)), [
                "G00 X0.000 Y0.000", "G00 X0.000 Y-5.000", "M10", "M07", "G01 X0.000 Y-5.000 F1000.000",
                "G03 X0.000 Y5.000 I0.000 J5.000", "G01 X-10.000 Y0.000 (LEAD)"], residue)
        self.assertEqual(ncfmt.num(-0.0004), "0.000")
        self.assertEqual(ncfmt.num(-0.0006), "-0.001")

    def test_beam_off_moves_switch_the_beam_off_and_on_at_feed(self):
        self.assertEqual(self.texts(("OutputTraceLine", pt(0, 0), pt(0, 0)),
                                    ("OutputDoPierce", pt(0, 0), 2, 1, 1, 1),
                                    ("OutputCutLine", pt(0, 0), pt(10, 0), 0, 0),
                                    ("OutputCutLine", pt(10, 0), pt(30, 0), 1, 0),
                                    ("OutputCutArc", arc_info((30, 0), (30, 10), (30, 5), math.pi), 1, 0),
                                    ("OutputCutLine", pt(30, 10), pt(40, 10), 0, 0),
                                    ("OutputUnPierce", pt(40, 10), 1, 1)), [
            "G00 X0.000 Y0.000", "(FLY CUT START)", "M10", "M07", "G01 X10.000 Y0.000 F2500.500",
            "M08", "G01 X30.000 Y0.000", "G03 X30.000 Y10.000 I0.000 J5.000",
            "M07", "G01 X40.000 Y10.000", "M08", "M11", "(FLY CUT END)"])

    def test_kerf_sides_leads_and_the_head(self):
        self.assertEqual(self.texts(("OutputTraceLine", pt(0, 0), pt(5, 0)),
                                    ("OutputDoPierce", pt(5, 0), 0, 1, 1, 0),
                                    ("OutputCutLine", pt(5, 0), pt(5, 5), 0, 1),
                                    ("OutputCutLine", pt(5, 5), pt(9, 5), 0, 0),
                                    ("OutputUnPierce", pt(9, 5), 0, 0),
                                    ("OutputTraceLine", pt(9, 5), pt(20, 5)),
                                    ("OutputDoPierce", pt(20, 5), 1, 1, 0, 0),
                                    ("OutputCutLine", pt(20, 5), pt(20, 9), 0, 0),
                                    ("OutputUnPierce", pt(20, 9), 1, 0),
                                    ("OutputDoPierce", pt(30, 0), 2, 1, 1, 0)), [
            "G00 X5.000 Y0.000", "M10", "M07", "G41", "G01 X5.000 Y5.000 F2500.500 (LEAD)", "G01 X9.000 Y5.000",
            "M08", "G40", "G00 X20.000 Y5.000", "M07", "G42", "G01 X20.000 Y9.000 F2500.500", "M08", "G40", "M11",
            "G00 X30.000 Y0.000", "M10", "M07"])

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
        self.assertEqual(self.call("OutputCutLine", pt(0, 0), pt(1, 0), 0, 0)[-1][2], "G01 X1.000 Y0.000 F1000.000")


    def test_a_condition_is_written_when_its_value_changes(self):
        def conds(*values):
            lists = p.CondInfoList()
            for uid, data_type, value in values:
                lists.iUniqueIDList.append(uid)
                lists.iDataTypeList.append(data_type)
                lists.iValList.append(value if data_type == 1 else 0)
                lists.bValList.append(value if data_type == 2 else 0)
                lists.dValList.append(value if data_type == 3 else 0.0)
                lists.strValList.append(value if data_type == 0 else "")
            return lists
        laser, other = p.ToolInfo(), p.ToolInfo()
        laser.strToolName, laser.dToolSize = "Laser", 0.2
        other.strToolName, other.dToolSize = "Plasma", 1.5
        first = (conds((31, 3, 0.5), (35, 2, 1)), conds((32, 0, "slow")), conds((33, 3, 2500.0), (34, 1, 3)))
        # (tool, conditions) in call order, and the rows each select writes.
        cases = [
            ((laser,) + first, ["T1 M06 (Laser W0.200)", "#31=0.500", "#35=1", "(32=slow)", "#33=2500.000", "#34=3"]),
            ((laser,) + first, ["T1 M06 (Laser W0.200)"]),
            ((other, conds((31, 3, 0.5)), conds(), conds((33, 3, 1800.0))), ["T2 M06 (Plasma W1.500)", "#33=1800.000"]),
            ((laser,) + first, ["T1 M06 (Laser W0.200)", "#33=2500.000"]),
            ((laser, conds((31, 3, 0.5), (35, 2, 0)), conds((32, 0, "fast")), conds()),
             ["T1 M06 (Laser W0.200)", "#35=0", "(32=fast)"]),
            # A value is compared as written: one that differs past the third decimal is in
            # force already, and so is a zero of the other sign (written as 0.000); NaN is
            # written as its text says, once.
            ((laser, conds((31, 3, 0.5004)), conds(), conds((33, 3, 0.0))), ["T1 M06 (Laser W0.200)", "#33=0.000"]),
            ((laser, conds(), conds(), conds((33, 3, -0.0))), ["T1 M06 (Laser W0.200)"]),
            ((laser, conds((31, 3, float("nan"))), conds(), conds()), ["T1 M06 (Laser W0.200)", "#31=nan"]),
            ((laser, conds((31, 3, float("nan"))), conds(), conds()), ["T1 M06 (Laser W0.200)"]),
            # A unique id listed twice keeps its first place and takes the later value.
            ((laser, conds((34, 1, 4), (36, 1, 1), (34, 1, 5)), conds(), conds()),
             ["T1 M06 (Laser W0.200)", "#34=5", "#36=1"]),
        ]
        for args, expected in cases:
            self.assertEqual([r[2] for r in self.call("OutputSelectTool", *args)], expected)
        # The same lists changed in place (the NC generator hands the driver the same objects
        # with new values) give the rows of their new values, not those of a list read before.
        self.call("OutputSelectTool", laser, *first)
        p._DriParam.DoubleVector___setitem__(first[0].dValList, 0, 0.75)
        p._DriParam.IntVector___setitem__(first[2].iValList, 1, 7)
        self.assertEqual([r[2] for r in self.call("OutputSelectTool", laser, *first)],
                         ["T1 M06 (Laser W0.200)", "#31=0.750", "#34=7"])
        # A new run starts with no value in force.
        self.driver.InitDriver(p.PartInfoList(), p.SheetInfo(), p.MachineInfo(), p.NCConfigItemList(), 1000, p.RET_INFO())
        self.assertEqual(len(self.call("OutputSelectTool", laser, *first)), 6)


class NCCheckerTest(unittest.TestCase):
    def test_the_sample_drivers_program_of_a_sheet_passes(self):
        driver = DriFacade()
        driver.InitDriver(p.PartInfoList(), p.SheetInfo(), p.MachineInfo(), p.NCConfigItemList(), 1000, p.RET_INFO())
        program = run_steps(driver, SHEET_PATH)
        path = check_nc.read_path(check_path(SHEET_PATH))
        self.assertEqual(check_nc.check(program, path), [])
        self.assertIn("(LEAD)", "\n".join(program))

    def test_the_old_drivers_program_is_refused(self):
        # Written by the sample driver before it honoured the flags, for SHEET_PATH.
        with open(os.path.join(FIXTURES, "old_driver.nc"), encoding="utf-8") as f:
            program = f.read().splitlines()
        with open(os.path.join(FIXTURES, "old_driver.path"), encoding="utf-8") as f:
            path = check_nc.read_path(f.read().splitlines())
        faults = check_nc.check(program, path)
        text = "\n".join(faults)
        self.assertIn("the beam-off move to (30.000, 0.000) is cut: the beam is on", text)
        self.assertIn("runs with no compensation, not G41", text)
        self.assertIn("runs with no compensation, not G42", text)
        self.assertIn("the beam comes on with the head up", text)

    def test_faults_of_the_dialect_name_their_row(self):
        cases = [
            (["M10", "M07", "G00 X1 Y1"], None, "row 3: a rapid move with the beam on"),
            (["G00 X0 Y0", "M10", "M07", "G41", "G01 X1 Y0", "M08", "G00 X5 Y5"], None,
             "row 7: a rapid move with G41 on"),
            (["G00 X0 Y0", "M10", "M07", "G02 X10 Y0 I3 J0"], None, "row 4: the arc's end is 7.0000 from its centre"),
            (["G00 X0 Y0", "G01 X1 Y0"], ["rapid 0 0", "pierce 2", "cut 1 0", "unpierce"],
             "row 2: a cutting move with the beam off"),
            (["G00 X0 Y0", "M10", "M07", "G00 X1 Y0"], ["rapid 0 0", "pierce 2", "off 1 0", "unpierce"],
             "row 4: the path's off move is written as a rapid move"),
            (["G00 X0 Y0", "M10", "M07", "G01 X1 Y0", "M08"], ["rapid 0 0", "pierce 2", "cut 1 0.5", "unpierce"],
             "row 4: the move ends at (1.000, 0.000), the path's at (1.000, 0.500)"),
            (["G00 X0 Y0", "M10", "M07", "G42", "G01 X1 Y0", "M08", "G40", "M11", "M30"],
             ["rapid 0 0", "pierce 2", "cut 1 0", "unpierce", "rapid 3 3"], "the program has 2 moves, the path 3"),
            (["M10", "M07", "M30"], None, "row 3: the program ends with the beam on"),
        ]
        for rows_, path, fault in cases:
            with self.subTest(fault=fault):
                faults = check_nc.check(rows_, check_nc.read_path(path) if path else None)
                self.assertTrue(any(f.startswith(fault) for f in faults), faults)

    def test_the_command_line_exits_with_the_faults(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.nc")
            with open(good, "w", encoding="utf-8") as f:
                f.write("G00 X0 Y0\r\nM10\r\nM07\r\nG01 X1 Y0 (Maß ø)\r\nM08\r\nM11\r\nM30\r\n")
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_nc.py")
            ok = subprocess.run([sys.executable, script, good], capture_output=True, text=True)
            self.assertEqual((ok.returncode, ok.stdout), (0, "OK: 7 rows\n"))
            bad = subprocess.run([sys.executable, script, "--path", os.path.join(FIXTURES, "old_driver.path"),
                                  os.path.join(FIXTURES, "old_driver.nc")], capture_output=True, text=True)
            self.assertEqual(bad.returncode, 1)
            self.assertIn("is cut: the beam is on", bad.stdout)


if __name__ == "__main__":
    unittest.main()
