# Writes OUT, a C++ table of the printed return's field labels, from IN
# (forms/return-fields.tsv): for each field box of the form ("E" records)
# its item and its label, once per tag. Run with cmake -DIN=... -DOUT=... -P.
cmake_policy(SET CMP0007 NEW)  # empty columns are columns
file(STRINGS "${IN}" lines)
set(body "")
set(seen ";")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line MATCHES "^script\t")
    continue()
  endif()
  string(REPLACE "\t" ";" cols "${line}")
  list(LENGTH cols count)
  if(NOT count EQUAL 12)
    continue()
  endif()
  list(GET cols 2 item)
  list(GET cols 3 label)
  list(GET cols 4 tag)
  list(GET cols 10 record)
  if(NOT record STREQUAL "E" OR NOT tag MATCHES "^[0-9]+$" OR seen MATCHES ";${tag};")
    continue()
  endif()
  string(APPEND seen "${tag};")
  foreach(var item label)
    string(REPLACE "\\" "\\\\" ${var} "${${var}}")
    string(REPLACE "\"" "\\\"" ${var} "${${var}}")
  endforeach()
  string(APPEND body "    {${tag}, \"${item}\", \"${label}\"},\n")
endforeach()
file(WRITE "${OUT}.new"
     "// Made by cmake/FieldLabels.cmake from forms/return-fields.tsv: do not edit.\n"
     "#include \"explain/PrintedLabels.h\"\n\n"
     "namespace qelt {\n\n"
     "namespace {\n"
     "constexpr PrintedLabel kPrintedLabels[] = {\n${body}};\n"
     "}  // namespace\n\n"
     "std::span<const PrintedLabel> PrintedLabels() { return kPrintedLabels; }\n\n"
     "}  // namespace qelt\n")
# Unchanged content keeps its time, so nothing is rebuilt for it.
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
