# Flags every target of ours shares: strict warnings and floats that round the same on every CPU.
add_library(quill_options INTERFACE)
target_compile_options(quill_options INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
if(QUILL_WERROR)
  target_compile_options(quill_options INTERFACE -Werror)
endif()
if(QUILL_SANITIZE)
  target_compile_options(quill_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quill_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a layer library from every source under its folder, so new files need no edit here.
function(quill_layer_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/backend/sdl/")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC quill_options)
endfunction()
# Coverage for libFuzzer in every library; only the fuzz targets themselves link the fuzzer's main.
if(QUILL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUILL_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Clang 14 cannot emit the indirect-call type check for coroutines built with coverage
  # ("Cannot represent a difference across sections"), so that one check is left out.
  target_compile_options(quill_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quill_options INTERFACE -fsanitize=address,undefined)
endif()
