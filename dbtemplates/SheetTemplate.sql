-- Schema of the Sheet template database. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;


-- The layout of the sheet: one row per placement (a single part or a grid of copies), with its
-- matrix in row order and the CAM data set it is cut with (a row of qvPart_partCamData).
create table partLayout_partPmtData (
    id INTEGER NOT NULL UNIQUE,
    partId INTEGER,
    m0 REAL, m1 REAL, m2 REAL, m3 REAL, m4 REAL, m5 REAL, m6 REAL, m7 REAL, m8 REAL,
    isGrid INTEGER,
    rowCount INTEGER,
    colCount INTEGER,
    spacingX REAL,
    spacingY REAL,
    partCamDataID INTEGER
);

-- One row per part instance (a copy of a placement); goes with its placement.
create table partLayout_partInstData (
    id INTEGER NOT NULL UNIQUE,
    partPmtId INTEGER REFERENCES partLayout_partPmtData(id) ON DELETE CASCADE,
    instRow INTEGER,
    instCol INTEGER
);
create index partLayout_partInstData_partPmtId on partLayout_partInstData(partPmtId);

-- The start cuts recorded for a placement's loops. Kept over a rewrite of the placement rows,
-- so it has no foreign key.
create table partLayout_partPmtPierceData (
    startCutId INTEGER,
    loopId INTEGER,
    partPmtId INTEGER
);
create index partLayout_partPmtPierceData_partPmtId on partLayout_partPmtPierceData(partPmtId);

-- The sheet's own values, one row: material size id, parameter configuration id, how many
-- identical sheets are cut, the name.
create table qvSheet_sheetData (
    matID INTEGER,
    paramConfigID INTEGER,
    sheetCount INTEGER,
    sheetName TEXT
);

-- The sheet's preview picture, at most one row: the bytes of the image file and its
-- extension without the dot.
create table qvSheet_previewData (
    imgData BLOB,
    imgExt TEXT
);

-- The cut sequences of the sheet. Every row belongs to a row of cutSeq_sheetSeqData (the
-- sequences in cutting order) or of cutSeq_comcutGroup, directly or through a chain node, and
-- goes with it: a rewrite deletes those two tables only. No table has a rowid alias, so rows
-- read without an ordering come back in the order they were inserted.
create table cutSeq_sheetSeqData (
    id INTEGER NOT NULL UNIQUE,
    seqType INTEGER,
    seqIndex INTEGER,
    tracePtState INTEGER
);

-- The via points of the rapid move into a sequence, ptIndex from 0.
create table cutSeq_traceData (
    seqUnitID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    ptX REAL,
    ptY REAL,
    ptIndex INTEGER
);
create index cutSeq_traceData_seqUnitID on cutSeq_traceData(seqUnitID);

-- A loop cut by itself: its part instance and pattern loop.
create table cutSeq_loopSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    partInstID INTEGER,
    patternLoopID INTEGER,
    tracePtState INTEGER,
    leadOutOff INTEGER
);

-- An array-pattern loop cut by itself, with its avoidance data.
create table cutSeq_loopGridSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    partInstID INTEGER,
    patternLoopID INTEGER,
    tracePtState INTEGER,
    leadOutOff INTEGER,
    isGenAvoidPath INTEGER,
    rectXMin REAL,
    rectXMax REAL,
    rectYMin REAL,
    rectYMax REAL,
    cutOutAvoid REAL,
    avoidDis REAL,
    avoidRatio REAL
);

-- The points of the remnant lines; successive indexes are joined by a line.
create table cutSeq_remnantLine (
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    ptX REAL,
    ptY REAL,
    ptIndex INTEGER
);
create index cutSeq_remnantLine_seqID on cutSeq_remnantLine(seqID);

-- A common-cut group, written once however many sequences share it, and its part instances.
create table cutSeq_comcutGroup (
    id INTEGER NOT NULL UNIQUE,
    cutDir INTEGER,
    overCut REAL,
    toolWidth REAL,
    isGenAvoidPath INTEGER,
    rectXMin REAL,
    rectXMax REAL,
    rectYMin REAL,
    rectYMax REAL,
    cutOutAvoid REAL,
    avoidDis REAL,
    avoidRatio REAL,
    isCStyleCut INTEGER
);

