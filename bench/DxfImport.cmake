qv_bench(DxfImport LINKS QvDxfDwg QvGeometryFeature QvOption Qv::dxflib)
