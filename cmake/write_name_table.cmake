# cmake -DTSV=list.tsv -DSYMBOL=kName -DOUTPUT=file.cpp -P write_name_table.cmake
# Reads a list of data/game-names (comment lines start with #, then 0xHHHHHHHH<TAB>NAME per
# line) and writes the names as a sorted constant table. A line of another shape stops the
# build with its number and text: a broken list must not become a shorter one in silence.
foreach(variable TSV SYMBOL OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "write_name_table.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(READ ${TSV} text)
# One list element per line: the file's own semicolons are kept apart first, so a name holding
# one is refused below instead of being split in two.
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(names "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  # Names are printable ASCII without quotes, backslashes or semicolons, so each can stand in
  # a C++ string literal as it is.
  if(line MATCHES "^0x[0-9A-F]+\t([^\t]+)$")
    set(name "${CMAKE_MATCH_1}")
  else()
    set(name "")
  endif()
  if(name STREQUAL "" OR name MATCHES "[^ -~]" OR name MATCHES "[\"\\;]")
    message(FATAL_ERROR "${TSV} line ${number}: \"${line}\" is not 0xHHHHHHHH<TAB>NAME "
                        "with a name of printable ASCII without \" \\ or ;")
  endif()
  list(APPEND names "${name}")
endforeach()
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TSV}: no names")
endif()
list(SORT names CASE INSENSITIVE)

get_filename_component(tsvName ${TSV} NAME)
set(body "")
foreach(name IN LISTS names)
  string(APPEND body "    \"${name}\",\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Written by cmake/write_name_table.cmake from data/game-names/${tsvName} at build time.

#include \"text/game_names.h\"

namespace {

constexpr const char* kNames[] = {
${body}};
constexpr size_t kCount = sizeof kNames / sizeof kNames[0];
static_assert(IsSortedIgnoringCase(kNames, kCount),
              \"${tsvName}: names out of order or equal but for case; a lookup needs them sorted\");

}  // namespace

const NameList ${SYMBOL} = {kNames, kCount};
")
# Unchanged text keeps its time stamp, so nothing that includes it is built again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
