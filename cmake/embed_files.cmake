# Writes OUTPUT: a C++ source defining NAMESPACE::FUNCTION() (declared in
# HEADER) that returns {file name, file bytes} for each file of INPUTS
# (separated by |). Run at build time with cmake -P.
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
  string(APPEND body "constexpr char kFile${index}[] = {\n    ${bytes}0};\n")
  string(APPEND entries "      {\"${name}\", std::string(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated at build time from ${ORIGIN}; do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {
${body}}  // namespace

std::vector<std::pair<std::string, std::string>> ${FUNCTION}() {
  return {
${entries}  };
}

}  // namespace ${NAMESPACE}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
