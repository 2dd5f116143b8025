qv_bench(DxfImport LINKS QvPart qvBaseData QvDxfDwg QvGeometryFeature QvOption Qv::dxflib)
