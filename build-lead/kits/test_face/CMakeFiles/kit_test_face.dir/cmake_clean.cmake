file(REMOVE_RECURSE
  "CMakeFiles/kit_test_face.dir/test_face.cpp.o"
  "CMakeFiles/kit_test_face.dir/test_face.cpp.o.d"
  "libkit_test_face.a"
  "libkit_test_face.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kit_test_face.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
