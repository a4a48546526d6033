file(REMOVE_RECURSE
  "CMakeFiles/kit_window.dir/cell_screen.cpp.o"
  "CMakeFiles/kit_window.dir/cell_screen.cpp.o.d"
  "CMakeFiles/kit_window.dir/keys.cpp.o"
  "CMakeFiles/kit_window.dir/keys.cpp.o.d"
  "libkit_window.a"
  "libkit_window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kit_window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
