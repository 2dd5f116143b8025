qv_bench(driparam LINKS QvPostProcessor Qv::pybind11embed)
