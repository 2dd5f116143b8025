-- Schema of the Part template database. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;

-- A part's patterns, one row each, and the relations between them (an array to its control
-- pattern and back). Both tables are read with "select *" and by column number: the column
-- order and the declared types are the format; the column names are ours.
--
-- The pattern id is a plain unique integer, not a rowid alias, so that rows come back in the
-- order in which they were inserted: that order is the order of the pattern list. Columns
-- v1 to v8 are REAL, so that a whole number written into them is still read as a real.
CREATE TABLE geometry_patternData (
    id INTEGER NOT NULL UNIQUE,
    type INTEGER,
    v1 REAL,
    v2 REAL,
    v3 REAL,
    v4 REAL,
    v5 REAL,
    v6 REAL,
    v7 REAL,
    v8 REAL,
    i1 INTEGER,
    i2 INTEGER
);

-- The holder's row goes with its relations. The target has no foreign key: its row may come
-- later in the list than the holder's.
CREATE TABLE geometry_patrelation (
    id INTEGER,
    holderID INTEGER REFERENCES geometry_patternData(id) ON DELETE CASCADE,
    targetID INTEGER,
    type INTEGER
);

-- A part's loops, one row each, and their nodes, one row each in loop order. The loop id is a
-- plain unique integer, not a rowid alias, so that a scan returns the loops in the order the
-- writer inserted them (the order of the loop list). The nodes go with their loop: replacing
-- a part's geometry deletes the loop rows, and their node rows with them, so that no node of
-- an earlier save is read again as a node of a loop that kept its id. The pattern column has
-- no foreign key: patterns and loops are written by separate writers.
CREATE TABLE geometry_loopData (
    id INTEGER NOT NULL UNIQUE
);

CREATE TABLE geometry_loopnodeData (
    id INTEGER,
    patternID INTEGER,
    loopID INTEGER REFERENCES geometry_loopData(id) ON DELETE CASCADE,
    nodeIndex INTEGER,
    follow INTEGER
);

-- The cascade looks node rows up by their loop.
CREATE INDEX geometry_loopnodeData_loop ON geometry_loopnodeData(loopID);

-- Cut features of the loops of a CAM data set, one row set per loop feature set. Every
-- table is read with "select *" and by column number: the column order and the declared
-- types are the format. Ids are plain unique integers, not rowid aliases, so that a scan
-- returns rows in the order the writer inserted them. The link columns of the feature row
-- carry no foreign key: replacing one feature's row by id must not take the feature row with
-- it. The children of a tool, start cut, micro-joint set and corner set go with their set.
CREATE TABLE cutfeature_loopFeatureData (
    id INTEGER NOT NULL UNIQUE,
    partCamDataId INTEGER,
    loopId INTEGER,
    loopPierceId INTEGER,
    loopBMJId INTEGER,
    loopCornerId INTEGER,
    loopToolId INTEGER
);
CREATE INDEX cutfeature_loopFeatureData_camData ON cutfeature_loopFeatureData(partCamDataId);
CREATE INDEX cutfeature_loopFeatureData_pierce ON cutfeature_loopFeatureData(loopPierceId);
CREATE INDEX cutfeature_loopFeatureData_bmj ON cutfeature_loopFeatureData(loopBMJId);
CREATE INDEX cutfeature_loopFeatureData_corner ON cutfeature_loopFeatureData(loopCornerId);
CREATE INDEX cutfeature_loopFeatureData_tool ON cutfeature_loopFeatureData(loopToolId);

CREATE TABLE cutfeature_loopToolData (
    id INTEGER NOT NULL UNIQUE,
    loopId INTEGER,
    toolName TEXT,
    toolWidth REAL,
    toolColor INTEGER,
    isDisabled INTEGER
);

CREATE TABLE cutfeature_loopConditionInfo (
    id INTEGER NOT NULL UNIQUE,
    loopToolId INTEGER REFERENCES cutfeature_loopToolData(id) ON DELETE CASCADE,
    condTypeId INTEGER,
    condValue TEXT
);
CREATE INDEX cutfeature_loopConditionInfo_tool ON cutfeature_loopConditionInfo(loopToolId);

CREATE TABLE cutfeature_loopSECutData (
    id INTEGER NOT NULL UNIQUE,
    loopId INTEGER,
    patternId INTEGER,
    elemIndex INTEGER,
    elemPercent REAL,
    leadInId INTEGER,
    leadOutId INTEGER,
    followDir INTEGER,
    cutSide INTEGER,
    startPtType INTEGER,
    secondPatternId INTEGER,
    secondElemIndex INTEGER,
    secondElemPercent REAL,
    overCut REAL
);

CREATE TABLE cutfeature_leadInOutData (
    id INTEGER NOT NULL UNIQUE,
    loopPierceid INTEGER REFERENCES cutfeature_loopSECutData(id) ON DELETE CASCADE,
    leadType INTEGER,
    leadKind INTEGER,
    value1 REAL,
    value2 REAL,
    value3 REAL,
    value4 REAL,
    value5 REAL,
    value6 REAL
);
CREATE INDEX cutfeature_leadInOutData_pierce ON cutfeature_leadInOutData(loopPierceid);

CREATE TABLE cutfeature_loopBMJData (
    id INTEGER NOT NULL UNIQUE,
    loopId INTEGER
);

CREATE TABLE cutfeature_bmjData (
    id INTEGER NOT NULL UNIQUE,
    loopBMJId INTEGER REFERENCES cutfeature_loopBMJData(id) ON DELETE CASCADE,
    patternId INTEGER,
    elemIndex INTEGER,
    elemPercent REAL,
    width REAL,
    leadInEnabled INTEGER,
    leadInLen REAL,
    leadInAngle REAL,
    leadOutEnabled INTEGER,
    leadOutLen REAL,
    leadOutAngle REAL
);
CREATE INDEX cutfeature_bmjData_set ON cutfeature_bmjData(loopBMJId);

CREATE TABLE cutfeature_loopCornerData (
    id INTEGER NOT NULL UNIQUE,
    loopId INTEGER
);

CREATE TABLE cutfeature_cornerData (
    id INTEGER NOT NULL UNIQUE,
    loopCornerId INTEGER REFERENCES cutfeature_loopCornerData(id) ON DELETE CASCADE,
    cornerType INTEGER,
    cornerValue REAL,
    firstPatternId INTEGER,
    secondPatternId INTEGER
);
CREATE INDEX cutfeature_cornerData_set ON cutfeature_cornerData(loopCornerId);
