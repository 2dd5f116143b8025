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
