qv_bench(nc_generation LINKS QvPostProcessor QvTestSupport Qv::pybind11embed)
