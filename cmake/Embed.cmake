# pn_embed_file(<symbol> <file> <out_var>): writes a .cpp that holds <file> as
#   extern const unsigned char <symbol>[]; extern const std::size_t <symbol>_size;
# (namespace-less, C++ linkage; one NUL byte follows the data and is not counted) and sets <out_var>
# to its path. The build re-configures when the file changes.
function(pn_embed_file symbol file out_var)
  get_filename_component(abs "${file}" ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${abs}")
  file(READ "${abs}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp")
  file(WRITE "${out}.tmp"
    "#include <cstddef>\nextern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n"
    "const unsigned char ${symbol}[] = {${bytes}0x00};\nconst std::size_t ${symbol}_size = ${size};\n")
  file(COPY_FILE "${out}.tmp" "${out}" ONLY_IF_DIFFERENT)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# pn_embed(<target> <symbol> <file>): compiles <file> into <target> (see pn_embed_file).
function(pn_embed target symbol file)
  pn_embed_file(${symbol} "${file}" out)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# pn_embed_alarm(<symbol> <file>): compiles <file> into the editor's object library, which is created
# after all folders from the global property PN_ALARM_SOURCES.
function(pn_embed_alarm symbol file)
  pn_embed_file(${symbol} "${file}" out)
  set_property(GLOBAL APPEND PROPERTY PN_ALARM_SOURCES "${out}")
endfunction()
