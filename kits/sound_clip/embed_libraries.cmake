# Writes OUTPUT: a C++ source defining sound::BundledLibraries() that returns
# the bytes of each file in INPUTS (separated by |), named by its file name.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "")
set(entries "")
set(index 0)
foreach(input ${INPUTS})
  get_filename_component(name ${input} NAME)
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "constexpr char kLibrary${index}[] = {\n    ${bytes}0};\n")
  string(APPEND entries "      {\"${name}\", std::string(kLibrary${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from assets/sounds at build time; do not edit.
#include \"kits/sound_clip/bundled_libraries.h\"

namespace sound {

namespace {
${body}}  // namespace

std::vector<std::pair<std::string, std::string>> BundledLibraries() {
  return {
${entries}  };
}

}  // namespace sound
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