create table cutSeq_comcutPartInst (
    comcutGroupID INTEGER NOT NULL REFERENCES cutSeq_comcutGroup(id) ON DELETE CASCADE,
    partInstID INTEGER
);
create index cutSeq_comcutPartInst_comcutGroupID on cutSeq_comcutPartInst(comcutGroupID);

-- The common-cut sequence of one part instance of a group.
create table cutSeq_comcutSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    comcutGroupID INTEGER NOT NULL,
    partInstID INTEGER,
    ownStart INTEGER,
    startPatID INTEGER,
    startPosIdx INTEGER,
    startPosRatio REAL,
    endPatID INTEGER,
    endPosIdx INTEGER,
    endPosRatio REAL,
    tracePtState INTEGER
);

-- A bridge sequence with its root node, and every other node of its tree under its parent.
create table cutSeq_bdgeSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    rootNodeID INTEGER,
    partInstID INTEGER,
    patternLoopID INTEGER
);

create table cutSeq_bdgeSubNode (
    id INTEGER NOT NULL UNIQUE,
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    parentID INTEGER NOT NULL,
    partInstID INTEGER,
    patternLoopID INTEGER,
    outPatID INTEGER,
    outPosIdx INTEGER,
    outPosRatio REAL,
    inPatID INTEGER,
    inPosIdx INTEGER,
    inPosRatio REAL,
    bdgeWidth REAL
);
create index cutSeq_bdgeSubNode_seqID on cutSeq_bdgeSubNode(seqID);
create index cutSeq_bdgeSubNode_parentID on cutSeq_bdgeSubNode(parentID);

-- A chain sequence, its nodes in order (one row of the node's kind each) and its reset points.
create table cutSeq_chainSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE
);

create table cutSeq_chainNode (
    id INTEGER NOT NULL UNIQUE,
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    nodeType INTEGER,
    nodeIndex INTEGER
);
create index cutSeq_chainNode_seqID on cutSeq_chainNode(seqID);

create table cutSeq_chainPtNode (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_chainNode(id) ON DELETE CASCADE,
    ptX REAL,
    ptY REAL
);

create table cutSeq_chainLoopNode (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_chainNode(id) ON DELETE CASCADE,
    partInstID INTEGER,
    patternLoopID INTEGER
);

create table cutSeq_chainArcNode (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_chainNode(id) ON DELETE CASCADE,
    centerX REAL,
    centerY REAL,
    radius REAL,
    startAngle REAL,
    sweepAngle REAL
);

create table cutSeq_chain_resetInstruction (
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    ptX REAL,
    ptY REAL
);
create index cutSeq_chain_resetInstruction_seqID on cutSeq_chain_resetInstruction(seqID);

-- A grid of rectangular parts cut by shared lines, and its part instances in order.
create table cutSeq_gridSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    startCorner INTEGER,
    isVertical4Inner INTEGER,
    isCCW4Outer INTEGER,
    beamWidth REAL
);

create table cutSeq_gridSeqNode (
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    partInstID INTEGER
);
create index cutSeq_gridSeqNode_seqID on cutSeq_gridSeqNode(seqID);

-- A fly cut over a grid of holes, and its loops in order.
create table cutSeq_flyCutSeqData (
    id INTEGER NOT NULL UNIQUE REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    startCorner INTEGER,
    isVerticalCut INTEGER,
    maxTurningRadius REAL
);

create table cutSeq_flyCutSeqNode (
    seqID INTEGER NOT NULL REFERENCES cutSeq_sheetSeqData(id) ON DELETE CASCADE,
    partInstID INTEGER,
    patternLoopID INTEGER
);
create index cutSeq_flyCutSeqNode_seqID on cutSeq_flyCutSeqNode(seqID);
