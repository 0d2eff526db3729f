# Warnings for the project's own code: every library, program, test and benchmark of ours links
# this target privately. Qt's headers come in as system headers and stay quiet.
add_library(tavrel_warnings INTERFACE)
if(MSVC)
  target_compile_options(tavrel_warnings INTERFACE /W4 $<$<BOOL:${TAVREL_WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(tavrel_warnings INTERFACE -Wall -Wextra
                         $<$<BOOL:${TAVREL_WARNINGS_AS_ERRORS}>:-Werror>)
endif()

# tavrel_library(NAME FOLDER SOURCES...): a static library of the sources in src/FOLDER, included
# by others as "FOLDER/name.h". Each library is seen through an include root of its own that
# holds its folder alone, so a source can include only the libraries its target links: an
# arrow the layout does not allow fails to compile instead of waiting for a review.
function(tavrel_library name folder)
  add_library(${name} STATIC ${ARGN})
  tavrel_expose(${name} ${folder})
  target_link_libraries(${name} PRIVATE tavrel_warnings)
endfunction()

# tavrel_header_library(NAME FOLDER): the same for a folder of headers alone, which has nothing to
# compile.
function(tavrel_header_library name folder)
  add_library(${name} INTERFACE)
  tavrel_expose(${name} ${folder})
endfunction()

# The fenced include root of `target`: <build>/include/<target>/<folder>, a link to the folder
# of sources (a copy where links cannot be made).
function(tavrel_expose target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
