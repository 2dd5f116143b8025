qv_bench(DbWrapper LINKS QvDbWrapper Qv::sqlcipher)
