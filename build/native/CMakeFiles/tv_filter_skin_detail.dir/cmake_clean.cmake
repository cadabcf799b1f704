file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_skin_detail.dir/filters/skin_detail/skin_detail_definition.cpp.o"
  "CMakeFiles/tv_filter_skin_detail.dir/filters/skin_detail/skin_detail_definition.cpp.o.d"
  "CMakeFiles/tv_filter_skin_detail.dir/filters/skin_detail/skin_detail_settings.cpp.o"
  "CMakeFiles/tv_filter_skin_detail.dir/filters/skin_detail/skin_detail_settings.cpp.o.d"
  "libtv_filter_skin_detail.a"
  "libtv_filter_skin_detail.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_skin_detail.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
