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


-- The part's preview: the bytes of a whole image file and its extension without the dot.
-- The part manager keeps one row; a reader takes the last row it reads. No rowid alias, so a
-- scan returns rows in the order written.
CREATE TABLE qvPart_previewData (
    imgData BLOB,
    imgExt TEXT
);

-- The part's extended property values, one row each in list order: the value's id, its
-- type's name and data type (0 text, 1 integer, 2 yes/no, 3 real) and the value as text.
CREATE TABLE qvPart_extProp (
    id INTEGER NOT NULL UNIQUE,
    name TEXT,
    type INTEGER,
    value TEXT
);
