-- Schema of the Sheet template database. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;

