# pn_embed(<target> <symbol> <file>): compiles <file> into <target> as
#   extern const unsigned char <symbol>[]; extern const std::size_t <symbol>_size;
# (namespace-less, C++ linkage). The build re-configures when the file changes.
function(pn_embed target symbol file)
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
  target_sources(${target} PRIVATE "${out}")
endfunction()
