qv_bench(QvData LINKS qvBaseData)
