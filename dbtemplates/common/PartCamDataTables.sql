-- The CAM data sets of a part database, and of a sheet database (one per placement): one
-- row per set, its id (the key of its cutfeature_ rows) and the id of the expert library's
-- parameter configuration its features were assigned from. Read with "select *" and by
-- column number. The id is a plain unique integer, not a rowid alias, so that a scan returns
-- the sets in the order they were written.
CREATE TABLE qvPart_partCamData (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER
);
