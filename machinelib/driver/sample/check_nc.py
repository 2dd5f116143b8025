"""The NC checker of the sample dialect: replays an NC program and refuses what would cut
wrongly on the machine.

    python3 check_nc.py [--path PATH] PROGRAM.nc

The program is replayed row by row with the machine's state: beam (M07 on, M08 off), head
(M10 down, M11 up), kerf compensation (G41, G42, G40) and the head's position (G00, G01, G02,
G03 with X, Y, I, J). Refused, each naming the row:
  - a rapid move (G00) with the beam on, or with the compensation active;
  - the beam switched on with the head up;
  - an arc whose end does not lie on its circle (its start is where the head stands);
  - the beam or the compensation still on, or the head down, at the program's end (M30).

With --path the program is also held against the cut-node path it was made from, one move
a line, in path order (the NC test support writes it):
    rapid X Y      a rapid move
    cut X Y        a cutting move (line or arc) of the contour
    lead X Y       a cutting move of a lead
    off X Y        a beam-off move (shut-down 1): at feed, with the beam off
    pierce SIDE    the beam comes on; SIDE 0 wants G41, 1 G42, 2 no compensation
    unpierce       the beam goes off
Then also refused: a cutting move with the beam off, a beam-off move that is cut (the beam
on) or written as a rapid, a move that ends elsewhere than its path move, a cutting move
without the compensation its pierce's side asks for (or with one that it does not), and a
program with more or fewer moves than the path (a rapid move to a pierce point that the
path lacks, made before the beam comes on, and rapid moves after the path's end, the
return to the origin, are let pass).

Exit status 0 when the program passes, 1 with one line per fault, 2 for unreadable input.
"""
import re
import sys

TOLERANCE = 0.0011  # three decimals, rounded on both sides
WORD = re.compile(r"([A-Z])([-+]?[0-9]*\.?[0-9]+)")
COMMENT = re.compile(r"\([^)]*\)")
MOTION = {0: "G00", 1: "G01", 2: "G02", 3: "G03"}
SIDE_WORDS = {0: "G41", 1: "G42", 2: None}


def read_path(lines):
    """The path moves: (kind, x, y) for moves, ('pierce', side) and ('unpierce',)."""
    path = []
    for number, line in enumerate(lines, 1):
        parts = line.split()
        if not parts:
            continue
        kind = parts[0]
        if kind in ("rapid", "cut", "lead", "off") and len(parts) == 3:
            path.append((kind, float(parts[1]), float(parts[2])))
        elif kind == "pierce" and len(parts) == 2:
            path.append((kind, int(parts[1])))
        elif kind == "unpierce" and len(parts) == 1:
            path.append((kind,))
        else:
            raise ValueError("path line %d is not a path move: %r" % (number, line))
    return path


class State:
    def __init__(self):
        self.beam = False
        self.head_down = False
        self.compensation = None
        self.x = None
        self.y = None
        self.motion = None


def _near(a, b):
    return abs(a - b) <= TOLERANCE


