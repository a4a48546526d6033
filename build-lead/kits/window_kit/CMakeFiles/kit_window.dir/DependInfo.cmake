
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/kits/window_kit/cell_screen.cpp" "kits/window_kit/CMakeFiles/kit_window.dir/cell_screen.cpp.o" "gcc" "kits/window_kit/CMakeFiles/kit_window.dir/cell_screen.cpp.o.d"
  "/work/main/kits/window_kit/keys.cpp" "kits/window_kit/CMakeFiles/kit_window.dir/keys.cpp.o" "gcc" "kits/window_kit/CMakeFiles/kit_window.dir/keys.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
