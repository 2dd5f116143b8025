-- Schema of the main database (Data/Main.db): the data-center tree of folders and the data
-- items that name stored parts and tasks. There is no template copy of it: the build makes
-- the default Main.db of the installation from this script.
--
-- Both tables are read with "select *" and by column number: the column order is part of
-- the format. The ids are plain unique integers and not rowid aliases, so that rows come
-- back in the order in which they were inserted.
PRAGMA user_version = 1;

CREATE TABLE productStruct_folder (
    id INTEGER NOT NULL UNIQUE,
    name TEXT,
    comment TEXT,
    createDate INTEGER,
    modifyDate INTEGER,
    parentID INTEGER
);

CREATE TABLE productStruct_data (
    id INTEGER NOT NULL UNIQUE,
    dataID INTEGER,
    dataType INTEGER,
    name TEXT,
    comment TEXT,
    createDate INTEGER,
    modifyDate INTEGER,
    folderID INTEGER REFERENCES productStruct_folder(id) ON DELETE CASCADE
);

-- The recent-data list of the main program, in its order.
CREATE TABLE dataMgr_recentData (
    id INTEGER NOT NULL UNIQUE,
    dataID INTEGER,
    dataPath TEXT,
    ord INTEGER
);