def check(rows, path=None):
    """The faults of the program (a list of texts, empty when it passes)."""
    faults = []
    state = State()
    events = list(path) if path is not None else None
    at = 0              # the next path event
    side = None         # the cut side of the pierce that the path's cut runs under
    beam_since_move = False
    ended = False
    moves_done = 0

    def pierce_ahead():
        """True when the path pierces before its next move."""
        for e in events[at:]:
            if e[0] == "pierce":
                return True
            if e[0] not in ("unpierce",):
                return False
        return False

    def fault(number, text):
        faults.append("row %d: %s" % (number, text))

    for number, row in enumerate(rows, 1):
        code = COMMENT.sub(" ", row.strip())
        words = [(letter, float(value)) for letter, value in WORD.findall(code.upper())]
        axes = {}
        motion = None
        for letter, value in words:
            if letter == "G":
                g = int(value)
                if g in MOTION:
                    motion = g
                elif g == 40:
                    state.compensation = None
                elif g in (41, 42):
                    if not state.beam:
                        fault(number, "G%d with the beam off: the compensation starts on a cutting move" % g)
                    state.compensation = "G%d" % g
            elif letter == "M":
                m = int(value)
                if m == 7:
                    if not state.head_down:
                        fault(number, "the beam comes on with the head up")
                    state.beam = True
                    beam_since_move = True
                elif m == 8:
                    state.beam = False
                elif m == 10:
                    state.head_down = True
                elif m == 11:
                    if state.beam:
                        fault(number, "the head goes up with the beam on")
                    state.head_down = False
                elif m == 30:
                    ended = True
                    if state.beam:
                        fault(number, "the program ends with the beam on")
                    if state.compensation:
                        fault(number, "the program ends with %s on" % state.compensation)
                    if state.head_down:
                        fault(number, "the program ends with the head down")
            elif letter in "XYIJ":
                axes[letter] = value
        if motion is None and ("X" in axes or "Y" in axes) and state.motion is not None:
            motion = state.motion
        if motion is None:
            continue
        state.motion = motion
        x = axes.get("X", state.x)
        y = axes.get("Y", state.y)
        if x is None or y is None:
            fault(number, "a move from an unknown position without both X and Y")
            continue
        if motion == 0:
            if state.beam:
                fault(number, "a rapid move with the beam on")
            if state.compensation:
                fault(number, "a rapid move with %s on" % state.compensation)
        elif motion in (2, 3) and state.x is not None:
            cx, cy = state.x + axes.get("I", 0.0), state.y + axes.get("J", 0.0)
            r0 = ((state.x - cx) ** 2 + (state.y - cy) ** 2) ** 0.5
            r1 = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if abs(r0 - r1) > 2 * TOLERANCE:
                fault(number, "the arc's end is %.4f from its centre, its start %.4f" % (r1, r0))
        if events is not None:
            if motion == 0 and not beam_since_move and pierce_ahead():
                # The driver's move to the pierce point: the path has no such move.
                state.x, state.y = x, y
                continue
            while at < len(events) and events[at][0] in ("pierce", "unpierce"):
                side = events[at][1] if events[at][0] == "pierce" else None
                at += 1
            if at >= len(events):
                if motion != 0:
                    fault(number, "a move that the path does not have")
            else:
                kind, px, py = events[at]
                at += 1
                moves_done += 1
                if kind == "rapid" and motion != 0:
                    fault(number, "the path's rapid move is written as G%02d" % motion)
                elif kind != "rapid" and motion == 0:
                    fault(number, "the path's %s move is written as a rapid move" % kind)
                elif kind == "off" and state.beam:
                    fault(number, "the beam-off move to (%.3f, %.3f) is cut: the beam is on" % (px, py))
                elif kind in ("cut", "lead") and not state.beam:
                    fault(number, "a cutting move with the beam off")
                if kind in ("cut", "lead") and side is not None:
                    want = SIDE_WORDS.get(side)
                    if state.compensation != want:
                        fault(number, "the cut of a loop of cut side %d runs with %s, not %s"
                              % (side, state.compensation or "no compensation", want or "no compensation"))
                if not (_near(x, px) and _near(y, py)):
                    fault(number, "the move ends at (%.3f, %.3f), the path's at (%.3f, %.3f)" % (x, y, px, py))
        beam_since_move = False
        state.x, state.y = x, y
    if events is not None:
        total = sum(1 for e in events if e[0] in ("rapid", "cut", "lead", "off"))
        if moves_done < total:
            faults.append("the program has %d moves, the path %d" % (moves_done, total))
    if not ended and (state.beam or state.compensation):
        faults.append("the program ends with the beam or the compensation on")
    return faults


def _read_rows(name):
    with open(name, "rb") as f:
        data = f.read()
    # The words are ASCII; comments may hold any encoding.
    return data.decode("latin-1").splitlines()


def main(argv):
    args = list(argv)
    path = None
    try:
        if len(args) >= 2 and args[0] == "--path":
            with open(args[1], encoding="utf-8") as f:
                path = read_path(f.read().splitlines())
            args = args[2:]
        if len(args) != 1:
            print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
            return 2
        rows = _read_rows(args[0])
    except (OSError, ValueError) as e:
        print("check_nc: %s" % e, file=sys.stderr)
        return 2
    faults = check(rows, path)
    for f in faults:
        print(f)
    if not faults:
        print("OK: %d rows" % len(rows))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
