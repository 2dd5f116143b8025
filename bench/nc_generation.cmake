qv_bench(nc_generation LINKS QvPostProcessor Qv::pybind11embed)
