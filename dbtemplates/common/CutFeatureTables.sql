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
