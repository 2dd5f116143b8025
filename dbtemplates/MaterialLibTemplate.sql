-- Schema of the MaterialLib template database. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;
